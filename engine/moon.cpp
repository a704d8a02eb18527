#include "engine/moon.h"

#include <cmath>
#include <cstddef>
#include <iterator>
#include <span>

#include "engine/calendar.h"

// Constants written with an f suffix are single-precision values on purpose: the series was fitted
// with them, and they are widened (not recomputed) to double. Unsuffixed constants are double.
// All arithmetic is double.

namespace tg::engine {
namespace {

// One periodic term: amp * sin(phase + rate * T) (cos in the parallax series), degrees, T in years.
struct MoonTerm {
    double amp;
    double phase;
    double rate;
};

// Argument correction C-lambda added inside the first longitude term.
// clang-format off
constexpr MoonTerm lon_correction_terms[] = {
    {0.004f, 93.8f, -1.33f},
    {0.002f, 248.6f, -19.34f},
    {0.0006f, 66.0, 0.2f},
    {0.0006f, 249.0, -19.3f},
};
// clang-format on

// Periodic terms of the Moon's longitude, in order of summation (row 1 also takes C-lambda).
// clang-format off
constexpr MoonTerm lon_terms[] = {
    {6.2887f, 338.915, 4771.9886},
    {1.274f, 107.248f, -4133.3536},
    {0.6583f, 51.668f, 8905.3422},
    {0.2136f, 317.831f, 9543.9773},
    {0.1856f, 176.531f, 359.9905},
    {0.114f, 292.463f, 9664.0404},
    {0.0588f, 86.16f, 638.635f},
    {0.0572f, 103.78f, -3773.363},
    {0.0533f, 30.58f, 13677.331},
    {0.0459f, 124.86f, -8545.352},
    {0.041f, 342.38f, 4411.998},
    {0.0348f, 25.83f, 4452.671},
    {0.0305f, 155.45f, 5131.979},
    {0.0153f, 240.79f, 758.698f},
    {0.0125, 271.38f, 14436.029},
    {0.011, 226.45f, -4892.052},
    {0.0107f, 55.58f, -13038.696},
    {0.01, 296.75, 14315.966},
    {0.0085, 34.5, -8266.71},
    // S2 from here.
    {0.0079, 290.7f, -4493.34},
    {0.0068, 228.2f, 9265.33},
    {0.0052, 133.1f, 319.32f},
    {0.005f, 202.4f, 4812.66f},
    {0.0048f, 68.6f, -19.34f},
    {0.004f, 34.1f, 13317.34},
    {0.004f, 9.5, 18449.32},
    {0.004f, 93.8f, -1.33f},
    {0.0039f, 103.3f, 17810.68},
    {0.0037f, 65.1f, 5410.62f},
    {0.0027f, 321.3f, 9183.99f},
    {0.0026f, 174.8f, -13797.39},
    {0.0024f, 82.7f, 998.63f},
    {0.0024f, 4.7f, 9224.66f},
    {0.0022f, 121.4f, -8185.36f},
    {0.0021f, 134.4f, 9903.97f},
    {0.0021f, 173.1f, 719.98f},
    {0.0021f, 100.3f, -3413.37f},
    {0.002f, 248.6f, -19.34f},
    // S3 from here.
    {0.0018f, 98.1f, 4013.29f},
    {0.0016f, 344.1f, 18569.38},
    {0.0012f, 52.1f, -12678.71},
    {0.0011f, 250.3f, 19208.02},
    {0.0009f, 81.0, -8586.0},
    {0.0008f, 207.0, 14037.3f},
    {0.0008f, 31.0, -7906.7f},
    {0.0007f, 346.0, 4052.0},
    {0.0007f, 294.0, -4853.3f},
    {0.0007f, 90.0, 278.6f},
    {0.0006f, 237.0, 1118.7f},
    {0.0005f, 82.0, 22582.7f},
    {0.0005f, 276.0, 19088.0},
    {0.0005f, 73.0, -17450.7f},
    {0.0005f, 112.0, 5091.3f},
    {0.0004f, 116.0, -398.7f},
    {0.0004f, 25.0, -120.1f},
    {0.0004f, 181.0, 9584.7f},
    {0.0004f, 18.0, 720.0},
    {0.0003f, 60.0, -3814.0},
    // S4 from here.
    {0.0003f, 13.0, -3494.7f},
    {0.0003f, 13.0, 18089.3f},
    {0.0003f, 152.0, 5492.0},
    {0.0003f, 317.0, -40.7f},
    {0.0003f, 348.0, 23221.3f},
};
// clang-format on

// Argument correction C-beta added inside the first latitude term.
// clang-format off
constexpr MoonTerm lat_correction_terms[] = {
    {0.0267f, 68.64f, -19.341f},
    {0.0043f, 342.0, -19.36f},
    {0.004f, 93.8f, -1.33f},
    {0.002f, 248.6f, -19.34f},
    {0.0005f, 358.0, -19.4f},
};
// clang-format on

// Periodic terms of the Moon's latitude, in order of summation (row 1 also takes C-beta).
// clang-format off
constexpr MoonTerm lat_terms[] = {
    {5.1282f, 236.231f, 4832.0202},
    {0.2806f, 215.147f, 9604.0088},
    {0.2777f, 77.316f, 60.0316f},
    {0.1732f, 4.563f, -4073.322},
    {0.0554f, 308.98f, 8965.374},
    {0.0463f, 343.48f, 698.667f},
    {0.0326f, 287.9f, 13737.362},
    {0.0172f, 194.06f, 14375.997},
    {0.0093f, 25.6f, -8845.31f},
    {0.0088f, 98.4f, -4711.96f},
    {0.0082f, 1.1f, -3713.33f},
    {0.0043f, 322.4f, 5470.66f},
    {0.0042f, 266.8f, 18509.35},
    {0.0034f, 188.0, -4433.31f},
    {0.0025f, 312.5, 8605.38f},
    {0.0022f, 291.4f, 13377.37},
    {0.0021f, 340.0, 1058.66f},
    {0.0019f, 218.6f, 9244.02f},
    {0.0018f, 291.8f, -8206.68f},
    {0.0018f, 52.8f, 5192.01f},
    // G2 from here.
    {0.0017f, 168.7f, 14496.06},
    {0.0016f, 73.8f, 420.02f},
    {0.0015f, 262.1f, 9284.69f},
    {0.0015f, 31.7f, 9964.0},
    {0.0014f, 260.8f, -299.96},
    {0.0013f, 239.7f, 4472.03f},
    {0.0013f, 30.4f, 379.35f},
    {0.0012f, 304.9f, 4812.68f},
    {0.0012f, 12.4f, -4851.36f},
    {0.0011f, 173.0, 19147.99},
    {0.001f, 312.9f, -12978.66},
    {0.0008f, 1.0, 17870.7f},
    {0.0008f, 190.0, 9724.1f},
    {0.0007f, 22.0, 13098.7f},
    {0.0006f, 117.0, 5590.7f},
    {0.0006f, 47.0, -13617.3f},
    {0.0005f, 22.0, -8485.3f},
    {0.0005f, 150.0, 4193.4f},
    {0.0004f, 119.0, -9483.9f},
    {0.0004f, 246.0, 23281.3f},
    // G3 from here.
    {0.0004f, 301.0, 10242.6f},
    {0.0004f, 126.0, 9325.4f},
    {0.0004f, 104.0, 14097.4f},
    {0.0003f, 340.0, 22642.7f},
    {0.0003f, 270.0, 18149.4f},
    {0.0003f, 358.0, -3353.3f},
    {0.0003f, 148.0, 19268.0},
};
// clang-format on

// Cosine terms of the horizontal parallax after its constant 0.9507.
// clang-format off
constexpr MoonTerm par_terms[] = {
    {0.0518f, 338.92f, 4771.989},
    {0.0095f, 287.2f, -4133.35f},
    {0.0078f, 51.7f, 8905.34f},
    {0.0028f, 317.8f, 9543.98f},
    {0.0009f, 31.0, 13677.3f},
    {0.0005f, 305.0, -8545.4f},
    {0.0004f, 284.0, -3773.4f},
    {0.0003f, 342.0, 4412.0},
};
// clang-format on

static_assert(std::size(lon_terms) == 63 && std::size(lat_terms) == 47 && std::size(par_terms) == 8);

double sin_deg(double x) {
    return std::sin(x * deg_to_rad);
}

// Rows [from, to) of a series added one by one to `sum`, left to right.
double sum_rows(std::span<const MoonTerm> terms, std::size_t from, std::size_t to, double T, double sum) {
    for (std::size_t i = from; i < to; ++i) sum += terms[i].amp * sin_deg(terms[i].phase + terms[i].rate * T);
    return sum;
}

// The first row of a series, with an argument correction added inside its argument.
double first_row(const MoonTerm& term, double T, double correction) {
    return term.amp * sin_deg(term.phase + term.rate * T + correction);
}

}  // namespace

MoonSeries moon_series(double T) {
    MoonSeries m;

    // Longitude: four partial sums, each added left to right, then added in order. The mean term
    // opens S1; rows 1 to 19 (0-based 0..18) complete it.
    m.c_lon = sum_rows(lon_correction_terms, 0, std::size(lon_correction_terms), T, 0.0);
    const double mean = 124.8754 + 4812.67881 * T;
    const double s1 = sum_rows(lon_terms, 1, 19, T, mean + first_row(lon_terms[0], T, m.c_lon));
    const double s2 = sum_rows(lon_terms, 19, 38, T, 0.0);
    const double s3 = sum_rows(lon_terms, 38, 58, T, 0.0);
    const double s4 = sum_rows(lon_terms, 58, 63, T, 0.0);
    m.lon = s1 + s2 + s3 + s4;

    // Latitude: three partial sums (rows 1-20, 21-40, 41-47), no constant term.
    m.c_lat = sum_rows(lat_correction_terms, 0, std::size(lat_correction_terms), T, 0.0);
    const double g1 = sum_rows(lat_terms, 1, 20, T, first_row(lat_terms[0], T, m.c_lat));
    const double g2 = sum_rows(lat_terms, 20, 40, T, 0.0);
    const double g3 = sum_rows(lat_terms, 40, 47, T, 0.0);
    m.lat = g1 + g2 + g3;

    double par = 0.9507f;
    for (const MoonTerm& term : par_terms)
        par += term.amp * std::cos((term.phase + term.rate * T) * deg_to_rad);
    m.par = par;
    return m;
}

double moon_distance_km(double par) {
    return 6378.143 / std::sin(par * deg_to_rad);
}

}  // namespace tg::engine
