#pragma once

// A window's undo manager: the stand-in for the platform's, one per window, made on first use.
//
// Rules:
// - registerUndo(target, action) records one entry. Outside an undo or redo it goes on the undo stack and
//   empties the redo stack; registered while undoing, it goes on the redo stack; while redoing, back on the
//   undo stack. So an action that registers its own reverse as it runs makes undo and redo alternate.
// - setActionName names the entry registered last (the menu reads "Undo <name>" / "Redo <name>"). Callers
//   name their entries only when not undoing (isUndoing()): the entry an undo registers keeps the name of the
//   one it reverses, which the manager carries over itself.
// - An entry whose target is gone is dropped, unrun, when it comes up; removeAllActionsWithTarget drops a
//   target's entries at once; removeAllActions empties both stacks (a window empties its manager as it
//   closes).
// - undo() and redo() run the top entry; an exception from it propagates after the entry was taken off its
//   stack (nothing half-done is offered again) and the manager is left idle.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QWidget;

class UndoManager : public QObject {
    Q_OBJECT
public:
    explicit UndoManager(QObject *parent = nullptr);
    ~UndoManager() override;

    // The undo manager of the top-level window of `widget`; made (owned by the window) when it has none and
    // `create` is set, else null.
    static UndoManager *forWindow(QWidget *widget, bool create = true);

    // registerUndoWithTarget:selector:object:
    void registerUndo(QObject *target, std::function<void()> action);
    void setActionName(const QString &name);

    bool isUndoing() const { return state_ == State::Undoing; }
    bool isRedoing() const { return state_ == State::Redoing; }
    bool canUndo() const;
    bool canRedo() const;
    QString undoActionName() const;
    QString redoActionName() const;
    // "Undo Line Changes", or "Undo" when the entry has no name (the same for redo).
    QString undoMenuItemTitle() const;
    QString redoMenuItemTitle() const;

    void undo();
    void redo();
    void removeAllActions();
    void removeAllActionsWithTarget(QObject *target);

Q_SIGNALS:
    // The stacks changed (an entry registered, run or dropped).
    void changed();

private:
    struct Entry {
        QPointer<QObject> target;
        std::function<void()> action;
        QString name;
    };
    enum class State { Idle, Undoing, Redoing };

    void run(QList<Entry> &from, State state);
    static void dropDead(QList<Entry> &stack);

    QList<Entry> undoStack_, redoStack_;
    State state_ = State::Idle;
    QString runningName_; // the name of the entry being undone or redone
    QList<Entry> *lastStack_ = nullptr;
};
