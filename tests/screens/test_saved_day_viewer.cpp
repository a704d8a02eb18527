// The saved-day viewer and its panel, opened on days written to a fresh working directory.
#include <QBuffer>
#include <QSignalSpy>

#include "present/graph.h"
#include "present/result_sheet.h"
#include "screens/result_panel.h"
#include "screens/result_screen.h"
#include "screens/saved_day_viewer.h"
#include "screens/viewer_panel.h"
#include "tests/support/files.h"
#include "tests/support/window_test.h"
#include "tests/support/worked_day.h"
#include "ui/widgets/picture_box_widget.h"

namespace tg::screens {
namespace {

using testing::WindowTest;

struct PlaceRow {
    const char* name;
    QRect geometry;  // pixels
    bool shown_before_opening;
};

// A sample of the layout, twips turned into pixels: the graph, the header, each column and the table.
const PlaceRow viewer_places[] = {
    {"Label3", QRect(112, 8, 161, 19), true},   {"Picture1", QRect(22, 34, 330, 240), true},
    {"Label5", QRect(372, 38, 33, 13), true},   {"yy", QRect(404, 38, 57, 13), true},
    {"Label6", QRect(372, 72, 49, 13), true},   {"ken", QRect(420, 72, 69, 13), true},
    {"timei", QRect(372, 86, 117, 13), true},   {"sr", QRect(372, 124, 161, 13), false},
    {"ms2", QRect(372, 206, 161, 13), false},   {"max_ti", QRect(108, 290, 89, 13), true},
    {"si_min", QRect(24, 292, 65, 13), false},  {"K2", QRect(12, 320, 93, 13), false},
    {"j_max4", QRect(108, 348, 93, 13), false}, {"SI", QRect(32, 344, 49, 13), false},
    {"min_ti", QRect(112, 366, 89, 13), true},  {"si_max", QRect(24, 368, 61, 13), false},
    {"M1", QRect(12, 382, 93, 13), false},      {"j_min4", QRect(108, 424, 93, 13), false},
    {"waku", QRect(220, 292, 333, 153), true},  {"waku1", QRect(224, 298, 329, 15), true},
    {"waku2", QRect(228, 310, 321, 15), true},  {"v_tm8", QRect(228, 424, 165, 13), false},
    {"v_wid1", QRect(396, 334, 73, 13), false}, {"v_cha7", QRect(472, 418, 73, 13), false},
};

// Texts of a record: the named fields set, every other text empty.
QByteArray record_with(std::initializer_list<std::pair<const char*, const char*>> fields) {
    store::RecordTexts texts;
    for (const auto& [name, text] : fields)
        texts[static_cast<std::size_t>(present::field_index(name))] = QString::fromUtf8(text);
    QByteArray bytes;
    EXPECT_TRUE(store::encode_day_record(texts, bytes));
    return bytes;
}

// Where the n-th line of a record ends, its CR LF included.
qsizetype nth_line_end(const QByteArray& bytes, int n) {
    qsizetype end = 0;
    for (int i = 0; i < n; ++i) end = bytes.indexOf("\r\n", end) + 2;
    return end;
}

QByteArray bitmap_of(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

class Viewer : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        day_ = testing::stored_day(result_root_utf8());
    }

    QImage shown_picture(const SavedDayViewer& viewer) const { return viewer.picture1()->box().image(); }

