// The result panel beside a real result screen, off screen.
#include <QFileInfo>
#include <QSignalSpy>

#include "screens/result_panel.h"
#include "screens/result_screen.h"
#include "store/result_store.h"
#include "tests/support/files.h"
#include "tests/support/window_test.h"
#include "tests/support/worked_day.h"
#include "ui/widgets/picture_box_widget.h"

namespace tg::screens {
namespace {

using testing::WindowTest;

struct ButtonRow {
    const char* name;
    const char* caption;
    QRect geometry;  // pixels
    double points;
    bool shown_at_start;
};

const ButtonRow panel_buttons[] = {
    {"Command1", "終  了", QRect(4, 8, 63, 23), 9.75, true},
    {"Command2", "メニュー", QRect(4, 42, 63, 23), 8.25, true},
    {"Command3", "再設定", QRect(4, 80, 63, 23), 9, true},
    {"sav", "保  存", QRect(4, 120, 63, 23), 9.75, false},
    {"pri", "印  刷", QRect(4, 160, 63, 23), 9.75, false},
};

class ResultPanel : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        day_ = testing::stored_day(result_root_utf8());
        screen_ = std::make_unique<screens::ResultScreen>(day_);
        screen_->fill_header();
        panel_ = std::make_unique<screens::ResultPanel>(*screen_, day_.location);
        QObject::connect(screen_.get(), &screens::ResultScreen::calculation_finished, panel_.get(),
                         &screens::ResultPanel::offer_save_and_print);
        screen_->show();
        panel_->show();
    }

    static bool offered_on(const screens::ResultPanel& panel, const char* name) {
        const auto* b = find<QPushButton>(panel, name);
        return !b->isHidden() && b->isEnabled();
    }
    QPushButton* button(const char* name) const { return find<QPushButton>(*panel_, name); }
    bool offered(const char* name) const { return offered_on(*panel_, name); }
    bool withdrawn(const char* name) const { return button(name)->isHidden() && !button(name)->isEnabled(); }
    void run() { click(*screen_, "Command4"); }

    day::ConfirmedDay day_;
    std::unique_ptr<screens::ResultScreen> screen_;
    std::unique_ptr<screens::ResultPanel> panel_;
};

TEST_F(ResultPanel, WindowAndButtonsFollowTheLayoutTable) {
    EXPECT_EQ(panel_->windowTitle(), QStringLiteral("選択"));
    EXPECT_EQ(panel_->size(), QSize(128, 455));
    EXPECT_EQ(panel_->pos(), QPoint(573, 23));
    EXPECT_EQ(panel_->palette().color(QPalette::Window), QColor(Qt::black));
    for (const ButtonRow& row : panel_buttons) {
        QPushButton* b = button(row.name);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->text(), QString::fromUtf8(row.caption)) << row.name;
        EXPECT_EQ(b->geometry(), row.geometry) << row.name;
        EXPECT_DOUBLE_EQ(b->font().pointSizeF(), row.points) << row.name;
        EXPECT_TRUE(b->font().bold()) << row.name;
        EXPECT_EQ(!b->isHidden(), row.shown_at_start) << row.name;
        EXPECT_EQ(b->isEnabled(), row.shown_at_start) << row.name;
    }
}

TEST_F(ResultPanel, WayButtonsOnlySayWhatWasAsked) {
    QSignalSpy end(panel_.get(), &screens::ResultPanel::end_requested);
    QSignalSpy menu(panel_.get(), &screens::ResultPanel::menu_requested);
    QSignalSpy reset(panel_.get(), &screens::ResultPanel::reset_requested);
    const struct {
        const char* button;
        QSignalSpy* spy;
    } rows[] = {{"Command1", &end}, {"Command2", &menu}, {"Command3", &reset}};
    for (const auto& row : rows) {
        click(*panel_, row.button);
        EXPECT_EQ(row.spy->count(), 1) << row.button;
    }
    EXPECT_EQ(end.count() + menu.count() + reset.count(), 3);
    EXPECT_TRUE(panel_->isVisible());
    EXPECT_TRUE(screen_->isVisible());
}

