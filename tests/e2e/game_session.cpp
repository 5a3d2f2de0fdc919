/*
 * Runs the game binary as a child process on an X display of its own and lets a test drive it and
 * look at it from outside. The constructor brings things up in a fixed order: display, work
 * folder, request listener, window manager, game, window, focus. Later calls reach the window
 * through window_, the id xdotool printed, passed on as text to command-line tools or parsed with
 * std::stoul for Xlib. Screenshots go through one file in the work folder and are polled until a
 * deadline. Xlib calls use short-lived connections, except that GrantFullscreen reads the events
 * queued on requests_ since before the game started.
 */
#include "game_session.h"

#include <gtest/gtest.h>
// After gtest: Xlib defines macros such as None and Bool.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "scratch_directory.h"

namespace quadrop::e2e {
namespace {

// Lets the environment-only constructor delegate to the full one, with every other option at its
// default.
SessionOptions WithEnvironment(std::map<std::string, std::string> environment) {
  SessionOptions options;
  options.environment = std::move(environment);
  return options;
}

}  // namespace

std::string GameBinary() {
  const char* path = std::getenv("QUADROP_BINARY");
  // An empty value counts as unset, so the error names the variable instead of coming from an
  // attempt to run a command with no name.
  if (path == nullptr || *path == '\0') throw std::runtime_error("QUADROP_BINARY is not set");
  return path;
}

GameSession::GameSession(std::map<std::string, std::string> environment)
    : GameSession(WithEnvironment(std::move(environment))) {}

GameSession::GameSession(SessionOptions options)
    : display_(options.server_options),
      work_dir_(MakeTemporaryDirectory("quadrop-e2e-")),
      shot_interval_(options.shot_interval) {
  // Assigned after the caller's entries are in, so a DISPLAY given in the options is replaced and
  // the game cannot open on another display.
  options.environment["DISPLAY"] = display_.Name();
  if (options.watch_window_requests) {
    requests_ = XOpenDisplay(display_.Name().c_str());
    if (requests_ == nullptr) throw std::runtime_error("cannot open " + display_.Name());
    // A request to a window manager is a client message sent to the root window, and this mask
    // lets a plain client hear it. XSync returns only once the server has handled the selection,
    // so a request made as the game starts is not missed.
    XSelectInput(requests_, DefaultRootWindow(requests_), SubstructureNotifyMask);
    XSync(requests_, False);
  }
  if (!options.window_manager.empty()) StartWindowManager(options.window_manager);
  // The launcher comes first, then the binary, then the game's own arguments: launcher {"checker",
  // "-q"} and arguments {"--record", "f"} give "checker -q <binary> --record f". With an empty
  // launcher the binary is the command.
  std::vector<std::string> command = options.launcher;
  command.push_back(GameBinary());
  command.insert(command.end(), options.arguments.begin(), options.arguments.end());
  // Taken before the process is created, so times measured from StartedAt() include the game's
  // whole start-up.
  started_at_ = Clock::now();
  Subprocess::Options process;
  process.environment = options.environment;
  process.stderr_file = work_dir_ + "/stderr";
  process.stdout_file = work_dir_ + "/stdout";
  // WaitForItsChildrenToEnd waits on this group, which must hold the game and what it starts but
  // not the test itself.
  process.own_process_group = true;
  game_ = std::make_unique<Subprocess>(command, process);
  // A launcher that checks the game runs it in the same process: the window carries its id.
  window_ = WaitForWindow({"--pid", std::to_string(game_->Pid())}, *game_, options.window_limit);
  // Empty both when the game ended early and when the limit passed; what it wrote to stderr helps
  // to tell the two apart.
  if (window_.empty()) {
    throw std::runtime_error("the game's window did not appear: " + ErrorOutput());
  }
  FocusGame();
}

GameSession::~GameSession() {
  // The game goes before the window manager and the connection it was watched through, and the
  // work folder goes last because the game's output files are in it. display_ is a member, so it
  // is destroyed only after this body.
  game_.reset();
  window_manager_.reset();
  if (requests_ != nullptr) XCloseDisplay(requests_);
  other_program_.reset();
  std::filesystem::remove_all(work_dir_);
}

void GameSession::Xdotool(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "xdotool");
  RunTool(arguments, {{"DISPLAY", display_.Name()}});
}

