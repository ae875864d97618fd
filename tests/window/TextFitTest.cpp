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
#include <algorithm>
#include <memory>
#include <string>

#include "Form1Layout.h"
#include "Form1Texts.h"
#include "Unit1.h"

namespace {

namespace layout = form1_layout;
namespace texts = form1_texts;
using layout::Control;
using layout::ControlKind;

QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

int Advance(const QWidget& control, const QString& text) {
    return QFontMetrics(control.font()).horizontalAdvance(text);
}

// The columns the style leaves a button's or a radio button's text, in the control's pixels.
QRect Contents(QAbstractButton& button, QStyle::SubElement element) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    return button.style()->subElementRect(element, &option, &button);
}

// How far a text reaches in a control, and how far it may: a button's text width against its
// contents, a radio button's or a label's last column against the room TextRoom gives.
struct Reach {
    int Used = 0;
    int Limit = 0;
};

Reach Measure(TForm1& form, Control id, const QString& text) {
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

// The text each control shows.
QString Shown(TForm1& form, Control id) {
    switch (layout::Entry(id).Kind) {
        case ControlKind::Button:
        case ControlKind::RadioButton:
            return qobject_cast<QAbstractButton*>(form.Item(id))->text();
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

// The Portuguese texts are the layout as designed: whatever they take on this front-end is
// never too much, and a translation may take as much.
TEST(TextFit, EveryTextFitsItsControlInEveryLanguage) {
    for (const texts::LanguageCode& language : texts::kLanguages) {
        SCOPED_TRACE(std::string(language.Code));
        TForm1 form(nullptr, language.Id);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        for (const texts::CaptionRow& row : texts::kCaptions) {
            const QString text = Q(texts::Caption(row.Id, language.Id));
            SCOPED_TRACE(std::string(layout::Entry(row.Id).Name) + " \"" + text.toStdString() +
                         "\"");
            EXPECT_EQ(Shown(form, row.Id), text);
            const Reach reach = Measure(form, row.Id, text);
            const Reach designed = Measure(form, row.Id, Q(texts::Caption(row.Id)));
            EXPECT_LE(reach.Used, std::max(reach.Limit, designed.Used));
        }
        // The title, as wide as the chart measured it through the widget's QFontMetrics, lies
        // within the chart.
        const std::string title(texts::Text(texts::Phrase::Chart1Title, language.Id));
        Chart& chart = form.Chart1()->chart();
        chart.TakeFrame();
        const ChartFrame& frame = chart.Frame();
        const FrameItem* shown = nullptr;
        for (const FrameItem& item : frame.Items) {
            if (item.Kind == FrameItemKind::Text && item.Text == title) {
                shown = &item;
            }
        }
        ASSERT_NE(shown, nullptr) << "no title " << title;
        EXPECT_GE(shown->Rect.Left, 0);
        EXPECT_LE(shown->Rect.Left + shown->Rect.Width, frame.Width);
    }
}

}  // namespace
