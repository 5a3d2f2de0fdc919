// Scripts come from other people (a shared recording): what one may do is bounded, and a file it
// writes goes only where the user pointed.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/shown_name.h"
#include "script/output_folder.h"
#include "script_result.h"
#include "sim/script_runner.h"
#include "sim/sim_command_line.h"

namespace quadrop {
namespace {

namespace fs = std::filesystem;

using RunResult = testing::ScriptResult;

// What the screenshots of these tests hold: a PNG file's signature, then a few bytes.
const std::vector<unsigned char> kPicture{0x89, 'P',  'N', 'G', '\r', '\n',
                                          0x1A, '\n', 'p', 'i', 'c'};
// The first eight of the eleven picture bytes. Tests seed existing files with it so that they
// count as pictures and may be replaced; seven of the eight are not enough. It is built from
// kPicture, so it has to stay below it: globals of one source file are initialised in order of
// definition.
const std::string kPngStart(kPicture.begin(), kPicture.begin() + 8);

// The screenshot callback ignores the program and returns the same bytes, so a test can compare a
// written file with kPicture exactly. The default folder is for scripts that take no screenshot.
RunResult RunText(const std::string& script, const std::string& folder = ".") {
  ScriptOptions options;
  options.output_folder = folder;
  options.screenshot = [](const Program&) { return kPicture; };
  return testing::RunScriptText(script, options);
}

// A file that is missing or cannot be opened reads as empty, so comparing with a non-empty text
// also checks that the file exists.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A folder of the test's own, with a folder beside it that a script must never reach.
class OutputFolderTest : public ::testing::Test {
 protected:
  // The process id and the test's name keep parallel runs apart. Process ids are reused, so
  // whatever an earlier run left under the same name is removed first.
  void SetUp() override {
    const fs::path base = fs::path(::testing::TempDir()) /
                          ("quadrop-output-" + std::to_string(getpid()) + "-" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(base);
    // The two folders are siblings, so `../outside/precious.png`, seen from the output folder,
    // names a file that really exists. A script that got through would change it.
    out_ = base / "out";
    outside_ = base / "outside";
    fs::create_directories(out_);
    fs::create_directories(outside_);
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // script runs.
    std::ofstream(outside_ / "precious.png") << "precious";
  }
  // The parent is the base folder made in SetUp, so this removes both siblings at once.
  void TearDown() override { fs::remove_all(out_.parent_path()); }

  // Nothing outside the output folder changed, and no temporary file is left in it.
  void ExpectOutsideUntouched() {
    EXPECT_EQ(ReadFile(outside_ / "precious.png"), "precious");
    // precious.png is the only entry SetUp makes there, so a count of one shows that nothing was
    // added beside it. A test that puts its own file there cannot use this check.
    EXPECT_EQ(std::distance(fs::directory_iterator(outside_), fs::directory_iterator()), 1);
    // This iterator does not descend into links to folders unless told to, so a link planted in
    // the output folder does not lead the search outside.
    for (const auto& entry : fs::recursive_directory_iterator(out_))
      EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
  }

  fs::path out_;
  fs::path outside_;
};

TEST_F(OutputFolderTest, ScreenshotsAreWrittenWholeInsideTheFolder) {
  // The subfolder has to exist beforehand: a screenshot into a missing folder is refused, not
  // answered by creating it.
  fs::create_directory(out_ / "sub");
  // The old file has the signature, so it may be replaced. At 49 bytes against the new 11, it
  // would leave a visible tail if it were overwritten in place without being cut.
  std::ofstream(out_ / "old.png") << kPngStart << "an older picture, longer than the new one";
  // The second name has blanks before, inside and after it. The outer ones are dropped and the
  // inner one is kept, which gives `my shot.png`.
  const RunResult result = RunText(
      "wait 10\nscreenshot first.png\nscreenshot  my shot.png  \nscreenshot sub/third.png\n"
      "screenshot old.png\n",
      out_.string());
  ASSERT_EQ(result.status, 0) << result.err;
  const std::string picture(kPicture.begin(), kPicture.end());
  EXPECT_EQ(ReadFile(out_ / "first.png"), picture);
  EXPECT_EQ(ReadFile(out_ / "my shot.png"), picture);
  EXPECT_EQ(ReadFile(out_ / "sub/third.png"), picture);
  EXPECT_EQ(ReadFile(out_ / "old.png"), picture);
  ExpectOutsideUntouched();
}

TEST_F(OutputFolderTest, NamesThatLeaveTheFolderAreRefused) {
  const std::string precious = (outside_ / "precious.png").string();
  fs::create_directory_symlink(outside_, out_ / "linked");
  fs::create_symlink(outside_ / "precious.png", out_ / "link.png");
  fs::create_directory(out_ / "folder.png");
  // Opening a pipe for writing normally blocks until someone reads it, so a folder that simply
  // opened this name would hang the test rather than fail it.
  ASSERT_EQ(mkfifo((out_ / "pipe.png").c_str(), 0600), 0);
  std::ofstream(out_ / "notes.png") << "my notes, named .png";
  // One byte short of a whole signature: a file that is cut off there must not pass for a picture.
  std::ofstream(out_ / "short.png") << kPngStart.substr(0, 7);
  // The carriage return in the name checks the message as well: the error has to show it as the
  // two characters `\r`, not send the raw byte to a terminal.
  fs::create_symlink(outside_ / "precious.png", out_ / "a\rb.png");
  const struct {
    std::string line;
    std::string error;
  } cases[] = {
      {"screenshot " + precious, "line 2: screenshot " + precious +
                                     ": an absolute path; name a file inside the output folder"},
      {"screenshot ../outside/precious.png",
       "line 2: screenshot ../outside/precious.png: a .. part; name a file inside the output "
       "folder"},
      {"screenshot sub/../../outside/precious.png",
       "line 2: screenshot sub/../../outside/precious.png: a .. part; name a file inside the "
       "output folder"},
      {"screenshot ./x.png",
       "line 2: screenshot ./x.png: a . part; name a file inside the output "
       "folder"},
      {"screenshot a//x.png", "line 2: screenshot a//x.png: an empty part in the path"},
      {"screenshot", "line 2: screenshot takes a file name"},
      {"screenshot linked/precious.png", "line 2: cannot write linked/precious.png in " +
                                             out_.string() +
                                             ": linked is not a folder (links are not followed)"},
      {"screenshot link.png", "line 2: cannot write link.png in " + out_.string() +
                                  ": it is a link (links are not followed)"},
      {"screenshot folder.png", "line 2: cannot write folder.png in " + out_.string() +
                                    ": it exists and is not a regular file"},
      {"screenshot pipe.png", "line 2: cannot write pipe.png in " + out_.string() +
                                  ": it exists and is not a regular file"},
      {"screenshot missing/x.png", "line 2: cannot write missing/x.png in " + out_.string() +
                                       ": missing: No such file or directory"},
      // What is not plainly a picture of the script's own.
      {"screenshot .bashrc",
       "line 2: screenshot .bashrc: a part that begins with a dot (.bashrc); name a file that is "
       "not hidden"},
      {"screenshot .ssh/authorized_keys",
       "line 2: screenshot .ssh/authorized_keys: a part that begins with a dot (.ssh); name a "
       "file that is not hidden"},
      {"screenshot proj/.git/config.png",
       "line 2: screenshot proj/.git/config.png: a part that begins with a dot (.git); name a "
       "file that is not hidden"},
      {"screenshot .png",
       "line 2: screenshot .png: a part that begins with a dot (.png); name a "
       "file that is not hidden"},
      {"screenshot evil.sim",
       "line 2: screenshot evil.sim: not a picture's name; name a file that ends in .png"},
      {"screenshot shot.png.sh",
       "line 2: screenshot shot.png.sh: not a picture's name; name a file that ends in .png"},
      {"screenshot " + std::string(253, 'n') + ".png",
       "line 2: screenshot " + std::string(253, 'n') + ".png: a part longer than 255 bytes"},
      {"screenshot notes.png", "line 2: cannot write notes.png in " + out_.string() +
                                   ": it exists and is not a PNG picture (only a picture is "
                                   "replaced)"},
      {"screenshot short.png", "line 2: cannot write short.png in " + out_.string() +
                                   ": it exists and is not a PNG picture (only a picture is "
                                   "replaced)"},
      {"screenshot a\rb.png", "line 2: cannot write a\\rb.png in " + out_.string() +
                                  ": it is a link (links are not "
                                  "followed)"},
  };
  for (const auto& c : cases) {
    // The `print Time` after the refused line would give output if the run went on, so the empty
    // output below proves that it stopped there.
    const RunResult result = RunText("wait 10\n" + c.line + "\nprint Time\n", out_.string());
    EXPECT_EQ(result.status, 2) << c.line;
    EXPECT_EQ(result.err, c.error + "\n") << c.line;
    EXPECT_EQ(result.out, "") << c.line;
  }
  // A refusal must also leave the entry as it was: the link is still a link, not a new file put in
  // its place, and the two files that are no pictures keep their text.
  EXPECT_TRUE(fs::is_symlink(out_ / "link.png"));
  EXPECT_TRUE(fs::is_directory(out_ / "folder.png"));
  EXPECT_EQ(ReadFile(out_ / "notes.png"), "my notes, named .png");
  EXPECT_EQ(ReadFile(out_ / "short.png"), kPngStart.substr(0, 7));
  ExpectOutsideUntouched();
}

// The folder refuses by itself every name a script's parser would: a caller that skipped the
// parser (a replay, another shell) writes nothing outside it, nor anything hidden.
TEST_F(OutputFolderTest, TheFolderRefusesABadNameItself) {
  // Unlike precious.png, this file does not exist yet, so its mere presence at the end would show
  // a write that got out.
  const std::string outside_picture = (outside_ / "new.png").string();
  // 252 + 4 = 256 bytes, exactly one over the limit.
  const std::string long_part = std::string(252, 'n') + ".png";
  // The names with a NUL byte are built with an explicit length of 8. Built from the literal
  // alone, they would end at the NUL and test a different, shorter name.
  const struct {
    std::string name;
    std::string problem;
  } cases[] = {
      {"", "no file named"},
      {outside_picture, "an absolute path; name a file inside the output folder"},
      {"../outside/new.png", "a .. part; name a file inside the output folder"},
      {"./new.png", "a . part; name a file inside the output folder"},
      {"sub//new.png", "an empty part in the path"},
      {"new.png/", "an empty part in the path"},
      {".new.png", "a part that begins with a dot (.new.png); name a file that is not hidden"},
      {"sub/.git/new.png", "a part that begins with a dot (.git); name a file that is not hidden"},
      {long_part, "a part longer than 255 bytes"},
      {"new.sim", "not a picture's name; name a file that ends in .png"},
      {std::string("new\0.png", 8), "a NUL byte in the name"},
      {std::string("new.png\0", 8), "a NUL byte in the name"},
  };
  // The hidden folder exists, so `sub/.git/new.png` can only be refused for its dot and not
  // because a folder is missing.
  fs::create_directories(out_ / "sub/.git");
  // One object takes all the bad names in turn, so a refusal must leave it able to judge the next
  // one.
  OutputFolder folder(out_.string());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The same wording is expected from the check of the name and from the exception of Write,
    // which wraps it in the name and the folder. A caller that uses only one of them gets the same
    // answer.
    EXPECT_EQ(OutputNameProblem(c.name), c.problem);
    std::string error;
    try {
      folder.Write(c.name, kPicture);
    } catch (const std::runtime_error& e) {
      // If Write throws nothing, the text stays empty and the comparison below fails, so a name
      // wrongly accepted is caught here too.
      error = e.what();
    }
    EXPECT_EQ(error,
              "cannot write " + ShownName(c.name) + " in " + out_.string() + ": " + c.problem);
  }
  EXPECT_FALSE(fs::exists(outside_ / "new.png"));
  size_t files = 0;
  // Only regular files count, because the folders made above are expected. One file anywhere
  // below, hidden or not, fails the test.
  for (const auto& entry : fs::recursive_directory_iterator(out_))
    files += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 0u);
  ExpectOutsideUntouched();
}

// What a user who may not write into a folder is told. The super-user may write anywhere, so
// as root the check is made by a child that gives up its rights for those of `nobody`.
TEST_F(OutputFolderTest, AFolderTheUserMayNotWriteIntoIsRefused) {
  const fs::path locked = out_ / "locked";
  const fs::path open = out_ / "open";
  fs::create_directory(locked);
  fs::create_directory(open);
  // Reading and entering are allowed to everyone and writing to no one, not even the owner. That
  // makes the check valid for an ordinary user, who owns this folder.
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read |
                              fs::perms::others_exec);
  fs::permissions(open, fs::perms::all);
  // The test's own folders must be reachable by the user the child becomes.
  for (const fs::path& p : {out_.parent_path(), out_})
    fs::permissions(p, fs::perms::group_exec | fs::perms::others_exec, fs::perm_options::add);

