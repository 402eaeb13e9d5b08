#pragma once
// The CRC-32 digests that name a picture in the records, the trial logs and
// the tests: of the screen's 64000 colour indices, and of the palette's 768
// 6-bit components (R, G, B of registers 0 to 255).
#include <cstdint>
#include <string>

#include "palette.h"
#include "screen.h"

namespace svc {

std::uint32_t screen_crc32(const Screen& screen);
std::uint32_t palette_crc32(const PaletteEntries& registers);

// As the logs write it: 8 lowercase hex digits.
std::string crc32_text(std::uint32_t crc);

}  // namespace svc
