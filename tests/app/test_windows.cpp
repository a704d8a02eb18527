// The windows as a user meets them: where each window stands and how big it is, the main window's
// title and menus as texts, the help viewer beside the main window, and the deletion's confirmation
// as the real message box with Qt's own buttons.
#include <QAbstractButton>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>
#include <QTextBrowser>
#include <QTimer>

#include "app_walk.h"
#include "ui/widgets/folder_list.h"
#include "ui/widgets/help_viewer.h"

namespace tg::app {
namespace {

using testing::AppWalk;
using testing::Start;

// ---- places and sizes -----------------------------------------------------------------------------

// A window's place as its layout table gives it, in twips: the top left of its frame, and the size of
// its client area.
struct Place {
    const char* window;  // object name
    Start start;         // a situation in which it is shown
    int left, top, width, height;
};

void PrintTo(const Place& place, std::ostream* out) {
    *out << place.window;
}

const Place places[] = {
    {"Form1", Start::main, 105, 660, 9540, 6630},
    {"Form2", Start::settings, 75, 345, 7230, 5745},
    {"Calculator", Start::keypad_open, 2895, 1545, 1980, 3015},
    {"Form3", Start::computing, 60, 345, 8475, 6825},
    {"Form4", Start::computing, 8595, 345, 1920, 6825},
    {"Form5", Start::viewing, 60, 345, 8460, 6825},
    {"Form7", Start::viewing, 8580, 345, 1920, 6825},
    {"Form6", Start::deleting, 45, 330, 9570, 6795},
};

QWidget* shown_window(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible()) return w;
    return nullptr;
}

// Twips to pixels, 15 to a pixel.
QRect pixels(int left, int top, int width, int height) {
    return {left / 15, top / 15, width / 15, height / 15};
}

class WindowPlace : public AppWalk, public ::testing::WithParamInterface<Place> {};

TEST_P(WindowPlace, FrameAtItsPlaceClientAreaOfItsSize) {
    const Place& p = GetParam();
    ASSERT_NO_FATAL_FAILURE(reach(p.start));
    QWidget* w = shown_window(p.window);
    ASSERT_NE(w, nullptr) << p.window << " is not shown";
    const QRect expected = pixels(p.left, p.top, p.width, p.height);
    EXPECT_EQ(w->frameGeometry().topLeft(), expected.topLeft());
    EXPECT_EQ(w->size(), expected.size());
    EXPECT_EQ(w->minimumSize(), w->maximumSize()) << "fixed size";
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, WindowPlace, ::testing::ValuesIn(places),
                         [](const ::testing::TestParamInfo<Place>& info) {
                             return std::string(info.param.window);
                         });

class Windows : public AppWalk {};

// "再計算" puts the result screen and its panel where the viewer and its panel stood.
TEST_F(Windows, RecalculateShowsTheResultScreenWhereTheViewerStood) {
    ASSERT_NO_FATAL_FAILURE(reach(Start::viewing));
    const QPoint viewer_at = nav().viewer()->frameGeometry().topLeft();
    const QRect viewer_panel = nav().viewer_panel()->frameGeometry();
    click(nav().viewer_panel(), "Command4");
    ASSERT_EQ(visible(), testing::windows("Form3 Form4"));
    EXPECT_EQ(nav().result_screen()->frameGeometry().topLeft(), viewer_at);
    const QRect panel = nav().result_panel()->frameGeometry();
    EXPECT_EQ(panel.top(), viewer_panel.top());
    EXPECT_LE(std::abs(panel.left() - viewer_panel.left()), 1);
    // Side by side: the panel begins to the right of the screen, at the screen's top.
    EXPECT_GT(panel.left(), nav().result_screen()->frameGeometry().right());
    EXPECT_EQ(panel.top(), nav().result_screen()->frameGeometry().top());
}

// ---- the main window's texts ---------------------------------------------------------------------

TEST_F(Windows, MainWindowTitleAndMenusReadAsWritten) {
    ASSERT_NO_FATAL_FAILURE(reach(Start::main));
    MainWindow* main = nav().main_window();
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Marovin Slate"));
    EXPECT_EQ(text(main, "Label3"), QStringLiteral("カ レ ナ ス   "));
    EXPECT_EQ(text(main, "Label1"), QStringLiteral("カ レ ナ ス "));

    // The bar from left to right, then each menu's entries from top to bottom.
    struct Entry {
        QString name;
        QString caption;
        QKeySequence shortcut = {};
    };
    auto expect_entries = [](const QList<QAction*>& actions, const std::vector<Entry>& expected,
                             const char* where) {
        ASSERT_EQ(actions.size(), static_cast<qsizetype>(expected.size())) << where;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const QAction* a = actions[static_cast<qsizetype>(i)];
            EXPECT_EQ(a->objectName(), expected[i].name) << where << " entry " << i;
            EXPECT_EQ(a->text(), expected[i].caption) << where << " " << expected[i].name.toStdString();
            EXPECT_EQ(a->shortcut(), expected[i].shortcut) << where << " " << expected[i].name.toStdString();
        }
    };
    expect_entries(main->menu_bar()->actions(),
                   {{QStringLiteral("menu_1"), QStringLiteral("ファイル(&F)")},
                    {QStringLiteral("menu_2"), QString()},
                    {QStringLiteral("Menu"), QStringLiteral("メニュー")},
                    {QStringLiteral("sp1"), QString(89, QLatin1Char(' '))},
                    {QStringLiteral("mnuHelp"), QStringLiteral("ヘルプ")}},
                   "menu bar");
    const struct {
        const char* menu;
        std::vector<Entry> entries;
    } menus[] = {
        {"menu_1", {{QStringLiteral("f_3"), QStringLiteral("終了(&E)")}}},
        {"Menu",
         {{QStringLiteral("Menu1"), QStringLiteral("重力計算"), QKeySequence(Qt::CTRL | Qt::Key_S)},
          {QStringLiteral("Nenu2"), QStringLiteral("重力データ削除"), QKeySequence(Qt::CTRL | Qt::Key_C)},
          {QStringLiteral("Menu3"), QStringLiteral("月間表"), QKeySequence(Qt::CTRL | Qt::Key_M)}}},
        {"mnuHelp",
         {{QStringLiteral("mnuHelp_1"), QStringLiteral("カレナスについて")},
          {QStringLiteral("mnuHelp_2"), QStringLiteral("本ソフトウェアについて")},
          {QStringLiteral("mnuHelp_3"), QStringLiteral("How to use")}}},
    };
    for (const auto& m : menus) {
        QAction* bar_entry = main->action(QString::fromUtf8(m.menu));
        ASSERT_NE(bar_entry, nullptr) << m.menu;
        ASSERT_NE(bar_entry->menu(), nullptr) << m.menu;
        expect_entries(bar_entry->menu()->actions(), m.entries, m.menu);
    }
    EXPECT_EQ(main->action(QStringLiteral("menu_2"))->menu(), nullptr);
    EXPECT_EQ(main->action(QStringLiteral("sp1"))->menu(), nullptr);
}

