// The keypad window: its layout, its keys clicked and typed, "OK", "C", "Ext" and the display.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QEvent>
#include <QSignalSpy>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <memory>
#include <string>

#include "screens/keypad.h"
#include "tests/support/window_test.h"

namespace tg::screens {
namespace {

using testing::click;
using testing::click_keys;
using testing::text_of;
using ui::twips;

// Dereferences the lookup directly, so it is used only with labels that have a field.
const KeypadField& field_of(const char* label) {
    return *keypad_field_of_label(label);
}

class KeypadWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        // The keypad is built on the fixture's settings, and the tests read its changes from that
        // same object.
        keypad = std::make_unique<Calculator>(settings);
        // Records each entry_accepted emission, with the field label and the caption as its two
        // arguments.
        accepted = std::make_unique<QSignalSpy>(keypad.get(), &Calculator::entry_accepted);
    }

    // Opens the keypad for a field and waits until it can be clicked.
    void open(const char* field) {
        keypad->open_for(field_of(field));
        // Waits until the window is exposed on screen, so the clicks and key presses that follow
        // reach it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(keypad.get()));
    }

    // The display is the text of the "winx" label.
    QString display() const { return text_of(keypad.get(), QStringLiteral("winx")); }

    // Members are destroyed in reverse order: the spy first, then the keypad, and settings last,
    // so settings outlives the keypad built on it.
    CalcSettings settings;
    std::unique_ptr<Calculator> keypad;
    std::unique_ptr<QSignalSpy> accepted;
};

// Hands the window a close event as the window system delivers it (from its frame).
struct FramedKeypad : Calculator {
    using Calculator::Calculator;
    using Calculator::closeEvent;
};

TEST(KeypadLayout, ControlsStandAtTheirTwipsPositions) {
    CalcSettings settings;
    FramedKeypad keypad(settings);
    // 132 by 201 pixels at (193, 103).
    EXPECT_EQ(keypad.size(), QSize(132, 201));
    EXPECT_EQ(keypad.pos(), QPoint(193, 103));
    struct Row {
        const char* name;
        QRect geometry;
        const char* caption;
    };
    // Geometries are given in twips and converted by twips(). Captions are as the widgets show
    // them; "x4" shows a full-width digit.
    const Row rows[] = {
        {"Label2", twips(-60, 0, 2055, 495), ""},
        {"winx", twips(60, 60, 1365, 345), ""},
        {"Command12", twips(1500, 60, 435, 375), "OK"},
        {"x7", twips(90, 540, 540, 465), "7"},
        {"x4", twips(90, 1080, 540, 465), "４"},
        {"x5", twips(720, 1080, 540, 465), "5"},
        {"x3", twips(1350, 1620, 540, 465), "3"},
        {"xx", twips(90, 2160, 540, 465), "/"},
        {"x0", twips(720, 2160, 540, 465), "0"},
        {"Command9", twips(1350, 2160, 540, 465), "C"},
        {"Label1", twips(105, 2670, 1155, 285), " Marovin "},
        {"Command1", twips(1350, 2670, 525, 315), "Ext"},
    };
    for (const Row& row : rows) {
        const QString name = QString::fromLatin1(row.name);
        // Each control is looked up by object name, as set on the keypad.
        const QWidget* widget = testing::child(&keypad, name);
        ASSERT_NE(widget, nullptr) << row.name;
        EXPECT_EQ(widget->geometry(), row.geometry) << row.name;
        EXPECT_EQ(text_of(&keypad, name), QString::fromUtf8(row.caption)) << row.name;
    }
    EXPECT_EQ(twips(90, 540, 540, 465), QRect(6, 36, 36, 31));  // the twips rule itself, once

    // Colours and fonts of the display, the keys and the name plate.
    const QLabel* winx = keypad.findChild<QLabel*>(QStringLiteral("winx"));
    // Yellow text on black, centred, inside a panel frame.
    EXPECT_EQ(winx->palette().color(QPalette::WindowText).rgb(), ui::yellow);
    EXPECT_EQ(winx->palette().color(QPalette::Window).rgb(), ui::black);
    EXPECT_TRUE(winx->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(winx->frameShape(), QFrame::Panel);
    EXPECT_DOUBLE_EQ(winx->font().pointSizeF(), 14.25);
    const QFont key = keypad.findChild<QPushButton*>(QStringLiteral("x8"))->font();
    EXPECT_EQ(key.family(), QStringLiteral("ＭＳ ゴシック"));
    EXPECT_DOUBLE_EQ(key.pointSizeF(), 15);
    EXPECT_TRUE(key.bold());
    const QLabel* plate = keypad.findChild<QLabel*>(QStringLiteral("Label1"));
    EXPECT_EQ(plate->palette().color(QPalette::WindowText).rgb(), ui::rgb(128, 128, 0));
    EXPECT_TRUE(plate->font().italic());
    // The keypad's own background is red.
    EXPECT_EQ(keypad.palette().color(QPalette::Window).rgb(), ui::red);

    // A tool window without close, minimise or maximise buttons, which its frame cannot close.
    const Qt::WindowFlags flags = keypad.windowFlags();
    // WindowType_Mask keeps only the window type, so the other flags do not affect the comparison.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_FALSE(flags &
                 (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint | Qt::WindowSystemMenuHint));
    keypad.show();
    QCloseEvent from_frame;
    // Marked spontaneous, the event looks as if the window system delivered it, like a close from
    // the frame. The keypad must ignore it and stay visible.
    QSpontaneKeyEvent::setSpontaneous(&from_frame);
    keypad.closeEvent(&from_frame);
    EXPECT_FALSE(from_frame.isAccepted());
    EXPECT_TRUE(keypad.isVisible());
}

