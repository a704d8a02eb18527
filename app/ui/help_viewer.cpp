#include "app/ui/help_viewer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>

namespace tg::ui {

namespace {

// Help files are small; anything larger is not one of ours.
constexpr qint64 max_help_bytes = 1 << 20;

QStringList& search_path() {
    static QStringList folders;
    return folders;
}

QString not_found_page(const QString& file_name) {
    return QStringLiteral("<h2>ヘルプ</h2><p>ヘルプ ファイル「%1」が見つからないか、読み込めません。</p>"
                          "<p>プログラムと同じフォルダに置かれているか確かめてください。</p>")
        .arg(file_name.toHtmlEscaped());
}

}  // namespace

QStringList help_search_path() {
    if (!search_path().isEmpty()) return search_path();
    const QString program_dir = QCoreApplication::applicationDirPath();
    return {program_dir, QDir(program_dir).filePath(QStringLiteral("../share/tidegravity/help")),
            QDir(program_dir).filePath(QStringLiteral("help"))};
}

void set_help_search_path(const QStringList& folders) { search_path() = folders; }

QString find_help_file(const QString& file_name) {
    // Only a bare file name is looked up: nothing outside the help folders can be opened this way.
    if (file_name.isEmpty() || file_name.contains(QLatin1Char('/')) || file_name.contains(QLatin1Char('\\')) ||
        file_name.startsWith(QLatin1Char('.')))
        return {};
    for (const QString& folder : help_search_path()) {
        const QFileInfo info(QDir(folder).filePath(file_name));
        if (info.isFile() && info.isReadable()) return info.absoluteFilePath();
    }
    return {};
}

QTextBrowser* show_help(const QString& file_name) {
    static QPointer<QTextBrowser> viewer;
    if (!viewer) {
        viewer = new QTextBrowser;
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        viewer->setOpenExternalLinks(false);
        viewer->resize(640, 560);
    }
    viewer->setWindowTitle(QStringLiteral("ヘルプ - %1").arg(file_name));

    const QString path = find_help_file(file_name);
    QFile file(path);
    if (!path.isEmpty() && file.size() <= max_help_bytes && file.open(QIODevice::ReadOnly)) {
        viewer->setHtml(QString::fromUtf8(file.readAll()));
    } else {
        viewer->setHtml(not_found_page(file_name));
    }
    viewer->moveCursor(QTextCursor::Start);  // the contents topic heads every file
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    return viewer;
}

}  // namespace tg::ui
