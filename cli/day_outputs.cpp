#include "cli/day_outputs.h"

#include "present/graph.h"
#include "present/result_sheet.h"
#include "ui/drawing/picture_box.h"

namespace tg::cli {

screens::CalcSettings calc_settings_for(const Options& options, const day::StationCatalogue& catalogue,
                                        const QString& working_dir) {
    screens::CalcSettings s;
    s.calc_year = static_cast<std::int16_t>(options.date.year);
    s.calc_month = static_cast<std::int16_t>(options.date.month);
    s.calc_day = static_cast<std::int16_t>(options.date.day);

    // The prefecture comes from the label clicked to list the station; the station from its button.
    const auto cell = static_cast<std::size_t>(options.station_code);
    s.ken_name = std::string(day::prefecture_text_of(options.station_code));
    s.key_buffer = catalogue.station_text[cell];
    s.timei_name = catalogue.station_text[cell];
    s.stn_lon = catalogue.station_lon[cell];
    s.stn_lat = catalogue.station_lat[cell];
    s.key_mode.clear();

    s.si_name = options.tide_class;
    struct Slot {
        const std::vector<ClockTime>& times;
        std::size_t index;
        std::int16_t screens::CalcSettings::*hour;
        std::int16_t screens::CalcSettings::*minute;
    };
    const Slot tide_fields[] = {
        {options.high_tides, 0, &screens::CalcSettings::man1_hour, &screens::CalcSettings::man1_min},
        {options.high_tides, 1, &screens::CalcSettings::man2_hour, &screens::CalcSettings::man2_min},
        {options.low_tides, 0, &screens::CalcSettings::kan1_hour, &screens::CalcSettings::kan1_min},
        {options.low_tides, 1, &screens::CalcSettings::kan2_hour, &screens::CalcSettings::kan2_min},
    };
    for (const Slot& slot : tide_fields) {
        if (slot.index >= slot.times.size()) continue;  // stays unset: 0 h, minute -1
        s.*slot.hour = static_cast<std::int16_t>(slot.times[slot.index].hour);
        s.*slot.minute = static_cast<std::int16_t>(slot.times[slot.index].minute);
    }

    const QString date_dir = store::date_dir_of(s.calc_year, s.calc_month, s.calc_day);
    const QString stn_code = store::stn_code_of(QString::fromStdString(s.timei_name));
    const store::DayPaths paths = store::day_paths(working_dir, stn_code, date_dir);
    s.date_dir = date_dir.toStdString();
    s.stn_code = stn_code.toStdString();
    s.bmp_path = paths.bmp.toStdString();
    s.dat_path = paths.dat.toStdString();
    return s;
}

store::RecordTexts record_texts_for(const engine::DayRun& run, const screens::CalcSettings& settings) {
    return present::sheet_for_run(run, settings).record_texts();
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
