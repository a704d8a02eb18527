// The print layer: the page a window image is fitted to, printing through the installed service.
#include <gtest/gtest.h>

#include <QFile>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include "tests/support/pdf_print_service.h"
#include "tests/support/print_to.h"
#include "ui/widgets/print_service.h"

namespace tg::ui {
namespace {

using testing::PdfPrintService;

QImage window_image() {
    QImage image(565, 455, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

QByteArray file_bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct FitCase {
    const char* name;
    QSize image;
    QRect page;
    QRect expected;
};

// Wide images fill the width; tall ones the height, centred across; empty ones go nowhere.
const FitCase fit_cases[] = {
    {"wide_on_portrait", QSize(565, 455), QRect(0, 0, 1130, 2000), QRect(0, 0, 1130, 910)},
    {"tall_on_landscape", QSize(100, 200), QRect(0, 0, 1000, 400), QRect(400, 0, 200, 400)},
    {"offset_area", QSize(10, 10), QRect(50, 60, 100, 300), QRect(50, 60, 100, 100)},
    {"empty_image", QSize(0, 10), QRect(0, 0, 100, 100), QRect()},
    {"empty_page", QSize(10, 10), QRect(), QRect()},
};

TEST(PrintLayer, FitToPageKeepsTheAspect) {
    for (const FitCase& c : fit_cases) EXPECT_EQ(fit_to_page(c.image, c.page), c.expected) << c.name;
}

TEST(PrintLayer, PdfServicePrintsOnePageOrFailsOnDemand) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PdfPrintService pdf(dir.filePath(QStringLiteral("page.pdf")));
    ASSERT_TRUE(pdf.print_image(window_image(), nullptr, PageShape::printer_default));
    EXPECT_EQ(pdf.printed(), 1);
    EXPECT_EQ(pdf.last_image().size(), QSize(565, 455));
    const QByteArray bytes = file_bytes(pdf.output_file());
    EXPECT_TRUE(bytes.startsWith("%PDF")) << bytes.left(8).toStdString();

    EXPECT_FALSE(pdf.print_image(QImage(), nullptr, PageShape::printer_default));
    pdf.set_failing(true);
    EXPECT_FALSE(pdf.print_image(window_image(), nullptr, PageShape::printer_default));
    EXPECT_EQ(pdf.printed(), 1);

    PdfPrintService nowhere(dir.filePath(QStringLiteral("missing/folder/page.pdf")));
    EXPECT_FALSE(nowhere.print_image(window_image(), nullptr, PageShape::printer_default));
}

TEST(PrintLayer, ScreensPrintThroughTheInstalledService) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto pdf = std::make_unique<PdfPrintService>(dir.filePath(QStringLiteral("page.pdf")));
    PdfPrintService* seen = pdf.get();
    set_print_service(std::move(pdf));
    EXPECT_TRUE(print_widget_image(window_image()));
    EXPECT_EQ(seen->printed(), 1);

    // Back to the platform's printing, which this test program finds no module for beside it: the
    // print fails (the screens say so) instead of crashing.
    set_print_service(nullptr);
    EXPECT_FALSE(print_widget_image(window_image()));
}

TEST(PrintLayer, ThePlatformPrintComesFromItsModuleAndFailsWithoutAnyPrinterWithoutADialog) {
    std::string error;
    EXPECT_EQ(load_print_module("/nonexistent/libtidegravity-print.so", error), nullptr);
    EXPECT_NE(error.find("/nonexistent/libtidegravity-print.so"), std::string::npos) << error;

    error.clear();
    const std::unique_ptr<PrintService> platform = load_print_module(TG_PRINT_MODULE, error);
    ASSERT_NE(platform, nullptr) << error;
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed here";
    EXPECT_FALSE(platform->print_image(window_image(), nullptr,
                                       PageShape::printer_default));  // returns at once: no dialog to answer
}

}  // namespace
}  // namespace tg::ui
