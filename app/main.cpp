// Start-up: fonts mapped, the main window shown; everything else happens through its menus.
#include <QApplication>

#include "app/main_window.h"
#include "app/ui/fonts.h"

int main(int argc, char** argv) {
    tg::ui::install_font_substitutions();
    QApplication app(argc, argv);
    tg::app::MainWindow window;
    QObject::connect(&window, &tg::app::MainWindow::end_requested, &app, &QApplication::quit);
    window.show();
    return app.exec();
}
