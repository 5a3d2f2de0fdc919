// libFuzzer target: a script, as someone else may send one, read line by line and run as the
// simulator runs it. Screenshots are encoded as a few bytes and written into a scratch folder, so
// the names a script gives them are checked and used as the simulator uses them. Game time is cut
// short at a minute (see cut_short.h): a minute takes about a quarter of a second under the
// sanitizers, a day would take minutes. The day's bound is met all the same: a wait is held
// against it before any of its ticks, and once the program has ended time stands still and waits
// cost nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "cut_short.h"
#include "script/script_run.h"

namespace {

using namespace quadrop;

// A folder of the fuzzer's own for the screenshots, removed with everything in it at the end.
struct ScratchFolder {
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quadrop-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::string path;
};

const std::string& Scratch() {
  static const ScratchFolder folder;
  return folder.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
  std::ostringstream out;
  std::ostringstream err;
  fuzz::CutShort pace;
  ScriptOptions options;
  options.pace = &pace;
  options.output_folder = Scratch();
  options.screenshot = [](const Program& program) {
    return std::vector<unsigned char>{'P', 'N', 'G', static_cast<unsigned char>(program.Ended())};
  };
  RunScript(script, out, err, options);
  return 0;
}
