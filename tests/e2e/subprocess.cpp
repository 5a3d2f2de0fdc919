#include "subprocess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace quadrop::e2e {
namespace {

std::vector<std::string> MergedEnvironment(const std::map<std::string, std::string>& changes) {
  std::vector<std::string> result;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    const std::string name = text.substr(0, text.find('='));
    if (!changes.contains(name)) result.push_back(text);
  }
  for (const auto& [name, value] : changes) {
    if (!value.empty()) result.push_back(name + "=" + value);
  }
  return result;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings)
    pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

Subprocess::Subprocess(const std::vector<std::string>& argv, const Options& options) {
  std::vector<std::string> args = argv;
  std::vector<std::string> env = MergedEnvironment(options.environment);
  std::vector<char*> arg_pointers = Pointers(args);
  std::vector<char*> env_pointers = Pointers(env);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  const std::string out = options.stdout_file.empty() ? "/dev/null" : options.stdout_file;
  const std::string err = options.stderr_file.empty() ? "/dev/null" : options.stderr_file;
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (options.pass_fd >= 0) posix_spawn_file_actions_adddup2(&actions, options.pass_fd, 3);
  const int result = posix_spawnp(&pid_, args[0].c_str(), &actions, nullptr, arg_pointers.data(),
                                  env_pointers.data());
  posix_spawn_file_actions_destroy(&actions);
  if (result != 0) {
    throw std::runtime_error("cannot start " + args[0] + ": " + std::strerror(result));
  }
}

Subprocess::~Subprocess() {
  if (Running()) {
    kill(pid_, SIGKILL);
    WaitUntil(Clock::now() + std::chrono::seconds(5));
  }
}

std::optional<int> Subprocess::WaitUntil(Clock::time_point deadline) {
  while (!status_) {
    int raw = 0;
    const pid_t done = waitpid(pid_, &raw, WNOHANG);
    if (done == pid_) {
      status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -WTERMSIG(raw);
      break;
    }
    if (Clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return status_;
}

bool Subprocess::Running() {
  return !WaitUntil(Clock::now());
}

void Subprocess::Signal(int signal) {
  if (Running()) kill(pid_, signal);
}

namespace {

std::string Slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

ToolResult RunTool(const std::vector<std::string>& argv,
                   const std::map<std::string, std::string>& environment) {
  char out_path[] = "/tmp/quadrop-e2e-tool-XXXXXX";
  char err_path[] = "/tmp/quadrop-e2e-tool-XXXXXX";
  for (char* path : {out_path, err_path}) {
    const int fd = mkstemp(path);
    if (fd >= 0) close(fd);
  }
  ToolResult result;
  {
    Subprocess::Options options;
    options.environment = environment;
    options.stdout_file = out_path;
    options.stderr_file = err_path;
    Subprocess tool(argv, options);
    result.status = tool.WaitUntil(Clock::now() + std::chrono::seconds(10)).value_or(-1);
  }
  result.output = Slurp(out_path);
  result.errors = Slurp(err_path);
  unlink(out_path);
  unlink(err_path);
  return result;
}

}  // namespace quadrop::e2e