TEST_F(ResultPanel, RunSavePrintOfTheWorkedDay) {
    EXPECT_TRUE(withdrawn("sav"));
    EXPECT_TRUE(withdrawn("pri"));
    run();
    EXPECT_TRUE(offered("sav"));
    EXPECT_TRUE(offered("pri"));

    // The first save in a fresh working directory makes the folders and writes both files, the
    // record byte for byte the stored example of this day.
    click(*panel_, "sav");
    EXPECT_TRUE(messages_.empty());
    EXPECT_TRUE(withdrawn("sav"));
    EXPECT_TRUE(offered("pri"));
    const QString dat = QString::fromStdString(day_.location.dat_path);
    EXPECT_EQ(testing::read_file(dat), testing::read_file(testing::stored_record_path()));
    EXPECT_EQ(QImage(QString::fromStdString(day_.location.bmp_path)).convertToFormat(QImage::Format_RGB32),
              screen_->picture_image());

    // The printout is the result screen's inside with the day's own graph; printing can be repeated.
    click(*panel_, "pri");
    click(*panel_, "pri");
    EXPECT_TRUE(messages_.empty());
    EXPECT_EQ(printer_->printed(), 2);
    EXPECT_TRUE(testing::read_file(printer_->output_file()).startsWith("%PDF"));
    const QImage page = printer_->last_image().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(page.size(), QSize(565, 455));
    EXPECT_EQ(page.copy(18, 34, 330, 240), screen_->picture_image());
    EXPECT_TRUE(screen_->picture2()->isHidden());
    EXPECT_TRUE(offered("pri"));
}

struct SaveFailure {
    const char* name;
    void (*arrange)(day::DayLocation&);  // breaks the save
    QString message;
};

// A file where the result root should be stops the folders from being made; a location without paths
// gives no place to save to.
const SaveFailure save_failures[] = {
    {"folder_blocked", [](day::DayLocation&) { ASSERT_TRUE(testing::write_file("elifatad", "x")); },
     store::save_failed_message + QStringLiteral("\n途中の名前がフォルダではありません｡")},
    {"no_paths", [](day::DayLocation& l) { l.dat_path.clear(); }, store::no_destination_message},
};

TEST_F(ResultPanel, AFailedSaveSaysSoAndKeepsTheButtonAndTheDay) {
    run();
    const present::ResultSheet sheet = screen_->sheet();
    const QImage picture = screen_->picture_image();
    const day::DayLocation good = day_.location;
    for (const SaveFailure& failure : save_failures) {
        // A panel of the same screen that saves to the broken location.
        day::DayLocation broken = good;
        failure.arrange(broken);
        screens::ResultPanel panel(*screen_, broken);
        panel.offer_save_and_print();
        messages_.clear();
        click(panel, "sav");
        ASSERT_EQ(messages_.size(), 1u) << failure.name;
        EXPECT_EQ(messages_[0].text, failure.message) << failure.name;
        EXPECT_EQ(messages_[0].buttons, ui::MessageButtons::Ok);
        EXPECT_TRUE(offered_on(panel, "sav")) << failure.name;
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(good.dat_path))) << failure.name;
        EXPECT_EQ(screen_->sheet(), sheet);
        EXPECT_EQ(screen_->picture_image(), picture);
        QFile::remove(QStringLiteral("elifatad"));
    }
    // Once the cause is gone the same day saves.
    click(*panel_, "sav");
    EXPECT_TRUE(withdrawn("sav"));
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(good.dat_path)));
}

TEST_F(ResultPanel, OutlivingItsScreenThePanelDoesNothing) {
    run();
    screen_.reset();
    click(*panel_, "pri");
    click(*panel_, "sav");
    EXPECT_TRUE(messages_.empty());
    EXPECT_EQ(printer_->printed(), 0);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(day_.location.dat_path)));
}

TEST_F(ResultPanel, WithoutAUsablePrinterOnlyTheMessageAppears) {
    run();
    printer_->set_failing(true);
    click(*panel_, "pri");
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].text, QStringLiteral("プリンタが使用出来ません｡"));
    EXPECT_EQ(messages_[0].buttons, ui::MessageButtons::Ok);
    EXPECT_EQ(printer_->printed(), 0);
    EXPECT_TRUE(offered("pri"));
    EXPECT_TRUE(offered("sav"));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("elifatad/331")));
}

}  // namespace
}  // namespace tg::screens