  // As the unprivileged user: each folder's problem, then whether a screenshot could be
  // written into it, one line each.
  const auto check = [&]() {
    // Two lines per folder: the problem OutputFolderProblem reports, then the error of a real
    // write. An empty line means that there was none, so a good folder adds two empty lines.
    std::string report;
    for (const fs::path& folder : {locked, open}) {
      report += OutputFolderProblem(folder.string()) + "\n";
      std::string error;
      try {
        OutputFolder(folder.string()).Write("shot.png", kPicture);
      } catch (const std::runtime_error& e) {
        error = e.what();
      }
      report += error + "\n";
    }
    return report;
  };
  std::string report;
  // An ordinary user can run the check directly. For root the permission bits would not stop the
  // write, so the check moves to a child process.
  if (geteuid() != 0) {
    report = check();
  } else {
    int pipe_fds[2];
    ASSERT_EQ(pipe(pipe_fds), 0);
    // Giving up all three user ids cannot be undone, so it happens in a child. The parent keeps
    // its rights for the checks and the clean-up that follow.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipe_fds[0]);
      const uid_t nobody = 65534;
      // The order matters: groups first, the user last. Once the process is no longer root it may
      // not change its groups, and it would keep root's.
      if (setgroups(0, nullptr) != 0 || setresgid(nobody, nobody, nobody) != 0 ||
          setresuid(nobody, nobody, nobody) != 0) {
        // _exit ends the child without running the exit handlers and stream flushes it inherited
        // from the test program. Status 3 means that the rights could not be dropped, 4 that the
        // report was not written whole; the parent shows the status when it is not 0.
        _exit(3);
      }
      const std::string text = check();
      const bool written =
          write(pipe_fds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
      _exit(written ? 0 : 4);
    }
    // The parent has to close its own writing end. While it stays open, read never reports the end
    // of the pipe and the loop below would wait forever.
    close(pipe_fds[1]);
    char buffer[4096];
    // The pipe is emptied before waitpid, so a child whose report exceeded the pipe's capacity
    // could not block on its write while the parent waits for it to end.
    for (ssize_t n; (n = read(pipe_fds[0], buffer, sizeof buffer)) > 0;)
      report.append(buffer, static_cast<size_t>(n));
    close(pipe_fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  }
  // Of the three line feeds at the end, the first closes the locked folder's write error. The
  // other two are the empty lines of the open folder, where both checks found no problem.
  EXPECT_EQ(report, "cannot write into the output folder " + locked.string() +
                        " (Permission denied): name a folder you can write to\n"
                        "cannot write shot.png in " +
                        locked.string() + ": Permission denied\n\n\n");
  EXPECT_FALSE(fs::exists(locked / "shot.png"));
  EXPECT_TRUE(fs::exists(open / "shot.png"));
  // The owner gets the right to write back before TearDown: had a file ended up in there, an
  // ordinary user could not delete it otherwise.
  fs::permissions(locked, fs::perms::owner_all, fs::perm_options::add);
}

// A shared script run in a home folder takes none of the files there, the script itself among
// them; a picture an earlier run left is still replaced, and the longest name a folder takes is
// written whole.
TEST_F(OutputFolderTest, AScriptReplacesNothingButItsOwnPictures) {
  const std::string script =
      "wait 1\nscreenshot .bashrc\nscreenshot .ssh/authorized_keys\nscreenshot "
      "proj/.git/config\nscreenshot evil.sim\n";
  fs::create_directories(out_ / ".ssh");
  fs::create_directories(out_ / "proj/.git");
  const std::string kept[] = {".bashrc", ".ssh/authorized_keys", "proj/.git/config"};
  for (const std::string& name : kept)
    std::ofstream(out_ / name) << "mine: " << name;
  // The script lies in the very folder it writes to, and its last line names itself as the target.
  std::ofstream(out_ / "evil.sim") << script;
  const std::string dir = out_.string();
  // A run ends at its first refused line, so the whole script would only ever try `.bashrc`. Each
  // name therefore gets a run of its own.
  for (const std::string_view first_line : {"screenshot .bashrc", "screenshot .ssh/authorized_keys",
                                            "screenshot proj/.git/config", "screenshot evil.sim"}) {
    const RunResult result = RunText("wait 1\n" + std::string(first_line) + "\n", dir);
    EXPECT_EQ(result.status, 2) << first_line;
  }
  // Then the script is run from its own file, as a user would do it: it is open for reading while
  // its output folder is the one it lies in.
  std::ifstream whole(out_ / "evil.sim");
  std::ostringstream out, err;
  ScriptOptions options;
  options.output_folder = dir;
  options.screenshot = [](const Program&) { return kPicture; };
  EXPECT_EQ(RunScript(whole, out, err, options), 2);
  for (const std::string& name : kept)
    EXPECT_EQ(ReadFile(out_ / name), "mine: " + name);
  EXPECT_EQ(ReadFile(out_ / "evil.sim"), script);

  // 251 + 4 = 255 bytes, the longest part accepted. A temporary name made by adding something to
  // this one would not fit in a folder, so the write must not depend on that.
  const std::string longest = std::string(251, 'n') + ".png";
  std::ofstream(out_ / "earlier.png") << kPngStart << "an earlier run's picture";
  const RunResult result =
      RunText("wait 1\nscreenshot earlier.png\nscreenshot " + longest + "\n", dir);
  EXPECT_EQ(result.status, 0) << result.err;
  const std::string picture(kPicture.begin(), kPicture.end());
  EXPECT_EQ(ReadFile(out_ / "earlier.png"), picture);
  EXPECT_EQ(ReadFile(out_ / longest), picture);
  ExpectOutsideUntouched();
}

// A disk that fills up while the picture is written (here: a file size limit, which fails the
// write the same way) leaves no file, not a cut one, and fails the run.
TEST_F(OutputFolderTest, AWriteThatFailsLeavesNothingAndFailsTheRun) {
  std::ofstream(out_ / "old.png") << kPngStart << "old";
  // 64 KiB is far above the limit of 1000 bytes set below, so the write is bound to fail partway.
  const std::vector<unsigned char> big(64 * 1024, 'x');
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  // By default this signal ends the process when a write passes the limit. Ignored, it lets the
  // write fail with an error that can be reported.
  const auto previous = signal(SIGXFSZ, SIG_IGN);
  rlimit small = before;
  // Only the soft limit is lowered. The hard one stays, so an unprivileged process can raise the
  // soft limit again afterwards.
  small.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string error;
  {
    OutputFolder folder(out_.string());
    try {
      // The target exists in this case and is new in the next. The first must keep its old
      // content, the second must not appear at all.
      folder.Write("old.png", big);
    } catch (const std::runtime_error& e) {
      error = e.what();
    }
    try {
      folder.Write("new.png", big);
    } catch (const std::runtime_error&) {
    }
  }
  // The limit and the signal belong to the whole process, so they are put back before any check: a
  // failure message going to a log file would be held to the same 1000 bytes.
  setrlimit(RLIMIT_FSIZE, &before);
  signal(SIGXFSZ, previous);
  EXPECT_EQ(error, "cannot write old.png in " + out_.string() + ": File too large");
  // The old picture survives whole, so the new bytes must not touch it until they have been
  // written completely.
  EXPECT_EQ(ReadFile(out_ / "old.png"), kPngStart + "old");
  EXPECT_FALSE(fs::exists(out_ / "new.png"));
  ExpectOutsideUntouched();
}

// Every bound a script meets, at its edge: the most it allows is run, one more is refused
// with a message and nothing of the script runs after it.
TEST_F(OutputFolderTest, EveryBoundHoldsAtItsEdge) {
  struct Case {
    std::string what;
    std::string script;
    std::string out;
    std::string error;  // empty: the script runs to its end
  };
  // `print Time` is 10 bytes, and blanks fill the line up to the bound: 10 + 4086 = 4096. One more
  // blank makes it too long without changing what it means.
  const std::string longest_print = "print Time" + std::string(kLongestScriptLine - 10, ' ');
  // The three bytes of the mark are not counted: a first line of 3 + 4096 bytes is still accepted.
  const std::string bom = "\xEF\xBB\xBF";
  std::string thousand_values = "rand";
  for (int k = 0; k < 1000; ++k)
    thousand_values += " 0";
  std::string most_values;
  for (int k = 0; k < 10; ++k)
    most_values += thousand_values + "\n";
  std::string most_screenshots = "wait 1\n";
  for (int k = 0; k < kMostScreenshots; ++k)
    most_screenshots += "screenshot shot.png\n";
  // The waits meet three different refusals. A single wait over 24 hours is too long; 2^40 still
  // fits in 64 bits and gets the same message; 23 digits do not fit and are a bad number.
  // Separately, waits that are each allowed may not add up to more than 24 hours.
  std::vector<Case> cases = {
      {"the longest line", "wait 10\n" + longest_print + "\n", "Time=10\n", ""},
      {"a byte more", "wait 10\n" + longest_print + " \n", "",
       "line 2: line longer than 4096 bytes"},
      {"the longest first line after a byte order mark", bom + longest_print + "\n", "Time=0\n",
       ""},
      {"a byte more after it", bom + longest_print + " \n", "",
       "line 1: line longer than 4096 bytes"},
      {"a line of thousands of bytes", "rand " + std::string(5000, '1'), "",
       "line 1: line longer than 4096 bytes"},
      // The whole day is run; the run's own bound then refuses a millisecond more.
      {"a wait of 24 hours", "wait 86400000\nprint Time\nwait 1\n", "Time=86400000\n",
       "line 3: the run would last longer than 86400000 ms (24 hours) of game time"},
      {"a wait of 24 hours and 1 ms", "wait 86400001", "",
       "line 1: wait time too long: 86400001 (at most 86400000 ms, 24 hours of game time)"},
      {"a wait of 2^40 ms", "wait 1099511627776", "",
       "line 1: wait time too long: 1099511627776 (at most 86400000 ms, 24 hours of game time)"},
      {"a wait past 64 bits", "wait 99999999999999999999999", "",
       "line 1: bad wait time: 99999999999999999999999"},
      {"a tick 24 hours late", "late Timer2 86400000\nwait 20\nprint Time\n", "Time=20\n", ""},
      {"a tick 24 hours and 1 ms late", "late Timer10 86400001", "",
       "line 1: lateness too long: 86400001 (at most 86400000 ms, 24 hours of game time)"},
      {"10000 random values queued", most_values + "print Time\n", "Time=0\n", ""},
      {"one more", most_values + "rand 0\n", "", "line 11: more than 10000 random values queued"},
      {"100 screenshots", most_screenshots + "print Time\n", "Time=1\n", ""},
      {"one more", most_screenshots + "screenshot shot.png\n", "",
       "line 102: more than 100 screenshots in one run"},
      {"a second byte order mark", bom + bom + "wait 1", "",
       "line 1: unknown command " + bom + "wait"},
      {"an escape sequence", "wait 10\nprint \x1b[2JTime", "",
       "line 2: a control character (0x1B) at column 7: a script is plain text"},
  };
  // Every control byte: a tab and a carriage return are blanks, a line feed ends the line, any
  // other is refused where it stands.
  for (int byte = 0; byte <= 0x7F; byte = byte == 0x1F ? 0x7F : byte + 1) {
    // The loop jumps from 0x1F to 0x7F, leaving out the printable characters: 33 cases in all. The
    // text, such as `0x1B`, takes five bytes with its end.
    char code[8];
    std::snprintf(code, sizeof code, "0x%02X", byte);
    // `print` fills columns 1 to 5, so the byte stands at column 6. It is added as a string of
    // length one, which keeps a NUL that a C string would lose.
    const std::string script = "wait 1\nprint" + std::string(1, static_cast<char>(byte)) + "Time";
    std::string error = (byte == 0 ? std::string("a NUL byte")
                                   : "a control character (" + std::string(code) + ")") +
                        " at column 6: a script is plain text";
    std::string out;
    // As a blank, the byte separates `print` from `Time`, and the line runs as usual.
    if (byte == '\t' || byte == '\r') {
      out = "Time=1\n";
      error.clear();
    } else if (byte == '\n') {
      error = "print takes at least one name";
    }
    cases.push_back({std::string("the byte ") + code, script + "\n", out,
                     error.empty() ? "" : "line 2: " + error});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each script gets one more line at its end. `Ended=false` appears only if the run came that
    // far, so it tells a script that was completed from one that was stopped.
    const RunResult result = RunText(c.script + "\nprint Ended\n", out_.string());
    EXPECT_EQ(result.status, c.error.empty() ? 0 : 2);
    EXPECT_EQ(result.err, c.error.empty() ? "" : c.error + "\n");
    EXPECT_EQ(result.out, c.out + (c.error.empty() ? "Ended=false\n" : ""));
  }
}

TEST(ScriptBoundsTest, ALongLineIsNotReadWhole) {
  // The second line is 50 million digits, followed by a command that must not run.
  std::istringstream in("wait 1\n" + std::string(50'000'000, '7') + "\nprint Time\n");
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunScript(in, out, err, ScriptOptions{}), 2);
  EXPECT_EQ(err.str(), "line 2: line longer than 4096 bytes\n");
  // The stream's position tells how much was taken from it: the 7 bytes of the first line and
  // little more than the bound of 4096, not the millions that follow.
  EXPECT_LT(in.tellg(), 10'000);
}

// A script of comments `size` bytes long that ends in `print Time`.
std::string ScriptOfSize(size_t size) {
  // These 18 bytes are the least the result can have: for a smaller `size` the ending comes back
  // alone, longer than asked.
  const std::string ending = "wait 1\nprint Time\n";
  std::string script;
  script.reserve(size);
  while (script.size() + ending.size() < size) {
    const size_t room = size - ending.size() - script.size();
    // 4000 bytes per comment stay under the bound of a line, so only the script's total length is
    // put to the test. For a size of 4119 the comments take 4000 and 101 bytes, and the ending the
    // other 18.
    const size_t comment = std::min<size_t>(room, 4000);
    script += "#" + std::string(comment - 1, 'c');
    // The last character becomes the line feed, so the piece has exactly `comment` bytes. With
    // room for a single byte, the `#` itself is replaced and an empty line remains.
    script.back() = '\n';
  }
  return script + ending;
}

TEST(ScriptBoundsTest, AScriptIsReadUpToItsBoundAndNoFurther) {
  const RunResult longest = RunText(ScriptOfSize(kLongestScript));
  EXPECT_EQ(longest.status, 0) << longest.err;
  EXPECT_EQ(longest.out, "Time=1\n");
  const std::string too_long = ScriptOfSize(kLongestScript + 1);
  // The byte too many falls on the last line, so the expected line number is the count of line
  // feeds. `print Time` stands on that line and must not run.
  const RunResult refused = RunText(too_long);
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.err, "line " +
                             std::to_string(std::count(too_long.begin(), too_long.end(), '\n')) +
                             ": the script is longer than 16 MiB, the most a run reads\n");
  EXPECT_EQ(refused.out, "");
}

