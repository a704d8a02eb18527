#include "ui/widgets/controls.h"

#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>

#include "ui/widgets/picture_box_widget.h"

namespace tg::ui {

namespace {

Qt::Alignment alignment_of(Align align) {
    switch (align) {
        case Align::centre:
            return Qt::AlignHCenter | Qt::AlignTop;
        case Align::right:
            return Qt::AlignRight | Qt::AlignTop;
        case Align::left:
            break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

bool is_transparent(QRgb colour) {
    return qAlpha(colour) == 0;
}

QWidget* make_label(QWidget* parent, const ControlSpec& row) {
    auto* label = new ClickLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(QString::fromUtf8(row.caption));
    label->setAlignment(alignment_of(row.align));
    label->setWordWrap(false);
    label->setMargin(0);
    label->setIndent(0);
    if (row.border) {
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setLineWidth(1);
    }
    label->set_colours(row.text, row.ground);
    return label;
}

QWidget* make_button(QWidget* parent, const ControlSpec& row) {
    auto* button = new QPushButton(QString::fromUtf8(row.caption), parent);
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, QColor::fromRgb(row.text));
    if (!is_transparent(row.ground)) palette.setColor(QPalette::Button, QColor::fromRgb(row.ground));
    button->setPalette(palette);
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

}  // namespace

ClickLabel::ClickLabel(QWidget* parent) : QLabel(parent) {}

void ClickLabel::set_colours(QRgb text, QRgb ground) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgb(text));
    const bool opaque = !is_transparent(ground);
    if (opaque) palette.setColor(QPalette::Window, QColor::fromRgb(ground));
    setPalette(palette);
    setAutoFillBackground(opaque);
}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool click =
        pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click) emit clicked();
}

QWidget* make_control(QWidget* parent, const ControlSpec& row) {
    QWidget* widget = nullptr;
    switch (row.kind) {
        case ControlKind::label:
            widget = make_label(parent, row);
            break;
        case ControlKind::button:
            widget = make_button(parent, row);
            break;
        case ControlKind::picture:
            widget = new PictureBoxWidget(row.geometry.width(), row.geometry.height(), parent);
            break;
    }
    widget->setObjectName(QString::fromUtf8(row.name));
    widget->setGeometry(row.geometry);
    widget->setFont(
        screen_font(QString::fromUtf8(row.font.family), row.font.points, row.font.bold, row.font.italic));
    if (parent)
        widget->setVisible(row.visible);  // a child made after its window is shown needs this
    else
        widget->hide();
    return widget;
}

void Controls::add(QWidget* parent, std::span<const ControlSpec> table) {
    for (const ControlSpec& row : table) {
        QWidget* widget = make_control(parent, row);
        by_name_.insert(widget->objectName(), widget);
        in_order_.push_back(widget);
    }
}

ClickLabel* Controls::label(const QString& name) const {
    return qobject_cast<ClickLabel*>(widget(name));
}

QPushButton* Controls::button(const QString& name) const {
    return qobject_cast<QPushButton*>(widget(name));
}

PictureBoxWidget* Controls::picture(const QString& name) const {
    return qobject_cast<PictureBoxWidget*>(widget(name));
}

}  // namespace tg::ui
