#pragma once
// The words of a command line read against the options a CLI::App declares,
// before CLI11 stores them, so that each refusal is said in the commands' own
// words and names what the person wrote:
//   - an option that takes a value takes the next word, or the rest of its
//     own word after '='; a next word that starts with -- is not taken (the
//     option lacks its value), nor is an empty value;
//   - a switch (--fullscreen) takes no value, not even --fullscreen=yes;
//   - an option with a value is given once; a switch may be repeated;
//   - words that are no option fill the command's words (PROGRAM, RECORD...)
//     in order, and all after a lone -- are such words.
// -h/--help and --version are not read here: they win wherever they stand.
#include <CLI/CLI.hpp>

#include <string>
#include <vector>

namespace svc {

// The words as CLI11 is to parse them (each value as --name=value, the
// command's own words after --); throws UsageError for the first word that is
// wrong, in the order given, or for a required word or option not given.
std::vector<std::string> checked_words(const CLI::App& app, const std::vector<std::string>& args);

}  // namespace svc
