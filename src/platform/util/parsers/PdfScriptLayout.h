#pragma once

#include "platform/util/parsers/ParsedScript.h"

#include <QList>
#include <QRectF>

#include <QSizeF>
#include <QString>
#include <functional>

// Rebuilds a screenplay from the words of its PDF pages. Kept apart from the PDF library so the layout rules
// can be driven by tests and the fuzzer with words of their own.
//
// Lines are rebuilt from words sharing a baseline; the words of a line form segments where the gap between
// them is wider than two characters. Scene numbers are segments of the margins on either side of the text,
// revision marks are asterisks there; a heading that runs up to its right-margin number loses that number as
// its last word when it repeats the number on the left (or, with none there, stands past a full line). Lines
// above the top margin (the page number, running headers) and below the bottom margin are left out, as are
// "CONTINUED:" and "(CONTINUED)". A first page of centred lines without headings, speeches or wrapped action
// is a title page and is left out (a title in capitals at a cue's indent with a centred line under it is no
// speech, nor is a long centred line action). Pages are numbered from what they print, else one on from the
// page before, or one less than the page after where no page before prints its number; a page without a
// heading that the printed numbers put before page 1 is front matter and left out too. The first script page
// is 1.
// The action indent is the leftmost indent shared by several lines; every
// other paragraph kind is known by its indent from it (dialogue about 1", parentheticals about 1.6",
// character cues about 2.2", transitions 3.3" or more and in capitals); a cue is in capitals, with the small
// letters names carry (McCABE, MacLEOD, DeVITO) and extensions in brackets; a parenthetical is a line of
// dialogue that begins with "(". A blank line ends a paragraph. A heading is a line at the action indent
// with a scene number, or that begins with INT./EXT. and the like where the script's headings carry no
// numbers; where the headings are printed in a style of their own (bold, underlined) and the cues are not,
// that style decides for a line in capitals after a blank line, with or without INT./EXT. and where the
// number is missing: the page's ink is asked for those lines only. A heading goes on over the lines
// under it that hold no small letters, and over the first line of the next page when it ends its page; the
// scene's heading is all of it. A line centred on the page after a blank line is a General paragraph, and so
// are centred lines one under the other (a title card), whatever their letters. A speech broken by the page
// is two parts, as the pages print it: the lines above "(MORE)" on the one page, and the rest under its cue
// with "(CONT'D)" on the next; "(MORE)" itself is left out. A speech that goes on at the head of the next
// page without a cue is parted the same way, its rest under its speaker's cue with "(CONT'D)". Action that
// the page breaks is two parts too, one on each page. Two cues side by side begin dual dialogue; its words
// are parted where the right column's lines begin, and two columns both broken by "(MORE)" go on as a new
// pair under their "(CONT'D)" cues on the next page. Words set much larger than script text are the
// watermark. The paragraph formats of the result are measured from the page: for action, dialogue,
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
    // The ink of a rectangle of the page as printed, in square points: tells a bold or underlined line from
    // a plain one. Asked only of the few lines whose kind rests on their style; none where it cannot be had.
    std::function<double(const QRectF &)> ink;
};

struct PdfScriptLayout {
    qint64 code = ParseResultCode::Success;
    ParsedScript result;
};

PdfScriptLayout layoutScriptFromPages(const QList<ScriptPdfPage> &pages);
