/*
 * Binds each program's types and description at compile time into one table of function pointers,
 * so the rest of the tool picks a program at run time by its name. A run goes from the name lookup
 * to that row's instance of run, which passes the program's end key on to the gallery run. For an
 * atlas seed that wants a poster it also passes a capture, which writes the poster file and leaves
 * its CRC in the seed's record.
 */
#include "gallery/programs.h"

#include <filesystem>
#include <stdexcept>

#include "frontend/program_description_json.h"
#include "frontend/screen_digest.h"
#include "gallery/atlas_posters.h"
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
// A seed of an atlas of posters draws the poster of its first picture as that
// picture's trial ends, before the catalogue line that names it is written.
template <class Program, class System, const svc::ProgramDescription& kProgram>
int run(const Options& options, SeedRun* seed_run) {
  const std::string key(kProgram.end_key);
  // A poster needs a seed record to hold its CRC, a size and a directory to write into; lacking
  // one of these, the run goes without a capture.
  if (!seed_run || !options.poster_size || options.out_dir.empty())
    return run_gallery<Program>(options, kProgram.name, key, seed_run);
  const PosterOptions poster = atlas_poster_options(options.program, options.seed, *options.poster_size);
  const std::string path = (std::filesystem::path(options.out_dir) / poster.out).string();
  // The callback holds poster, path and seed_run by reference, so they must outlive the
  // run_gallery call below.
  PictureCapture<Program, System> capture(1, [&](const System& system, long long trial) {
    seed_run->poster_crc32 = svc::crc32_text(rgb_crc32(write_poster(system, poster, trial, path)));
  });
  return run_gallery<Program>(options, kProgram.name, key, seed_run, &capture);
}

template <class Program, class System, const svc::ProgramDescription& kProgram>
int poster(const PosterOptions& options) {
  return render_poster<Program, System>(options, std::string(kProgram.end_key));
}

// A new program needs only a row here; the order of rows is the order of names in program_names.
constexpr GalleryProgram kPrograms[] = {
    {&vortell::kDescription, run<vortell::Vortell, vortell::VortellSystem, vortell::kDescription>,
     poster<vortell::Vortell, vortell::VortellSystem, vortell::kDescription>},
    {&miranth::kDescription, run<miranth::Miranth, miranth::MiranthSystem, miranth::kDescription>,
     poster<miranth::Miranth, miranth::MiranthSystem, miranth::kDescription>},
};

}  // namespace

std::span<const GalleryProgram> gallery_programs() { return kPrograms; }

const GalleryProgram* find_program(std::string_view name) {
  for (const GalleryProgram& program : kPrograms)
    if (program.description->name == name) return &program;
  return nullptr;
}

// An unknown name gives the JSON word null as text, not a null pointer.
std::string program_description_json(std::string_view name) {
  const GalleryProgram* program = find_program(name);
  return program ? svc::description_json(*program->description) : "null";
}

std::string program_names() {
  std::string names;
  // Two names join as "a or b", three as "a, b or c": only the last takes the or.
  for (std::size_t k = 0; k < std::size(kPrograms); ++k)
    names += (k == 0 ? "" : k + 1 == std::size(kPrograms) ? " or " : ", ") + std::string(kPrograms[k].description->name);
  return names;
}

int run_program(const Options& options, SeedRun* seed_run) {
  const GalleryProgram* program = find_program(options.program);
  // An unknown name here is a caller's mistake, so commands must check the name first.
  if (!program) throw std::logic_error("no program " + options.program);
  return program->run(options, seed_run);
}

}  // namespace gallery
