#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QFontInfo>
#include <QImage>
#include <QTest>

#include <QLineEdit>

#include "AltKeyFilter.h"
#include "CaptionPanel.h"
#include "FontFolder.h"
#include "TabStopRadioButton.h"

namespace {

TEST(TabStopRadioButton, IsATabStopOnlyWhileSelected) {
    QWidget parent;
    auto* a = new TabStopRadioButton(&parent);
    auto* b = new TabStopRadioButton(&parent);
    EXPECT_EQ(a->focusPolicy(), Qt::ClickFocus);
    b->setChecked(true);
    EXPECT_EQ(b->focusPolicy(), Qt::StrongFocus);
    a->setChecked(true);
    EXPECT_FALSE(b->isChecked());
    EXPECT_EQ(a->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(b->focusPolicy(), Qt::ClickFocus);
}

TEST(CaptionPanel, PaintsBevelAndCaptionOverWhatLiesBeneath) {
    QWidget parent;
    parent.resize(200, 120);
    auto* panel = new CaptionPanel(&parent);
    panel->setGeometry(10, 10, 180, 100);
    panel->setCaption("painel");
    QImage image(200, 120, QImage::Format_RGB32);
    image.fill(Qt::magenta);  // stands for what the window draws beneath the panel
    panel->render(&image, QPoint(10, 10), QRegion(), QWidget::RenderFlags());
    const QPalette p = panel->palette();
    EXPECT_EQ(image.pixelColor(50, 10).rgb(), p.color(QPalette::Light).rgb());  // top edge
    EXPECT_EQ(image.pixelColor(10, 50).rgb(), p.color(QPalette::Light).rgb());  // left edge
    EXPECT_EQ(image.pixelColor(50, 109).rgb(), p.color(QPalette::Dark).rgb());  // bottom edge
    EXPECT_EQ(image.pixelColor(189, 50).rgb(), p.color(QPalette::Dark).rgb());  // right edge
    EXPECT_EQ(image.pixelColor(100, 80), QColor(Qt::magenta));  // the face is not painted
    // The caption is in the top band, centred.
    int textPixels = 0, left = 200, right = 0;
    for (int y = 11; y < 40; ++y) {
        for (int x = 11; x < 189; ++x) {
            if (image.pixelColor(x, y) != QColor(Qt::magenta)) {
                ++textPixels;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    EXPECT_GT(textPixels, 20);
    EXPECT_NEAR((left + right) / 2.0, 100, 3);
}

TEST(AltKeyFilter, AltWithACharacterTypesNothingAndOtherKeysType) {
    struct Row {
        Qt::Key key;
        Qt::KeyboardModifiers held;
        QString text;  // what the key makes
        QString typed;
    };
    const std::vector<Row> rows = {
        {Qt::Key_L, Qt::AltModifier, "l", "ab"},
        {Qt::Key_L, Qt::AltModifier | Qt::ShiftModifier, "L", "ab"},
        {Qt::Key_5, Qt::AltModifier, "5", "ab"},
        {Qt::Key_L, Qt::NoModifier, "l", "abl"},
        {Qt::Key_L, Qt::ShiftModifier, "L", "abL"},
        // AltGr where it is reported as Ctrl+Alt: the character it makes is typed.
        {Qt::Key_At, Qt::ControlModifier | Qt::AltModifier, "@", "ab@"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text.toStdString() + " with modifiers " +
                     std::to_string(static_cast<int>(row.held)));
        QLineEdit edit("ab");
        AltKeyFilter filter;
        filter.Watch(&edit);
        edit.end(false);
        QKeyEvent press(QEvent::KeyPress, row.key, row.held, row.text);
        QApplication::sendEvent(&edit, &press);
        EXPECT_EQ(edit.text(), row.typed);
    }
}

TEST(RegisterFontFolder, AddsTheFontsOfAFolderAndIgnoresAMissingOne) {
    EXPECT_EQ(RegisterFontFolder("/nonexistent/fonts"), 0);
    if (!QFileInfo::exists("/usr/share/wine/fonts/tahoma.ttf")) {
        GTEST_SKIP() << "Wine's fonts are not installed";
    }
    RegisterFontFolder("/usr/share/wine/fonts");
    EXPECT_EQ(QFontInfo(QFont("Tahoma")).family(), "Tahoma");
}

}  // namespace
