/*
 * Changes the screen's pixels and registers as a whole, and ends programs by exception. After each
 * palette change palette_changed runs, so a derived screen can follow; each full clear is counted,
 * even of a screen already 0.
 */
#include "services/screen.h"

#include <algorithm>
#include <iostream>

namespace svc {

// No palette_changed here: during construction the call would reach only Screen's own empty
// version.
Screen::Screen() : registers_(default_palette()) {}

void Screen::set_graphics_mode() {
  pixels_.fill(0);
  ++clears_;
  registers_ = default_palette();
  palette_changed();
}

void Screen::clear_screen() {
  pixels_.fill(0);
  ++clears_;
}

void Screen::load_palette(std::span<const std::int32_t> from_first) {
  if (from_first.size() < kPaletteSize) raise_fault(kIllegalFunctionCall, "load_palette");
  const auto entries = from_first.first<kPaletteSize>();
  if (!std::all_of(entries.begin(), entries.end(), is_loadable_entry))
    raise_fault(kIllegalFunctionCall, "load_palette");
  for (int k = 0; k < kPaletteSize; ++k)
    if (entries[k] != -1) registers_[k] = entries[k];
  palette_changed();
}

void Screen::reset_palette() {
  registers_ = default_palette();
  palette_changed();
}

void Screen::end_program() { throw ProgramEnded{}; }

void Screen::fault_stop(const Fault& fault, std::string_view program) {
  std::cerr << fault_report(fault, program) << std::flush;
}

}  // namespace svc
