#include "cli/confirmed_day.h"

#include <vector>

#include "day/day_draft.h"
#include "texts/names.h"

namespace tg::cli {

day::ConfirmedDay confirmed_day_for(const Options& options, const day::StationCatalogue& catalogue,
                                    std::string_view result_root) {
    day::DayDraft draft;
    // The prefecture comes from the label clicked to list the station.
    day::choose_day(draft, catalogue.find(options.station_code)->code, options.date);
    if (const auto tide_class = texts::tide_class_of(options.tide_class))
        day::set_tide_class(draft, *tide_class);
    struct Slot {
        const std::vector<ClockTime>& times;
        std::size_t index;
        day::TideSlot slot;
    };
    const Slot tide_fields[] = {
        {options.high_tides, 0, day::TideSlot::high1},
        {options.high_tides, 1, day::TideSlot::high2},
        {options.low_tides, 0, day::TideSlot::low1},
        {options.low_tides, 1, day::TideSlot::low2},
    };
    for (const Slot& slot : tide_fields) {
        if (slot.index >= slot.times.size()) continue;  // stays unset
        const ClockTime& time = slot.times[slot.index];
        day::set_tide_time(draft, slot.slot, time.hour * 60 + time.minute);
    }
    return *day::confirm_day(draft, result_root);
}

}  // namespace tg::cli
