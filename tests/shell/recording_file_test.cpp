// The recording's file: kept as the game goes without a name until it is whole, refused before
// the game when it cannot be written, and never a replacement for what is not a regular file.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>

#include "shell/desktop/startup_error.h"
#include "shell/desktop/whole_file.h"
#include "shell/session.h"

namespace quadrop {
namespace {

namespace fs = std::filesystem;
using std::chrono::nanoseconds;

// A file that cannot be opened reads as an empty string, so a comparison with the expected text
// fails instead of throwing.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Sorted, because a directory is listed in no particular order. Hidden names are listed too, so a
// temporary file left under a dotted name would show.
std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class RecordingFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run side by side out of each other's
    // folder. An earlier run may have had the same id, so whatever it left is removed first.
    folder_ = fs::path(::testing::TempDir()) /
              ("quadrop-recording-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
};

TEST_F(RecordingFileTest, NothingHasTheNameUntilTheFileIsWhole) {
  const fs::path target = folder_ / "session.sim";
  std::ofstream(target) << "an older session\n";
  {
    WholeFile file(target.string());
    file.Append("seed 1\n");
    file.Append("wait 10\n");
    // One entry means that the text appended so far has no temporary name in this folder either,
    // and the older session can still be read.
    EXPECT_EQ(Entries(folder_), std::vector<std::string>{"session.sim"});
    EXPECT_EQ(ReadFile(target), "an older session\n");
    file.Commit("print Time\n");
  }
  EXPECT_EQ(Entries(folder_), std::vector<std::string>{"session.sim"});
  EXPECT_EQ(ReadFile(target), "seed 1\nwait 10\nprint Time\n");
}

TEST_F(RecordingFileTest, AFileNeverCommittedLeavesNothing) {
  {
    // The inner scope destroys the file before the folder is listed, so the check covers what the
    // destructor leaves behind.
    WholeFile file((folder_ / "session.sim").string());
    file.Append("seed 1\n");
  }
  EXPECT_EQ(Entries(folder_), std::vector<std::string>{});
}

TEST_F(RecordingFileTest, TargetsThatCannotBeWrittenAreRefusedAtOnce) {
  fs::create_directory(folder_ / "folder");
  const fs::path read_only = folder_ / "read-only.sim";
  std::ofstream(read_only) << "kept\n";
  fs::permissions(read_only, fs::perms::owner_read | fs::perms::group_read);
  const struct {
    fs::path target;
    std::string message;
  } cases[] = {
      {folder_ / "folder",
       (folder_ / "folder").string() + " is a folder: name a file to record into"},
      {read_only, read_only.string() + " is read-only: name another file, or make it writable"},
      {folder_ / "missing" / "session.sim",
       "cannot write " + (folder_ / "missing" / "session.sim").string() +
           " (No such file or directory): name a file in a folder you can write to"},
      // A name cannot move the terminal's cursor or pass itself off as another.
      {folder_ / "mis\rsing\x1b[2K" / "s\t.sim",
       "cannot write " + folder_.string() +
           "/mis\\rsing\\x1B[2K/s\\t.sim (No such file or directory): name a file in a folder "
           "you can write to"},
  };
  for (const auto& c : cases) {
    try {
      WholeFile file(c.target.string());
      // Reached only when the constructor did not throw. The refusal has to come from there,
      // before anything is appended; the remaining cases still run.
      ADD_FAILURE() << c.target << " was taken";
    } catch (const StartupError& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
    }
  }
  EXPECT_EQ(ReadFile(read_only), "kept\n");
  EXPECT_EQ(Entries(folder_), (std::vector<std::string>{"folder", "read-only.sim"}));
}

TEST_F(RecordingFileTest, APipeIsWrittenIntoNotReplaced) {
  const fs::path pipe = folder_ / "pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // Without O_NONBLOCK this open would wait for a writer that comes only later in the same thread.
  // The reader also has to be there first, since a non-blocking open for writing fails on a pipe
  // nobody reads.
  const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  {
    WholeFile file(pipe.string());
    file.Append("seed 1\n");
    file.Commit("print Time\n");
  }
  char text[64] = {};
  // 7 bytes of "seed 1\n" and 11 of "print Time\n". They stay in the pipe after the writer has
  // closed it, because the reader is still open. The zeroed buffer ends the text for the
  // comparison below.
  EXPECT_EQ(read(reader, text, sizeof text), 18);
  close(reader);
  EXPECT_STREQ(text, "seed 1\nprint Time\n");
  EXPECT_TRUE(fs::is_fifo(pipe));
}

// Fills a pipe that has a reader through a writer of its own, so that it takes nothing more.
void Fill(const fs::path& pipe) {
  const int writer = open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
  ASSERT_GE(writer, 0);
  const std::string block(4096, '.');
  // On Linux a non-blocking write of 4096 bytes to a pipe goes in whole or not at all, so the loop
  // ends when no block fits. EAGAIN then tells a full pipe from any other failure.
  while (write(writer, block.data(), block.size()) > 0) {
  }
  EXPECT_EQ(errno, EAGAIN);
  close(writer);
}

// What a full pipe does not take waits, and goes, in order, once the reader reads.
TEST_F(RecordingFileTest, APipeReadLateGetsTheWholeRecordingInOrder) {
  const fs::path pipe = folder_ / "pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  Fill(pipe);
  std::string read_back;
  {
    WholeFile file(pipe.string());
    file.Append("seed 1\n");
    file.Append("wait 10\n");
    char block[4096];
    // Throws away the filler until the pipe is empty. The two appended lines are not lost with it:
    // they found no room and still wait in the WholeFile.
    while (read(reader, block, sizeof block) > 0) {
    }
    file.Commit("print Time\n");
    for (ssize_t n; (n = read(reader, block, sizeof block)) > 0;)
      read_back.append(block, n);
  }
  close(reader);
  EXPECT_EQ(read_back, "seed 1\nwait 10\nprint Time\n");
}

// A pipe whose reader goes, or that is never read, fails the recording, saying how much of it
// went, and never holds the game up: no append waits on it, and the commit waits a moment.
TEST_F(RecordingFileTest, APipeThatDoesNotTakeTheRecordingFailsWithoutHoldingTheGameUp) {
  // By default, writing to a pipe without a reader kills the process. With the signal ignored the
  // write fails with EPIPE instead, which becomes the "Broken pipe" of the messages.
  const auto previous = signal(SIGPIPE, SIG_IGN);
  const struct {
    const char* what;
    std::function<void(WholeFile&, const fs::path& pipe, int& reader)> play;
    std::string failure;
  } cases[] = {
      {"the reader gone at once",
       [](WholeFile& file, const fs::path&, int& reader) {
         // Leaves -1 in reader, so that the end of the loop does not close the same descriptor a
         // second time.
         close(std::exchange(reader, -1));
         file.Append("seed 1\n");
       },
       "(Broken pipe): the session was not recorded"},
      {"the reader gone after the first line",
       [](WholeFile& file, const fs::path&, int& reader) {
         // This line goes into the pipe while the reader is still there, so its 7 bytes count as
         // written although nobody read them.
         file.Append("seed 1\n");
         close(std::exchange(reader, -1));
         file.Append("wait 10\n");
       },
       "(Broken pipe): only its first 7 bytes were written"},
      {"the reader gone with the rest waiting",
       [](WholeFile& file, const fs::path& pipe, int& reader) {
         // With the pipe full the line can only wait, so nothing of the recording has gone when
         // the reader closes. The filler is not counted.
         Fill(pipe);
         file.Append("seed 1\n");
         close(std::exchange(reader, -1));
         file.Commit("print Time\n");
       },
       "(Broken pipe): the session was not recorded"},
      {"never read",
       [](WholeFile& file, const fs::path& pipe, int&) {
         Fill(pipe);
         file.Append("seed 1\n");
         file.Append("wait 10\n");
         // The appends return at once; it is the commit that waits, and gives up after 2 s.
         file.Commit("print Time\n");
       },
       "(not read within 2 s): the session was not recorded"},
      {"more waiting than is kept",
       [](WholeFile& file, const fs::path& pipe, int&) {
         Fill(pipe);
         // Takes up the whole allowance for waiting text, so the 8 bytes of the next line are more
         // than may be kept.
         file.Append(std::string(WholeFile::kMostWaiting, '#'));
         file.Append("wait 10\n");
       },
       "(not read: 4 MiB waiting): the session was not recorded"},
  };
  for (const auto& c : cases) {
    const fs::path pipe = folder_ / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    std::string error;
    // The failure may come from an append or from the commit, depending on the case, so one try
    // covers the whole play. The file is destroyed before the message is compared.
    try {
      WholeFile file(pipe.string());
      c.play(file, pipe, reader);
    } catch (const std::runtime_error& e) {
      error = e.what();
    }
    EXPECT_EQ(error, "the recording could not be written to " + pipe.string() + " " + c.failure)
        << c.what;
    if (reader >= 0) close(reader);
    // The next case makes its pipe under the same name, and mkfifo fails if that name exists.
    fs::remove(pipe);
  }
  signal(SIGPIPE, previous);
}

// A disk that fills up (here: a file size limit, which fails a write the same way) shows at the
// append that meets it, and nothing is left.
TEST_F(RecordingFileTest, AFailedAppendIsReportedWhenItHappens) {
  const fs::path target = folder_ / "session.sim";
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  // By default, passing the limit ends the process. Ignored, the signal leaves a write that fails
  // with EFBIG, "File too large".
  const auto previous = signal(SIGXFSZ, SIG_IGN);
  std::string error;
  {
    WholeFile file(target.string());
    rlimit small = before;
    // Only the soft limit is lowered, since a process without privileges could not raise the hard
    // one again.
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // 50 bytes fit under the limit of 100; the next 100 would bring the file to 150.
    file.Append(std::string(50, 'a'));
    try {
      file.Append(std::string(100, 'b'));
    } catch (const std::runtime_error& e) {
      error = e.what();
    }
    // The limit holds for the whole process, the test's own output included, so it is put back
    // before anything else is written.
    setrlimit(RLIMIT_FSIZE, &before);
  }
  signal(SIGXFSZ, previous);
  EXPECT_EQ(error, "the recording could not be written to " + target.string() +
                       " (File too large): the session was not recorded");
  EXPECT_EQ(Entries(folder_), std::vector<std::string>{});
}

// What the recorder hands on as it goes, and what it adds at the end, make its whole script.
struct StillMachine final : KeyState, WindowState, UrlOpener, SeedSource {
  bool IsKeyDown(int32_t key) const override { return key == VK_DOWN && down; }
  bool IsActive() const override { return true; }
  void OpenUrl(std::string_view) override {}
  uint32_t ReadSeed() override { return 77; }
  bool down = false;
};

TEST(RecorderAsItGoesTest, LinesSentAndTheRestMakeTheScript) {
  for (const bool press : {false, true}) {
    VirtualClock real;
    StillMachine machine;
    std::string sent;
    SessionOptions options;
    options.Record = true;
    // The text is only a view, so it is copied here. The string is declared before the session and
    // therefore outlives it.
    options.RecordingSink = [&sent](std::string_view text) { sent += text; };
    Session session(real, {machine, machine, machine, &machine}, options);
    machine.down = press;
    // 10.4 ms is just past the key poll at 10 ms. A press found there is written after "wait 9",
    // which puts it ahead of that poll when the script is played.
    real.Set(nanoseconds(10'400'000));
    session.Turn();
    // Without a press nothing has been sent yet, not even the seed; all of it is then in the rest.
    EXPECT_EQ(sent, press ? "seed 77\nwait 9\npress down\n" : "") << press;
    EXPECT_EQ(sent + session.RecordingRest(), *session.Recording()) << press;
  }
}

}  // namespace
}  // namespace quadrop
