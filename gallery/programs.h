#pragma once
// The programs the tool renders, each by its description (its name, the key
// that ends it, its atlas's columns) and its run on a memory screen. Every
// command finds a program here by name.
#include <span>
#include <string>
#include <string_view>

#include "frontend/program_description.h"
#include "gallery/gallery_run.h"
#include "gallery/options.h"
#include "gallery/poster_options.h"

namespace gallery {

struct GalleryProgram {
  const svc::ProgramDescription* description;
  // Runs the program as `options` ask (exit status 0, or 1 after a fault);
  // with `seed_run`, as a seed of an atlas (see run_gallery).
  int (*run)(const Options& options, SeedRun* seed_run);
  // Draws the poster that `options` ask for (poster_render.h).
  int (*poster)(const PosterOptions& options);
};

std::span<const GalleryProgram> gallery_programs();

// The program of that name, or null.
const GalleryProgram* find_program(std::string_view name);

// The description of the program of that name as a JSON object
// (svc::description_json), or null when there is none.
std::string program_description_json(std::string_view name);

// "vortell or miranth", for help and errors.
std::string program_names();

// Runs the program that options.program names (one of gallery_programs()).
int run_program(const Options& options, SeedRun* seed_run = nullptr);

}  // namespace gallery
