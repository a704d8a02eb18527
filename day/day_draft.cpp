/*
 * Turns a DayDraft into a chosen day, keeps its tide inputs with that day through TideInputsOwner,
 * fills them from the station's sea tides, and builds the confirmed request and location. Every
 * edit that changes station or date ends in follow_chosen_day(), which asks the owner whether to
 * keep, clear or refill the inputs. fill_tide_inputs() and confirm_day() both look the station up
 * in station_catalogue again instead of storing it in the draft.
 */
#include "day/day_draft.h"

#include "day/catalogue.h"
#include "texts/names.h"
#include "tides/station_tides.h"

namespace tg::day {

namespace {

constexpr int minutes_per_day = 24 * 60;

// no_tide_time gives the default TideTime (minute -1, so is_set() is false); 754 gives 12 h 34
// min.
TideTime tide_time_of(int minutes) {
    if (minutes == no_tide_time) return {};
    return {minutes / 60, minutes % 60};
}

}  // namespace

std::optional<ChosenDay> chosen_day(const DayDraft& draft) {
    // Month and year are not checked here; only a catalogue station and a nonzero day count.
    if (station_catalogue.find(draft.station_code) == nullptr || draft.date.day == 0) return std::nullopt;
    return ChosenDay{draft.station_code, draft.date};
}

DayMissing missing_for_day(const DayDraft& draft) {
    const bool station_missing = station_catalogue.find(draft.station_code) == nullptr;
    const bool date_missing = draft.date.day == 0;
    if (station_missing && date_missing) return DayMissing::both;
    if (station_missing) return DayMissing::station;
    if (date_missing) return DayMissing::date;
    return DayMissing::nothing;
}

void choose_prefecture(DayDraft& draft, std::string_view prefecture) {
    draft.prefecture = std::string(prefecture);
    // Code 0 is no station, so chosen_day() gives none until a station is chosen again.
    draft.station_code = 0;
}

void drop_station(DayDraft& draft) {
    draft.station_code = 0;
}

TideInputsChange choose_station(DayDraft& draft, int station_code) {
    draft.station_code = station_code;
    return follow_chosen_day(draft);
}

TideInputsChange choose_day(DayDraft& draft, int station_code, const engine::Date& date) {
    draft.station_code = station_code;
    draft.date = date;
    // Empty for stations no prefecture lists, such as those of groups 511 and 631.
    draft.prefecture = std::string(prefecture_text_of(station_code));
    return follow_chosen_day(draft);
}

void clear_tide_inputs(DayDraft& draft) {
    draft.tide_times.fill(no_tide_time);
    draft.tide_class.reset();
    draft.tide_owner.cleared();
}

void set_tide_time(DayDraft& draft, TideSlot slot, int minutes) {
    draft.tide_times[static_cast<std::size_t>(slot)] = minutes;
    // While station or date is missing, the owner keeps the day it already had.
    draft.tide_owner.edited(chosen_day(draft));
}

void set_tide_class(DayDraft& draft, tides::TideClass tide_class) {
    draft.tide_class = tide_class;
    draft.tide_owner.edited(chosen_day(draft));
}

TideInputsChange follow_chosen_day(DayDraft& draft) {
    const std::optional<ChosenDay> now = chosen_day(draft);
    const TideInputsChange change = draft.tide_owner.day_chosen(now);
    if (change == TideInputsChange::clear) {
        clear_tide_inputs(draft);
    } else if (change == TideInputsChange::refill) {
        // A refill that cannot be made (no gauge) empties the inputs and resets the owner through
        // clear_tide_inputs().
        if (!fill_tide_inputs(draft)) clear_tide_inputs(draft);
    }
    return change;
}

bool fill_tide_inputs(DayDraft& draft) {
    const std::optional<ChosenDay> day = chosen_day(draft);
    if (!day) return false;
    // find() cannot give nullptr here, because chosen_day() only returns a code it found.
    const Station& station = *station_catalogue.find(day->station_code);
    const std::optional<tides::StationTides> sea = tides::station_tides(station.lat, station.lon, day->date);
    // Returning before any write leaves the draft untouched.
    if (!sea || !sea->gauge) return false;

    // Slots that get no water stay no_tide_time, and the owner is reset before filled() below.
    clear_tide_inputs(draft);
    auto fill = [&](tides::WaterKind kind, TideSlot first) {
        const std::vector<tides::TideEvent> waters = main_waters(sea->gauge->waters, kind, 2);
        for (std::size_t k = 0; k < waters.size(); ++k) {
            const int minute = waters[k].whole_minute;
            // A water rounded to minute 1440 (24:00) leaves its slot empty.
            if (minute < 0 || minute >= minutes_per_day) continue;
            // The index relies on the enum order high1, high2, low1, low2: high1 + 1 is high2,
            // low1 + 1 is low2.
            draft.tide_times[static_cast<std::size_t>(first) + k] = minute;
        }
    };
    fill(tides::WaterKind::high, TideSlot::high1);
    fill(tides::WaterKind::low, TideSlot::low1);
    draft.tide_class = sea->day.tide_class;
    // Marks the inputs as automatic, so a later change of day refills them instead of clearing
    // them.
    draft.tide_owner.filled(*day);
    return true;
}

std::optional<ConfirmedDay> confirm_day(const DayDraft& draft, std::string_view result_root) {
    if (missing_for_day(draft) != DayMissing::nothing) return std::nullopt;
    const Station& station = *station_catalogue.find(draft.station_code);
    ConfirmedDay day;
    DayRequest& request = day.request;
    request.date = draft.date;
    request.station_code = station.code;
    request.timei_name = std::string(station.text);
    request.stn_lat = station.lat;
    request.stn_lon = station.lon;
    request.ken_name = draft.prefecture;
    // With no class chosen, si_name stays empty.
    if (draft.tide_class) request.tides.si_name = std::string(texts::tide_class_name(*draft.tide_class));
    request.tides.man1 = tide_time_of(draft.tide_time(TideSlot::high1));
    request.tides.man2 = tide_time_of(draft.tide_time(TideSlot::high2));
    request.tides.kan1 = tide_time_of(draft.tide_time(TideSlot::low1));
    request.tides.kan2 = tide_time_of(draft.tide_time(TideSlot::low2));

    // Station 51 on 1996-05-23 gives the folders "051" and "96_05_23".
    day.location = day_location(result_root, stn_code_of(station.code),
                                date_dir_of(draft.date.year, draft.date.month, draft.date.day));
    return day;
}

}  // namespace tg::day
