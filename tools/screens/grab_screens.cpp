// grab_screens: opens every window of the application off screen in fixed states and writes what each
// shows as a PNG named after the window's object name, so that two builds can be compared pixel for
// pixel (a change that must not change the screens, a new feature's screenshots).
//
//   grab_screens OUT_DIR             writes OUT_DIR/Form1.png ... OUT_DIR/Form7.png, Calculator.png,
//                                    MonthForm.png and MonthForm-891.png
//   grab_screens OUT_DIR BASE_DIR    the same, then compares every PNG of BASE_DIR with its new grab
//                                    and prints the differing pixels; exits 1 when any differ
//
// The states, reached through the menus and buttons as a user would:
//   Form1       the main window after start
//   SettingsScreen       the settings screen with 愛知県 listed, "331 名古屋" chosen, 96/07/15, 大潮, a first
//               high tide at 5:12 and the keypad open on the first low tide with "11/0" typed
//   Calculator  that keypad
//   ResultScreen/4     the result screen and its panel after the day's run
//   SavedDayViewer/7     the viewer and its panel for that day, once saved
//   DeletionScreen       the deletion screen with the day's date folder selected
//   TideForm    the sea-tide window of that day from the result panel, at its first size; also
//               TideForm_small.png and TideForm_large.png at its least size and at 1600 x 1000,
//               TideForm_file.png as its "PNG保存" writes it, and TideForm_page.pdf as its "印刷"
//               prints it on an A4 page (with TideForm_page.png, that page drawn at 100 dpi)
//   MonthForm   the month table from the main window's "月間表": 331 名古屋, July 1996 (the month of the
//               day confirmed last; 海の日, 大潮 days, a tide gauge)
//   MonthForm-891  the month table from the settings screen's "月間表": 891 熊谷, May 2020 (the
//               holidays of Golden Week with a substitute holiday, no tide gauge)
//
// The days are saved below a fixed working folder (QDir::tempPath()/tidegravity-screens, emptied of
// saved days first), since the deletion screen's folder list shows the folders above it.
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/navigator.h"
#include "day/request.h"
#include "screens/keypad.h"
#include "screens/sea_tide_window.h"
#include "ui/drawing/fonts.h"
#include "ui/print/printer_page.h"
#include "ui/widgets/folder_list.h"
#include "ui/widgets/message_box.h"
#include "ui/widgets/print_service.h"
#include "ui/widgets/translations.h"

