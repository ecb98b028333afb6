/*
 * Checks that texts appear in full in a PDF by comparing lists of words instead of layout.
 * textsNotPrintedWhole() loads the PDF once, then for each text gathers the words of its column
 * across the pages and looks for the longest run that matches the text from its first word.
 * wordsOf() splits both sides, so a line broken after a hyphen does not count as a difference. For
 * the lined script, marginNotesOf() collects the texts from the production and
 * marginNotesNotPrintedWhole() gives each its margin column before passing them on.
 */
#include "support/PrintedWhole.h"

#include "support/PdfText.h"

#include "platform/appkit/Localized.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/records/ActionNote.h"
#include "platform/data/records/DialogChange.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace {

bool shown(Production &production, const QString &key)
{
    // A value that does not read as a number gives 0 and so counts as off.
    return production.settingValueForKey(key).toLongLong() != 0;
}

// The words of a text as a reader counts them: split at white space, and after each hyphen inside a word
// (a line may break there); a comma after a word is the list's it stands in, not the word's.
QStringList wordsOf(const QString &text)
{
    // For example "well-known, old" gives "well-", "known", "old": the comma is dropped first,
    // then the word is cut after its hyphen. A hyphen that ends a word cuts nothing, and a comma
    // standing alone is kept.
    static const QRegularExpression space(QStringLiteral("\\s+"));
    static const QRegularExpression afterHyphen(QStringLiteral("(?<=-)(?=.)"));
    QStringList words;
    for (QString word : text.split(space, Qt::SkipEmptyParts)) {
        while (word.size() > 1 && word.endsWith(QLatin1Char(',')))
            word.chop(1);
        words << word.split(afterHyphen, Qt::SkipEmptyParts);
    }
    return words;
}

struct PlacedWord {
    QString text;
    // Counted from 0; a finding reports it plus one.
    int page = 0;
};

// The words inside the column of each page taken, page after page, line after line from the top, each line
// from the left.
QList<PlacedWord> columnWords(const PdfText &pdf, const std::function<bool(int)> &pages,
                              const std::function<std::pair<qreal, qreal>(qreal)> &column)
{
    QList<PlacedWord> out;
    for (int p = 0; p < pdf.pageCount(); ++p) {
        // An empty `pages` has to be tested first, as calling an empty std::function throws.
        if (pages && !pages(p))
            continue;
        const PdfPage &page = pdf.pages().at(p);
        // Asked for each page, since a column may be measured from the right edge and pages may
        // differ in width.
        const auto [left, right] = column(page.size.width());
        for (const PdfWord &word : columnWordsOfPage(page, left, right))
            for (const QString &w : wordsOf(word.text))
                out << PlacedWord{w, p};
    }
    return out;
}

} // namespace

// With a column from 18 to 108, a word from 90 to 120 is taken (its centre is 105), while one from
// 100 to 130 is left out (115).
QList<PdfWord> columnWordsOfPage(const PdfPage &page, qreal left, qreal right)
{
    QList<PdfWord> inside;
    // A word set in the column starts inside it; its last letter may reach a little past its right.
    for (const PdfWord &word : page.words)
        if (word.box.left() >= left - 1 && word.box.center().x() <= right)
            inside << word;
    std::sort(inside.begin(), inside.end(), [](const PdfWord &a, const PdfWord &b) {
        if (std::abs(a.box.top() - b.box.top()) > 2)
            return a.box.top() < b.box.top();
        return a.box.left() < b.box.left();
    });
    return inside;
}

