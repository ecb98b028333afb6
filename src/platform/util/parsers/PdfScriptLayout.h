#pragma once

#include "platform/util/parsers/ParsedScript.h"

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

// Rebuilds a screenplay from the words of its PDF pages. Kept apart from the PDF library so the layout rules
// can be driven by tests and the fuzzer with words of their own.
//
// Lines are rebuilt from words sharing a baseline; the words of a line form segments where the gap between
// them is wider than two characters. Scene numbers are segments of the margins on either side of the text,
// revision marks are asterisks there; lines above the top margin (the page number, running headers) and below
// the bottom margin are left out, as are "CONTINUED:" and "(CONTINUED)". The action indent is the leftmost
// indent shared by several lines; every other paragraph kind is known by its indent from it (dialogue about
// 1", parentheticals about 1.6", character cues about 2.2" and in capitals, transitions 3.3" or more and in
// capitals); a parenthetical is a line of dialogue that begins with "(". A blank line ends a paragraph.
// "(MORE)" at the foot of a page and a cue of the same speaker with
// "(CONT'D)" at the head of the next one join the speech into one part. Two cues side by side begin dual
// dialogue, whose columns are split halfway between the two cues. Words set much larger than script text are
// the watermark. The paragraph formats of the result are measured from the page: for action, dialogue,
// transitions and cues, the leftmost start and rightmost end of their lines (points from the left edge) and
// the blank lines most often set before a paragraph that does not open its page, as 12-point lines.
struct ScriptPdfWord {
    QString text;
    QRectF box; // points, y growing down the page
    bool spaceAfter = true;
};

struct ScriptPdfPage {
    QSizeF size; // points
    QList<ScriptPdfWord> words;
};

struct PdfScriptLayout {
    qint64 code = ParseResultCode::Success;
    ParsedScript result;
};

PdfScriptLayout layoutScriptFromPages(const QList<ScriptPdfPage> &pages);
