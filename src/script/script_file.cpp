/*
 * Screens a script's source before its first line is read, giving back an empty string or the
 * message to show. A path and an already open descriptor go through the same test of their stat
 * result, so a folder or an overlong file is worded alike for both. Only a path is also opened and
 * tried with a peek.
 */
#include "script/script_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "core/shown_name.h"
#include "script/script_command.h"

namespace quadrop {
namespace {

std::string ScriptInputProblem(const struct stat& status, const std::string& shown) {
  if (S_ISDIR(status.st_mode)) return shown + " is a folder: name a script file";
  // Only a regular file's st_size is its length, so a pipe passes here and ScriptRun counts its
  // bytes as they arrive.
  if (S_ISREG(status.st_mode) && static_cast<uintmax_t>(status.st_size) > kLongestScript) {
    return shown + " is longer than " + std::to_string(kLongestScript >> 20) +
           " MiB, the most a script may be: name a shorter script";
  }
  return {};
}

}  // namespace

std::string OpenScript(const std::string& path, std::ifstream& script) {
  const std::string shown = ShownName(path);
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) {
    return "cannot read " + shown + " (" + std::strerror(errno) +
           "): name a script file that exists and that you can read";
  }
  if (std::string problem = ScriptInputProblem(status, shown); !problem.empty()) return problem;
  script.open(path, std::ios::binary);
  // A file that opens may still refuse to be read (an unreadable device): the first read shows.
  if (!script || (script.peek() == std::char_traits<char>::eof() && script.bad())) {
    return "cannot read " + shown + " (" + std::strerror(errno ? errno : EACCES) +
           "): name a script file that exists and that you can read";
  }
  // In an empty file peek() sets eofbit; clearing it hands over a good stream whose first read
  // finds the end.
  script.clear();
  return {};
}

std::string StandardInputProblem(int fd) {
  struct stat status {};
  if (fstat(fd, &status) != 0) {
    return std::string("cannot read standard input (") + std::strerror(errno) +
           "): give the script as a file or on standard input";
  }
  return ScriptInputProblem(status, "standard input");
}

}  // namespace quadrop
