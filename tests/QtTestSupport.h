#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QObject>
#include <QTest>
#include <QWidget>

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
  public:
    explicit PaintCounter(QWidget& widget) : widget_(widget) { widget_.installEventFilter(this); }
    ~PaintCounter() override { widget_.removeEventFilter(this); }

    int Count() const { return count_; }
    void Reset() { count_ = 0; }
    // Lets whatever is pending be painted, then starts counting from zero.
    void Drain() {
        QTest::qWait(20);
        count_ = 0;
    }

    // Runs the event loop until a pending repaint has arrived (a second at most), then a
    // while longer so that any further paint would be counted too. Returns the count.
    int Settle() {
        QElapsedTimer timer;
        timer.start();
        while (count_ == 0 && timer.elapsed() < 1000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        QTest::qWait(20);
        return count_;
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &widget_ && event->type() == QEvent::Paint) {
            ++count_;
        }
        return false;
    }

  private:
    QWidget& widget_;
    int count_ = 0;
};

// The widget as it paints itself, at its own size.
inline QImage Render(QWidget& widget) {
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    widget.render(&image);
    return image;
}
