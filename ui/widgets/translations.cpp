#include "ui/widgets/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tg::ui {

bool install_japanese_translations(QCoreApplication& app) {
    // The translator belongs to the application and lives as long as it does.
    if (app.findChild<QTranslator*>(QStringLiteral("japanese_qt_translations"))) return true;
    auto* translator = new QTranslator(&app);
    translator->setObjectName(QStringLiteral("japanese_qt_translations"));
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                          QStringLiteral("_"), folder) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

}  // namespace tg::ui
