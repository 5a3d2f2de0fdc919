#include "virtual_display.h"

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <stdexcept>

namespace quadrop::e2e {

VirtualDisplay::VirtualDisplay(const std::vector<std::string>& server_options) {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("cannot make a pipe for Xvfb");
  // Xvfb writes the number of the free display it took to descriptor 3, once it accepts clients.
  Subprocess::Options options;
  options.pass_fd = fds[1];
  // Without -noreset the server starts afresh whenever its last client leaves: a probe that
  // looks for the game's window and goes would then drop a game that is just connecting, which
  // dies of SIGPIPE before its window shows (seen under Valgrind, where start-up is slow).
  std::vector<std::string> command{"Xvfb",        "-displayfd", "3",   "-screen", "0",
                                   "1024x768x24", "-nolisten",  "tcp", "-noreset"};
  command.insert(command.end(), server_options.begin(), server_options.end());
  server_ = std::make_unique<Subprocess>(command, options);
  close(fds[1]);
  std::string number;
  pollfd reader{fds[0], POLLIN, 0};
  while (number.empty() || number.back() != '\n') {
    if (poll(&reader, 1, 15000) <= 0) break;
    char c = 0;
    if (read(fds[0], &c, 1) != 1) break;
    number += c;
  }
  close(fds[0]);
  if (number.empty() || number.back() != '\n') throw std::runtime_error("Xvfb did not start");
  number.pop_back();
  name_ = ":" + number;
}

void VirtualDisplay::End() {
  server_->Signal(SIGTERM);
  server_->WaitUntil(Clock::now() + std::chrono::seconds(5));
}

VirtualDisplay::~VirtualDisplay() {
  server_->Signal(SIGTERM);
  server_->WaitUntil(Clock::now() + std::chrono::seconds(5));
}

}  // namespace quadrop::e2e
