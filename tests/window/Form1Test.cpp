#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "DecimalText.h"
#include "Form1LayoutFixture.h"
#include "SpanPoints.h"
#include "Unit1.h"

namespace {

using enum form1_layout::Control;

// The separator the window reads and writes with: the locale's, "." when it gives none.
QString LocaleDecimalSeparator() {
    const QString point = QLocale::system().decimalPoint();
    return point.isEmpty() ? QStringLiteral(".") : point;
}

// A freshly created and shown main window.
class Form1Test : public testing::Test {
  protected:
    void SetUp() override {
        form = std::make_unique<TForm1>();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    void TearDown() override { form.reset(); }

    // "0" D "3" and the like, with the locale's decimal separator.
    static QString Local(QString text) { return text.replace('.', LocaleDecimalSeparator()); }

    // The ticks, then the frame that shows them.
    void Ticks(int count) {
        for (int i = 0; i < count; ++i) {
            form->Runner().Timer1Timer();
        }
        form->Runner().PaintNow();
    }

    std::unique_ptr<TForm1> form;
};

// What a modal message box showed, and the timer's state while it was open.
struct SeenBox {
    bool shown = false;
    QString title, text;
    int buttons = 0;
    bool timerOnWhileOpen = true;
    QString okText;
    bool okHasIcon = true;
    QFont textFont, okFont;
};

// Closes the next modal box with its OK button once it is open, recording what it showed.
void CloseNextMessageBox(SeenBox& seen, TForm1& form) {
    auto* poll = new QTimer(&form);  // ends with the window if no box ever comes
    QObject::connect(poll, &QTimer::timeout, [&seen, &form, poll] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            return;
        }
        poll->stop();
        poll->deleteLater();
        seen.shown = true;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.buttons = static_cast<int>(box->buttons().size());
        seen.timerOnWhileOpen = form.Runner().Timer1Enabled();
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        seen.okText = ok->text();
        seen.okHasIcon = !ok->icon().isNull();
        seen.okFont = ok->font();
        if (const auto* label = box->findChild<QLabel*>("qt_msgbox_label")) {
            seen.textFont = label->font();
        }
        ok->click();
    });
    poll->start(10);
}

TEST_F(Form1Test, ControlsAfterCreation) {
    namespace fixture = form1_fixture;
    for (const fixture::Row& row : fixture::kRows) {
        const QString name = QString::fromUtf8(row.Name.data(), row.Name.size());
        SCOPED_TRACE(row.Name);
        auto* control = form->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->parentWidget(), form.get());
        const QString expected = QString::fromUtf8(row.Text.data(), row.Text.size());
        QString text;
        if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            text = button->text();
        } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            text = edit->text();
        } else if (control == form->Panel(Panel1)) {
            text = form->Panel(Panel1)->caption();
        } else if (auto* label = qobject_cast<QLabel*>(control)) {
            text = label->text();
        }
        if (auto* label = qobject_cast<QLabel*>(control); label && label != form->Label(Image1)) {
            // Labels sit where they are put, as wide as their texts and as high as a line of
            // the layout's font, or as low as their letters reach ("Tempo relativo"'s p).
            EXPECT_EQ(label->pos(), QPoint(row.Left, row.Top));
            EXPECT_EQ(label->width(), label->sizeHint().width());
            EXPECT_GE(label->height(), row.Height);
            EXPECT_LE(label->height(), row.Height + 2);
            EXPECT_FALSE(text.isEmpty());
            if (!expected.isEmpty()) {
                EXPECT_EQ(text, expected);
            }
        } else {
            EXPECT_EQ(control->geometry(), QRect(row.Left, row.Top, row.Width, row.Height));
            EXPECT_EQ(control->geometry().right() + 1, row.Right);
            EXPECT_EQ(control->geometry().bottom() + 1, row.Bottom);
            EXPECT_EQ(text, expected);
        }
        if (row.Font != fixture::FontKind::None) {
            EXPECT_EQ(QFontInfo(control->font()).family(), QFontInfo(QFont("Tahoma")).family());
            EXPECT_EQ(control->font().pixelSize(), row.Font == fixture::FontKind::Large
                                                       ? fixture::kLargeFontPixels
                                                       : fixture::kWindowFontPixels);
        }
    }
    EXPECT_EQ(form->font().pixelSize(), fixture::kWindowFontPixels);
    EXPECT_EQ(form->Label(Image1)->font().pixelSize(), fixture::kWindowFontPixels);
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8(fixture::kCaption.data()));
    EXPECT_EQ(form->objectName(), "Form1");
    EXPECT_EQ(form->size(), QSize(fixture::kClientWidth, fixture::kClientHeight));
    EXPECT_FALSE(form->Radio(RadioButton1)->isChecked());
    EXPECT_TRUE(form->Radio(RadioButton2)->isChecked());
    EXPECT_FALSE(form->Runner().Timer1Enabled());
    EXPECT_EQ(form->Runner().Timer1Interval(), fixture::kTimerInterval);
    EXPECT_EQ(form->Model().Direction, 0);
    EXPECT_FALSE(form->Label(Image1)->pixmap().isNull());
    EXPECT_EQ(form->Label(Image1)->pixmap().size(),
              QSize(fixture::kEmblemWidth, fixture::kEmblemHeight));
}

