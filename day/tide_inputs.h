// The tide inputs of a day being chosen: which high and low waters "潮汐を自動入力" takes, and to
// which station and date the inputs belong, so that they never reach another day. Plain C++, no Qt.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/calendar.h"
#include "tides/high_low.h"

namespace tg::day {

// The day's main waters of a kind: of the day's waters (any order) the `count` highest highs, or the
// `count` lowest lows, in time order. Of two equal heights the earlier is taken. A day with a small
// wobble beside its main high or low thus keeps the main one.
std::vector<tides::TideEvent> main_waters(const std::vector<tides::TideEvent>& waters, tides::WaterKind kind,
                                          std::size_t count);

// A station and a date, both chosen.
struct ChosenDay {
    int station_code = 0;
    engine::Date date;
    friend bool operator==(const ChosenDay&, const ChosenDay&) = default;
};

// What becomes of the tide inputs when the chosen day changes.
enum class TideInputsChange {
    keep,    // they belong to that day (or to no day yet, and now to it)
    clear,   // they belong to another day
    refill,  // they were filled for another day by "潮汐を自動入力": fill them for this one
};

// To which day the tide inputs belong and whether "潮汐を自動入力" filled them. Inputs typed before a
// station and a date were both chosen belong to the first day chosen after them; once they belong to
// a day, a change to any other day clears them, or fills them again for that day if they were filled
// automatically and not edited by hand since.
class TideInputsOwner {
  public:
    const std::optional<ChosenDay>& day() const { return day_; }
    bool automatic() const { return automatic_; }

    // The inputs were emptied ("×", the screen's loading, or a change that clears them).
    void cleared();
    // "潮汐を自動入力" filled them for `day`.
    void filled(const ChosenDay& day);
    // The user changed one of them (a time field opened or entered, a tide class chosen) while the
    // chosen day is `now` (none while station or date is missing).
    void edited(const std::optional<ChosenDay>& now);
    // The chosen day is now `now` (none while station or date is missing): what the caller does with
    // the inputs. After `clear` the owner is cleared already; after `refill` the caller fills them
    // (filled()) or, when it cannot, clears them (cleared()).
    TideInputsChange day_chosen(const std::optional<ChosenDay>& now);

  private:
    std::optional<ChosenDay> day_;
    bool automatic_ = false;
};

}  // namespace tg::day
