/*
 * Turns an atlas's description and catalogue from JSON text into checked structures, and writes
 * the description back as text. Files are read whole and parsed, then taken member by member
 * through helpers that throw std::runtime_error beginning with the file or line concerned.
 * Catalogue lines go one at a time through parse_catalogue_line, which a caller can also use alone
 * to pass over a bad line and keep the rest. atlas_json and read_atlas_info must change together,
 * since the one writes what the other reads.
 */
#include "gallery/atlas_reader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "frontend/echoed_text.h"
#include "gallery/json_object.h"
#include "gallery/programs.h"

namespace gallery {
namespace {

using nlohmann::json;

// A file that is not JSON, as the parser found it, without its exception's
// tag ("[json.exception.parse_error.101] ") and with what it last read
// echoed as input is (cut and escaped).
std::runtime_error not_json(const std::string& where, const json::exception& error) {
  std::string detail = error.what();
  if (detail.rfind("[json.exception.", 0) == 0 && detail.find("] ") != std::string::npos)
    detail.erase(0, detail.find("] ") + 2);
  // The parser ends some messages with the text it stopped at, as in "; last read: 'x'". That part
  // comes from the file, so it is split off, without its quotes, and echoed as input.
  const std::string read = "; last read: '";
  const std::size_t at = detail.find(read);
  if (at != std::string::npos && detail.back() == '\'')
    return std::runtime_error(where + " is not JSON (" + svc::escaped(detail.substr(0, at)) + "; last read: " +
                              svc::echoed(detail.substr(at + read.size(), detail.size() - at - read.size() - 1)) + ")");
  return std::runtime_error(where + " is not JSON (" + svc::escaped(detail) + ")");
}

// The member `key` of `object` as a whole number (of at least `least`).
long long whole_member(const json& object, const char* key, long long least, const std::string& where) {
  // A missing member, a text and a number written with a fraction, such as 2.0, are all refused
  // alike.
  const auto it = object.find(key);
  if (it == object.end() || !it->is_number_integer() || it->get<long long>() < least)
    throw std::runtime_error(where + ": \"" + key + "\" must be a whole number of at least " +
                             std::to_string(least));
  return it->get<long long>();
}

std::string string_member(const json& object, const char* key, const std::string& where) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_string()) throw std::runtime_error(where + ": \"" + key + "\" must be a text");
  return it->get<std::string>();
}

// A name of a file in a directory itself, not elsewhere.
bool plain_file_name(const std::string& name) {
  // The length 3 makes the zero byte one of the characters searched for; without it the string
  // would end before that byte.
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

}  // namespace

std::string read_whole_file(const std::filesystem::path& file) {
  // Binary mode keeps the bytes as they are on every platform. An empty file gives an empty text,
  // not an error.
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string() + ": " + std::strerror(errno));
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw std::runtime_error("cannot read " + file.string());
  return text.str();
}

AtlasInfo read_atlas_info(const std::filesystem::path& dir) {
  const std::filesystem::path file = dir / "atlas.json";
  const std::string where = file.string();
  json object;
  try {
    // Only the parser's exceptions are reworded here; a file that cannot be read throws its own
    // std::runtime_error, which passes through.
    object = json::parse(read_whole_file(file));
  } catch (const json::exception& error) {
    throw not_json(where, error);
  }
  if (!object.is_object()) throw std::runtime_error(where + " is not a JSON object");
  AtlasInfo info;
  info.program = string_member(object, "program", where);
  info.pictures = whole_member(object, "pictures", 1, where);
  if (info.pictures > kMostAtlasPictures)
    throw std::runtime_error(where + ": \"pictures\" must be at most " + std::to_string(kMostAtlasPictures));
  // Null stands for the unscaled screen and becomes 0. A missing "scale" is not taken as null: it
  // goes to whole_member, which throws.
  info.scale = object.contains("scale") && object["scale"].is_null() ? 0 : whole_member(object, "scale", 1, where);
  if (object.contains("poster_size") && !object["poster_size"].is_null()) {
    const std::string size = string_member(object, "poster_size", where);
    info.poster_size = parse_poster_size(size);
    if (!info.poster_size)
      throw std::runtime_error(where + ": \"poster_size\" must be WxH, two whole numbers from 1 to " +
                               std::to_string(kLargestPosterSide) + ", not " + svc::echoed(size));
  }
  const std::string seeds = string_member(object, "seeds", where);
  const auto range = parse_seed_range(seeds);
  // The range must be in numbers even when it covers every seed, so "0-65535" is taken and "all"
  // is not.
  if (!range || seeds == "all")
    throw std::runtime_error(where + ": \"seeds\" must be a range A-B of seeds 0-65535, not '" + seeds + "'");
  info.first_seed = range->first;
  info.last_seed = range->last;
  if (object.contains("shard") && !object["shard"].is_null()) {
    const std::string shard = string_member(object, "shard", where);
    const auto part = parse_shard(shard);
    if (!part)
      throw std::runtime_error(where + ": \"shard\" must be K/N with K below N <= 65536, not '" + shard + "'");
    info.shard = part;
  }
  return info;
}