// Searches first and checks the limits afterwards, so even a zero limit gets one search, and a
// window found in the last round still counts. xdotool prints one id per line; reading a single
// word takes the first and leaves the string empty when there was no match.
std::string GameSession::WaitForWindow(const std::vector<std::string>& search, Subprocess& owner,
                                       Clock::duration limit) {
  std::vector<std::string> arguments{"xdotool", "search", "--onlyvisible"};
  arguments.insert(arguments.end(), search.begin(), search.end());
  const auto deadline = Clock::now() + limit;
  for (;;) {
    const ToolResult found = RunTool(arguments, {{"DISPLAY", display_.Name()}});
    std::istringstream lines(found.output);
    std::string first;
    lines >> first;
    if (!first.empty() || !owner.Running() || Clock::now() >= deadline) return first;
    std::this_thread::sleep_for(100ms);
  }
}

void GameSession::StartWindowManager(const std::vector<std::string>& command) {
  Subprocess::Options options;
  options.environment = {{"DISPLAY", display_.Name()}};
  window_manager_ = std::make_unique<Subprocess>(command, options);
  Display* display = XOpenDisplay(display_.Name().c_str());
  if (display == nullptr) throw std::runtime_error("cannot open " + display_.Name());
  // False creates the atom if nobody has used the name yet, so it is valid even before the window
  // manager has started.
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  const auto deadline = Clock::now() + 10s;
  bool ready = false;
  while (!ready && window_manager_->Running() && Clock::now() < deadline) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    // Asks for one item of type WINDOW. Xlib also returns Success when the property does not
    // exist, with a count of 0, so the count is what shows that the window manager has announced
    // itself.
    ready = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                               &type, &format, &count, &remaining, &data) == Success &&
            count == 1;
    if (data != nullptr) XFree(data);
    // Rests only after a failed look. The loop also stops when the window manager exits, so a bad
    // command fails at once instead of after 10 s.
    if (!ready) std::this_thread::sleep_for(50ms);
  }
  XCloseDisplay(display);
  if (!ready) throw std::runtime_error("the window manager " + command[0] + " did not start");
}

// Each shot overwrites the same file; WaitForShot relies on this when it keeps the last one.
Shot GameSession::ScreenshotOf(const std::string& window) {
  const std::string file = work_dir_ + "/shot.png";
  RunTool({"import", "-window", window, "png:" + file}, {{"DISPLAY", display_.Name()}});
  return LoadShot(file);
}

Shot GameSession::Screenshot() {
  return ScreenshotOf(window_);
}

::testing::AssertionResult GameSession::WaitForScreen(const std::function<bool(const Shot&)>& seen,
                                                      Clock::duration limit) {
  // A shot of another size counts as not there yet, and the size is tested first, so `seen` is
  // only called with an 800x600 picture and may read fixed positions in it.
  return WaitForShot(
      window_,
      [&seen](const Shot& shot) { return shot.width == 800 && shot.height == 600 && seen(shot); },
      limit);
}

::testing::AssertionResult GameSession::WaitForWholeScreen(
    const std::function<bool(const Shot&)>& seen, Clock::duration limit) {
  return WaitForShot("root", seen, limit);
}

