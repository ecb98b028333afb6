#include "shot/ShotNotesWindowController.h"

#include "platform/data/Production.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/Take.h"
#include "ui/Alerts.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

ShotNotesWindowController::ShotNotesWindowController(std::shared_ptr<Production> production, QObject *parent)
    : WindowController(QStringLiteral("ShotNotesWindowController"), parent),
      production_(std::move(production))
{
}

QWidget *ShotNotesWindowController::loadWindow()
{
    auto *w = new QWidget(nullptr, Qt::Tool);
    w->setWindowTitle(tr("Notes"));
    tvSHTakeComments = new QPlainTextEdit(w);
    tvSHTakeComments->setObjectName(QStringLiteral("tvSHTakeComments"));
    tvSHTakeComments->installEventFilter(this);
    auto *layout = new QVBoxLayout(w);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(tvSHTakeComments);
    w->resize(320, 200);
    return w;
}

bool ShotNotesWindowController::eventFilter(QObject *watched, QEvent *event)
{
    // The end of editing (the text loses the focus) and the window giving up its active state both store.
    if ((watched == tvSHTakeComments && event->type() == QEvent::FocusOut) ||
        (isWindowLoaded() && watched == window() && event->type() == QEvent::WindowDeactivate))
        guarded(QStringLiteral("textDidEndEditing:"), [this] { storeNote(); });
    return WindowController::eventFilter(watched, event);
}

void ShotNotesWindowController::storeNote()
{
    if (!take_ || !tvSHTakeComments || !take_->isInDatabase())
        return;
    take_->setTakeNote(tvSHTakeComments->toPlainText());
    take_->save();
}

void ShotNotesWindowController::setTake(const std::shared_ptr<Take> &take)
{
    window();
    if (!take)
        return;
    // The window may never have lost the active state: the held take keeps what was typed, also when the same
    // take is shown again.
    storeNote();
    take_ = take;
    const auto shot = production_->getShotForUUID(take->shotUUID());
    window()->setWindowTitle(
        tr("Notes for %1 Take %2").arg(shot ? shot->slates() : QString()).arg(take->takeNumber()));
    tvSHTakeComments->setPlainText(take->takeNote());
}