TEST_F(Form1Test, StackingPutsLabelsBeneathAndButton2OnTop) {
    QStringList windowed;
    for (QObject* child : form->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && !qobject_cast<QLabel*>(widget)) {
            windowed << widget->objectName();
        }
    }
    QStringList stacking;
    for (std::string_view name : form1_fixture::kStacking) {
        stacking << QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    }
    EXPECT_EQ(windowed, stacking);
    // Label7 lies inside the panel's area and still shows: the panel paints no face.
    EXPECT_TRUE(form->Panel(Panel1)->geometry().contains(form->Label(Label7)->geometry()));
    EXPECT_FALSE(form->Panel(Panel1)->autoFillBackground());
}

TEST_F(Form1Test, TabCycleTakesTheSelectedRadioButtonOnly) {
    const std::vector<QWidget*> forward = {form->Button(Button1), form->Edit(Edit4),
                                           form->Edit(Edit5),     form->Radio(RadioButton2),
                                           form->Chart1(),        form->Button(Button2)};
    form->Button(Button1)->setFocus(Qt::TabFocusReason);
    for (std::size_t i = 0; i < forward.size() * 2; ++i) {
        EXPECT_EQ(QApplication::focusWidget(), forward[i % forward.size()]) << i;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    for (std::size_t i = forward.size() * 2; i > 0; --i) {
        EXPECT_EQ(QApplication::focusWidget(), forward[i % forward.size()]) << i;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    }
    // With "Horário" selected, it takes the place.
    form->Radio(RadioButton1)->click();
    form->Edit(Edit5)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->Edit(Edit5), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->Radio(RadioButton1));
    QTest::keyClick(form->Radio(RadioButton1), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->Chart1());
}

TEST_F(Form1Test, FirstShowingCentresTheWindowAndFocusesButton1) {
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_EQ(QApplication::focusWidget(), form->Button(Button1));
    // Centred on the screen along a side where it fits; where it does not (the offscreen
    // screen is 800 x 600), it starts at the screen's edge, its caption on the screen.
    const QRect screen = form->screen()->availableGeometry();
    const QRect frame = form->frameGeometry();
    if (frame.width() <= screen.width()) {
        EXPECT_LE(std::abs(frame.center().x() - screen.center().x()), 2);
    } else {
        EXPECT_EQ(frame.left(), screen.left());
    }
    if (frame.height() <= screen.height()) {
        EXPECT_LE(std::abs(frame.center().y() - screen.center().y()), 2);
    } else {
        EXPECT_EQ(frame.top(), screen.top());
    }
}

TEST_F(Form1Test, EditBoxSelectsItsTextWhenTabbedInto) {
    form->Button(Button1)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->Button(Button1), Qt::Key_Tab);
    EXPECT_EQ(form->Edit(Edit4)->selectedText(), "100");
}

