#include "ui/print/printer_page.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace tg::ui {

bool print_image_on(QPrinter& printer, const QImage& image) {
    if (image.isNull()) return false;
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    // The viewport is the printable area in device pixels. Pixels are scaled without smoothing, so
    // that the window's one-pixel lines and unsmoothed text stay sharp on paper.
    painter.drawImage(fit_to_page(image.size(), painter.viewport()), image);
    const bool ended = painter.end();
    return ended && printer.printerState() != QPrinter::Error && printer.printerState() != QPrinter::Aborted;
}

void set_page_shape(QPrinter& printer, PageShape shape) {
    if (shape != PageShape::a4_landscape) return;
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
}

bool DialogPrintService::print_image(const QImage& image, QWidget* parent, PageShape shape) {
    if (image.isNull() || QPrinterInfo::availablePrinters().isEmpty()) return false;
    QPrinter printer(QPrinter::HighResolution);
    if (!printer.isValid()) return false;
    set_page_shape(printer, shape);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowModality(Qt::ApplicationModal);
    // Cancel is the user's answer, not a failure: nothing is printed and nothing is reported.
    if (dialog.exec() != QDialog::Accepted) return true;
    return print_image_on(printer, image);
}

}  // namespace tg::ui
