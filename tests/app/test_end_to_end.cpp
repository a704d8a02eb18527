// One day through the real windows: set up, computed, saved, shown again, computed anew and deleted;
// printing from the panels; the help menu.
#include <QBuffer>
#include <QFileInfo>
#include <QTextBrowser>

#include "app_walk.h"
#include "present/result_sheet.h"
#include "screens/result_panel.h"
#include "ui/widgets/folder_list.h"
#include "ui/widgets/help_viewer.h"
#include "ui/widgets/picture_box_widget.h"

namespace tg::app {
namespace {

using testing::AppWalk;
using testing::read_file;
using testing::Start;
using testing::windows;

class EndToEnd : public AppWalk {};

QImage rgb32(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB32);
}

TEST_F(EndToEnd, ADayComputedSavedShownAgainComputedAnewAndDeleted) {
    start();
    menu("Menu1");
    QWidget* form2 = nav().settings_screen();
    click(form2, "Aiti");
    EXPECT_EQ(text(form2, "ken"), QStringLiteral("愛知県"));
    click_station(form2, QStringLiteral("331 名古屋"));
    EXPECT_EQ(text(form2, "location"), QStringLiteral("331 名古屋"));
    enter("Date", "96/07/15");
    EXPECT_EQ(text(form2, "Date"), QStringLiteral(" 1996 / 7 / 15"));
    // The tide data of the stored example day.
    click(form2, "si1");
    enter("Man1", "05/12");
    enter("Man2", "17/40");
    enter("Kan1", "11/03");

    click(form2, "Command3");  // 設定終了
    ASSERT_EQ(visible(), windows("Form3 Form4"));
    QWidget* form3 = nav().result_screen();
    EXPECT_EQ(text(form3, "yy"), QStringLiteral("1996"));
    EXPECT_EQ(text(form3, "mmdd"), QStringLiteral(" 7/15"));
    EXPECT_EQ(text(form3, "timei"), QStringLiteral("331 名古屋"));
    EXPECT_EQ(text(form3, "SI"), QStringLiteral("大潮"));
    EXPECT_EQ(text(form3, "M1"), QStringLiteral("  5 時  12 分"));
    EXPECT_FALSE(shown(form3, "K2"));

    click(form3, "Command4");  // 計算開始
    EXPECT_EQ(text(form3, "sr"), QStringLiteral("日の出    4 時 49 分"));
    EXPECT_EQ(text(form3, "ss"), QStringLiteral("日の入り 19 時  6 分"));
    EXPECT_EQ(text(form3, "mr1"), QStringLiteral("月の出    4 時 25 分"));
    EXPECT_TRUE(text(form3, "v_tm1").startsWith(QStringLiteral("MIN  4: 34  -44.99")))
        << text(form3, "v_tm1").toStdString();
    // No result folder yet: the scratch picture is not written, quietly.
    EXPECT_FALSE(QFileInfo::exists(cwd_ + QStringLiteral("/elifatad")));
    EXPECT_TRUE(messages_.empty());

    click(nav().result_panel(), "sav");  // 保  存
    EXPECT_FALSE(shown(nav().result_panel(), "sav"));
    const QString bmp = day_folder() + QStringLiteral("/96_07_15.bmp");
    const QString dat = day_folder() + QStringLiteral("/96_07_15.dat");
    EXPECT_EQ(read_file(dat), read_file(testing::stored_record_path()));
    const QImage saved_picture(bmp);
    ASSERT_FALSE(saved_picture.isNull());
    EXPECT_EQ(saved_picture.size(), QSize(330, 240));
    EXPECT_EQ(rgb32(saved_picture), rgb32(nav().result_screen()->picture_image()));

    click(nav().result_panel(), "Command3");  // 再設定
    ASSERT_EQ(visible(), windows("Form2"));
    form2 = nav().settings_screen();
    EXPECT_EQ(text(form2, "Date"), QString());
    choose_nagoya(form2);
    click(form2, "Command3");  // the date of the earlier visit is still in force
    ASSERT_EQ(visible(), windows("Form5 Form7"));
    ASSERT_EQ(hidden(), windows("Form3"));
    QWidget* form5 = nav().viewer();
    EXPECT_EQ(text(form5, "mmdd"), QStringLiteral("7/15"));
    EXPECT_EQ(text(form5, "sr"), QStringLiteral("日の出    4 時 49 分"));
    EXPECT_EQ(text(form5, "ss"), QStringLiteral("日の入り 19 時  6 分"));
    EXPECT_EQ(text(form5, "M1"), QStringLiteral("5 時  12 分"));
    EXPECT_TRUE(text(form5, "v_tm1").startsWith(QStringLiteral("MIN  4: 34  -44.99")));
    EXPECT_TRUE(shown(form5, "si_max"));
    EXPECT_FALSE(shown(form5, "K2"));
    EXPECT_EQ(rgb32(nav().viewer()->picture1()->box().image()), rgb32(saved_picture));

    click(nav().viewer_panel(), "Command4");  // 再計算
    ASSERT_EQ(visible(), windows("Form3 Form4"));
    form3 = nav().result_screen();
    EXPECT_EQ(text(form3, "timei"), QStringLiteral("331 名古屋"));
    EXPECT_EQ(text(form3, "mmdd"), QStringLiteral(" 7/15"));
    EXPECT_TRUE(shown(form3, "Command4"));
    EXPECT_FALSE(shown(form3, "sr"));
    EXPECT_FALSE(shown(nav().result_panel(), "sav"));
    // Computed anew: the same day, and now the scratch picture beside the saved days.
    click(form3, "Command4");
    EXPECT_EQ(text(form3, "sr"), QStringLiteral("日の出    4 時 49 分"));
    EXPECT_TRUE(shown(nav().result_panel(), "sav"));
    const QImage scratch(cwd_ + QStringLiteral("/elifatad/temp.bmp"));
    EXPECT_EQ(rgb32(scratch), rgb32(saved_picture));

    click(nav().result_panel(), "Command2");  // メニュー
    ASSERT_EQ(visible(), windows("Form1"));
    menu("Nenu2");
    QWidget* form6 = nav().deletion_screen();
    ASSERT_EQ(visible(), windows("Form6"));
    click(form6, "Aiti");
    click_station(form6, QStringLiteral("331 名古屋"));
    EXPECT_FALSE(shown(form6, "mask0"));
    ui::FolderList* list = nav().deletion_screen()->folder_list();
    int row = -1;
    for (int r = 0; r < list->count(); ++r)
        if (list->path_at(r).endsWith(QStringLiteral("/96_07_15"))) row = r;
    ASSERT_GE(row, 0) << "96_07_15 is not listed";
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    EXPECT_EQ(text(form6, "mes_3"), QStringLiteral(" 1996年07月15日"));

    ASSERT_TRUE(messages_.empty());
    click(form6, "Command3");  // 削 除, answered with OK
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].text, QDir::toNativeSeparators(day_folder()) + QStringLiteral("を削除します"));
    EXPECT_EQ(messages_[0].buttons, ui::MessageButtons::OkCancel);
    EXPECT_FALSE(QFileInfo::exists(day_folder()));
    EXPECT_TRUE(QFileInfo(cwd_ + QStringLiteral("/elifatad/331")).isDir());
    EXPECT_EQ(text(form6, "mes_3"), QString());

    click(form6, "Command1");  // メニュー
    EXPECT_EQ(visible(), windows("Form1"));
    menu("f_3");
    EXPECT_TRUE(nav().ended());
}

