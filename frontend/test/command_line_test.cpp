// Every command's line is read the same way: help, version, one-line errors.
#include "frontend/command_line.h"

#include <gtest/gtest.h>

#include <CLI/CLI.hpp>

#include "frontend/generated/version.h"
#include "frontend/number_text.h"

namespace svc {
namespace {

// A command with a required word, an optional one, a number, a directory, a
// switch, and a check of its own.
struct Command {
  CLI::App app{"Draws.", "draw"};
  std::string word, colour, count, out;
  bool loud = false;
  bool checked = false;
  Command() {
    app.add_option("WORD", word, "a word to draw")->required();
    app.add_option("COLOUR", colour, "its colour");
    app.add_option("--count", count, "how many")->type_name("N");
    app.add_option("--out", out, "where")->type_name("DIR");
    app.add_flag("--loud", loud, "say it");
  }
  std::optional<CommandExit> read(const std::vector<std::string>& args, bool has_version = true) {
    return read_command_line(app, args, has_version, [&] {
      checked = true;
      if (word == "bad") throw UsageError{"'bad' is no word\n(try another)  "};
      if (!count.empty() && !whole_number(count, 1, 9)) throw UsageError{"--count needs 1 to 9"};
    });
  }
};

TEST(CommandLine, ARunIsReadAndChecked) {
  struct Case {
    std::vector<std::string> args;
    const char *word, *colour, *count, *out;
    bool loud;
  };
  const Case cases[] = {
      {{"tree", "--count", "3"}, "tree", "", "3", "", false},
      {{"--count=3", "tree", "red", "--loud"}, "tree", "red", "3", "", true},
      {{"--loud", "--loud", "tree"}, "tree", "", "", "", true},  // a switch may be repeated
      {{"tree", "--out", "-"}, "tree", "", "", "-", false},      // "-" is a value, not an option
      {{"tree", "--out=--odd"}, "tree", "", "", "--odd", false},  // with '=', any value
      {{"tree", "--out", "a=b"}, "tree", "", "", "a=b", false},
      {{"--", "-tree", "--loud"}, "-tree", "--loud", "", "", false},  // after --, words only
      {{"tree", "--count", "+2", "--out", "-x"}, "tree", "", "+2", "-x", false},  // one dash: a value
  };
  for (const Case& c : cases) {
    Command command;
    const auto exit = command.read(c.args);
    EXPECT_FALSE(exit) << exit->error;
    EXPECT_EQ(command.word, c.word);
    EXPECT_EQ(command.colour, c.colour);
    EXPECT_EQ(command.count, c.count);
    EXPECT_EQ(command.out, c.out);
    EXPECT_EQ(command.loud, c.loud);
    EXPECT_TRUE(command.checked);
  }
}

TEST(CommandLine, HelpAndVersionComeFirst) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"}, {"-h"}, {"bad", "--help"},
                                                {"--colour", "-h"}, {"--out", "--help"}, {"--loud=x", "-h"}}) {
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
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--version"}, {"bad", "--version"}, {"--count", "--version"}}) {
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
  EXPECT_EQ(exit->error, "draw: unknown option '--version' (draw --help)");
  EXPECT_EQ(without.read({"--help"}, false)->out.find("--version"), std::string::npos);
}

// Every refusal in the commands' own words, naming what was written, in the
// order the words were given; one line with status 2.
TEST(CommandLine, BadInputIsOneLineAndStatusTwo) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  const Case cases[] = {
      {{}, "WORD is missing: a word to draw"},
      {{"--loud"}, "WORD is missing: a word to draw"},
      {{"tree", "--colour"}, "unknown option '--colour'"},
      {{"tree", "--colour=red"}, "unknown option '--colour'"},
      {{"tree", "-c"}, "unknown option '-c'"},
      {{"tree", "--bogus\x1b[2J"}, "unknown option '--bogus\\x1b[2J'"},
      {{"tree", "red", "blue"}, "unexpected argument 'blue'"},
      {{"tree", "red", "c", "b", "a"}, "unexpected argument 'c' (and 2 more)"},
      {{"tree", "red", ""}, "unexpected empty argument"},
      {{"tree", "--count"}, "--count needs N after it"},
      {{"tree", "--out", "--loud"}, "--out needs DIR after it, not the option '--loud'"},
      {{"--out", "--count", "3", "tree"}, "--out needs DIR after it, not the option '--count'"},
      {{"tree", "--out", "--"}, "--out needs DIR after it, not the option '--'"},
      {{"tree", "--out", ""}, "--out needs DIR, not an empty word"},
      {{"tree", "--out="}, "--out needs DIR, not an empty word"},
      {{"tree", "--count", "1", "--count", "2"}, "--count is given twice"},
      {{"tree", "--loud=yes"}, "--loud takes no value, not 'yes'"},
      {{"tree", "--loud="}, "--loud takes no value, not ''"},
      {{"tree", "--count", "0"}, "--count needs 1 to 9"},
      {{"tree", "--count", "-1"}, "--count needs 1 to 9"},  // taken as the value, then checked
      {{"bad"}, "'bad' is no word (try another)"},
      {{"--colour", "bad"}, "unknown option '--colour'"},  // the first wrong word, before the check
  };
  for (const Case& c : cases) {
    Command command;
    const auto exit = command.read(c.args);
    ASSERT_TRUE(exit) << c.error;
    EXPECT_EQ(exit->status, 2);
    EXPECT_EQ(exit->out, "");
    EXPECT_EQ(exit->error, std::string("draw: ") + c.error + " (draw --help)");
  }
  EXPECT_EQ(usage_exit("draw", "two\nlines").error, "draw: two lines (draw --help)");
}

// A word too long is cut where it is echoed.
TEST(CommandLine, WhatIsEchoedIsCut) {
  Command command;
  const auto exit = command.read({"tree", "red", std::string(100000, 'w')});
  ASSERT_TRUE(exit);
  EXPECT_EQ(exit->error, "draw: unexpected argument '" + std::string(40, 'w') + "\xE2\x80\xA6" + std::string(20, 'w') +
                             "' (draw --help)");
}

}  // namespace
}  // namespace svc
