// The peer of the application's start: an empty Qt window of the main window's size and title,
// shown at once. scripts/measure-startup.sh starts it in turn with the application.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Marovin Slate"));
    window.setFixedSize(636, 442);
    window.show();
    return app.exec();
}
