#pragma once
// The screen services both programs draw with: a 320 × 200 screen of colour
// indices, 256 palette registers, the keyboard and the ways a program ends.
// The pixels and registers live here, so pixel access is a plain inline index;
// a concrete screen (memory, window) adds how keys arrive and what is shown.
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "services/fault.h"
#include "services/palette.h"

namespace svc {

class Screen {
 public:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 200;
  using Pixels = std::array<std::uint8_t, kWidth * kHeight>;

  Screen();
  virtual ~Screen() = default;
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  // Every pixel 0, the default palette.
  virtual void set_graphics_mode();
  // Every pixel 0; the palette stays.
  virtual void clear_screen();
  // Uses the 256 elements from the first of `from_first`; −1 keeps a register.
  // All are checked before any register changes: fewer than 256, or a
  // component above 63 or any other bit set, is "Illegal function call".
  void load_palette(std::span<const std::int32_t> from_first);
  void reset_palette();

  void set_pixel(std::int16_t x, std::int16_t y, int colour) {
    if (on_screen(x, y)) {
      pixels_[y * kWidth + x] = static_cast<std::uint8_t>(colour);
      ++pixel_writes_;
    }
  }
  std::int16_t read_pixel(std::int16_t x, std::int16_t y) {
    if (--pace_countdown_ == 0) [[unlikely]] pace();
    return on_screen(x, y) ? pixels_[y * kWidth + x] : std::int16_t{-1};
  }
  // Real coordinates go to the nearest pixel, halves to even; a position off
  // the screen, however far, or not finite, reads −1 and draws nothing.
  void set_pixel(float x, float y, int colour) {
    const float px = std::rint(x), py = std::rint(y);
    if (on_screen(px, py)) set_pixel(static_cast<std::int16_t>(px), static_cast<std::int16_t>(py), colour);
  }
  std::int16_t read_pixel(float x, float y) {
    const float px = std::rint(x), py = std::rint(y);
    if (!on_screen(px, py)) {
      if (--pace_countdown_ == 0) [[unlikely]] pace();
      return -1;
    }
    return read_pixel(static_cast<std::int16_t>(px), static_cast<std::int16_t>(py));
  }

  // Never waits: empty when no key waits, else one key as one character or,
  // for a key without one, a zero character and its scan code.
  virtual std::string poll_key() = 0;
  // Restores the display the program started with and ends it with status 0
  // (throws ProgramEnded for the program runner).
  [[noreturn]] virtual void end_program();
  // Reports a fault, and where a window is open waits for a key; the runner
  // then exits with status 1.
  virtual void fault_stop(const Fault& fault, std::string_view program);

  const Pixels& pixels() const { return pixels_; }
  const PaletteEntries& registers() const { return registers_; }
  // How many pixel writes landed on the screen so far (for pacing and tests).
  std::uint64_t pixel_writes() const { return pixel_writes_; }
  // How many times every pixel was set to 0 (set_graphics_mode, clear_screen).
  // While both counts stay the same, so do the pixels: a digest of them need
  // not be taken again.
  std::uint64_t clears() const { return clears_; }

 protected:
  // Called once every `pace_interval` pixel reads; a window paces itself here.
  virtual void pace() { pace_countdown_ = pace_interval_; }
  virtual void palette_changed() {}
  void set_pace_interval(std::uint32_t reads) { pace_interval_ = pace_countdown_ = reads; }

 private:
  static bool on_screen(int x, int y) {
    return static_cast<unsigned>(x) < kWidth && static_cast<unsigned>(y) < kHeight;
  }
  static bool on_screen(float x, float y) { return x >= 0 && x < kWidth && y >= 0 && y < kHeight; }

  Pixels pixels_{};
  PaletteEntries registers_{};
  std::uint64_t pixel_writes_ = 0;
  std::uint64_t clears_ = 0;
  std::uint32_t pace_interval_ = 0xFFFFFFFFu;
  std::uint32_t pace_countdown_ = 0xFFFFFFFFu;
};

}  // namespace svc
