// The texts a drawing puts on its page, as a reader sees them: a paint device whose engine records
// every run of text drawn (with its font's pixel size and where it stands) and draws nothing else.
// Lets a test read a chart or a sheet without reading its pixels.
#pragma once

#include <QFont>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QString>
#include <QTextItem>
#include <cmath>
#include <memory>
#include <vector>

namespace tg::testing {

struct DrawnText {
    QString text;
    double pixels = 0;  // the font's size in the drawing's units (after the painter's scale)
    QPointF at;         // the baseline's start, in the drawing's units
};

class DrawnTexts : public QPaintDevice {
  public:
    explicit DrawnTexts(QSize size) : size_(size), engine_(std::make_unique<Engine>(*this)) {}

    QPaintEngine* paintEngine() const override { return engine_.get(); }
    const std::vector<DrawnText>& texts() const { return texts_; }

    // Every text that contains `part`.
    std::vector<DrawnText> containing(const QString& part) const {
        std::vector<DrawnText> out;
        for (const DrawnText& t : texts_) {
            if (t.text.contains(part)) out.push_back(t);
        }
        return out;
    }

  protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth:
                return size_.width();
            case PdmHeight:
                return size_.height();
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 96;
            case PdmDepth:
                return 32;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
            default:
                return QPaintDevice::metric(metric);
        }
    }

  private:
    class Engine : public QPaintEngine {
      public:
        explicit Engine(DrawnTexts& device) : QPaintEngine(QPaintEngine::AllFeatures), device_(device) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        Type type() const override { return QPaintEngine::User; }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawRects(const QRectF*, int) override {}
        void drawLines(const QLineF*, int) override {}
        void drawEllipse(const QRectF&) override {}
        void drawPoints(const QPointF*, int) override {}
        // Qt hands a line over in runs (by script and word); a run that starts where the one before
        // it ended, on its baseline and in its size, continues it.
        void drawTextItem(const QPointF& p, const QTextItem& item) override {
            const QTransform& t = painter()->transform();
            const double scale = std::sqrt(std::abs(t.determinant()));
            const double pixels = item.font().pixelSize() > 0
                                      ? item.font().pixelSize() * scale
                                      : item.font().pointSizeF() * 96.0 / 72.0 * scale;
            const QPointF at = t.map(p);
            std::vector<DrawnText>& texts = device_.texts_;
            if (!texts.empty() && std::abs(texts.back().at.y() - at.y()) < 0.5 &&
                texts.back().pixels == pixels && std::abs(end_x_ - at.x()) < 0.5) {
                texts.back().text += item.text();
            } else {
                texts.push_back({item.text(), pixels, at});
            }
            end_x_ = at.x() + item.width() * scale;
        }

      private:
        DrawnTexts& device_;
        double end_x_ = 0;
    };

    QSize size_;
    std::unique_ptr<Engine> engine_;
    std::vector<DrawnText> texts_;
};

}  // namespace tg::testing
