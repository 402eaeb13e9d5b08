#pragma once
// One JSON object on one line, as the trial log, the catalogue and the atlas's
// files write them: members in the order they are added, ", " between them and
// ": " after each name. Texts are escaped in full (quotes, backslashes, control
// characters; bytes that are not UTF-8 become U+FFFD), so that any message or
// name keeps the line one JSON value. Numbers keep the exact forms the records
// and their readers compare as text.
#include <span>
#include <string>
#include <string_view>

namespace gallery {

class JsonObject {
 public:
  JsonObject& whole(std::string_view name, long long value);
  // The shortest text that reads back as the same double ("61001", "-1.2").
  JsonObject& real(std::string_view name, double value);
  JsonObject& reals(std::string_view name, std::span<const double> values);
  // Single values widened to double, with 17 significant digits ("%.17g"):
  // they read back exactly, in the form of the reference trial logs (which is
  // not always the shortest form of `real`).
  JsonObject& singles(std::string_view name, std::span<const float> values);
  JsonObject& text(std::string_view name, std::string_view value);
  JsonObject& null(std::string_view name);
  // A member whose value is JSON text already (an object, an array).
  JsonObject& json(std::string_view name, std::string_view value);
  // The members of `other`, here in their order.
  JsonObject& members(const JsonObject& other);

  // "{...}", and the same with a newline: one line of a JSON Lines file.
  std::string str() const { return "{" + members_ + "}"; }
  std::string line() const { return "{" + members_ + "}\n"; }

 private:
  std::string& next(std::string_view name);
  std::string members_;
};

// The number and text forms alone.
std::string json_real(double value);
std::string json_single(float value);
std::string json_string(std::string_view value);

}  // namespace gallery
