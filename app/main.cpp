// Start-up: fonts mapped, then the main window; everything else happens through its menus.
#include <QApplication>

#include "app/navigator.h"
#include "app/ui/fonts.h"

int main(int argc, char** argv) {
    tg::ui::install_font_substitutions();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tidegravity"));
    // Windows close only through the program's own buttons and menus, never by the last one closing.
    QApplication::setQuitOnLastWindowClosed(false);
    tg::app::Navigator navigator;
    QObject::connect(&navigator, &tg::app::Navigator::program_ended, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    navigator.start();
    return app.exec();
}
