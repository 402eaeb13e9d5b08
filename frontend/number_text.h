#pragma once
// Numbers as people write them on a command line: a whole number in decimal
// digits, a real number in decimal or with an exponent (2.5, 1e3, .5, and
// 2,5 with a decimal comma), either with a leading '+'. Hexadecimal, "inf",
// "nan", spaces and trailing words are refused.
#include <optional>
#include <string>
#include <string_view>

namespace svc {

// A whole number within [least, most], or nothing.
std::optional<long long> whole_number(std::string_view text, long long least, long long most);

// What a refusal says a whole number must be: "a whole number from 1 to 8,
// not '0'", with "in digits" when the text was written in another form
// ("1e3", "2.0").
std::string whole_number_wanted(std::string_view range, std::string_view text);

// A real number within [low, high], or nothing.
std::optional<double> real_number(std::string_view text, double low, double high);

}  // namespace svc
