#include "tides/high_low.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace tg::tides {
namespace {

constexpr double day_minutes = 1440.0;
constexpr double scan_step = 10.0;  // minutes
constexpr double tolerance = 1e-6;  // minutes

// Rate, its derivative and the height at `minute`.
struct Local {
    double d1 = 0;
    double d2 = 0;
    double h = 0;
};

Local local_at(const DayTide& day, double minute) {
    Local out;
    for (int k = 0; k < day.count; ++k) {
        const double angle = day.phase[k] + day.speed[k] * minute;
        const double a = day.amplitude[k];
        const double w = day.speed[k];
        const double c = std::cos(angle);
        out.h += a * c;
        out.d1 -= a * w * std::sin(angle);
        out.d2 -= a * w * w * c;
    }
    return out;
}

// The zero of the rate between lo and hi, where it changes sign; d_lo is its value at lo. Newton
// steps on the rate's derivative, kept inside the shrinking bracket by bisection.
double refine(const DayTide& day, double lo, double hi, double d_lo, double d_hi) {
    double t = lo + (hi - lo) * d_lo / (d_lo - d_hi);
    for (int i = 0; i < 100; ++i) {
        const Local at = local_at(day, t);
        if (at.d1 == 0) return t;
        if ((at.d1 > 0) == (d_lo > 0)) {
            lo = t;
            d_lo = at.d1;
        } else {
            hi = t;
        }
        double next = at.d2 != 0 ? t - at.d1 / at.d2 : 0.5 * (lo + hi);
        if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
        if (std::fabs(next - t) < tolerance || hi - lo < tolerance) return next;
        t = next;
    }
    return t;
}

// The scan as first written: every refinement step sums the constituents with their sines and cosines.
// It decides wherever the quick scan below cannot vouch for its rounded results.
std::vector<TideEvent> exact_turning_points(const DayTide& day, double from, double to) {
    std::vector<TideEvent> out;
    if (!(to > from) || !std::isfinite(from) || !std::isfinite(to)) return out;
    // The rate is scanned with rotating phasors: one complex multiplication per constituent and
    // step instead of a sine.
    std::array<double, constituent_count> re{};
    std::array<double, constituent_count> im{};
    std::array<double, constituent_count> rot_re{};
    std::array<double, constituent_count> rot_im{};
    for (int k = 0; k < day.count; ++k) {
        const double angle = day.phase[k] + day.speed[k] * from;
        const double weight = day.amplitude[k] * day.speed[k];
        re[k] = weight * std::cos(angle);
        im[k] = weight * std::sin(angle);
        rot_re[k] = std::cos(day.speed[k] * scan_step);
        rot_im[k] = std::sin(day.speed[k] * scan_step);
    }
    const int steps = static_cast<int>(std::ceil((to - from) / scan_step));
    double t_prev = from;
    double d_prev = rate_at(day, from);
    for (int i = 1; i <= steps; ++i) {
        double d = 0;
        for (int k = 0; k < day.count; ++k) {
            const double r = re[k] * rot_re[k] - im[k] * rot_im[k];
            im[k] = re[k] * rot_im[k] + im[k] * rot_re[k];
            re[k] = r;
            d -= im[k];
        }
        double t = from + scan_step * i;
        // The last step ends at `to` itself.
        if (i == steps) {
            t = to;
            d = rate_at(day, to);
        }
        if ((d_prev > 0) != (d > 0)) {
            const double root = refine(day, t_prev, t, d_prev, d);
            const WaterKind kind = d_prev > 0 ? WaterKind::high : WaterKind::low;
            out.push_back({kind, root, static_cast<int>(std::floor(root + 0.5)), height_at(day, root)});
        }
        t_prev = t;
        d_prev = d;
    }
    return out;
}

// The quick scan keeps two constituents side by side in one vector register.
using Pair = double __attribute__((vector_size(16)));
constexpr int pair_count = (constituent_count + 1) / 2;
using Pairs = std::array<Pair, pair_count>;

double sum_of(Pair p) {
    return p[0] + p[1];
}

// Cosine and sine of angles up to 0.35 radians (the fastest constituent over ten minutes) by their
// Taylor series to x^12 and x^13: the first term left out is below 1e-17 of the result.
[[gnu::always_inline]] inline void small_turn(Pair x, Pair& c, Pair& s) {
    const Pair x2 = x * x;
    c = 1 - x2 * (1.0 / 2) *
                (1 - x2 * (1.0 / 12) *
                         (1 - x2 * (1.0 / 30) *
                                  (1 - x2 * (1.0 / 56) * (1 - x2 * (1.0 / 90) * (1 - x2 * (1.0 / 132))))));
    s = x *
        (1 - x2 * (1.0 / 6) *
                 (1 - x2 * (1.0 / 20) *
                          (1 - x2 * (1.0 / 42) *
                                   (1 - x2 * (1.0 / 72) * (1 - x2 * (1.0 / 110) * (1 - x2 * (1.0 / 156)))))));
}

// Each constituent's rate as a phasor, amplitude * speed * e^(i angle): the rate is minus the sum of
// the imaginary parts, its derivative minus the sum of speed times the real parts, and so on.
struct Phasors {
    Pairs re{};
    Pairs im{};
};

// The day's speeds in pairs (0 in the unused half of the last pair) and what the quick scan derives
// from them.
struct Speeds {
    int pairs = 0;
    Pairs w{};
    Pairs w2{};
    Pairs inv_w{};
    double rate_bound = 0;    // sum of amplitude * speed: no rate is larger
    double fourth_bound = 0;  // sum of amplitude * speed^4: bounds the rate's third derivative
};

Speeds speeds_of(const DayTide& day) {
    Speeds sp;
    sp.pairs = (day.count + 1) / 2;
    for (int k = 0; k < day.count; ++k) {
        const double w = day.speed[k];
        const double weight = std::fabs(day.amplitude[k] * w);
        sp.w[k / 2][k % 2] = w;
        sp.w2[k / 2][k % 2] = w * w;
        sp.inv_w[k / 2][k % 2] = 1 / w;
        sp.rate_bound += weight;
        sp.fourth_bound += weight * w * w * w;
    }
    return sp;
}

// The rate, its first two derivatives and the height `delta` minutes after the phasors `at`.
struct Around {
    double d1 = 0;
    double d2 = 0;
    double d3 = 0;
    double h = 0;
};

Around around(const Speeds& sp, const Phasors& at, double delta) {
    Pair d1{}, d2{}, d3{}, h{};
    for (int b = 0; b < sp.pairs; ++b) {
        Pair c, s;
        small_turn(sp.w[b] * delta, c, s);
        const Pair re = at.re[b] * c - at.im[b] * s;
        const Pair im = at.re[b] * s + at.im[b] * c;
        d1 -= im;
        d2 -= sp.w[b] * re;
        d3 += sp.w2[b] * im;
        h += re * sp.inv_w[b];
    }
    return {sum_of(d1), sum_of(d2), sum_of(d3), sum_of(h)};
}

// The same at the phasors themselves: no turning.
Around around_here(const Speeds& sp, const Phasors& at) {
    Pair d1{}, d2{}, d3{}, h{};
    for (int b = 0; b < sp.pairs; ++b) {
        d1 -= at.im[b];
        d2 -= sp.w[b] * at.re[b];
        d3 += sp.w2[b] * at.im[b];
        h += at.re[b] * sp.inv_w[b];
    }
    return {sum_of(d1), sum_of(d2), sum_of(d3), sum_of(h)};
}

// Where a quick result lies too near a rounding edge, or the rounding could be decided otherwise by
// the exact scan's own tolerance (1e-6 minute), the exact scan decides. Margins: the whole minute
// (half-minute edges), heights near a multiple of 0.1 mm (half millimetres, and half centimetres above
// a lowest tide given to 0.1 mm), the flatness of a pair (metres times minutes).
constexpr double minute_margin = 1e-4;
constexpr double height_grid = 1e4;     // per metre
constexpr double height_margin = 1e-5;  // of a grid step: 1e-9 m
constexpr double flatness_margin = 1e-4;
constexpr double quick_span = 4000;  // minutes

bool near_whole(double x, double margin) {
    return std::fabs(x - std::nearbyint(x)) < margin;
}

// Quick refinement of the zero of the rate between lo and hi, as `refine` does it, with the
// constituents turned from the phasors at lo by Taylor series instead of sines and cosines.
// Sets `sure` to false when the result cannot be vouched for.
TideEvent quick_refine(const Speeds& sp, const Phasors& at_lo, const Phasors* at_hi, double lo, double hi,
                       double d_lo, double d_hi, bool& sure) {
    const double start = lo;
    const double end = hi;
    // The first step starts from the scan's point nearer the straight-line guess, where the sums need no
    // turning; `at_hi` is none when the scan's last step ended short of ten minutes.
    const double guess = lo + (hi - lo) * d_lo / (d_lo - d_hi);
    const bool from_hi = at_hi != nullptr && guess - lo > hi - guess;
    double t = from_hi ? hi : lo;
    Around at = around_here(sp, from_hi ? *at_hi : at_lo);
    double height = 0;
    for (int i = 0; i < 100; ++i) {
        if (i > 0) at = from_hi ? around(sp, *at_hi, t - end) : around(sp, at_lo, t - start);
        height = at.h;
        if (at.d1 == 0) break;
        if ((at.d1 > 0) == (d_lo > 0)) {
            lo = t;
            d_lo = at.d1;
        } else {
            hi = t;
        }
        // Halley's step (the third derivative comes free), kept inside the bracket by bisection. Once a
        // step is below 1e-2 minute the next one lies within 1e-7 of the zero (the checks below bound
        // the rate's second and third derivatives against its first); the height is carried there by
        // its Taylor series.
        const double denominator = 2 * at.d2 * at.d2 - at.d1 * at.d3;
        double next = denominator != 0 ? t - 2 * at.d1 * at.d2 / denominator : 0.5 * (lo + hi);
        bool halley = true;
        if (!(next > lo && next < hi)) {
            next = 0.5 * (lo + hi);
            halley = false;
        }
        const double step = next - t;
        if ((halley && std::fabs(step) < 1e-2) || hi - lo < 1e-9) {
            height = at.h + at.d1 * step + at.d2 * step * step / 2;
            t = next;
            break;
        }
        t = next;
    }
    // One zero only in the bracket: the rate's derivative keeps its sign over it (Taylor with the
    // third derivative's bound), and the zero is found well within the exact scan's tolerance.
    const double reach = std::max(t - start, end - t);
    const double d2_low = std::fabs(at.d2) - std::fabs(at.d3) * reach - sp.fourth_bound * reach * reach / 2;
    const double error = 1e-12 * sp.rate_bound / std::fabs(at.d2) + 1e-7;
    if (!(d2_low > 0) || !(error < 1e-6) || near_whole(t + 0.5, minute_margin + error) ||
        near_whole(height * height_grid, height_margin))
        sure = false;
    const WaterKind kind = d_lo > 0 ? WaterKind::high : WaterKind::low;
    return {kind, t, static_cast<int>(std::floor(t + 0.5)), height};
}

// The ten-minute scan with phasors, two constituents per vector operation, and the quick refinement.
// `sure` is set to false where a result could differ from the exact scan's.
std::vector<TideEvent> quick_turning_points(const DayTide& day, double from, double to, bool& sure) {
    std::vector<TideEvent> out;
    const Speeds sp = speeds_of(day);
    std::array<Phasors, 2> buffers;
    Pairs turn_re{}, turn_im{};
    for (int k = 0; k < day.count; ++k) {
        const double angle = day.phase[k] + day.speed[k] * from;
        const double weight = day.amplitude[k] * day.speed[k];
        buffers[0].re[k / 2][k % 2] = weight * std::cos(angle);
        buffers[0].im[k / 2][k % 2] = weight * std::sin(angle);
    }
    for (int b = 0; b < sp.pairs; ++b) small_turn(sp.w[b] * scan_step, turn_re[b], turn_im[b]);
    // A rate this close to 0 could have the other sign in the exact scan.
    const double rate_doubt = 1e-11 * sp.rate_bound;
    const int steps = static_cast<int>(std::ceil((to - from) / scan_step));
    double t_prev = from;
    double d_prev = around_here(sp, buffers[0]).d1;
    if (std::fabs(d_prev) <= rate_doubt) sure = false;
    for (int i = 1; i <= steps; ++i) {
        const Phasors& before = buffers[(i - 1) % 2];
        Phasors& now = buffers[i % 2];
        double t = from + scan_step * i;
        double d = 0;
        if (i < steps) {
            Pair d0{}, d1{};
            int b = 0;
            for (; b + 1 < sp.pairs; b += 2) {
                now.re[b] = before.re[b] * turn_re[b] - before.im[b] * turn_im[b];
                now.im[b] = before.re[b] * turn_im[b] + before.im[b] * turn_re[b];
                now.re[b + 1] = before.re[b + 1] * turn_re[b + 1] - before.im[b + 1] * turn_im[b + 1];
                now.im[b + 1] = before.re[b + 1] * turn_im[b + 1] + before.im[b + 1] * turn_re[b + 1];
                d0 -= now.im[b];
                d1 -= now.im[b + 1];
            }
            if (b < sp.pairs) {
                now.re[b] = before.re[b] * turn_re[b] - before.im[b] * turn_im[b];
                now.im[b] = before.re[b] * turn_im[b] + before.im[b] * turn_re[b];
                d0 -= now.im[b];
            }
            d = sum_of(d0 + d1);
        } else {
            // The last step ends at `to` itself.
            t = to;
            d = around(sp, before, t - t_prev).d1;
        }
        if (std::fabs(d) <= rate_doubt) sure = false;
        if ((d_prev > 0) != (d > 0))
            out.push_back(quick_refine(sp, before, i < steps ? &now : nullptr, t_prev, t, d_prev, d, sure));
        t_prev = t;
        d_prev = d;
    }
    return out;
}

// drop_flat_pairs, which also says whether each of its choices is beyond doubt: no pair's flatness
// lies near the limit or near the flattest pair's.
bool drop_flat_pairs_surely(std::vector<TideEvent>& events) {
    for (;;) {
        std::size_t best = events.size();
        double best_diff = flat_pair_measure;
        double second = flat_pair_measure + flatness_margin;
        for (std::size_t i = 0; i + 1 < events.size(); ++i) {
            const double diff = pair_flatness(events[i], events[i + 1]);
            if (std::fabs(diff - flat_pair_measure) < flatness_margin) return false;
            if (diff < best_diff) {
                second = best_diff;
                best_diff = diff;
                best = i;
            } else if (diff < second) {
                second = diff;
            }
        }
        if (best == events.size()) return true;
        if (second - best_diff < flatness_margin) return false;
        const auto first = events.begin() + static_cast<std::ptrdiff_t>(best);
        events.erase(first, first + 2);
    }
}

void keep_the_days(std::vector<TideEvent>& events) {
    // A water belongs to the day of its time rounded to the minute, as a printed table lists it: one at
    // 23:59:40 is the next day's 00:00.
    std::erase_if(events,
                  [](const TideEvent& e) { return e.whole_minute < 0 || e.whole_minute >= day_minutes; });
}

}  // namespace

