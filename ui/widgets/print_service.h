// Printing a window: the image of its inside (no frame, no caption bar) on one page of a printer,
// scaled to the page with its aspect kept. The printer is chosen in the platform's print dialog.
//
// Screens print through print_widget_image(); the service behind it is replaceable, so that tests
// print to a PDF file (or fail on purpose) instead of showing a dialog (tests/support/pdf_print_service.h).
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>
#include <memory>

class QPrinter;
class QWidget;

namespace tg::ui {

// The page an image is printed on: the printer's own paper in its own orientation, or an A4 sheet
// turned sideways (the month table).
enum class PageShape : std::uint8_t { printer_default, a4_landscape };

// Sets the printer's paper and orientation for the shape (the default shape leaves them alone).
void set_page_shape(QPrinter& printer, PageShape shape);

class PrintService {
  public:
    virtual ~PrintService() = default;

    // Prints the image on one page of the shape. Returns false on any failure (no printer, the printer
    // refused the job, nothing to print); true when printed or when the user cancelled; never throws.
    virtual bool print_image(const QImage& image, QWidget* parent, PageShape shape) = 0;
};

// The platform's printing: a modal print dialog with its default settings over the default printer,
// then the page on the printer chosen there. Closing the dialog with Cancel is not a failure: nothing is
// printed and nothing is reported. With no printer installed at all, printing fails without a dialog.
class DialogPrintService : public PrintService {
  public:
    bool print_image(const QImage& image, QWidget* parent, PageShape shape) override;
};

// Where an image goes on a page whose printable area is `page` (device pixels): as large as the area
// allows with the aspect kept, centred across, at the top. An empty image or area gives an empty rect.
QRect fit_to_page(QSize image, QRect page);

// Draws the image on one page of a printer that is set up already: as large as the page's printable
// area allows with the aspect kept, centred across the page, at its top. Returns false when the printer
// cannot start the page or ends in an error, or when the image is null.
bool print_image_on(QPrinter& printer, const QImage& image);

// The service the screens print through; a DialogPrintService until another is installed.
PrintService& print_service();

// Installs a service (tests); nullptr puts the platform's printing back.
void set_print_service(std::unique_ptr<PrintService> service);

// Prints the image of a window's inside through the installed service; false on any failure.
bool print_widget_image(const QImage& image, QWidget* parent = nullptr,
                        PageShape shape = PageShape::printer_default);

}  // namespace tg::ui
