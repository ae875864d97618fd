// Every text of the window fits its control in every language, measured with Qt's own font
// metrics in the window as it is built: a button's text within the style's contents
// rectangle, a radio button's beside its check mark, a label's up to the next control on its
// rows or the panel's edge, the panel's caption inside its bevel, the chart's title within
// the chart. A translation that does not fit is shortened; the layout stays as designed.
// Heights too: no label cuts off the bottom of its letters (a descender), as the window draws
// them.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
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

// The lowest row of `image` within columns [left, right) where a pixel differs from `blank`;
// -1 when none does.
int LowestInk(const QImage& image, const QImage& blank, int left, int right) {
    for (int y = image.height() - 1; y >= 0; --y) {
        for (int x = std::max(left, 0); x < std::min(right, image.width()); ++x) {
            if (image.pixel(x, y) != blank.pixel(x, y)) {
                return y;
            }
        }
    }
    return -1;
}

// Each label's text, as the window draws it, reaches as low as the same text drawn on the same
// baseline with nothing to cut it: a label box that ends above a descender (the j of
// "Porcentaje") cuts it off.
TEST(TextFit, NoLabelCutsOffItsLetters) {
    for (const texts::LanguageCode& language : texts::kLanguages) {
        SCOPED_TRACE(std::string(language.Code));
        TForm1 form(nullptr, language.Id);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        for (const layout::ControlEntry& entry : layout::kControls) {
            if (entry.Kind != ControlKind::Label) {
                continue;
            }
            QLabel& label = *form.Label(entry.Id);
            SCOPED_TRACE(label.objectName().toStdString() + " \"" + label.text().toStdString() +
                         "\"");
            // The label and a strip below it, with and without the label's text.
            const QRect strip(label.x(), label.y(), label.width(), label.height() + 12);
            const QString text = label.text();
            label.setText("");
            const QImage blank = form.grab(strip).toImage();
            label.setText(text);
            const QImage drawn = form.grab(strip).toImage();
            // The same text on the same baseline, unclipped.
            QImage free = blank;
            {
                QPainter painter(&free);
                painter.setFont(label.font());
                painter.setPen(label.palette().color(QPalette::WindowText));
                const int baseline =
                    label.contentsRect().top() + QFontMetrics(label.font()).ascent();
                painter.drawText(label.contentsRect().left(), baseline, text);
            }
            const int freeLowest = LowestInk(free, blank, 0, label.width());
            ASSERT_GE(freeLowest, 0);
            EXPECT_EQ(LowestInk(drawn, blank, 0, label.width()), freeLowest);
            EXPECT_LT(freeLowest, label.height());
        }
    }
}

}  // namespace
