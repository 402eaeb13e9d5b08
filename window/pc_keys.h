#pragma once
// Turns SDL keyboard events into keys as poll_key reports them, on the PC
// keyboard convention: a key with a character gives that one character; a key
// without one gives a zero character and its PC scan code.
//
// A printable key arrives twice from SDL: as a key-down and as text input
// (which carries Shift, Caps Lock and the layout). The key-down decides: a key
// it reports itself (Enter, Ctrl+letter, Alt+letter, cursor keys …) swallows
// any text of the same press; a printable key leaves its character to the text
// that follows. So one press gives one key, never two.
#include <SDL.h>

#include <optional>
#include <string>

namespace window {

// What one key-down gives: a key now, or nothing now and (when
// `text_follows`) the character from the text input of the same press.
struct KeyDownResult {
  std::optional<std::string> key;
  bool text_follows = false;
};

KeyDownResult translate_key_down(SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod);

// The character of a text input: ASCII as typed; a character outside ASCII
// gives "?" (a key was pressed, and any key counts for the programs).
std::string translate_text(const char* utf8);

// Follows the event stream so that each press yields at most one key.
class PcKeyReader {
 public:
  // The key this event gives, if any.
  std::optional<std::string> on_event(const SDL_Event& event);

 private:
  bool text_expected_ = false;
};

}  // namespace window