// The illustration and the icon are drawn at build time: the main window shows exactly the pixels
// the SVG drawing gives when rendered at the illustration's place (opaque, white ground, no
// anti-aliasing), and the icon comes in the sizes a window manager asks for.
TEST_F(Windows, MainWindowShowsTheIllustrationDrawnFromItsDrawingAndItsIcon) {
    ASSERT_NO_FATAL_FAILURE(reach(Start::main));
    MainWindow* main = nav().main_window();
    const auto* picture = main->findChild<QLabel*>(QStringLiteral("Image1"));
    ASSERT_NE(picture, nullptr);
    const QImage shown = picture->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(638, 478));
    QSvgRenderer renderer(QStringLiteral(TG_APP_RESOURCES "/illustration.svg"));
    ASSERT_TRUE(renderer.isValid());
    QImage drawn(shown.size(), QImage::Format_RGB32);
    drawn.fill(Qt::white);
    {
        QPainter painter(&drawn);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(shown.size())));
    }
    EXPECT_EQ(shown, drawn);
    EXPECT_FALSE(main->windowIcon().isNull());
    EXPECT_EQ(main->windowIcon().availableSizes(),
              (QList<QSize>{QSize(16, 16), QSize(32, 32), QSize(48, 48), QSize(64, 64)}));
}