TEST(ScriptBoundsTest, AByteOrderMarkAtTheStartIsAccepted) {
  // The carriage returns before the line feeds count as blanks, so a script saved with Windows
  // line ends runs unchanged.
  const RunResult result = RunText("\xEF\xBB\xBFwait 10\r\nprint Time\r\n");
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "Time=10\n");
}

// The simulator's command line: the folder screenshots go to, and scripts it cannot read.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// Runs the simulator's command line on string streams, with the same fixed picture as RunText. The
// arguments are views, so the strings behind them must outlive the call. `in_fd` is the descriptor
// looked at as standard input, while the script's text comes from `input`; the default of -1 is no
// open file.
Outcome Sim(std::vector<std::string_view> args, const std::string& input = "", int in_fd = -1) {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunSimCommandLine(
      args, in, out, err, [](const Program&) { return kPicture; }, in_fd);
  return {status, out.str(), err.str()};
}

TEST_F(OutputFolderTest, SimulatorWritesWhereItsOutputFolderIs) {
  const std::string dir = out_.string();
  // No script is named, so the text comes from the input. The option is tried with its value as a
  // separate argument here and attached with `=` below.
  const Outcome outcome = Sim({"--output-dir", dir}, "wait 1\nscreenshot a.png\n");
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_TRUE(fs::exists(out_ / "a.png"));
  const std::string attached = "--output-dir=" + dir;
  EXPECT_EQ(Sim({attached}, "wait 1\nscreenshot b.png\n").status, 0);
  EXPECT_TRUE(fs::exists(out_ / "b.png"));
}

