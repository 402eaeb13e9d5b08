#pragma once
// Text a person gave (an argument, a path, a file's line), as a message
// echoes it: in quotes, cut to kEchoedCharacters characters (its first two
// thirds and its last third, around an ellipsis: a path's file name stays), with
// whatever could disturb a terminal written out as an escape: control
// characters (\n, \t, \x1b...), the characters that reorder or hide text
// (\u202E and the other bidirectional controls, zero-width characters), bytes
// that are not UTF-8 (\xff), and the backslash itself (\\).
#include <cstddef>
#include <string>
#include <string_view>

namespace svc {

inline constexpr std::size_t kEchoedCharacters = 60;

// 'text', escaped and cut as above.
std::string echoed(std::string_view text);

// The same without the quotes and without cutting.
std::string escaped(std::string_view text);

}  // namespace svc
