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

struct BodyFits {
    const DayQuadratic* ra = nullptr;
    const DayQuadratic* dec = nullptr;
    double scale = 0;  // tide_scale
};

BodyFits body_fits(Body body, const DayEphemeris& eph, const DayFits& fits) {
    if (body == Body::Sun) {
        return {&fits.sun_ra_fit, &fits.sun_dec_fit, tide_scale(body, eph)};
    }
    return {&fits.moon_ra_fit, &fits.moon_dec_fit, tide_scale(body, eph)};
}

struct BodyAtMinute {
    double term = 0;      // tide_term, km
    double alt_sine = 0;  // sine of the altitude
};

// One body at minute t: its tidal term K * B and the sine of its altitude, both from the same
// sine and cosine of the declination and cosine of the hour angle. B is evaluated in its expanded form
//   3 (sin^2 dec - 1/3)(sin^2 lat - 1/3) + sin 2dec sin 2lat cos H + cos^2 dec cos^2 lat cos 2H,
// term by term as written; it equals 2 alt_sine^2 - 2/3 up to rounding.
BodyAtMinute body_at(const BodyFits& body, const StationTerms& stn, double gmst0_deg, double t) {
    const double ra = day_value(*body.ra, t);
    const double dec = day_value(*body.dec, t);
    const double h = hour_angle(gmst0_deg, stn.lon, ra, t);
    const double dec_rad = dec * deg_to_rad;
    const double h_rad = h * deg_to_rad;
    const double sin_dec = std::sin(dec_rad);
    const double cos_dec = std::cos(dec_rad);
    const double cos_h = std::cos(h_rad);
    // Doubling is exact, so these are the sines and cosines of (2 dec) * deg_to_rad and (2 H) * deg_to_rad.
    const double sin_2dec = std::sin(2 * dec_rad);
    const double cos_2h = std::cos(2 * h_rad);
    const double bracket = 3 * (sin_dec * sin_dec - one_third) * stn.lat_zonal +
                           sin_2dec * stn.sin_2lat * cos_h + cos_dec * cos_dec * stn.cos_lat_sq * cos_2h;
    BodyAtMinute at;
    at.term = body.scale * bracket;
    // Same expression as alt_sine(), with the latitude's sine and cosine taken once per run.
    at.alt_sine = stn.sin_lat * sin_dec + stn.cos_lat * cos_dec * cos_h;
    return at;
}

}  // namespace

float to_micro_gal(float x) {
    // km of the tidal term to micro-gal, all in single precision.
    return x * 9.80665f * 10000.0f * 2.0f;
}

double tide_term(Body body, double t, const DayEphemeris& eph, const DayFits& fits, double gmst0_deg,
                 const Station& station) {
    return body_at(body_fits(body, eph, fits), StationTerms(station), gmst0_deg, t).term;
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

int extreme_step(double t, double tide_total, TideHistory& history, ExtremeList& list) {
    history.tide_prev2 = history.tide_prev1;
    history.tide_prev1 = history.tide_now;
    history.tide_now = tide_total;
    // The first two samples only fill the history.
    if (history.tide_prev2 == 0) {
        return 0;
    }
    // Strict both ways: a value equal to a neighbour (a flat top) is no extreme.
    int kind = 0;
    if (history.tide_prev1 < history.tide_prev2 && history.tide_prev1 < history.tide_now) {
        kind = -1;
    } else if (history.tide_prev1 > history.tide_prev2 && history.tide_prev1 > history.tide_now) {
        kind = 1;
    }
    if (kind != 0) {
        record_extreme(list, kind, t, history.tide_prev1);
    }
    return kind;
}

PassResult sampling_pass(const DayEphemeris& eph, const DayFits& fits, double gmst0_deg,
                         const Station& station) {
    PassResult result;
    const StationTerms stn(station);
    const BodyFits sun = body_fits(Body::Sun, eph, fits);
    const BodyFits moon = body_fits(Body::Moon, eph, fits);
    const double sun_thr = sun_threshold();
    RiseSetTracker sun_tracker;
    RiseSetTracker moon_tracker;
    TideHistory history;

    for (int i = 0; i < sample_count; ++i) {
        const double t = sample_minute(i);
        PassSample& s = result.samples[static_cast<std::size_t>(i)];
        s.t = t;

        const BodyAtMinute sun_at = body_at(sun, stn, gmst0_deg, t);
        s.sun_term = sun_at.term;
        s.sun_alt_sine = sun_at.alt_sine;
        s.sun_event = rise_set_step(Body::Sun, t, sun_at.alt_sine, sun_thr, sun_tracker, result.rise_set);

        const BodyAtMinute moon_at = body_at(moon, stn, gmst0_deg, t);
        s.moon_term = moon_at.term;
        s.moon_alt_sine = moon_at.alt_sine;
        const double moon_thr = moon_threshold(day_value(fits.moon_par_fit, t));
        s.moon_event =
            rise_set_step(Body::Moon, t, moon_at.alt_sine, moon_thr, moon_tracker, result.rise_set);

        s.extreme_kind =
            static_cast<std::int8_t>(extreme_step(t, sun_at.term + moon_at.term, history, result.extremes));
        s.tide_prev2 = history.tide_prev2;
        s.tide_prev1 = history.tide_prev1;
        s.tide_now = history.tide_now;
    }
    return result;
}

}  // namespace tg::engine
