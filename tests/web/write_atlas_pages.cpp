// Writes an atlas directory's pages and explorer from its atlas.json and
// catalogue, as attractor-gallery does after a render: for the tests that
// make up a whole-seed catalogue without its 65,536 pictures.
//   write_atlas_pages DIR
#include <exception>
#include <iostream>

#include "gallery/atlas_pages.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: write_atlas_pages DIR\n";
    return 2;
  }
  try {
    gallery::write_atlas_pages(argv[1]);
  } catch (const std::exception& error) {
    std::cerr << "write_atlas_pages: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
