#pragma once
// Joins the directories of an atlas's shards (rendered apart, e.g. by
// --shard K/N on several machines) into one atlas directory equal to what a
// single run of the whole range writes.
#include <filesystem>
#include <string>
#include <vector>

namespace gallery {

// Checks that the shards belong to one atlas (same program, pictures per
// seed, scale and poster size; no seed in two shards; together every seed of
// the range; each shard complete, with its picture and poster files), then
// writes into `out` (new, or one of the shards) the merged catalogue, the
// unsharded atlas.json, the picture and poster files (hard links where
// possible, else copies) and the pages; true when it holds the live page
// then. Throws std::runtime_error with the first problem found.
bool join_shards(const std::vector<std::filesystem::path>& shards, const std::filesystem::path& out);

// `attractor-gallery index --out DIR SHARD_DIR...` (`args` are those after
// "index"): 0 on success, 1 when the join fails, 2 with one line on standard
// error for bad arguments.
int run_index_command(const std::vector<std::string>& args);

}  // namespace gallery
