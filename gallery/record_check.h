#pragma once
// The recorded runs: for every seed of a program, the trial of its first
// picture and that picture's screen and palette CRC-32s (or the fault that
// ended the run before it), kept gzip-compressed, one text line a seed:
//   # comment
//   SEED TRIAL SCREEN_CRC32 PALETTE_CRC32
//   SEED TRIAL fault PLACE MESSAGE
// Checking renders the seeds again and compares.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "gallery/gallery_run.h"

namespace gallery {

struct RecordedRun {
  long long trial = 0;
  std::string screen_crc32, palette_crc32;  // a picture
  std::string fault, place;                 // or a fault (fault non-empty)
  friend bool operator==(const RecordedRun&, const RecordedRun&) = default;
};

// Reads a record file (gzip or plain text); throws std::runtime_error naming
// the file and line on anything malformed.
std::map<long long, RecordedRun> read_record(const std::string& path);

// The program a record file's first line names ("# vortell: ..."), or empty
// when it names none.
std::string recorded_program(const std::string& path);

// What a seed's run gave, in the record's terms.
RecordedRun recorded_run_of(const SeedRun& run);

// The record's line for a seed (without newline).
std::string record_line(long long seed, const RecordedRun& run);

// `attractor-gallery check-record PROGRAM RECORD [--seeds RANGE] [--seed-list FILE] [--jobs J]`
// (`args` are those after "check-record"): 0 when every chosen seed (by
// default all 65,536) renders as recorded, 1 when one does not (the first 20
// named on standard error, then the count), when the record lacks a chosen
// seed or names another program, or on a failure; 2 with one line for bad
// arguments.
int run_check_record_command(const std::vector<std::string>& args);

}  // namespace gallery
