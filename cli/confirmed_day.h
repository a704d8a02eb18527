// The day the command's options name, as the settings screen confirms it.
#pragma once

#include <string_view>

#include "cli/options.h"
#include "day/catalogue.h"
#include "day/request.h"

namespace tg::cli {

// The day of the options' station and date: the prefecture text of the map label that lists the
// station (empty when none does), the station's text and position, the tide class and times (unset
// ones with minute -1), and the day's location below `result_root`. The station code must hold a
// station.
day::ConfirmedDay confirmed_day_for(const Options& options, const day::StationCatalogue& catalogue,
                                    std::string_view result_root);

}  // namespace tg::cli