std::vector<CatalogueEntry> read_catalogue(const std::filesystem::path& dir) {
  return read_catalogue_lines(dir / "catalogue.jsonl");
}

std::vector<CatalogueEntry> read_catalogue_lines(const std::filesystem::path& file) {
  const std::string text = read_whole_file(file);
  std::vector<CatalogueEntry> entries;
  std::size_t start = 0;
  // A newline at the end starts no further line: "a\nb\n" has 4 characters, and after b the start
  // is 4, which ends the loop. An empty line between others is parsed like any other and throws as
  // not JSON.
  for (long long number = 1; start < text.size(); ++number) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    entries.push_back(parse_catalogue_line(text.substr(start, end - start), file.string() + " line " + std::to_string(number)));
    start = end + 1;
  }
  return entries;
}

CatalogueEntry parse_catalogue_line(const std::string& line, const std::string& where) {
  CatalogueEntry entry;
  // Kept exactly as read, so that the renderer can write a seed's lines back unchanged.
  entry.line = line;
  json object;
  try {
    object = json::parse(entry.line);
  } catch (const json::exception& error) {
    throw not_json(where, error);
  }
  if (!object.is_object()) throw std::runtime_error(where + " is not a JSON object");
  entry.seed = whole_member(object, "seed", 0, where);
  entry.picture = whole_member(object, "picture", 1, where);
  entry.clock = string_member(object, "clock", where);
  // An explicit null marks a fault's line, and entry.file stays empty, which is what is_fault
  // looks at. A line with no "file" at all falls through to string_member and throws.
  if (object.contains("file") && object["file"].is_null()) {
    entry.fault = string_member(object, "fault", where);
    if (object.contains("place") && !object["place"].is_null()) entry.place = string_member(object, "place", where);
    entry.trial = whole_member(object, "trial", 1, where);
    return entry;
  }
  entry.file = string_member(object, "file", where);
  // This also refuses an empty name, which would make a picture pass for a fault.
  if (!plain_file_name(entry.file))
    throw std::runtime_error(where + ": \"file\" must be a file name in the atlas directory, not '" + entry.file + "'");
  if (object.contains("poster")) {
    entry.poster = string_member(object, "poster", where);
    // The name must begin with what poster_file_of puts before a file name, and the rest must be a
    // plain name, so a poster cannot lead out of its directory.
    const std::string dir = poster_file_of("");
    if (entry.poster.rfind(dir, 0) != 0 || !plain_file_name(entry.poster.substr(dir.size())))
      throw std::runtime_error(where + ": \"poster\" must be a file name in the atlas's " + kPosterDir + "/, not " +
                               svc::echoed(entry.poster));
    entry.poster_crc32 = string_member(object, "poster_crc32", where);
    entry.trial = whole_member(object, "trial", 1, where);  // which the poster's text names
  }
  // What vouches for the picture, when the line has it.
  for (auto [key, digest] : {std::pair{"screen_crc32", &entry.screen_crc32}, std::pair{"palette_crc32", &entry.palette_crc32}})
    if (const auto it = object.find(key); it != object.end() && it->is_string()) *digest = it->get<std::string>();
  return entry;
}

std::string atlas_json(const AtlasInfo& info) {
  JsonObject object;
  object.text("program", info.program).whole("pictures", info.pictures);
  // Scale 0 is written as null, which read_atlas_info turns back into 0; a written 0 would be
  // refused there, as the least is 1.
  info.scale ? object.whole("scale", info.scale) : object.null("scale");
  // Only an atlas of posters names their size: the files of others stay as they were.
  if (info.poster_size) object.text("poster_size", poster_size_text(*info.poster_size));
  // Both ends are written even for a single seed, so seed 7 alone gives "7-7".
  object.text("seeds", std::to_string(info.first_seed) + "-" + std::to_string(info.last_seed));
  info.shard ? object.text("shard", std::to_string(info.shard->index) + "/" + std::to_string(info.shard->count))
             : object.null("shard");
  // What the program says of itself, for the pages that read the atlas.
  return object.json("description", program_description_json(info.program)).line();
}

}  // namespace gallery
