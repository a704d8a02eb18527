#include "tides/constituents.h"

#include <cmath>
#include <numbers>

namespace tg::tides {
namespace {

constexpr double rad = std::numbers::pi / 180.0;
constexpr double deg = 180.0 / std::numbers::pi;

// Hours in a Julian century.
constexpr double century_hours = 36525.0 * 24.0;

// Rates of T0, s, h, p, N and p1 in degrees per hour: the linear terms of the arguments.
constexpr double rate_t0 = 15.0;
constexpr double rate_s = 481267.892 / century_hours;
constexpr double rate_h = 36000.768925 / century_hours;
constexpr double rate_p = 4069.032206 / century_hours;
constexpr double rate_n = -1934.142397 / century_hours;
constexpr double rate_p1 = 1.719175 / century_hours;

// Obliquity of the ecliptic and inclination of the Moon's orbit to the ecliptic (Schureman's values).
constexpr double obliquity = 23.452 * rad;
constexpr double moon_inclination = 5.145 * rad;

constexpr NodalFactor by(Nodal basic, double power = 1) {
    return {basic, power};
}

}  // namespace

// The constituents in the order of a gauge's constants: name, Doodson numbers (tau, s, h, p, N', p1), phase
// quarter, nodal correction.
// clang-format off
const std::array<Constituent, constituent_count> constituents{{
    {"M2",      {2,  0,  0,  0, 0,  0},  0, {by(Nodal::m2)}},
    {"N2",      {2, -1,  0,  1, 0,  0},  0, {by(Nodal::m2)}},
    {"S2",      {2,  2, -2,  0, 0,  0},  0, {}},
    {"K2",      {2,  2,  0,  0, 0,  0},  0, {by(Nodal::k2)}},
    {"2N2",     {2, -2,  0,  2, 0,  0},  0, {by(Nodal::m2)}},
    {"S1",      {1,  1, -1,  0, 0,  0},  0, {}},
    {"K1",      {1,  1,  0,  0, 0,  0}, -1, {by(Nodal::k1)}},
    {"P1",      {1,  1, -2,  0, 0,  0},  1, {}},
    {"O1",      {1, -1,  0,  0, 0,  0},  1, {by(Nodal::o1)}},
    {"Q1",      {1, -2,  0,  1, 0,  0},  1, {by(Nodal::o1)}},
    {"M1",      {1,  0,  0,  1, 0,  0}, -1, {by(Nodal::m1)}},
    {"M4",      {4,  0,  0,  0, 0,  0},  0, {by(Nodal::m2, 2)}},
    {"MM",      {0,  1,  0, -1, 0,  0},  0, {by(Nodal::mm)}},
    {"MF",      {0,  2,  0,  0, 0,  0},  0, {by(Nodal::mf)}},
    {"SA",      {0,  0,  1,  0, 0,  0},  0, {}},
    {"SSA",     {0,  0,  2,  0, 0,  0},  0, {}},
    {"T2",      {2,  2, -3,  0, 0,  1},  0, {}},
    {"J1",      {1,  2,  0, -1, 0,  0}, -1, {by(Nodal::j1)}},
    {"L2",      {2,  1,  0, -1, 0,  0},  2, {by(Nodal::l2)}},
    {"R2",      {2,  2, -1,  0, 0, -1},  2, {}},
    {"2Q1",     {1, -3,  0,  2, 0,  0},  1, {by(Nodal::o1)}},
    {"MSF",     {0,  2, -2,  0, 0,  0},  0, {by(Nodal::m2, -1)}},
    {"MSQM",    {0,  4, -2,  0, 0,  0},  0, {by(Nodal::m2, -1)}},
    {"EP2",     {2, -3,  2,  1, 0,  0},  0, {by(Nodal::m2)}},
    {"M3",      {3,  0,  0,  0, 0,  0},  2, {by(Nodal::m2, 1.5)}},
    {"MU2",     {2, -2,  2,  0, 0,  0},  0, {by(Nodal::m2)}},
    {"MTM",     {0,  3,  0, -1, 0,  0},  0, {by(Nodal::mm)}},
    {"NU2",     {2, -1,  2, -1, 0,  0},  0, {by(Nodal::m2)}},
    {"LAMBDA2", {2,  1, -2,  1, 0,  0},  2, {by(Nodal::m2)}},
    {"MN4",     {4, -1,  0,  1, 0,  0},  0, {by(Nodal::m2, 2)}},
    {"MS4",     {4,  2, -2,  0, 0,  0},  0, {by(Nodal::m2)}},
    {"MKS2",    {2,  0,  2,  0, 0,  0},  0, {by(Nodal::m2), by(Nodal::k2)}},
    {"N4",      {4, -2,  0,  2, 0,  0},  0, {by(Nodal::m2, 2)}},
    {"M6",      {6,  0,  0,  0, 0,  0},  0, {by(Nodal::m2, 3)}},
    {"M8",      {8,  0,  0,  0, 0,  0},  0, {by(Nodal::m2, 4)}},
    {"S4",      {4,  4, -4,  0, 0,  0},  0, {}},
    {"OO1",     {1,  3,  0,  0, 0,  0}, -1, {by(Nodal::oo1)}},
    {"S3",      {3,  3, -3,  0, 0,  0},  2, {}},
    {"MA2",     {2,  0, -1,  0, 0,  0},  0, {}},
    {"MB2",     {2,  0,  1,  0, 0,  0},  0, {}},
    {"T3",      {3,  3, -4,  0, 0,  0},  0, {}},
    {"R3",      {3,  3, -2,  0, 0,  0}, -1, {by(Nodal::k1)}},
    {"RHO1",    {1, -2,  2, -1, 0,  0},  1, {by(Nodal::o1)}},
    {"SGM",     {1, -3,  2,  0, 0,  0},  1, {by(Nodal::o1)}},
    {"3L2",     {2,  1,  0,  0, 0,  0},  0, {by(Nodal::l2)}},
    {"3N2",     {2,  0,  2,  0, 0,  0},  0, {by(Nodal::m2), by(Nodal::k2)}},
    {"2SM2",    {2,  4, -4,  0, 0,  0},  0, {by(Nodal::m2, -1)}},
    {"2MS6",    {6,  2, -2,  0, 0,  0},  0, {by(Nodal::m2, 2)}},
    {"2MK5",    {5,  1,  0,  0, 0,  0}, -1, {by(Nodal::m2, 2), by(Nodal::k1)}},
    {"2MO5",    {5, -1,  0,  0, 0,  0},  1, {by(Nodal::m2, 2), by(Nodal::o1)}},
    // The further constituents of the Japanese tables.
    {"MP1",     {1, -1,  2,  0, 0,  0}, -1, {by(Nodal::m2)}},
    {"CHI1",    {1,  0,  2, -1, 0,  0}, -1, {by(Nodal::j1)}},
    {"PI1",     {1,  1, -3,  0, 0,  1},  1, {}},
    {"PSI1",    {1,  1,  1,  0, 0, -1}, -1, {}},
    {"PHI1",    {1,  1,  2,  0, 0,  0}, -1, {}},
    {"THETA1",  {1,  2, -2,  1, 0,  0}, -1, {by(Nodal::j1)}},
    {"SO1",     {1,  3, -2,  0, 0,  0}, -1, {by(Nodal::o1, -1)}},
    {"OQ2",     {2, -3,  0,  1, 0,  0},  2, {by(Nodal::o1, 2)}},
    {"MNS2",    {2, -3,  2,  1, 0,  0},  0, {by(Nodal::m2, 2)}},
    {"OP2",     {2,  0, -2,  0, 0,  0},  2, {by(Nodal::o1)}},
    {"MSN2",    {2,  3, -2, -1, 0,  0},  0, {by(Nodal::m2, 2)}},
    {"KJ2",     {2,  3,  0, -1, 0,  0}, -2, {by(Nodal::k1), by(Nodal::j1)}},
    {"MO3",     {3, -1,  0,  0, 0,  0},  1, {by(Nodal::m2), by(Nodal::o1)}},
    {"SO3",     {3,  1, -2,  0, 0,  0},  1, {by(Nodal::o1)}},
    {"MK3",     {3,  1,  0,  0, 0,  0}, -1, {by(Nodal::m2), by(Nodal::k1)}},
    {"SK3",     {3,  3, -2,  0, 0,  0}, -1, {by(Nodal::k1)}},
    {"SN4",     {4,  1, -2,  1, 0,  0},  0, {by(Nodal::m2)}},
    {"MK4",     {4,  2,  0,  0, 0,  0},  0, {by(Nodal::m2), by(Nodal::k2)}},
    {"SK4",     {4,  4, -2,  0, 0,  0},  0, {by(Nodal::k2)}},
    {"2MN6",    {6, -1,  0,  1, 0,  0},  0, {by(Nodal::m2, 3)}},
    {"MSN6",    {6,  1, -2,  1, 0,  0},  0, {by(Nodal::m2, 2)}},
    {"2MK6",    {6,  2,  0,  0, 0,  0},  0, {by(Nodal::m2, 2), by(Nodal::k2)}},
    {"2SM6",    {6,  4, -4,  0, 0,  0},  0, {by(Nodal::m2)}},
    {"MSK6",    {6,  4, -2,  0, 0,  0},  0, {by(Nodal::m2), by(Nodal::k2)}},
}};
// clang-format on

Astro astro_at(double jd) {
    const double t = (jd - 2415020.0) / 36525.0;
    const double t2 = t * t;
    const double t3 = t2 * t;
    Astro a;
    // The mean Sun is on the Greenwich meridian at 12:00 UT, when a Julian day begins.
    a.t0 = (jd - std::floor(jd)) * 360.0;
    a.s = 270.437422 + 481267.892 * t + 0.002525 * t2 + 0.0000019 * t3;
    a.h = 279.696678 + 36000.768925 * t + 0.000303 * t2;
    a.p = 334.328019 + 4069.032206 * t - 0.010344 * t2 - 0.0000125 * t3;
    a.n = 259.182533 - 1934.142397 * t + 0.002106 * t2 + 0.0000022 * t3;
    a.p1 = 281.220833 + 1.719175 * t + 0.000453 * t2 + 0.000003 * t3;
    return a;
}

double equilibrium_argument(const Constituent& c, const Astro& a) {
    const auto& d = c.doodson;
    const double tau = a.t0 + a.h - a.s;
    return d[0] * tau + d[1] * a.s + d[2] * a.h + d[3] * a.p - d[4] * a.n + d[5] * a.p1 + 90.0 * c.quarters;
}

double speed_deg_per_hour(const Constituent& c) {
    const auto& d = c.doodson;
    const double tau = rate_t0 + rate_h - rate_s;
    return d[0] * tau + d[1] * rate_s + d[2] * rate_h + d[3] * rate_p - d[4] * rate_n + d[5] * rate_p1;
}

NodalBasics nodal_basics(const Astro& a) {
    const double n = std::remainder(a.n, 360.0) * rad;
    const double w = obliquity;
    const double i = moon_inclination;

    // Inclination I of the Moon's orbit to the equator, and the angles nu (right ascension of the
    // intersection A of the orbit with the equator) and xi (longitude in the orbit of A, counted from
    // the ascending node). atan2 keeps both half-angles in the quadrant of N / 2, so nu and xi stay
    // small and continuous through the node cycle.
    const double cos_big_i = std::cos(i) * std::cos(w) - std::sin(i) * std::sin(w) * std::cos(n);
    const double big_i = std::acos(cos_big_i);
    const double half_sum =
        std::atan2(std::cos(0.5 * (w - i)) * std::sin(0.5 * n), std::cos(0.5 * (w + i)) * std::cos(0.5 * n));
    const double half_diff =
        std::atan2(std::sin(0.5 * (w - i)) * std::sin(0.5 * n), std::sin(0.5 * (w + i)) * std::cos(0.5 * n));
    const double nu = half_sum - half_diff;
    const double xi = n - half_sum - half_diff;
    // nu' and 2 nu'' of the combined lunar and solar K1 and K2 (eqs. 224, 232).
    const double sin_2i = std::sin(2 * big_i);
    const double sin_i2 = std::sin(big_i) * std::sin(big_i);
    const double nu_p = std::atan2(sin_2i * std::sin(nu), sin_2i * std::cos(nu) + 0.3347);
    const double two_nu_pp = std::atan2(sin_i2 * std::sin(2 * nu), sin_i2 * std::cos(2 * nu) + 0.0727);

    const double sin_w2 = std::sin(w) * std::sin(w);
    const double cos_half_i4 = std::pow(std::cos(0.5 * i), 4);
    const double inclination_term = 1 - 1.5 * std::sin(i) * std::sin(i);
    const double cos_half_big_i = std::cos(0.5 * big_i);
    const double sin_half_big_i = std::sin(0.5 * big_i);

    NodalBasics b;
    auto set = [&b](Nodal which, double f, double u_rad) {
        b.basic[static_cast<int>(which)] = {f, u_rad * deg};
    };
    set(Nodal::none, 1, 0);
    set(Nodal::mm, (2.0 / 3.0 - sin_i2) / ((2.0 / 3.0 - sin_w2) * inclination_term), 0);
    set(Nodal::mf, sin_i2 / (sin_w2 * cos_half_i4), -2 * xi);
    const double f_o1 = std::sin(big_i) * cos_half_big_i * cos_half_big_i /
                        (std::sin(w) * std::pow(std::cos(0.5 * w), 2) * cos_half_i4);
    set(Nodal::o1, f_o1, 2 * xi - nu);
    set(Nodal::j1, sin_2i / (std::sin(2 * w) * inclination_term), -nu);
    set(Nodal::oo1,
        std::sin(big_i) * sin_half_big_i * sin_half_big_i /
            (std::sin(w) * std::pow(std::sin(0.5 * w), 2) * cos_half_i4),
        -2 * xi - nu);
    const double f_m2 = std::pow(cos_half_big_i, 4) / (std::pow(std::cos(0.5 * w), 4) * cos_half_i4);
    set(Nodal::m2, f_m2, 2 * xi - 2 * nu);
    set(Nodal::k1, std::sqrt(0.8965 * sin_2i * sin_2i + 0.6001 * sin_2i * std::cos(nu) + 0.1006), -nu_p);
    set(Nodal::k2, std::sqrt(19.0444 * sin_i2 * sin_i2 + 2.7702 * sin_i2 * std::cos(2 * nu) + 0.0981),
        -two_nu_pp);

    // The lunar perigee measured from the intersection A.
    const double big_p = std::remainder(a.p * rad - xi, 2 * std::numbers::pi);
    // L2.
    const double tan_half_i2 = std::pow(std::tan(0.5 * big_i), 2);
    const double inv_ra =
        std::sqrt(1 - 12 * tan_half_i2 * std::cos(2 * big_p) + 36 * tan_half_i2 * tan_half_i2);
    const double r = std::atan2(std::sin(2 * big_p), 1.0 / (6.0 * tan_half_i2) - std::cos(2 * big_p));
    set(Nodal::l2, f_m2 * inv_ra, 2 * xi - 2 * nu - r);
    // M1: Q lies in the quadrant of P, so that Q - p stays a small angle and the perigee, already in
    // M1's Doodson numbers, is not counted twice.
    const double c2 = cos_half_big_i * cos_half_big_i;
    const double inv_qa = std::sqrt(0.25 + 1.5 * cos_big_i / c2 * std::cos(2 * big_p) +
                                    2.25 * cos_big_i * cos_big_i / (c2 * c2));
    const double q = std::atan2((5 * cos_big_i - 1) * std::sin(big_p), (7 * cos_big_i + 1) * std::cos(big_p));
    set(Nodal::m1, f_o1 * inv_qa, xi - nu + std::remainder(q - a.p * rad, 2 * std::numbers::pi));
    return b;
}

NodalCorrection nodal_correction(const Constituent& c, const NodalBasics& basics) {
    NodalCorrection out;
    for (const NodalFactor& factor : c.nodal) {
        if (factor.power == 0) continue;
        const NodalCorrection& one = basics.basic[static_cast<int>(factor.basic)];
        out.f *= std::pow(one.f, std::fabs(factor.power));
        out.u += factor.power * one.u;
    }
    return out;
}

}  // namespace tg::tides
