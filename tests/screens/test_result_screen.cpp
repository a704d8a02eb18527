// The result screen off screen: its layout, the header of the request and the run of the worked day.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <utility>

#include "present/graph.h"
#include "screens/result_screen.h"
#include "tests/support/window_test.h"
#include "tests/support/worked_day.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/picture_box_widget.h"

namespace tg::screens {
namespace {

// Each test in a fresh working folder, with the worked day (no tide data) saved below it.
class ResultScreen : public testing::WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        day_ = testing::worked_day(result_root_utf8());
    }

    QLabel* label(const screens::ResultScreen& form, const char* name) const {
        return qobject_cast<QLabel*>(form.controls().widget(QString::fromUtf8(name)));
    }
    std::string text(const screens::ResultScreen& form, const char* name) const {
        return label(form, name)->text().toStdString();
    }

    day::ConfirmedDay day_;
};

struct LabelRow {
    const char* name;
    QRect geometry;
    QRgb text;
    QRgb ground;  // alpha 0: no ground of its own
    Qt::Alignment align;
    bool framed;
    bool visible_at_start;
};

constexpr Qt::Alignment centred = Qt::AlignHCenter;
constexpr Qt::Alignment left = Qt::AlignLeft;
constexpr Qt::Alignment right = Qt::AlignRight;

const LabelRow label_rows[] = {
    {"yy", QRect(404, 38, 61, 13), ui::black, ui::white, centred, false, true},
    {"Label7", QRect(372, 52, 33, 13), ui::black, ui::white, centred, false, true},
    {"ken", QRect(422, 72, 69, 13), ui::black, ui::white, centred, false, true},
    {"timei", QRect(372, 86, 119, 13), ui::black, ui::white, centred, false, true},
    {"sr", QRect(372, 118, 161, 13), ui::red, ui::white, centred, false, false},
    {"ms1", QRect(372, 186, 161, 13), ui::black, ui::white, centred, false, false},
    {"mr2", QRect(372, 172, 161, 13), ui::red, ui::white, centred, false, false},
    {"si_min", QRect(28, 290, 65, 13), ui::black, ui::transparent, centred, false, false},
    {"SI", QRect(32, 344, 49, 13), ui::red, ui::yellow, centred, true, false},
    {"M2", QRect(12, 398, 93, 13), ui::red, ui::white, centred, false, false},
    {"K1", QRect(12, 306, 93, 13), ui::black, ui::white, centred, false, false},
    {"j_max4", QRect(108, 348, 93, 13), ui::black, ui::white, centred, false, false},
    {"min_ti", QRect(112, 366, 89, 13), ui::black, ui::transparent, centred, false, false},
    {"j_min1", QRect(108, 382, 93, 13), ui::red, ui::white, centred, false, false},
    {"waku", QRect(220, 294, 333, 153), ui::black, ui::yellow, left, true, false},
    {"waku2", QRect(228, 310, 349, 15), ui::black, ui::transparent, left, false, false},
    {"v_tm3", QRect(228, 354, 165, 13), ui::black, ui::transparent, left, true, false},
    {"v_wid7", QRect(396, 418, 73, 13), ui::black, ui::transparent, right, true, false},
    {"v_cha1", QRect(472, 334, 73, 13), ui::black, ui::transparent, right, true, false},
    {"Label3", QRect(100, 8, 169, 19), ui::black, ui::transparent, centred, false, true},
};

