/*
 * Merges shard directories into one atlas after proving that they fit together. join_shards locks
 * the directories, reads each into a Shard, and runs three checks in turn: the same kind of atlas,
 * each seed in one shard, each shard complete. Only then does it place files in the joined
 * directory, write the merged catalogue and atlas.json, and have the pages made from those two.
 * The later steps count on the checks, for instance that no seed and picture comes twice. Problems
 * travel as exceptions up to run_index_command, which prints them and returns 1.
 */
#include "gallery/atlas_join.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>
#include <stdexcept>

#include "frontend/command_line.h"
#include "frontend/seeds.h"
#include "gallery/atlas_pages.h"
#include "gallery/atlas_reader.h"
#include "gallery/directory_lock.h"
#include "gallery/live_page.h"
#include "gallery/make_directory.h"
#include "gallery/replace_file.h"

namespace gallery {
namespace {

namespace fs = std::filesystem;

// One shard as read from disk. join_shards keeps pointers into `entries`, so the shards must stay
// in place and unchanged until the merged catalogue is written.
struct Shard {
  fs::path dir;
  // The directory as the user gave it, for messages.
  std::string name;
  AtlasInfo info;
  std::vector<CatalogueEntry> entries;
};

// A scale of 0 stands for an atlas without one.
std::string describe_scale(long long scale) {
  return scale ? "scale " + std::to_string(scale) : std::string("no scale");
}

std::string describe_posters(const std::optional<PosterSize>& size) {
  return size ? "posters of " + poster_size_text(*size) : std::string("no posters");
}

std::string describe_seeds(const AtlasInfo& info) {
  std::string text = std::to_string(info.first_seed) + "-" + std::to_string(info.last_seed);
  if (info.shard) text += ", shard " + std::to_string(info.shard->index) + "/" + std::to_string(info.shard->count);
  return text;
}

Shard read_shard(const fs::path& dir) {
  Shard shard{dir, dir.string(), read_atlas_info(dir), read_catalogue(dir)};
  return shard;
}

// Comparing each shard with the first is enough, since equality with the first makes them equal to
// one another. There must be at least one shard; join_shards sees to that.
void check_same_atlas(const std::vector<Shard>& shards) {
  std::set<fs::path> seen;
  const Shard& first = shards.front();
  for (const Shard& shard : shards) {
    // Paths are compared resolved, so "a", "./a" and a symbolic link to a count as the same
    // directory.
    if (!seen.insert(fs::weakly_canonical(shard.dir)).second)
      throw std::runtime_error(shard.name + " is given twice");
    if (shard.info.program != first.info.program)
      throw std::runtime_error(shard.name + " is an atlas of " + shard.info.program + ", but " + first.name +
                               " of " + first.info.program);
    if (shard.info.pictures != first.info.pictures)
      throw std::runtime_error(shard.name + " has " + std::to_string(shard.info.pictures) + " pictures a seed, but " +
                               first.name + " " + std::to_string(first.info.pictures));
    if (shard.info.scale != first.info.scale)
      throw std::runtime_error(shard.name + " has " + describe_scale(shard.info.scale) + ", but " + first.name +
                               " " + describe_scale(first.info.scale));
    if (shard.info.poster_size != first.info.poster_size)
      throw std::runtime_error(shard.name + " has " + describe_posters(shard.info.poster_size) + ", but " +
                               first.name + " " + describe_posters(first.info.poster_size));
  }
}

// The seeds of the joined atlas: the range all shards name, or the span of
// their ranges; each in exactly one shard.
std::pair<long long, long long> check_seeds(const std::vector<Shard>& shards) {
  // The index in `shards` of the shard that has each seed, -1 for none yet. It is indexed by the
  // seed itself, so seeds must be below svc::kSeedCount.
  std::vector<int> owner(svc::kSeedCount, -1);
  for (std::size_t k = 0; k < shards.size(); ++k) {
    const AtlasInfo& info = shards[k].info;
    std::vector<long long> both;
    int other = -1;
    for (long long seed = info.first_seed; seed <= info.last_seed; ++seed) {
      if (!info.has_seed(seed)) continue;
      // Only overlaps with the first shard met are collected, so that the message names one pair.
      // With shards 0-9, 10-19 and 5-14, the third is reported against the first with seeds 5 to
      // 9; 10 to 14 are not mentioned.
      if (owner[seed] >= 0 && (other < 0 || owner[seed] == other)) {
        other = owner[seed];
        both.push_back(seed);
      }
      if (owner[seed] < 0) owner[seed] = static_cast<int>(k);
    }
    if (!both.empty())
      throw std::runtime_error(shards[other].name + " (seeds " + describe_seeds(shards[other].info) + ") and " +
                               shards[k].name + " (seeds " + describe_seeds(info) + ") overlap: both have seeds " +
                               seed_list(both));
  }

  // Shards K/N of one range name the same first and last seed, so the span is that range. Shards
  // given as ranges are spanned: 0-99 and 200-299 give 0-299, with 100-199 as a gap.
  long long first = shards.front().info.first_seed, last = shards.front().info.last_seed;
  for (const Shard& shard : shards) {
    first = std::min(first, shard.info.first_seed);
    last = std::max(last, shard.info.last_seed);
  }
  std::vector<long long> gaps;
  for (long long seed = first; seed <= last; ++seed)
    if (owner[seed] < 0) gaps.push_back(seed);
  if (gaps.empty()) return {first, last};

  std::string message = "no shard has seeds " + seed_list(gaps) + " of the range " + std::to_string(first) + "-" +
                        std::to_string(last);
  // Shards K/N of one range: name those not given.
  const AtlasInfo& info = shards.front().info;
  // Missing shards can be named by number only when every shard given is a K/N with the same N and
  // the same range.
  const bool one_split = std::all_of(shards.begin(), shards.end(), [&](const Shard& s) {
    return s.info.shard && info.shard && s.info.shard->count == info.shard->count &&
           s.info.first_seed == info.first_seed && s.info.last_seed == info.last_seed;
  });
  if (one_split) {
    std::vector<std::string> missing;
    // Collects up to six but the message prints five; the sixth only tells that there are more.
    // With 0/8 alone, 1/8 to 6/8 are collected and the message shows 1/8 to 5/8 and "...".
    for (long long index = 0; index < info.shard->count && missing.size() <= 5; ++index)
      if (std::none_of(shards.begin(), shards.end(), [&](const Shard& s) { return s.info.shard->index == index; }))
        missing.push_back(std::to_string(index) + "/" + std::to_string(info.shard->count));
    message += " (missing shard" + std::string(missing.size() > 1 ? "s " : " ");
    for (std::size_t k = 0; k < missing.size() && k < 5; ++k) message += (k ? ", " : "") + missing[k];
    message += missing.size() > 5 ? ", ...)" : ")";
  }
  throw std::runtime_error(message);
}

// A shard's catalogue names every picture of each of its seeds once, and
// nothing else, and every file it names is there. A seed whose run ended on a
// fault has its pictures before it and the fault's line in place of the next.
void check_complete(const Shard& shard) {
  const AtlasInfo& info = shard.info;
  const std::string catalogue = (shard.dir / "catalogue.jsonl").string();
  // The position of a picture counted through the shard's range, pictures from 1. With first seed
  // 100 and 3 pictures a seed, seed 101 picture 2 is at 1 * 3 + 2 - 1 = 4.
  const auto slot = [&](long long seed, long long picture) {
    return static_cast<std::size_t>((seed - info.first_seed) * info.pictures + picture - 1);
  };
  // The slot of the first picture after the range is also the number of slots: 6 for seeds 100-101
  // with 3 pictures each. Seeds of the range that belong to other shards have slots too, which
  // stay false.
  std::vector<bool> present(slot(info.last_seed + 1, 1), false);
  // For each seed the picture at which its run ended on a fault. Pictures count from 1, so 0 means
  // no fault.
  std::vector<long long> fault_at(static_cast<std::size_t>(info.last_seed - info.first_seed + 1), 0);
  for (const CatalogueEntry& entry : shard.entries) {
    const std::string what = "seed " + std::to_string(entry.seed) + " picture " + std::to_string(entry.picture);
    if (!info.has_seed(entry.seed))
      throw std::runtime_error(catalogue + " has " + what + ", but its atlas.json names seeds " + describe_seeds(info));
    // This must come before the slot is looked up: picture 4 of 3 would land on picture 1 of the
    // next seed.
    if (entry.picture > info.pictures)
      throw std::runtime_error(catalogue + " has " + what + ", but its atlas.json names " +
                               std::to_string(info.pictures) + " pictures a seed");
    if (present[slot(entry.seed, entry.picture)]) throw std::runtime_error(catalogue + " has " + what + " twice");
    present[slot(entry.seed, entry.picture)] = true;
    long long& fault = fault_at[static_cast<std::size_t>(entry.seed - info.first_seed)];
    if (entry.is_fault()) {
      if (fault) throw std::runtime_error(catalogue + " has two faults of seed " + std::to_string(entry.seed));
      // A fault's line fills its picture's slot like a picture does, but names no picture file to
      // look for.
      fault = entry.picture;
    } else if (!fs::is_regular_file(shard.dir / entry.file)) {
      // The picture file is checked first. After it, an atlas with posters must name one for
      // picture 1 of each seed, and a poster named by another picture must exist as well.
      throw std::runtime_error((shard.dir / entry.file).string() + " is missing (" + what + " in " + catalogue + ")");
    } else if (info.poster_size && entry.picture == 1 && entry.poster.empty()) {
      throw std::runtime_error(catalogue + " names no poster of " + what + ", but its atlas.json names " +
                               describe_posters(info.poster_size) + ": the shard is not complete (run it again to finish it)");
    } else if (!entry.poster.empty() && !fs::is_regular_file(shard.dir / entry.poster)) {
      throw std::runtime_error((shard.dir / entry.poster).string() + " is missing (the poster of " + what + " in " +
                               catalogue + ")");
    }
  }
  // The second pass needs the whole catalogue read, since a fault's line may come after later
  // pictures in the file. With 5 pictures and a fault at 3, slots 1 to 3 must be filled and 4 and
  // 5 empty.
  for (long long seed = info.first_seed; seed <= info.last_seed; ++seed) {
    if (!info.has_seed(seed)) continue;
    const long long fault = fault_at[static_cast<std::size_t>(seed - info.first_seed)];
    for (long long picture = 1; picture <= info.pictures; ++picture) {
      if (fault && picture > fault && present[slot(seed, picture)])
        throw std::runtime_error(catalogue + " has seed " + std::to_string(seed) + " picture " +
                                 std::to_string(picture) + " after the fault that ended its run at picture " +
                                 std::to_string(fault));
      if ((!fault || picture <= fault) && !present[slot(seed, picture)])
        throw std::runtime_error(catalogue + " lacks seed " + std::to_string(seed) + " picture " +
                                 std::to_string(picture) + ": the shard is not complete (run it again to finish it)");
    }
  }
}

// Puts `from` at `to` whole: a hard link, or a copy where links cannot be made,
// made beside `to` and renamed there. Nothing to do when they are one file.
void place_file(const fs::path& from, const fs::path& to) {
  std::error_code error;
  // This is the case for a shard joined into itself, and for files hard-linked by an earlier join.
  // On POSIX, renaming one link over another to the same file does nothing and would leave the
  // temporary behind. When `to` does not exist yet the answer is false and the work goes on.
  if (fs::equivalent(from, to, error)) return;
  // Beside `to` means in the same directory, so the rename below stays within one file system and
  // replaces an older file in one step.
  const fs::path temporary = temporary_beside(to);
  // A hard link, or else an empty file made first for the copy, so that a
  // signal during the copy removes it.
  const TemporaryInFlight linked(temporary, [&] {
    fs::create_hard_link(from, temporary, error);
    if (!error) return true;
    // A failed link, as between two file systems, is no failure of the whole; the error is cleared
    // so that it does not stop the rename after the copy.
    error.clear();
    std::ofstream(temporary, std::ios::binary);
    return false;
  });
  // overwrite_existing is needed because the empty file made above is already there. After a
  // successful link this is skipped and `error` is still clear.
  if (!linked.made()) fs::copy_file(from, temporary, fs::copy_options::overwrite_existing, error);
  if (!error) fs::rename(temporary, to, error);
  if (error)  // `linked` removes the temporary
    throw std::runtime_error("cannot place " + from.string() + " at " + to.string() + ": " + error.message());
}

}  // namespace

// The order here matters: lock, read, check, then write. A join refused by a check has not yet
// made the output directory or placed a file in it.
bool join_shards(const std::vector<fs::path>& shard_dirs, const fs::path& out) {
  if (shard_dirs.empty()) throw std::runtime_error("no shard directories to join");
  // No run may write a shard while it is read, nor the joined directory: the
  // shards are locked for reading, and the directory joined into for
  // writing (from the start, when it is one of them).
  std::error_code error;
  std::vector<std::unique_ptr<DirectoryLock>> locks;
  std::set<fs::path> locked;  // a directory given twice is locked once (and then refused as given twice)
  bool into_a_shard = false;
  for (const fs::path& dir : shard_dirs) {
    if (!fs::is_directory(dir)) throw std::runtime_error(dir.string() + " is not a directory");
    // A directory `out` that does not exist yet gives false through `error` instead of throwing,
    // so it is locked later, once made.
    const bool is_out = fs::equivalent(dir, out, error);
    into_a_shard = into_a_shard || is_out;
    // The set holds canonical paths, so another spelling of a directory takes no second lock.
    if (locked.insert(fs::canonical(dir)).second)
      locks.push_back(std::make_unique<DirectoryLock>(dir, is_out ? DirectoryLock::Use::write : DirectoryLock::Use::read));
  }
  // Read only now that every shard is locked, so that the catalogue and the files it names cannot
  // change between the checks and the joining.
  std::vector<Shard> shards;
  for (const fs::path& dir : shard_dirs) shards.push_back(read_shard(dir));
  check_same_atlas(shards);
  const auto [first_seed, last_seed] = check_seeds(shards);
  for (const Shard& shard : shards) check_complete(shard);

  make_directory(out);
  // A new directory has to be made before it can be locked. When `out` is a shard, the write lock
  // taken above already covers it.
  if (!into_a_shard) locks.push_back(std::make_unique<DirectoryLock>(out, DirectoryLock::Use::write));
  // Under the write lock no other run is writing here, so temporaries found now are left over from
  // one that was interrupted.
  for (const fs::path& d : {out, out / kLivePageDir, out / kPosterDir}) remove_abandoned_temporaries(d);
  if (shards.front().info.poster_size) make_directory(out / kPosterDir);
  // Pointers spare copying each line; they point into `shards`, which is not changed from here on.
  std::vector<const CatalogueEntry*> entries;
  for (const Shard& shard : shards)
    for (const CatalogueEntry& entry : shard.entries) {
      if (!entry.is_fault()) place_file(shard.dir / entry.file, out / entry.file);
      if (!entry.poster.empty()) place_file(shard.dir / entry.poster, out / entry.poster);
      entries.push_back(&entry);
    }
  // The sort need not be stable: check_seeds and check_complete have ruled out two entries with
  // the same seed and picture.
  std::sort(entries.begin(), entries.end(), [](const CatalogueEntry* a, const CatalogueEntry* b) {
    return a->seed != b->seed ? a->seed < b->seed : a->picture < b->picture;
  });
  std::string catalogue;
  for (const CatalogueEntry* entry : entries) catalogue += entry->line + "\n";
  // Written after the files are placed, so that each file the new catalogue names is there.
  replace_file(out / "catalogue.jsonl", catalogue);

  // check_same_atlas has made the program, pictures, scale and poster size equal, so the first
  // shard's info serves for all; just the seeds and the shard differ. Shards 0-99 and 100-199
  // become 0-199.
  AtlasInfo joined = shards.front().info;
  joined.first_seed = first_seed;
  joined.last_seed = last_seed;
  joined.shard.reset();
  replace_file(out / "atlas.json", atlas_json(joined));
  // The pages are made from what is on disk, so catalogue.jsonl and atlas.json must both be
  // written by now.
  return write_atlas_pages(out);
}

int run_index_command(const std::vector<std::string>& args) {
  CLI::App app("Joins the directories of an atlas's shards into one atlas.", "attractor-gallery index");
  std::string out;
  std::vector<std::string> shards;
  app.add_option("--out", out, "the joined atlas's directory (new, or one of the shards)")->required()->type_name("DIR");
  app.add_option("SHARD_DIR", shards, "the shards' directories")->required();
  // A value here means that the command line has settled the outcome already, and the command ends
  // before it looks at a directory.
  if (const auto exit = svc::read_command_line(app, args, /*has_version=*/false, [] {})) return exit->exit_now();
  try {
    // False still means a finished join; it has no live page, which is worth a note but leaves the
    // exit code 0.
    if (!join_shards(std::vector<fs::path>(shards.begin(), shards.end()), out))
      std::cerr << "attractor-gallery index: " << no_live_page_note(out) << "\n";
  } catch (const std::exception& error) {
    std::cerr << "attractor-gallery index: " << error.what() << "\n";
    return 1;
  }
  std::cerr << "attractor-gallery index: the joined atlas: " << (fs::path(out) / "index.html").string() << "\n";
  return 0;
}

}  // namespace gallery
