// An action note taller than a page goes on over the script page's "(dup)" pages, each wrapping what it
// carries at its own note column's width (narrowed beside camera lines that stand left of the text, or
// whole): read back from the PDF, every word of the note once and in order across the pages. A long word in
// a narrowed box breaks between words first, then after its own separators, and between its letters only
// where a piece is wider than the box. On Letter and on A4.

#include "LinedFixture.h"
#include "support/PdfPagePicture.h"
#include "support/PrintedWhole.h"

#include "reports/ReportPageFrame.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace {

struct Paper {
    const char *setting;
    const char *name;
};

class MarginNotesOverPagesTest : public LinedFixture, public ::testing::WithParamInterface<Paper> {
protected:
    void SetUp() override
    {
        LinedFixture::SetUp();
        setting(QXPaperSize, QString::fromLatin1(GetParam().setting));
        setting(KORVANEShowActionNotesOnLinedScriptFlag, QStringLiteral("1"));
    }

    // Script page `page`: three paragraphs of action of a scene, the first lined by `lines` takes of its own
    // slates (13A, 13B ...), all over the same stretch. The scene's heading (and its numbers in the margin)
    // stands on the page with `headingOnPage`, else on the page before, the scene going on over this one.
    // The action and the lines.
    struct LinedPage {
        std::shared_ptr<Scene> scene;
        std::shared_ptr<ScriptPart> action;
        QList<Lined> lines;
    };
    LinedPage linedPage(const QString &page, const QString &number, int lines, bool headingOnPage)
    {
        const QString before = QString::number(page.toInt() - 1);
        auto s = scene(number, headingOnPage ? page : before);
        part(s, 1, QStringLiteral("INT. NORTHBOUND SIGNAL BOX ABOVE THE HARBOUR RAILWAY - NIGHT"),
             headingOnPage ? page : before);
        if (!headingOnPage)
            part(s, 2, QStringLiteral("The storm has brought the wires down along the whole valley."),
                 before);
        LinedPage made;
        made.scene = s;
        made.action = part(s, 2,
                           QStringLiteral("Rain streams down the windows. MARA ELLINGHAM-OKONKWO, soaked, "
                                          "pulls the long lever and the points clank over."),
                           page);
        auto next = part(s, 2,
                         QStringLiteral("Below, the night mail slides out of the tunnel, its lamps dragging "
                                        "light across the wet rails."),
                         page);
        part(s, 2, QStringLiteral("She watches it go, counting the carriages under her breath."), page);
        for (int i = 0; i < lines; ++i) {
            const Lined l = line(s, QStringLiteral("%1%2").arg(number).arg(QChar(char16_t(u'A' + i))),
                                 i % 2 ? cameraB : cameraA);
            linePart(l, made.action, 1);
            linePart(l, next, 4, 0.5);
            made.lines << l;
        }
        return made;
    }

    // Screenshots of Letter pages are named plainly, of A4 pages with "-A4".
    static QString paperSuffix()
    {
        return GetParam().name == std::string("A4") ? QStringLiteral("-A4") : QString();
    }

    // `count` words, each its own: a word of a script supervisor's note and its place in the note.
    static QStringList numberedWords(int count)
    {
        static const QStringList pool{QStringLiteral("lever"),   QStringLiteral("rain"),
                                      QStringLiteral("focus"),   QStringLiteral("overlap"),
                                      QStringLiteral("eyeline"), QStringLiteral("props"),
                                      QStringLiteral("wet"),     QStringLiteral("sleeve")};
        QStringList words;
        for (int i = 1; i <= count; ++i)
            words << pool.at(i % pool.size()) + QString::number(i);
        return words;
    }