TEST_F(KeypadWindow, TypingADateAndOkWritesItAndHides) {
    open("Date");
    EXPECT_TRUE(keypad->isVisible());
    EXPECT_EQ(keypad->windowTitle(), QStringLiteral("基準年月日"));
    // click_keys clicks the key for each character. Both the buffer and the display then show the
    // typed text.
    ASSERT_TRUE(click_keys(keypad.get(), "96/07/15"));
    EXPECT_EQ(display(), QStringLiteral("96/07/15"));
    EXPECT_EQ(settings.key_buffer, "96/07/15");

    // Command12 is the "OK" button.
    ASSERT_TRUE(click(keypad.get(), QStringLiteral("Command12")));
    EXPECT_EQ(settings.day.date, (engine::Date{1996, 7, 15}));
    ASSERT_EQ(accepted->count(), 1);
    // The signal's first argument is the field label, and the second is the caption in the
    // keypad's format.
    EXPECT_EQ(accepted->at(0).at(0).toString(), QStringLiteral("Date"));
    EXPECT_EQ(accepted->at(0).at(1).toString(), QStringLiteral(" 1996 / 7 / 15"));
    EXPECT_FALSE(keypad->isVisible());
    EXPECT_EQ(settings.key_buffer, "");
    // After acceptance the buffer and the display are empty and the window is hidden.
    EXPECT_EQ(display(), QString());
}

// Each field: its title and mode, what its opening clears, and an entry typed for it.
struct FieldCase {
    const char* label;
    const char* title;
    const char* typed;
    const char* caption;
    int value;  // the field's value after the entry: year * 10000 + month * 100 + day, or minutes
};

// The value of a field in the day being chosen, as FieldCase gives it.
int field_value(const CalcSettings& s, std::string_view label) {
    const KeypadField* field = keypad_field_of_label(label);
    // Example: 1996-05-12 gives 1996 * 10000 + 5 * 100 + 12 = 19960512, and a zeroed date gives 0.
    if (field->is_date) return s.day.date.year * 10000 + s.day.date.month * 100 + s.day.date.day;
    return s.day.tide_time(field->slot);
}

// Joins the window fixture with a parameter, so each FieldCase gets a fresh keypad and fresh
// settings.
class KeypadFields : public KeypadWindow, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(KeypadFields, OpeningClearsTheFieldAndAnEntryFillsIt) {
    const FieldCase& c = GetParam();
    // The date is non-zero so that clearing it on opening can be seen.
    settings.day.date = {7, 7, 7};  // times stay never set
    settings.key_buffer = "12/";
    // A stale title shows that opening sets the title itself.
    keypad->setWindowTitle(QStringLiteral("old"));
    open(c.label);
    EXPECT_EQ(keypad->windowTitle(), QString::fromUtf8(c.title));
    EXPECT_EQ(settings.key_mode, c.label);
    EXPECT_EQ(field_value(settings, c.label), 0);  // cleared means 0, not "never set"
    EXPECT_EQ(settings.key_buffer, "");
    EXPECT_EQ(display(), QString());