TEST_F(ResultScreen, WindowAndLabelsFollowTheLayoutTable) {
    screens::ResultScreen form(day_);
    EXPECT_EQ(form.windowTitle().toStdString(), "重力変動計算 (2)");
    EXPECT_EQ(form.minimumSize(), QSize(565, 455));
    EXPECT_EQ(form.maximumSize(), QSize(565, 455));
    EXPECT_FALSE(form.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMinMaxButtonsHint);

    for (const LabelRow& row : label_rows) {
        SCOPED_TRACE(row.name);
        QLabel* l = label(form, row.name);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->geometry(), row.geometry);
        EXPECT_EQ(l->palette().color(QPalette::WindowText).rgb(), row.text);
        const bool own_ground = qAlpha(row.ground) != 0;
        EXPECT_EQ(l->autoFillBackground(), own_ground);
        if (own_ground) {
            EXPECT_EQ(l->palette().color(QPalette::Window).rgb(), row.ground);
        }
        EXPECT_EQ(l->alignment() & Qt::AlignHorizontal_Mask, row.align);
        EXPECT_EQ(l->frameShape() != QFrame::NoFrame, row.framed);
        EXPECT_EQ(!l->isHidden(), row.visible_at_start);
    }

    const QFont gothic = label(form, "v_tm1")->font();
    EXPECT_EQ(gothic.family().toStdString(), "ＭＳ ゴシック");
    EXPECT_DOUBLE_EQ(gothic.pointSizeF(), 9.75);
    const QFont title = label(form, "Label3")->font();
    EXPECT_EQ(title.family().toStdString(), "ＭＳ 明朝");
    EXPECT_DOUBLE_EQ(title.pointSizeF(), 15.0);
    EXPECT_TRUE(title.bold() && title.italic());

    const std::pair<const char*, const char*> captions[] = {
        {"Label3", "重力変動グラフ"},
        {"Label5", "年"},
        {"Label6", "場所"},
        {"max_ti", "重力最大時刻"},
        {"min_ti", "重力最小時刻"},
        {"si_max", "満潮時刻"},
        {"si_min", "干潮時刻"},
        {"waku1", "       時刻    重力値      変動幅      変動率"},
        {"waku2", "Max/Mini          μgal      μgal    μgal/h"},
        {"v_tm1", "Max 12:12   -0000000.0"},
        {"v_wid1", "-0000000.0"},
        {"v_cha1", "-0000000/0"},
        {"v_tm2", ""},
    };
    for (const auto& [name, caption] : captions) EXPECT_EQ(text(form, name), caption) << name;

    auto* command4 = form.controls().button(QStringLiteral("Command4"));
    ASSERT_NE(command4, nullptr);
    EXPECT_EQ(command4->text().toStdString(), "計算開始");
    EXPECT_EQ(command4->pos(), QPoint(468, 4));
    EXPECT_FALSE(command4->isHidden());

    ASSERT_NE(form.picture1(), nullptr);
    ASSERT_NE(form.picture2(), nullptr);
    EXPECT_EQ(form.picture1()->geometry(), QRect(18, 34, 330, 240));
    EXPECT_EQ(form.picture2()->geometry(), QRect(18, 34, 330, 240));
    EXPECT_FALSE(form.picture1()->isHidden());
    EXPECT_TRUE(form.picture2()->isHidden());
    EXPECT_FALSE(form.picture2()->isEnabled());
    EXPECT_EQ(form.picture_image(), present::graph_background());
}

TEST_F(ResultScreen, HeaderFromTheSettings) {
    day_.request.tides.si_name = "中潮";
    day_.request.tides.kan1 = {12, 30};
    screens::ResultScreen form(day_);
    form.fill_header();
    struct Row {
        const char* name;
        const char* text;
        bool shown;
    };
    for (const Row& row :
         {Row{"yy", "1996", true}, Row{"mmdd", " 7/15", true}, Row{"ken", "愛知県", true},
          Row{"timei", "331 名古屋", true}, Row{"SI", "中潮", true}, Row{"K1", " 12 時  30 分", true},
          Row{"si_min", "干潮時刻", true}, Row{"si_max", "満潮時刻", false}, Row{"M1", "", false}}) {
        EXPECT_EQ(text(form, row.name), row.text) << row.name;
        EXPECT_EQ(!label(form, row.name)->isHidden(), row.shown) << row.name;
    }
    EXPECT_EQ(form.record_texts()[7].toStdString(), " 12 時  30 分");
}

