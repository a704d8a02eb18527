// The worked day of the engine's tests: 15 July 1996 at "331 名古屋", with the day's ephemeris as
// published to the digits below (the first stage's own result agrees with it to those digits).
#pragma once

#include "engine/calendar.h"
#include "engine/day_fits.h"
#include "engine/ephemeris.h"

namespace tg::engine::testing {

inline constexpr Date worked_date{1996, 7, 15};
inline constexpr Station nagoya{35.166666666666664, 136.96666666666667};

inline DayEphemeris worked_ephemeris()
{
    DayEphemeris e;
    e.sun_ra = {114.193821, 114.701320, 115.203948};
    e.sun_dec = {21.375087, 21.297159, 21.217676};
    e.moon_ra = {101.441550, 107.631880, 113.767209};
    e.moon_dec = {17.791761, 17.223891, 16.470806};
    e.moon_par = {0.9022425, 0.9009687, 0.9000643};
    e.sun_dist_km = 152066364.0;
    e.moon_dist_km = 405625.36;
    return e;
}

}  // namespace tg::engine::testing
