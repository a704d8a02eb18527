#include "ui/drawing/fonts.h"

namespace tg::ui {

void install_font_substitutions() {
    QFont::insertSubstitution(gothic, QStringLiteral("IPAGothic"));
    QFont::insertSubstitution(QStringLiteral("MS Gothic"), QStringLiteral("IPAGothic"));
    QFont::insertSubstitution(p_gothic, QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(mincho, QStringLiteral("IPAMincho"));
    QFont::insertSubstitution(QStringLiteral("MS Mincho"), QStringLiteral("IPAMincho"));
    // The main window's title asks for the system font by its old name. It is fixed-pitch, as the
    // fixed-pitch gothic is: the title's half-width blanks keep half the width of its kana.
    QFont::insertSubstitution(QStringLiteral("System"), QStringLiteral("IPAGothic"));
}

QFont screen_font(const QString& family, double points, bool bold, bool italic) {
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

}  // namespace tg::ui
