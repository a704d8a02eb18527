// The result panel beside a real result screen, off screen.
#include <QSignalSpy>

#include "screens/result_panel.h"
#include "screens/result_screen.h"
#include "store_ui_support.h"
#include "ui/widgets/picture_box_widget.h"

namespace tg::screens {
namespace {

using testing::ScreenTest;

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

class ResultPanel : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        screen_ = std::make_unique<screens::ResultScreen>(settings_);
        screen_->fill_header();
        panel_ = std::make_unique<screens::ResultPanel>(*screen_, settings_);
        QObject::connect(screen_.get(), &screens::ResultScreen::calculation_finished, panel_.get(),
                         &screens::ResultPanel::offer_save_and_print);
        screen_->show();
        panel_->show();
    }

    QPushButton* button(const char* name) const { return find<QPushButton>(*panel_, name); }
    bool offered(const char* name) const { return !button(name)->isHidden() && button(name)->isEnabled(); }
    bool withdrawn(const char* name) const { return button(name)->isHidden() && !button(name)->isEnabled(); }
    void run() { click(*screen_, "Command4"); }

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
    const QString dat = QString::fromStdString(settings_.dat_path);
    EXPECT_EQ(testing::read_file(dat),
              testing::read_file(QStringLiteral(TG_STORE_TEST_DATA "/day_record_1996_07_15.dat")));
    EXPECT_EQ(QImage(QString::fromStdString(settings_.bmp_path)).convertToFormat(QImage::Format_RGB32),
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
    void (*arrange)(screens::CalcSettings&);  // breaks the save
    QString message;
};

// A file where the result root should be stops the folders from being made; settings without paths
// give no place to save to.
const SaveFailure save_failures[] = {
    {"folder_blocked", [](screens::CalcSettings&) { ASSERT_TRUE(testing::write_file("elifatad", "x")); },
     store::save_failed_message},
    {"no_paths", [](screens::CalcSettings& s) { s.dat_path.clear(); }, store::no_destination_message},
};

TEST_F(ResultPanel, AFailedSaveSaysSoAndKeepsTheButtonAndTheDay) {
    run();
    const present::ResultSheet sheet = screen_->sheet();
    const QImage picture = screen_->picture_image();
    const screens::CalcSettings good = settings_;
    for (const SaveFailure& failure : save_failures) {
        settings_ = good;
        failure.arrange(settings_);
        messages_.clear();
        click(*panel_, "sav");
        ASSERT_EQ(messages_.size(), 1u) << failure.name;
        EXPECT_EQ(messages_[0].text, failure.message) << failure.name;
        EXPECT_EQ(messages_[0].buttons, ui::MessageButtons::Ok);
        EXPECT_TRUE(offered("sav")) << failure.name;
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(good.dat_path))) << failure.name;
        EXPECT_EQ(screen_->sheet(), sheet);
        EXPECT_EQ(screen_->picture_image(), picture);
        QFile::remove(QStringLiteral("elifatad"));
    }
    // Once the cause is gone the same day saves.
    settings_ = good;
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
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(settings_.dat_path)));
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
