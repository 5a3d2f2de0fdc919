#pragma once

#include <string>

namespace quadrop {

// Gives the unnamed file `fd` (opened with O_TMPFILE) the name `name` in the folder `folder`.
// False, with errno set, when it cannot (EEXIST: the name is taken).
bool LinkUnnamed(int fd, int folder, const std::string& name);

}  // namespace quadrop
