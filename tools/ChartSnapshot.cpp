// chart_snapshot [FOLDER] [TICKS]
//
// Writes FOLDER/chart-start.png, the chart as the window shows it before the first tick,
// and FOLDER/chart-running.png, the chart after TICKS ticks (3000 unless given) at percent
// timer 100, counter-clockwise, driven as the window drives it. Needs no display.
#include <QApplication>
#include <QDir>
#include <QImage>

#include <cstdio>

#include "Chart1Settings.h"
#include "ChartWidget.h"
#include "PivotChartView.h"
#include "PivotModel.h"
#include "WindowApplication.h"

namespace {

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

}  // namespace

int main(int argc, char** argv) {
    const OffscreenApplication application(argc, argv);
    const QStringList args = QApplication::arguments();
    const QDir folder(args.size() > 1 ? args[1] : QStringLiteral("."));
    bool ok = true;
    const int ticks = args.size() > 2 ? args[2].toInt(&ok) : 3000;
    if (!ok || ticks < 0) {
        std::fprintf(stderr, "usage: chart_snapshot [FOLDER] [TICKS]\n");
        return 2;
    }

    ChartWidget widget;
    widget.resize(650, 650);
    Chart& chart = widget.Model();
    ApplyChart1Settings(chart);
    PivotChartView view(chart);
    PivotModel model;
    view.SetUpScene();
    model.Reset();
    view.AddPerimeterCircle();
    if (!Save(widget, folder.filePath(QStringLiteral("chart-start.png")))) {
        return 1;
    }

    for (int i = 0; i < ticks; ++i) {
        model.SetPercentTimer(100);
        model.AdvanceRelativeTime();
        view.ShowGeometry(model.AdvanceTowers());
        model.SetDirection(1);
    }
    return Save(widget, folder.filePath(QStringLiteral("chart-running.png"))) ? 0 : 1;
}
