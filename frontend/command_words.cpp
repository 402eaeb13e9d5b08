/*
 * Rewrites a command line into one unambiguous form for CLI11, or throws UsageError at the first
 * fault it meets. One pass sorts the words into options, each joined to its value, and plain
 * words. The plain words are then counted against the command's places, and last comes the check
 * for required options. So a bad option is reported before a missing or surplus word.
 */
#include "frontend/command_words.h"

#include <algorithm>
#include <map>

#include "frontend/command_exit.h"
#include "frontend/echoed_text.h"

namespace svc {
namespace {

bool takes_value(const CLI::Option& option) { return option.get_items_expected_max() > 0; }

// What the help calls an option's value (DIR, N) or a command's word (PROGRAM).
std::string value_name(const CLI::Option& option) {
  const std::string type = option.get_type_name();
  return type.empty() ? "a value" : type;
}

// The options by the names they are written with: "--seed", "-h".
std::map<std::string, const CLI::Option*> options_by_name(const CLI::App& app) {
  std::map<std::string, const CLI::Option*> named;
  for (const CLI::Option* option : app.get_options()) {
    for (const std::string& name : option->get_lnames()) named["--" + name] = option;
    for (const std::string& name : option->get_snames()) named["-" + name] = option;
  }
  return named;
}

// A lone "-" and an empty word are plain words, but "-5" counts as an option.
bool is_option_word(const std::string& word) { return word.size() > 1 && word[0] == '-'; }

}  // namespace

std::vector<std::string> checked_words(const CLI::App& app, const std::vector<std::string>& args) {
  const auto named = options_by_name(app);
  std::vector<const CLI::Option*> places;  // the command's own words, in order
  for (const CLI::Option* option : app.get_options())
    if (option->get_positional() && !option->nonpositional()) places.push_back(option);

  std::vector<std::string> options_out, words;
  // Keyed by the option and not by its spelling, so a short and a long name of one option together
  // count as given twice.
  std::map<const CLI::Option*, bool> given;
  bool only_words = false;
  for (std::size_t k = 0; k < args.size(); ++k) {
    const std::string& word = args[k];
    if (only_words || !is_option_word(word)) {
      words.push_back(word);
      continue;
    }
    if (word == "--") {
      only_words = true;
      continue;
    }
    // Only words that start with -- are split, at their first '=': "--a=b=c" gives the name "--a"
    // and the value "b=c".
    const std::size_t equals = word.rfind("--", 0) == 0 ? word.find('=') : std::string::npos;
    const std::string name = word.substr(0, equals);
    const auto found = named.find(name);
    if (found == named.end()) throw UsageError{"unknown option " + echoed(name)};
    const CLI::Option& option = *found->second;
    if (!takes_value(option)) {
      if (equals != std::string::npos)
        throw UsageError{name + " takes no value, not " + echoed(word.substr(equals + 1))};
      options_out.push_back(name);
      continue;
    }
    std::string value;
    if (equals != std::string::npos) {
      value = word.substr(equals + 1);
    } else {
      if (k + 1 == args.size()) throw UsageError{name + " needs " + value_name(option) + " after it"};
      // A next word with a single dash is still taken, so a negative number can be a value.
      if (args[k + 1].rfind("--", 0) == 0)
        throw UsageError{name + " needs " + value_name(option) + " after it, not the option " + echoed(args[k + 1])};
      value = args[++k];
    }
    if (value.empty()) throw UsageError{name + " needs " + value_name(option) + ", not an empty word"};
    if (given[&option]) throw UsageError{name + " is given twice"};
    given[&option] = true;
    options_out.push_back(name + "=" + value);
  }

  // The command's words fill its places in order; the last may take many.
  std::size_t used = 0;
  for (const CLI::Option* place : places) {
    const auto most = static_cast<std::size_t>(place->get_items_expected_max());
    // `used` never passes words.size(), so the subtraction cannot wrap below zero.
    const std::size_t taken = std::min(most, words.size() - used);
    if (taken == 0 && place->get_required())
      throw UsageError{place->get_name() + " is missing: " + place->get_description()};
    used += taken;
  }
  // Three words left over name the first and add "(and 2 more)".
  if (used < words.size()) {
    const std::string& first = words[used];
    std::string message = first.empty() ? "unexpected empty argument" : "unexpected argument " + echoed(first);
    if (const std::size_t more = words.size() - used - 1) message += " (and " + std::to_string(more) + " more)";
    throw UsageError{message};
  }
  for (const CLI::Option* option : app.get_options())
    if (option->nonpositional() && option->get_required() && !given[option])
      throw UsageError{option->get_name() + " " + value_name(*option) + " is missing: " + option->get_description()};

  // The -- keeps a plain word that begins with a dash from being parsed as an option.
  if (!words.empty()) {
    options_out.push_back("--");
    options_out.insert(options_out.end(), words.begin(), words.end());
  }
  return options_out;
}

}  // namespace svc
