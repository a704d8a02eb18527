#include "engine/gravity.h"

#include <cmath>
#include <cstdint>
#include <utility>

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

// A body at minute t at the station, all but the cosine of twice its hour angle: the hour angle
// (radians), its cosine, the sine of the altitude, and the tidal bracket
//   B = 3 (sin^2 dec - 1/3)(sin^2 lat - 1/3) + sin 2dec sin 2lat cos H + cos^2 dec cos^2 lat cos 2H
// as `first` (its first two terms) plus `coef` (cos^2 dec cos^2 lat) times cos 2H. B is evaluated in
// this expanded form term by term as written; it equals 2 alt_sine^2 - 2/3 up to rounding.
struct BodyParts {
    double h_rad = 0;
    double cos_h = 0;
    double alt_sine = 0;
    double first = 0;
    double coef = 0;
};

// A body's parts at the station for a given cosine of its hour angle (h_rad left 0).
inline BodyParts parts_at(const BodySky& sky, const StationTerms& stn, double cos_h) {
    BodyParts p;
    p.cos_h = cos_h;
    // Same expression as alt_sine(), with the latitude's sine and cosine taken once per run.
    p.alt_sine = stn.sin_lat * sky.sin_dec + stn.cos_lat * sky.cos_dec * p.cos_h;
    p.first =
        3 * (sky.sin_dec * sky.sin_dec - one_third) * stn.lat_zonal + sky.sin_2dec * stn.sin_2lat * p.cos_h;
    p.coef = sky.cos_dec * sky.cos_dec * stn.cos_lat_sq;
    return p;
}

inline BodyParts body_parts(const BodySky& sky, const StationTerms& stn, double gmst0_deg, double t) {
    const double h_rad = hour_angle(gmst0_deg, stn.lon, sky.ra, t) * deg_to_rad;
    BodyParts p = parts_at(sky, stn, std::cos(h_rad));
    p.h_rad = h_rad;
    return p;
}

// The body's tide_term K * B (km) with the cosine of twice the hour angle.
inline double body_term(const BodyParts& p, double scale, double cos_2h) {
    return scale * (p.first + p.coef * cos_2h);
}

