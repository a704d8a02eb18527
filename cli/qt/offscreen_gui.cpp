#include "cli/qt/offscreen_gui.h"

#include <signal.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdlib>

#include "ui/drawing/fonts.h"

namespace tg::cli {

namespace {

// The runtime folders of the command: "<temp>/tidegravity-cli-runtime-<pid>-XXXXXX".
QString runtime_dir_prefix() {
    return QDir::tempPath() + QStringLiteral("/tidegravity-cli-runtime-");
}

// Removes the empty runtime folders of earlier runs that were killed (their process is gone).
void clear_runtime_leftovers() {
    const QFileInfo prefix(runtime_dir_prefix());
    const QDir temp(prefix.path());
    const QStringList names = temp.entryList({prefix.fileName() + QStringLiteral("*")},
                                             QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        const QStringList parts = name.mid(prefix.fileName().size()).split(QLatin1Char('-'));
        bool ok = false;
        const pid_t pid = parts.size() == 2 ? static_cast<pid_t>(parts[0].toUInt(&ok)) : 0;
        if (!ok || pid <= 0 || pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
        temp.rmdir(name);  // only an empty folder goes
    }
}

}  // namespace

OffscreenGui::~OffscreenGui() {
    app_.reset();
    if (runtime_dir_) unsetenv("XDG_RUNTIME_DIR");
}

bool OffscreenGui::start() {
    if (QCoreApplication::instance() == nullptr) {
        if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // Qt wants a runtime folder of the user's own with mode 0700, and warns without one.
        if (std::getenv("XDG_RUNTIME_DIR") == nullptr) {
            clear_runtime_leftovers();
            auto dir = std::make_unique<QTemporaryDir>(runtime_dir_prefix() + QString::number(::getpid()) +
                                                       QStringLiteral("-XXXXXX"));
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
