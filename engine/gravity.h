// Tidal gravity series, the day's extremes, their ranges and rates, and the sampling pass.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "calendar.h"
#include "day_fits.h"
#include "ephemeris.h"
#include "rise_set.h"

namespace tg::engine {

// The pass: t = -1.5, -0.5, 0.5, ..., 1441.5.
inline constexpr int sample_count = 1444;
inline constexpr double first_sample_minute = -1.5;
inline constexpr double sample_minute(int i) {
    return first_sample_minute + i;
}

// Micro-gal of a tide value, in single precision: x * 9.80665 * 10000 * 2.
float to_micro_gal(float x);

// One body's tidal term (km) at minute t for the run's fits, sidereal time and station.
double tide_term(Body body, double t, const DayEphemeris& eph, const DayFits& fits, double gmst0_deg,
                 const Station& station);

// One maximum or minimum of the day's tide_total.
struct Extreme {
    int kind = 0;     // +1 maximum, -1 minimum
    int minute = 0;   // whole minute of the local day (JST) it belongs to: 0..1441, hour 24 at the end
    float value = 0;  // tide_total of the extreme, km, single precision
    friend bool operator==(const Extreme&, const Extreme&) = default;
};

// The sample minute at which the pass found an extreme: half a minute after its minute.
inline double detection_minute(const Extreme& e) {
    return e.minute + 0.5;
}

// The day's extremes in time order and how many were found. The first ten of all are listed (the
// table of extremes); the first ten maxima and the first ten minima stay reachable by kind even when
// they come later; everything after those is only counted.
class ExtremeList {
  public:
    // Adds an extreme later than every extreme recorded before.
    void record(const Extreme& extreme);

    // The first ten extremes of the day (fewer when fewer were found), in time order.
    std::span<const Extreme> listed() const {
        return {items_.data(), static_cast<std::size_t>(found_ < list_capacity ? found_ : list_capacity)};
    }

    // The n-th (from 0) maximum (kind +1) or minimum (kind -1) among the first ten of its kind, or
    // nullptr when there is none.
    const Extreme* find(int kind, int n) const;

    // Extremes found, stored or not: of all, and of one kind.
    int found() const { return found_; }
    int found(int kind) const { return kind > 0 ? max_found_ : min_found_; }

  private:
    // The first ten of each kind, which include the first ten of all.
    std::array<Extreme, 2 * list_capacity> items_{};
    std::size_t size_ = 0;
    int found_ = 0;
    int max_found_ = 0;
    int min_found_ = 0;
};

// Range (micro-gal) and rate (micro-gal per hour) from listed extreme k - 1 to listed extreme k, for
// 1 <= k < listed().size(); 0 for any other k.
float extreme_range(const ExtremeList& list, int k);
float extreme_rate(const ExtremeList& list, int k);

// The last three tide_total values of the pass, all 0 before the first sample.
struct TideHistory {
    double tide_prev2 = 0;
    double tide_prev1 = 0;
    double tide_now = 0;

    // The slope, the extreme test and the curve of a sample run only once the history is full.
    bool full() const { return tide_prev2 != 0; }
};

// Records an extreme found at sample minute t: kind +1 maximum, -1 minimum; value is its tide_total.
// Its minute is event_minute(t), t - 0.5 (hour 24 for the last samples of the pass).
void record_extreme(ExtremeList& list, int kind, double t, double value);

// One sample's extreme test: shifts tide_total into the history; once tide_prev2 is set, tests
// tide_prev1 against both neighbours (strictly) and records an extreme found. Returns its kind or 0.
// Inline: the pass calls it for every sample.
inline int extreme_step(double t, double tide_total, TideHistory& history, ExtremeList& list) {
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

// What one sample of the pass leaves for the drawing and the reports, in the order it was made
// (40 bytes: the pass writes 1444 of them).
struct PassSample {
    double t = 0;          // sample minute
    double sun_term = 0;   // tide_term of the Sun, km
    double moon_term = 0;  // tide_term of the Moon, km
    double sun_alt_sine = 0;
    double moon_alt_sine = 0;
    RiseSetEvent sun_event = RiseSetEvent::None;
    RiseSetEvent moon_event = RiseSetEvent::None;
    std::int8_t extreme_kind = 0;  // +1 / -1 when an extreme was recorded at this sample (stored or not)

    // The sample's tide_total: the Sun's term plus the Moon's, as the pass adds them.
    double tide_total() const { return sun_term + moon_term; }
};

// The tide history after the shift of sample i: the tide_total of samples i - 2, i - 1 and i, 0 for
// those before the first sample.
inline TideHistory tide_history(std::span<const PassSample> samples, std::size_t i) {
    TideHistory h;
    h.tide_now = samples[i].tide_total();
    if (i >= 1) h.tide_prev1 = samples[i - 1].tide_total();
    if (i >= 2) h.tide_prev2 = samples[i - 2].tide_total();
    return h;
}

struct PassResult {
    RiseSetList rise_set;
    ExtremeList extremes;
    std::vector<PassSample> samples;  // every sample in pass order; empty from station_pass
};

// The sampling pass over the day for the run's ephemeris, fits, sidereal time and station, with
// every sample.
PassResult sampling_pass(const DayEphemeris& eph, const DayFits& fits, double gmst0_deg,
                         const Station& station);

// ---- one date, many stations ------------------------------------------------------------------------

// A body at one sample as every station sees it: its right ascension (degrees, from its fit) and the
// sine and cosine of its declination and the sine of twice the declination.
struct BodySky {
    double ra = 0;
    double sin_dec = 0;
    double cos_dec = 0;
    double sin_2dec = 0;
};

struct SkySample {
    BodySky sun;
    BodySky moon;
};

// The part of a body's hour angle that every station shares at one sample, gmst0 + sidereal(t) - ra
// (the hour angle less the station's longitude), as its cosine and sine. A station's cosine of the
// hour angle follows by angle addition, within about 1e-14 of the library's cosine of its own hour
// angle.
struct SharedHour {
    double cos = 0;
    double sin = 0;
};

struct SkyHours {
    SharedHour sun;
    SharedHour moon;
};

// Everything of a date's pass that does not depend on the station: the first stage, the fits, the
// sidereal time, the sky of every sample (five of the nine trigonometric calls of a sample) and the
// shared part of every sample's hour angles (the other four, as two sine-cosine pairs). Made once per
// date for a run over many stations; about 140 KB.
struct DaySky {
    Date date;
    DayEphemeris ephemeris;
    DayFits fits;
    double gmst0 = 0;
    std::array<SkySample, sample_count> samples{};
    std::array<SkyHours, sample_count> hours{};
};

// Fills `sky` for the date (in place: the record is large).
void fill_day_sky(DaySky& sky, const Date& date);

// Fills the sky of every sample from sky.fits, for a sky whose ephemeris, fits and sidereal time are
// already set.
void fill_sky_samples(DaySky& sky);

// The pass of one station over a date's sky, without the samples: the rises, sets and extremes that
// compute_day gives for that date and station, to the bit. It calls no trigonometric function per
// sample: the cosine of each hour angle comes from the date's shared part by angle addition, cos 2H
// is taken as 2 cos^2 H - 1, and the altitudes and tide totals made so are compared with the
// horizon and with each other. Where such a comparison is too close to call (in practice almost
// nowhere) the values are worked out to the bit with the library's cosines, as compute_day makes
// them, and so is each extreme's value.
PassResult station_pass(const DaySky& sky, const Station& station);

}  // namespace tg::engine
