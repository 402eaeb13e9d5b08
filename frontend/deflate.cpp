/*
 * Compresses bytes into a zlib stream and computes the CRC-32. zlib_compress turns the input into
 * literals and matches, and hands them over in blocks to write_block, which counts them, builds
 * Huffman codes from the counts and writes the codes' lengths before the symbols. One BitWriter
 * serves the whole stream, so a block may begin in the middle of a byte; it is flushed once,
 * before the Adler-32 checksum is appended. crc32_update stands apart from this path.
 */
#include "frontend/deflate.h"

#include <algorithm>
#include <array>

namespace svc {
namespace {

// Must stay a power of two: positions are masked with kWindow - 1 to index the ring of chain
// links.
constexpr std::size_t kWindow = 1u << 15;
constexpr std::size_t kMinMatch = 3, kMaxMatch = 258;
// Candidates tried for each match: more compresses a little better and costs
// time on the long zero runs of a poster's background.
constexpr int kChainDepth = 24;
// Symbols a block holds before its codes are made anew.
constexpr std::size_t kBlockSymbols = 1u << 16;
// Literals take symbols 0 to 255, and the length codes start at 257.
constexpr int kEndOfBlock = 256;

// The smallest length of each code; the extra bits hold what is above it. Length 20 is index 12
// (base 19), with 1 in two extra bits.
constexpr std::array<std::uint16_t, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                       31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                       2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// Distance 100 is index 13 (base 97), with 3 in five extra bits. The last code reaches 24577 +
// 8191 = 32768, just the window.
constexpr std::array<std::uint16_t, 30> kDistanceBase = {1,    2,    3,    4,    5,    7,     9,     13,    17,  25,
                                                         33,   49,   65,   97,   129,  193,   257,   385,   513, 769,
                                                         1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<std::uint8_t, 30> kDistanceExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                         6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order in which the code-length code's lengths are sent.
constexpr std::array<std::uint8_t, 19> kCodeLengthOrder = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

// LZ77's output: a literal byte, or a match of `length` bytes `distance` back.
struct Symbol {
  std::uint16_t length;  // 0 for a literal
  std::uint16_t value;   // the literal, or the distance
};

// Packs bits into bytes from the low end up. At most 7 bits stay pending between calls, so a put
// of up to 32 more fits the 64-bit buffer.
class BitWriter {
 public:
  explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
  // The low `count` bits of `bits`, first bit first.
  void put(std::uint32_t bits, int count) {
    // `bits` must have nothing set above `count`, or it would spoil the bits put next.
    buffer_ |= static_cast<std::uint64_t>(bits) << filled_;
    filled_ += count;
    while (filled_ >= 8) {
      out_.push_back(static_cast<std::uint8_t>(buffer_));
      buffer_ >>= 8;
      filled_ -= 8;
    }
  }
  // Pads the last byte with zero bits. Bytes may be appended straight to the output only after
  // this.
  void flush() {
    if (filled_ > 0) out_.push_back(static_cast<std::uint8_t>(buffer_));
    buffer_ = 0;
    filled_ = 0;
  }

 private:
  std::vector<std::uint8_t>& out_;
  std::uint64_t buffer_ = 0;
  int filled_ = 0;
};

// The index into the length tables, for a length of at least 3. The search runs from the top, so
// 258 finds its own code 28 and not code 27, whose range would also reach it.
int length_code(std::size_t length) {
  int k = 28;
  while (kLengthBase[k] > length) --k;
  return k;
}
int distance_code(std::size_t distance) {
  int k = 29;
  while (kDistanceBase[k] > distance) --k;
  return k;
}

// Huffman code lengths of at most `limit` bits for the counts. Ties go by
// symbol and leaves before joined nodes, so that the lengths depend on the
// counts alone. At least two symbols get a code, so every code is complete.
std::vector<std::uint8_t> code_lengths(std::vector<std::uint32_t> counts, int limit) {
  const std::size_t n = counts.size();
  int used = 0;
  for (std::size_t s = 0; s < n && used < 2; ++s) used += counts[s] > 0;
  // The lowest unused symbols fill up the pair: a block without matches gets distance codes 0 and
  // 1, of one bit each.
  for (std::size_t s = 0; s < n && used < 2; ++s)
    if (counts[s] == 0) counts[s] = 1, ++used;
  std::vector<std::uint8_t> lengths(n, 0);
  for (;;) {
    std::vector<std::size_t> leaves;
    for (std::size_t s = 0; s < n; ++s)
      if (counts[s] > 0) leaves.push_back(s);
    std::sort(leaves.begin(), leaves.end(),
              [&](std::size_t a, std::size_t b) { return counts[a] != counts[b] ? counts[a] < counts[b] : a < b; });
    // Nodes 0 … m−1 are the leaves in that order; joined nodes follow, in
    // the order they are made, which is also the order of their weights.
    const std::size_t m = leaves.size();
    // Joining m leaves two at a time makes m - 1 more nodes; the last one is the root.
    std::vector<std::uint64_t> weight(2 * m - 1);
    std::vector<std::size_t> parent(2 * m - 1, 0);
    for (std::size_t k = 0; k < m; ++k) weight[k] = counts[leaves[k]];
    std::size_t next_leaf = 0, next_joined = m, made = m;
    // Leaves and joined nodes are two queues, each already in rising weight, so the lightest node
    // is at the front of one of them and no heap is needed. Counts 1, 1, 2 join the two ones first
    // and give lengths 2, 2, 1.
    const auto take = [&]() {
      if (next_leaf < m && (next_joined == made || weight[next_leaf] <= weight[next_joined])) return next_leaf++;
      return next_joined++;
    };
    while (made < 2 * m - 1) {
      const std::size_t a = take(), b = take();
      weight[made] = weight[a] + weight[b];
      parent[a] = parent[b] = made;
      ++made;
    }
    std::vector<int> depth(2 * m - 1, 0);
    int deepest = 0;
    // A parent is made after its children and has a higher index, so going down from the root
    // finds each parent's depth already set.
    for (std::size_t k = 2 * m - 1; k-- > 0;)
      if (k != 2 * m - 2) deepest = std::max(deepest, depth[k] = depth[parent[k]] + 1);
    if (deepest <= limit) {
      for (std::size_t k = 0; k < m; ++k) lengths[leaves[k]] = static_cast<std::uint8_t>(depth[k]);
      return lengths;
    }
    // A used symbol keeps a count of at least 1 and so never loses its code. The loop ends because
    // the counts at worst all become 1, and that even tree is at most 9 deep for 286 symbols and 5
    // for 19, within the limits of 15 and 7.
    for (std::uint32_t& c : counts)  // flatter counts until the deepest code fits
      if (c > 0) c = std::max<std::uint32_t>(1, c / 2);
  }
}

// The canonical codes of the lengths, bit-reversed as deflate sends them.
std::vector<std::uint16_t> canonical_codes(const std::vector<std::uint8_t>& lengths) {
  std::array<std::uint16_t, 16> count{}, next{};
  for (std::uint8_t l : lengths)
    if (l) ++count[l];
  std::uint16_t code = 0;
  // The first code of each length follows from the number of shorter ones. Lengths 2, 1, 2 give
  // next[1] = 0 and next[2] = 2, so the codes are 10, 0, 11 before reversal.
  for (int bits = 1; bits < 16; ++bits) next[bits] = code = static_cast<std::uint16_t>((code + count[bits - 1]) << 1);
  std::vector<std::uint16_t> codes(lengths.size(), 0);
  for (std::size_t s = 0; s < lengths.size(); ++s) {
    const int l = lengths[s];
    if (!l) continue;
    std::uint16_t c = next[l]++, reversed = 0;
    // A decoder reads a Huffman code from its top bit, while BitWriter sends the low bit first.
    for (int b = 0; b < l; ++b, c >>= 1) reversed = static_cast<std::uint16_t>(reversed << 1 | (c & 1));
    codes[s] = reversed;
  }
  return codes;
}

struct Code {
  // Must be declared before `codes`, which is built from it: members are initialized in the order
  // of declaration.
  std::vector<std::uint8_t> lengths;
  std::vector<std::uint16_t> codes;
  Code(const std::vector<std::uint32_t>& counts, int limit)
      : lengths(code_lengths(counts, limit)), codes(canonical_codes(lengths)) {}
  void put(BitWriter& out, std::size_t symbol) const { out.put(codes[symbol], lengths[symbol]); }
};

// The code lengths of both codes, run-length coded: (symbol, extra bits) pairs.
std::vector<std::pair<int, int>> run_lengths(const std::vector<std::uint8_t>& lengths) {
  std::vector<std::pair<int, int>> runs;
  for (std::size_t k = 0; k < lengths.size();) {
    const int l = lengths[k];
    std::size_t run = 1;
    while (k + run < lengths.size() && lengths[k + run] == l) ++run;
    k += run;
    if (l == 0) {
      // Symbol 18 stands for 11 to 138 zeros and 17 for 3 to 10. A run of 140 becomes one 18 with
      // extra 127, then two plain zeros.
      for (; run >= 11; run -= std::min<std::size_t>(run, 138)) runs.push_back({18, static_cast<int>(std::min<std::size_t>(run, 138) - 11)});
      if (run >= 3) runs.push_back({17, static_cast<int>(run - 3)}), run = 0;
    } else {
      // Symbol 16 repeats the length before it, so that length goes out once first. Eight 5s
      // become 5, then 16 with extra 3 for six more, then 5.
      runs.push_back({l, 0}), --run;
      for (; run >= 3; run -= std::min<std::size_t>(run, 6)) runs.push_back({16, static_cast<int>(std::min<std::size_t>(run, 6) - 3)});
    }
    for (; run > 0; --run) runs.push_back({l, 0});
  }
  return runs;
}

// Goes over the symbols twice, first to count and then to write, as the decoder needs the codes
// ahead of the data.
void write_block(BitWriter& out, const std::vector<Symbol>& symbols, bool last) {
  std::vector<std::uint32_t> literal_counts(286, 0), distance_counts(30, 0);
  for (const Symbol& s : symbols) {
    if (s.length == 0) {
      ++literal_counts[s.value];
    } else {
      ++literal_counts[257 + length_code(s.length)];
      ++distance_counts[distance_code(s.value)];
    }
  }
  // The end mark is written once per block and needs a code as well; its count also keeps hlit
  // from falling below 257.
  ++literal_counts[kEndOfBlock];
  const Code literals(literal_counts, 15), distances(distance_counts, 15);
  std::size_t hlit = 286, hdist = 30;
  while (hlit > 257 && literals.lengths[hlit - 1] == 0) --hlit;
  while (hdist > 1 && distances.lengths[hdist - 1] == 0) --hdist;
  // Both lists are coded as one sequence, so a run may cross from the literal lengths into the
  // distance lengths.
  std::vector<std::uint8_t> both(literals.lengths.begin(), literals.lengths.begin() + static_cast<std::ptrdiff_t>(hlit));
  both.insert(both.end(), distances.lengths.begin(), distances.lengths.begin() + static_cast<std::ptrdiff_t>(hdist));
  const std::vector<std::pair<int, int>> runs = run_lengths(both);
  std::vector<std::uint32_t> run_counts(19, 0);
  for (const auto& [symbol, extra] : runs) ++run_counts[symbol];
  // The limit is 7 because each of these lengths is sent in three bits.
  const Code lengths_code(run_counts, 7);
  std::size_t hclen = 19;
  while (hclen > 4 && lengths_code.lengths[kCodeLengthOrder[hclen - 1]] == 0) --hclen;

  out.put(last ? 1 : 0, 1);
  out.put(2, 2);  // Huffman codes of the block's own
  out.put(static_cast<std::uint32_t>(hlit - 257), 5);
  out.put(static_cast<std::uint32_t>(hdist - 1), 5);
  out.put(static_cast<std::uint32_t>(hclen - 4), 4);
  for (std::size_t k = 0; k < hclen; ++k) out.put(lengths_code.lengths[kCodeLengthOrder[k]], 3);
  for (const auto& [symbol, extra] : runs) {
    lengths_code.put(out, static_cast<std::size_t>(symbol));
    if (symbol >= 16) out.put(static_cast<std::uint32_t>(extra), symbol == 16 ? 2 : symbol == 17 ? 3 : 7);
  }
  for (const Symbol& s : symbols) {
    if (s.length == 0) {
      literals.put(out, s.value);
      continue;
    }
    const int l = length_code(s.length), d = distance_code(s.value);
    literals.put(out, static_cast<std::size_t>(257 + l));
    out.put(s.length - kLengthBase[l], kLengthExtra[l]);
    distances.put(out, static_cast<std::size_t>(d));
    out.put(s.value - kDistanceBase[d], kDistanceExtra[d]);
  }
  literals.put(out, kEndOfBlock);
}

// `a` is 1 plus the sum of the bytes and `b` the sum of every value `a` takes. Bytes 1, 2 give a =
// 4 and b = 6, so 0x00060004; no bytes give 1.
std::uint32_t adler32(const std::uint8_t* data, std::size_t size) {
  std::uint32_t a = 1, b = 0;
  while (size > 0) {
    const std::size_t n = std::min<std::size_t>(size, 5552);  // sums that cannot overflow before the modulo
    for (std::size_t k = 0; k < n; ++k) b += a += data[k];
    a %= 65521, b %= 65521;
    data += n, size -= n;
  }
  return b << 16 | a;
}

}  // namespace

std::vector<std::uint8_t> zlib_compress(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> out = {0x78, 0x9C};  // deflate, a 32 KiB window; check bits
  BitWriter bits(out);
  constexpr std::size_t kHashSize = 1u << 15;
  // head holds the latest position of each hash, and previous links a position to the one before
  // it with the same hash; -1 ends a chain.
  std::vector<std::int64_t> head(kHashSize, -1), previous(kWindow, -1);
  const auto hash = [&](std::size_t i) {
    return ((static_cast<std::size_t>(data[i]) << 10) ^ (static_cast<std::size_t>(data[i + 1]) << 5) ^ data[i + 2]) &
           (kHashSize - 1);
  };
  const auto insert = [&](std::size_t i) {
    // The hash reads three bytes, so the last two positions are never entered.
    if (i + kMinMatch > size) return;
    const std::size_t h = hash(i);
    // Overwrites the link of position i - 32768. The search at i runs before this insert, so that
    // position can still be matched at the full window distance.
    previous[i & (kWindow - 1)] = head[h];
    head[h] = static_cast<std::int64_t>(i);
  };
  std::vector<Symbol> symbols;
  symbols.reserve(kBlockSymbols);
  std::size_t i = 0;
  while (i < size) {
    std::size_t best = 0, best_distance = 0;
    if (i + kMinMatch <= size) {
      const std::size_t most = std::min(kMaxMatch, size - i);
      // Candidates come nearest first and only a longer match replaces the best, so equal lengths
      // keep the smaller distance.
      std::int64_t candidate = head[hash(i)];
      for (int tries = kChainDepth; candidate >= 0 && tries > 0 && i - static_cast<std::size_t>(candidate) <= kWindow;
           --tries) {
        const std::uint8_t* a = data + candidate;
        const std::uint8_t* b = data + i;
        // best is below `most` here, since a match of full length leaves the loop, so both reads
        // stay inside the data.
        if (a[best] == b[best]) {  // only a longer match is of use
          // The match may run on past i into the bytes it is itself to produce. 300 zeros become
          // one literal, a match of 258 at distance 1 and one of 41.
          std::size_t length = 0;
          while (length < most && a[length] == b[length]) ++length;
          if (length > best) {
            best = length;
            best_distance = i - static_cast<std::size_t>(candidate);
            if (length == most) break;
          }
        }
        candidate = previous[static_cast<std::size_t>(candidate) & (kWindow - 1)];
      }
    }
    // Different triples can share a hash, so a candidate may match in fewer than three bytes; the
    // byte then goes out as a literal.
    if (best >= kMinMatch) {
      symbols.push_back({static_cast<std::uint16_t>(best), static_cast<std::uint16_t>(best_distance)});
      // Positions inside the match are entered too, so that later matches can start there.
      for (std::size_t k = 0; k < best; ++k) insert(i + k);
      i += best;
    } else {
      symbols.push_back({0, data[i]});
      insert(i);
      ++i;
    }
    // A block that fills just as the input ends is left for the final call, so the last block is
    // empty only for empty input. Chains are kept between blocks, and matches may reach back into
    // earlier ones.
    if (symbols.size() == kBlockSymbols && i < size) {
      write_block(bits, symbols, false);
      symbols.clear();
    }
  }
  write_block(bits, symbols, true);
  bits.flush();
  const std::uint32_t check = adler32(data, size);
  // The checksum is of the uncompressed data, highest byte first.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(check >> shift));
  return out;
}

// Start with crc 0. The inversion on entry undoes the one on return, so feeding data in pieces
// gives the same result as in one call, and a size of 0 returns `crc` unchanged.
std::uint32_t crc32_update(std::uint32_t crc, const std::uint8_t* data, std::size_t size) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      // Eight one-bit steps give the effect of a whole byte, so the loop over the data needs one
      // lookup per byte.
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (std::size_t k = 0; k < size; ++k) crc = table[(crc ^ data[k]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

}  // namespace svc
