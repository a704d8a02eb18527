// Comparing computed values with reference values written to a given number of digits.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace tg::engine::testing {

// Half a unit of the last digit written in `text` ("0.0071179821" -> 5e-11; "152066364.0" -> 0.05).
inline double half_last_digit(const char* text) {
    const char* dot = std::strchr(text, '.');
    const int decimals = dot ? static_cast<int>(std::strspn(dot + 1, "0123456789")) : 0;
    return 0.5 * std::pow(10.0, -decimals);
}

// Passes when `actual` rounds to the digits of `expected`; the failure shows both and the difference.
inline ::testing::AssertionResult agrees_to_given_digits(double actual, const char* expected) {
    const double want = std::strtod(expected, nullptr);
    const double tol = half_last_digit(expected) * (1 + 1e-9);
    const double diff = actual - want;
    if (std::fabs(diff) <= tol) return ::testing::AssertionSuccess();
    char buf[200];
    std::snprintf(buf, sizeof buf, "expected %s, actual %.17g, difference %.3g (allowed %.3g)", expected,
                  actual, diff, tol);
    return ::testing::AssertionFailure() << buf;
}

// Passes when `actual` is the very double written in `expected` (a value given to full precision).
inline ::testing::AssertionResult is_exactly(double actual, const char* expected) {
    const double want = std::strtod(expected, nullptr);
    if (actual == want) return ::testing::AssertionSuccess();
    char buf[200];
    std::snprintf(buf, sizeof buf, "expected %s, actual %.17g, difference %.3g", expected, actual,
                  actual - want);
    return ::testing::AssertionFailure() << buf;
}

}  // namespace tg::engine::testing
