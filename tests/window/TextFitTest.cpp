// Every text of the window fits its control in every language, measured with Qt's own font
// metrics in the window as it is built: a button's text within the style's contents
// rectangle, a radio button's beside its check mark, a label's up to the next control on its
// rows or the panel's edge, the panel's caption inside its bevel, the chart's title within
// the chart. A translation that does not fit is shortened; the layout stays as designed.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <string>

#include "Form1Layout.h"
#include "Form1Texts.h"
#include "TextFitChecks.h"
#include "Unit1.h"

namespace {

namespace layout = form1_layout;
namespace texts = form1_texts;
using layout::Control;
using layout::ControlKind;
using text_fit::Reach;

int Advance(const QWidget& control, const std::string& text) {
    return QFontMetrics(control.font()).horizontalAdvance(QString::fromStdString(text));
}

// The columns the style leaves a button's or a radio button's text, in the control's pixels.
QRect Contents(QAbstractButton& button, QStyle::SubElement element) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    return button.style()->subElementRect(element, &option, &button);
}

Reach Measure(TForm1& form, Control id, const std::string& text) {
    const layout::Columns room = layout::TextRoom(id);
    switch (layout::Entry(id).Kind) {
        case ControlKind::Button: {
            QPushButton& button = *form.Button(id);
            return {Advance(button, text), Contents(button, QStyle::SE_PushButtonContents).width()};
        }
        case ControlKind::RadioButton: {
            TabStopRadioButton& radio = *form.Radio(id);
            const QRect contents = Contents(radio, QStyle::SE_RadioButtonContents);
            return {radio.x() + contents.left() + Advance(radio, text), room.Right};
        }
        case ControlKind::Label: {
            QLabel& label = *form.Label(id);
            return {label.x() + Advance(label, text), room.Right};
        }
        case ControlKind::Panel:
            return {Advance(*form.Panel(id), text), room.Width()};
        case ControlKind::Edit:
        case ControlKind::Image:
        case ControlKind::Chart:
            break;
    }
    return {};
}

QString Shown(TForm1& form, Control id) {
    switch (layout::Entry(id).Kind) {
        case ControlKind::Button:
            return form.Button(id)->text();
        case ControlKind::RadioButton:
            return form.Radio(id)->text();
        case ControlKind::Label:
            return form.Label(id)->text();
        case ControlKind::Panel:
            return form.Panel(id)->caption();
        case ControlKind::Edit:
            return form.Edit(id)->text();
        case ControlKind::Image:
        case ControlKind::Chart:
            break;
    }
    return {};
}

TEST(TextFit, EveryTextFitsItsControlInEveryLanguage) {
    for (const texts::LanguageCode& language : texts::kLanguages) {
        SCOPED_TRACE(std::string(language.Code));
        TForm1 form(nullptr, language.Id);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        text_fit::ExpectCaptionsFit(
            language.Id, [&form](Control id) { return Shown(form, id).toStdString(); },
            [&form](Control id, const std::string& text) { return Measure(form, id, text); });
        text_fit::ExpectTitleWithinChart(form.Chart1()->chart(), language.Id);
    }
}

}  // namespace
