#pragma once

#include "platform/data/Production.h"
#include "platform/data/records/CompleteClip.h"
#include "platform/data/records/Note.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/data/records/StripBoardDayNote.h"
#include "platform/util/StringUtil.h"
#include "reports/ReportPageFrame.h"
#include "reports/ReportRowFlow.h"

#include <QPainter>
#include <QVarLengthArray>
#include <span>

// The pieces the daily logs share.

// Gives the rows and the notes of a daily log back to the production and empties both lists.
inline void releaseDayLog(const std::shared_ptr<Production> &production, RecordList<CompleteClip> &rows,
                          RecordList<StripBoardDayNote> &notes)
{
    if (production) {
        production->releaseCompleteClipsAlsoDeleting(rows, false);
        production->releaseStripBoardDayNotesAlsoDeleting(notes, false);
    }
    rows.clear();
    notes.clear();
}

// A row of one's own copied from a row read already, each record it holds held once more, so that it is
// given back as a row read from the file.
std::shared_ptr<CompleteClip> heldCopy(const CompleteClip &row);

// The day's complete clips of every kind: rows of the log's own copied from `read` when the caller has read
// them already, else read from the file.
void retainDayClips(Production &production, RecordList<CompleteClip> &list, const StripBoardDay &day,
                    const RecordList<CompleteClip> *read);

// A take's or a roll's mark in a daily log's row: an oval (a circled take, a roll's first row) or a
// rectangle (a held take), stroked 1 point wide, where the pass draws it.
inline void drawLogMark(ReportLayoutPass &pass, const QRectF &rect, bool oval, const QColor &color)
{
    QPainter *painter = pass.painter();
    if (!painter || !pass.needsDrawing(rect))
        return;
    painter->save();
    painter->setPen(QPen(color, 1));
    painter->setBrush(Qt::NoBrush);
    if (oval)
        painter->drawEllipse(rect);
    else
        painter->drawRect(rect);
    painter->restore();
}

// The rules of one row of a take log (the editor's log, the facing pages): where a take starts in the row,
// `top` in black with the short grey rule `underTake` beneath the take's number; where the row carries on
// the take, `top` in grey. The `others` (column edges, the bottom rule) are grey too, and every grey line
// goes to the page in one stroke, the top or the short rule first: one call per line costs more than the
// line itself.
inline void drawTakeRowRules(QPainter &painter, const QLineF &top, bool takeStarts, const QLineF &underTake,
                             std::span<const QLineF> others, const QColor &grey)
{
    QVarLengthArray<QLineF, 12> lines;
    painter.save();
    if (takeStarts) {
        painter.setPen(QPen(QColor(Qt::black), 1));
        painter.drawLine(top);
        lines.append(underTake);
    } else
        lines.append(top);
    lines.append(others.data(), qsizetype(others.size()));
    painter.setPen(QPen(grey, 1));
    painter.drawLines(lines.constData(), int(lines.size()));
    painter.restore();
}

// The shoot day's editor notes as the daily editor's logs print them after their rows: each note's text in
// Helvetica 10 and its own colour (black when it names none), across the page less 2 points, a point below
// the one before; a note taller than what is left goes on over the next pages, split at a line. `walk`
// carries `note`, `y` and `room` from one note to the next and is checkpointed before each;
// `newPage()` turns to the next page of notes.
template <class Walk, class NewPage>
void layoutDayNotes(ReportPageFrame &frame, ReportLayoutPass &pass, Walk &walk,
                    const RecordList<StripBoardDayNote> &notes, qreal budget, NewPage newPage)
{
    const QFont font = ReportPageFrame::helvetica(10);
    const qreal line = ReportPageFrame::lineHeight(font);
    const qreal L = frame.printInfo().leftMargin();
    const qreal width = frame.paperSize().width() - L - frame.printInfo().rightMargin() - 2;
    for (;;) {
        pass.checkpoint(walk);
        if (walk.note >= notes.size())
            break;
        const auto note = frame.production()->getNoteForUUID(notes.at(walk.note)->noteUUID());
        const QStringList lines =
            note ? ReportPageFrame::wrappedLines(note->note(), font, width) : QStringList();
        QColor color = note && !note->textColor().isEmpty() ? colorFromColorString(note->textColor())
                                                            : QColor(Qt::black);
        if (!color.isValid())
            color = Qt::black;
        flowNote(walk.y, walk.room, lines.size(), line, 1, budget, newPage,
                 [&](qreal y, qreal height, qsizetype first, qsizetype count) {
                     ReportPageFrame::drawLines(pass, QRectF(L, y, width, height), lines, first, count, font,
                                                Qt::AlignLeft, color);
                 });
        ++walk.note;
    }
}