// A saved day computed anew from the viewer ("再計算", "計算開始") and saved again ("保  存"): the day's
// files are replaced by exactly what the result screen shows, its 45 texts and its picture.
TEST_F(EndToEnd, RecalculatedDaySavedReplacesTheSavedDayWithWhatIsShown) {
    ASSERT_NO_FATAL_FAILURE(reach(Start::viewing));  // the example day, saved with a blank picture
    const QString bmp = day_folder() + QStringLiteral("/96_07_15.bmp");
    const QString dat = day_folder() + QStringLiteral("/96_07_15.dat");
    const QByteArray old_bmp = read_file(bmp);
    const QByteArray old_dat = read_file(dat);
    ASSERT_FALSE(old_dat.isEmpty());

    click(nav().viewer_panel(), "Command4");  // 再計算
    ASSERT_EQ(visible(), windows("Form3 Form4"));
    screens::ResultScreen* form3 = nav().result_screen();
    click(form3, "Command4");            // 計算開始
    click(nav().result_panel(), "sav");  // 保  存
    EXPECT_FALSE(shown(nav().result_panel(), "sav"));
    EXPECT_TRUE(messages_.empty());

    // The record: the labels' texts as they stand, in record order, in code page 932.
    store::RecordTexts shown_texts;
    for (std::size_t i = 0; i < shown_texts.size(); ++i)
        shown_texts[i] = text(form3, std::string(present::sheet_field_names[i]).c_str());
    QByteArray expected_dat;
    ASSERT_TRUE(store::encode_day_record(shown_texts, expected_dat));
    EXPECT_EQ(read_file(dat), expected_dat);
    EXPECT_NE(read_file(dat), old_dat);

    // The picture: the graph as the screen draws it, as a 24-bit bitmap.
    const QImage on_screen = rgb32(form3->picture1()->grab().toImage());
    ASSERT_EQ(on_screen.size(), QSize(330, 240));
    QByteArray expected_bmp;
    QBuffer buffer(&expected_bmp);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && on_screen.save(&buffer, "BMP"));
    EXPECT_EQ(read_file(bmp), expected_bmp);
    EXPECT_NE(read_file(bmp), old_bmp);
}

