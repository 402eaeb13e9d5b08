// The recorded runs: reading a record, and checking seeds against it.
#include "gallery/record_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "gallery/test/temporary_directory.h"

namespace gallery::testing {
namespace {

namespace fs = std::filesystem;

class RecordCheck : public TemporaryDirectoryTest {
 protected:
  std::string write(const std::string& name, const std::string& text) const {
    std::ofstream(dir() / name, std::ios::binary) << text;
    return (dir() / name).string();
  }
  // Runs the command; returns its status and what it wrote on standard error.
  static std::pair<int, std::string> check(const std::vector<std::string>& args) {
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    const int status = run_check_record_command(args);
    ::testing::internal::GetCapturedStdout();
    return {status, ::testing::internal::GetCapturedStderr()};
  }
};

// The first pictures of vortell's seeds 0-2 and miranth's seed 0, as the
// program rendered them before the atlas existed.
const char* const kVortell =
    "# vortell first pictures\n0 10 614437bf 723b037a\n1 11 d28438b4 337ae365\n\n2 26 %s\n";
const char* const kMiranth = "0 25 7a7fc58f 190c5d80\n";

std::string vortell_record(const std::string& seed_2) {
  char text[256];
  std::snprintf(text, sizeof text, kVortell, seed_2.c_str());
  return text;
}

TEST_F(RecordCheck, ReadsPicturesFaultsAndComments) {
  const auto record = read_record(write("r.txt", "# c\n3 7 0000abcd ffffffff\n12 4 fault plot_point Division by zero\n"));
  ASSERT_EQ(record.size(), 2u);
  EXPECT_EQ(record.at(3), (RecordedRun{7, "0000abcd", "ffffffff", "", ""}));
  EXPECT_EQ(record.at(12), (RecordedRun{4, "", "", "Division by zero", "plot_point"}));
  EXPECT_EQ(record_line(12, record.at(12)), "12 4 fault plot_point Division by zero");
  EXPECT_EQ(record_line(3, record.at(3)), "3 7 0000abcd ffffffff");
}

TEST_F(RecordCheck, MalformedRecordsAreRefused) {
  for (const char* text : {"3 7 0000abcd ffffffff", "3 7 0000abcd\n", "3 7 0000ABCD ffffffff\n", "65536 1 00000000 00000000\n",
                           "3 0 00000000 00000000\n", "3 7 00000000 00000000 extra\n", "3 7 fault plot_point\n",
                           "1 2 00000000 00000000\n1 3 00000000 00000000\n", "x 2 00000000 00000000\n"}) {
    EXPECT_THROW(read_record(write("bad.txt", text)), std::runtime_error) << text;
  }
  EXPECT_THROW(read_record((dir() / "none.gz").string()), std::runtime_error);
}

TEST_F(RecordCheck, SeedsThatRenderAsRecordedPass) {
  const std::string record = write("v.txt", vortell_record("89638662 7e0f2727"));
  const std::string list = write("list.txt", "2 # the longest\n0\n");
  EXPECT_EQ(check({"vortell", record, "--seeds", "0-2", "--jobs", "2"}).first, 0);
  EXPECT_EQ(check({"vortell", record, "--seed-list", list}).first, 0);
  EXPECT_EQ(check({"miranth", write("m.txt", kMiranth), "--seeds", "0"}).first, 0);
}

// A change of one picture fails the check and names the seed.
TEST_F(RecordCheck, ASeedThatRendersOtherwiseFails) {
  const std::string record = write("v.txt", vortell_record("89638663 7e0f2727"));
  const auto [status, said] = check({"vortell", record, "--seeds", "0-2"});
  EXPECT_EQ(status, 1);
  EXPECT_NE(said.find("vortell seed 2: trial 26, screen 89638662, palette 7e0f2727; recorded: trial 26, screen 89638663"),
            std::string::npos)
      << said;
  EXPECT_NE(said.find("1 of 3 seeds differ"), std::string::npos) << said;
  // A trial number alone, or the other program's record, fails too.
  EXPECT_EQ(check({"vortell", write("t.txt", "0 11 614437bf 723b037a\n"), "--seeds", "0"}).first, 1);
  EXPECT_EQ(check({"miranth", write("w.txt", "0 10 614437bf 723b037a\n"), "--seeds", "0"}).first, 1);
}

TEST_F(RecordCheck, BadArgumentsAndMissingSeeds) {
  const std::string record = write("v.txt", vortell_record("89638662 7e0f2727"));
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  for (const Case& c : std::vector<Case>{
           {{"vortell"}, "RECORD is missing: the record file (gzip text)"},
           {{"fractal", record}, "unknown program 'fractal' (vortell or miranth)"},
           {{"vortell", record, "--jobs", "0"}, "--jobs needs a whole number from 1 to 4096, not '0'"},
           {{"vortell", record, "--jobs", "two"}, "--jobs needs a whole number from 1 to 4096 in digits, not 'two'"},
           {{"vortell", record, "--seeds", "--jobs", "2"}, "--seeds needs A-B after it, not the option '--jobs'"},
           {{"vortell", record, "--seeds", "3-1"}, "--seeds needs all, A or A-B of seeds 0-65535, not '3-1'"},
           {{"vortell", record, "--seeds", "2", "--seed-list", record}, "--seeds and --seed-list exclude each other"},
           {{"vortell", record, "--colour"}, "--colour"}}) {
    const auto [status, said] = check(c.args);
    EXPECT_EQ(status, 2) << c.says;
    EXPECT_EQ(said.rfind("attractor-gallery check-record: ", 0), 0u) << said;
    EXPECT_NE(said.find(c.says), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(said.find(" (attractor-gallery check-record --help)\n"), said.size() - 41) << said;
  }
  EXPECT_EQ(check({"vortell", record, "--seed-list", write("l.txt", "5\n")}).first, 1);  // not recorded
  EXPECT_EQ(check({"vortell", record, "--seeds", "9-12"}).first, 1);                     // not recorded
}

// A record names its program on its first line: another program's record is
// refused at once, before any seed is rendered (which would take minutes for all).
TEST_F(RecordCheck, AnotherProgramsRecordIsRefusedAtOnce) {
  const std::string miranths = write("m.txt", "# miranth: the first picture of every run\n0 25 7a7fc58f 190c5d80\n");
  EXPECT_EQ(recorded_program(miranths), "miranth");
  EXPECT_EQ(recorded_program(write("v.txt", vortell_record("89638662 7e0f2727"))), "vortell");
  EXPECT_EQ(recorded_program(write("none.txt", kMiranth)), "");               // no comment first
  EXPECT_EQ(recorded_program(write("other.txt", "# fractal: x\n")), "");      // no program's name
  const auto [status, said] = check({"vortell", miranths});  // all seeds: the record lacks them, but is refused first
  EXPECT_EQ(status, 1);
  EXPECT_EQ(said.rfind("attractor-gallery check-record: '", 0), 0u) << said;
  EXPECT_EQ(said.find("/m.txt' records the runs of miranth, not of vortell\n"), said.size() - 52) << said;
}

// With no --seeds the check takes every seed there is: a record that has lost
// lines fails, before anything is rendered.
TEST_F(RecordCheck, ARecordWithoutEverySeedFailsTheWholeCheck) {
  const auto [status, said] = check({"vortell", write("v.txt", vortell_record("89638662 7e0f2727"))});
  EXPECT_EQ(status, 1);
  EXPECT_NE(said.find("has no seed 3"), std::string::npos) << said;
}

}  // namespace
}  // namespace gallery::testing
