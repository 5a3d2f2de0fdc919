#pragma once

namespace quadrop {

// In a build with AddressSanitizer: keeps every library loaded so far mapped until the process
// ends. The window system unloads the libraries it loaded on its way (the OpenGL driver) before
// LeakSanitizer reports at exit, and a block such a library keeps for the life of the process
// would then be reported with frames no one can name, which no suppression by library can match.
// Does nothing in other builds.
void KeepLibrariesForTheLeakReport();

}  // namespace quadrop
