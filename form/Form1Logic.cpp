#include "Form1Logic.h"

#include "Chart1Settings.h"
#include "DecimalText.h"
#include "PivotConstants.h"

Form1Logic::Form1Logic(Form1Controls& controls, Chart& chart1, form1_texts::Language language)
    : controls_(controls), chart1_(chart1), language_(language), chartView_(chart1) {
    ApplyChart1Settings(chart1, language);
}

void Form1Logic::FormCreate() {
    chartView_.SetUpScene();
    controls_.SetTimer1Enabled(false);
    model_.Reset();
    controls_.CheckRadioButton2();
    chartView_.AddPerimeterCircle();
}

void Form1Logic::SetLanguage(form1_texts::Language language) {
    language_ = language;
    SetChart1Title(chart1_, language);
}

void Form1Logic::Reset() {
    controls_.SetTimer1Enabled(false);
    model_ = PivotModel{};
    // Setting the axes' limits shows them again, whatever the view was zoomed to.
    chartView_.SetUpScene();
    using form1_layout::Control;
    controls_.SetEdit4Text(std::string(form1_texts::Caption(Control::Edit4, language_)));
    controls_.SetEdit5Text(std::string(form1_texts::Caption(Control::Edit5, language_)));
    controls_.CheckRadioButton2();
}

void Form1Logic::Button1Click() {
    controls_.SetTimer1Enabled(true);
}

void Form1Logic::Button2Click() {
    controls_.SetTimer1Enabled(false);
}

void Form1Logic::Timer1Timer() {
    const std::string separator = controls_.DecimalSeparator();
    if (const auto percent = decimal_text::ReadDecimal(controls_.Edit4Text(), separator)) {
        model_.SetPercentTimer(*percent);
    } else {
        // Stopped before the box opens, so no tick runs while it is shown; this tick then
        // goes on with the previous percent timer.
        controls_.SetTimer1Enabled(false);
        controls_.ShowMessage(
            std::string(form1_texts::Text(form1_texts::Phrase::InvalidValue, language_)));
    }
    const double relativeTime = model_.AdvanceRelativeTime();
    controls_.SetEdit5Text(decimal_text::WriteGeneral(relativeTime, separator));
    chartView_.ShowGeometry(model_.AdvanceTowers());
    if (controls_.RadioButton1Checked()) {
        model_.SetDirection(pivot_constants::kClockwise);
    }
    if (controls_.RadioButton2Checked()) {
        model_.SetDirection(pivot_constants::kCounterClockwise);
    }
}