    ASSERT_TRUE(click_keys(keypad.get(), c.typed));
    ASSERT_TRUE(click(keypad.get(), QStringLiteral("Command12")));
    ASSERT_EQ(accepted->count(), 1);
    EXPECT_EQ(accepted->at(0).at(0).toString(), QString::fromLatin1(c.label));
    EXPECT_EQ(accepted->at(0).at(1).toString(), QString::fromUtf8(c.caption));
    EXPECT_EQ(field_value(settings, c.label), c.value);
    EXPECT_FALSE(keypad->isVisible());
}

// "12/" has no minute and is read as 12:00, i.e. 720 minutes.
INSTANTIATE_TEST_SUITE_P(
    AllFields, KeypadFields,
    ::testing::Values(FieldCase{"Date", "基準年月日", "96/05/12", " 1996 / 5 / 12", 19960512},
                      FieldCase{"Man1", "満潮時刻ー１", "05/30", " 5 / 30", 5 * 60 + 30},
                      FieldCase{"Man2", "満潮時刻ー２", "12/", " 12 / 0", 12 * 60},
                      FieldCase{"Kan1", "干潮時刻ー１", "23/59", " 23 / 59", 23 * 60 + 59},
                      FieldCase{"Kan2", "干潮時刻ー２", "12/5", " 12 / 5", 12 * 60 + 5}),
    [](const ::testing::TestParamInfo<FieldCase>& info) { return std::string(info.param.label); });

TEST_F(KeypadWindow, ANinthCharacterEmptiesTheBuffer) {
    open("Date");
    ASSERT_TRUE(click_keys(keypad.get(), "96/07/15"));
    EXPECT_EQ(display(), QStringLiteral("96/07/15"));
    // The ninth character empties the buffer, and the display follows it.
    ASSERT_TRUE(click_keys(keypad.get(), "1"));
    EXPECT_EQ(settings.key_buffer, "");
    EXPECT_EQ(display(), QString());
    ASSERT_TRUE(click_keys(keypad.get(), "4"));  // the full-width key types a plain 4
    EXPECT_EQ(settings.key_buffer, "4");
}

TEST_F(KeypadWindow, ClearRemovesTheLastCharacterAndStopsAtEmpty) {
    open("Date");
    // "C" clicks Command9, which removes the slash after "96".
    ASSERT_TRUE(click_keys(keypad.get(), "96/C"));
    EXPECT_EQ(display(), QStringLiteral("96"));
    // Three more presses on "96": two empty it, the third finds it empty and leaves it so, and the
    // keypad stays open.
    ASSERT_TRUE(click_keys(keypad.get(), "CCC"));
    EXPECT_EQ(settings.key_buffer, "");
    EXPECT_EQ(display(), QString());
    EXPECT_TRUE(keypad->isVisible());
}

TEST_F(KeypadWindow, ARefusedOrEmptyEntryKeepsTheKeypadOpenAndChangesNothing) {
    settings.day.date = {1996, 5, 7};
    open("Date");
    // After each refused OK the buffer is empty again, so each entry is typed from the start; ""
    // tests OK with nothing typed.
    for (const char* typed : {"96/13/01", "96/5/12", "97/02/29", ""}) {
        ASSERT_TRUE(click_keys(keypad.get(), typed));
        ASSERT_TRUE(click(keypad.get(), QStringLiteral("Command12")));
        EXPECT_TRUE(keypad->isVisible()) << typed;
        EXPECT_EQ(settings.key_buffer, "") << typed;
        EXPECT_EQ(display(), QString()) << typed;
        // The zeros of the opening stay: the date counts as not set.
        EXPECT_EQ(settings.day.date, (engine::Date{0, 0, 0})) << typed;
    }
    EXPECT_EQ(accepted->count(), 0);
}

TEST_F(KeypadWindow, ExtHidesKeepingTheBufferAndAReopeningStartsEmpty) {
    open("Man1");
    ASSERT_TRUE(click_keys(keypad.get(), "12"));
    // Command1 is "Ext". It hides the keypad without applying and keeps the typed "12".
    ASSERT_TRUE(click(keypad.get(), QStringLiteral("Command1")));
    EXPECT_FALSE(keypad->isVisible());
    EXPECT_EQ(settings.key_buffer, "12");
    EXPECT_EQ(accepted->count(), 0);
    // Reopening the same field clears the buffer that Ext kept.
    open("Man1");
    EXPECT_EQ(settings.key_buffer, "");
    EXPECT_EQ(display(), QString());
}