// The title is drawn in a fixed-pitch font: every half-width blank keeps half a kana's width, so the
// title stays spaced out over its box of 5655 twips (377 pixels) instead of shrinking to the kana.
TEST_F(Windows, TitleKeepsItsBlanksAndFillsItsBox) {
    ASSERT_NO_FATAL_FAILURE(reach(Start::main));
    auto* title = nav().main_window()->findChild<QLabel*>(QStringLiteral("Label3"));
    ASSERT_NE(title, nullptr);
    const QFontMetrics metrics(title->font());
    const int kana = metrics.horizontalAdvance(QStringLiteral("カ"));
    EXPECT_EQ(2 * metrics.horizontalAdvance(QLatin1Char(' ')), kana);
    // Four kana and six blanks: seven kana widths.
    EXPECT_EQ(metrics.horizontalAdvance(title->text()), 7 * kana);

    // The label is sized to its text, from the left of its box; what it draws lies inside the box and
    // covers more than half of it (the kana alone, without their blanks, cover less).
    const QRect box = pixels(4230, 120, 5655, 540);
    EXPECT_EQ(title->x(), box.left());
    EXPECT_LE(title->geometry().right(), box.right());
    const QImage image = title->grab().toImage();
    int left = image.width(), right = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() < 128 || c.blue() < 200 || c.red() > 60 || c.green() > 60) continue;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    ASSERT_GE(right, 0) << "no blue title drawn";
    EXPECT_GT(right - left + 1, box.width() / 2) << "drawn from " << left << " to " << right;
}

// ---- help ------------------------------------------------------------------------------------------

QTextBrowser* help_viewer() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* browser = qobject_cast<QTextBrowser*>(w); browser && browser->isVisible()) return browser;
    return nullptr;
}

// Places beside a main window whose frame is at (7, 44), 636 x 442 pixels without a window frame (as
// under a bare X server) or 644 x 470 with a frame of 4, 24, 4, 4 pixels around its client area.
struct HelpCase {
    const char* name;
    QRect main;  // frame
    QMargins frame;
    QRect screen;
    QRect place;  // frame top left and client size
};

void PrintTo(const HelpCase& c, std::ostream* out) {
    *out << c.name;
}

const HelpCase help_cases[] = {
    {"RightOfTheWindowLevelWithItsTop", {7, 44, 636, 442}, {}, {0, 0, 1280, 1024}, {651, 44, 560, 560}},
    {"RightWithAWindowFrame", {7, 44, 644, 470}, {4, 24, 4, 4}, {0, 0, 1280, 1024}, {659, 44, 560, 560}},
    // Too little room on the right: on the left, as wide as it can be.
    {"LeftOfAWindowMovedRight", {390, 44, 636, 442}, {}, {0, 0, 1280, 1024}, {0, 44, 382, 560}},
    // No room on either side: below, as high as it can be.
    {"BelowOnAnOffscreenSizedScreen", {7, 44, 636, 442}, {}, {0, 0, 800, 800}, {7, 494, 560, 306}},
    {"AboveAWindowLowOnTheScreen", {100, 500, 636, 442}, {}, {0, 0, 800, 960}, {100, 0, 560, 492}},
    // Raised so that it ends on the screen, still beside the window.
    {"RaisedToEndOnTheScreen", {7, 400, 636, 442}, {}, {0, 0, 1280, 900}, {651, 340, 560, 560}},
    // No side takes the smallest viewer: at the screen's right edge, below the menu bar (bottom 63).
    {"TinyScreenBelowTheMenus", {7, 44, 636, 442}, {}, {0, 0, 640, 480}, {80, 72, 560, 408}},
};

class HelpPlace : public ::testing::TestWithParam<HelpCase> {};

