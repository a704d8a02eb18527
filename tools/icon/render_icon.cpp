// Renders an SVG drawing into a PNG at build time, so that nothing renders SVG at run time.
// usage: render_icon INPUT.svg OUTPUT.png SIZE
//          a square icon, anti-aliased on a transparent ground (the window icon, the desktop's icon)
//        render_icon INPUT.svg OUTPUT.png WIDTH HEIGHT
//          a picture on a white ground, drawn as the main window's illustration is shown: opaque,
//          without anti-aliasing
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <cstdio>
#include <cstdlib>

namespace {

int size_argument(const char* text) {
    const int size = std::atoi(text);
    return size >= 1 && size <= 4096 ? size : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: render_icon INPUT.svg OUTPUT.png SIZE | WIDTH HEIGHT\n");
        return 2;
    }
    const bool icon = argc == 4;
    const int width = size_argument(argv[3]);
    const int height = icon ? width : size_argument(argv[4]);
    if (width == 0 || height == 0) {
        std::fprintf(stderr, "render_icon: sizes must be 1 to 4096 pixels\n");
        return 2;
    }
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "render_icon: cannot read %s\n", argv[1]);
        return 1;
    }
    QImage image(width, height, icon ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    image.fill(icon ? QColor(Qt::transparent) : QColor(Qt::white));
    {
        QPainter painter(&image);
        if (icon) {
            painter.setRenderHint(QPainter::Antialiasing);
            renderer.render(&painter);
        } else {
            renderer.render(&painter, QRectF(0, 0, width, height));
        }
    }
    if (!image.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "render_icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
