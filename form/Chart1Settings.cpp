#include "Chart1Settings.h"

#include "Chart.h"

void SetChart1Title(Chart& chart, form1_texts::Language language) {
    chart.SetTitleText(std::string(form1_texts::Text(form1_texts::Phrase::Chart1Title, language)));
}

void ApplyChart1Settings(Chart& chart, form1_texts::Language language) {
    chart.SetBackgroundColor(kChartWhite);
    chart.SetBorderVisible(true);
    chart.SetPanelEdgeVisible(true);
    SetChart1Title(chart, language);
    chart.SetTitleColor(kChartBlue);
    chart.SetTitleFontHeight(kChart1TitlePixels);
    chart.SetSubtitleLines({std::string()});
    // The series take the palette's first five colours, in list order.
    chart.SetColorPalette(Chart::DefaultColorPalette());

    chart.LeftAxis().SetMinMax(-kChart1AxisLimit, kChart1AxisLimit);
    chart.LeftAxis().SetVisible(false);
    chart.BottomAxis().SetMinMax(0, 24);

    struct SeriesSettings {
        const char* title;
        bool line;
        PointerStyle pointer;
        int pointerSize;
    };
    static constexpr SeriesSettings kSeries[] = {
        {"LL", true, PointerStyle::Rectangle, 4}, {"LP", true, PointerStyle::Rectangle, 4},
        {"AA", true, PointerStyle::Rectangle, 4}, {"BB", true, PointerStyle::Rectangle, 4},
        {"pE", false, PointerStyle::SmallDot, 3},
    };
    for (const SeriesSettings& settings : kSeries) {
        LineSeries& series = chart.AddSeries();
        series.SetTitle(settings.title);
        series.SetLinePenWidth(3);
        series.SetLinePenVisible(settings.line);
        series.SetPointerVisible(true);
        series.SetPointerStyle(settings.pointer);
        series.SetPointerHorizSize(settings.pointerSize);
        series.SetPointerVertSize(settings.pointerSize);
        series.SetShowInLegend(false);
    }
}
