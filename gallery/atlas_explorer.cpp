/*
 * Turns an atlas's catalogue into the explorer's scripts and page, and writes them into the atlas
 * directory. explorer_files makes the texts in memory: it groups the catalogue lines by block of
 * seeds, as they stand, and has index_script parse them again for the short rows. Those rows are
 * plain arrays, so their values mean something only by position in "columns", and the end only by
 * position in "ends". write_explorer then puts the files in place in the order of the list and
 * removes detail files that the list no longer names.
 */
#include "gallery/atlas_explorer.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <stdexcept>

#include "gallery/gallery_run.h"
#include "gallery/generated/explorer_page.h"  // kExplorerPage: explorer/explore.html, made at build time
#include "gallery/programs.h"
#include "gallery/replace_file.h"

namespace gallery {
namespace {

using nlohmann::json;

// The catalogue's members that sort and filter, beyond seed, picture, trial,
// end and iteration: the program's own.
std::vector<std::string> program_columns(const std::string& program) {
  // A program that find_program does not know gets no columns of its own; its atlas still sorts
  // and filters by the five common ones.
  const GalleryProgram* known = find_program(program);
  if (!known) return {};
  return {known->description->atlas_columns.begin(), known->description->atlas_columns.end()};
}

// The ways a trial ends, the finished one first and a fault last, so that the
// explorer lists them in a sensible order.
std::vector<std::string> end_names(const std::string& finished, const std::vector<json>& lines,
                                   const std::vector<CatalogueEntry>& entries) {
  // `lines` runs parallel to `entries`: lines[k] is the parsed form of entries[k].line. Each name
  // is kept once, so the sort below never compares two equal names.
  std::vector<std::string> ends;
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const json& line = lines[k];
    const std::string end = entries[k].is_fault() ? "fault"
                            : line.contains("end") && line["end"].is_string() ? line["end"].get<std::string>()
                                                                               : "unknown";
    if (std::find(ends.begin(), ends.end(), end) == ends.end()) ends.push_back(end);
  }
  const auto rank = [&](const std::string& end) { return end == finished ? 0 : end == "fault" ? 2 : 1; };
  // Names are compared only among the ends of rank 1; ranks 0 and 2 hold one name each. So
  // "fault", "b", the finished end and "a" come out as the finished end, "a", "b", "fault".
  std::stable_sort(ends.begin(), ends.end(), [&](const std::string& a, const std::string& b) {
    return rank(a) != rank(b) ? rank(a) < rank(b) : rank(a) == 1 && a < b;
  });
  return ends;
}

// A number as the index row holds it: whole numbers as they are, others to
// five significant digits (enough to sort and filter by), null when absent.
std::string row_value(const json& line, const std::string& key) {
  const auto it = line.find(key);
  if (it == line.end() || !it->is_number()) return "null";
  // An integer skips the rounding below, which would turn 123456 into 1.2346e+05.
  if (it->is_number_integer()) return it->dump();
  char text[32];
  std::snprintf(text, sizeof text, "%.5g", it->get<double>());
  return text;
}

// Builds explore-index.js as one assignment to ATLAS. Strings go through json's dump(), which
// quotes and escapes them; what is joined by hand, such as the seed range, is made of numbers.
std::string index_script(const AtlasInfo& info, const std::vector<CatalogueEntry>& entries, bool live_page,
                         std::string_view no_live_advice) {
  std::vector<json> lines;
  lines.reserve(entries.size());
  // Each line is parsed once here and shared by end_names and the rows. A line that is not JSON
  // throws, so no index is made from it.
  for (const CatalogueEntry& entry : entries) lines.push_back(json::parse(entry.line));
  const GalleryProgram* known = find_program(info.program);
  const std::string finished = known ? std::string(known->description->finished_end) : "";
  const std::vector<std::string> ends = end_names(finished, lines, entries);
  // The row loop writes these five by hand in this order, and the program's own follow from
  // position 5. A column added here needs its value there, and the 5 changed.
  std::vector<std::string> columns = {"seed", "picture", "trial", "end", "iteration"};
  for (const std::string& c : program_columns(info.program)) columns.push_back(c);

  // What the atlas lacks is written as null: a scale of 0, no poster size, no shard. "live_advice"
  // is left out altogether when there is a live page or no advice to give.
  std::string text = "// The atlas's pictures for its explorer (explore.html), one row a picture.\nATLAS = {\"program\": " +
                     json(info.program).dump() + ", \"pictures\": " + std::to_string(info.pictures) +
                     ", \"scale\": " + (info.scale ? std::to_string(info.scale) : "null") + ", \"poster_size\": " +
                     (info.poster_size ? json(poster_size_text(*info.poster_size)).dump() : std::string("null")) +
                     ", \"seeds\": \"" +
                     std::to_string(info.first_seed) + "-" + std::to_string(info.last_seed) + "\", \"shard\": " +
                     (info.shard ? "\"" + std::to_string(info.shard->index) + "/" + std::to_string(info.shard->count) + "\""
                                 : std::string("null")) +
                     ", \"seeds_per_file\": " + std::to_string(kSeedsPerDetailFile) +
                     ",\n\"description\": " + program_description_json(info.program) + ", \"live\": " +
                     (live_page ? "true" : "false") +
                     (live_page || no_live_advice.empty() ? "" : ", \"live_advice\": " + json(no_live_advice).dump()) +
                     ",\n\"columns\": " +
                     json(columns).dump() + ",\n\"ends\": " + json(ends).dump() + ",\n\"files\": {";
  // Picture files are named by seed and picture; any other name is listed.
  bool first = true;
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const CatalogueEntry& e = entries[k];
    // The key is the row's position in "rows", not the seed, so both loops must go through
    // `entries` in the same order. A fault has no picture file to name.
    if (e.is_fault() || e.file == seed_picture_name(info.program, e.seed, e.picture)) continue;
    text += (first ? "" : ", ") + json(std::to_string(k)).dump() + ": " + json(e.file).dump();
    first = false;
  }
  text += "},\n\"rows\": [\n";
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const CatalogueEntry& e = entries[k];
    const json& line = lines[k];
    const std::string end = e.is_fault() ? "fault" : line.value("end", std::string("unknown"));
    text += "[" + std::to_string(e.seed) + "," + std::to_string(e.picture) + "," +
            (e.is_fault() ? std::to_string(e.trial) : row_value(line, "trial"));
    // The end is stored as its place in `ends`: with three ends, the last being "fault", a fault's
    // row holds 2 here.
    text += "," + std::to_string(std::find(ends.begin(), ends.end(), end) - ends.begin()) + "," +
            (e.is_fault() ? std::string("null") : row_value(line, "iteration"));
    for (std::size_t c = 5; c < columns.size(); ++c) text += "," + (e.is_fault() ? std::string("null") : row_value(line, columns[c]));
    text += k + 1 < entries.size() ? "],\n" : "]\n";
  }
  return text + "]};\n";
}

}  // namespace