std::vector<TideEvent> turning_points(const DayTide& day, double from, double to) {
    if (!(to > from) || !std::isfinite(from) || !std::isfinite(to)) return {};
    // The quick scan's bounds on its rounding hold for a few hundred steps (two days take 288).
    if (to - from > quick_span) return exact_turning_points(day, from, to);
    bool sure = true;
    std::vector<TideEvent> out = quick_turning_points(day, from, to, sure);
    return sure ? out : exact_turning_points(day, from, to);
}

double pair_flatness(const TideEvent& a, const TideEvent& b) {
    return std::fabs(a.height - b.height) * std::fabs(a.minute - b.minute);
}

void drop_flat_pairs(std::vector<TideEvent>& events) {
    for (;;) {
        std::size_t best = events.size();
        double best_diff = flat_pair_measure;
        for (std::size_t i = 0; i + 1 < events.size(); ++i) {
            const double diff = pair_flatness(events[i], events[i + 1]);
            if (diff < best_diff) {
                best_diff = diff;
                best = i;
            }
        }
        if (best == events.size()) return;
        const auto first = events.begin() + static_cast<std::ptrdiff_t>(best);
        events.erase(first, first + 2);
    }
}

std::vector<TideEvent> high_low_waters(const DayTide& day) {
    const double from = -day_margin;
    const double to = day_minutes + day_margin;
    bool sure = true;
    std::vector<TideEvent> events = quick_turning_points(day, from, to, sure);
    if (!sure || !drop_flat_pairs_surely(events)) {
        events = exact_turning_points(day, from, to);
        drop_flat_pairs(events);
    }
    keep_the_days(events);
    return events;
}

}  // namespace tg::tides