TEST_F(OutputFolderTest, SimulatorRefusesWhatItCannotReadOrWrite) {
  const std::string dir = out_.string();
  const std::string file = (outside_ / "precious.png").string();
  // The views in `args` point into `dir` and `file` above, which live until the end of the test.
  const struct {
    std::vector<std::string_view> args;
    std::string error;
  } cases[] = {
      {{dir}, "quadrop-sim: " + dir + " is a folder: name a script file\n"},
      {{"/nonexistent/run.sim"},
       "quadrop-sim: cannot read /nonexistent/run.sim (No such file or directory): name a "
       "script file that exists and that you can read\n"},
      // A file that opens but cannot be read.
      {{"/proc/self/mem"},
       "quadrop-sim: cannot read /proc/self/mem (Input/output error): name a script file that "
       "exists and that you can read\n"},
      {{"--output-dir", "/nonexistent"},
       "quadrop-sim: cannot use the output folder /nonexistent (No such file or directory): "
       "name a folder that exists\n"},
      {{"--output-dir", file}, "quadrop-sim: the output folder " + file + " is not a folder\n"},
  };
  for (const auto& c : cases) {
    // The input holds a script that would print if it were run. Empty output shows that a bad
    // argument does not make the simulator fall back on standard input.
    const Outcome outcome = Sim(c.args, "print Time\n");
    EXPECT_EQ(outcome.status, 2) << c.args[0];
    EXPECT_EQ(outcome.err, c.error);
    EXPECT_EQ(outcome.out, "");
  }
}