TEST_F(Form1Test, EnterClicksButton1UnlessButton2HasTheFocus) {
    struct Row {
        QWidget* focus;
        Qt::Key key;
        bool clicksButton1;
    };
    const std::vector<Row> rows = {
        {form->Edit(Edit4), Qt::Key_Return, true},
        {form->Edit(Edit5), Qt::Key_Enter, true},
        {form->Radio(RadioButton2), Qt::Key_Return, true},
        {form->Chart1(), Qt::Key_Return, true},
        {form->Button(Button1), Qt::Key_Return, true},
        {form->Button(Button2), Qt::Key_Return, false},
        {form->Button(Button2), Qt::Key_Enter, false},
    };
    QSignalSpy clicks1(form->Button(Button1), &QPushButton::clicked);
    QSignalSpy clicks2(form->Button(Button2), &QPushButton::clicked);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.focus->objectName().toStdString());
        clicks1.clear();
        clicks2.clear();
        row.focus->setFocus(Qt::TabFocusReason);
        QTest::keyClick(row.focus, row.key);
        EXPECT_EQ(clicks1.size(), row.clicksButton1 ? 1 : 0);
        EXPECT_EQ(clicks2.size(), row.clicksButton1 ? 0 : 1);
        EXPECT_EQ(form->Runner().Timer1Enabled(), row.clicksButton1);
        EXPECT_EQ(form->Button(Button1)->isDefault(), row.focus != form->Button(Button2));
        EXPECT_EQ(form->Button(Button2)->isDefault(), row.focus == form->Button(Button2));
    }
    // A mouse click on Button2 gives it the focus and the emphasis: Enter clicks it again.
    form->Button(Button1)->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(form->Button(Button2), Qt::LeftButton);
    EXPECT_TRUE(form->Button(Button2)->isDefault());
    EXPECT_FALSE(form->Button(Button1)->isDefault());
    clicks1.clear();
    clicks2.clear();
    QTest::keyClick(form->Button(Button2), Qt::Key_Return);
    EXPECT_EQ(clicks1.size(), 0);
    EXPECT_EQ(clicks2.size(), 1);
    EXPECT_FALSE(form->Runner().Timer1Enabled());
    // A click on the unselected radio button takes the focus from Button2.
    form->Button(Button2)->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(form->Radio(RadioButton1), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), form->Radio(RadioButton1));
    clicks1.clear();
    clicks2.clear();
    QTest::keyClick(form->Radio(RadioButton1), Qt::Key_Return);
    EXPECT_EQ(clicks1.size(), 1);
    form->Runner().SetTimer1Enabled(false);

    // Escape clicks nothing, and Enter in Edit4 clicks whatever it holds.
    clicks1.clear();
    clicks2.clear();
    form->Edit(Edit4)->setText("abc");
    form->Edit(Edit4)->setFocus();
    QTest::keyClick(form->Edit(Edit4), Qt::Key_Escape);
    EXPECT_EQ(clicks1.size() + clicks2.size(), 0);
    QTest::keyClick(form->Edit(Edit4), Qt::Key_Return);
    EXPECT_EQ(clicks1.size(), 1);
    form->Runner().SetTimer1Enabled(false);
}

TEST_F(Form1Test, RadioButtonsAreExclusive) {
    QTest::mouseClick(form->Radio(RadioButton1), Qt::LeftButton);
    EXPECT_TRUE(form->Radio(RadioButton1)->isChecked());
    EXPECT_FALSE(form->Radio(RadioButton2)->isChecked());
    QTest::mouseClick(form->Radio(RadioButton2), Qt::LeftButton);
    EXPECT_FALSE(form->Radio(RadioButton1)->isChecked());
    EXPECT_TRUE(form->Radio(RadioButton2)->isChecked());
    QTest::mouseClick(form->Radio(RadioButton2), Qt::LeftButton);  // a click only selects
    EXPECT_TRUE(form->Radio(RadioButton2)->isChecked());
}

