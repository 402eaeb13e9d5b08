#include "window/pc_keys.h"

namespace window {
namespace {

std::string extended(int scan_code) { return std::string{'\0', static_cast<char>(scan_code)}; }

// PC (set 1) scan codes of the letter keys, by position.
int letter_scan_code(SDL_Scancode sc) {
  static constexpr int codes[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return codes[sc - SDL_SCANCODE_A];
  return 0;
}

// The letter of a key, a–z, from its symbol, else from its position; 0 if none.
char letter_of(SDL_Keycode sym, SDL_Scancode sc) {
  if (sym >= SDLK_a && sym <= SDLK_z) return static_cast<char>(sym);
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return static_cast<char>('a' + (sc - SDL_SCANCODE_A));
  return 0;
}

// Alt with a key of the digit row: 1 … 0, -, = give 120 … 131.
int alt_digit_row_code(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_0) return 120 + (sc - SDL_SCANCODE_1);
  if (sc == SDL_SCANCODE_MINUS) return 130;
  if (sc == SDL_SCANCODE_EQUALS) return 131;
  return 0;
}

// Keys that never have a character: their scan codes, 0 for others.
int special_scan_code(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_UP: return 72;
    case SDLK_DOWN: return 80;
    case SDLK_LEFT: return 75;
    case SDLK_RIGHT: return 77;
    case SDLK_HOME: return 71;
    case SDLK_END: return 79;
    case SDLK_PAGEUP: return 73;
    case SDLK_PAGEDOWN: return 81;
    case SDLK_INSERT: return 82;
    case SDLK_DELETE: return 83;
    case SDLK_F11: return 133;
    case SDLK_F12: return 134;
    default: break;
  }
  if (sym >= SDLK_F1 && sym <= SDLK_F10) return 59 + (sym - SDLK_F1);
  return 0;
}

// The keypad's cursor keys, which give their cursor key's code with Num Lock off.
int keypad_scan_code(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_KP_8: return 72;
    case SDLK_KP_2: return 80;
    case SDLK_KP_4: return 75;
    case SDLK_KP_6: return 77;
    case SDLK_KP_7: return 71;
    case SDLK_KP_1: return 79;
    case SDLK_KP_9: return 73;
    case SDLK_KP_3: return 81;
    case SDLK_KP_0: return 82;
    case SDLK_KP_PERIOD: return 83;
    default: return 0;
  }
}

bool is_modifier_or_lock(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_LSHIFT: case SDLK_RSHIFT: case SDLK_LCTRL: case SDLK_RCTRL:
    case SDLK_LALT: case SDLK_RALT: case SDLK_LGUI: case SDLK_RGUI: case SDLK_MODE:
    case SDLK_CAPSLOCK: case SDLK_NUMLOCKCLEAR: case SDLK_SCROLLLOCK:
      return true;
    default:
      return false;
  }
}

}  // namespace

KeyDownResult translate_key_down(SDL_Keycode sym, SDL_Scancode sc, Uint16 mod) {
  if (is_modifier_or_lock(sym)) return {};
  switch (sym) {
    case SDLK_RETURN: case SDLK_KP_ENTER: return {std::string(1, '\r'), false};
    case SDLK_ESCAPE: return {std::string(1, '\x1b'), false};
    case SDLK_BACKSPACE: return {std::string(1, '\b'), false};
    case SDLK_TAB: return {std::string(1, '\t'), false};
    default: break;
  }
  if (const int code = special_scan_code(sym)) return {extended(code), false};
  if (!(mod & KMOD_NUM))
    if (const int code = keypad_scan_code(sym)) return {extended(code), false};

  // Left Alt only: right Alt is AltGr on many layouts, where it types characters.
  if (mod & KMOD_LALT) {
    if (const int code = letter_scan_code(sc)) return {extended(code), false};
    if (const int code = alt_digit_row_code(sc)) return {extended(code), false};
  }
  if (mod & KMOD_CTRL) {
    if (const char letter = letter_of(sym, sc)) return {std::string(1, static_cast<char>(letter - 'a' + 1)), false};
    return {};  // Ctrl with another key: no character, and no text of its own
  }
  return {std::nullopt, true};
}

std::string translate_text(const char* utf8) {
  const auto first = static_cast<unsigned char>(utf8[0]);
  if (first == 0) return {};
  if (first < 0x80) return std::string(1, static_cast<char>(first));
  return "?";
}

std::optional<std::string> PcKeyReader::on_event(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN: {
      const SDL_Keysym& k = event.key.keysym;
      KeyDownResult r = translate_key_down(k.sym, k.scancode, k.mod);
      // A modifier pressed alone leaves the expectation of the key before it.
      if (r.key || r.text_follows || !is_modifier_or_lock(k.sym)) text_expected_ = r.text_follows;
      return r.key;
    }
    case SDL_TEXTINPUT: {
      if (!text_expected_) return std::nullopt;  // the key-down of this press spoke already
      text_expected_ = false;
      std::string key = translate_text(event.text.text);
      if (key.empty()) return std::nullopt;
      return key;
    }
    default:
      return std::nullopt;
  }
}

}  // namespace window
