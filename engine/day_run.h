// One calculation: a date and a station in, one record of everything the day's screens need out.
#pragma once

#include "calendar.h"
#include "day_fits.h"
#include "ephemeris.h"
#include "gravity.h"

namespace tg::engine {

struct DayRun {
    Date date;
    Station station;
    DayEphemeris ephemeris;
    DayFits fits;
    double gmst0 = 0;
    PassResult pass;  // rises and sets, extremes, and every sample in the order of the pass
};

// First stage (day sampling), fits and sidereal time, then the sampling pass.
DayRun compute_day(const Date& date, const Station& station);

}  // namespace tg::engine
