#include "app/main_window.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

#include "ui/widgets/help_viewer.h"
#include "ui/widgets/picture_box_widget.h"

// The drawings, drawn from their SVG files at build time, are compiled into this library; a static
// library has to ask for them by name.
static void init_resources() {
    Q_INIT_RESOURCE(drawn);
}

namespace tg::app {

namespace {

constexpr ui::TwipsRect window_area{105, 660, 9540, 6630};

// The illustration covers the whole window and reaches past its edges.
constexpr ui::TwipsRect illustration_area{-30, -300, 9570, 7170};

// The title and its shadow; the title lies above the shadow, both above the illustration.
const ui::ControlSpec title_table[] = {
    {.name = "Label1",
     .caption = "カ レ ナ ス ",
     .geometry = ui::twips(4320, 120, 5085, 540),
     .text = ui::rgb(128, 128, 128),
     .align = ui::Align::centre,
     .font = {.family = "System", .points = 27, .bold = true, .italic = true}},
    {.name = "Label3",
     .caption = "カ レ ナ ス   ",
     .geometry = ui::twips(4230, 120, 5655, 540),
     .text = ui::blue,
     .align = ui::Align::centre,
     .font = {.family = "System", .points = 27, .bold = true, .italic = true}},
};

// The illustration as drawn at build time at the size of illustration_area.
QPixmap illustration() {
    return QPixmap(QStringLiteral(":/tidegravity/illustration.png"));
}

// The window icon in the sizes drawn at build time (a bitmap icon needs no icon engine of its own).
QIcon window_icon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64})
        icon.addFile(QStringLiteral(":/tidegravity/icon-%1.png").arg(size), QSize(size, size));
    return icon;
}

}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : ui::FixedWindow(QStringLiteral("Marovin Slate"), window_area.size(), ui::white, parent) {
    init_resources();
    setObjectName(QStringLiteral("Form1"));
    setWindowIcon(window_icon());
    move(window_area.top_left());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    menu_bar_ = new QMenuBar(this);
    layout->setMenuBar(menu_bar_);
    auto* client = new QWidget(this);
    layout->addWidget(client);

    auto* picture = new QLabel(client);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setGeometry(illustration_area.pixels());
    picture->setPixmap(illustration());

    controls_.add(client, title_table);
    for (const char* name : {"Label1", "Label3"}) controls_.label(QString::fromUtf8(name))->adjustSize();
    controls_.label(QStringLiteral("Label1"))->setFont([&] {
        QFont font = controls_.label(QStringLiteral("Label1"))->font();
        font.setUnderline(true);
        return font;
    }());
    controls_.label(QStringLiteral("Label1"))->adjustSize();
    controls_.label(QStringLiteral("Label3"))->raise();

    build_menus();
}

void MainWindow::build_menus() {
    auto named = [](QAction* action, const char* name) {
        action->setObjectName(QString::fromUtf8(name));
        return action;
    };

    QMenu* file = menu_bar_->addMenu(QStringLiteral("ファイル(&F)"));
    named(file->menuAction(), "menu_1");
    connect(named(file->addAction(QStringLiteral("終了(&E)")), "f_3"), &QAction::triggered, this,
            &MainWindow::end_requested);

    // An empty entry without items, as the menu bar has always had.
    named(menu_bar_->addAction(QString()), "menu_2");

    QMenu* menu = menu_bar_->addMenu(QStringLiteral("メニュー"));
    named(menu->menuAction(), "Menu");
    QAction* settings = named(menu->addAction(QStringLiteral("重力計算")), "Menu1");
    settings->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    settings->setShortcutContext(Qt::WindowShortcut);
    connect(settings, &QAction::triggered, this, &MainWindow::settings_requested);
    QAction* deletion = named(menu->addAction(QStringLiteral("重力データ削除")), "Nenu2");
    deletion->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    deletion->setShortcutContext(Qt::WindowShortcut);
    connect(deletion, &QAction::triggered, this, &MainWindow::deletion_requested);
    QAction* month_table = named(menu->addAction(QStringLiteral("月間表")), "Menu3");
    month_table->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    month_table->setShortcutContext(Qt::WindowShortcut);
    connect(month_table, &QAction::triggered, this, &MainWindow::month_table_requested);
    // The menu bar's actions must be in the window for their shortcuts to work while menus are closed.
    addAction(settings);
    addAction(deletion);
    addAction(month_table);

    // 89 blanks push the help menu to the right of the bar.
    named(menu_bar_->addAction(QString(89, QLatin1Char(' '))), "sp1");

    QMenu* help = menu_bar_->addMenu(QStringLiteral("ヘルプ"));
    named(help->menuAction(), "mnuHelp");
    const struct {
        const char* name;
        const char* caption;
        const char* file;
    } help_entries[] = {
        {"mnuHelp_1", "カレナスについて", about_help_file},
        {"mnuHelp_2", "本ソフトウェアについて", software_help_file},
        {"mnuHelp_3", "How to use", how_to_help_file},
    };
    for (const auto& entry : help_entries) {
        QAction* action = named(help->addAction(QString::fromUtf8(entry.caption)), entry.name);
        const QString file_name = QString::fromUtf8(entry.file);
        connect(action, &QAction::triggered, this, [this, file_name] { ui::show_help(file_name, this); });
    }
}

QAction* MainWindow::action(const QString& name) const {
    for (QAction* a : menu_bar_->findChildren<QAction*>())
        if (a->objectName() == name) return a;
    for (QAction* a : actions())
        if (a->objectName() == name) return a;
    return nullptr;
}

}  // namespace tg::app
