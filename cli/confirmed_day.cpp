#include "cli/confirmed_day.h"

#include <vector>

namespace tg::cli {

day::ConfirmedDay confirmed_day_for(const Options& options, const day::StationCatalogue& catalogue,
                                    std::string_view result_root) {
    day::TideData tides;
    tides.si_name = options.tide_class;
    struct Slot {
        const std::vector<ClockTime>& times;
        std::size_t index;
        day::TideTime& time;
    };
    const Slot tide_fields[] = {
        {options.high_tides, 0, tides.man1},
        {options.high_tides, 1, tides.man2},
        {options.low_tides, 0, tides.kan1},
        {options.low_tides, 1, tides.kan2},
    };
    for (const Slot& slot : tide_fields) {
        if (slot.index >= slot.times.size()) continue;  // stays unset: 0 h, minute -1
        slot.time = {slot.times[slot.index].hour, slot.times[slot.index].minute};
    }
    // The prefecture comes from the label clicked to list the station.
    return day::confirm_day(catalogue, options.station_code, options.date,
                            day::prefecture_text_of(options.station_code), tides, result_root);
}

}  // namespace tg::cli