QList<OverprintFinding> textsNotPrintedWhole(const QString &path, const QList<ColumnText> &texts,
                                             const std::function<bool(int page)> &pages)
{
    QList<OverprintFinding> findings;
    // With nothing to look for the file is not even opened, so an unreadable path gives no finding
    // here.
    if (texts.isEmpty())
        return findings;
    const PdfText pdf = PdfText::load(path);
    // An unreadable PDF is itself a finding, on page 0, so that a test expecting an empty list
    // fails instead of passing.
    if (!pdf.isValid()) {
        findings << OverprintFinding{OverprintFinding::Kind::NotPrintedWhole, 0, {pdf.error()}, {}};
        return findings;
    }
    for (const ColumnText &text : texts) {
        const QStringList wanted = wordsOf(text.text);
        if (wanted.isEmpty())
            continue;
        // Column words that do not occur in the text are dropped before matching. For "He runs
        // away", a column reading "12A He runs 3 away" becomes "He runs away" and matches in full.
        const QSet<QString> vocabulary(wanted.cbegin(), wanted.cend());
        QList<PlacedWord> column;
        for (const PlacedWord &word : columnWords(pdf, pages, text.column))
            if (vocabulary.contains(word.text))
                column << word;
        qsizetype best = 0;
        qsizetype bestAt = -1;
        // Each start is tried, because an earlier text may share the first words. For "He runs
        // away" against "He He runs", start 0 matches one word and start 1 matches two, so best is
        // 2 and bestAt 1. Of equal runs the first is kept.
        for (qsizetype start = 0; start < column.size() && best < wanted.size(); ++start) {
            qsizetype n = 0;
            while (n < wanted.size() && start + n < column.size() &&
                   column.at(start + n).text == wanted.at(n))
                ++n;
            if (n > best) {
                best = n;
                bestAt = start;
            }
        }
        // Past this point best is less than the word count, so wanted.at(best) below exists and is
        // the first word missing.
        if (best == wanted.size())
            continue;
        // The page of the last word matched: with bestAt 1 and best 2 that is column word 2. Page
        // 0 means that not even the first word was found.
        const int page = bestAt >= 0 ? column.at(bestAt + std::max<qsizetype>(best, 1) - 1).page + 1 : 0;
        findings << OverprintFinding{OverprintFinding::Kind::NotPrintedWhole,
                                     page,
                                     {QStringLiteral("%1: %2 of %3 words, then no \"%4\" (%5...)")
                                          .arg(text.what)
                                          .arg(best)
                                          .arg(wanted.size())
                                          .arg(wanted.at(best), text.text.left(60))},
                                     {}};
    }
    return findings;
}

QList<MarginNote> marginNotesOf(Production &production, const QStringList &sceneUUIDs)
{
    QList<MarginNote> notes;
    const bool actionNotes = shown(production, KORVANEShowActionNotesOnLinedScriptFlag);
    const bool dialogueChanges = shown(production, KORVANEShowDialogueChangesOnLinedScriptFlag);
    for (const QString &sceneUUID : sceneUUIDs) {
        if (actionNotes) {
            RecordList<ActionNote> list;
            production.retainActionNotesForSceneUUID(list, sceneUUID);
            // The text must be the one the box prints, not the one stored: a note with change type
            // 2 stands as the localized "OMITTED".
            for (const auto &note : std::as_const(list))
                if (note->includeOnLinedScriptFlag() == 1 &&
                    !production.slatesTakesForActionNoteSceneUUID(*note, sceneUUID).isEmpty())
                    notes << MarginNote{
                        note->actionNoteUUID(),
                        note->changeType() == 2 ? localized(QStringLiteral("OMITTED")) : note->note(), false};
            // The notes hold their own strings by now, so the records can be released; each retain
            // in this function has its release at the end of the same block.
            production.releaseActionNotesAlsoDeleting(list, false);
        }
        if (dialogueChanges) {
            RecordList<DialogChange> list;
            production.retainDialogChangesForSceneUUID(list, sceneUUID);
            for (const auto &change : std::as_const(list)) {
                if (change->includeOnLinedScriptFlag() != 1 ||
                    production.slatesTakesForDialogChangeSceneUUID(*change, sceneUUID).isEmpty())
                    continue;
                QString text = change->dialog();
                // Type 2 prints the link word in place of the dialogue, and type 3 puts the
                // character's name on a line above it. The newline is white space to wordsOf(), so
                // name and dialogue are looked for as one run.
                if (change->changeType() == 2)
                    text = change->linkWord();
                else if (change->changeType() == 3)
                    text = change->characterName() + QLatin1Char('\n') + change->dialog();
                notes << MarginNote{change->dialogChangeUUID(), text, true};
            }
            production.releaseDialogChangesAlsoDeleting(list, false);
        }
    }
    return notes;
}

// The right-hand column moves with the paper: on a page 612 points wide it runs from 512 to 602.
// The left-hand one ignores the width.
QList<OverprintFinding> marginNotesNotPrintedWhole(const QString &path, const QList<MarginNote> &notes,
                                                   const std::function<bool(int page)> &lined)
{
    QList<ColumnText> texts;
    for (const MarginNote &note : notes) {
        if (note.dialogueChange)
            texts << ColumnText{QStringLiteral("dialogue change"), note.text, [](qreal width) {
                                    return std::pair<qreal, qreal>{width - 100, width - 10};
                                }};
        else
            texts << ColumnText{QStringLiteral("action note"), note.text, [](qreal) {
                                    return std::pair<qreal, qreal>{18, 108};
                                }};
    }
    return textsNotPrintedWhole(path, texts, lined);
}