    // The words in the action notes' column of each page (the dialogue changes' with `right`), page after
    // page, line after line, each line from the left: those `keep` takes.
    static QStringList columnWords(const PdfText &pdf, const std::function<bool(const QString &)> &keep,
                                   bool right = false)
    {
        QStringList out;
        for (const PdfPage &page : pdf.pages()) {
            const qreal W = page.size.width();
            for (const PdfWord &word : columnWordsOfPage(page, right ? W - 100 : 18, right ? W - 10 : 108))
                if (keep(word.text))
                    out << word.text;
        }
        return out;
    }

    // The words read back are the note's words, every one once and in order.
    static void expectEveryWordOnceInOrder(const QStringList &read, const QStringList &words)
    {
        qsizetype same = 0;
        while (same < read.size() && same < words.size() && read.at(same) == words.at(same))
            ++same;
        EXPECT_TRUE(same == words.size() && read.size() == words.size())
            << "read " << read.size() << " words for " << words.size() << ", the same up to "
            << words.value(same).toStdString() << ", then " << read.value(same).toStdString();
    }

    // Where the action notes' box of paper page `p` ends on the right: 10 points short of the leftmost
    // line standing beside the text, else at 108.
    static qreal noteColumnRight(ReportScriptPage &view, int p)
    {
        const ReportScriptPage::PaperPage paper = view.paperPage(p);
        qreal right = 108;
        if (!paper.band.at.isEmpty())
            for (const ReportScriptPage::PlacedLine &placed : paper.lines)
                right = std::min<qreal>(right, placed.lineAt - 10);
        return right;
    }
};

} // namespace

// A note of 500 words on the lined action goes on over two "(dup)" pages. On one page the column is narrowed
// by the line standing beside the text, then whole; on another twenty-two lines take the whole band across
// the text on the first page, the one left over stands beside the text on the next, and the last is whole
// again; on a third the scene's heading stands on the page, its number in the notes' column, which every
// page's box stands clear of. Every word prints once, in order, inside its box.
TEST_P(MarginNotesOverPagesTest, ANoteTallerThanAPageGoesOnFromItsLastWordAtEachPagesWidth)
{
    struct Case {
        const char *page;
        const char *scene;
        int lines;
        bool headingOnPage;
        bool firstNarrow;  // the first paper page's column narrowed beside its line
        bool secondNarrow; // the first "(dup)" page's
    };
    const Case cases[] = {{"12", "12", 1, false, true, false},
                          {"22", "13", 22, false, false, true},
                          {"32", "14", 1, true, true, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page);
        const LinedPage lined =
            linedPage(QString::fromLatin1(c.page), QString::fromLatin1(c.scene), c.lines, c.headingOnPage);
        const QStringList words = numberedWords(500);
        actionNote(lined.action, lined.lines.first(), words.join(QLatin1Char(' ')));

        auto view = report(QString::fromLatin1(c.page));
        const PdfText pdf = write(*view);
        ASSERT_GE(pdf.pageCount(), 3);
        // (the heading's words stand at the top right, level with the box's first line)
        for (int p = 1; p < pdf.pageCount(); ++p) {
            const auto dup = pdf.page(p).findWord(QStringLiteral("(dup)"));
            const auto number = pdf.page(p).findWord(QString::fromLatin1(c.page));
            ASSERT_TRUE(dup && number) << "page " << p;
            EXPECT_LT(number->box.right(), dup->box.left());
            EXPECT_NEAR(number->box.top(), dup->box.top(), 1);
        }
        // The widths differ from page to page as the case says.
        EXPECT_EQ(noteColumnRight(*view, 0) < 108, c.firstNarrow);
        EXPECT_EQ(noteColumnRight(*view, 1) < 108, c.secondNarrow);
        EXPECT_EQ(noteColumnRight(*view, 2), 108);

        const QSet<QString> vocabulary(words.cbegin(), words.cend());
        const QStringList read =
            columnWords(pdf, [&](const QString &word) { return vocabulary.contains(word); });
        expectEveryWordOnceInOrder(read, words);
        // Each page's words stand inside that page's box; a whole one is set the whole box wide.
        for (int p = 0; p < pdf.pageCount(); ++p) {
            qreal widest = 0;
            for (const PdfWord &word : pdf.page(p).words)
                if (vocabulary.contains(word.text)) {
                    EXPECT_GE(word.box.left(), 18) << word.text.toStdString();
                    EXPECT_LE(word.box.right(), noteColumnRight(*view, p) + 0.5)
                        << word.text.toStdString() << " on page " << p;
                    widest = std::max(widest, word.box.right());
                }
            if (noteColumnRight(*view, p) == 108 && !c.headingOnPage) {
                EXPECT_GT(widest, 90) << "page " << p;
            }
        }
        const QList<OverprintFinding> findings = findingsOnLinedPage(view->printInfo().savingPath());
        EXPECT_TRUE(findings.isEmpty()) << describeOverprints(findings).toStdString();
        for (int p = 0; p < 2; ++p)
            savePdfFirstPage(view->printInfo().savingPath(),
                             QStringLiteral("ReportScriptPage-note-over-dup-%1-%2%3")
                                 .arg(c.headingOnPage ? QStringLiteral("clear-of-number")
                                      : c.firstNarrow ? QStringLiteral("narrow-first")
                                                      : QStringLiteral("narrow-second"))
                                 .arg(p + 1)
                                 .arg(paperSuffix()),
                             p);
    }
}

