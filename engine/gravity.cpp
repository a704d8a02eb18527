#include "engine/gravity.h"

#include <cmath>
#include <cstdint>

#include "engine/calendar.h"

namespace tg::engine {

namespace {

// Mass ratios to the Earth, single precision; the factor 0.75 is applied in single precision too.
constexpr float sun_mass_ratio = 332946.0f;
constexpr float moon_mass_ratio = 0.0123f;
constexpr float tide_factor = 0.75f;

// Earth's equatorial radius in km, single precision.
constexpr double earth_radius_km = static_cast<double>(6378.14f);  // 6378.14013671875

constexpr double one_third = 0.3333333333333333;

// The station's latitude terms of the tidal bracket and of the altitude, computed once per run.
struct StationTerms {
    double sin_lat = 0;
    double cos_lat = 0;
    double lat_zonal = 0;  // sin^2(lat) - 1/3
    double sin_2lat = 0;
    double cos_lat_sq = 0;  // cos^2(lat)
    double lon = 0;

    explicit StationTerms(const Station& station) {
        const double phi = station.lat * deg_to_rad;
        sin_lat = std::sin(phi);
        cos_lat = std::cos(phi);
        lat_zonal = sin_lat * sin_lat - one_third;
        // (2 lat) * deg_to_rad equals 2 * (lat * deg_to_rad) exactly: doubling only changes the exponent.
        sin_2lat = std::sin(2 * phi);
        cos_lat_sq = cos_lat * cos_lat;
        lon = station.lon;
    }
};

// (0.75 * mass ratio) * a^4 / d^3: the body's tidal scale in km for its noon distance d in km.
double tide_scale(Body body, const DayEphemeris& eph) {
    const float mass = body == Body::Sun ? sun_mass_ratio : moon_mass_ratio;
    const double dist = body == Body::Sun ? eph.sun_dist_km : eph.moon_dist_km;
    const float scaled_mass = tide_factor * mass;
    return static_cast<double>(scaled_mass) * std::pow(earth_radius_km, 4) / std::pow(dist, 3);
}

// A body's sky at minute t: right ascension and declination from its fits, and the declination's
// sine and cosine and the sine of twice the declination. Doubling is exact, so sin(2 * dec_rad) is
// the sine of (2 dec) * deg_to_rad.
inline BodySky body_sky(const DayQuadratic& ra_fit, const DayQuadratic& dec_fit, double t) {
    const double dec_rad = day_value(dec_fit, t) * deg_to_rad;
    return {day_value(ra_fit, t), std::sin(dec_rad), std::cos(dec_rad), std::sin(2 * dec_rad)};
}

inline SkySample sky_sample(const DayFits& fits, double t) {
    return {body_sky(fits.sun_ra_fit, fits.sun_dec_fit, t), body_sky(fits.moon_ra_fit, fits.moon_dec_fit, t)};
}

struct BodyAtMinute {
    double term = 0;      // tide_term, km
    double alt_sine = 0;  // sine of the altitude
};

// One body at minute t: its tidal term K * B and the sine of its altitude, both from the same
// sine and cosine of the declination and cosine of the hour angle. B is evaluated in its expanded form
//   3 (sin^2 dec - 1/3)(sin^2 lat - 1/3) + sin 2dec sin 2lat cos H + cos^2 dec cos^2 lat cos 2H,
// term by term as written; it equals 2 alt_sine^2 - 2/3 up to rounding.
inline BodyAtMinute body_at(const BodySky& sky, double scale, const StationTerms& stn, double gmst0_deg,
                            double t) {
    const double h_rad = hour_angle(gmst0_deg, stn.lon, sky.ra, t) * deg_to_rad;
    const double cos_h = std::cos(h_rad);
    // Doubling is exact: the cosine of (2 H) * deg_to_rad.
    const double cos_2h = std::cos(2 * h_rad);
    const double bracket = 3 * (sky.sin_dec * sky.sin_dec - one_third) * stn.lat_zonal +
                           sky.sin_2dec * stn.sin_2lat * cos_h +
                           sky.cos_dec * sky.cos_dec * stn.cos_lat_sq * cos_2h;
    BodyAtMinute at;
    at.term = scale * bracket;
    // Same expression as alt_sine(), with the latitude's sine and cosine taken once per run.
    at.alt_sine = stn.sin_lat * sky.sin_dec + stn.cos_lat * sky.cos_dec * cos_h;
    return at;
}

// Where the Moon's horizon threshold lies over the whole pass: lo <= moon_threshold(p(t)) <= hi for
// every sample t. A sample pair both above hi (or both below lo) crosses no threshold in that band,
// so the exact threshold is only worked out near the horizon.
struct HorizonBand {
    double lo = -HUGE_VAL;
    double hi = HUGE_VAL;
};

HorizonBand moon_horizon_band(const DayQuadratic& par_fit) {
    // The parallax is a quadratic in t: its extremes over the pass lie at the ends or at the vertex.
    const double first = sample_minute(0);
    const double last = sample_minute(sample_count - 1);
    double p_min = std::fmin(day_value(par_fit, first), day_value(par_fit, last));
    double p_max = std::fmax(day_value(par_fit, first), day_value(par_fit, last));
    if (par_fit.c2 != 0) {
        const double vertex = -par_fit.c1 / (2 * par_fit.c2);
        if (vertex > first && vertex < last) {
            p_min = std::fmin(p_min, day_value(par_fit, vertex));
            p_max = std::fmax(p_max, day_value(par_fit, vertex));
        }
    }
    // The threshold rises with the parallax while 90.58 - p stays within 0..180 degrees (a cosine
    // falling with its angle); outside that, or for a fit that is no number, every sample is exact.
    // The margin covers the rounding of the fit's values at the samples many times over.
    constexpr double margin = 1e-9;
    if (!(p_min > -89 && p_max < 90)) return {};
    return {moon_threshold(p_min) - margin, moon_threshold(p_max) + margin};
}

// The threshold to compare a Moon sample with: exact near the horizon, else any value of the band
// on the far side of both samples, which gives the same (no) event.
inline double moon_threshold_at(const HorizonBand& band, const DayQuadratic& par_fit, double t, double prev,
                                double cur) {
    if (prev > band.hi && cur > band.hi) return band.hi;
    if (prev < band.lo && cur < band.lo) return band.lo;
    return moon_threshold(day_value(par_fit, t));
}

// The pass over the samples with the sky of sample i from `sky_at(i, t)`; every sample is kept in
// `samples` when that is given.
template <class SkyAt>
void run_pass(const DayEphemeris& eph, const DayFits& fits, double gmst0_deg, const Station& station,
              const SkyAt& sky_at, PassResult& result, std::vector<PassSample>* samples) {
    const StationTerms stn(station);
    const double sun_scale = tide_scale(Body::Sun, eph);
    const double moon_scale = tide_scale(Body::Moon, eph);
    const double sun_thr = sun_threshold();
    const HorizonBand moon_band = moon_horizon_band(fits.moon_par_fit);
    RiseSetTracker sun_tracker;
    RiseSetTracker moon_tracker;
    TideHistory history;
    if (samples != nullptr) samples->reserve(sample_count);

    for (int i = 0; i < sample_count; ++i) {
        const double t = sample_minute(i);
        const SkySample& sky = sky_at(i, t);

        const BodyAtMinute sun_at = body_at(sky.sun, sun_scale, stn, gmst0_deg, t);
        const RiseSetEvent sun_event =
            rise_set_step(Body::Sun, t, sun_at.alt_sine, sun_thr, sun_tracker, result.rise_set);

        const BodyAtMinute moon_at = body_at(sky.moon, moon_scale, stn, gmst0_deg, t);
        const double moon_thr =
            moon_threshold_at(moon_band, fits.moon_par_fit, t, moon_tracker.prev_alt_sine, moon_at.alt_sine);
        const RiseSetEvent moon_event =
            rise_set_step(Body::Moon, t, moon_at.alt_sine, moon_thr, moon_tracker, result.rise_set);

        const int extreme_kind = extreme_step(t, sun_at.term + moon_at.term, history, result.extremes);
        if (samples != nullptr) {
            samples->push_back({t, sun_at.term, moon_at.term, sun_at.alt_sine, moon_at.alt_sine, sun_event,
                                moon_event, static_cast<std::int8_t>(extreme_kind)});
        }
    }
}

}  // namespace

float to_micro_gal(float x) {
    // km of the tidal term to micro-gal, all in single precision.
    return x * 9.80665f * 10000.0f * 2.0f;
}

double tide_term(Body body, double t, const DayEphemeris& eph, const DayFits& fits, double gmst0_deg,
                 const Station& station) {
    const SkySample sky = sky_sample(fits, t);
    return body_at(body == Body::Sun ? sky.sun : sky.moon, tide_scale(body, eph), StationTerms(station),
                   gmst0_deg, t)
        .term;
}

void ExtremeList::record(const Extreme& extreme) {
    ++found_;
    int& of_kind = extreme.kind > 0 ? max_found_ : min_found_;
    ++of_kind;
    // Every one of the first ten of all is among the first ten of its kind, so they lead the list.
    if (of_kind <= list_capacity) items_[size_++] = extreme;
}

const Extreme* ExtremeList::find(int kind, int n) const {
    for (std::size_t i = 0; i < size_; ++i) {
        if ((items_[i].kind > 0) == (kind > 0) && n-- == 0) return &items_[i];
    }
    return nullptr;
}

float extreme_range(const ExtremeList& list, int k) {
    const std::span<const Extreme> listed = list.listed();
    if (k < 1 || static_cast<std::size_t>(k) >= listed.size()) {
        return 0.0f;
    }
    const auto i = static_cast<std::size_t>(k);
    return to_micro_gal(listed[i].value - listed[i - 1].value);
}

float extreme_rate(const ExtremeList& list, int k) {
    const std::span<const Extreme> listed = list.listed();
    if (k < 1 || static_cast<std::size_t>(k) >= listed.size()) {
        return 0.0f;
    }
    const auto i = static_cast<std::size_t>(k);
    // Micro-gal per hour from the detection minutes of the two extremes, in single precision.
    const float minutes =
        static_cast<float>(detection_minute(listed[i])) - static_cast<float>(detection_minute(listed[i - 1]));
    return extreme_range(list, k) / minutes * 60.0f;
}

void record_extreme(ExtremeList& list, int kind, double t, double value) {
    // The extreme value belongs to sample t - 1; its minute is the whole minute half a minute after it.
    list.record({kind > 0 ? 1 : -1, event_minute(t), static_cast<float>(value)});
}

PassResult sampling_pass(const DayEphemeris& eph, const DayFits& fits, double gmst0_deg,
                         const Station& station) {
    PassResult result;
    // The sky made sample by sample, where it is used.
    run_pass(
        eph, fits, gmst0_deg, station, [&](int, double t) { return sky_sample(fits, t); }, result,
        &result.samples);
    return result;
}

void fill_day_sky(DaySky& sky, const Date& date) {
    sky.date = date;
    sky.ephemeris = day_ephemeris(date);
    sky.fits = make_day_fits(sky.ephemeris);
    sky.gmst0 = gmst0(date);
    for (int i = 0; i < sample_count; ++i) {
        sky.samples[static_cast<std::size_t>(i)] = sky_sample(sky.fits, sample_minute(i));
    }
}

PassResult station_pass(const DaySky& sky, const Station& station) {
    PassResult result;
    run_pass(
        sky.ephemeris, sky.fits, sky.gmst0, station,
        [&](int i, double) -> const SkySample& { return sky.samples[static_cast<std::size_t>(i)]; }, result,
        nullptr);
    return result;
}

}  // namespace tg::engine
