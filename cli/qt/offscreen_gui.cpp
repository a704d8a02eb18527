#include "cli/qt/offscreen_gui.h"

#include <QFile>
#include <cstdlib>

#include "ui/drawing/fonts.h"

namespace tg::cli {

OffscreenGui::~OffscreenGui() {
    app_.reset();
    if (runtime_dir_) unsetenv("XDG_RUNTIME_DIR");
}

bool OffscreenGui::start() {
    if (QCoreApplication::instance() == nullptr) {
        if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // Qt wants a runtime folder of the user's own with mode 0700, and warns without one.
        if (std::getenv("XDG_RUNTIME_DIR") == nullptr) {
            auto dir = std::make_unique<QTemporaryDir>();
            if (dir->isValid() &&
                QFile::setPermissions(
                    dir->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)) {
                setenv("XDG_RUNTIME_DIR", QFile::encodeName(dir->path()).constData(), 1);
                runtime_dir_ = std::move(dir);
            }
        }
        ui::install_font_substitutions();
        app_ = std::make_unique<QGuiApplication>(argc_, argv_);
    }
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

}  // namespace tg::cli
