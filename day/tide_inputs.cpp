#include "day/tide_inputs.h"

#include <algorithm>

namespace tg::day {

std::vector<tides::TideEvent> main_waters(const std::vector<tides::TideEvent>& waters, tides::WaterKind kind,
                                          std::size_t count) {
    std::vector<tides::TideEvent> of_kind;
    for (const tides::TideEvent& e : waters) {
        if (e.kind == kind) of_kind.push_back(e);
    }
    std::stable_sort(
        of_kind.begin(), of_kind.end(),
        [](const tides::TideEvent& a, const tides::TideEvent& b) { return a.minute < b.minute; });
    // Highest highs (lowest lows) first; the stable sort keeps the earlier of equal heights first.
    const bool high = kind == tides::WaterKind::high;
    std::stable_sort(of_kind.begin(), of_kind.end(),
                     [high](const tides::TideEvent& a, const tides::TideEvent& b) {
                         return high ? a.height > b.height : a.height < b.height;
                     });
    if (of_kind.size() > count) of_kind.resize(count);
    std::sort(of_kind.begin(), of_kind.end(),
              [](const tides::TideEvent& a, const tides::TideEvent& b) { return a.minute < b.minute; });
    return of_kind;
}

void TideInputsOwner::cleared() {
    day_.reset();
    automatic_ = false;
}

void TideInputsOwner::filled(const ChosenDay& day) {
    day_ = day;
    automatic_ = true;
}

void TideInputsOwner::edited(const std::optional<ChosenDay>& now) {
    automatic_ = false;
    // Typed while the day is incomplete, they stay with the day the others were entered for.
    if (now) day_ = now;
}

TideInputsChange TideInputsOwner::day_chosen(const std::optional<ChosenDay>& now) {
    if (!now) return TideInputsChange::keep;  // nothing to belong to until both are chosen again
    if (!day_ || *day_ == *now) {
        day_ = now;
        return TideInputsChange::keep;
    }
    if (automatic_) return TideInputsChange::refill;
    cleared();
    return TideInputsChange::clear;
}

}  // namespace tg::day
