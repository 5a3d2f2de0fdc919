// The recording's file: kept as the game goes without a name until it is whole, refused before
// the game when it cannot be written, and never a replacement for what is not a regular file.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "shell/desktop/startup_error.h"
#include "shell/desktop/whole_file.h"
#include "shell/session.h"

namespace quadrop {
namespace {

namespace fs = std::filesystem;
using std::chrono::nanoseconds;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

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
    EXPECT_EQ(Entries(folder_), std::vector<std::string>{"session.sim"});
    EXPECT_EQ(ReadFile(target), "an older session\n");
    file.Commit("print Time\n");
  }
  EXPECT_EQ(Entries(folder_), std::vector<std::string>{"session.sim"});
  EXPECT_EQ(ReadFile(target), "seed 1\nwait 10\nprint Time\n");
}

TEST_F(RecordingFileTest, AFileNeverCommittedLeavesNothing) {
  {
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
  };
  for (const auto& c : cases) {
    try {
      WholeFile file(c.target.string());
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
  const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  {
    WholeFile file(pipe.string());
    file.Append("seed 1\n");
    file.Commit("print Time\n");
  }
  char text[64] = {};
  EXPECT_EQ(read(reader, text, sizeof text), 18);
  close(reader);
  EXPECT_STREQ(text, "seed 1\nprint Time\n");
  EXPECT_TRUE(fs::is_fifo(pipe));
}

// A disk that fills up (here: a file size limit, which fails a write the same way) shows at the
// append that meets it, and nothing is left.
TEST_F(RecordingFileTest, AFailedAppendIsReportedWhenItHappens) {
  const fs::path target = folder_ / "session.sim";
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  const auto previous = signal(SIGXFSZ, SIG_IGN);
  std::string error;
  {
    WholeFile file(target.string());
    rlimit small = before;
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    file.Append(std::string(50, 'a'));
    try {
      file.Append(std::string(100, 'b'));
    } catch (const std::runtime_error& e) {
      error = e.what();
    }
    setrlimit(RLIMIT_FSIZE, &before);
  }
  signal(SIGXFSZ, previous);
  EXPECT_EQ(error, "cannot write the recording " + target.string() + " (File too large)");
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
    options.RecordingSink = [&sent](std::string_view text) { sent += text; };
    Session session(real, {machine, machine, machine, machine}, options);
    machine.down = press;
    real.Set(nanoseconds(10'400'000));
    session.Turn();
    EXPECT_EQ(sent, press ? "seed 77\nwait 9\npress down\n" : "") << press;
    EXPECT_EQ(sent + session.RecordingRest(), *session.Recording()) << press;
  }
}

}  // namespace
}  // namespace quadrop
