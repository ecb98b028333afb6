#pragma once

// A take row of a shot window's take table edited in the take editor as the user does it: a click on the
// row, a double click opening the editor, a sound roll typed into its field, and the editor closed.

#include "support/ScriptedModalRunner.h"

#include "shot/TakeTableModel.h"

#include <QDialog>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

inline void editSoundRollInTheTakeEditor(QTableView *table, int row, const QString &soundRoll)
{
    ScriptedModalRunner::instance().answerWith([soundRoll](const ModalRequest &request) {
        EXPECT_EQ(request.name, QStringLiteral("CompleteClipEditWindowController"));
        auto *dialog = qobject_cast<QDialog *>(request.widget);
        dialog->show();
        auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("tfSoundRoll"));
        EXPECT_NE(field, nullptr);
        if (field) {
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, soundRoll);
            Q_EMIT field->editingFinished();
        }
        dialog->close();
        return 0;
    });
    auto *model = qobject_cast<TakeTableModel *>(table->model());
    const QRect cell = table->visualRect(
        model->index(row, model->columnWithIdentifier(QStringLiteral("displayTakeNumber"))));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
}
