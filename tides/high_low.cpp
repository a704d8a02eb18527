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

}  // namespace

std::vector<TideEvent> turning_points(const DayTide& day, double from, double to) {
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
    std::vector<TideEvent> events = turning_points(day, -day_margin, day_minutes + day_margin);
    drop_flat_pairs(events);
    // A water belongs to the day of its time rounded to the minute, as a printed table lists it: one at
    // 23:59:40 is the next day's 00:00.
    std::erase_if(events,
                  [](const TideEvent& e) { return e.whole_minute < 0 || e.whole_minute >= day_minutes; });
    return events;
}

}  // namespace tg::tides
