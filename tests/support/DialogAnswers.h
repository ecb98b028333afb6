#pragma once

#include "platform/appkit/ModalRunner.h"

#include <QDialog>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <gtest/gtest.h>

// The widget of the asked dialog named `name`, or null.
template <typename T> T *child(const ModalRequest &request, const char *name)
{
    return request.widget ? request.widget->findChild<T *>(QString::fromLatin1(name)) : nullptr;
}

// Clicks the asked dialog's button named `button` with the mouse and gives back the result the click left
// (-1 when the click did not end the dialog). Fails the test when the button is missing.
inline int clickAndGiveResult(const ModalRequest &request, const char *button)
{
    auto *dialog = qobject_cast<QDialog *>(request.widget);
    if (!dialog)
        return 0;
    dialog->setResult(-1);
    auto *b = child<QPushButton>(request, button);
    EXPECT_NE(b, nullptr) << button;
    if (b)
        QTest::mouseClick(b, Qt::LeftButton);
    return dialog->result();
}