// A dialogue change of 500 words on a speech of a scene whose heading stands on the page (its number in the
// changes' column on the right) goes on over "(dup)" pages, each box clear of the number: every word once,
// in order, inside the right margin.
TEST_P(MarginNotesOverPagesTest, ADialogueChangeTallerThanAPageGoesOnWhole)
{
    setting(KORVANEShowDialogueChangesOnLinedScriptFlag, QStringLiteral("1"));
    const LinedPage lined = linedPage(QStringLiteral("52"), QStringLiteral("15"), 1, true);
    auto speech = part(lined.scene, 3, QStringLiteral("Not tonight. Not on my signal, not in this rain."),
                       QStringLiteral("52"), QStringLiteral("MARA ELLINGHAM-OKONKWO"));
    const QStringList words = numberedWords(500);
    dialogChange(speech, lined.lines.first(), words.join(QLatin1Char(' ')));
    auto view = report(QStringLiteral("52"));
    const PdfText pdf = write(*view);
    ASSERT_GE(pdf.pageCount(), 3);
    const QSet<QString> vocabulary(words.cbegin(), words.cend());
    const QStringList read = columnWords(
        pdf, [&](const QString &word) { return vocabulary.contains(word); }, true);
    expectEveryWordOnceInOrder(read, words);
    for (const PdfPage &page : pdf.pages())
        for (const PdfWord &word : page.words)
            if (vocabulary.contains(word.text)) {
                EXPECT_LE(word.box.right(), page.size.width() - 10 + 0.5) << word.text.toStdString();
            }
    // (the changes' boxes reach to 10 points from the paper's right edge)
    const QList<OverprintFinding> findings =
        findOverprints(view->printInfo().savingPath(),
                       {.margins = QMarginsF(20, 20, 10, 20), .footer = false, .linedPages = true});
    EXPECT_TRUE(findings.isEmpty()) << describeOverprints(findings).toStdString();
    for (int p = 0; p < 2; ++p)
        savePdfFirstPage(
            view->printInfo().savingPath(),
            QStringLiteral("ReportScriptPage-change-over-dup-%1%2").arg(p + 1).arg(paperSuffix()), p);
}

