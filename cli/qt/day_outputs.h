// What the command makes of a computed day through Qt: the 45 texts of its result sheet and its
// picture.
#pragma once

#include <QImage>
#include <string>

#include "day/request.h"
#include "engine/day_run.h"
#include "store/result_store.h"

namespace tg::cli {

// The day's 45 record texts as the result screen holds them after its run: the header from the
// request, then the run's final sheet refresh.
store::RecordTexts record_texts_for(const engine::DayRun& run, const day::DayRequest& request);

// The texts one a line, UTF-8, each followed by "\n".
std::string record_lines(const store::RecordTexts& texts);

// The day's graph as the result screen draws it: the background with the run's drawing, 330 x 240.
// Needs a QGuiApplication (fonts).
QImage day_picture(const engine::DayRun& run);

}  // namespace tg::cli