// The cosine of (2 H) * deg_to_rad: doubling the radians is exact.
inline double cos_2h(const BodyParts& p) {
    return std::cos(2 * p.h_rad);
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

// The rise and set detection of a pass: both bodies' trackers and thresholds.
class Horizons {
  public:
    explicit Horizons(const DayFits& fits)
        : sun_threshold_(sun_threshold()),
          moon_band_(moon_horizon_band(fits.moon_par_fit)),
          par_fit_(fits.moon_par_fit) {}

    // The Sun's step, then the Moon's, at sample minute t; records the events found.
    std::pair<RiseSetEvent, RiseSetEvent> step(double t, double sun_alt_sine, double moon_alt_sine,
                                               RiseSetList& list) {
        const RiseSetEvent sun = rise_set_step(Body::Sun, t, sun_alt_sine, sun_threshold_, sun_, list);
        const double moon_threshold =
            moon_threshold_at(moon_band_, par_fit_, t, moon_.prev_alt_sine, moon_alt_sine);
        const RiseSetEvent moon = rise_set_step(Body::Moon, t, moon_alt_sine, moon_threshold, moon_, list);
        return {sun, moon};
    }

  private:
    double sun_threshold_;
    HorizonBand moon_band_;
    const DayQuadratic& par_fit_;
    RiseSetTracker sun_;
    RiseSetTracker moon_;
};

// One sample of a station pass: its altitudes and tide_total made with the hour angles' cosines by
// angle addition ("near" values), and its bodies' parts and tide_total to the bit once some decision
// needs them.
struct LazySample {
    double t = 0;
    int index = -1;  // -1: a sample before the first, whose tide_total is an exact zero
    double sun_alt = 0;
    double moon_alt = 0;
    double near = 0;
    bool parts_known = false;
    BodyParts sun;
    BodyParts moon;
    bool total_known = true;
    double total = 0;
};

// The pass of one station over a shared sky (see station_pass). Every decision is that of
// sampling_pass on the exact values: a comparison is made on near values only when their distance
// exceeds what the near values can be off by, else on the exact values.
class LazyPass {
  public:
    LazyPass(const DaySky& sky, const Station& station)
        : sky_(sky),
          stn_(station),
          sun_scale_(tide_scale(Body::Sun, sky.ephemeris)),
          moon_scale_(tide_scale(Body::Moon, sky.ephemeris)),
          sun_threshold_(sun_threshold()),
          moon_band_(moon_horizon_band(sky.fits.moon_par_fit)),
          // The cosine of an hour angle by angle addition stands within about 1e-14 of the library's
          // cosine of the hour angle as compute_day rounds it (the two angles differ by a few
          // roundings of numbers below 1000 degrees). An altitude's sine then stands within about
          // 2e-14 of the exact one, and a tide total within (K_sun + K_moon) * 1e-13 (through
          // 2 cos^2 H - 1 and B, coefficients at most 1). The bounds allow ten times that or more.
          alt_bound_(1e-12),
          total_bound_((sun_scale_ + moon_scale_) * 1e-12) {
        const double lon_rad = station.lon * deg_to_rad;
        cos_lon_ = std::cos(lon_rad);
        sin_lon_ = std::sin(lon_rad);
    }

    PassResult run() {
        PassResult result;
        for (int i = 0; i < sample_count; ++i) {
            LazySample& now = recent_[static_cast<std::size_t>(i % 3)];
            LazySample& prev1 = recent_[static_cast<std::size_t>((i + 2) % 3)];
            LazySample& prev2 = recent_[static_cast<std::size_t>((i + 1) % 3)];
            make(now, i);
            if (now.t >= 1.0 && now.t <= 1440.0) {
                sun_step(prev1, now, result.rise_set);
                moon_step(prev1, now, result.rise_set);
            }
            extreme_step(prev2, prev1, now, result.extremes);
        }
        return result;
    }

  private:
    void make(LazySample& s, int i) {
        const auto at = static_cast<std::size_t>(i);
        const SkySample& sky = sky_.samples[at];
        const SkyHours& hours = sky_.hours[at];
        s.t = sample_minute(i);
        s.index = i;
        const BodyParts sun = parts_at(sky.sun, stn_, hours.sun.cos * cos_lon_ - hours.sun.sin * sin_lon_);
        const BodyParts moon =
            parts_at(sky.moon, stn_, hours.moon.cos * cos_lon_ - hours.moon.sin * sin_lon_);
        s.sun_alt = sun.alt_sine;
        s.moon_alt = moon.alt_sine;
        s.near = body_term(sun, sun_scale_, 2 * sun.cos_h * sun.cos_h - 1) +
                 body_term(moon, moon_scale_, 2 * moon.cos_h * moon.cos_h - 1);
        s.parts_known = false;
        s.total_known = false;
    }

    // The sample's bodies' parts to the bit, as sampling_pass makes them.
    void know_parts(LazySample& s) const {
        if (s.parts_known) return;
        const SkySample& sky = sky_.samples[static_cast<std::size_t>(s.index)];
        s.sun = body_parts(sky.sun, stn_, sky_.gmst0, s.t);
        s.moon = body_parts(sky.moon, stn_, sky_.gmst0, s.t);
        s.parts_known = true;
    }

    double exact_total(LazySample& s) const {
        if (!s.total_known) {
            know_parts(s);
            s.total =
                body_term(s.sun, sun_scale_, cos_2h(s.sun)) + body_term(s.moon, moon_scale_, cos_2h(s.moon));
            s.total_known = true;
        }
        return s.total;
    }

    // The sign of the exact altitude's sine less the threshold (0 when equal or unordered).
    int side(LazySample& s, Body body, double threshold) const {
        const double d = (body == Body::Sun ? s.sun_alt : s.moon_alt) - threshold;
        if (d > alt_bound_) return 1;
        if (d < -alt_bound_) return -1;
        know_parts(s);
        const double exact = body == Body::Sun ? s.sun.alt_sine : s.moon.alt_sine;
        return exact > threshold ? 1 : (exact < threshold ? -1 : 0);
    }

    // rise_set_step on the exact altitudes of the samples before and at `now`.
    void horizon_step(Body body, LazySample& prev, LazySample& now, double threshold,
                      RiseSetList& list) const {
        const int before = side(prev, body, threshold);
        if (before == 0) return;
        const int after = side(now, body, threshold);
        if (before > 0 && after < 0) {
            list.record({body, RiseSetEvent::Set, event_minute(now.t)});
        } else if (before < 0 && after > 0) {
            list.record({body, RiseSetEvent::Rise, event_minute(now.t)});
        }
    }

    void sun_step(LazySample& prev, LazySample& now, RiseSetList& list) const {
        horizon_step(Body::Sun, prev, now, sun_threshold_, list);
    }

    // Both samples surely on the same side of the band of the Moon's thresholds cross none of them
    // (sampling_pass compares them with an end of the band then, with no event either); else the
    // exact threshold of the sample.
    void moon_step(LazySample& prev, LazySample& now, RiseSetList& list) const {
        const double hi = moon_band_.hi + alt_bound_;
        const double lo = moon_band_.lo - alt_bound_;
        if ((prev.moon_alt > hi && now.moon_alt > hi) || (prev.moon_alt < lo && now.moon_alt < lo)) return;
        horizon_step(Body::Moon, prev, now, moon_threshold(day_value(sky_.fits.moon_par_fit, now.t)), list);
    }

    // The sign of a - b for the exact totals (0 when equal or unordered).
    int compare(LazySample& a, LazySample& b) const {
        const double d = a.near - b.near;
        if (d > 2 * total_bound_) return 1;
        if (d < -2 * total_bound_) return -1;
        const double x = exact_total(a);
        const double y = exact_total(b);
        return x > y ? 1 : (x < y ? -1 : 0);
    }

    // extreme_step on the exact totals of the last three samples.
    void extreme_step(LazySample& prev2, LazySample& prev1, LazySample& now, ExtremeList& list) const {
        // The first two samples only fill the history (tide_prev2 == 0).
        if (!(std::fabs(prev2.near) > total_bound_) && exact_total(prev2) == 0) return;
        int kind = 0;
        if (compare(prev1, prev2) < 0 && compare(prev1, now) < 0) {
            kind = -1;
        } else if (compare(prev1, prev2) > 0 && compare(prev1, now) > 0) {
            kind = 1;
        }
        if (kind != 0) record_extreme(list, kind, now.t, exact_total(prev1));
    }

    const DaySky& sky_;
    StationTerms stn_;
    double sun_scale_;
    double moon_scale_;
    double sun_threshold_;
    HorizonBand moon_band_;
    double alt_bound_;
    double total_bound_;
    double cos_lon_ = 0;
    double sin_lon_ = 0;
    std::array<LazySample, 3> recent_{};  // by sample index modulo 3; at first samples before the first
};

}  // namespace

