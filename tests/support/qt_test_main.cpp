// main() of the test programs that need a QApplication. Test discovery runs these programs at build
// time without a display, so the offscreen platform is the default.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <cstdlib>

#include "ui/drawing/fonts.h"
#include "ui/widgets/translations.h"

namespace {

QtMessageHandler previous_handler = nullptr;

void quiet_handler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // The offscreen platform says this on every show(); it says nothing about the code under test.
    if (message.contains(QLatin1String("propagateSizeHints"))) return;
    if (previous_handler) previous_handler(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QTemporaryDir runtime_dir;
    if (!std::getenv("XDG_RUNTIME_DIR") && runtime_dir.isValid()) {
        QFile::setPermissions(runtime_dir.path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        setenv("XDG_RUNTIME_DIR", runtime_dir.path().toLocal8Bit().constData(), 1);
    }
    previous_handler = qInstallMessageHandler(quiet_handler);
    // As the program starts: fonts mapped, the menus in their windows, Qt's own texts in Japanese.
    tg::ui::install_font_substitutions();
    QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication app(argc, argv);
    tg::ui::install_japanese_translations(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