// A note with a roll's clip name, a lab number, a card's path and a 45-letter word, in the box narrowed
// beside the line and in the whole box of a page without lines: each word reads back whole from its pieces,
// a word that fits the box is never broken, and a word wider than the box breaks after its own separators,
// between letters only inside a piece wider than the box alone.
TEST_P(MarginNotesOverPagesTest, ALongWordBreaksAtItsOwnSeparatorsFirst)
{
    const QString note =
        QStringLiteral("Reload A017_C004_250312_R2XK on camera B after the points; "
                       "Pneumonoultramicroscopicsilicovolcanoconiosis chalked on the slate by mistake, sound "
                       "roll SND029-01 and card MAG/2026/12/30 kept for the lab.");
    struct Case {
        const char *page;
        int lines;
    };
    const Case cases[] = {{"12", 1}, {"42", 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page);
        const LinedPage lined =
            linedPage(QString::fromLatin1(c.page), QString::fromLatin1(c.page), c.lines, false);
        // (a page without lines: the note's take is another slate's, of the same scene)
        const Lined take = c.lines ? lined.lines.first() : line(lined.scene, QStringLiteral("14A"), cameraA);
        actionNote(lined.action, take, note);
        auto view = report(QString::fromLatin1(c.page));
        const PdfText pdf = write(*view);
        ASSERT_EQ(pdf.pageCount(), 1);
        const qreal right = noteColumnRight(*view, 0);
        EXPECT_EQ(right<108, c.lines> 0);
        const QFont font = ReportPageFrame::systemFont(8);
        const qreal wrap = right - 18 - 4;

        const QStringList noteWords = note.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QStringList pieces = columnWords(pdf, [](const QString &) { return true; });
        // From the note's first word on (the slates and takes stand above it).
        while (!pieces.isEmpty() && !noteWords.first().startsWith(pieces.first()))
            pieces.removeFirst();
        qsizetype at = 0;
        for (const QString &word : noteWords) {
            QStringList printed;
            QString joined;
            while (joined.size() < word.size() && at < pieces.size() &&
                   word.startsWith(joined + pieces.at(at))) {
                joined += pieces.at(at);
                printed << pieces.at(at++);
            }
            ASSERT_EQ(joined, word) << "printed as " << printed.join(QLatin1Char('|')).toStdString();
            if (ReportPageFrame::textAdvance(word, font) <= wrap) {
                EXPECT_EQ(printed.size(), 1) << printed.join(QLatin1Char('|')).toStdString();
                continue;
            }
            // Each break after a separator, or inside a piece between separators wider than the box.
            static const QRegularExpression separatorAtEnd(QStringLiteral("[_\\-./:,]$"));
            qsizetype done = 0;
            for (qsizetype i = 0; i + 1 < printed.size(); ++i) {
                done += printed.at(i).size();
                if (separatorAtEnd.match(printed.at(i)).hasMatch())
                    continue;
                qsizetype from = done;
                while (from > 0 && !QStringLiteral("_-./:,").contains(word.at(from - 1)))
                    --from;
                qsizetype to = done;
                while (to < word.size() && !QStringLiteral("_-./:,").contains(word.at(to)))
                    ++to;
                const QString piece = word.mid(from, std::min(word.size(), to + 1) - from);
                EXPECT_GT(ReportPageFrame::textAdvance(piece, font), wrap)
                    << word.toStdString() << " broken inside " << piece.toStdString() << " as "
                    << printed.join(QLatin1Char('|')).toStdString();
            }
            for (const QString &p : std::as_const(printed))
                EXPECT_LE(ReportPageFrame::textAdvance(p, font), wrap + 0.5) << p.toStdString();
        }
        const QList<OverprintFinding> findings = findingsOnLinedPage(view->printInfo().savingPath());
        EXPECT_TRUE(findings.isEmpty()) << describeOverprints(findings).toStdString();
        savePdfFirstPage(view->printInfo().savingPath(),
                         QStringLiteral("ReportScriptPage-long-words-%1%2")
                             .arg(c.lines ? QStringLiteral("beside-a-line") : QStringLiteral("whole-box"))
                             .arg(paperSuffix()));
    }
}

INSTANTIATE_TEST_SUITE_P(Papers, MarginNotesOverPagesTest,
                         ::testing::Values(Paper{"LETTER", "Letter"}, Paper{"A4", "A4"}),
                         [](const ::testing::TestParamInfo<Paper> &info) {
                             return std::string(info.param.name);
                         });
