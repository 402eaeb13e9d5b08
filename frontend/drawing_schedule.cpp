#include "frontend/drawing_schedule.h"

namespace svc {

std::uint64_t chunks_due(std::uint64_t chunks, const PictureProgress& progress) {
  const std::uint64_t done = progress.done, whole = progress.whole;
  if (whole == 0 || done >= whole) return chunks;
  // chunks · done / whole without overflow (for a whole below 2^32): the
  // whole multiples of `whole` first, then the rest, whose product is below whole².
  return chunks / whole * done + chunks % whole * done / whole;
}

}  // namespace svc
