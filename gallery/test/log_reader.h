#pragma once
// Runs gallery runs into a temporary directory and reads back what they wrote.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gallery/gallery_run.h"
#include "gallery/options.h"
#include "gallery/programs.h"
#include "gallery/test/temporary_directory.h"

namespace gallery::testing {

// The members of a log line of a trial that ran all its iterations, as the
// program's description tells the atlas's pages to know one.
inline std::string finished_members(const svc::ProgramDescription& program) {
  return "\"end\": \"" + std::string(program.finished_end) + "\", \"iteration\": " + std::to_string(program.iterations) + ",";
}

class GalleryTest : public TemporaryDirectoryTest {
 protected:
  // Parses the arguments (without "attractor-gallery"), adds --log, runs the
  // program they name and returns its exit status.
  int run(std::vector<std::string> args) {
    args.push_back("--log");
    args.push_back(log_path());
    return run_program(parse_options(args, svc::FixedClock(svc::TimeOfDay{0, 0, 0, 0})));
  }

  std::vector<std::string> log_lines() const {
    std::ifstream in(log_path());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  std::string log_path() const { return (dir() / "trials.jsonl").string(); }
};

}  // namespace gallery::testing
