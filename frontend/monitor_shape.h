#pragma once
// How the 320 × 200 screen maps onto a picture of another size, as a 4:3
// monitor shows it: each screen column (row) becomes a run of whole picture
// columns (rows), the runs as even as they can be, nearest neighbour, sharp.
namespace svc {

// The first picture column (row) that shows screen column (row) `i` of
// `count` (320 or 200), when the screen fills `length` picture columns (rows)
// starting at `area`; i = count gives the end of the last run.
constexpr int monitor_start(int area, int i, int length, int count) {
  return area + (i * length + count - 1) / count;
}

}  // namespace svc
