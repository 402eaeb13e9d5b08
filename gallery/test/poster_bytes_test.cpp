// A poster's bytes on every machine: the command's PNG files of a few small
// posters, as CRC-32s of the whole files made on amd64. The cross builds
// (tools/cross: i386, and arm64 with the software extended type under qemu)
// run this test too, so each of them must make the same bytes. A change that
// alters posters on purpose takes the new values from the failure messages,
// made on amd64.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "frontend/screen_digest.h"
#include "gallery/poster_command.h"
#include "gallery/test/temporary_directory.h"

namespace gallery {
namespace {

class PosterBytes : public testing::TemporaryDirectoryTest {};

TEST_F(PosterBytes, SameOnEveryMachine) {
  struct Case {
    std::vector<std::string> args;
    std::uint32_t crc;
  };
  // Both programs, two seeds each, 8 bits and 16.
  const std::vector<Case> cases = {
      {{"vortell", "--seed", "1"}, 0xf65ef16b},
      {{"vortell", "--seed", "2"}, 0xe5496743},
      {{"miranth", "--seed", "1"}, 0xad4f81d4},
      {{"miranth", "--seed", "2"}, 0xe7e2bb3e},
      {{"miranth", "--seed", "3", "--depth", "16"}, 0x6994e451},
  };
  // The PNG names the command that makes it, its --out too: the same name in every run.
  const auto was = std::filesystem::current_path();
  std::filesystem::current_path(dir());
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--size", "320x240", "--density", "4", "--jobs", "2", "--out", "poster.png"});
    ASSERT_EQ(run_poster_command(args), 0);
    std::ifstream in("poster.png", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    const std::uint32_t crc = svc::crc32_of(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    std::string name;
    for (const std::string& a : c.args) name += " " + a;
    EXPECT_EQ(crc, c.crc) << name << ": 0x" << std::hex << crc << std::dec << " (" << bytes.size() << " bytes)";
  }
  std::filesystem::current_path(was);
}

}  // namespace
}  // namespace gallery