::testing::AssertionResult GameSession::WaitForShot(
    const std::string& window, const std::function<bool(const Shot&)>& accepted,
    Clock::duration limit) {
  const auto deadline = Clock::now() + limit;
  for (;;) {
    // The deadline is checked after the shot, so at least one is taken and judged whatever the
    // limit, and the wait can run over by the time one shot takes. last_ keeps the accepted
    // picture for LastShot().
    last_ = ScreenshotOf(window);
    if (accepted(last_)) return ::testing::AssertionSuccess();
    if (Clock::now() >= deadline) break;
    std::this_thread::sleep_for(shot_interval_);
  }
  // Left for a look at what the window showed instead.
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  // Parameterised tests have slashes in their names, which would read as folders:
  // "Sizes/PlayTest.Fits/0" becomes "Sizes_PlayTest.Fits_0-1.png" for the session's first kept
  // shot. Outside a running test there is no test info, and the name is "shot".
  std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "shot";
  std::replace(name.begin(), name.end(), '/', '_');
  const std::string kept =
      ArtifactsFolder() + "/" + name + "-" + std::to_string(++kept_shots_) + ".png";
  // With an error code the copy does not throw: a failed copy is told in the assertion's message
  // and does not hide the failure itself.
  std::error_code error;
  std::filesystem::copy_file(work_dir_ + "/shot.png", kept,
                             std::filesystem::copy_options::overwrite_existing, error);
  return ::testing::AssertionFailure()
         << "the screen did not come; the last screenshot (" << last_.width << "x" << last_.height
         << ") "
         << (error ? "could not be kept in " + kept + ": " + error.message() : "is in " + kept);
}

// The key calls name no window, so xdotool sends the keys to whichever window has the focus: after
// FocusOtherWindow they miss the game until FocusGame is called.
void GameSession::KeyDown(const std::string& key) {
  Xdotool({"keydown", key});
}

void GameSession::KeyUp(const std::string& key) {
  Xdotool({"keyup", key});
}

void GameSession::Key(const std::string& key) {
  Xdotool({"key", key});
}

void GameSession::Click(int x, int y) {
  // Moving and clicking in one xdotool run keeps the two in order; x and y count from the top left
  // corner of the game's window.
  Xdotool({"mousemove", "--window", window_, std::to_string(x), std::to_string(y), "click", "1"});
}

void GameSession::DestroyWindowFromOutside() {
  Xdotool({"windowclose", window_});
}

void GameSession::EndDisplay() {
  display_.End();
}

void GameSession::FocusGame() {
  Xdotool({"windowfocus", "--sync", window_});
}

void GameSession::FocusOtherWindow() {
  // Started on the first call and kept for the session, so later calls only find its window again
  // and move the focus.
  if (!other_program_) {
    Subprocess::Options options;
    options.environment = {{"DISPLAY", display_.Name()}};
    other_program_ = std::make_unique<Subprocess>(
        std::vector<std::string>{"xlogo", "-geometry", "100x100+0+0"}, options);
  }
  // xlogo does not name its process on its window; its class finds it.
  const std::string other = WaitForWindow({"--class", "xlogo"}, *other_program_, 10s);
  if (other.empty()) throw std::runtime_error("the other window did not appear");
  Xdotool({"windowfocus", "--sync", other});
}

void GameSession::PressCloseButton() {
  Display* display = XOpenDisplay(display_.Name().c_str());
  if (display == nullptr) throw std::runtime_error("cannot open " + display_.Name());
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = std::stoul(window_);
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers the event to the client that created the window,
  // which is the game. XCloseDisplay then flushes the request, so no XFlush is needed.
  XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
  XCloseDisplay(display);
}

void GameSession::SetMinimized(bool minimized) {
  Display* display = XOpenDisplay(display_.Name().c_str());
  if (display == nullptr) throw std::runtime_error("cannot open " + display_.Name());
  const Window window = std::stoul(window_);
  const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
  if (minimized) {
    const Atom hidden = XInternAtom(display, "_NET_WM_STATE_HIDDEN", False);
    // Replaces the whole list of states with this one atom, and restoring deletes the list, so
    // other states set on the window do not survive either call. Xlib takes format 32 data as
    // longs, which is what an Atom is.
    XChangeProperty(display, window, state, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&hidden), 1);
  } else {
    XDeleteProperty(display, window, state);
  }
  XCloseDisplay(display);
}

