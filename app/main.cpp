// Start-up: a start that cannot wait forever, fonts mapped, Qt's own texts in Japanese, then the main
// window; everything else happens through its menus.
#include <QApplication>
#include <QDir>
#include <chrono>

#include "app/navigator.h"
#include "app/start_guard.h"
#include "day/request.h"
#include "ui/drawing/fonts.h"
#include "ui/widgets/translations.h"

int main(int argc, char** argv) {
    using namespace std::chrono_literals;
    tg::app::keep_session_bus_from_blocking(2s);
    tg::app::StartGuard start(argv, 30s, 3);
    tg::ui::install_font_substitutions();
    // The menus belong in the main window, never in a desktop's menu bar of its own.
    QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tidegravity"));
    tg::ui::install_japanese_translations(app);
    // Windows close only through the program's own buttons and menus, never by the last one closing.
    QApplication::setQuitOnLastWindowClosed(false);
    // Saved days go below the folder the program was started in; the only place that reads it.
    tg::app::Navigator navigator(tg::day::result_root_of(QDir::currentPath().toStdString()));
    QObject::connect(&navigator, &tg::app::Navigator::program_ended, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    navigator.start();
    start.done_on_first_paint(navigator.main_window());
    return app.exec();
}
