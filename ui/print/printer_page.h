// The platform's printing: the print dialog and the page an image is printed on. It needs Qt Print
// Support, so the program loads it as a module of its own at its first print
// (lib/tidegravity/libtidegravity-print.so, see ui/widgets/print_service.h); tests and tools that
// print to a PDF file link it directly.
#pragma once

#include <QImage>

#include "ui/widgets/print_service.h"

class QPrinter;

namespace tg::ui {

// Sets the printer's paper and orientation for the shape (the default shape leaves them alone).
void set_page_shape(QPrinter& printer, PageShape shape);

// Draws the image on one page of a printer that is set up already: as large as the page's printable
// area allows with the aspect kept, centred across the page, at its top. Returns false when the printer
// cannot start the page or ends in an error, or when the image is null.
bool print_image_on(QPrinter& printer, const QImage& image);

// A modal print dialog with its default settings over the default printer, then the page on the
// printer chosen there. Closing the dialog with Cancel is not a failure: nothing is printed and nothing
// is reported. With no printer installed at all, printing fails without a dialog.
class DialogPrintService : public PrintService {
  public:
    bool print_image(const QImage& image, QWidget* parent, PageShape shape) override;
};

}  // namespace tg::ui
