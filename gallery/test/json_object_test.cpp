// The one JSON writer of the log, the catalogue and the atlas's files.
#include "gallery/json_object.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

namespace gallery {
namespace {

TEST(JsonObject, MembersInOrderWithTheRecordsNumberForms) {
  const std::vector<double> reals = {1, 0.5, -0.7};
  const std::vector<float> singles = {0.023251354694366455f, 0.5f};
  const JsonObject inner = JsonObject().text("end", "limit").real("iteration", 61001);
  EXPECT_EQ(JsonObject()
                .whole("seed", 42)
                .members(inner)
                .members(JsonObject())
                .real("lyapunov", 0.3743669768018629)
                .reals("coefficients", reals)
                .singles("output_weights", singles)
                .reals("none", {})
                .null("picture")
                .line(),
            R"({"seed": 42, "end": "limit", "iteration": 61001, "lyapunov": 0.3743669768018629, )"
            R"("coefficients": [1, 0.5, -0.7], "output_weights": [0.023251354694366455, 0.5], "none": [], )"
            R"("picture": null})"
            "\n");
  EXPECT_EQ(JsonObject().str(), "{}");
  EXPECT_EQ(JsonObject().members(inner).str(), inner.str());
}

// Shortest for doubles; 17 digits for singles, which is not always shortest.
TEST(JsonObject, NumbersReadBackExactly) {
  for (double v : {0.0, 1.0, -0.1, 3.951753371021576, 0.10543873255046968, 1e-300, 61001.0, -1.2,
                   static_cast<double>(0.023251354694366455f)}) {
    const std::string text = json_real(v);
    EXPECT_EQ(std::stod(text), v) << text;
  }
  EXPECT_EQ(json_real(-1.2), "-1.2");
  EXPECT_EQ(json_real(61001), "61001");
  EXPECT_EQ(json_single(0.1f), "0.10000000149011612");
  EXPECT_EQ(json_single(0.37010213732719421f), "0.37010213732719421");  // the shortest is ...2142
  EXPECT_EQ(json_real(static_cast<double>(0.37010213732719421f)), "0.3701021373271942");
  EXPECT_EQ(json_single(-2.0f), "-2");
  for (float v : {0.1f, 1e-30f, 0.43176835775375366f, -7.5f})
    EXPECT_EQ(static_cast<float>(std::stod(json_single(v))), v);
}

// A control character, a quote or a byte that is not UTF-8 in a message or a
// path must not break the line: it stays one JSON value with the same members.
TEST(JsonObject, TextsAreEscapedInFull) {
  EXPECT_EQ(json_string("a\"b\\"), R"("a\"b\\")");
  EXPECT_EQ(json_string("tab\there\nline\x01\x1f/"), R"("tab\there\nline\u0001\u001f/")");
  EXPECT_EQ(json_string("seed \xC2\xB7 12"), "\"seed \xC2\xB7 12\"");  // UTF-8 kept as it is
  EXPECT_EQ(json_string("bad \xFF byte"), "\"bad \xEF\xBF\xBD byte\"");
  const std::string path = std::string("out\n\"dir\"\r/\0x\x7f", 14);
  const std::string line = JsonObject().text("file", path).text("fault", "Overflow").line();
  ASSERT_EQ(line.find('\n'), line.size() - 1) << line;
  const auto read = nlohmann::json::parse(line);
  EXPECT_EQ(read.at("file").get<std::string>(), path);
  EXPECT_EQ(read.at("fault").get<std::string>(), "Overflow");
}

}  // namespace
}  // namespace gallery
