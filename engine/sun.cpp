#include "engine/sun.h"

#include <cmath>

#include "engine/calendar.h"

// Constants written with an f suffix are single-precision values on purpose: the series was fitted
// with them, and they are widened (not recomputed) to double. Unsuffixed constants are double.
// All arithmetic is double.

namespace tg::engine {
namespace {

// One periodic term: amp * sin(phase + rate * T), angles in degrees, T in Julian years.
struct SunTerm {
    double amp;
    double phase;
    double rate;
};

// Periodic terms of the Sun's longitude after the equation of the centre, in order of summation.
// clang-format off
constexpr SunTerm sun_lon_terms[] = {
    {0.02f, 353.06f, 719.981f},
    {-0.0048f, 248.64f, -19.341f},
    {0.002f, 285.0, 329.64f},
    {0.0018f, 334.2f, -4452.67f},
    {0.0018f, 293.7f, -0.2f},
    {0.0015f, 242.4f, 450.37f},
    {0.0008f, 208.0, 659.29f},
    {0.0007f, 53.5, 90.38f},
    {0.0007f, 12.1f, -30.35f},
    {0.0006f, 239.1f, 337.18f},
    {0.0005f, 10.1f, -1.5},
    {0.0005f, 99.1f, -22.81f},
    {0.0004f, 264.8f, 315.56f},
    {0.0004f, 233.8f, 299.3f},
    {-0.0004f, 198.1f, 720.02f},
    {0.0003f, 349.6f, 1079.97f},
    {0.0003f, 241.2f, -44.43f},
};
// clang-format on

// Periodic terms of log10 of the Sun's distance after the first one, amp * cos(phase + rate * T).
// clang-format off
constexpr SunTerm sun_log_r_terms[] = {
    {-0.000091f, 353.1f, 719.98f},
    {0.000013f, 205.8f, 4452.67f},
    {0.000007f, 62.0, 450.4f},
    {0.000007f, 105.0, 329.6f},
};
// clang-format on

double sin_deg(double x) {
    return std::sin(x * deg_to_rad);
}
double cos_deg(double x) {
    return std::cos(x * deg_to_rad);
}

}  // namespace

SunSeries sun_series(double T) {
    SunSeries s;

    // Mean longitude, then the equation of the centre with its slowly shrinking amplitude.
    double lon = 279.036f + 360.00769 * T;
    lon += (1.9159f - 0.00005f * T) * sin_deg(356.531f + 359.991f * T);
    for (const SunTerm& term : sun_lon_terms) lon += term.amp * sin_deg(term.phase + term.rate * T);
    s.lon_unreduced = lon;
    s.lon = lon - 360.0 * fix(lon / 360.0);

    double log_r = (2e-7 * T - 0.007261f) * cos_deg(356.53f + 359.991f * T) + 0.00003f;
    for (const SunTerm& term : sun_log_r_terms) log_r += term.amp * cos_deg(term.phase + term.rate * T);
    s.log_r = log_r;
    return s;
}

double sun_distance_km(double log_r) {
    return std::pow(10.0, log_r) * 1.4959787 * 1e8;
}

}  // namespace tg::engine
