// What the command makes of a computed day besides its JSON: the settings the settings screen hands
// on for it, the 45 texts of its result sheet, and its picture.
#pragma once

#include <QImage>
#include <QString>
#include <string>

#include "cli/options.h"
#include "day/catalogue.h"
#include "engine/day_run.h"
#include "screens/calc_settings.h"
#include "store/result_store.h"

namespace tg::cli {

// The settings as the settings screen's confirm leaves them for the options' station and date: the
// prefecture text of the map label that lists the station (empty when none does), the station's text
// and position, the tide class and times (unset ones with minute -1), and the station code, date
// folder and the day's two paths below `working_dir`. The station code must hold a station.
screens::CalcSettings calc_settings_for(const Options& options, const day::StationCatalogue& catalogue,
                                        const QString& working_dir);

// The day's 45 record texts as the result screen holds them after its run: the header from the
// settings, then the run's final sheet refresh.
store::RecordTexts record_texts_for(const engine::DayRun& run, const screens::CalcSettings& settings);

// The texts one a line, UTF-8, each followed by "\n".
std::string record_lines(const store::RecordTexts& texts);

// The day's graph as the result screen draws it: the background with the run's drawing, 330 x 240.
// Needs a QGuiApplication (fonts).
QImage day_picture(const engine::DayRun& run);

}  // namespace tg::cli