    day::ConfirmedDay day_;
};

TEST_F(Viewer, WindowAndFieldsFollowTheLayoutTable) {
    write_day(day_.location, QByteArray(), record_with({}));
    SavedDayViewer empty(day_.location);
    EXPECT_EQ(empty.windowTitle(), QStringLiteral("重力変動値既存データ参照"));
    EXPECT_EQ(empty.size(), QSize(564, 455));
    EXPECT_EQ(empty.pos(), QPoint(4, 23));
    EXPECT_EQ(empty.palette().color(QPalette::Window), QColor(0, 255, 255));
    for (const PlaceRow& row : viewer_places) {
        QWidget* w = find(empty, row.name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->geometry(), row.geometry) << row.name;
        EXPECT_EQ(!w->isHidden(), row.shown_before_opening) << row.name;  // an empty record shows no field
    }
    EXPECT_EQ(text_of(empty, "Label3"), QStringLiteral("重力変動グラフ "));
    for (const std::string_view name : present::sheet_field_names)
        EXPECT_NE(empty.findChild<QLabel*>(QString::fromUtf8(name.data())), nullptr) << name;
    // The table's lines lie above its ground.
    QWidget* v_tm1 = find(empty, "v_tm1");
    v_tm1->show();
    EXPECT_EQ(empty.childAt(v_tm1->geometry().center()), v_tm1);
}

TEST_F(Viewer, ShowsTheWorkedDaySavedFromTheResultScreen) {
    QImage saved;
    {
        screens::ResultScreen screen(day_);
        screen.fill_header();
        ResultPanel panel(screen, day_.location);
        QObject::connect(&screen, &screens::ResultScreen::calculation_finished, &panel,
                         &ResultPanel::offer_save_and_print);
        screen.show();
        panel.show();
        screen.run_calculation();
        click(panel, "sav");
        saved = screen.picture_image();
    }
    SavedDayViewer viewer(day_.location);
    EXPECT_EQ(viewer.open_saved_day(), store::RecordStatus::read);
    EXPECT_EQ(shown_picture(viewer), saved);

    // Texts come back without their leading blanks; inner blanks stay.
    const struct {
        const char* name;
        const char* text;
    } shown_texts[] = {
        {"yy", "1996"},
        {"mmdd", "7/15"},
        {"ken", "愛知県"},
        {"timei", "331 名古屋"},
        {"SI", "大潮"},
        {"M1", "5 時  12 分"},
        {"M2", "17 時  40 分"},
        {"K1", "11 時   3 分"},
        {"sr", "日の出    4 時 49 分"},
        {"ss", "日の入り 19 時  6 分"},
        {"mr1", "月の出    4 時 25 分"},
        {"ms1", "月の入り 18 時 30 分"},
        {"j_max1", "11 時  39 分"},
        {"j_min2", "18 時  42 分"},
        {"v_tm1", "MIN  4: 34  -44.99387"},
        {"v_tm4", "MAX 23: 55   3.396058"},
        {"v_wid1", "124.0424"},
        {"v_cha2", "-17.59322"},
    };
    for (const auto& row : shown_texts) {
        EXPECT_EQ(text_of(viewer, row.name), QString::fromUtf8(row.text)) << row.name;
        EXPECT_TRUE(shown(viewer, row.name)) << row.name;
    }
    for (const char* name : {"si_max", "si_min", "max_ti", "min_ti", "waku", "waku1", "waku2", "Label3"})
        EXPECT_TRUE(shown(viewer, name)) << name;
    // Empty texts keep their fields hidden, the table's empty rows among them.
    for (const char* name : {"K2", "mr2", "ms2", "j_max3", "j_max4", "j_min3", "j_min4", "v_tm5", "v_tm8",
                             "v_wid4", "v_wid7", "v_cha4", "v_cha7"})
        EXPECT_FALSE(shown(viewer, name)) << name;
}

struct TideCase {
    const char* name;
    std::initializer_list<std::pair<const char*, const char*>> fields;
    bool si_max;
    bool si_min;
};

const TideCase tide_cases[] = {
    {"no_tide_data", {}, false, false},
    {"second_high_tide_only", {{"M2", " 17 時  40 分"}}, true, false},
    {"first_low_tide_only", {{"K1", " 11 時   3 分"}}, false, true},
    {"first_high_second_low", {{"M1", "  5 時  12 分"}, {"K2", " 23 時   0 分"}}, true, true},
    {"tide_class_only", {{"SI", "小潮"}}, false, false},
};

TEST_F(Viewer, TideHeadingsFollowTheirTimes) {
    for (const TideCase& c : tide_cases) {
        write_day(day_.location, QByteArray(), record_with(c.fields));
        SavedDayViewer viewer(day_.location);
        for (const char* field : {"SI", "M1", "M2", "K1", "K2"}) {
            bool set = false;
            for (const auto& [name, text] : c.fields) set = set || std::string_view(name) == field;
            EXPECT_EQ(shown(viewer, field), set) << c.name << " " << field;
        }
        EXPECT_EQ(shown(viewer, "si_max"), c.si_max) << c.name;
        EXPECT_EQ(shown(viewer, "si_min"), c.si_min) << c.name;
    }
}

// A damaged day is not shown as data: the viewer stays empty and says which file is damaged.
TEST_F(Viewer, SaysADamagedDayIsDamagedInsteadOfShowingIt) {
    const QString bmp = QString::fromStdString(day_.location.bmp_path);
    const QString dat = QString::fromStdString(day_.location.dat_path);
    const QByteArray record =
        record_with({{"yy", "1996"}, {"mmdd", " 7/15"}, {"sr", "日の出    4 時 49 分"}});
    QImage good(330, 240, QImage::Format_RGB32);
    good.fill(Qt::blue);
    QByteArray good_bmp;
    QBuffer buffer(&good_bmp);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && good.save(&buffer, "BMP"));
    const struct {
        const char* name;
        QByteArray picture, record;
        QString damaged;  // the file named
    } rows[] = {
        {"record of ten lines", good_bmp, record.left(nth_line_end(record, 10)), dat},
        {"empty record", good_bmp, QByteArray(""), dat},
        {"bytes outside the code page", good_bmp, QByteArray("1996\r\n\x81\r\n"), dat},
        {"picture that is no bitmap", QByteArray("BM not a bitmap"), record, bmp},
        {"picture cut short", good_bmp.left(good_bmp.size() / 2), record, bmp},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        write_day(day_.location, row.picture, row.record);
        SavedDayViewer viewer(day_.location);
        EXPECT_EQ(viewer.open_saved_day(), store::RecordStatus::damaged);
        EXPECT_EQ(viewer.damage_message(), saved_day_damaged_message + "\n" + row.damaged);
        EXPECT_EQ(shown_picture(viewer), present::graph_background());
        EXPECT_EQ(text_of(viewer, "yy"), QString());
        EXPECT_EQ(text_of(viewer, "mmdd"), QString());
        EXPECT_FALSE(shown(viewer, "sr"));
    }
}