// The panels print the window they serve through the print seam; a printer that fails gives the
// printer message and changes nothing else.
TEST_F(EndToEnd, PanelsPrintOrSayThePrinterIsUnusable) {
    const QString unusable = QString::fromUtf8(screens::printer_unusable_message);
    EXPECT_EQ(unusable, QStringLiteral("プリンタが使用出来ません｡"));
    for (const Start start : {Start::computing, Start::viewing}) {
        SCOPED_TRACE(start == Start::computing ? "result panel" : "viewer panel");
        nav_ = std::make_unique<Navigator>(result_root_utf8());
        settle();
        messages_.clear();
        printer_->set_failing(false);
        QFile::remove(printer_->output_file());
        ASSERT_NO_FATAL_FAILURE(reach(start));
        QWidget* panel =
            start == Start::computing ? static_cast<QWidget*>(nav().result_panel()) : nav().viewer_panel();
        QWidget* printed =
            start == Start::computing ? static_cast<QWidget*>(nav().result_screen()) : nav().viewer();
        if (start == Start::computing) click(nav().result_screen(), "Command4");
        const QStringList before = visible();

        click(panel, "pri");
        EXPECT_TRUE(messages_.empty());
        EXPECT_EQ(printer_->printed(), 1);
        EXPECT_GT(QFileInfo(printer_->output_file()).size(), 0);
        EXPECT_EQ(printer_->last_image().size(), printed->size());

        printer_->set_failing(true);
        click(panel, "pri");
        ASSERT_EQ(messages_.size(), 1u);
        EXPECT_EQ(messages_[0].text, unusable);
        EXPECT_EQ(messages_[0].buttons, ui::MessageButtons::Ok);
        EXPECT_TRUE(shown(panel, "pri"));
        EXPECT_EQ(visible(), before);
        // A fresh service for the next panel: the count starts again.
        auto pdf = std::make_unique<testing::PdfPrintService>(printer_->output_file());
        printer_ = pdf.get();
        ui::set_print_service(std::move(pdf));
    }
}

QTextBrowser* help_viewer() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* browser = qobject_cast<QTextBrowser*>(w); browser && browser->isVisible()) return browser;
    return nullptr;
}

TEST_F(EndToEnd, HelpEntriesOpenTheirFilesBesideTheMainWindow) {
    struct Entry {
        const char* name;
        const char* caption;
        const char* file;
    };
    const Entry entries[] = {
        {"mnuHelp_1", "カレナスについて", "joho.hlp"},
        {"mnuHelp_2", "本ソフトウェアについて", "soft.hlp"},
        {"mnuHelp_3", "How to use", "001.hlp"},
    };
    ui::set_help_search_path({QStringLiteral(TG_HELP_DIR)});
    start();
    for (const Entry& entry : entries) {
        SCOPED_TRACE(entry.name);
        ASSERT_EQ(nav().main_window()->action(QString::fromUtf8(entry.name))->text(),
                  QString::fromUtf8(entry.caption));
        menu(entry.name);
        QTextBrowser* viewer = help_viewer();
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(viewer->documentTitle(), QString::fromUtf8(entry.caption));
        EXPECT_TRUE(viewer->windowTitle().contains(QString::fromUtf8(entry.file)));
        EXPECT_EQ(visible(), windows("Form1"));
    }

    // A help file that is not there: the viewer says so itself; no message box, nothing else changes.
    QTemporaryDir empty;
    ui::set_help_search_path({empty.path()});
    menu("mnuHelp_2");
    ui::set_help_search_path({});
    QTextBrowser* viewer = help_viewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->toPlainText().contains(QStringLiteral("soft.hlp")))
        << viewer->toPlainText().toStdString();
    EXPECT_NE(viewer->documentTitle(), QStringLiteral("本ソフトウェアについて"));
    EXPECT_TRUE(messages_.empty());
    EXPECT_EQ(visible(), windows("Form1"));
    viewer->close();
}

}  // namespace
}  // namespace tg::app
