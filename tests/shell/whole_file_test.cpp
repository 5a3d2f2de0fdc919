// A file written whole or not at all: what the folder holds before, after and without a commit.
#include "shell/desktop/whole_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

#include "shell/desktop/startup_error.h"

namespace quadrop {
namespace {

namespace fs = std::filesystem;

class WholeFileTest : public ::testing::Test {
 protected:
  WholeFileTest() {
    std::string pattern = (fs::path(::testing::TempDir()) / "quadrop-whole-file-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
  }
  ~WholeFileTest() override {
    if (!folder_.empty()) fs::remove_all(folder_);
  }
  void SetUp() override { ASSERT_FALSE(folder_.empty()) << "no scratch folder"; }

  std::string PathOf(const std::string& name) const { return (fs::path(folder_) / name).string(); }
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_))
      names.insert(entry.path().filename().string());
    return names;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::string folder_;
};

// Both ways of keeping the text without a name: a file with none (O_TMPFILE), and a named file
// removed at once, as on a file system that cannot make unnamed files.
constexpr WholeFile::Unnamed kWays[] = {WholeFile::Unnamed::kWherePossible,
                                        WholeFile::Unnamed::kNever};

TEST_F(WholeFileTest, CommitGivesTheWholeTextTheNameAndLeavesNothingElse) {
  for (const WholeFile::Unnamed way : kWays) {
    SCOPED_TRACE(static_cast<int>(way));
    const std::string path = PathOf("session.sim");
    WholeFile file(path, way);
    // Until the commit the text has no name: nothing shows in the folder, so nothing is left
    // by a game killed meanwhile.
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(Names().empty());
    file.Append("seed 7\n");
    EXPECT_TRUE(Names().empty());
    const std::string text = std::string(100'000, '#') + "\nprint Time\n";
    file.Commit(text);
    EXPECT_EQ(Read(path), "seed 7\n" + text);
    EXPECT_EQ(Names(), std::set<std::string>{"session.sim"});
    EXPECT_THROW(file.Commit("again\n"), std::runtime_error);
    EXPECT_EQ(Read(path), "seed 7\n" + text);
    fs::remove(path);
  }
}

TEST_F(WholeFileTest, AFileNeverCommittedLeavesTheFolderAsItWas) {
  for (const WholeFile::Unnamed way : kWays) {
    SCOPED_TRACE(static_cast<int>(way));
    const std::string path = PathOf("session.sim");
    {
      WholeFile file(path, way);
      file.Append("seed 1\n");
    }
    EXPECT_TRUE(Names().empty());
    std::ofstream(path) << "the old recording\n";
    {
      WholeFile file(path, way);
      file.Append("seed 1\n");
      EXPECT_EQ(Read(path), "the old recording\n");
    }
    EXPECT_EQ(Read(path), "the old recording\n");
    EXPECT_EQ(Names(), std::set<std::string>{"session.sim"});
    fs::remove(path);
  }
}

TEST_F(WholeFileTest, ACommitReplacesAnOldFileWhole) {
  for (const WholeFile::Unnamed way : kWays) {
    SCOPED_TRACE(static_cast<int>(way));
    const std::string path = PathOf("session.sim");
    std::ofstream(path) << "a much longer old recording than the new one\n";
    WholeFile file(path, way);
    file.Commit("new\n");
    EXPECT_EQ(Read(path), "new\n");
    EXPECT_EQ(Names(), std::set<std::string>{"session.sim"});
  }
}

// Every name the folder takes is committed, however long: the names used on the way there do not
// grow with it. One the folder does not take is refused before anything is written.
TEST_F(WholeFileTest, TheLongestNameTheFolderTakesIsCommittedAndALongerOneRefusedAtOnce) {
  const long longest = pathconf(folder_.c_str(), _PC_NAME_MAX);
  ASSERT_GT(longest, 20);
  for (const WholeFile::Unnamed way : kWays) {
    for (const long length : {longest - 12, longest - 1, longest}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(way)) + " " + std::to_string(length));
      const std::string name(static_cast<size_t>(length), 'n');
      WholeFile file(PathOf(name), way);
      file.Append("seed 1\n");
      file.Commit("print Time\n");
      EXPECT_EQ(Read(PathOf(name)), "seed 1\nprint Time\n");
      EXPECT_EQ(Names(), std::set<std::string>{name});
      fs::remove(PathOf(name));
    }
  }
  const std::string too_long = PathOf(std::string(static_cast<size_t>(longest) + 1, 'n'));
  try {
    WholeFile file(too_long);
    ADD_FAILURE() << "a name of " << longest + 1 << " bytes was taken";
  } catch (const StartupError& error) {
    EXPECT_EQ(std::string(error.what()), "cannot write " + too_long + ": its name is " +
                                             std::to_string(longest + 1) +
                                             " bytes long, and its folder takes at most " +
                                             std::to_string(longest) + ": name a shorter file");
  }
  EXPECT_TRUE(Names().empty());
}

TEST_F(WholeFileTest, AFolderThatCannotTakeTheFileIsFoundOutAtOnce) {
  const std::string path = PathOf("missing/session.sim");
  try {
    WholeFile file(path);
    FAIL() << "no error for " << path;
  } catch (const StartupError& error) {
    const std::string message = error.what();
    EXPECT_TRUE(message.starts_with("cannot write " + path)) << message;
    EXPECT_TRUE(message.ends_with("name a file in a folder you can write to")) << message;
  }
  EXPECT_TRUE(Names().empty());
}

// The name is taken by a folder: refused before anything is written, and the folder stays.
TEST_F(WholeFileTest, ANameTakenByAFolderIsRefusedAtOnce) {
  const std::string path = PathOf("taken");
  fs::create_directory(path);
  std::ofstream(PathOf("taken/inside")) << "x";
  EXPECT_THROW(WholeFile file(path), StartupError);
  EXPECT_EQ(Names(), std::set<std::string>{"taken"});
  EXPECT_TRUE(fs::is_directory(path));
  EXPECT_TRUE(fs::exists(PathOf("taken/inside")));
}

}  // namespace
}  // namespace quadrop