TEST_F(KeypadWindow, TheKeyboardWorksAsTheKeys) {
    open("Date");
    // Main block and numeric pad digits, and both slashes.
    QTest::keyClicks(keypad.get(), QStringLiteral("96/0"));
    QTest::keyClick(keypad.get(), Qt::Key_7, Qt::KeypadModifier);
    QTest::keyClick(keypad.get(), Qt::Key_Slash, Qt::KeypadModifier);
    QTest::keyClick(keypad.get(), Qt::Key_1, Qt::KeypadModifier);
    QTest::keyClick(keypad.get(), Qt::Key_6);
    EXPECT_EQ(display(), QStringLiteral("96/07/16"));
    // Backspace is "C"; keys that are not on the keypad do nothing.
    QTest::keyClick(keypad.get(), Qt::Key_Backspace);
    QTest::keyClick(keypad.get(), Qt::Key_A);
    // Ctrl+5 is ignored even though 5 is a keypad digit, as are A and minus, so after Backspace
    // the buffer stays "96/07/1".
    QTest::keyClick(keypad.get(), Qt::Key_5, Qt::ControlModifier);
    QTest::keyClick(keypad.get(), Qt::Key_Minus);
    EXPECT_EQ(settings.key_buffer, "96/07/1");
    QTest::keyClick(keypad.get(), Qt::Key_5);
    // Return is "OK".
    QTest::keyClick(keypad.get(), Qt::Key_Return);
    // The 5 typed before Return completed "96/07/15".
    EXPECT_EQ(settings.day.date.day, 15);
    EXPECT_FALSE(keypad->isVisible());

    // Enter of the numeric pad is "OK" too.
    open("Kan1");
    QTest::keyClicks(keypad.get(), QStringLiteral("05/30"));
    QTest::keyClick(keypad.get(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(settings.day.tide_time(day::TideSlot::low1), 5 * 60 + 30);
    // Two acceptances so far: the date and this time.
    ASSERT_EQ(accepted->count(), 2);

    // Escape is "Ext": hidden, buffer kept.
    open("Man2");
    QTest::keyClicks(keypad.get(), QStringLiteral("1"));
    QTest::keyClick(keypad.get(), Qt::Key_Escape);
    EXPECT_FALSE(keypad->isVisible());
    // Escape hides the keypad like Ext and keeps the "1".
    EXPECT_EQ(settings.key_buffer, "1");
}

TEST_F(KeypadWindow, TheKeyboardReachesTheKeypadThroughAFocusedKey) {
    open("Date");
    QPushButton* key = keypad->findChild<QPushButton*>(QStringLiteral("x9"));
    // Focus moves to a child key, so key events go to that button first.
    key->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(key, QStringLiteral("9"));
    QTest::keyClick(key, Qt::Key_Slash);
    QTest::keyClick(key, Qt::Key_Backspace);
    // "9", a slash, then Backspace removing the slash: keys pressed on the focused button still
    // reach the keypad.
    EXPECT_EQ(settings.key_buffer, "9");
    QTest::keyClick(key, Qt::Key_Escape);
    EXPECT_FALSE(keypad->isVisible());
}

TEST(KeypadDisplay, FollowsTheBufferOnLoadAndWhenTheWindowLosesFocus) {
    CalcSettings settings;
    settings.key_buffer = "12/3";
    Calculator keypad(settings);
    // On construction the display takes the buffer already in the settings.
    EXPECT_EQ(text_of(&keypad, QStringLiteral("winx")), QStringLiteral("12/3"));

    settings.key_buffer = "331 名古屋";  // written by another screen meanwhile
    // Writing the buffer from outside does not update the display by itself.
    EXPECT_EQ(text_of(&keypad, QStringLiteral("winx")), QStringLiteral("12/3"));
    QEvent deactivate(QEvent::WindowDeactivate);
    // A WindowDeactivate event, as when the window loses focus, makes the display reread the
    // buffer.
    QCoreApplication::sendEvent(&keypad, &deactivate);
    EXPECT_EQ(text_of(&keypad, QStringLiteral("winx")), QStringLiteral("331 名古屋"));
}

}  // namespace
}  // namespace tg::screens