TEST_F(Viewer, OpensWhateverItCanRead) {
    // A whole record and no picture (a deletion cut off between its two removals): the texts on the
    // empty grid.
    const QByteArray record =
        record_with({{"yy", "1996"}, {"mmdd", " 7/15"}, {"sr", "日の出    4 時 49 分"}});
    write_day(day_.location, QByteArray(), record);
    {
        SavedDayViewer viewer(day_.location);
        EXPECT_EQ(viewer.open_saved_day(), store::RecordStatus::read);
        EXPECT_EQ(viewer.damage_message(), QString());
        EXPECT_EQ(shown_picture(viewer), present::graph_background());
        EXPECT_EQ(text_of(viewer, "mmdd"), QStringLiteral("7/15"));
        EXPECT_TRUE(shown(viewer, "sr"));
        EXPECT_FALSE(shown(viewer, "ss"));
        EXPECT_TRUE(shown(viewer, "ken"));  // always shown, empty or not
    }

    // Neither file: an empty viewer on the empty grid.
    QFile::remove(QString::fromStdString(day_.location.bmp_path));
    QFile::remove(QString::fromStdString(day_.location.dat_path));
    {
        SavedDayViewer viewer(day_.location);
        EXPECT_EQ(viewer.open_saved_day(), store::RecordStatus::missing);
        EXPECT_EQ(text_of(viewer, "yy"), QString());
        EXPECT_FALSE(shown(viewer, "sr"));
    }

    // A picture of another size is shown at its own size.
    QImage small(100, 50, QImage::Format_RGB32);
    small.fill(Qt::red);
    write_day(day_.location, bitmap_of(small), record_with({}));
    SavedDayViewer viewer(day_.location);
    EXPECT_EQ(viewer.picture1()->size(), QSize(100, 50));
}

