#include "script/float_format.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace quadrop {

namespace {

// The significant digits of a decimal and the power of ten of its first digit: 1.25e-3 is
// {"125", -3}.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

bool ReadsBackAs(const Decimal& decimal, bool negative, float value) {
  std::string text = negative ? "-" : "";
  text += decimal.digits.substr(0, 1) + "." + decimal.digits.substr(1);
  text += "e" + std::to_string(decimal.exponent);
  return std::strtof(text.c_str(), nullptr) == value;
}

// The decimal one unit of its last digit away, up or down, with as many digits.
Decimal Neighbour(Decimal decimal, bool up) {
  std::string& d = decimal.digits;
  int k = static_cast<int>(d.size()) - 1;
  if (up) {
    while (k >= 0 && d[static_cast<size_t>(k)] == '9')
      d[static_cast<size_t>(k--)] = '0';
    if (k < 0) {
      d = "1" + d.substr(0, d.size() - 1);
      ++decimal.exponent;
    } else {
      ++d[static_cast<size_t>(k)];
    }
  } else {
    while (k >= 0 && d[static_cast<size_t>(k)] == '0')
      d[static_cast<size_t>(k--)] = '9';
    --d[static_cast<size_t>(k)];
    if (d.front() == '0') {
      d = d.substr(1) + "9";
      --decimal.exponent;
    }
  }
  return decimal;
}

// The fewest significant digits that read back to `value` (finite, not zero, positive), and of
// those the decimal nearest to it.
Decimal Shortest(float value) {
  std::array<char, 32> text{};
  for (int count = 1;; ++count) {
    std::snprintf(text.data(), text.size(), "%.*e", count - 1, static_cast<double>(value));
    const std::string nearest(text.data());
    const size_t e = nearest.find('e');
    Decimal decimal;
    for (size_t k = 0; k < e; ++k) {
      if (nearest[k] != '.') decimal.digits += nearest[k];
    }
    decimal.exponent = std::atoi(nearest.c_str() + e + 1);
    if (ReadsBackAs(decimal, false, value)) return decimal;
    // Next to a power of two the floats around are unevenly far apart: the nearest decimal of
    // this many digits may miss while the one beside it on the far side still reads back.
    for (const bool up : {true, false}) {
      if (!up && decimal.digits == "1" + std::string(decimal.digits.size() - 1, '0')) continue;
      const Decimal beside = Neighbour(decimal, up);
      if (ReadsBackAs(beside, false, value)) return beside;
    }
  }
}

}  // namespace

std::string FormatFloatByPrintf(float value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  if (value == 0.0f) return std::signbit(value) ? "-0" : "0";
  const bool negative = value < 0;
  const float magnitude_value = std::fabs(value);
  Decimal decimal = Shortest(magnitude_value);
  std::string& digits = decimal.digits;
  while (digits.size() > 1 && digits.back() == '0')
    digits.pop_back();
  const int exponent = decimal.exponent;

  // Scientific: d[.ddd]e±XX, the exponent in two digits at least.
  std::string scientific = digits.substr(0, 1);
  if (digits.size() > 1) scientific += "." + digits.substr(1);
  const int magnitude = std::abs(exponent);
  scientific += exponent < 0 ? "e-" : "e+";
  if (magnitude < 10) scientific += '0';
  scientific += std::to_string(magnitude);

  // Plain: the digits with the point where the exponent puts it. A whole number longer than its
  // significant digits is written exactly, as it is as long either way.
  std::string plain;
  const int point = exponent + 1;  // digits before the point
  if (point <= 0) {
    plain = "0." + std::string(static_cast<size_t>(-point), '0') + digits;
  } else if (point >= static_cast<int>(digits.size())) {
    std::array<char, 64> whole{};
    std::snprintf(whole.data(), whole.size(), "%.0f", static_cast<double>(magnitude_value));
    plain = whole.data();
  } else {
    plain = digits.substr(0, static_cast<size_t>(point)) + "." +
            digits.substr(static_cast<size_t>(point));
  }
  const std::string& shorter = scientific.size() < plain.size() ? scientific : plain;
  return negative ? "-" + shorter : shorter;
}

std::string FormatFloat(float value) {
#if defined(__cpp_lib_to_chars)
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
#else
  return FormatFloatByPrintf(value);
#endif
}

}  // namespace quadrop
