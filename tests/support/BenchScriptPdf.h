#pragma once

#include "support/ScriptPdfWriter.h"

#include <QString>

// The long screenplay of the benchmarks: two scenes a page, each a heading, action over two lines, three
// speeches (one with a parenthetical) and a transition.
inline bool writeBenchScriptPdf(const QString &path, int pageCount)
{
    using namespace ScriptIndent;
    ScriptPdfWriter w;
    int scene = 0;
    for (int page = 1; page <= pageCount; ++page) {
        if (page > 1) {
            w.newPage().pageNumber(QString("%1.").arg(page));
        }
        for (int half = 0; half < 2; ++half) {
            const double r = half * 27;
            ++scene;
            w.heading(r, QString::number(scene), QString("INT. ROOM %1 - DAY").arg(scene));
            w.text(action, r + 2, "Grey light through the blinds. Somebody has left the radio on,");
            w.text(action, r + 3, "tuned to nothing.");
            w.text(character, r + 5, "ANNA").text(parenthetical, r + 6, "(quietly)");
            w.text(dialogue, r + 7, "We should have left an hour ago. The")
                .text(dialogue, r + 8, "ferry will not wait.");
            w.text(character, r + 10, "BEN").text(dialogue, r + 11, "It always waits for you.");
            w.text(character, r + 13, "ANNA").text(dialogue, r + 14, "Not tonight.");
            w.text(action, r + 16, "She switches the radio off. Silence.");
            w.textRight(transitionRight, r + 18, "CUT TO:");
        }
    }
    return w.write(path);
}
