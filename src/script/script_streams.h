#pragma once

#include <iosfwd>

#include "script/script_text.h"

namespace quadrop {

// The script layer's source and sink on iostreams, for the simulator and the window, which read
// scripts from files and standard input and print to standard output and error. The page does
// not link this file (see script/script_text.h).

class StreamSource final : public ScriptSource {
 public:
  // `in` must outlive the source.
  explicit StreamSource(std::istream& in) : in_(in) {}
  int NextByte() override;

 private:
  std::istream& in_;
};

class StreamSink final : public TextSink {
 public:
  // `out` must outlive the sink.
  explicit StreamSink(std::ostream& out) : out_(out) {}
  void Write(std::string_view text) override;
  void Flush() override;

 private:
  std::ostream& out_;
};

}  // namespace quadrop