// The integer division rounds down to the block's first seed: 700 / 256 is 2, and 2 * 256 gives
// explore-seeds-00512.js. The padding to five digits is what kDetailName in write_explorer
// matches.
std::string detail_file_name(long long seed) {
  char name[40];
  std::snprintf(name, sizeof name, "explore-seeds-%05lld.js", seed / kSeedsPerDetailFile * kSeedsPerDetailFile);
  return name;
}

// The ampersand is already escaped for an HTML attribute, so callers put the link in as it is;
// escaping it again would break it.
std::string explorer_view_link(long long seed, long long picture) {
  return "explore.html#seed=" + std::to_string(seed) + "&amp;picture=" + std::to_string(picture);
}

std::vector<AtlasFile> explorer_files(const AtlasInfo& info, const std::vector<CatalogueEntry>& entries,
                                      bool live_page, std::string_view no_live_advice) {
  std::vector<AtlasFile> files;
  // Each file of catalogue lines calls atlasSeeds(first seed, [lines]): the
  // lines are JSON objects, so they are script as they stand.
  std::map<std::string, std::string> details;
  for (const CatalogueEntry& e : entries) {
    // The map makes an empty text for a block's first entry, which is how the next line knows to
    // open the call instead of adding a comma. Blocks without entries get no file.
    std::string& text = details[detail_file_name(e.seed)];
    if (text.empty())
      text = "atlasSeeds(" + std::to_string(e.seed / kSeedsPerDetailFile * kSeedsPerDetailFile) + ", [\n";
    else
      text += ",\n";
    text += e.line;
  }
  // The calls are closed only here, once the last line of each block is in.
  for (auto& [name, text] : details) files.push_back({name, text + "\n]);\n"});
  files.push_back({"explore-index.js", index_script(info, entries, live_page, no_live_advice)});
  files.push_back({"explore.html", kExplorerPage});
  return files;
}

// The whole list is built before the first file is replaced, so a catalogue line that fails to
// parse leaves the explorer's old files as they were.
void write_explorer(const std::filesystem::path& dir, const AtlasInfo& info, const std::vector<CatalogueEntry>& entries,
                    bool live_page, std::string_view no_live_advice) {
  const std::vector<AtlasFile> files = explorer_files(info, entries, live_page, no_live_advice);
  // explore.html last, so that what it reads is there.
  for (const AtlasFile& file : files) replace_file(dir / file.name, file.text);

  static const std::regex kDetailName("explore-seeds-[0-9]{5}\\.js");
  // This comes after the new index is in place, so the index in the directory no longer needs the
  // files removed. When an atlas of seeds 0-1023 shrinks to 0-255, the files of 00256, 00512 and
  // 00768 go.
  remove_stale_files(dir, [&](const std::string& name) {
    return std::regex_match(name, kDetailName) &&
           std::none_of(files.begin(), files.end(), [&](const AtlasFile& f) { return f.name == name; });
  });
}

}  // namespace gallery
