// A file written whole or not at all: what the folder holds before, after and without a commit.
#include "shell/desktop/whole_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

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

TEST_F(WholeFileTest, CommitGivesTheWholeTextTheNameAndLeavesNothingElse) {
  const std::string path = PathOf("session.sim");
  WholeFile file(path);
  // Until the commit the text has no name: nothing shows in the folder.
  EXPECT_FALSE(fs::exists(path));
  EXPECT_TRUE(Names().empty());
  const std::string text = "seed 7\n" + std::string(100'000, '#') + "\nprint Time\n";
  file.Commit(text);
  EXPECT_EQ(Read(path), text);
  EXPECT_EQ(Names(), std::set<std::string>{"session.sim"});
  EXPECT_THROW(file.Commit("again\n"), std::runtime_error);
  EXPECT_EQ(Read(path), text);
}

TEST_F(WholeFileTest, AFileNeverCommittedLeavesTheFolderAsItWas) {
  const std::string path = PathOf("session.sim");
  { WholeFile file(path); }
  EXPECT_TRUE(Names().empty());
  std::ofstream(path) << "the old recording\n";
  {
    WholeFile file(path);
    EXPECT_EQ(Read(path), "the old recording\n");
  }
  EXPECT_EQ(Read(path), "the old recording\n");
  EXPECT_EQ(Names(), std::set<std::string>{"session.sim"});
}

TEST_F(WholeFileTest, ACommitReplacesAnOldFileWhole) {
  const std::string path = PathOf("session.sim");
  std::ofstream(path) << "a much longer old recording than the new one\n";
  WholeFile file(path);
  file.Commit("new\n");
  EXPECT_EQ(Read(path), "new\n");
  EXPECT_EQ(Names(), std::set<std::string>{"session.sim"});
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