namespace {

using tg::app::Navigator;

[[noreturn]] void fail(const QString& what) {
    std::fprintf(stderr, "grab_screens: %s\n", what.toUtf8().constData());
    std::exit(2);
}

// Windows closed by the navigator go at the next turn of the event loop.
void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void click(QWidget* window, const char* name) {
    if (window == nullptr) fail(QStringLiteral("no window for %1").arg(QString::fromUtf8(name)));
    auto* control = window->findChild<QWidget*>(QString::fromUtf8(name));
    if (control == nullptr || !control->isVisible())
        fail(QStringLiteral("%1 has no visible %2").arg(window->objectName(), QString::fromUtf8(name)));
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
    settle();
}

void click_station(QWidget* window, const QString& station) {
    for (int n = 1; n <= 16; ++n) {
        auto* button = window->findChild<QPushButton*>(QStringLiteral("loc%1").arg(n));
        if (button != nullptr && button->isVisible() && button->text() == station) {
            QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
            settle();
            return;
        }
    }
    fail(QStringLiteral("no station button %1").arg(station));
}

void menu(Navigator& nav, const char* name) {
    QAction* action = nav.main_window() ? nav.main_window()->action(QString::fromUtf8(name)) : nullptr;
    if (action == nullptr) fail(QStringLiteral("no menu entry %1").arg(QString::fromUtf8(name)));
    action->trigger();
    settle();
}

void type_keys(Navigator& nav, std::string_view keys) {
    QWidget* keypad = nav.settings_screen()->keypad();
    for (const char c : keys) {
        const QByteArray name = c == '/' ? QByteArray("xx") : QByteArray("x") + c;
        click(keypad, name.constData());
    }
}

void enter(Navigator& nav, const char* field, std::string_view keys) {
    click(nav.settings_screen(), field);
    type_keys(nav, keys);
    click(nav.settings_screen()->keypad(), "Command12");
}

// Writes what the window shows as OUT/<name>.png, by default its object name.
void grab(QWidget* window, const QDir& out, const QString& name = {}) {
    if (window == nullptr) fail(QStringLiteral("a window to grab is not open"));
    const QString path =
        out.filePath((name.isEmpty() ? window->objectName() : name) + QStringLiteral(".png"));
    if (!window->grab().toImage().save(path, "PNG")) fail(QStringLiteral("cannot write %1").arg(path));
}

// A picture printed as the print service prints it: into a PDF file on A4, and drawn on a page of
// the same size at 100 dpi for a look without a PDF viewer.
void print_page(const QImage& picture, const QDir& out) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setOutputFileName(out.filePath(QStringLiteral("TideForm_page.pdf")));
    if (!tg::ui::print_image_on(printer, picture)) fail(QStringLiteral("the sea-tide page was not printed"));
    const QRectF paper = printer.paperRect(QPrinter::Inch);
    const QRectF area = printer.pageRect(QPrinter::Inch);
    QImage page(static_cast<int>(paper.width() * 100), static_cast<int>(paper.height() * 100),
                QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    const QRect printable(static_cast<int>(area.left() * 100), static_cast<int>(area.top() * 100),
                          static_cast<int>(area.width() * 100), static_cast<int>(area.height() * 100));
    painter.drawImage(tg::ui::fit_to_page(picture.size(), printable), picture);
    painter.end();
    page.save(out.filePath(QStringLiteral("TideForm_page.png")), "PNG");
}

void grab_every_screen(const QDir& out) {
    Navigator nav(tg::day::result_root_of(QDir::currentPath().toStdString()));
    nav.start();
    settle();
    grab(nav.main_window(), out);

    menu(nav, "Menu1");
    QWidget* settings = nav.settings_screen();
    click(settings, "Aiti");
    click_station(settings, QStringLiteral("331 名古屋"));
    enter(nav, "Date", "96/07/15");
    click(settings, "si1");
    enter(nav, "Man1", "05/12");
    click(settings, "Kan1");
    type_keys(nav, "11/0");
    grab(settings, out);
    grab(nav.settings_screen()->keypad(), out);

    click(settings, "Command3");             // 設定終了
    click(nav.result_screen(), "Command4");  // 計算開始
    grab(nav.result_screen(), out);
    grab(nav.result_panel(), out);

    click(nav.result_panel(), "sea");  // 潮  汐
    QWidget* tides = nav.sea_tide_window();
    if (!QTest::qWaitForWindowExposed(tides)) fail(QStringLiteral("the sea-tide window is not shown"));
    grab(tides, out);
    tides->resize(tides->minimumSize());
    settle();
    grab(tides, out, QStringLiteral("TideForm_small"));
    tides->resize(1600, 1000);
    settle();
    grab(tides, out, QStringLiteral("TideForm_large"));
    auto* sea = static_cast<tg::screens::SeaTideWindow*>(tides);
    if (!sea->save_png(out.filePath(QStringLiteral("TideForm_file.png"))))
        fail(QStringLiteral("the sea-tide window wrote no PNG"));
    print_page(sea->picture(), out);
    click(tides, "Command1");  // 閉じる

    click(nav.result_panel(), "sav");       // 保  存
    click(nav.result_panel(), "Command3");  // 再設定
    settings = nav.settings_screen();
    click(settings, "Aiti");
    click_station(settings, QStringLiteral("331 名古屋"));
    click(settings, "Command3");  // the saved day opens in the viewer
    grab(nav.viewer(), out);
    grab(nav.viewer_panel(), out);

    click(nav.viewer_panel(), "Command2");  // メニュー
    menu(nav, "Nenu2");
    QWidget* deletion = nav.deletion_screen();
    click(deletion, "Aiti");
    click_station(deletion, QStringLiteral("331 名古屋"));
    auto* list = deletion->findChild<tg::ui::FolderList*>(QStringLiteral("Dir1"));
    const QString day = QDir::currentPath() + QStringLiteral("/elifatad/331/96_07_15");
    int row = 0;
    while (row < list->count() && list->path_at(row) != day) ++row;
    if (row == list->count()) fail(QStringLiteral("the deletion screen does not list %1").arg(day));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    settle();
    grab(deletion, out);

    click(deletion, "Command1");  // メニュー
    menu(nav, "Menu3");
    grab(nav.month_table(), out);
    click(nav.month_table(), "Command3");  // 再設定
    settings = nav.settings_screen();
    click(settings, "Saitama");
    click_station(settings, QStringLiteral("891 熊谷"));
    enter(nav, "Date", "20/05/03");
    click(settings, "Command6");
    grab(nav.month_table(), out, QStringLiteral("MonthForm-891"));
}

// Compares every PNG of base with the one of the same name in out; prints one line per picture.
bool same_as(const QDir& base, const QDir& out) {
    bool same = true;
    const QStringList names = base.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    if (names.isEmpty()) fail(QStringLiteral("no PNG in %1").arg(base.path()));
    for (const QString& name : names) {
        const QImage before = QImage(base.filePath(name)).convertToFormat(QImage::Format_ARGB32);
        const QImage after = QImage(out.filePath(name)).convertToFormat(QImage::Format_ARGB32);
        QString verdict;
        if (after.isNull()) {
            verdict = QStringLiteral("missing");
        } else if (after.size() != before.size()) {
            verdict = QStringLiteral("size %1x%2, was %3x%4")
                          .arg(after.width())
                          .arg(after.height())
                          .arg(before.width())
                          .arg(before.height());
        } else {
            long differing = 0;
            for (int y = 0; y < before.height(); ++y)
                for (int x = 0; x < before.width(); ++x) differing += before.pixel(x, y) != after.pixel(x, y);
            verdict = QStringLiteral("%1 differing pixels").arg(differing);
            if (differing == 0) {
                std::printf("%s: %s\n", name.toUtf8().constData(), verdict.toUtf8().constData());
                continue;
            }
        }
        same = false;
        std::printf("%s: %s\n", name.toUtf8().constData(), verdict.toUtf8().constData());
    }
    return same;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: grab_screens OUT_DIR [BASE_DIR]\n");
        return 2;
    }
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    tg::ui::install_font_substitutions();
    QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication app(argc, argv);
    tg::ui::install_japanese_translations(app);
    tg::ui::set_message_box_handler([](const QString& text, tg::ui::MessageButtons) {
        fail(QStringLiteral("unexpected message: %1").arg(text));
        return tg::ui::MessageChoice::Ok;
    });

    const QDir out(QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[1])));
    if (!QDir().mkpath(out.path())) fail(QStringLiteral("cannot make %1").arg(out.path()));
    const QString base =
        argc == 3 ? QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[2])) : QString();

    const QString work = QDir::tempPath() + QStringLiteral("/tidegravity-screens");
    if (!QDir().mkpath(work) || !QDir(work + QStringLiteral("/elifatad")).removeRecursively() ||
        !QDir::setCurrent(work))
        fail(QStringLiteral("cannot prepare the working folder %1").arg(work));

    grab_every_screen(out);
    return base.isEmpty() || same_as(QDir(base), out) ? 0 : 1;
}
