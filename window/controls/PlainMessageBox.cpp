#include "PlainMessageBox.h"

#include <QAbstractButton>
#include <QIcon>
#include <QMessageBox>

void ShowPlainMessage(QWidget* owner, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, owner);
    // A window of its own takes no font from its owner by itself.
    box.setFont(owner->font());
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    box.button(QMessageBox::Ok)->setIcon(QIcon());
    box.exec();
}
