#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quadrop::e2e {

using Clock = std::chrono::steady_clock;

// A child process started without a shell. The environment is this process's, with the given
// variables set (an empty value removes the variable).
class Subprocess {
 public:
  struct Options {
    std::map<std::string, std::string> environment;
    std::string stdout_file;  // empty: /dev/null
    std::string stderr_file;  // empty: /dev/null
    int pass_fd = -1;         // a descriptor handed on to the child as descriptor 3
    // The child leads a process group of its own, and what it starts and leaves behind comes
    // back to this process when orphaned (it becomes a child subreaper): see WaitForGroupToEnd.
    bool own_process_group = false;
  };

  Subprocess(const std::vector<std::string>& argv, const Options& options);
  ~Subprocess();  // kills the process if it still runs
  Subprocess(const Subprocess&) = delete;
  Subprocess& operator=(const Subprocess&) = delete;

  pid_t Pid() const { return pid_; }
  // The exit status once the process has ended by `deadline`; -signal when killed by a signal.
  std::optional<int> WaitUntil(Clock::time_point deadline);
  bool Running();
  void Signal(int signal);
  // Once the child has ended (WaitUntil gave its status): waits until every process left in its
  // group (what it started and did not wait for) has ended too, and reaps them. False when some
  // still run at `deadline`. Only with `own_process_group`.
  bool WaitForGroupToEnd(Clock::time_point deadline);

 private:
  pid_t pid_ = -1;
  bool own_group_ = false;
  std::optional<int> status_;
};

// Runs a tool to its end (at most a few seconds) and gives its exit status and output.
struct ToolResult {
  int status = -1;
  std::string output;  // standard output
  std::string errors;  // standard error
};
ToolResult RunTool(const std::vector<std::string>& argv,
                   const std::map<std::string, std::string>& environment);

}  // namespace quadrop::e2e
