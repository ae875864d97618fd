// chart_snapshot [--focused] [FOLDER] [TICKS]
//
// Writes FOLDER/chart-start.png, the chart as the window shows it before the first tick,
// and FOLDER/chart-running.png, the chart after TICKS ticks (3000 unless given) at percent
// timer 100, counter-clockwise: the window's own handlers, FormCreate, "Ligar" and the
// ticks, run against stand-in controls. Needs no display.
//
// --focused also writes FOLDER/chart-start-focused.png, the start picture with the keyboard
// focus on the chart, and FOLDER/chart-mask.txt, the rectangles where another system may
// draw the same frame differently, one "left top width height" a line: each text with its
// overhang (its fonts and text rendering) and each round line end that no marker covers
// (its wide-line rasterizer ends a cap a pixel further or shorter).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>

#include <cstdio>
#include <string>
#include <vector>

#include "ChartWidget.h"
#include "Form1Controls.h"
#include "Form1Logic.h"
#include "WindowApplication.h"

namespace {

// The controls as the snapshots set them: 100 in Edit4, the radio buttons as FormCreate
// selects them, and nothing shown of the relative time or the timer.
class SnapshotControls final : public Form1Controls {
  public:
    std::string Edit4Text() const override { return "100"; }
    void SetEdit4Text(const std::string&) override {}
    void SetEdit5Text(const std::string&) override {}
    bool RadioButton1Checked() const override { return radioButton1_; }
    bool RadioButton2Checked() const override { return radioButton2_; }
    void CheckRadioButton2() override {
        radioButton1_ = false;
        radioButton2_ = true;
    }
    void SetTimer1Enabled(bool) override {}
    void ShowMessage(const std::string& text) override {
        std::fprintf(stderr, "chart_snapshot: %s\n", text.c_str());
    }
    std::string DecimalSeparator() const override { return "."; }

  private:
    bool radioButton1_ = false;
    bool radioButton2_ = false;
};

bool Save(ChartWidget& chart, const QString& path) {
    QImage image(chart.size(), QImage::Format_RGB32);
    chart.render(&image);
    if (!image.save(path)) {
        std::fprintf(stderr, "chart_snapshot: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// A line's end counts as covered when a marker painted after it hides its whole cap.
bool CapCovered(const ChartFrame& frame, std::size_t line, ChartPoint end) {
    const ChartRect cap = LineCapBounds(end, frame.Items[line].Width);
    for (std::size_t i = line + 1; i < frame.Items.size(); ++i) {
        const FrameItem& item = frame.Items[i];
        if (item.Kind == FrameItemKind::Marker && item.Rect.Intersected(cap) == cap) {
            return true;
        }
    }
    return false;
}

bool SaveMask(const ChartFrame& frame, const QString& path) {
    std::vector<ChartRect> rects;
    for (std::size_t i = 0; i < frame.Items.size(); ++i) {
        const FrameItem& item = frame.Items[i];
        if (item.Kind == FrameItemKind::Text) {
            AppendItemBounds(frame, item, rects);
        } else if (item.Kind == FrameItemKind::Line) {
            for (const ChartPoint end : {item.From, item.To}) {
                if (!CapCovered(frame, i, end)) {
                    rects.push_back(LineCapBounds(end, item.Width).Intersected(frame.Whole()));
                }
            }
        }
    }
    QByteArray lines;
    for (const ChartRect& r : rects) {
        lines += QByteArray::number(r.Left) + ' ' + QByteArray::number(r.Top) + ' ' +
                 QByteArray::number(r.Width) + ' ' + QByteArray::number(r.Height) + '\n';
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(lines) != lines.size() || !file.flush()) {
        std::fprintf(stderr, "chart_snapshot: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const OffscreenApplication application(argc, argv);
    QStringList args = QApplication::arguments();
    args.removeFirst();
    const bool focused = args.removeAll(QStringLiteral("--focused")) > 0;
    for (const QString& arg : args) {
        if (arg.startsWith(QLatin1Char('-'))) {
            std::fprintf(stderr, "chart_snapshot: unknown option %s\n", qPrintable(arg));
            return 2;
        }
    }
    const QDir folder(args.size() > 0 ? args[0] : QStringLiteral("."));
    bool ok = true;
    const int ticks = args.size() > 1 ? args[1].toInt(&ok) : 3000;
    if (!ok || ticks < 0 || args.size() > 2) {
        std::fprintf(stderr, "usage: chart_snapshot [--focused] [FOLDER] [TICKS]\n");
        return 2;
    }

    ChartWidget widget;
    widget.resize(650, 650);
    SnapshotControls controls;
    Form1Logic logic(controls, widget.chart());
    logic.FormCreate();
    if (!Save(widget, folder.filePath(QStringLiteral("chart-start.png")))) {
        return 1;
    }
    if (focused) {
        widget.chart().SetFocused(true);
        if (!Save(widget, folder.filePath(QStringLiteral("chart-start-focused.png"))) ||
            !SaveMask(widget.chart().Frame(), folder.filePath(QStringLiteral("chart-mask.txt")))) {
            return 1;
        }
        widget.chart().SetFocused(false);
    }

    logic.Button1Click();
    for (int i = 0; i < ticks; ++i) {
        logic.Timer1Timer();
    }
    return Save(widget, folder.filePath(QStringLiteral("chart-running.png"))) ? 0 : 1;
}
