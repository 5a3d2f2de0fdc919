// libFuzzer target: a script, as someone else may send one, read line by line and run as the
// simulator runs it. Screenshots are encoded as a few bytes and written into a scratch folder, so
// the names a script gives them are checked and used as the simulator uses them. Game time is cut
// short at ten minutes, so that one input takes milliseconds, not the seconds a day of game time
// takes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "script/script_session.h"

namespace {

using namespace quadrop;

constexpr TimePoint kMostFuzzedTime = std::chrono::minutes(10);

class CutShort final : public ScriptPace {
 public:
  void Until(Program&, TimePoint at) override {
    if (at > kMostFuzzedTime) throw ScriptError("past the fuzzer's ten minutes");
  }
};

std::string& ScratchFolder() {
  static std::string folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "quadrop-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    std::atexit([] { std::filesystem::remove_all(ScratchFolder()); });
    return pattern;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
  std::ostringstream out;
  std::ostringstream err;
  CutShort pace;
  ScriptOptions options;
  options.pace = &pace;
  options.output_folder = ScratchFolder();
  options.screenshot = [](const Program& program) {
    return std::vector<unsigned char>{'P', 'N', 'G', static_cast<unsigned char>(program.Ended())};
  };
  RunScript(script, out, err, options);
  return 0;
}
