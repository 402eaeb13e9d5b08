#pragma once
// Runs gallery runs into a temporary directory and reads back what they wrote.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gallery_run.h"
#include "options.h"

namespace gallery::testing {

class GalleryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("gallery-test-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Parses the arguments (without "gallery"), adds --log, runs `program` and
  // returns its exit status.
  int run(int (*program)(const Options&, SeedRun*), std::vector<std::string> args) {
    args.push_back("--log");
    args.push_back(log_path());
    return program(parse_options(args, svc::FixedClock(svc::TimeOfDay{0, 0, 0, 0})), nullptr);
  }

  std::vector<std::string> log_lines() const {
    std::ifstream in(log_path());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  std::string log_path() const { return (dir_ / "trials.jsonl").string(); }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

}  // namespace gallery::testing
