// A Qt GUI application for drawing without a display, made only when a run needs one.
#pragma once

#include <QGuiApplication>
#include <QTemporaryDir>
#include <memory>

namespace tg::cli {

class OffscreenGui {
  public:
    OffscreenGui() = default;
    OffscreenGui(const OffscreenGui&) = delete;
    OffscreenGui& operator=(const OffscreenGui&) = delete;
    ~OffscreenGui();

    // Makes the application on the first call: the offscreen platform unless QT_QPA_PLATFORM names
    // another, a private runtime folder while XDG_RUNTIME_DIR is unset, and the screens' font families
    // mapped to the installed fonts. The application sees no command-line arguments. True when a
    // QGuiApplication exists afterwards (one made elsewhere counts).
    bool start();

  private:
    std::unique_ptr<QTemporaryDir> runtime_dir_;  // outlives the application
    std::unique_ptr<QGuiApplication> app_;
    int argc_ = 1;
    char program_name_[16] = "tidegravity-cli";
    char* argv_[2] = {program_name_, nullptr};
};

}  // namespace tg::cli
