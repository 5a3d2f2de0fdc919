#include "script/script_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace quadrop {

std::string OpenScript(const std::string& path, std::ifstream& script) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) {
    return "cannot read " + path + " (" + std::strerror(errno) +
           "): name a script file that exists and that you can read";
  }
  if (S_ISDIR(status.st_mode)) return path + " is a folder: name a script file";
  script.open(path, std::ios::binary);
  // A file that opens may still refuse to be read (an unreadable device): the first read shows.
  if (!script || (script.peek() == std::char_traits<char>::eof() && script.bad())) {
    return "cannot read " + path + " (" + std::strerror(errno ? errno : EACCES) +
           "): name a script file that exists and that you can read";
  }
  script.clear();
  return {};
}

}  // namespace quadrop
