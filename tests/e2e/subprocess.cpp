/*
 * Starts a child with its standard streams redirected and follows it by polling waitpid without
 * blocking. The exit status is kept once the child is reaped, and the other steps depend on it:
 * signals stop going to the pid, and waiting for the rest of the group becomes allowed. RunTool
 * builds on this, catching a tool's output in temporary files.
 */
#include "subprocess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "scratch_directory.h"

extern char** environ;

namespace quadrop::e2e {
namespace {

// Inherited entries named in `changes` are dropped before the new values are added, so a changed
// name cannot appear twice. `{"DISPLAY", ""}` drops the inherited DISPLAY and adds nothing.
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

// The pointers lead into the strings' own buffers, so `strings` must stay alive and unchanged
// until the spawn is done. The null at the end is how exec finds the end of the array.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings)
    pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

Subprocess::Subprocess(const std::vector<std::string>& argv, const Options& options)
    : own_group_(options.own_process_group) {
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
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  if (own_group_) {
    // Orphans (a grandchild whose parent did not wait for it) are reparented to the nearest
    // subreaper: here, so that WaitForGroupToEnd can reap them rather than init.
    if (prctl(PR_SET_CHILD_SUBREAPER, 1) != 0) {
      throw std::runtime_error(std::string("cannot become a subreaper: ") + std::strerror(errno));
    }
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Group 0 means a new group whose id is the child's own pid, which is why `-pid_` addresses
    // the group later.
    posix_spawnattr_setpgroup(&attributes, 0);
  }
  const int result = posix_spawnp(&pid_, args[0].c_str(), &actions, &attributes,
                                  arg_pointers.data(), env_pointers.data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns the error number itself, so the message uses `result` and not errno.
  if (result != 0) {
    throw std::runtime_error("cannot start " + args[0] + ": " + std::strerror(result));
  }
}

Subprocess::~Subprocess() {
  if (Running()) {
    kill(own_group_ ? -pid_ : pid_, SIGKILL);
    WaitUntil(Clock::now() + std::chrono::seconds(5));
  }
  // Without a status the group is left alone, because WaitForGroupToEnd would throw out of the
  // destructor.
  if (own_group_ && status_) {
    // What the child left behind.
    kill(-pid_, SIGKILL);
    WaitForGroupToEnd(Clock::now() + std::chrono::seconds(5));
  }
}

// Looks at least once, even when the deadline has passed. After the child is reaped the stored
// status is returned and waitpid is not called again, since the system may give the pid to another
// process.
std::optional<int> Subprocess::WaitUntil(Clock::time_point deadline) {
  while (!status_) {
    int raw = 0;
    const pid_t done = waitpid(pid_, &raw, WNOHANG);
    if (done == pid_) {
      // Exit status 3 gives 3; death by SIGKILL gives -9.
      status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -WTERMSIG(raw);
      break;
    }
    if (Clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return status_;
}

// Also reaps a child that has ended, storing its status.
bool Subprocess::Running() {
  return !WaitUntil(Clock::now());
}

bool Subprocess::WaitForGroupToEnd(Clock::time_point deadline) {
  // The leader must be reaped first: the group-wide waitpid below would otherwise take its status
  // and discard it.
  if (!own_group_ || !status_) throw std::logic_error("no ended group leader to wait after");
  for (;;) {
    // The group keeps the leader's id while any process is left in it; the leader itself is
    // reaped already.
    while (waitpid(-pid_, nullptr, WNOHANG) > 0) {
    }
    // Signal 0 sends nothing and only asks whether the group exists. Zombies still count as
    // members, hence the reaping before it.
    if (kill(-pid_, 0) != 0 && errno == ESRCH) return true;
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

void Subprocess::Signal(int signal) {
  // Reaches the child alone, not its group.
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
  std::string out_path = TemporaryRoot() + "/quadrop-e2e-tool-XXXXXX";
  std::string err_path = out_path;
  for (std::string* path : {&out_path, &err_path}) {
    // mkstemp fills in the X's in place, so the two equal templates become two different paths.
    const int fd = mkstemp(path->data());
    if (fd < 0) throw std::runtime_error("cannot make a file in " + TemporaryRoot());
    close(fd);
  }
  ToolResult result;
  {
    Subprocess::Options options;
    options.environment = environment;
    options.stdout_file = out_path;
    options.stderr_file = err_path;
    Subprocess tool(argv, options);
    // -1 stands for a tool still running after ten seconds. The end of this block destroys `tool`,
    // killing it if need be, before its files are read.
    result.status = tool.WaitUntil(Clock::now() + std::chrono::seconds(10)).value_or(-1);
  }
  result.output = Slurp(out_path);
  result.errors = Slurp(err_path);
  unlink(out_path.c_str());
  unlink(err_path.c_str());
  return result;
}

}  // namespace quadrop::e2e
