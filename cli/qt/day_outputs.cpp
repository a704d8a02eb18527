#include "cli/qt/day_outputs.h"

#include "present/graph.h"
#include "present/result_sheet.h"
#include "ui/drawing/picture_box.h"

namespace tg::cli {

store::RecordTexts record_texts_for(const engine::DayRun& run, const day::DayRequest& request) {
    return present::sheet_for_run(run, request).record_texts();
}

std::string record_lines(const store::RecordTexts& texts) {
    std::string lines;
    for (const QString& text : texts) {
        lines += text.toStdString();
        lines += '\n';
    }
    return lines;
}

QImage day_picture(const engine::DayRun& run) {
    ui::PictureBox box(present::graph_width, present::graph_height);
    box.set_picture(present::graph_background());
    present::draw_day(box, run);
    return box.image();
}

}  // namespace tg::cli
