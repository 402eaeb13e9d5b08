/*
 * Feeds hand-made key codes, texts and SDL events to the key translator and compares the outcome
 * with PC key strings: one character for an ordinary key, a NUL and a code for an extended one.
 * Most tests call translate_key_down or translate_text one call at a time; the sequence test goes
 * through keys_of, where a PcKeyReader must pair a key-down with the text event that follows it.
 * Both paths rest on the same split: a key-down yields its key at once, leaves the character to
 * its text, or, for a modifier alone, does neither.
 */
#include "window/pc_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace window {
namespace {

// The braces build a string of exactly two characters, so the NUL counts as one of them; a string
// made from a C literal would end at that NUL and compare as empty.
std::string ext(int code) { return std::string{'\0', static_cast<char>(code)}; }

// The modifier state is whatever the caller passes, not something worked out from earlier events:
// a sequence that presses Shift must still give KMOD_LSHIFT with the letter.
SDL_Event key_down(SDL_Keycode sym, SDL_Scancode sc, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.keysym.scancode = sc;
  e.key.keysym.mod = mod;
  return e;
}
SDL_Event key_up(SDL_Keycode sym, SDL_Scancode sc, Uint16 mod = KMOD_NONE) {
  SDL_Event e = key_down(sym, sc, mod);
  e.type = SDL_KEYUP;
  return e;
}
// SDL_strlcpy stops at the size of the event's fixed array and ends it with a NUL, so an overlong
// text would be cut short rather than run past the field.
SDL_Event text(const char* t) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  SDL_strlcpy(e.text.text, t, sizeof e.text.text);
  return e;
}

// One reader takes the whole sequence, since what a text event gives depends on the key-down
// before it. Each call starts a new reader, so no state leaks from one sequence into the next.
// Events that give nothing leave no entry, so the result lists just the reported keys, in order.
std::vector<std::string> keys_of(const std::vector<SDL_Event>& events) {
  PcKeyReader reader;
  std::vector<std::string> keys;
  for (const SDL_Event& e : events)
    if (auto k = reader.on_event(e)) keys.push_back(*k);
  return keys;
}

// The expected key is a std::string because the extended ones begin with a NUL, which a const
// char* could not carry.
struct KeyCase {
  const char* what;
  SDL_Keycode sym;
  SDL_Scancode sc;
  Uint16 mod;
  std::string expected;
};

