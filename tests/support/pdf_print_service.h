// A print service for tests: prints into a PDF file instead of showing the print dialog, or fails on
// demand, and counts the pages it printed.
#pragma once

#include <QImage>
#include <QString>
#include <utility>

#include "ui/widgets/print_service.h"

namespace tg::testing {

class PdfPrintService : public ui::PrintService {
  public:
    explicit PdfPrintService(QString output_file) : output_file_(std::move(output_file)) {}

    bool print_image(const QImage& image, QWidget* parent, ui::PageShape shape) override;

    void set_failing(bool failing) { failing_ = failing; }
    int printed() const { return printed_; }
    const QImage& last_image() const { return last_image_; }
    ui::PageShape last_shape() const { return last_shape_; }
    const QString& output_file() const { return output_file_; }

  private:
    QString output_file_;
    bool failing_ = false;
    int printed_ = 0;
    QImage last_image_;
    ui::PageShape last_shape_ = ui::PageShape::printer_default;
};

}  // namespace tg::testing
