#include "frontend/echoed_text.h"

#include <cstdio>
#include <vector>

namespace svc {
namespace {

// The length of the UTF-8 sequence that starts `text` and its code point, or
// 0 when the bytes there are no well-formed sequence (overlong, a surrogate,
// beyond U+10FFFF, cut short).
std::size_t utf8_sequence(std::string_view text, char32_t& code) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) {
    code = lead;
    return 1;
  }
  std::size_t length = 0;
  char32_t least = 0;
  if (lead >= 0xC2 && lead <= 0xDF) length = 2, least = 0x80, code = lead & 0x1F;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3, least = 0x800, code = lead & 0x0F;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4, least = 0x10000, code = lead & 0x07;
  else return 0;
  if (text.size() < length) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(k) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(k) & 0x3F);
  }
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

// Characters that print nothing themselves but move, hide or reorder what
// follows: C0 and C1 controls, DEL, and Unicode's invisible format characters
// (bidirectional marks, embeddings, overrides and isolates; zero-width
// spaces and joiners; line and paragraph separators; the byte-order mark).
bool is_disturbing(char32_t code) {
  return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x061C || code == 0x180E ||
         (code >= 0x200B && code <= 0x200F) || (code >= 0x2028 && code <= 0x202E) ||
         (code >= 0x2060 && code <= 0x206F) || code == 0xFEFF;
}

// A byte as \xNN: an ASCII control, or a byte that is no UTF-8.
void append_byte_escape(std::string& out, unsigned char byte) {
  char text[8];
  std::snprintf(text, sizeof text, "\\x%02x", static_cast<unsigned>(byte));
  out += text;
}

void append_escape(std::string& out, char32_t code) {
  switch (code) {
    case '\n': out += "\\n"; return;
    case '\t': out += "\\t"; return;
    case '\r': out += "\\r"; return;
    default: break;
  }
  if (code < 0x80) return append_byte_escape(out, static_cast<unsigned char>(code));
  char text[16];
  std::snprintf(text, sizeof text, "\\u%04X", static_cast<unsigned>(code));
  out += text;
}

// The bytes of the character at byte `k`: a UTF-8 sequence, or one byte
// that is none.
std::size_t character_length(std::string_view text, std::size_t k) {
  char32_t code = 0;
  const std::size_t length = utf8_sequence(text.substr(k), code);
  return length ? length : 1;
}

// One character of `text` from byte `k` on, escaped into `out`; returns the
// bytes it took (an invalid byte counts as a character of its own).
std::size_t escape_one(std::string& out, std::string_view text, std::size_t k) {
  char32_t code = 0;
  const std::size_t length = utf8_sequence(text.substr(k), code);
  if (length == 0) {
    append_byte_escape(out, static_cast<unsigned char>(text[k]));
    return 1;
  }
  if (code == '\\') out += "\\\\";
  else if (is_disturbing(code)) append_escape(out, code);
  else out.append(text.substr(k, length));
  return length;
}

}  // namespace

std::string echoed(std::string_view text) {
  // Where each character starts, to keep the first and the last ones.
  std::vector<std::size_t> starts;
  for (std::size_t k = 0; k < text.size(); k += character_length(text, k)) starts.push_back(k);
  std::string out = "'";
  if (starts.size() <= kEchoedCharacters) {
    out += escaped(text);
  } else {
    const std::size_t tail = kEchoedCharacters / 3, head = kEchoedCharacters - tail;
    out += escaped(text.substr(0, starts[head]));
    out += "\xE2\x80\xA6";  // …
    out += escaped(text.substr(starts[starts.size() - tail]));
  }
  return out + "'";
}

std::string escaped(std::string_view text) {
  std::string out;
  for (std::size_t k = 0; k < text.size();) k += escape_one(out, text, k);
  return out;
}

}  // namespace svc
