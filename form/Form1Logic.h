#pragma once

#include "Form1Controls.h"
#include "Form1Texts.h"
#include "PivotChartView.h"
#include "PivotModel.h"

class Chart;

// The main window's behaviour, whatever draws it: the four handlers and the order in which
// each reads the controls, calls the model and moves the chart. A front-end implements
// Form1Controls, gives the chart it paints as Chart1, and calls the handlers from its
// events. It owns the model and the chart view; the chart and the controls outlive it.
class Form1Logic {
  public:
    // Gives Chart1 the settings it is created with (ApplyChart1Settings); Chart1 must hold
    // no series yet. The chart's title and the message speak `language`.
    Form1Logic(Form1Controls& controls, Chart& chart1,
               form1_texts::Language language = form1_texts::kDefaultLanguage);

    // Once, after the controls exist: the scene, the timer off, the model reset, "anti-horário"
    // selected, the perimeter circle.
    void FormCreate();
    // "Ligar" and "Desligar": the timer on or off, nothing else.
    void Button1Click();
    void Button2Click();
    // One tick: the percent timer read (an invalid text switches the timer off, shows the
    // message and lets the tick go on with the previous percent), the relative time advanced
    // and shown, the towers advanced and drawn, then the direction for the next tick.
    void Timer1Timer();
    // Everything back to how the window first showed: the timer off, the model as new (the
    // relative time, the percent timer and the direction too, which FormCreate's reset leaves
    // alone), the machine straight with the chart's view at its limits, the edit boxes'
    // starting texts and "anti-horário" selected. Not one of the window's own handlers: a
    // front-end offers it where it can (the page's "Reiniciar").
    void Reset();

    const PivotModel& Model() const { return model_; }
    // The chart's title and the message speak `language` from now on; the run goes on.
    void SetLanguage(form1_texts::Language language);

  private:
    Form1Controls& controls_;
    Chart& chart1_;
    form1_texts::Language language_;
    PivotModel model_;
    PivotChartView chartView_;
};
