#pragma once

// The check that a printed page reads cleanly: no text printed over other text, none off the page or in
// its margins, none crossed by a rule drawn through it. It reads a written PDF with Poppler (its words and
// their boxes) and renders each page to look at the pixel rows and columns of every word's box.
//
//     const OverprintCheck check{.margins = {35, 20, 35, 10}};
//     EXPECT_TRUE(printsCleanly(path, check));   // the failure names page, words and boxes
//
// A rule is neutral ink (black or grey) running across a word's whole box and on past it, or down through
// the whole box; ink filling most of a box is a shaded band behind the text, and coloured ink (the lining's
// lines, coloured notes) is no rule. Besides, any line, frame or circle the page strokes (read from the
// PDF's drawing, whatever its ink) must keep out of the bodies of the letters of every word.

#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

struct OverprintCheck {
    // The page's margins in points (left, top, right, bottom): text must stay inside the page less these.
    QMarginsF margins;
    // How far two boxes may meet, in points, before they count as overprinted (glyph boxes of lines set
    // close together touch at their edges).
    qreal overlapTolerance = 1.0;
    // Whether rules, lines and circles through text are looked for (a page drawn to be written over, as the
    // lined script's text under its lines, says no).
    bool rules = true;
    // The resolution pages are rendered at to look for rules.
    int dpi = 144;
    // The words of the footer besides "Page N of M" (the user's line): the lowest lines of a page made of
    // footer words only are its footer, and any other word reaching into the band from their top down, or
    // past the footer's lowest line, is in the footer. Empty: the footer is "Page N of M" alone.
    QString footerText;
    // Whether footers are looked for at all (a page with no footer of this kind says no).
    bool footer = true;
    // Pages of a lined script: one whose camera lines run through its text, every one of them down a slot
    // of the whole band (x = 56 + 20k, or 118 + 20k beside the action notes), is lined across its text as by
    // hand, and the strokes through its letters are its purpose. Any other page, its lines beside the text,
    // is checked whole: a line through a letter there is a finding. A lined page prints every text whole
    // besides: a word cut short to "…" (a slate's shot look or camera body) is a finding.
    bool linedPages = false;
};

struct OverprintFinding {
    // NotPrintedWhole: a text the page must print (a lined page's margin note, PrintedWhole.h) lacks words.
    enum class Kind {
        Overlap,
        OffPage,
        InMargin,
        CrossedByRule,
        InFooter,
        CrossedByStroke,
        CutShort,
        NotPrintedWhole
    };
    Kind kind = Kind::Overlap;
    int page = 0; // from 1, as the page is numbered
    QStringList words;
    QList<QRectF> boxes; // in points from the page's top left, y down
    // "page 2: text over text: "Sound" (35.0, 112.4 28.1x11.0) and "Retakes" (...)".
    QString toString() const;
};

// Every finding on every page of the PDF at `path`; one finding naming the file when it cannot be read.
QList<OverprintFinding> findOverprints(const QString &path, const OverprintCheck &check = {});
// The findings one a line, at most `limit` of them with a count of the rest.
QString describeOverprints(const QList<OverprintFinding> &findings, int limit = 40);
// Success when the PDF at `path` has no finding; else a failure listing them.
::testing::AssertionResult printsCleanly(const QString &path, const OverprintCheck &check = {});
