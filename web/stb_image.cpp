// stb_image's code for the browser build: the desktop links Debian's libstb for it, which
// emscripten cannot. The pictures are PNG files only.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>
