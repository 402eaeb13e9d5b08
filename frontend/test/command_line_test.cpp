// Every command's line is read the same way: help, version, one-line errors.
#include "frontend/command_line.h"

#include <gtest/gtest.h>

#include <CLI/CLI.hpp>

#include "frontend/generated/version.h"

namespace svc {
namespace {

// A command with a required word and a number, and a check of its own.
struct Command {
  CLI::App app{"Draws.", "draw"};
  std::string word;
  int count = 0;
  bool checked = false;
  Command() {
    app.add_option("WORD", word, "a word")->required();
    app.add_option("--count", count, "how many")->check(whole_range(1, 9));
  }
  std::optional<CommandExit> read(const std::vector<std::string>& args, bool has_version = true) {
    return read_command_line(app, args, has_version, [&] {
      checked = true;
      if (word == "bad") throw UsageError{"'bad' is no word\n(try another)  "};
    });
  }
};

TEST(CommandLine, ARunIsReadAndChecked) {
  Command command;
  EXPECT_FALSE(command.read({"tree", "--count", "3"}));
  EXPECT_EQ(command.word, "tree");
  EXPECT_EQ(command.count, 3);
  EXPECT_TRUE(command.checked);
}

TEST(CommandLine, HelpAndVersionComeFirst) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"}, {"-h"}, {"bad", "--help"}, {"--colour", "-h"}}) {
    Command command;
    const auto exit = command.read(args);
    ASSERT_TRUE(exit);
    EXPECT_EQ(exit->status, 0);
    EXPECT_EQ(exit->error, "");
    EXPECT_EQ(exit->out.rfind("Draws.", 0), 0u) << exit->out;
    EXPECT_NE(exit->out.find("print this help and exit"), std::string::npos);
    EXPECT_NE(exit->out.find("--version"), std::string::npos);
    EXPECT_FALSE(command.checked);
  }
  // --version needs no word, and takes no notice of a bad one.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--version"}, {"bad", "--version"}}) {
    Command command;
    const auto exit = command.read(args);
    ASSERT_TRUE(exit);
    EXPECT_EQ(exit->status, 0);
    EXPECT_EQ(exit->out, std::string("draw ") + kVersion + "\n");
    EXPECT_FALSE(command.checked);
  }
  Command without;
  const auto exit = without.read({"tree", "--version"}, /*has_version=*/false);
  ASSERT_TRUE(exit);
  EXPECT_EQ(exit->status, 2);
  EXPECT_EQ(without.read({"--help"}, false)->out.find("--version"), std::string::npos);
}

// CLI11's errors and the command's own, each one line with status 2.
TEST(CommandLine, BadInputIsOneLineAndStatusTwo) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  const Case cases[] = {
      {{}, "draw: WORD is required (draw --help)"},
      {{"tree", "--count", "0"}, "draw: --count: Value 0 not in range 1 to 9 (draw --help)"},
      {{"tree", "--count", "10"}, "draw: --count: Value 10 not in range 1 to 9 (draw --help)"},
      {{"tree", "--count", "two"}, "draw: --count: Value two not in range 1 to 9 (draw --help)"},
      {{"tree", "--colour"}, "draw: The following argument was not expected: --colour (draw --help)"},
      {{"bad"}, "draw: 'bad' is no word (try another) (draw --help)"},
  };
  for (const Case& c : cases) {
    Command command;
    const auto exit = command.read(c.args);
    ASSERT_TRUE(exit) << c.error;
    EXPECT_EQ(exit->status, 2);
    EXPECT_EQ(exit->out, "");
    EXPECT_EQ(exit->error, c.error);
  }
  EXPECT_EQ(usage_exit("draw", "two\nlines").error, "draw: two lines (draw --help)");
}

}  // namespace
}  // namespace svc
