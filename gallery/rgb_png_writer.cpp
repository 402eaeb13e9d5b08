#include "gallery/rgb_png_writer.h"

#include "gallery/replace_file.h"

namespace gallery {

void write_rgb_png(const std::string& path, const RgbPicture& picture, const svc::PngText& text) {
  const std::vector<std::uint8_t> bytes = svc::rgb_png_bytes(picture, text);
  replace_file(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace gallery