TEST_P(HelpPlace, BesideTheWindowNeverOverIt) {
    const HelpCase& c = GetParam();
    const QRect place = ui::help_place(c.main, c.frame, c.screen, 63);
    EXPECT_EQ(place, c.place);
    const QRect outer(place.topLeft(), place.size().grownBy(c.frame));
    EXPECT_TRUE(c.screen.contains(outer)) << "off the screen";
    if (QString::fromUtf8(c.name).startsWith(QLatin1String("Tiny"))) {
        EXPECT_GT(outer.top(), 63) << "over the menus";
    } else {
        EXPECT_FALSE(outer.intersects(c.main)) << "over the window";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, HelpPlace, ::testing::ValuesIn(help_cases),
                         [](const ::testing::TestParamInfo<HelpCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(Windows, HelpOpensBesideTheMainWindowAndAgainWhereItWasLeft) {
    ui::set_help_search_path({QStringLiteral(TG_HELP_DIR)});
    ASSERT_NO_FATAL_FAILURE(reach(Start::main));
    MainWindow* main = nav().main_window();
    menu("mnuHelp_1");
    QTextBrowser* viewer = help_viewer();
    ASSERT_NE(viewer, nullptr);
    const QRect help = viewer->frameGeometry();
    const QSize help_size = viewer->size();
    EXPECT_FALSE(help.intersects(main->frameGeometry())) << "help over the main window";
    EXPECT_TRUE(main->screen()->availableGeometry().contains(help));
    EXPECT_GE(viewer->width(), ui::help_smallest_size.width());
    EXPECT_GE(viewer->height(), ui::help_smallest_size.height());

    // Another entry while it is open: the same viewer, where it is.
    menu("mnuHelp_3");
    EXPECT_EQ(help_viewer(), viewer);
    EXPECT_EQ(viewer->frameGeometry(), help);

    // Moved by the user and closed: the next entry opens it where it was left.
    const QPoint moved = help.topLeft() + QPoint(20, 10);
    viewer->move(moved);
    viewer->close();
    settle();
    ASSERT_EQ(help_viewer(), nullptr);
    menu("mnuHelp_2");
    viewer = help_viewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->frameGeometry().topLeft(), moved);
    EXPECT_EQ(viewer->size(), help_size);
    viewer->close();
    settle();
    ui::set_help_search_path({});
}

// ---- the confirmation as a real message box ---------------------------------------------------------

// What the box showed and which button the timer pressed.
struct SeenBox {
    QString text;
    QString title;
    QStringList buttons;  // texts, in the box's order
    QString default_button;
    bool seen = false;
};

// Presses the button of the given role on the next modal message box, once, and notes what it showed.
// The returned object owns the timers; a box nobody answers is closed after ten seconds.
std::unique_ptr<QObject> press_on_next_box(QMessageBox::ButtonRole role, SeenBox& seen) {
    auto owner = std::make_unique<QObject>();
    auto* poll = new QTimer(owner.get());
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, role, &seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) return;
        poll->stop();
        seen.seen = true;
        seen.text = box->text();
        seen.title = box->windowTitle();
        for (QAbstractButton* b : box->buttons()) seen.buttons.append(b->text());
        seen.buttons.sort();
        if (box->defaultButton() != nullptr) seen.default_button = box->defaultButton()->text();
        for (QAbstractButton* b : box->buttons())
            if (box->buttonRole(b) == role) return QTest::mouseClick(b, Qt::LeftButton);
    });
    poll->start();
    QTimer::singleShot(10000, owner.get(), [] {
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    return owner;
}

TEST_F(Windows, DeletionAsksInARealBoxCancelKeepsTheDayOkDeletesIt) {
    save_example_day();
    ASSERT_NO_FATAL_FAILURE(reach(Start::deleting));
    ui::set_message_box_handler({});  // the real box from here on
    QWidget* form6 = nav().deletion_screen();
    click(form6, "Aiti");
    click_station(form6, QStringLiteral("331 名古屋"));
    ui::FolderList* list = nav().deletion_screen()->folder_list();
    int row = -1;
    for (int r = 0; r < list->count(); ++r)
        if (list->path_at(r).endsWith(QStringLiteral("/96_07_15"))) row = r;
    ASSERT_GE(row, 0) << "96_07_15 is not listed";
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    ASSERT_EQ(text(form6, "mes_3"), QStringLiteral(" 1996年07月15日"));
    const QString question = QDir::toNativeSeparators(day_folder()) + QStringLiteral("を削除します");

    SeenBox cancelled;
    auto cancel_presser = press_on_next_box(QMessageBox::RejectRole, cancelled);
    click(form6, "Command3");  // 削 除
    ASSERT_TRUE(cancelled.seen);
    EXPECT_EQ(cancelled.text, question);
    EXPECT_EQ(cancelled.title.trimmed(), QString()) << "no title of its own";
    EXPECT_EQ(cancelled.buttons, (QStringList{QStringLiteral("OK"), QStringLiteral("キャンセル")}));
    EXPECT_EQ(cancelled.default_button, QStringLiteral("キャンセル"));
    EXPECT_TRUE(QFileInfo::exists(day_folder() + QStringLiteral("/96_07_15.dat"))) << "deleted on Cancel";
    EXPECT_TRUE(QFileInfo::exists(day_folder() + QStringLiteral("/96_07_15.bmp")));
    EXPECT_EQ(text(form6, "mes_3"), QStringLiteral(" 1996年07月15日"));

    SeenBox confirmed;
    auto ok_presser = press_on_next_box(QMessageBox::AcceptRole, confirmed);
    click(form6, "Command3");
    ASSERT_TRUE(confirmed.seen);
    EXPECT_EQ(confirmed.text, question);
    EXPECT_FALSE(QFileInfo::exists(day_folder())) << "kept on OK";
    EXPECT_EQ(text(form6, "mes_3"), QString());
    EXPECT_TRUE(messages_.empty());
}

}  // namespace
}  // namespace tg::app