const struct {
    const char* name;
    const char* caption;
    QRect geometry;
    double points;
} panel_buttons[] = {
    {"Command1", "終了", QRect(6, 4, 60, 24), 9.75},    {"Command2", "メニュー", QRect(6, 40, 60, 24), 8.25},
    {"Command3", "再設定", QRect(6, 80, 60, 24), 9.75}, {"Command4", "再計算", QRect(4, 120, 60, 24), 9.75},
    {"pri", "印刷", QRect(4, 160, 60, 24), 9.75},
};

TEST_F(Viewer, PanelButtonsAndTheirRequests) {
    write_day(day_.location, QByteArray(), record_with({{"yy", "1996"}}));
    SavedDayViewer viewer(day_.location);
    ViewerPanel panel(viewer);
    EXPECT_EQ(panel.windowTitle(), QStringLiteral("選択"));
    EXPECT_EQ(panel.size(), QSize(128, 455));
    EXPECT_EQ(panel.pos(), QPoint(572, 23));
    for (const auto& row : panel_buttons) {
        auto* b = find<QPushButton>(panel, row.name);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->text(), QString::fromUtf8(row.caption)) << row.name;
        EXPECT_EQ(b->geometry(), row.geometry) << row.name;
        EXPECT_DOUBLE_EQ(b->font().pointSizeF(), row.points) << row.name;
        EXPECT_TRUE(b->font().bold() && !b->isHidden() && b->isEnabled()) << row.name;
    }

    QSignalSpy end(&panel, &ViewerPanel::end_requested);
    QSignalSpy menu(&panel, &ViewerPanel::menu_requested);
    QSignalSpy reset(&panel, &ViewerPanel::reset_requested);
    QSignalSpy again(&panel, &ViewerPanel::recalculate_requested);
    const struct {
        const char* button;
        QSignalSpy* spy;
    } rows[] = {{"Command1", &end}, {"Command2", &menu}, {"Command3", &reset}, {"Command4", &again}};
    for (const auto& row : rows) {
        click(panel, row.button);
        EXPECT_EQ(row.spy->count(), 1) << row.button;
    }
    EXPECT_EQ(end.count() + menu.count() + reset.count() + again.count(), 4);
}

TEST_F(Viewer, PanelPrintsTheViewerOrSaysThePrinterIsUnusable) {
    write_day(day_.location, QByteArray(), record_with({{"yy", "1996"}, {"sr", "日の出    4 時 49 分"}}));
    SavedDayViewer viewer(day_.location);
    ViewerPanel panel(viewer);
    viewer.show();
    panel.show();
    click(panel, "pri");
    EXPECT_TRUE(messages_.empty());
    ASSERT_EQ(printer_->printed(), 1);
    EXPECT_TRUE(testing::read_file(printer_->output_file()).startsWith("%PDF"));
    const QImage page = printer_->last_image().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(page.size(), QSize(564, 455));
    EXPECT_EQ(page.copy(22, 34, 330, 240), present::graph_background().convertToFormat(QImage::Format_RGB32));

    printer_->set_failing(true);
    click(panel, "pri");
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].text, QStringLiteral("プリンタが使用出来ません｡"));
    EXPECT_EQ(messages_[0].buttons, ui::MessageButtons::Ok);
    EXPECT_EQ(text_of(viewer, "sr"), QStringLiteral("日の出    4 時 49 分"));
    EXPECT_TRUE(viewer.isVisible());
}

TEST_F(Viewer, PanelOutlivingItsViewerPrintsNothing) {
    auto viewer = std::make_unique<SavedDayViewer>(day_.location);
    ViewerPanel panel(*viewer);
    panel.show();
    viewer.reset();
    click(panel, "pri");
    EXPECT_EQ(printer_->printed(), 0);
    EXPECT_TRUE(messages_.empty());
}

}  // namespace
}  // namespace tg::screens
