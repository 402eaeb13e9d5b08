// attractor-gallery: renders the programs' pictures headless, to PNG files and
// a trial log, or as an atlas of many runs; joins atlas shards; checks the
// recorded runs; draws posters of pictures at any size.
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "gallery/atlas_join.h"
#include "gallery/atlas_render.h"
#include "gallery/gallery_run.h"
#include "gallery/options.h"
#include "gallery/poster_command.h"
#include "gallery/poster_options.h"
#include "gallery/programs.h"
#include "gallery/record_check.h"
#include "gallery/temporary_files.h"

int main(int argc, char** argv) {
  // Ctrl-C or a SIGTERM leaves no temporary of a file being written.
  gallery::end_signals_remove_temporaries();
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "index")
    return gallery::run_index_command(std::vector<std::string>(args.begin() + 1, args.end()));
  if (!args.empty() && args[0] == "poster")
    return gallery::run_poster_command(std::vector<std::string>(args.begin() + 1, args.end()));
  // The programs' names, one a line: for the scripts that go through every program.
  if (args.size() == 1 && args[0] == "--list-programs") {
    for (const gallery::GalleryProgram& program : gallery::gallery_programs()) std::cout << program.description->name << "\n";
    return 0;
  }
  if (!args.empty() && args[0] == "check-record")
    return gallery::run_check_record_command(std::vector<std::string>(args.begin() + 1, args.end()));

  const gallery::Options options = gallery::parse_options(args, svc::SystemClock(), gallery::machine_memory_bytes());
  try {
    switch (options.command) {
      case gallery::Options::Command::exit:
        return options.exit.exit_now();
      case gallery::Options::Command::atlas:
        return gallery::render_atlas(options);
      case gallery::Options::Command::run:
        break;
    }
    return gallery::run_program(options);
  } catch (const std::exception& error) {  // a file, or memory, failed the tool: one line, status 1
    std::cerr << "attractor-gallery: " << error.what() << "\n";
    return 1;
  }
}
