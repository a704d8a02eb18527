#include "engine/equatorial.h"

#include <array>
#include <cmath>

#include "engine/calendar.h"

namespace tg::engine {

double obliquity(double T) {
    // T in years, not centuries: the slope and the cubic term make the value drift by degrees over
    // the admitted years (23.39 in 1980, 27.74 in 2079). Every conversion uses it as it stands.
    return 23.452294 - 0.0130125 * T - 1.64e-6 * (T * T) + 5.03e-6 * (T * T * T);
}

namespace {

// sin(J * deg_to_rad) for J = -90..90 and tan(J * deg_to_rad) for J = 0..90, computed once: the scans
// look at whole degrees only, so a table gives the very same values as calling sin and tan each time.
struct WholeDegrees {
    std::array<double, 181> sin{};  // index J + 90
    std::array<double, 91> tan{};   // index J
    WholeDegrees() {
        for (int j = -90; j <= 90; ++j) sin[j + 90] = std::sin(j * deg_to_rad);
        for (int j = 0; j <= 90; ++j) tan[j] = std::tan(j * deg_to_rad);
    }
};

const WholeDegrees& whole_degrees() {
    static const WholeDegrees table;
    return table;
}

}  // namespace

double scan_asin(double x) {
    const auto& sin_of = whole_degrees().sin;
    // First whole degree J = -89..90 whose sine exceeds x; past the end the scan stays at 90.
    int j = -89;
    while (!(x < sin_of[j + 90]) && j < 90) ++j;
    // Linear interpolation in the sine between the bracketing degrees j - 1 and j.
    const double g = sin_of[j + 90];
    const double m = sin_of[j + 89];
    const double h = x - m;
    if (h == 0) return j - 1;
    return (j - 1) + h / (g - m);
}

double scan_atan(double x) {
    const auto& tan_of = whole_degrees().tan;
    // First whole degree J = 1..90 whose tangent exceeds x; past the end the scan stays at 90, where
    // tan(90 * deg_to_rad) is a large finite number (about 6.19e14).
    int j = 1;
    while (!(x < tan_of[j]) && j < 90) ++j;
    const double g = tan_of[j];
    const double m = tan_of[j - 1];
    const double h = x - m;
    if (h == 0) return j - 1;
    const double a = (j - 1) + h / (g - m);
    // A ratio beyond tan(90 * deg_to_rad) (or an infinite one) is still the right angle, not more.
    return a > 90 ? 90.0 : a;
}

Equatorial to_equatorial(double lon, double lat, double T) {
    const double eps = obliquity(T) * deg_to_rad;
    const double cos_b = std::cos(lat * deg_to_rad);
    const double sin_b = std::sin(lat * deg_to_rad);
    const double cos_l = std::cos(lon * deg_to_rad);
    const double sin_l = std::sin(lon * deg_to_rad);
    const double cos_e = std::cos(eps);
    const double sin_e = std::sin(eps);

    // Direction cosines in the equatorial frame.
    const double l = cos_b * cos_l;
    const double m = cos_b * sin_l * cos_e - sin_b * sin_e;
    const double n = cos_b * sin_l * sin_e + sin_b * cos_e;

    Equatorial q;
    q.dec = scan_asin(n);
    // Right ascension from the ratio M/L: the quadrant comes from the signs only, so the result lies
    // in (-90, 90) for L > 0 and in (90, 270) for L < 0, and is never brought into 0..360.
    const double x = m / l;
    double a = scan_atan(std::fabs(x));
    if (x < 0) a = -a;
    q.ra = l < 0 ? a + 180.0 : a;
    return q;
}

}  // namespace tg::engine
