#include "app/ui/controls.h"

#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>

#include "app/ui/picture_box.h"

namespace tg::ui {

namespace {

Qt::Alignment alignment_of(Align align) {
    switch (align) {
        case Align::centre: return Qt::AlignHCenter | Qt::AlignTop;
        case Align::right: return Qt::AlignRight | Qt::AlignTop;
        case Align::left: break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

bool is_transparent(QRgb colour) { return qAlpha(colour) == 0; }

QWidget* make_label(QWidget* parent, const ControlSpec& spec) {
    auto* label = new ClickLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(QString::fromUtf8(spec.caption));
    label->setAlignment(alignment_of(spec.align));
    label->setWordWrap(false);
    label->setMargin(0);
    label->setIndent(0);
    if (spec.border) {
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setLineWidth(1);
    }
    label->set_colours(spec.text, spec.ground);
    return label;
}

QWidget* make_button(QWidget* parent, const ControlSpec& spec) {
    auto* button = new QPushButton(QString::fromUtf8(spec.caption), parent);
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, QColor::fromRgb(spec.text));
    if (!is_transparent(spec.ground)) palette.setColor(QPalette::Button, QColor::fromRgb(spec.ground));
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
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click) emit clicked();
}

QWidget* make_control(QWidget* parent, const ControlSpec& spec) {
    QWidget* widget = nullptr;
    switch (spec.kind) {
        case ControlKind::label: widget = make_label(parent, spec); break;
        case ControlKind::button: widget = make_button(parent, spec); break;
        case ControlKind::picture:
            widget = new PictureBoxWidget(spec.geometry.width(), spec.geometry.height(), parent);
            break;
    }
    widget->setObjectName(QString::fromUtf8(spec.name));
    widget->setGeometry(spec.geometry);
    widget->setFont(screen_font(QString::fromUtf8(spec.font.family), spec.font.points, spec.font.bold,
                                spec.font.italic));
    if (parent) widget->setVisible(spec.visible);  // a child made after its window is shown needs this
    else widget->hide();
    return widget;
}

void Controls::add(QWidget* parent, std::span<const ControlSpec> table) {
    for (const ControlSpec& spec : table) {
        QWidget* widget = make_control(parent, spec);
        by_name_.insert(widget->objectName(), widget);
        in_order_.push_back(widget);
    }
}

ClickLabel* Controls::label(const QString& name) const { return qobject_cast<ClickLabel*>(widget(name)); }

QPushButton* Controls::button(const QString& name) const { return qobject_cast<QPushButton*>(widget(name)); }

PictureBoxWidget* Controls::picture(const QString& name) const {
    return qobject_cast<PictureBoxWidget*>(widget(name));
}

}  // namespace tg::ui