// What standard input holds is looked at as a named script is: a folder or a file over the bound
// is an error, not an empty script.
TEST_F(OutputFolderTest, SimulatorRefusesAFolderOrAnOversizedFileOnStandardInput) {
  // The oversized file goes into the outside folder, which then has two entries; this test makes
  // no use of ExpectOutsideUntouched.
  const fs::path big = outside_ / "big.sim";
  std::ofstream(big) << "print Time\n";
  // The file still begins with a valid command, so its size, one byte over the bound, is the only
  // reason to refuse it.
  fs::resize_file(big, kLongestScript + 1);  // sparse: no disk taken
  const std::string big_name = big.string();
  // `opened` is what standard input is connected to. The last case connects it to an empty device
  // and names the big file instead, so the error has to name that file and not standard input.
  const struct {
    std::string opened;
    std::vector<std::string_view> args;
    std::string error;
  } cases[] = {
      {out_.string(), {}, "quadrop-sim: standard input is a folder: name a script file\n"},
      {big_name,
       {"-"},
       "quadrop-sim: standard input is longer than 16 MiB, the most a script may be: name a "
       "shorter script\n"},
      {"/dev/null",
       {big_name},
       "quadrop-sim: " + big_name +
           " is longer than 16 MiB, the most a script may be: name a shorter script\n"},
  };
  for (const auto& c : cases) {
    // A folder can be opened for reading, so the open succeeds here and the simulator has to find
    // out from the descriptor what it was given.
    const int fd = open(c.opened.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0) << c.opened;
    const Outcome outcome = Sim(c.args, "print Time\n", fd);
    close(fd);
    EXPECT_EQ(outcome.status, 2) << c.opened;
    EXPECT_EQ(outcome.err, c.error);
    EXPECT_EQ(outcome.out, "");
  }
  // The counterpart: an acceptable descriptor does not get in the way, and the script from the
  // stream runs as usual.
  const int fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
  EXPECT_EQ(Sim({}, "wait 1\nprint Time\n", fd).out, "Time=1\n");
  close(fd);
}

}  // namespace
}  // namespace quadrop
