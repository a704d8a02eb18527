// The texts of Qt's own dialogs and buttons (the standard buttons of message boxes, the print dialog)
// in Japanese, like the rest of the interface, whatever the system's locale says.
#pragma once

class QCoreApplication;

namespace tg::ui {

// Installs Qt's Japanese translations into the application, once; later calls do nothing. Returns
// whether they are installed (false when Qt's translation files are not on this machine: the standard
// buttons then stay in English).
bool install_japanese_translations(QCoreApplication& app);

}  // namespace tg::ui
