#include "frontend/number_text.h"

#include <algorithm>
#include <charconv>
#include <locale>
#include <sstream>

#include "frontend/echoed_text.h"

namespace svc {
namespace {

// The text without a leading '+', which from_chars does not take; nothing
// when another sign follows it ("+-1", "++1").
std::optional<std::string_view> without_plus(std::string_view text) {
  if (text.empty() || text.front() != '+') return text;
  text.remove_prefix(1);
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) return std::nullopt;
  return text;
}

}  // namespace

std::optional<long long> whole_number(std::string_view text, long long least, long long most) {
  const auto number = without_plus(text);
  if (!number || number->empty()) return std::nullopt;
  const std::string_view digits = number->front() == '-' ? number->substr(1) : *number;
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  long long value = 0;
  const char* end = number->data() + number->size();
  const auto [stop, error] = std::from_chars(number->data(), end, value);
  if (error != std::errc() || stop != end || value < least || value > most) return std::nullopt;
  return value;
}

std::string whole_number_wanted(std::string_view range, std::string_view text) {
  // Digits, however many, after at most one sign: a number in the right form.
  const std::string_view unsigned_digits = text.substr(!text.empty() && (text[0] == '+' || text[0] == '-'));
  const bool digits = !unsigned_digits.empty() && unsigned_digits.find_first_not_of("0123456789") == std::string_view::npos;
  return "a whole number " + std::string(range) + (digits ? "" : " in digits") + ", not " + echoed(text);
}

std::optional<double> real_number(std::string_view text, double low, double high) {
  const auto unsigned_text = without_plus(text);
  if (!unsigned_text) return std::nullopt;
  std::string number(*unsigned_text);
  // A decimal comma, as many locales write it (and format a slider's value).
  if (std::count(number.begin(), number.end(), ',') == 1 && number.find('.') == std::string::npos)
    number[number.find(',')] = '.';
  // Digits, a point and an exponent only: the stream would take "inf", "nan" and hexadecimal too.
  if (number.empty() || number.find_first_not_of("0123456789.eE+-") != std::string::npos) return std::nullopt;
  // A stream in the classic locale, not from_chars: the page's C++ library has
  // no from_chars for doubles, and the point is a point whatever the locale.
  std::istringstream in(number);
  in.imbue(std::locale::classic());
  double value = 0;
  in >> value;
  if (in.fail() || in.peek() != std::char_traits<char>::eof() || !(value >= low && value <= high)) return std::nullopt;
  return value;
}

}  // namespace svc
