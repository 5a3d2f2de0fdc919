#pragma once

#include <fstream>
#include <string>

namespace quadrop {

// Opens the script file `path` for reading. Empty when it is open, else a one-line message naming
// the file, what is wrong (a folder, missing, unreadable) and the fix.
std::string OpenScript(const std::string& path, std::ifstream& script);

}  // namespace quadrop
