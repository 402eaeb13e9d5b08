#include "gallery/programs.h"

#include <stdexcept>

#include "frontend/program_description_json.h"
#include "gallery/poster_render.h"
#include "miranth/miranth.h"
#include "miranth/miranth_description.h"
#include "miranth/poster_system.h"
#include "vortell/poster_system.h"
#include "vortell/vortell.h"
#include "vortell/vortell_description.h"

namespace gallery {
namespace {

// Each program ends the way a person ends it, by the key its description names.
template <class Program, const svc::ProgramDescription& kProgram>
int run(const Options& options, SeedRun* seed_run) {
  return run_gallery<Program>(options, kProgram.name, std::string(kProgram.end_key), seed_run);
}

template <class Program, class System, const svc::ProgramDescription& kProgram>
int poster(const PosterOptions& options) {
  return render_poster<Program, System>(options, std::string(kProgram.end_key));
}

constexpr GalleryProgram kPrograms[] = {
    {&vortell::kDescription, run<vortell::Vortell, vortell::kDescription>,
     poster<vortell::Vortell, vortell::VortellSystem, vortell::kDescription>, vortell::kPosterDensity},
    {&miranth::kDescription, run<miranth::Miranth, miranth::kDescription>,
     poster<miranth::Miranth, miranth::MiranthSystem, miranth::kDescription>, miranth::kPosterDensity},
};

}  // namespace

std::span<const GalleryProgram> gallery_programs() { return kPrograms; }

const GalleryProgram* find_program(std::string_view name) {
  for (const GalleryProgram& program : kPrograms)
    if (program.description->name == name) return &program;
  return nullptr;
}

std::string program_description_json(std::string_view name) {
  const GalleryProgram* program = find_program(name);
  return program ? svc::description_json(*program->description) : "null";
}

std::string program_names() {
  std::string names;
  for (std::size_t k = 0; k < std::size(kPrograms); ++k)
    names += (k == 0 ? "" : k + 1 == std::size(kPrograms) ? " or " : ", ") + std::string(kPrograms[k].description->name);
  return names;
}

int run_program(const Options& options, SeedRun* seed_run) {
  const GalleryProgram* program = find_program(options.program);
  if (!program) throw std::logic_error("no program " + options.program);
  return program->run(options, seed_run);
}

}  // namespace gallery