bool GameSession::GrantFullscreen() {
  if (requests_ == nullptr) throw std::runtime_error("window requests are not watched");
  const Window window = std::stoul(window_);
  const Atom state = XInternAtom(requests_, "_NET_WM_STATE", False);
  const Atom fullscreen = XInternAtom(requests_, "_NET_WM_STATE_FULLSCREEN", False);
  constexpr long kAdd = 1;
  bool asked = false;
  // Brings in whatever the server has already sent, so that XPending sees it. The loop then
  // empties the queue: a request is reported once, and a second call returns false unless the game
  // has asked again.
  XSync(requests_, False);
  while (XPending(requests_) > 0) {
    XEvent event;
    XNextEvent(requests_, &event);
    if (event.type != ClientMessage || event.xclient.window != window ||
        event.xclient.message_type != state) {
      continue;
    }
    const long* data = event.xclient.data.l;
    // One message can change two states, so the atom may be in either place: {1, fullscreen, 0}
    // and {1, other, fullscreen} both count.
    if (data[0] == kAdd &&
        (static_cast<Atom>(data[1]) == fullscreen || static_cast<Atom>(data[2]) == fullscreen)) {
      asked = true;
    }
  }
  if (asked) {
    const Screen* screen = DefaultScreenOfDisplay(requests_);
    XMoveResizeWindow(requests_, window, 0, 0, static_cast<unsigned>(WidthOfScreen(screen)),
                      static_cast<unsigned>(HeightOfScreen(screen)));
    // Waits until the server has handled the resize, so a size read after the return is not the
    // old one.
    XSync(requests_, False);
  }
  return asked;
}

void GameSession::SendSignal(int signal) {
  game_->Signal(signal);
}

std::optional<int> GameSession::WaitForExit(Clock::duration limit) {
  return game_->WaitUntil(Clock::now() + limit);
}

bool GameSession::WaitForItsChildrenToEnd(Clock::duration limit) {
  // Works on the process group set up in the constructor, so it covers processes the game started
  // that stayed in that group.
  return game_->WaitForGroupToEnd(Clock::now() + limit);
}

std::string GameSession::ErrorOutput() const {
  // Read anew on each call, so it can be used while the game runs and gives what has been written
  // so far; a file that cannot be opened reads as empty.
  std::ifstream in(work_dir_ + "/stderr");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string GameSession::StandardOutput() const {
  std::ifstream in(work_dir_ + "/stdout");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

GameSession::Place GameSession::WindowPlace() {
  Display* display = XOpenDisplay(display_.Name().c_str());
  if (display == nullptr) throw std::runtime_error("cannot open " + display_.Name());
  const Window window = std::stoul(window_);
  XWindowAttributes attributes{};
  XGetWindowAttributes(display, window, &attributes);
  // A window manager puts the window into a frame of its own: the place on the screen counts.
  Place place{0, 0, attributes.width, attributes.height};
  Window child = 0;
  // Translates the window's own corner into root coordinates: at (4, 24) inside a borderless frame
  // at (100, 50) it gives (104, 74), where the attributes' x and y would say (4, 24), since they
  // count from the parent.
  XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &place.x, &place.y,
                        &child);
  XCloseDisplay(display);
  return place;
}

std::string GameSession::WindowTitle() {
  std::string title =
      RunTool({"xdotool", "getwindowname", window_}, {{"DISPLAY", display_.Name()}}).output;
  // Drops only the line end that xdotool adds, so a title that itself ends in a newline keeps it.
  if (title.ends_with('\n')) title.pop_back();
  return title;
}

std::pair<int, int> GameSession::WindowSize() {
  Display* display = XOpenDisplay(display_.Name().c_str());
  if (display == nullptr) throw std::runtime_error("cannot open " + display_.Name());
  XWindowAttributes attributes{};
  XGetWindowAttributes(display, std::stoul(window_), &attributes);
  XCloseDisplay(display);
  return {attributes.width, attributes.height};
}

}  // namespace quadrop::e2e
