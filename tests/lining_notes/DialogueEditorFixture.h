#pragma once

// The dialogue-change editors' tests: "never" of John's speech marked through one of the note buttons, and
// the change's editor run from its note view's edit button, answered by the test's own work.

#include "LiningNotesFixture.h"

#include "lining/DialogueChangeViewController.h"
#include "lining/NoteViewParts.h"

#include <QDialog>
#include <QPlainTextEdit>

#include <functional>

class DialogueEditorFixture : public LiningNotesFixture {
protected:
    // "never" of John's speech marked through `button` (an alternate, an omission).
    std::shared_ptr<DialogChange> markNever(QPushButton *ShotWindowController::*button)
    {
        viewOf(speech)->setSelectedRange(speechStart() + 2, 5);
        press((*w).*button);
        auto changes = changesOf(speech);
        b.production()->releaseDialogChangesAlsoDeleting(changes, false);
        return changes.isEmpty() ? nullptr : changes.back();
    }
    // The change's editor, opened by its edit button, expected under `editorName`.
    void edit(const std::shared_ptr<DialogChange> &change, const QString &editorName,
              std::function<void(QDialog *)> work)
    {
        DialogueChangeViewController *v = viewOfChange(change);
        ASSERT_TRUE(v);
        ASSERT_TRUE(v->cmdEdit->isVisibleTo(v->view()));
        ScriptedModalRunner::instance().answerWith([work, editorName](const ModalRequest &request) {
            EXPECT_EQ(request.name, editorName);
            auto *dialog = qobject_cast<QDialog *>(request.widget);
            work(dialog);
            return dialog->result();
        });
        press(v->cmdEdit);
    }
    static QPlainTextEdit *script(QDialog *d)
    {
        return d->findChild<QPlainTextEdit *>(QStringLiteral("tvScript"));
    }
    static QPushButton *button(QDialog *d, const char *name)
    {
        return d->findChild<QPushButton *>(QString::fromLatin1(name));
    }
    static void select(QPlainTextEdit *view, int from, int length)
    {
        QTextCursor cursor = view->textCursor();
        cursor.setPosition(from);
        cursor.setPosition(from + length, QTextCursor::KeepAnchor);
        view->setTextCursor(cursor);
    }
};
