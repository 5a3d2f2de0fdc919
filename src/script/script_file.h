#pragma once

#include <fstream>
#include <string>

namespace quadrop {

// Opens the script file `path` for reading. Empty when it is open, else a one-line message naming
// the file, what is wrong (a folder, missing, unreadable, longer than kLongestScript) and the fix.
std::string OpenScript(const std::string& path, std::ifstream& script);

// The same for a script read from the descriptor `fd` (standard input): empty when it may be
// read, else what is wrong (a folder, a file longer than kLongestScript).
std::string StandardInputProblem(int fd);

}  // namespace quadrop
