// Ecliptic to equatorial conversion with the engine's whole-degree inverse sine and tangent.
#pragma once

namespace tg::engine {

struct Equatorial {
    double ra = 0;   // right ascension, degrees, in (-90, 270): never brought into 0..360
    double dec = 0;  // declination, degrees
};

// Obliquity of the ecliptic in degrees for the time argument T in years (not centuries).
double obliquity(double T);

// Inverse sine by a scan of whole degrees and linear interpolation in the sine; -1 <= x <= 1.
double scan_asin(double x);

// Inverse tangent in [0, 90] by a scan of whole degrees and linear interpolation; x >= 0.
double scan_atan(double x);

// (lambda, beta) in degrees, lambda of any size, to (alpha, delta) with the obliquity of T.
Equatorial to_equatorial(double lon, double lat, double T);

}  // namespace tg::engine
