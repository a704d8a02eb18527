#include "tests/support/pdf_print_service.h"

#include <QPrinter>

#include "ui/print/printer_page.h"

namespace tg::testing {

bool PdfPrintService::print_image(const QImage& image, QWidget*, ui::PageShape shape) {
    if (failing_ || image.isNull() || output_file_.isEmpty()) return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(output_file_);
    ui::set_page_shape(printer, shape);
    if (!ui::print_image_on(printer, image)) return false;
    ++printed_;
    last_image_ = image;
    last_shape_ = shape;
    return true;
}

}  // namespace tg::testing
