#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QTimer>

#include "tests/support/print_to.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/fixed_window.h"
#include "ui/widgets/picture_box_widget.h"

namespace tg::ui {
namespace {

constexpr FontSpec confirm_font{"ＭＳ ゴシック", 11.25, true, false};
constexpr FontSpec heading_font{"ＭＳ 明朝", 15, true, true};

// Rows in the manner of the screens' tables, twips and pixels mixed.
constexpr ControlSpec rows[] = {
    {"Image1", ControlKind::picture, "", pixels(8, 8, 40, 30)},
    {"ken1", ControlKind::label, "愛知県", twips(3180, 1710, 1215, 195), red, yellow, false, Align::centre},
    {"location", ControlKind::label, "県名をクリック", twips(3000, 1950, 1635, 255), white, blue, true,
     Align::centre},
    {"Label32", ControlKind::label, "---  計算基準数値設定  ---", twips(270, 60, 4425, 315), white,
     transparent, false, Align::left, heading_font},
    {"v_wid1",
     ControlKind::label,
     "-0000000.0",
     pixels(200, 10, 73, 13),
     black,
     transparent,
     true,
     Align::right,
     {},
     false},
    {"Command3", ControlKind::button, "設定終了", twips(5250, 5250, 1725, 315), black, green, false,
     Align::centre, confirm_font},
    // Lies over "location" to show that later rows are above earlier ones.
    {"cover", ControlKind::label, "", twips(3000, 1950, 300, 255), black, grey},
};

class ControlFactory : public ::testing::Test {
  protected:
    ControlFactory()
        : window_(QStringLiteral("重力変動計算 (1)"), QSize(482, 383), black), controls_(&window_, rows) {}

    FixedWindow window_;
    Controls controls_;
};

TEST_F(ControlFactory, TwipsBecomePixels) {
    EXPECT_EQ(twips(75, 345, 7230, 5745), QRect(5, 23, 482, 383));
    EXPECT_EQ(twips(5220, 840 + 240 * 15, 1725, 255), QRect(348, 296, 115, 17));
    EXPECT_EQ(pixels(18, 34, 330, 240), QRect(18, 34, 330, 240));
}

TEST_F(ControlFactory, EachRowMakesItsControl) {
    ASSERT_EQ(controls_.all().size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const ControlSpec& row = rows[i];
        SCOPED_TRACE(row.name);
        QWidget* w = controls_.widget(QString::fromUtf8(row.name));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w, controls_.all()[i]);
        EXPECT_EQ(w->objectName().toStdString(), row.name);
        EXPECT_EQ(w->parentWidget(), &window_);
        EXPECT_EQ(w->geometry(), row.geometry);
        EXPECT_EQ(w->isHidden(), !row.visible);
        EXPECT_EQ(w->font().family().toStdString(), row.font.family);
        EXPECT_DOUBLE_EQ(w->font().pointSizeF(), row.font.points);
        EXPECT_EQ(w->font().bold(), row.font.bold);
        EXPECT_EQ(w->font().italic(), row.font.italic);
        if (row.kind != ControlKind::label) continue;
        ClickLabel* l = controls_.label(QString::fromUtf8(row.name));
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->text().toStdString(), row.caption);
        EXPECT_EQ(l->palette().color(QPalette::WindowText).rgb(), row.text);
        EXPECT_EQ(l->autoFillBackground(), qAlpha(row.ground) != 0);
        if (qAlpha(row.ground) != 0) {
            EXPECT_EQ(l->palette().color(QPalette::Window).rgb(), row.ground);
        }
        EXPECT_EQ(l->frameShape() != QFrame::NoFrame, row.border);
        const Qt::Alignment h = row.align == Align::centre  ? Qt::AlignHCenter
                                : row.align == Align::right ? Qt::AlignRight
                                                            : Qt::AlignLeft;
        EXPECT_EQ(l->alignment() & Qt::AlignHorizontal_Mask, h);
    }
}

TEST_F(ControlFactory, KindsAreFoundByTheirOwnGetters) {
    QPushButton* confirm = controls_.button(QStringLiteral("Command3"));
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->text().toStdString(), "設定終了");
    EXPECT_EQ(confirm->palette().color(QPalette::Button).rgb(), green);
    EXPECT_EQ(controls_.label(QStringLiteral("Command3")), nullptr);
    EXPECT_EQ(controls_.button(QStringLiteral("ken1")), nullptr);
    EXPECT_EQ(controls_.widget(QStringLiteral("nothing")), nullptr);

    PictureBoxWidget* picture = controls_.picture(QStringLiteral("Image1"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->box().width(), 40);
    EXPECT_EQ(picture->box().height(), 30);
}

TEST_F(ControlFactory, LaterRowsLieAbove) {
    QWidget* cover = controls_.widget(QStringLiteral("cover"));
    QWidget* location = controls_.widget(QStringLiteral("location"));
    EXPECT_EQ(window_.childAt(cover->geometry().center()), cover);
    EXPECT_EQ(window_.childAt(QPoint(location->geometry().right() - 2, location->geometry().center().y())),
              location);
}

TEST_F(ControlFactory, LabelClickIsPressAndReleaseOfTheLeftButtonOnIt) {
    window_.show();
    ClickLabel* label = controls_.label(QStringLiteral("location"));
    QSignalSpy clicks(label, &ClickLabel::clicked);
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
    QTest::mouseClick(label, Qt::RightButton);
    EXPECT_EQ(clicks.count(), 1);
    // Pressed on the label and released beside it: no click.
    QTest::mousePress(label, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(label->width() + 20, 5));
    EXPECT_EQ(clicks.count(), 1);
}

// Lets the test hand the window a close event as the window system delivers it (sendEvent would
// clear its spontaneous mark).
struct TestWindow : FixedWindow {
    using FixedWindow::closeEvent;
    using FixedWindow::FixedWindow;
};

TEST(FixedWindowTest, FixedSizeNoCloseBoxAndOnlyTheProgramClosesIt) {
    TestWindow window(QStringLiteral("重力変動計算 (2)"), QSize(565, 455), rgb(192, 192, 192));
    EXPECT_EQ(window.windowTitle().toStdString(), "重力変動計算 (2)");
    EXPECT_TRUE(window.isWindow());
    EXPECT_EQ(window.minimumSize(), QSize(565, 455));
    EXPECT_EQ(window.maximumSize(), QSize(565, 455));
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(window.palette().color(QPalette::Window).rgb(), rgb(192, 192, 192));

    window.show();
    // A close request of the window system (the frame, Alt+F4) arrives as a spontaneous event.
    QCloseEvent from_frame;
    QSpontaneKeyEvent::setSpontaneous(&from_frame);
    window.closeEvent(&from_frame);
    EXPECT_FALSE(from_frame.isAccepted());
    EXPECT_TRUE(window.isVisible());

    EXPECT_TRUE(window.close_by_program());
    EXPECT_FALSE(window.isVisible());
    window.show();
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.isVisible());
}

TEST(FixedWindowTest, EndingTheApplicationIsNotHeldUpByAnOpenWindow) {
    FixedWindow window(QStringLiteral("x"), QSize(100, 100), rgb(0, 0, 0));
    window.show();
    QTimer::singleShot(0, qApp, [] { QApplication::quit(); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace tg::ui
