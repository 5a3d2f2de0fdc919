#pragma once

// A whole script run at once, as the simulator runs it, with what it printed and its status.
#include <sstream>
#include <string>

#include "script/script_run.h"

namespace quadrop::testing {

struct ScriptResult {
  int status = 0;
  std::string out;
  std::string err;
};

inline ScriptResult RunScriptText(const std::string& script, const ScriptOptions& options = {}) {
  std::istringstream in(script);
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunScript(in, out, err, options);
  return {status, out.str(), err.str()};
}

}  // namespace quadrop::testing
