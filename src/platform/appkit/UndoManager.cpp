/*
 * Keeps undo and redo entries on two stacks and runs them one at a time. run marks the direction
 * in state_ before calling an entry's action, and registerUndo reads that mark to choose the stack
 * for whatever the action registers. Entries hold their target weakly, so a dead one can linger in
 * a stack; the queries look past it, and run trims it when it reaches the top.
 */
#include "platform/appkit/UndoManager.h"

#include "platform/appkit/Localized.h"

#include <QScopeGuard>
#include <QWidget>
#include <algorithm>

UndoManager::UndoManager(QObject *parent) : QObject(parent)
{
    // forWindow finds the manager by this name, so the two strings must match; otherwise each
    // creating call would add another manager to the window.
    setObjectName(QStringLiteral("windowUndoManager"));
}

UndoManager::~UndoManager() = default;

UndoManager *UndoManager::forWindow(QWidget *widget, bool create)
{
    QWidget *window = widget ? widget->window() : nullptr;
    if (!window)
        return nullptr;
    if (auto *manager =
            window->findChild<UndoManager *>(QStringLiteral("windowUndoManager"), Qt::FindDirectChildrenOnly))
        return manager;
    return create ? new UndoManager(window) : nullptr;
}

void UndoManager::registerUndo(QObject *target, std::function<void()> action)
{
    Entry entry{target, std::move(action), state_ == State::Idle ? QString() : runningName_};
    if (state_ == State::Undoing) {
        redoStack_ << entry;
        lastStack_ = &redoStack_;
    } else {
        undoStack_ << entry;
        lastStack_ = &undoStack_;
        // A redo keeps the entries still waiting: after two undos, the first redo leaves the
        // second one available.
        if (state_ == State::Idle)
            redoStack_.clear();
    }
    Q_EMIT changed();
}

void UndoManager::setActionName(const QString &name)
{
    if (lastStack_ && !lastStack_->isEmpty())
        lastStack_->last().name = name;
    Q_EMIT changed();
}

void UndoManager::dropDead(QList<Entry> &stack)
{
    while (!stack.isEmpty() && !stack.last().target)
        stack.removeLast();
}

bool UndoManager::canUndo() const
{
    // Agrees with run, which discards dead entries from the top until it meets a live one.
    for (const Entry &entry : undoStack_)
        if (entry.target)
            return true;
    return false;
}

bool UndoManager::canRedo() const
{
    for (const Entry &entry : redoStack_)
        if (entry.target)
            return true;
    return false;
}

namespace {
template <class Stack> QString topName(const Stack &stack)
{
    for (auto it = stack.crbegin(); it != stack.crend(); ++it)
        if (it->target)
            return it->name;
    return {};
}
} // namespace

QString UndoManager::undoActionName() const
{
    return topName(undoStack_);
}

QString UndoManager::redoActionName() const
{
    return topName(redoStack_);
}

QString UndoManager::undoMenuItemTitle() const
{
    const QString name = canUndo() ? undoActionName() : QString();
    return name.isEmpty() ? localized(QStringLiteral("Undo"))
                          : localized(QStringLiteral("Undo")) + QLatin1Char(' ') + localized(name);
}

QString UndoManager::redoMenuItemTitle() const
{
    const QString name = canRedo() ? redoActionName() : QString();
    return name.isEmpty() ? localized(QStringLiteral("Redo"))
                          : localized(QStringLiteral("Redo")) + QLatin1Char(' ') + localized(name);
}

void UndoManager::run(QList<Entry> &from, State state)
{
    if (state_ != State::Idle)
        return; // an entry's action never undoes another
    dropDead(from);
    if (from.isEmpty())
        return;
    // Copied out before it runs, because the action may push onto or clear either stack while it
    // is executing.
    const Entry entry = from.takeLast();
    state_ = state;
    runningName_ = entry.name;
    // Runs on a throw too. state_ is reset before the signal, so a slot called directly by
    // changed() can already start another undo.
    const auto idle = qScopeGuard([this] {
        state_ = State::Idle;
        runningName_.clear();
        Q_EMIT changed();
    });
    entry.action();
}

void UndoManager::undo()
{
    run(undoStack_, State::Undoing);
}

void UndoManager::redo()
{
    run(redoStack_, State::Redoing);
}

void UndoManager::removeAllActions()
{
    undoStack_.clear();
    redoStack_.clear();
    lastStack_ = nullptr;
    Q_EMIT changed();
}

void UndoManager::removeAllActionsWithTarget(QObject *target)
{
    auto drop = [target](QList<Entry> &stack) {
        // A null target matches the entries whose target has died, since their QPointer reads as
        // null.
        stack.erase(std::remove_if(stack.begin(), stack.end(),
                                   [target](const Entry &e) { return e.target == target; }),
                    stack.end());
    };
    drop(undoStack_);
    drop(redoStack_);
    Q_EMIT changed();
}
