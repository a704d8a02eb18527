// The font families the screens ask for, and where they come from on this platform.
#pragma once

#include <QFont>
#include <QString>

namespace tg::ui {

// Family names as the screens name them.
inline const QString gothic = QStringLiteral("ＭＳ ゴシック");
inline const QString p_gothic = QStringLiteral("ＭＳ Ｐゴシック");
inline const QString mincho = QStringLiteral("ＭＳ 明朝");

// Maps the screens' families to the IPA fonts once, at start-up, before any widget is made.
// Without it fontconfig picks DejaVu for blanks and digits and IPA for kana, and columns misalign.
void install_font_substitutions();

// A font of one of the families above at a point size, optionally bold or italic.
QFont screen_font(const QString& family, double points, bool bold = false, bool italic = false);

}  // namespace tg::ui
