#include "ui/widgets/help_viewer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTextBrowser>
#include <algorithm>
#include <optional>

namespace tg::ui {

namespace {

// Help files are small; anything larger is not one of ours.
constexpr qint64 max_help_bytes = 1 << 20;

// Pixels between the viewer and the window it opens beside.
constexpr int help_gap = 8;

// The viewer; it remembers where the user left it when it closes.
class HelpWindow : public QTextBrowser {
  public:
    using QTextBrowser::QTextBrowser;

    // Frame top left and client size when the viewer last closed.
    static std::optional<QRect>& last_place() {
        static std::optional<QRect> place;
        return place;
    }

  protected:
    void hideEvent(QHideEvent* event) override {
        last_place() = QRect(pos(), size());
        QTextBrowser::hideEvent(event);
    }
};

QStringList& search_path() {
    static QStringList folders;
    return folders;
}

QString not_found_page(const QString& file_name) {
    return QStringLiteral(
               "<h2>ヘルプ</h2><p>ヘルプ ファイル「%1」が見つからないか、読み込めません。</p>"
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

void set_help_search_path(const QStringList& folders) {
    search_path() = folders;
}

QString find_help_file(const QString& file_name) {
    // Only a bare file name is looked up: nothing outside the help folders can be opened this way.
    if (file_name.isEmpty() || file_name.contains(QLatin1Char('/')) ||
        file_name.contains(QLatin1Char('\\')) || file_name.startsWith(QLatin1Char('.')))
        return {};
    for (const QString& folder : help_search_path()) {
        const QFileInfo info(QDir(folder).filePath(file_name));
        if (info.isFile() && info.isReadable()) return info.absoluteFilePath();
    }
    return {};
}

QRect help_place(const QRect& beside, const QMargins& frame, const QRect& screen, int keep_clear_to) {
    const QSize extra(frame.left() + frame.right(), frame.top() + frame.bottom());
    enum class Side { right, left, below, above };
    for (const Side side : {Side::right, Side::left, Side::below, Side::above}) {
        // The free part of the screen on that side, a gap away from the window.
        QRect free = screen;
        switch (side) {
            case Side::right:
                free.setLeft(beside.right() + 1 + help_gap);
                break;
            case Side::left:
                free.setRight(beside.left() - 1 - help_gap);
                break;
            case Side::below:
                free.setTop(beside.bottom() + 1 + help_gap);
                break;
            case Side::above:
                free.setBottom(beside.top() - 1 - help_gap);
                break;
        }
        const QSize client = help_size.boundedTo(free.size() - extra);
        if (client.width() < help_smallest_size.width() || client.height() < help_smallest_size.height())
            continue;
        const QSize outer = client + extra;
        QPoint at;
        if (side == Side::right || side == Side::left) {
            // Level with the window's top, raised where it would reach below the screen.
            at.setX(side == Side::right ? free.left() : free.right() + 1 - outer.width());
            at.setY(std::clamp(beside.top(), free.top(), free.bottom() + 1 - outer.height()));
        } else {
            at.setX(std::clamp(beside.left(), free.left(), free.right() + 1 - outer.width()));
            at.setY(side == Side::below ? free.top() : free.bottom() + 1 - outer.height());
        }
        return QRect(at, client);
    }
    // No room beside the window: at the screen's right edge, below the menus.
    const int top = keep_clear_to + 1 + help_gap;
    const QSize client =
        help_size.boundedTo(QSize(screen.width(), screen.bottom() + 1 - top) - extra).expandedTo(QSize(1, 1));
    return QRect(QPoint(screen.right() + 1 - (client.width() + extra.width()), top), client);
}

QTextBrowser* show_help(const QString& file_name, const QWidget* beside) {
    static QPointer<QTextBrowser> viewer;
    if (!viewer) {
        viewer = new HelpWindow;
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        viewer->setOpenExternalLinks(false);
        // Where the user left it; the first time, beside the window it was opened from.
        QRect place(QPoint(0, 0), help_size);
        if (HelpWindow::last_place()) {
            place = *HelpWindow::last_place();
        } else if (beside != nullptr) {
            const QScreen* screen = beside->screen();
            const QRect frame_rect = beside->frameGeometry();
            const QRect client_rect = beside->geometry();
            const QMargins frame(client_rect.left() - frame_rect.left(), client_rect.top() - frame_rect.top(),
                                 frame_rect.right() - client_rect.right(),
                                 frame_rect.bottom() - client_rect.bottom());
            // The menu bar heads the client area; what lies under it may be covered at worst.
            const QMenuBar* menu = beside->findChild<QMenuBar*>();
            const int menu_bottom = client_rect.top() + (menu != nullptr ? menu->geometry().bottom() : 0);
            place = help_place(frame_rect, frame,
                               screen != nullptr ? screen->availableGeometry() : frame_rect, menu_bottom);
        }
        viewer->resize(place.size());
        viewer->move(place.topLeft());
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
