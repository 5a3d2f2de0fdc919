#include "shell/desktop/leak_report_libraries.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>
#endif

namespace quadrop {

#if defined(__SANITIZE_ADDRESS__)
void KeepLibrariesForTheLeakReport() {
  std::vector<std::string> loaded;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* names) {
        if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0')
          static_cast<std::vector<std::string>*>(names)->emplace_back(info->dlpi_name);
        return 0;
      },
      &loaded);
  // Outside the iteration, which holds the loader's lock. A library already loaded is only marked
  // never to be unloaded; the handle is kept on purpose.
  for (const std::string& name : loaded)
    dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}
#else
void KeepLibrariesForTheLeakReport() {}
#endif

}  // namespace quadrop
