#include "ui/widgets/folder_list.h"

#include <QDir>
#include <QFileInfo>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>

namespace tg::ui {

namespace {

constexpr int path_role = Qt::UserRole;
constexpr int level_role = Qt::UserRole + 1;
constexpr int indent_step = 8;  // pixels per level

// Draws each entry indented by its level, with rows of the list's height.
class IndentDelegate : public QStyledItemDelegate {
  public:
    explicit IndentDelegate(FolderList* list) : QStyledItemDelegate(list), list_(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem indented(option);
        indented.rect.setLeft(option.rect.left() + indent_step * index.data(level_role).toInt());
        QStyledItemDelegate::paint(painter, indented, index);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setWidth(size.width() + indent_step * index.data(level_role).toInt());
        size.setHeight(list_->row_height());
        return size;
    }

  private:
    const FolderList* list_;
};

QString absolute_folder(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// The folder and the folders above it, outermost first ("/", "/tmp", "/tmp/x" for "/tmp/x").
QStringList chain_of(const QString& folder) {
    QStringList chain;
    QString current = folder;
    while (true) {
        chain.prepend(current);
        const QString parent = QFileInfo(current).path();
        if (parent == current || parent.isEmpty() || QDir(current).isRoot()) break;
        current = parent;
    }
    return chain;
}

QString entry_name(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    return name.isEmpty() ? QDir::toNativeSeparators(path) : name;  // a root shows as itself
}

}  // namespace

FolderList::FolderList(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new IndentDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setFocusPolicy(Qt::ClickFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    connect(this, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* current) {
        if (!filling_ && current != nullptr) emit entry_selected();
    });
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        const QString target = item->data(path_role).toString();
        if (target != folder_ && set_folder(target)) emit folder_changed();
    });
}

bool FolderList::set_folder(const QString& path) {
    if (path.isEmpty() || !QFileInfo(path).isDir()) return false;
    folder_ = absolute_folder(path);
    fill();
    return true;
}

QString FolderList::selected_path() const {
    // The current entry: it is set before its selection is drawn, so that it is already right while
    // entry_selected() is being handled.
    const QListWidgetItem* item = currentItem();
    return item != nullptr ? item->data(path_role).toString() : folder_;
}

void FolderList::refresh() {
    if (!folder_.isEmpty()) fill();
}

void FolderList::set_row_height(int pixels) {
    row_height_ = std::max(1, pixels);
    doItemsLayout();
}

void FolderList::set_ancestor_rows(int rows) {
    ancestor_rows_ = std::max(0, rows);
    refresh();
}

QString FolderList::path_at(int row) const {
    const QListWidgetItem* it = item(row);
    return it != nullptr ? it->data(path_role).toString() : QString();
}

void FolderList::fill() {
    filling_ = true;
    clear();
    const QIcon open_icon = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed_icon = style()->standardIcon(QStyle::SP_DirClosedIcon);

    const QStringList chain = chain_of(folder_);
    const qsizetype first = std::max<qsizetype>(0, chain.size() - 1 - ancestor_rows_);
    int level = 0;
    for (qsizetype i = first; i < chain.size(); ++i, ++level) {
        auto* entry = new QListWidgetItem(open_icon, entry_name(chain[i]), this);
        entry->setData(path_role, chain[i]);
        entry->setData(level_role, level);
    }
    const QFileInfoList inside =
        QDir(folder_).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& info : inside) {
        auto* entry = new QListWidgetItem(closed_icon, info.fileName(), this);
        entry->setData(path_role, absolute_folder(info.absoluteFilePath()));
        entry->setData(level_role, level);
    }
    setCurrentRow(-1);
    clearSelection();
    scrollToTop();
    filling_ = false;
}

}  // namespace tg::ui
