// Our zlib stream, read back by zlib itself: every kind of input gives back
// its bytes, matches are found (runs, far repeats), codes stay within 15 bits.
#include "frontend/deflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> inflated(const std::vector<std::uint8_t>& stream, std::size_t size) {
  std::vector<std::uint8_t> out(size + 1);
  uLongf length = out.size();
  EXPECT_EQ(uncompress(out.data(), &length, stream.data(), stream.size()), Z_OK);
  out.resize(length);
  return out;
}

std::vector<std::uint8_t> random_bytes(std::size_t n, unsigned seed, int most = 255) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> byte(0, most);
  std::vector<std::uint8_t> data(n);
  for (auto& b : data) b = static_cast<std::uint8_t>(byte(random));
  return data;
}

// Byte k (0 … 24) about Fibonacci(k) times, shuffled: optimal Huffman codes
// of these counts are longer than deflate's 15 bits.
std::vector<std::uint8_t> skewed_bytes() {
  std::vector<std::uint8_t> data;
  long long a = 1, b = 1;
  for (int k = 0; k < 25; ++k, b = a + b, a = b - a) data.insert(data.end(), static_cast<std::size_t>(a), static_cast<std::uint8_t>(k));
  std::shuffle(data.begin(), data.end(), std::mt19937(7));
  return data;
}

struct Case {
  std::string name;
  std::vector<std::uint8_t> data;
  double most_ratio;  // the stream's size over the data's, at most
};

TEST(Deflate, ZlibReadsBackEveryKindOfInput) {
  std::vector<std::uint8_t> far = random_bytes(30000, 3);
  far.insert(far.end(), far.begin(), far.end());  // repeats 30,000 bytes back, near the window's edge
  std::vector<std::uint8_t> words;
  for (int k = 0; k < 5000; ++k)
    for (char c : std::string("attractor ") + std::to_string(k % 97)) words.push_back(static_cast<std::uint8_t>(c));
  const std::vector<Case> cases = {
      {"empty", {}, 100},
      {"one byte", {42}, 100},
      {"three bytes", {1, 2, 3}, 100},
      {"a long zero run", std::vector<std::uint8_t>(1000000, 0), 0.01},
      {"random, many blocks", random_bytes(300000, 1), 1.01},
      {"few values", random_bytes(200000, 2, 3), 0.35},
      {"a far repeat", far, 0.55},
      {"text", words, 0.2},
      {"skewed counts", skewed_bytes(), 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::uint8_t> stream = svc::zlib_compress(c.data.data(), c.data.size());
    EXPECT_EQ(inflated(stream, c.data.size()), c.data);
    EXPECT_LE(static_cast<double>(stream.size()), c.most_ratio * static_cast<double>(c.data.size()) + 32);
  }
}

TEST(Deflate, Crc32IsPngs) {
  const std::vector<std::uint8_t> data = random_bytes(100001, 5);
  EXPECT_EQ(svc::crc32_update(0, data.data(), data.size()), crc32(0, data.data(), static_cast<uInt>(data.size())));
  // Continued over two parts as over the whole.
  const std::uint32_t half = svc::crc32_update(0, data.data(), 50000);
  EXPECT_EQ(svc::crc32_update(half, data.data() + 50000, data.size() - 50000), svc::crc32_update(0, data.data(), data.size()));
  const std::uint8_t iend[] = {'I', 'E', 'N', 'D'};
  EXPECT_EQ(svc::crc32_update(0, iend, 4), 0xAE426082u);
}

}  // namespace
