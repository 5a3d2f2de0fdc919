// Floats printed the way the simulator prints them, also where the standard library cannot.
#include "script/float_format.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace quadrop {
namespace {

std::string ByToChars(float value) {
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

TEST(FloatFormatTest, KnownForms) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {0.0f, "0"},
      {-0.0f, "-0"},
      {0.5f, "0.5"},
      {-180.0f, "-180"},
      {0.99999934f, "0.99999934"},
      {2.5e-08f, "2.5e-08"},
      {1e7f, "1e+07"},
      {1234567.0f, "1234567"},
      {0.0001f, "1e-04"},
      {0.001f, "0.001"},
      {100.0f, "100"},
      {1e+38f, "1e+38"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatFloat(c.value), c.text);
    EXPECT_EQ(FormatFloatByPrintf(c.value), c.text);
  }
}

TEST(FloatFormatTest, PrintfFormAgreesWithToCharsEverywhere) {
  // Every power of two (where the gaps to the neighbours differ), the floats the game's angles and
  // fades take, and a million floats of every exponent.
  std::vector<float> values;
  for (int e = -149; e <= 127; ++e) {
    const float p = std::ldexp(1.0f, e);
    values.insert(values.end(), {p, std::nextafter(p, 0.0f), std::nextafter(p, INFINITY)});
  }
  for (int k = -3600; k <= 3600; ++k)
    values.push_back(static_cast<float>(k) / 10.0f);
  for (float alpha = 0.0f; alpha < 1.0f; alpha += 0.01f)
    values.push_back(alpha);
  std::mt19937 random(20261217);
  for (int k = 0; k < 1'000'000; ++k) {
    const auto bits = static_cast<uint32_t>(random());
    const float value = std::bit_cast<float>(bits);
    if (std::isfinite(value)) values.push_back(value);
  }
  values.push_back(std::numeric_limits<float>::max());
  values.push_back(std::numeric_limits<float>::denorm_min());
  int differing = 0;
  for (const float value : values) {
    if (FormatFloatByPrintf(value) != ByToChars(value) && ++differing <= 10) {
      ADD_FAILURE() << std::bit_cast<uint32_t>(value) << ": " << FormatFloatByPrintf(value)
                    << " against " << ByToChars(value);
    }
  }
  EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace quadrop
