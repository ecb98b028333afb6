#pragma once

// The check that a printed report prints a text whole: every word of it, in order, in the column of the page
// it belongs in, going on over the next page where it must. A text cut short at its box's foot, or put
// in place of another, lacks its last words there.
//
// For the lined script, the action notes and dialogue changes its pages box in their margins (the notes on
// the left, the changes on the right), with the texts their boxes print:
//
//     const QList<MarginNote> notes = marginNotesOf(*production, sceneUUIDs);
//     const QList<OverprintFinding> lost = marginNotesNotPrintedWhole(path, notes);
//     EXPECT_TRUE(lost.isEmpty()) << describeOverprints(lost).toStdString();

#include "support/PdfOverprint.h"
#include "support/PdfText.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

class Production;

// A text and the column it prints in: from `left` to `right` points from the page's left edge, for a page
// of that width.
struct ColumnText {
    QString what; // what the text is, for a finding ("action note", "description of 12A")
    QString text;
    std::function<std::pair<qreal, qreal>(qreal pageWidth)> column;
};

// The words of `page` set in the column from `left` to `right` points from the page's left edge, as a
// reader reads them: line after line from the top, each line from the left.
QList<PdfWord> columnWordsOfPage(const PdfPage &page, qreal left, qreal right);

// A finding (NotPrintedWhole) for each text whose words do not all stand, in one run and in order, among
// the words inside its column of the pages of the PDF at `path` that `pages` takes (the page from 0; every
// page when not given), page after page and line after line. Words of the column that are not the text's
// (a box's other texts, the page's heading) are left aside; a text that repeats the words of another is
// told apart by a word of its own. It names the page where the text's words stop and the first missing.
QList<OverprintFinding> textsNotPrintedWhole(const QString &path, const QList<ColumnText> &texts,
                                             const std::function<bool(int page)> &pages = {});

struct MarginNote {
    QString uuid;
    QString text; // as its box prints it
    bool dialogueChange = false;
};

// The notes and changes of the parts of these scenes that their lined pages print: those chosen for the
// lined script and linked to a take of the scene, while the production shows them on the lined script.
QList<MarginNote> marginNotesOf(Production &production, const QStringList &sceneUUIDs);

// textsNotPrintedWhole() of the notes, each in its margin's column: the action notes' boxes from 18 to 108
// points, the dialogue changes' 100 to 10 points from the paper's right edge.
QList<OverprintFinding> marginNotesNotPrintedWhole(const QString &path, const QList<MarginNote> &notes,
                                                   const std::function<bool(int page)> &lined = {});