// The order of a tick is tested on the platform-free handlers (tests/form); here, that a tick
// reads and writes the window's own controls and moves its chart.
TEST_F(Form1Test, ATickGoesThroughTheWindowsOwnControls) {
    Chart& chart = form->Chart1()->chart();
    auto pointsOfSpans = [&chart] { return SpanPointsOf(chart); };
    // The window's creation handler drew the straight machine and the ring on Chart1.
    const std::vector<double> before = pointsOfSpans();
    EXPECT_EQ(before, (std::vector<double>{0, 0, 1, 0, 1, 0, 2, 0, 2, 0, 3, 0, 3, 0, 3.5, 0}));
    EXPECT_EQ(chart.Series(4).Count(), 361);

    form->Edit(Edit4)->setText("50");
    form->Edit(Edit5)->setText("qualquer coisa");
    Ticks(1);
    EXPECT_EQ(form->Model().PercentTimer, 50);
    EXPECT_EQ(form->Edit(Edit5)->text(), Local("0.3"));
    EXPECT_EQ(form->Model().Direction, 1);
    Ticks(1);
    EXPECT_EQ(form->Model().EndTowerAngle, 0.05);
    EXPECT_NE(pointsOfSpans(), before);
    EXPECT_EQ(chart.Series(3).XValue(0), form->Model().EndX);
    EXPECT_EQ(chart.Series(3).YValue(1), form->Model().TipY);

    form->Radio(RadioButton1)->click();
    Ticks(1);
    EXPECT_EQ(form->Model().Direction, -1);
    form->Radio(RadioButton2)->click();
    Ticks(1);
    EXPECT_EQ(form->Model().Direction, 1);
}

TEST_F(Form1Test, InvalidTextStopsShowsTheBoxAndTheTickGoesOn) {
    Ticks(2);
    form->Runner().Button1Click();
    form->Edit(Edit4)->setText("1,5,0");
    SeenBox seen;
    CloseNextMessageBox(seen, *form);
    Ticks(1);
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.text, "Digite um valor válido!");
    EXPECT_EQ(seen.buttons, 1);
    EXPECT_FALSE(seen.timerOnWhileOpen);
    EXPECT_EQ(seen.title, "window_tests");  // the program file's name, lower case after the first
    // A plain "OK" and the window's Tahoma, as on the platform the window imitates.
    EXPECT_EQ(seen.okText, "OK");
    EXPECT_FALSE(seen.okHasIcon);
    for (const QFont& font : {seen.textFont, seen.okFont}) {
        EXPECT_EQ(QFontInfo(font).family(), QFontInfo(form->font()).family());
        EXPECT_EQ(font.pixelSize(), 11);
    }
    // The tick went on once the box had closed.
    EXPECT_EQ(form->Edit(Edit5)->text(), Local("0.9"));
    EXPECT_FALSE(form->Runner().Timer1Enabled());

    // Each further "Ligar" runs exactly one more tick, with one more box.
    SeenBox again;
    CloseNextMessageBox(again, *form);
    form->Runner().Button1Click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form->Runner().Timer1Enabled(); }, 5000));
    QTest::qWait(50);
    EXPECT_TRUE(again.shown);
    EXPECT_FALSE(form->Runner().Timer1Enabled());
    EXPECT_EQ(form->Edit(Edit5)->text(), Local("1.2"));
}

TEST_F(Form1Test, AltWithALetterTypesNothingIntoAnEditBox) {
    form->Runner().Button1Click();
    for (QLineEdit* edit : {form->Edit(Edit4), form->Edit(Edit5)}) {
        edit->setFocus(Qt::MouseFocusReason);
        edit->setText("100");
        edit->end(false);
        QTest::keyClick(edit, Qt::Key_L, Qt::AltModifier);
        QTest::keyClick(edit, Qt::Key_7, Qt::AltModifier);
        ASSERT_EQ(edit->text(), "100") << edit->objectName().toStdString();
    }
    // The percent text is still valid: the machine runs on.
    Ticks(1);
    EXPECT_TRUE(form->Runner().Timer1Enabled());
}

// The lowest row of dark (text) pixels within `area` of `image`.
int LowestInkRow(const QImage& image, const QRect& area) {
    int lowest = -1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 100) {
                lowest = y;
            }
        }
    }
    return lowest;
}

