#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quadrop {

// A file written as it goes that takes its name only once it is complete.
//
// The text goes into a file of the target's folder that has no name (O_TMPFILE), so nothing is
// left behind by a process that dies, even by SIGKILL; Commit links it in under a short spare
// name of that folder and renames that to the target's. Where the file system cannot make a file
// without a name, a hidden file `.quadrop-rec-<random>.tmp` is made and removed again at once,
// kept open: the text still reaches the disk as it goes; Commit copies it into another such file
// and renames that. Only a process killed outright (SIGKILL, a crash) during that copy can leave
// one behind. Each append reaches the disk at once, so a full disk shows when it happens. The
// spare names do not depend on the target's, so no name that the folder takes fails at the end.
//
// A target that exists and is not a regular file (a device, a pipe) is written into directly,
// never replaced, and never so that the game waits on it: what it does not take at once waits
// here and goes with the next append. A target that keeps more than kMostWaiting waiting, that
// takes nothing of the rest for kLastWait at the commit, or whose reader is gone, fails: the
// caller is expected to ignore SIGPIPE, so that a reader gone shows as EPIPE.
class WholeFile {
 public:
  static constexpr size_t kMostWaiting = 4 << 20;
  static constexpr std::chrono::milliseconds kLastWait{2000};

  // Where the file system makes files without a name, whether to use them; kNever takes the way
  // of a file system that cannot (for its tests).
  enum class Unnamed { kWherePossible, kNever };

  // Throws StartupError, naming the path and the fix, when the file cannot be written: a folder,
  // a read-only file, a folder that does not exist or that cannot be written, a name longer than
  // its folder takes, a pipe with no reader.
  explicit WholeFile(std::string path, Unnamed unnamed = Unnamed::kWherePossible);
  ~WholeFile();
  WholeFile(const WholeFile&) = delete;
  WholeFile& operator=(const WholeFile&) = delete;

  // Adds `text`; throws std::runtime_error, naming the file and what was lost, when it cannot.
  void Append(std::string_view text);
  // Adds `rest` and gives the file its name; throws std::runtime_error when that fails.
  void Commit(std::string_view rest);
  const std::string& Path() const { return path_; }

 private:
  void Open(Unnamed unnamed);
  void Write(std::string_view text);
  // Gives a target written into directly as much of what waits as it takes now.
  void Pass();
  void CopyAndRename();
  void LinkAndRename();
  [[noreturn]] void Fail(const std::string& reason);

  std::string path_;
  std::string name_;      // the last part of the path
  int folder_ = -1;       // the target's folder (O_PATH)
  int fd_ = -1;           // the text's file, or the target itself
  bool direct_ = false;   // written into the target itself (not a regular file)
  bool unnamed_ = false;  // an O_TMPFILE file, linked in at the end; else one already removed
  std::string waiting_;   // what a target written into directly has not taken yet
  uint64_t passed_ = 0;   // what it has taken
};

}  // namespace quadrop
