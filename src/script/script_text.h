#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace quadrop {

// Where a script's bytes come from and where what it prints goes. The script layer reads and
// writes only through these, never through iostreams: the page has no use for their locales,
// which would add 105 KB to its module. The simulator and the window hand over their streams
// through script/script_streams.h.

// A script's bytes, one at a time.
class ScriptSource {
 public:
  // The next byte (0 to 255), or -1 at the end of the script; -1 again after that.
  virtual int NextByte() = 0;

 protected:
  ~ScriptSource() = default;
};

// Text written as it comes: the lines a script prints, its errors.
class TextSink {
 public:
  virtual void Write(std::string_view text) = 0;
  // Hands on what was written so far, before an error is written elsewhere.
  virtual void Flush() {}

 protected:
  ~TextSink() = default;
};

// A script held in memory, read where it lies.
class StringSource final : public ScriptSource {
 public:
  explicit StringSource(std::string text) : text_(std::move(text)) {}

  int NextByte() override {
    return at_ < text_.size() ? static_cast<unsigned char>(text_[at_++]) : -1;
  }

 private:
  std::string text_;
  size_t at_ = 0;
};

// Text that lies elsewhere, read where it lies; it must outlive the source.
class TextViewSource final : public ScriptSource {
 public:
  explicit TextViewSource(std::string_view text) : text_(text) {}

  int NextByte() override {
    return at_ < text_.size() ? static_cast<unsigned char>(text_[at_++]) : -1;
  }

 private:
  std::string_view text_;
  size_t at_ = 0;
};

// Text kept in memory.
class StringSink final : public TextSink {
 public:
  void Write(std::string_view text) override { text_.append(text); }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace quadrop