TEST_F(ResultScreen, RunOfTheWorkedDay) {
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("elifatad")));
    screens::ResultScreen form(day_);
    form.fill_header();
    form.show();
    QSignalSpy finished(&form, &screens::ResultScreen::calculation_finished);
    auto* command4 = form.controls().button(QStringLiteral("Command4"));
    QTest::mouseClick(command4, Qt::LeftButton);

    EXPECT_EQ(finished.count(), 1);
    EXPECT_TRUE(command4->isHidden());
    EXPECT_EQ(command4->text().toStdString(), "計算中");
    EXPECT_TRUE(form.calculated());

    EXPECT_EQ(text(form, "sr"), "日の出    4 時 49 分");
    EXPECT_EQ(text(form, "ss"), "日の入り 19 時  6 分");
    EXPECT_EQ(text(form, "mr1"), "月の出    4 時 25 分");
    EXPECT_TRUE(text(form, "v_tm1").starts_with("MIN  4: 34  -44.99"));
    EXPECT_EQ(text(form, "j_max1"), " 11 時  39 分");
    for (const char* shown : {"sr", "ss", "mr1", "ms1", "j_max2", "j_min2", "v_tm4", "v_wid3", "v_cha3",
                              "waku", "waku1", "waku2", "max_ti", "min_ti"})
        EXPECT_FALSE(form.controls().widget(QString::fromUtf8(shown))->isHidden()) << shown;
    for (const char* hidden : {"v_tm5", "v_tm8", "v_wid4", "v_cha7", "j_max3", "j_max4", "j_min3", "j_min4",
                               "mr2", "SI", "M1", "si_max"})
        EXPECT_TRUE(form.controls().widget(QString::fromUtf8(hidden))->isHidden()) << hidden;
    EXPECT_TRUE(text(form, "v_tm5").empty());

    // The labels show the model, and the record is what the labels show.
    const auto record = form.record_texts();
    for (int i = 0; i < present::sheet_size; ++i)
        EXPECT_EQ(record[i], label(form, present::sheet_field_names[i].data())->text())
            << present::sheet_field_names[i];

    // The table's lines lie above its yellow ground.
    QWidget* v_tm1 = form.controls().widget(QStringLiteral("v_tm1"));
    EXPECT_EQ(form.childAt(v_tm1->geometry().center()), v_tm1);

    // The picture was drawn, and the scratch picture holds it.
    const QImage picture = form.picture_image();
    EXPECT_NE(picture, present::graph_background());
    const QString scratch = QDir::current().filePath(QStringLiteral("elifatad/temp.bmp"));
    ASSERT_TRUE(QFileInfo::exists(scratch));
    EXPECT_EQ(QImage(scratch).convertToFormat(QImage::Format_RGB32), picture);

    // The client area shows the picture at its place.
    const QImage client = form.client_image().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(client.size(), QSize(565, 455));
    for (QPoint p : {QPoint(0, 0), QPoint(37, 20), QPoint(100, 80), QPoint(329, 239)})
        EXPECT_EQ(client.pixel(p + QPoint(18, 34)), picture.pixel(p)) << p.x() << "," << p.y();
}

TEST_F(ResultScreen, RunWithoutResultFolderStillEnds) {
    screens::ResultScreen form(day_);
    QSignalSpy finished(&form, &screens::ResultScreen::calculation_finished);
    form.run_calculation();
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("elifatad/temp.bmp")));
    EXPECT_EQ(text(form, "sr"), "日の出    4 時 49 分");

    // A screen runs once: a second call draws and announces nothing.
    const QImage first = form.picture_image();
    form.run_calculation();
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(form.picture_image(), first);
}

TEST_F(ResultScreen, RunWithoutDateOrStationEndsQuietly) {
    const day::ConfirmedDay nothing_set;
    screens::ResultScreen form(nothing_set);
    QSignalSpy finished(&form, &screens::ResultScreen::calculation_finished);
    form.run_calculation();
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(label(form, "sr")->isHidden());
}

}  // namespace
}  // namespace tg::screens
