#include "programs.h"

#include <stdexcept>

#include "miranth.h"
#include "vortell.h"

namespace gallery {
namespace {

// Each program ends the way a person ends it: vortell by any key, miranth by
// Escape read at a trial's start.
constexpr GalleryProgram kPrograms[] = {
    {"vortell", [](const Options& o, SeedRun* s) { return run_gallery<vortell::Vortell>(o, "vortell", "x", s); }},
    {"miranth",
     [](const Options& o, SeedRun* s) { return run_gallery<miranth::Miranth>(o, "miranth", std::string(miranth::kEscape), s); }},
};

}  // namespace

std::span<const GalleryProgram> gallery_programs() { return kPrograms; }

const GalleryProgram* find_program(std::string_view name) {
  for (const GalleryProgram& program : kPrograms)
    if (program.name == name) return &program;
  return nullptr;
}

std::string program_names() {
  std::string names;
  for (std::size_t k = 0; k < std::size(kPrograms); ++k)
    names += (k == 0 ? "" : k + 1 == std::size(kPrograms) ? " or " : ", ") + std::string(kPrograms[k].name);
  return names;
}

int run_program(const Options& options, SeedRun* seed_run) {
  const GalleryProgram* program = find_program(options.program);
  if (!program) throw std::logic_error("no program " + options.program);
  return program->run(options, seed_run);
}

}  // namespace gallery
