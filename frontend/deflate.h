#pragma once
// A zlib stream (RFC 1950, deflate of RFC 1951) of our own making, so that
// the same data gives the same bytes on every machine and in every build:
// the native tool and the page's WebAssembly write one poster alike, which
// no library's version can promise. LZ77 over a 32 KiB window by hash chains
// of bounded depth, each block in Huffman codes made from its own counts.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace svc {

std::vector<std::uint8_t> zlib_compress(const std::uint8_t* data, std::size_t size);

// The CRC-32 of PNG chunks and gzip (polynomial 0xEDB88320), continuing from `crc`.
std::uint32_t crc32_update(std::uint32_t crc, const std::uint8_t* data, std::size_t size);

}  // namespace svc