TEST_F(Form1Test, LabelTextsStandOnTheLayoutsBaselines) {
    if (QFontInfo(form->font()).family() != "Tahoma") {
        GTEST_SKIP() << "Wine's Tahoma is not installed";
    }
    form->Edit(Edit5)->setText("100");
    QImage image(form->size(), QImage::Format_RGB32);
    form->render(&image);
    // The first glyphs have no descenders: their lowest ink is the row above the baseline.
    auto labelStart = [](QWidget* w, int width) {
        return QRect(w->x(), w->y() - 5, width, w->height() + 10);
    };
    auto editText = [](QWidget* w) { return QRect(w->x() + 3, w->y() + 3, 20, w->height() - 6); };
    // Beside an edit box, the label's text stands level with the box's.
    EXPECT_EQ(LowestInkRow(image, labelStart(form->Label(Label7), 10)),  // "P"
              LowestInkRow(image, editText(form->Edit(Edit4))));
    EXPECT_EQ(LowestInkRow(image, labelStart(form->Label(Label3), 9)),  // "T"
              LowestInkRow(image, editText(form->Edit(Edit5))));
    // A credit line's text rises the font's whole pixel size above its baseline, as the
    // layout's Tahoma does.
    for (QLabel* label :
         {form->Label(Label1), form->Label(Label6), form->Label(Label2), form->Label(Label8)}) {
        EXPECT_EQ(LowestInkRow(image, QRect(label->x(), label->y(), 5, label->height())),
                  label->y() + 11 - 1)
            << label->objectName().toStdString();
    }
}

TEST_F(Form1Test, LigarWhileRunningKeepsTheRhythm) {
    form->Runner().SetTimer1Interval(60000);  // slow, so the test can look at one interval
    form->Runner().Button1Click();
    QTest::qWait(1000);
    const int remaining = form->Runner().Timer1Remaining().value_or(-1);
    ASSERT_LT(remaining, 59500);
    form->Runner().Button1Click();
    EXPECT_LE(form->Runner().Timer1Remaining().value_or(-1), remaining);
    form->Runner().Button2Click();
    EXPECT_FALSE(form->Runner().Timer1Enabled());
    form->Runner().Button2Click();
    EXPECT_FALSE(form->Runner().Timer1Enabled());
}

TEST_F(Form1Test, RunsOnTheTimerAndResumesWhereItStopped) {
    form->Runner().Button1Click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->Model().RelativeTime >= 3; }, 10000));
    form->Runner().Button2Click();
    const PivotModel stopped = form->Model();
    QTest::qWait(50);
    // The last tick's text reached the box in the next frame, and nothing changes after it.
    const QString shown = form->Edit(Edit5)->text();
    EXPECT_EQ(
        shown.toStdString(),
        decimal_text::WriteGeneral(stopped.RelativeTime, LocaleDecimalSeparator().toStdString()));
    QTest::qWait(50);
    EXPECT_EQ(form->Model().RelativeTime, stopped.RelativeTime);
    EXPECT_EQ(form->Edit(Edit5)->text(), shown);
    form->Runner().Button1Click();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return form->Model().RelativeTime > stopped.RelativeTime; }, 10000));
    form->Runner().Button2Click();
    EXPECT_GT(form->Model().RelativeTime, stopped.RelativeTime);
    EXPECT_GE(form->Model().EndTowerAngle, stopped.EndTowerAngle);
}

TEST_F(Form1Test, WritesTheRelativeTimeWithTheEnvironmentsSeparator) {
    const QByteArray all = qgetenv("LC_ALL");
    std::string separator;
    if (all.startsWith("pt_BR")) {
        separator = ",";
    } else if (all == "C") {
        separator = ".";
    } else {
        GTEST_SKIP() << "no fixed locale in this run";
    }
    Ticks(3);
    EXPECT_EQ(form->Edit(Edit5)->text().toStdString(),
              decimal_text::WriteGeneral(form->Model().RelativeTime, separator));
    EXPECT_NE(form->Edit(Edit5)->text().toStdString().find(separator), std::string::npos);
}

}  // namespace
