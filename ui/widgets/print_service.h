// Printing a window: the image of its inside (no frame, no caption bar) on one page of a printer,
// scaled to the page with its aspect kept. The printer is chosen in the platform's print dialog.
//
// Screens print through print_widget_image(); the service behind it is replaceable, so that tests
// print to a PDF file (or fail on purpose) instead of showing a dialog (tests/support/pdf_print_service.h).
// The platform's service, with the print dialog (ui/print/), needs Qt Print Support: it is a module
// of its own, lib/tidegravity/libtidegravity-print.so beside the program's bin/, loaded at the first
// print, so that a start without printing loads none of it.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>
#include <memory>
#include <string>

class QWidget;

namespace tg::ui {

// The page an image is printed on: the printer's own paper in its own orientation, or an A4 sheet
// turned sideways (the month table).
enum class PageShape : std::uint8_t { printer_default, a4_landscape };

class PrintService {
  public:
    virtual ~PrintService() = default;

    // Prints the image on one page of the shape. Returns false on any failure (no printer, the printer
    // refused the job, nothing to print); true when printed or when the user cancelled; never throws.
    virtual bool print_image(const QImage& image, QWidget* parent, PageShape shape) = 0;
};

// Where an image goes on a page whose printable area is `page` (device pixels): as large as the area
// allows with the aspect kept, centred across, at the top. An empty image or area gives an empty rect.
QRect fit_to_page(QSize image, QRect page);

// The name of the print module's one exported function: `extern "C" PrintService* tg_print_service()`,
// which makes a new service that the caller deletes.
inline constexpr const char* print_module_entry = "tg_print_service";

// The print module's place, from the program's own folder.
std::string print_module_path();

// Loads the print module at `path` and gives its service, or nullptr with the reason in `error`.
std::unique_ptr<PrintService> load_print_module(const std::string& path, std::string& error);

// The service the screens print through; until another is installed, the print module's service,
// loaded on first use (when the module cannot be loaded, a service whose every print fails, with the
// reason on standard error once).
PrintService& print_service();

// Installs a service (tests); nullptr puts the platform's printing back.
void set_print_service(std::unique_ptr<PrintService> service);

// Prints the image of a window's inside through the installed service; false on any failure.
bool print_widget_image(const QImage& image, QWidget* parent = nullptr,
                        PageShape shape = PageShape::printer_default);

}  // namespace tg::ui