// Keys the key-down reports itself, with or without modifiers that do not change them.
TEST(PcKeys, KeysReportedByTheKeyDown) {
  // Ctrl with a letter gives its place in the alphabet, so A is 1 and Z is 26 (0x1a), whatever
  // Shift and Caps Lock say. With symbol 0x0444 there is no a-z letter to count from, and the scan
  // code has to supply the A. Extended codes are not one run: F10 is 68 but F11 is 133. Without
  // Num Lock, keypad 8 must equal cursor up, 72.
  const KeyCase cases[] = {
      {"Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE, "\r"},
      {"keypad Enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_NUM, "\r"},
      {"Escape", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE, "\x1b"},
      {"Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KMOD_NONE, "\b"},
      {"Tab", SDLK_TAB, SDL_SCANCODE_TAB, KMOD_NONE, "\t"},
      {"Shift+Tab", SDLK_TAB, SDL_SCANCODE_TAB, KMOD_LSHIFT, "\t"},
      {"Ctrl+A", SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL, "\x01"},
      {"Ctrl+Z", SDLK_z, SDL_SCANCODE_Z, KMOD_RCTRL, "\x1a"},
      {"Ctrl+Shift+C with Caps Lock", SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL | KMOD_LSHIFT | KMOD_CAPS, "\x03"},
      {"Ctrl+letter on a layout whose symbol is not a-z", 0x0444, SDL_SCANCODE_A, KMOD_LCTRL, "\x01"},
      {"cursor up", SDLK_UP, SDL_SCANCODE_UP, KMOD_NONE, ext(72)},
      {"cursor down", SDLK_DOWN, SDL_SCANCODE_DOWN, KMOD_NONE, ext(80)},
      {"cursor left", SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_NONE, ext(75)},
      {"cursor right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_LSHIFT, ext(77)},
      {"Home", SDLK_HOME, SDL_SCANCODE_HOME, KMOD_NONE, ext(71)},
      {"End", SDLK_END, SDL_SCANCODE_END, KMOD_NONE, ext(79)},
      {"Page Up", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, KMOD_NONE, ext(73)},
      {"Page Down", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, KMOD_NONE, ext(81)},
      {"Insert", SDLK_INSERT, SDL_SCANCODE_INSERT, KMOD_NONE, ext(82)},
      {"Delete", SDLK_DELETE, SDL_SCANCODE_DELETE, KMOD_NONE, ext(83)},
      {"F1", SDLK_F1, SDL_SCANCODE_F1, KMOD_NONE, ext(59)},
      {"F5", SDLK_F5, SDL_SCANCODE_F5, KMOD_NONE, ext(63)},
      {"F10", SDLK_F10, SDL_SCANCODE_F10, KMOD_NONE, ext(68)},
      {"F11", SDLK_F11, SDL_SCANCODE_F11, KMOD_NONE, ext(133)},
      {"F12", SDLK_F12, SDL_SCANCODE_F12, KMOD_NONE, ext(134)},
      {"keypad 8 without Num Lock", SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NONE, ext(72)},
      {"keypad . without Num Lock", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, KMOD_NONE, ext(83)},
      {"Alt+A", SDLK_a, SDL_SCANCODE_A, KMOD_LALT, ext(30)},
      {"Alt+Q", SDLK_q, SDL_SCANCODE_Q, KMOD_LALT, ext(16)},
      {"Alt+M", SDLK_m, SDL_SCANCODE_M, KMOD_LALT, ext(50)},
      {"Alt+Z", SDLK_z, SDL_SCANCODE_Z, KMOD_LALT, ext(44)},
      {"Alt+Shift+P", SDLK_p, SDL_SCANCODE_P, KMOD_LALT | KMOD_LSHIFT, ext(25)},
      {"Alt+letter goes by the key's position", SDLK_a, SDL_SCANCODE_Q, KMOD_LALT, ext(16)},
      {"Alt+1", SDLK_1, SDL_SCANCODE_1, KMOD_LALT, ext(120)},
      {"Alt+0", SDLK_0, SDL_SCANCODE_0, KMOD_LALT, ext(129)},
  };
  for (const KeyCase& c : cases) {
    const KeyDownResult r = translate_key_down(c.sym, c.sc, c.mod);
    // An assertion rather than an expectation, since the next line reads the optional's value.
    ASSERT_TRUE(r.key.has_value()) << c.what;
    EXPECT_EQ(*r.key, c.expected) << c.what;
    // Both a key and a promise of text would let one press count twice.
    EXPECT_FALSE(r.text_follows) << c.what;
  }
}

// Every letter's Alt scan code is the PC code of that key, all distinct.
TEST(PcKeys, AltLetterScanCodesAreThePcRows) {
  // Codes run upwards by one from the left end of each row: q is 16 and p, nine further on, 25; a
  // is 30; z is 44 and m 50. The ranges 16-25, 30-38 and 44-50 do not overlap, which is what makes
  // the codes distinct.
  const char* rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  const int first[] = {16, 30, 44};
  for (int r = 0; r < 3; ++r)
    for (int i = 0; rows[r][i]; ++i) {
      const char letter = rows[r][i];
      // SDL numbers its letter scan codes from A to Z without gaps, as it does its letter symbols,
      // so the same offset serves both.
      const auto sc = static_cast<SDL_Scancode>(SDL_SCANCODE_A + (letter - 'a'));
      const KeyDownResult k = translate_key_down(SDLK_a + (letter - 'a'), sc, KMOD_LALT);
      ASSERT_TRUE(k.key) << letter;
      EXPECT_EQ(*k.key, ext(first[r] + i)) << letter;
    }
}

TEST(PcKeys, ModifiersAndLocksAloneGiveNothing) {
  const SDL_Keycode alone[] = {SDLK_LSHIFT, SDLK_RSHIFT, SDLK_LCTRL, SDLK_RCTRL, SDLK_LALT,
                               SDLK_RALT,   SDLK_LGUI,   SDLK_CAPSLOCK, SDLK_NUMLOCKCLEAR, SDLK_SCROLLLOCK};
  for (SDL_Keycode sym : alone) {
    // Shift and Ctrl are set on purpose: a modifier's own key-down may carry modifier bits, and
    // these must not turn it into a control character or a key awaiting text.
    const KeyDownResult r = translate_key_down(sym, SDL_GetScancodeFromKey(sym), KMOD_LSHIFT | KMOD_LCTRL);
    EXPECT_FALSE(r.key) << SDL_GetKeyName(sym);
    EXPECT_FALSE(r.text_follows) << SDL_GetKeyName(sym);
  }
}

// Printable keys wait for their text, which carries Shift, Caps Lock and the layout.
TEST(PcKeys, PrintableKeysLeaveTheirCharacterToTheText) {
  // Right Alt is AltGr here and leaves Q to its text, where left Alt in the table further up makes
  // the same key the extended code 16. Likewise Num Lock alone decides whether keypad 8 is a digit
  // or cursor up. The expected field stays empty because there is no key to compare yet.
  const KeyCase cases[] = {
      {"a", SDLK_a, SDL_SCANCODE_A, KMOD_NONE, ""},
      {"Shift+a", SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT, ""},
      {"Caps Lock a", SDLK_a, SDL_SCANCODE_A, KMOD_CAPS, ""},
      {"space", SDLK_SPACE, SDL_SCANCODE_SPACE, KMOD_NONE, ""},
      {"keypad 8 with Num Lock", SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NUM, ""},
      {"AltGr+q (right Alt)", SDLK_q, SDL_SCANCODE_Q, KMOD_RALT, ""},
  };
  for (const KeyCase& c : cases) {
    const KeyDownResult r = translate_key_down(c.sym, c.sc, c.mod);
    EXPECT_FALSE(r.key) << c.what;
    EXPECT_TRUE(r.text_follows) << c.what;
  }
}

TEST(PcKeys, TextGivesOneCharacter) {
  EXPECT_EQ(translate_text("a"), "a");
  EXPECT_EQ(translate_text("A"), "A");
  EXPECT_EQ(translate_text(" "), " ");
  EXPECT_EQ(translate_text("~"), "~");
  // Two bytes of UTF-8 but one character, so a single question mark and not two.
  EXPECT_EQ(translate_text("\xc3\xa9"), "?");  // é
  EXPECT_EQ(translate_text(""), "");
}

// Whole presses as SDL delivers them: each gives exactly one key, in order.
TEST(PcKeys, EachPressGivesOneKey) {
  struct Sequence {
    const char* what;
    std::vector<SDL_Event> events;
    std::vector<std::string> expected;
  };
  // The order inside each sequence is the point. In the Alt+a case the text "a" arrives after the
  // key-down has already given code 30, and must be dropped. In the Ctrl+c case the first press
  // brings no text, and that must not make the reader drop the text of the second. A Shift
  // key-down between a letter and its text must leave the wait for that text in place.
  const Sequence sequences[] = {
      {"a typed", {key_down(SDLK_a, SDL_SCANCODE_A), text("a"), key_up(SDLK_a, SDL_SCANCODE_A)}, {"a"}},
      {"Shift+a typed",
       {key_down(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT), key_down(SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT), text("A"),
        key_up(SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT), key_up(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT)},
       {"A"}},
      {"Alt+a: the text of the same press is not a second key",
       {key_down(SDLK_LALT, SDL_SCANCODE_LALT), key_down(SDLK_a, SDL_SCANCODE_A, KMOD_LALT), text("a"),
        key_up(SDLK_a, SDL_SCANCODE_A, KMOD_LALT), key_up(SDLK_LALT, SDL_SCANCODE_LALT)},
       {ext(30)}},
      {"Ctrl+c then c: no text for the first, one for the second",
       {key_down(SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL), key_down(SDLK_c, SDL_SCANCODE_C), text("c")},
       {"\x03", "c"}},
      {"Enter with text of its own is one key",
       {key_down(SDLK_RETURN, SDL_SCANCODE_RETURN), text("\r")}, {"\r"}},
      {"a Shift pressed between a key and its text does not lose the text",
       {key_down(SDLK_a, SDL_SCANCODE_A), key_down(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT), text("a")}, {"a"}},
      {"stray text with no key-down gives nothing", {text("x")}, {}},
      {"two quick keys keep their order",
       {key_down(SDLK_b, SDL_SCANCODE_B), text("b"), key_down(SDLK_UP, SDL_SCANCODE_UP),
        key_down(SDLK_c, SDL_SCANCODE_C), text("c"), key_up(SDLK_b, SDL_SCANCODE_B)},
       {"b", ext(72), "c"}},
      {"Shift alone gives nothing", {key_down(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT), key_up(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT)}, {}},
  };
  for (const Sequence& s : sequences) EXPECT_EQ(keys_of(s.events), s.expected) << s.what;
}

}  // namespace
}  // namespace window
