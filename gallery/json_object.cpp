/*
 * Builds the object directly as text: each adder has next write the separator and the name, then
 * appends the value to the same string, so members stand in the order of the calls. The free
 * functions give the forms of single values.
 */
#include "gallery/json_object.h"

#include <charconv>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace gallery {

std::string json_real(double value) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value);
  // to_chars writes no terminator, so the string is made from the range it reports.
  return std::string(text, result.ptr);
}

std::string json_single(float value) {
  char text[32];
  // The float is widened first: 0.1f is written as 0.10000000149011612.
  std::snprintf(text, sizeof text, "%.17g", static_cast<double>(value));
  return text;
}

std::string json_string(std::string_view value) {
  // A path or a message may hold any bytes; replaced, they cannot make the line unreadable.
  return nlohmann::json(std::string(value)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Leaves the text open after the colon; the caller must append exactly one value before another
// member is added.
std::string& JsonObject::next(std::string_view name) {
  if (!members_.empty()) members_ += ", ";
  members_ += json_string(name);
  members_ += ": ";
  return members_;
}

JsonObject& JsonObject::whole(std::string_view name, long long value) {
  next(name) += std::to_string(value);
  return *this;
}

JsonObject& JsonObject::real(std::string_view name, double value) {
  next(name) += json_real(value);
  return *this;
}

JsonObject& JsonObject::reals(std::string_view name, std::span<const double> values) {
  std::string& out = next(name) += "[";
  // Element 0 gets no separator, and an empty span gives [].
  for (std::size_t k = 0; k < values.size(); ++k) (out += k ? ", " : "") += json_real(values[k]);
  out += "]";
  return *this;
}

JsonObject& JsonObject::singles(std::string_view name, std::span<const float> values) {
  std::string& out = next(name) += "[";
  for (std::size_t k = 0; k < values.size(); ++k) (out += k ? ", " : "") += json_single(values[k]);
  out += "]";
  return *this;
}

JsonObject& JsonObject::text(std::string_view name, std::string_view value) {
  next(name) += json_string(value);
  return *this;
}

JsonObject& JsonObject::json(std::string_view name, std::string_view value) {
  // Goes in unescaped, so the caller must pass one valid JSON value.
  next(name) += value;
  return *this;
}

JsonObject& JsonObject::null(std::string_view name) {
  next(name) += "null";
  return *this;
}

JsonObject& JsonObject::members(const JsonObject& other) {
  // Without this, an empty `other` would leave a dangling separator.
  if (other.members_.empty()) return *this;
  if (!members_.empty()) members_ += ", ";
  members_ += other.members_;
  return *this;
}

}  // namespace gallery