float to_micro_gal(float x) {
    // km of the tidal term to micro-gal, all in single precision.
    return x * 9.80665f * 10000.0f * 2.0f;
}

double tide_term(Body body, double t, const DayEphemeris& eph, const DayFits& fits, double gmst0_deg,
                 const Station& station) {
    const SkySample sky = sky_sample(fits, t);
    const BodyParts parts =
        body_parts(body == Body::Sun ? sky.sun : sky.moon, StationTerms(station), gmst0_deg, t);
    return body_term(parts, tide_scale(body, eph), cos_2h(parts));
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
    const StationTerms stn(station);
    const double sun_scale = tide_scale(Body::Sun, eph);
    const double moon_scale = tide_scale(Body::Moon, eph);
    Horizons horizons(fits);
    TideHistory history;
    result.samples.reserve(sample_count);
    for (int i = 0; i < sample_count; ++i) {
        const double t = sample_minute(i);
        // The sky made sample by sample, where it is used.
        const SkySample sky = sky_sample(fits, t);
        const BodyParts sun = body_parts(sky.sun, stn, gmst0_deg, t);
        const BodyParts moon = body_parts(sky.moon, stn, gmst0_deg, t);
        const auto [sun_event, moon_event] = horizons.step(t, sun.alt_sine, moon.alt_sine, result.rise_set);
        const double sun_term = body_term(sun, sun_scale, cos_2h(sun));
        const double moon_term = body_term(moon, moon_scale, cos_2h(moon));
        const int extreme_kind = extreme_step(t, sun_term + moon_term, history, result.extremes);
        result.samples.push_back({t, sun_term, moon_term, sun.alt_sine, moon.alt_sine, sun_event, moon_event,
                                  static_cast<std::int8_t>(extreme_kind)});
    }
    return result;
}

void fill_sky_samples(DaySky& sky) {
    for (int i = 0; i < sample_count; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const double t = sample_minute(i);
        sky.samples[at] = sky_sample(sky.fits, t);
        // The hour angle at longitude 0: adding a longitude of 0 is exact.
        auto shared = [&](const BodySky& body) {
            const double s_rad = hour_angle(sky.gmst0, 0.0, body.ra, t) * deg_to_rad;
            return SharedHour{std::cos(s_rad), std::sin(s_rad)};
        };
        sky.hours[at] = {shared(sky.samples[at].sun), shared(sky.samples[at].moon)};
    }
}

void fill_day_sky(DaySky& sky, const Date& date) {
    sky.date = date;
    sky.ephemeris = day_ephemeris(date);
    sky.fits = make_day_fits(sky.ephemeris);
    sky.gmst0 = gmst0(date);
    fill_sky_samples(sky);
}

PassResult station_pass(const DaySky& sky, const Station& station) {
    return LazyPass(sky, station).run();
}

}  // namespace tg::engine
