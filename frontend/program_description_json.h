#pragma once
// A program's description as a JSON object, for the pages that show it: the
// web page (from its WebAssembly module) and an atlas (atlas.json and the
// explorer's index), so that neither keeps its own copy of what the programs say.
#include <string>
#include <string_view>

#include "frontend/program_description.h"

namespace svc {

// `text` as a JSON string. The descriptions are the programs' own ASCII
// sentences; quotes, backslashes and control characters are escaped all the same.
inline std::string quoted_json(std::string_view text) {
  static const char* const kHex = "0123456789abcdef";
  std::string out = "\"";
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      out += "\\u00";
      out += kHex[u >> 4];
      out += kHex[u & 15];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// {"name": "vortell", "about": …, "ends_by": …, "finished_end": "limit", "iterations": 61001, "atlas_columns": [...]}
inline std::string description_json(const ProgramDescription& program) {
  std::string columns;
  for (const std::string_view column : program.atlas_columns)
    columns += (columns.empty() ? "" : ", ") + quoted_json(column);
  return "{\"name\": " + quoted_json(program.name) + ", \"about\": " + quoted_json(program.about) +
         ", \"ends_by\": " + quoted_json(program.ends_by) + ", \"finished_end\": " + quoted_json(program.finished_end) +
         ", \"iterations\": " + std::to_string(program.iterations) + ", \"atlas_columns\": [" + columns + "]}";
}

}  // namespace svc
