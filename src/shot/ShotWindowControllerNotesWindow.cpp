// The take-notes window's place: beside its shot window on the shot window's screen, clear of all of it, so
// that the take's buttons and the notes can both be reached.

#include "shot/ShotWindowController.h"

#include "platform/appkit/WindowPlacement.h"
#include "shot/ShotNotesWindowController.h"

#include <QLayout>
#include <QScreen>
#include <QSplitter>
#include <QWidget>

#include <algorithm>

namespace {

// Between the shot window's frame and its notes window's.
constexpr int kNotesGap = 8;
// The narrowest the notes window is made to fit beside its shot window: some 30 characters a line.
constexpr int kNotesLeastWidth = 200;
// The lowest it is made to fit below it: some six lines.
constexpr int kNotesLeastHeight = 120;

// What the desktop adds around the window: its title bar and borders (none before it is framed).
QMargins frameMargins(const QWidget *window)
{
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

} // namespace

void ShotWindowController::placeNotesWindow()
{
    if (!isWindowLoaded() || !shotNotesWindowController_ || !window()->isVisible() || !window()->screen())
        return;
    QWidget *w = window();
    QWidget *notes = shotNotesWindowController_->window();
    if (notesPlaced_ && notes->pos() != notesPlacedAt_)
        return; // moved by the user: their place stands
    const QRect area = w->screen()->availableGeometry();
    QSize size = notes->frameGeometry().size();
    QRect at = WindowPlacement::besideOwner(w->frameGeometry(), size, area, kNotesGap);
    if (at.isEmpty() && !notesPlaced_ && !w->isMaximized() && !w->isFullScreen()) {
        // No side has the room: the window stands at the screen's left edge and gives up width at its right,
        // as far as its contents allow; the notes take what is left there, down to a width that still reads.
        // The take area keeps its width; the script pane, which scrolls, gives it up.
        const QMargins frame = frameMargins(w);
        const int least =
            std::max(w->minimumSizeHint().width(), w->minimumWidth()) + frame.left() + frame.right();
        const int notesWidth = std::min(size.width(), area.width() - least - kNotesGap);
        if (notesWidth >= kNotesLeastWidth) {
            const QRect shot = w->frameGeometry();
            const int keep = area.width() - notesWidth - kNotesGap;
            const int takeArea = splitShotWindow ? splitShotWindow->sizes().value(0) : 0;
            w->setGeometry(QRect(area.left(), shot.top(), std::min(keep, shot.width()), shot.height())
                               .marginsRemoved(frame));
            if (QLayout *layout = w->layout())
                layout->activate();
            if (splitShotWindow && splitShotWindow->count() == 2 && takeArea > 0) {
                const QList<int> sizes = splitShotWindow->sizes();
                const int total = sizes.at(0) + sizes.at(1);
                const int left =
                    std::min(takeArea, total - splitShotWindow->widget(1)->minimumSizeHint().width());
                if (left > sizes.at(0))
                    splitShotWindow->setSizes({left, total - left});
            }
            if (notesWidth < size.width()) {
                notes->resize(notes->width() - (size.width() - notesWidth), notes->height());
                size = notes->frameGeometry().size();
            }
            at = WindowPlacement::besideOwner(w->frameGeometry(), size, area, kNotesGap);
        }
        // Else the window gives up height at its bottom, where its tables scroll, for the notes below it.
        const int leastHeight =
            std::max(w->minimumSizeHint().height(), w->minimumHeight()) + frame.top() + frame.bottom();
        const int notesHeight = std::min(size.height(), area.height() - leastHeight - kNotesGap);
        if (at.isEmpty() && notesHeight >= kNotesLeastHeight) {
            const QRect shot = w->frameGeometry();
            const int keep = area.height() - notesHeight - kNotesGap;
            w->setGeometry(QRect(shot.left(), area.top(), shot.width(), std::min(keep, shot.height()))
                               .marginsRemoved(frame));
            if (notesHeight < size.height()) {
                notes->resize(notes->width(), notes->height() - (size.height() - notesHeight));
                size = notes->frameGeometry().size();
            }
            at = WindowPlacement::besideOwner(w->frameGeometry(), size, area, kNotesGap);
        }
    }
    if (at.isEmpty()) {
        if (notesPlaced_)
            return; // where it was first put, it stays
        // A screen too small for both: the notes stand over the window's lower right corner, the script
        // pane's, away from the take's buttons, wholly on the screen.
        const QRect shot = w->frameGeometry().intersected(area);
        at = QRect(QPoint(std::max(area.left(), shot.right() - size.width() + 1),
                          std::max(area.top(), shot.bottom() - size.height() + 1)),
                   size);
    }
    notes->move(at.topLeft());
    notesPlacedAt_ = notes->pos();
    notesPlaced_ = true;
}
