#include "app/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#if !defined(_WIN32)
#include <unistd.h>
#endif

namespace yomidex {
namespace {

class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the folder's, so that TearDown of one test cannot remove the file
    // another is reading when they run side by side.
    folder_ =
        std::filesystem::temp_directory_path() /
        ("yomidex-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
  }
  // Runs after a failed ASSERT too, which leaves only the test's body.
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Reads a settings file that holds `text`.
  Status read(const std::string& text, SettingsFileOptions& options, bool named = false) {
    // The tests build the path of "config" themselves for the messages they expect, so the name
    // must stay the same here and there.
    std::string path = (folder_ / "config").string();
    // Binary mode keeps "\r\n" and "\n" as the case wrote them on every platform. The unnamed
    // stream is closed at the end of this statement, so the text is on disk before it is read.
    std::ofstream(path, std::ios::binary) << text;
    return readSettingsFile(path, named, options);
  }

  std::filesystem::path folder_;
};

TEST_F(SettingsFileTest, OneOptionALineCommentsAndBlanks) {
  const struct {
    const char* text;
    std::vector<std::string> arguments;
    const char* dictionary;  // "" for none
  } kCases[] = {
      // clang-format off
      {"", {}, ""},
      {"# my settings\n\n  --loose  \n--format=rich\r\n", {"--loose", "--format=rich"}, ""},
      // A value after a blank, --color's too (on the command line, only
      // after "=").
      {"--format rich\n--color\tnever\n", {"--format", "rich", "--color=never"}, ""},
      {"--dictionary=/usr/share/my dict.txt\n", {}, "/usr/share/my dict.txt"},
      {"-d /a\n--dictionary /b\n--no-index-file", {"--no-index-file"}, "/b"},
      {"--encoding=utf-8\n--no-loose\n", {"--encoding=utf-8", "--no-loose"}, ""},
      // A # after a blank begins a comment; one inside a word does not.
      {"--dictionary=/x/edict  # words\n--loose\t# forgiving\n", {"--loose"}, "/x/edict"},
      {"-d /x/my#1.txt #\n", {}, "/x/my#1.txt"},
      // clang-format on
  };
  for (const auto& c : kCases) {
    SettingsFileOptions options;
    ASSERT_TRUE(read(c.text, options).ok()) << c.text;
    // The options the file gives, but for the dictionary, are the
    // arguments' on the command line.
    Options fromFile;
    applyOptions(options.given, fromFile);
    Options fromArguments;
    std::vector<std::string_view> arguments(c.arguments.begin(), c.arguments.end());
    applyOptions(parseArguments(arguments).given, fromArguments);
    EXPECT_EQ(fromFile.loose, fromArguments.loose) << c.text;
    EXPECT_EQ(fromFile.format, fromArguments.format) << c.text;
    EXPECT_EQ(fromFile.colour, fromArguments.colour) << c.text;
    EXPECT_EQ(fromFile.consoleCharset, fromArguments.consoleCharset) << c.text;
    EXPECT_EQ(fromFile.noIndexFile, fromArguments.noIndexFile) << c.text;
    EXPECT_EQ(fromFile.keptDictionary.value_or(""), c.dictionary) << c.text;
    EXPECT_EQ(fromFile.dictionary, std::nullopt) << c.text;
  }
}

TEST_F(SettingsFileTest, ABadLineIsNamedWithItsFileAndNumber) {
  const struct {
    const char* text;
    const char* message;  // after the file's name
  } kCases[] = {
      // clang-format off
      {"--loose\n--bad\n", ":2: unknown option '--bad'"},
      {"--format=fancy", ":1: --format: 'fancy' is not one of plain, word, rich, json"},
      {"\n\nkyou\n", ":3: not a setting 'kyou'"},
      {"--help\n", ":1: not a setting '--help'"},
      {"--build-index\n", ":1: not a setting '--build-index'"},
      {"--no-config\n", ":1: not a setting '--no-config'"},
      {"--\n", ":1: not a setting '--'"},
      // clang-format on
  };
  for (const auto& c : kCases) {
    SettingsFileOptions options;
    Status status = read(c.text, options);
    EXPECT_EQ(status.message(), (folder_ / "config").string() + c.message) << c.text;
  }
}

TEST_F(SettingsFileTest, AMissingFileHasNoOptionsUnlessItWasNamed) {
  SettingsFileOptions options;
  std::string missing = (folder_ / "none").string();
  EXPECT_TRUE(readSettingsFile(missing, false, options).ok());
  EXPECT_TRUE(options.given.empty());
  Status named = readSettingsFile(missing, true, options);
  EXPECT_FALSE(named.ok());
  // A search backwards from position 0 can match only at the start, so this asks for a prefix and
  // leaves the rest of the message open.
  EXPECT_EQ(named.message().rfind("cannot read the settings file " + missing, 0), 0u)
      << named.message();
}

#if !defined(_WIN32)
// A settings file can name any dictionary: it is obeyed only where no one
// but the user (or root) can have written it, named or found.
TEST_F(SettingsFileTest, AFileOthersMayHaveWrittenIsNotUsed) {
  namespace fs = std::filesystem;
  constexpr unsigned kNobody = 65534;  // a user that is not root
  const struct {
    fs::perms file;
    fs::perms folder;
    bool givenAway;   // owned by another user (only where the tests run as root)
    const char* why;  // "" where it is used
  } kCases[] = {
      // clang-format off
      {fs::perms(0644), fs::perms(0755), false, ""},
      {fs::perms(0600), fs::perms(0700), false, ""},
      {fs::perms(0664), fs::perms(0755), false, "group or others may write it"},
      {fs::perms(0646), fs::perms(0755), false, "group or others may write it"},
      {fs::perms(0644), fs::perms(0775), false, "group or others may write its folder"},
      {fs::perms(0644), fs::perms(01777), false, "group or others may write its folder"},
      {fs::perms(0644), fs::perms(0755), true, "it belongs to another user"},
      // clang-format on
  };
  std::string path = (folder_ / "config").string();
  for (const auto& c : kCases) {
    // Only root can give a file away, so other users skip this case.
    if (c.givenAway && geteuid() != 0) continue;
    std::ofstream(path, std::ios::binary) << "--dictionary=/theirs.txt\n";
    // Modes are set outright after the file is made, as the umask would otherwise have a say in
    // them.
    fs::permissions(path, c.file);
    fs::permissions(folder_, c.folder);
    if (c.givenAway) {
      ASSERT_EQ(chown(path.c_str(), kNobody, kNobody), 0);
    }
    // Naming the file does not excuse it: both ways must give the same answer.
    for (bool named : {false, true}) {
      SettingsFileOptions options;
      Status status = readSettingsFile(path, named, options);
      std::string expected =
          *c.why ? "the settings file " + path + " is not used: " + c.why : std::string();
      EXPECT_EQ(status.message(), expected) << c.why;
      // A refused file must leave no option behind, and an accepted one must have given its
      // dictionary.
      EXPECT_EQ(options.given.empty(), *c.why != '\0');
    }
    // Removing the file lets the next case create it anew; writing over an old one would keep its
    // owner and mode.
    fs::permissions(folder_, fs::perms(0755));
    fs::remove(path);
  }
}
#endif

// The arguments are, in order, whether --no-config was given, whether the run is at a terminal and
// whether a settings file was named. The first outweighs the other two, as the last line shows.
TEST(ReadsSettingsFile, AtATerminalOrWhereNamedButNotWithNoConfig) {
  EXPECT_TRUE(readsSettingsFile(false, true, false));
  EXPECT_FALSE(readsSettingsFile(false, false, false));  // pipes on both sides
  EXPECT_TRUE(readsSettingsFile(false, false, true));
  EXPECT_FALSE(readsSettingsFile(true, true, true));
}

}  // namespace
}  // namespace yomidex
