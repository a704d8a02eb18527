// window_save: the windows' own saves and the viewer, driven off screen for tools/store_fault_matrix.py.
//
//   window_save csv PATH      the month table's "CSV保存" (station 331, July 1996) to PATH
//   window_save png PATH      the sea-tide window's "PNG保存" (station 331, 1996-07-15) to PATH
//   window_save view          the viewer of the day 331 / 1996-07-15 saved below the current folder
//   window_save delete        the deletion of that day, as the deletion screen asks the store
//
// Every message box the window shows is printed on stderr (its lines joined by " / "). Exit status 0
// when no message was shown, 1 when one was. "view" prints on stdout what the viewer shows (the year,
// the station and whether the picture is the empty grid).
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <cstdio>
#include <string_view>

#include "day/catalogue.h"
#include "day/request.h"
#include "present/graph.h"
#include "screens/deletion_screen.h"
#include "screens/month_table_window.h"
#include "screens/saved_day_viewer.h"
#include "screens/sea_tide_window.h"
#include "store/result_store.h"
#include "ui/drawing/fonts.h"
#include "ui/widgets/message_box.h"
#include "ui/widgets/picture_box_widget.h"

namespace {

using namespace tg;

int shown = 0;

void say(const QString& text) {
    ++shown;
    std::fprintf(stderr, "%s\n",
                 QString(text).replace(QLatin1Char('\n'), QStringLiteral(" / ")).toUtf8().constData());
}

day::DayLocation the_day() {
    return day::day_location(day::result_root_of(QDir::currentPath().toStdString()), "331",
                             day::date_dir_of(1996, 7, 15));
}

// What a viewer says about damage, where it says anything.
template <typename Viewer>
QString damage_of(const Viewer& viewer) {
    if constexpr (requires { viewer.damage_message(); })
        return viewer.damage_message();
    else
        return {};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const std::string_view what = argv[1];
    ui::install_font_substitutions();
    QApplication app(argc, argv);
    ui::set_message_box_handler([](const QString& text, ui::MessageButtons) {
        say(text);
        return ui::MessageChoice::Ok;
    });
    const QString path = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (what == "csv") {
        screens::MonthTableWindow window(331, {1996, 7});
        screens::MonthTableWindow::set_save_file_chooser([&](QWidget*, const QString&) { return path; });
        auto* button = window.findChild<QPushButton*>(QStringLiteral("csv"));
        if (button == nullptr) return 2;
        button->click();
    } else if (what == "png") {
        const day::Station& station = *day::station_catalogue.find(331);
        day::DayRequest request;
        request.date = {1996, 7, 15};
        request.station_code = 331;
        request.timei_name = std::string(station.text);
        request.stn_lat = station.lat;
        request.stn_lon = station.lon;
        screens::SeaTideWindow window(request);
        window.save_png(path);
    } else if (what == "view") {
        screens::SavedDayViewer viewer(the_day());
        if (const QString damage = damage_of(viewer); !damage.isEmpty()) say(damage);
        const auto text = [&](const char* name) {
            return viewer.controls().label(QString::fromUtf8(name))->text();
        };
        const bool grid = viewer.picture1()->box().image() == present::graph_background();
        std::printf("yy=%s timei=%s picture=%s\n", text("yy").toUtf8().constData(),
                    text("timei").toUtf8().constData(), grid ? "grid" : "day");
    } else if (what == "delete") {
        const day::DayLocation day = the_day();
        store::DeleteReason reason = store::DeleteReason::none;
        const QString folder = QFileInfo(QString::fromStdString(day.dat_path)).path();
        if (store::delete_saved_day(folder, QString::fromStdString(day.result_root), &reason) !=
            store::DeleteResult::deleted) {
            const QString message = screens::deletion_message(reason);
            if (!message.isEmpty()) say(message);
        }
    } else {
        return 2;
    }
    return shown == 0 ? 0 : 1;
}
