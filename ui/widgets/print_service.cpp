#include "ui/widgets/print_service.h"

#include <cstdio>

#include "loader/module.h"

namespace tg::ui {

namespace {

// Set by the build from where the installation puts the program and the module.
constexpr const char* module_from_program = TG_PRINT_MODULE_FROM_PROGRAM;

std::unique_ptr<PrintService>& installed() {
    static std::unique_ptr<PrintService> service;
    return service;
}

// Printing when the print module is missing: every print fails (the screens say so); the reason goes
// to standard error at the first attempt.
class UnavailablePrintService : public PrintService {
  public:
    explicit UnavailablePrintService(std::string reason) : reason_(std::move(reason)) {}

    bool print_image(const QImage&, QWidget*, PageShape) override {
        if (!told_) std::fprintf(stderr, "tidegravity: printing is not available: %s\n", reason_.c_str());
        told_ = true;
        return false;
    }

  private:
    std::string reason_;
    bool told_ = false;
};

}  // namespace

QRect fit_to_page(QSize image, QRect page) {
    if (image.isEmpty() || page.isEmpty()) return {};
    const QSize size = image.scaled(page.size(), Qt::KeepAspectRatio);
    return {page.x() + (page.width() - size.width()) / 2, page.y(), size.width(), size.height()};
}

std::string print_module_path() {
    return loader::beside_program(module_from_program);
}

std::unique_ptr<PrintService> load_print_module(const std::string& path, std::string& error) {
    using Entry = PrintService* (*)();
    auto entry = reinterpret_cast<Entry>(loader::module_entry(path, print_module_entry, error));
    if (entry == nullptr) return nullptr;
    return std::unique_ptr<PrintService>(entry());
}

PrintService& print_service() {
    if (!installed()) {
        std::string error;
        installed() = load_print_module(print_module_path(), error);
        if (!installed()) installed() = std::make_unique<UnavailablePrintService>(error);
    }
    return *installed();
}

void set_print_service(std::unique_ptr<PrintService> service) {
    installed() = std::move(service);
}

bool print_widget_image(const QImage& image, QWidget* parent, PageShape shape) {
    return print_service().print_image(image, parent, shape);
}

}  // namespace tg::ui
