// The lined script page on real production files, read back from the PDF it writes: the text's placement and
// pages, the camera lines' slots, zones and strokes, the headings, the margin notes, and that printing
// changes nothing stored.

#include "LinedFixture.h"
#include "support/PdfPagePicture.h"

#include "platform/appkit/Localized.h"
#include "platform/data/records/Episode.h"
#include "platform/util/CourierTextHeight.h"
#include "reports/ReportPageFrame.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <poppler/qt6/poppler-qt6.h>

namespace {

class ReportScriptPageTest : public LinedFixture {
protected:
    // Lines of a dialogue change that leave about 44 points (four lines) above the page's limit.
    static constexpr int FillerLines = 56;
    void setIndent(qint64 partType, double inches)
    {
        auto element = b.production()->scriptElementForPartType(partType);
        ASSERT_TRUE(element);
        const double width = element->rightIndent() - element->leftIndent();
        element->setLeftIndent(inches);
        element->setRightIndent(inches + width);
        element->save();
    }
    // Scene 5: an action lined by 5A, then Mara's speech.
    struct MaraSpeaks {
        std::shared_ptr<Scene> scene;
        std::shared_ptr<ScriptPart> action;
        std::shared_ptr<ScriptPart> speech;
        Lined line;
    };
    MaraSpeaks maraSpeaks()
    {
        auto s = scene(QStringLiteral("5"));
        auto action = part(s, 2, QStringLiteral("Mara shuts the door."));
        auto speech = part(s, 3, QStringLiteral("Nobody leaves tonight, not one of you."), QString(),
                           QStringLiteral("MARA"));
        auto l = line(s, QStringLiteral("5A"), cameraA);
        linePart(l, action, 1);
        return {s, action, speech, l};
    }
    // A speech with two dialogue changes: one of FillerLines lines that takes the margin down to a little
    // above its limit, and after it one seen in takes of four slates (four lines of slates and takes, the
    // last from "In:" on) with `text`. The printed page.
    PdfPage pageWithALateChange(const QString &text)
    {
        setting(KORVANEShowDialogueChangesOnLinedScriptFlag, QStringLiteral("1"));
        const auto [s, action, speech, l] = maraSpeaks();
        QStringList filler;
        for (int i = 1; i <= FillerLines; ++i)
            filler << QStringLiteral("filler%1").arg(i);
        dialogChange(speech, l, filler.join(QLatin1Char('\n')));
        auto late = dialogChange(speech, l, text);
        late->setLinkWordRangeLocation(7);
        late->save();
        for (const char *slate : {"3A", "3B", "3C", "In: 4D"}) {
            const Lined other = line(s, QString::fromLatin1(slate), cameraA);
            b.insert<DialogChangeTake>([&](DialogChangeTake &t) {
                t.setDialogChangeUUID(late->dialogChangeUUID());
                t.setTakeUUID(other.take->takeUUID());
            });
        }
        const PdfText pdf = write(*report());
        PdfPage page = pdf.page(0);
        EXPECT_TRUE(page.findWord(QStringLiteral("filler%1").arg(FillerLines)))
            << page.wordsJoined().toStdString();
        // Whatever is shortened stands in the margin right of the text, above the limit.
        if (const auto shortened = page.findPhrase(QStringLiteral("* In: 4D: 1"))) {
            EXPECT_GT(shortened->box.left(), 612 - 100);
            EXPECT_LT(shortened->box.bottom(), 792 - 20);
        }
        return page;
    }
    static QString words(int from, int to, const QString &stem)
    {
        QStringList list;
        for (int i = from; i <= to; ++i)
            list << QStringLiteral("%1%2").arg(stem).arg(i);
        return list.join(QLatin1Char(' '));
    }
};

TEST_F(ReportScriptPageTest, TextPlacedFromFiftyPointsWithTheHeadingShift)
{
    struct Case {
        double headingIndent;
        qreal shift;
    };
    for (const Case c : {Case{1.0, 38}, Case{1.5, 2}, Case{1.6, 0}}) {
        SCOPED_TRACE(c.headingIndent);
        setIndent(1, c.headingIndent);
        b.production()->retainScriptElementsAll(b.production()->scriptElements());
        auto s = scene(QStringLiteral("5"));
        part(s, 1, QStringLiteral("INT. BARN - NIGHT"));
        part(s, 2, QStringLiteral("Rain hammers the tin roof."));
        auto view = report();
        EXPECT_EQ(view->leftShift(), c.shift);
        const auto placed = view->paperPage(0).parts;
        ASSERT_EQ(placed.size(), 2);
        EXPECT_EQ(placed[0].rect.y(), 50);
        EXPECT_EQ(placed[0].rect.height(), 12);
        // A one-line action measures 11 + 11 and advances 4 more.
        EXPECT_EQ(placed[1].rect.y(), 50 + 22 + 4);
        EXPECT_EQ(placed[1].rect.x(), 108 + c.shift);
        EXPECT_EQ(view->pageCount(), 1);
        s->setDeletedFlag(true);
        s->save();
    }
}

TEST_F(ReportScriptPageTest, AScriptPageLongerThanTheLetterBodyIsDrawnCloserNotContinued)
{
    auto s = scene(QStringLiteral("5"));
    // 27 one-line paragraphs take 27 x 26 = 702 points of the 722 a Letter page offers; a 28th would end at
    // 728. The script's page is one page of the book: its paragraphs are drawn closer, on that one page.
    for (int i = 1; i <= 28; ++i)
        part(s, 2, QStringLiteral("Para%1 walks.").arg(i));
    auto view = report();
    ASSERT_EQ(view->pageCount(), 1);
    ASSERT_EQ(view->paperPage(0).parts.size(), 28);
    EXPECT_EQ(view->paperPage(0).heading, QStringLiteral("12"));
    EXPECT_EQ(view->paperPage(0).parts[0].rect.y(), 50);
    const PdfText pdf = write(*view);
    ASSERT_EQ(pdf.pageCount(), 1);
    qreal previousTop = 0;
    for (int i = 1; i <= 28; ++i) {
        const auto word = pdf.page(0).findWord(QStringLiteral("Para%1").arg(i));
        ASSERT_TRUE(word) << i;
        EXPECT_GT(word->box.top(), previousTop) << i;
        EXPECT_LT(word->box.bottom(), 792 - 20) << i;
        previousTop = word->box.bottom() - 1; // one line under the other, not over it
    }
    EXPECT_FALSE(pdf.page(0).findPhrase(QStringLiteral("(cont)")));
}

TEST_F(ReportScriptPageTest, AParagraphTallerThanAPageIsSplitAtALine)
{
    auto s = scene(QStringLiteral("5"));
    part(s, 1, QStringLiteral("EXT. FIELD - DAY"));
    QStringList lines;
    // More than twice the lines a page holds: even drawn at half spacing it needs a further page.
    for (int i = 1; i <= 150; ++i)
        lines << QStringLiteral("Row%1").arg(i);
    part(s, 2, lines.join(QLatin1Char('\n')));
    auto view = report();
    ASSERT_GE(view->pageCount(), 2);
    const PdfText pdf = write(*view);
    ASSERT_EQ(pdf.pageCount(), view->pageCount());
    // Every line prints once, none below the page's foot.
    for (int i = 1; i <= 150; ++i) {
        int onPage = -1;
        const auto word = pdf.findWord(QStringLiteral("Row%1").arg(i), &onPage);
        ASSERT_TRUE(word) << i;
        EXPECT_LT(word->box.bottom(), 792 - 20) << i;
    }
    EXPECT_EQ(view->paperPage(1).heading, QStringLiteral("12 (cont)"));
    // The paragraph starts under its heading and goes on where it stopped.
    ASSERT_EQ(view->paperPage(0).parts.size(), 2);
    ASSERT_FALSE(view->paperPage(1).parts.isEmpty());
    EXPECT_GT(view->paperPage(0).parts[1].lineCount, 50);
    EXPECT_EQ(view->paperPage(1).parts[0].firstLine, view->paperPage(0).parts[1].lineCount);
}

TEST_F(ReportScriptPageTest, ALineStartsAndEndsWhereThePaneDrewIt)
{
    auto s = scene(QStringLiteral("5"));
    part(s, 1, QStringLiteral("INT. BARN - NIGHT"));
    auto first = part(s, 2,
                      QStringLiteral("Rain hammers the tin roof. The lantern swings on its hook, throwing "
                                     "shadows over the stalls where the horses stamp and snort."));
    auto second =
        part(s, 2, QStringLiteral("Mara steps in, soaked to the bone, and shuts the door behind her."));
    auto l = line(s, QStringLiteral("5A"), cameraA);
    linePart(l, first, 1, 0.5);
    linePart(l, second, 4, 0.5);
    auto view = report();
    ASSERT_EQ(view->paperPage(0).lines.size(), 1);
    const auto placed = view->paperPage(0).lines[0];
    EXPECT_EQ(placed.slot, 0);
    EXPECT_EQ(placed.lineAt, 56);
    const QRectF a = view->paperPage(0).parts[1].rect;
    const QRectF c = view->paperPage(0).parts[2].rect;
    const PdfText pdf = write(*view);
    ASSERT_EQ(pdf.pageCount(), 1);
    const QList<int> rows = rowsOfColour(render(view->printInfo().savingPath(), 0), 56, Qt::blue);
    ASSERT_FALSE(rows.isEmpty());
    // Marks and segments stand at whole points.
    EXPECT_NEAR(rows.first(), std::floor(a.y() + 0.5 * a.height()), 1);
    EXPECT_NEAR(rows.last(), std::floor(c.y() + 0.5 * c.height()), 1);
    // Headed by its slate, 14 points above the paragraph (9 without shot look or body shown).
    const auto slate = pdf.page(0).findWord(QStringLiteral("5A"));
    ASSERT_TRUE(slate);
    EXPECT_EQ(placed.startY, a.y() - 14 + 5);
    EXPECT_LT(slate->box.bottom(), a.y() + 12);
    EXPECT_NEAR(slate->box.center().x(), 56, 8);
}

TEST_F(ReportScriptPageTest, BandsOfLetterPaper)
{
    struct Case {
        bool notes;
        bool changes;
        qreal left;
        int slots;
    };
    for (const Case c : {Case{false, false, 56, 25}, Case{false, true, 56, 22}, Case{true, false, 118, 21},
                         Case{true, true, 118, 19}}) {
        const auto band = ReportScriptPage::bandFor(c.notes, c.changes, 612);
        EXPECT_EQ(band.left, c.left);
        EXPECT_EQ(band.slots, c.slots);
    }
    EXPECT_EQ(ReportScriptPage::bandFor(true, true, 230).slots, 0);
}

TEST_F(ReportScriptPageTest, LinesBeyondTheSlotsGoOnADuplicatePage)
{
    auto s = scene(QStringLiteral("5"));
    auto action = part(s, 2, QStringLiteral("Everyone runs."));
    for (int i = 1; i <= 30; ++i)
        linePart(line(s, QStringLiteral("%1A").arg(i), cameraA), action, 1);
    auto view = report();
    // More lines than the room beside the text holds: the page is lined across the text in the whole band,
    // and the five its 25 slots cannot hold go on a page repeating the text, beside it there.
    ASSERT_EQ(view->pageCount(), 2);
    EXPECT_EQ(view->paperPage(0).lines.size(), 25);
    for (const auto &placed : view->paperPage(0).lines)
        EXPECT_EQ(placed.lineAt, 56 + 20 * placed.slot);
    EXPECT_EQ(view->paperPage(1).heading, QStringLiteral("12 (dup)"));
    ASSERT_EQ(view->paperPage(1).lines.size(), 5);
    for (const auto &placed : view->paperPage(1).lines)
        EXPECT_LT(placed.lineAt, view->paperPage(1).parts.front().rect.x() - 4);
    const PdfText pdf = write(*view);
    ASSERT_EQ(pdf.pageCount(), 2);
    EXPECT_TRUE(pdf.page(1).findPhrase(QStringLiteral("12 (dup)")));
    EXPECT_TRUE(pdf.page(1).findPhrase(QStringLiteral("Everyone runs.")));
    EXPECT_TRUE(pdf.page(1).findWord(QStringLiteral("30A")));
}

// A busy day: eight takes lined over one page need more slots than the room beside the text holds. The
// page is lined as by hand, across the text in the whole band at its 20-point slots, and prints as one
// lined page with every line and heading on it.
TEST_F(ReportScriptPageTest, EightTakesOverOnePagePrintOneLinedPageAcrossTheText)
{
    auto s = scene(QStringLiteral("5"));
    auto heading = part(s, 1, QStringLiteral("INT. BOATHOUSE - NIGHT"));
    auto action = part(s, 2, QStringLiteral("Rain drums on the roof. Mara bails the skiff."));
    auto speech = part(s, 3, QStringLiteral("Nobody leaves tonight."), QString(), QStringLiteral("MARA"));
    auto closing = part(s, 2, QStringLiteral("The lamp gutters out."));
    for (qint64 take = 1; take <= 8; ++take) {
        const Lined l = line(s, QStringLiteral("5A"), cameraA, 1, take);
        linePart(l, heading, 1);
        linePart(l, closing, 4, 1);
    }
    auto view = report();
    ASSERT_EQ(view->pageCount(), 1);
    const auto laid = view->paperPage(0);
    ASSERT_EQ(laid.lines.size(), 8);
    EXPECT_EQ(laid.band.left, 56);
    EXPECT_EQ(laid.band.slots, 25);
    QList<int> slotsTaken;
    for (const auto &placed : laid.lines) {
        EXPECT_EQ(placed.lineAt, 56 + 20 * placed.slot);
        slotsTaken << placed.slot;
    }
    std::sort(slotsTaken.begin(), slotsTaken.end());
    EXPECT_EQ(slotsTaken, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7}));

    const PdfText pdf = write(*view);
    ASSERT_EQ(pdf.pageCount(), 1);
    const PdfPage &page = pdf.page(0);
    EXPECT_FALSE(page.text.contains(QStringLiteral("(dup)")));
    EXPECT_TRUE(page.findWord(QStringLiteral("5A")));
    for (int take = 2; take <= 8; ++take)
        EXPECT_TRUE(page.findWord(QStringLiteral("5A:%1").arg(take))) << take;
    // Each line's blue stroke runs down its slot beside the speech.
    const auto mara = page.findWord(QStringLiteral("leaves"));
    ASSERT_TRUE(mara);
    const QImage image = render(view->printInfo().savingPath(), 0);
    for (int slot = 0; slot < 8; ++slot) {
        const QList<int> rows = rowsOfColour(image, 56 + 20 * slot, QColor(0, 0, 255));
        EXPECT_TRUE(rows.contains(int(mara->box.center().y()))) << "slot " << slot;
    }
    // Nothing of the text, the headings or the title runs over another or off the page.
    EXPECT_TRUE(printsCleanly(view->printInfo().savingPath(),
                              {.margins = QMarginsF(20, 20, 20, 20), .rules = false}));
}

TEST_F(ReportScriptPageTest, ZonesGoToTheirHomeSlots)
{
    auto s = scene(QStringLiteral("5"));
    auto action = part(s, 2, QStringLiteral("Everyone runs."));
    for (int i = 1; i <= 2; ++i)
        linePart(line(s, QStringLiteral("3%1").arg(i), cameraA, 3), action, 1);
    linePart(line(s, QStringLiteral("50"), cameraA, 5), action, 1);
    linePart(line(s, QStringLiteral("10"), cameraA, 1), action, 1);
    // No shot look: the zone of the production's first look (5, the first in the list with a lane); a
    // zone outside the five lanes: the first lane.
    linePart(line(s, QStringLiteral("00"), cameraA, 0), action, 1);
    linePart(line(s, QStringLiteral("90"), cameraA, 9), action, 1);
    EXPECT_EQ(b.production()->firstZoneForShootLooks(), 5);
    auto view = report();
    QHash<QString, std::pair<int, qint64>> slots;
    const auto lines = view->cameraLineUUIDs();
    ASSERT_EQ(view->pageCount(), 1);
    for (const auto &placed : view->paperPage(0).lines)
        slots.insert(placed.cameraLineUUID, {placed.slot, placed.zone});
    ASSERT_EQ(slots.size(), 6);
    const auto of = [&](int i) { return slots.value(lines.at(i)); };
    // Six lines are more than the room beside the text holds: in the whole band, zone 1 from slot 0, zone 3
    // moved to slot 8, zone 5 to the right edge.
    EXPECT_EQ(of(3), std::make_pair(0, qint64(1)));
    EXPECT_EQ(of(5), std::make_pair(1, qint64(1)));
    EXPECT_EQ(of(0), std::make_pair(8, qint64(3)));
    EXPECT_EQ(of(1), std::make_pair(9, qint64(3)));
    EXPECT_EQ(of(2), std::make_pair(23, qint64(5)));
    EXPECT_EQ(of(4), std::make_pair(24, qint64(5)));

    // Two lines fit beside the text: there, with room to spare, zone 3 moves right towards its home slot,
    // as far as the room goes.
    for (int i = 0; i < 6; ++i)
        if (i != 0 && i != 1) {
            b.db()->exec(
                QStringLiteral("UPDATE tblCameraLine SET DeletedFlag = 1 WHERE CameraLineUUID = '%1'")
                    .arg(lines.at(i)));
        }
    auto spare = report();
    ASSERT_EQ(spare->paperPage(0).lines.size(), 2);
    for (const auto &placed : spare->paperPage(0).lines)
        EXPECT_LT(placed.lineAt, spare->paperPage(0).parts.front().rect.x() - 4);
    const int n = spare->paperPage(0).band.slots;
    QList<int> at;
    for (const auto &placed : spare->paperPage(0).lines)
        at << placed.slot;
    std::sort(at.begin(), at.end());
    EXPECT_EQ(at, (QList<int>{n - 2, n - 1}));
}

TEST_F(ReportScriptPageTest, NeighbouringCamerasShareTheirSlateHeading)
{
    auto s = scene(QStringLiteral("5"));
    auto action = part(s, 2, QStringLiteral("Everyone runs."));
    auto a = line(s, QStringLiteral("7B"), cameraA);
    linePart(a, action, 1);
    auto cameraBLine = b.insert<Camera>([&](Camera &c) {
        c.setShotUUID(a.shot->shotUUID());
        c.setCameraTypeUUID(cameraB->cameraTypeUUID());
    });
    auto second = b.insert<CameraLine>([&](CameraLine &cl) {
        cl.setCameraUUID(cameraBLine->cameraUUID());
        cl.setTakeUUID(a.take->takeUUID());
    });
    linePart(Lined{a.shot, cameraBLine, second, a.take}, action, 1);
    struct Case {
        QString setting;
        qsizetype headings;
    };
    for (const Case &c : {Case{QString(), 1}, Case{QStringLiteral("1"), 1}, Case{QStringLiteral("0"), 2}}) {
        SCOPED_TRACE(c.setting.toStdString());
        setting(KORVANECamerasShareSlateHeadingFlag, c.setting);
        auto view = report();
        const PdfText pdf = write(*view);
        EXPECT_EQ(pdf.page(0).findAllWords(QStringLiteral("7B")).size(), c.headings);
        // Both lines drawn, in their own colours, and a key of both cameras.
        EXPECT_FALSE(rowsOfColour(render(view->printInfo().savingPath(), 0), 56, Qt::blue).isEmpty());
        EXPECT_FALSE(rowsOfColour(render(view->printInfo().savingPath(), 0), 76, Qt::red).isEmpty());
        EXPECT_TRUE(pdf.page(0).findWord(QStringLiteral("A")));
        EXPECT_TRUE(pdf.page(0).findWord(QStringLiteral("B")));
    }
}

// A shared heading reads as each line's own would: cameras A and B on take 3 of 7B share "7B:3", centred over
// their two lines; camera C, on take 1 of the same slate beside them, keeps its own "7B".
TEST_F(ReportScriptPageTest, OnlyLinesOfOneTakeShareASlateHeading)
{
    auto cameraC = cameraType(QStringLiteral("C"), 3, QStringLiteral("#00a000"));
    auto s = scene(QStringLiteral("5"));
    auto action = part(s, 2, QStringLiteral("Everyone runs."));
    auto a = line(s, QStringLiteral("7B"), cameraA, 1, 3);
    linePart(a, action, 1);
    auto onB = b.insert<Camera>([&](Camera &c) {
        c.setShotUUID(a.shot->shotUUID());
        c.setCameraTypeUUID(cameraB->cameraTypeUUID());
    });
    auto lineB = b.insert<CameraLine>([&](CameraLine &cl) {
        cl.setCameraUUID(onB->cameraUUID());
        cl.setTakeUUID(a.take->takeUUID());
    });
    linePart(Lined{a.shot, onB, lineB, a.take}, action, 1);
    auto first = b.addTake(a.shot, 1);
    auto onC = b.insert<Camera>([&](Camera &c) {
        c.setShotUUID(a.shot->shotUUID());
        c.setCameraTypeUUID(cameraC->cameraTypeUUID());
    });
    auto lineC = b.insert<CameraLine>([&](CameraLine &cl) {
        cl.setCameraUUID(onC->cameraUUID());
        cl.setTakeUUID(first->takeUUID());
    });
    linePart(Lined{a.shot, onC, lineC, first}, action, 1);
    setting(KORVANECamerasShareSlateHeadingFlag, QStringLiteral("1"));
    auto view = report();
    const PdfPage page = write(*view).page(0);
    const QList<PdfWord> shared = page.findAllWords(QStringLiteral("7B:3"));
    const QList<PdfWord> own = page.findAllWords(QStringLiteral("7B"));
    ASSERT_EQ(shared.size(), 1) << page.wordsJoined().toStdString();
    ASSERT_EQ(own.size(), 1) << page.wordsJoined().toStdString();
    EXPECT_NEAR(shared.front().box.center().x(), (56 + 76) / 2.0, 2.0) << "over the lines of A and B";
    EXPECT_NEAR(own.front().box.center().x(), 96, 2.0) << "over the line of C";
}

// The camera key at the foot: each camera type's name whole, its swatch to the right of it, never over it;
// a type without a name still has its swatch.
TEST_F(ReportScriptPageTest, TheCameraKeyShowsEveryNameWholeBesideItsSwatch)
{
    auto steadicam = cameraType(QStringLiteral("Steadicam"), 3, QStringLiteral("#00a000"));
    auto unnamed = cameraType(QString(), 4, QStringLiteral("#ff00ff"));
    auto s = scene(QStringLiteral("5"));
    auto action = part(s, 2, QStringLiteral("Everyone runs for the last ferry across the harbour."));
    struct Camera {
        QString slate;
        std::shared_ptr<CameraType> type;
        QColor swatch;
    };
    const QList<Camera> cameras{{QStringLiteral("5A"), cameraA, Qt::blue},
                                {QStringLiteral("5B"), steadicam, QColor(0, 0xa0, 0)},
                                {QStringLiteral("5C"), unnamed, Qt::magenta}};
    for (const Camera &c : cameras)
        linePart(line(s, c.slate, c.type), action, 1);
    auto view = report();
    const PdfText pdf = write(*view);
    const PdfPage page = pdf.page(0);
    const QImage image = render(view->printInfo().savingPath(), 0);
    // The key's row stands above the one-line production title (12 points), which stands 20 points clear
    // of the paper's foot: its top at 792 - 20 - 12 - 14; the middle of the row 6 below.
    const int keyRow = 792 - 46 + 6;
    // Where on the key's row the swatch of that colour starts and ends (points); -1 when it is not drawn.
    const auto swatch = [&](const QColor &color) {
        int first = -1, last = -1;
        for (int x = 0; x < image.width(); ++x) {
            const QColor p = image.pixelColor(x, keyRow * 2);
            if (std::abs(p.red() - color.red()) + std::abs(p.green() - color.green()) +
                    std::abs(p.blue() - color.blue()) <
                60) {
                first = first < 0 ? x / 2 : first;
                last = x / 2;
            }
        }
        return std::make_pair(first, last);
    };
    qreal previousEnd = 0;
    for (const Camera &c : cameras) {
        SCOPED_TRACE(c.slate.toStdString());
        const auto [from, to] = swatch(c.swatch);
        ASSERT_GE(from, 0) << "no swatch";
        EXPECT_GE(to - from, 17) << "a swatch 20 points wide";
        EXPECT_GT(from, previousEnd);
        if (!c.type->title().isEmpty()) {
            const auto name = page.findWord(c.type->title());
            ASSERT_TRUE(name) << page.wordsJoined().toStdString();
            EXPECT_GT(name->box.top(), 792 - 48);
            EXPECT_LT(name->box.bottom(), 792 - 32) << "clear of the title below";
            EXPECT_LE(name->box.right(), from) << "the swatch is drawn over the name";
            EXPECT_GT(name->box.left(), previousEnd);
        }
        previousEnd = to;
    }
    EXPECT_LT(previousEnd, 612);
}

TEST_F(ReportScriptPageTest, MarginNotesPrintWholeAndPrintingChangesNothing)
{
    setting(KORVANEShowActionNotesOnLinedScriptFlag, QStringLiteral("1"));
    setting(KORVANEShowDialogueChangesOnLinedScriptFlag, QStringLiteral("1"));
    auto s = scene(QStringLiteral("5"));
    part(s, 1, QStringLiteral("INT. BARN - NIGHT"));
    auto action = part(s, 2, QStringLiteral("Mara shuts the door."));
    auto speech = part(s, 3, QStringLiteral("Nobody leaves tonight."), QString(), QStringLiteral("MARA"));
    auto l = line(s, QStringLiteral("5A"), cameraA);
    linePart(l, action, 1);
    actionNote(action, l, QStringLiteral("Door slams early"));
    // A note of 600 words runs over several pages of its own and reads back whole.
    actionNote(action, l, words(1, 600, QStringLiteral("w")));
    dialogChange(speech, l, QStringLiteral("Nobody goes out tonight."));
    // A note the user chose not to print stays out.
    auto hidden = actionNote(action, l, QStringLiteral("Hiddennote"));
    hidden->setIncludeOnLinedScriptFlag(0);
    hidden->save();
    const QString before = everyRowOf(*b.db());
    auto view = report();
    EXPECT_EQ(view->actionNoteUUIDs().size(), 2);
    const PdfText pdf = write(*view);
    ASSERT_GE(pdf.pageCount(), 2);
    QString all;
    for (const auto &page : pdf.pages())
        all += page.wordsJoined() + QLatin1Char(' ');
    for (int i = 1; i <= 600; ++i)
        EXPECT_TRUE(all.contains(QRegularExpression(QStringLiteral("\\bw%1\\b").arg(i)))) << i;
    EXPECT_EQ(all.count(QRegularExpression(QStringLiteral("\\bw600\\b"))), 1);
    EXPECT_TRUE(pdf.page(0).findPhrase(QStringLiteral("Door slams early")));
    EXPECT_TRUE(pdf.page(0).findPhrase(QStringLiteral("Nobody goes out tonight.")));
    EXPECT_FALSE(all.contains(QStringLiteral("Hiddennote")));
    EXPECT_TRUE(pdf.page(1).findPhrase(QStringLiteral("12 (dup)")));
    // Boxes stay in the margins: notes left of the text, changes right of it.
    EXPECT_LT(pdf.page(0).findWord(QStringLiteral("Door"))->box.right(), 110);
    EXPECT_GT(pdf.page(0).findWord(QStringLiteral("goes"))->box.left(), 612 - 100);
    for (const auto &page : pdf.pages())
        for (const auto &word : page.words)
            EXPECT_LT(word.box.bottom(), 792) << word.text.toStdString();
    // The line stands beside the text, left of it and right of the notes' boxes.
    const qreal lineAt = view->paperPage(0).lines.value(0).lineAt;
    EXPECT_LT(lineAt, 110 - 4);
    EXPECT_GT(lineAt - 4, pdf.page(0).findWord(QStringLiteral("Door"))->box.right());
    // Printing twice gives the same pages, and nothing stored changed.
    const int pages = pdf.pageCount();
    EXPECT_EQ(write(*view).pageCount(), pages);
    EXPECT_EQ(everyRowOf(*b.db()), before);
    EXPECT_EQ(hidden->includeOnLinedScriptFlag(), 0);
}

// Two dialogue changes of one speech stand in the order their words fall in it, whatever their kinds: the
// alternate line for the speech's first words above the scripted one for its later words.
TEST_F(ReportScriptPageTest, DialogueChangesOfASpeechStandInTheOrderOfTheirWords)
{
    setting(KORVANEShowDialogueChangesOnLinedScriptFlag, QStringLiteral("1"));
    const auto [s, action, speech, l] = maraSpeaks();
    auto later = dialogChange(speech, l, QStringLiteral("Scriptedline"), -1);
    later->setLinkWordRangeLocation(23);
    later->save();
    auto earlier = dialogChange(speech, l, QStringLiteral("Alternateline"), 1);
    earlier->setLinkWordRangeLocation(0);
    earlier->save();
    const PdfPage page = write(*report()).page(0);
    const auto first = page.findWord(QStringLiteral("Alternateline"));
    const auto second = page.findWord(QStringLiteral("Scriptedline"));
    ASSERT_TRUE(first && second) << page.wordsJoined().toStdString();
    EXPECT_LT(first->box.top(), second->box.top());
}

// A dialogue change with no room left below the boxes before it is shortened before it is placed: its slates
// and takes to "* " and the text from "In:" on. What fits once shortened stands on the page.
TEST_F(ReportScriptPageTest, ADialogueChangeWithoutRoomHasItsSlatesShortened)
{
    const PdfPage page = pageWithALateChange(QStringLiteral("Keepthisline"));
    const QString all = page.wordsJoined();
    EXPECT_TRUE(all.contains(QStringLiteral("* In: 4D: 1"))) << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("3A:"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("Keepthisline"))) << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("See script supervisor."))) << all.toStdString();
}

// One that even shortened has no room keeps its words: not cut to "* See script supervisor.", it goes whole
// on the further paper page that repeats the text, with its slates and takes whole.
TEST_F(ReportScriptPageTest, ADialogueChangeWithoutRoomEvenThenGoesWholeOnTheNextPage)
{
    const PdfPage page = pageWithALateChange(words(1, 40, QStringLiteral("long")));
    const QString first = page.wordsJoined();
    EXPECT_FALSE(first.contains(QStringLiteral("See script supervisor."))) << first.toStdString();
    EXPECT_FALSE(first.contains(QStringLiteral("long1"))) << first.toStdString();
    const PdfText pdf = write(*report());
    ASSERT_EQ(pdf.pageCount(), 2);
    const QString next = pdf.page(1).wordsJoined();
    EXPECT_TRUE(next.contains(QStringLiteral("(dup)"))) << next.toStdString();
    for (const char *slate : {"3A: 1", "3B: 1", "3C: 1", "In: 4D: 1"})
        EXPECT_TRUE(next.contains(QString::fromLatin1(slate))) << slate << " " << next.toStdString();
    EXPECT_TRUE(next.contains(words(1, 40, QStringLiteral("long")))) << next.toStdString();
    EXPECT_FALSE(next.contains(QStringLiteral("See script supervisor."))) << next.toStdString();
}

// An omitted dialogue change shows the script words it takes out; an inserted one its character, five
// spaces in, over the dialogue it adds; an omitted action note reads "OMITTED".
TEST_F(ReportScriptPageTest, OmittedAndInsertedChangesShowTheirWords)
{
    setting(KORVANEShowActionNotesOnLinedScriptFlag, QStringLiteral("1"));
    setting(KORVANEShowDialogueChangesOnLinedScriptFlag, QStringLiteral("1"));
    const auto [s, action, speech, l] = maraSpeaks();
    auto omitted = dialogChange(speech, l, QStringLiteral("Unusedtext"), 2);
    omitted->setLinkWord(QStringLiteral("notoneofyou"));
    omitted->setLinkWordRangeLocation(23);
    omitted->save();
    auto inserted = dialogChange(speech, l, QStringLiteral("Addedline"), 3);
    inserted->setCharacterName(QStringLiteral("JONAH"));
    inserted->setLinkWordRangeLocation(30);
    inserted->save();
    auto cut = actionNote(action, l, QStringLiteral("Unusednote"));
    cut->setChangeType(2);
    cut->save();
    const PdfPage page = write(*report()).page(0);
    const QString all = page.wordsJoined();
    EXPECT_FALSE(all.contains(QStringLiteral("Unusedtext"))) << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("Unusednote"))) << all.toStdString();
    const auto words = page.findWord(QStringLiteral("notoneofyou"));
    const auto name = page.findWord(QStringLiteral("JONAH"));
    const auto added = page.findWord(QStringLiteral("Addedline"));
    const auto omittedNote = page.findWord(localized(QStringLiteral("OMITTED")));
    ASSERT_TRUE(words && name && added && omittedNote) << all.toStdString();
    // The changes in the right margin, the note in the left.
    for (const auto &word : {*words, *name, *added})
        EXPECT_GT(word.box.left(), 612 - 100) << word.text.toStdString();
    EXPECT_LT(omittedNote->box.right(), 110);
    // The character on a line of its own, five spaces in; the dialogue on the next line at the text's edge.
    EXPECT_LT(name->box.bottom(), added->box.top() + 1);
    EXPECT_NEAR(added->box.left(), 612 - 98, 1.5);
    const qreal space = QFontMetricsF(ReportPageFrame::systemFont(8)).horizontalAdvance(QLatin1Char(' '));
    EXPECT_NEAR(name->box.left() - added->box.left(), 5 * space, 1.5);
}

TEST_F(ReportScriptPageTest, ANoteAtTheFootMovesUpToTheLimitAndTheNextWaitsBelowIt)
{
    setting(KORVANEShowActionNotesOnLinedScriptFlag, QStringLiteral("1"));
    auto s = scene(QStringLiteral("5"));
    for (int i = 1; i <= 26; ++i)
        part(s, 2, QStringLiteral("Para%1 walks.").arg(i));
    auto foot = part(s, 2, QStringLiteral("The last paragraph of the page."));
    auto l = line(s, QStringLiteral("5A"), cameraA);
    linePart(l, foot, 1);
    actionNote(foot, l,
               QStringLiteral("First footnote runs over several lines of the box, so that it cannot stand "
                              "level with its paragraph: the camera drifts left on the cue, the boom "
                              "dips into frame at the door, and the take ends early on a level."));
    actionNote(foot, l, QStringLiteral("Secondnote"));
    auto view = report();
    const PdfText pdf = write(*view);
    ASSERT_EQ(view->paperPage(0).parts.last().scriptPartUUID, foot->scriptPartUUID());
    const auto first = pdf.page(0).findWord(QStringLiteral("First"));
    ASSERT_TRUE(first);
    // The box ends at the limit, above the foot's camera key and title (792 - 46), so it starts above its
    // paragraph.
    EXPECT_LT(first->box.top(), view->paperPage(0).parts.last().rect.y());
    EXPECT_LE(pdf.page(0).findWord(QStringLiteral("level"))->box.bottom(), 792 - 46);
    EXPECT_TRUE(pdf.page(0).findPhrase(QStringLiteral("The last paragraph of the page.")));
    // The second note finds no room below the first on this page: it goes on the duplicate page.
    EXPECT_FALSE(pdf.page(0).findWord(QStringLiteral("Secondnote")));
    ASSERT_EQ(pdf.pageCount(), 2);
    EXPECT_TRUE(pdf.page(1).findWord(QStringLiteral("Secondnote")));
}

TEST_F(ReportScriptPageTest, APageDrawnAloneEqualsThePrintedOne)
{
    auto s = scene(QStringLiteral("5"));
    for (int i = 1; i <= 38; ++i)
        part(s, 2, QStringLiteral("Para%1 walks.").arg(i));
    auto action = part(s, 2, QStringLiteral("Everyone runs."));
    for (int i = 1; i <= 27; ++i)
        linePart(line(s, QStringLiteral("%1A").arg(i), cameraA), action, 1);
    auto printed = report();
    // the 39 paragraphs on one paper page, the lines the slots beside the text did not take on further
    // pages with the same text
    ASSERT_GE(printed->pageCount(), 2);
    write(*printed);
    auto alone = report();
    for (int page = printed->pageCount() - 1; page >= 0; --page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(drawnAlone(*alone, page), drawnAlone(*printed, page));
    }
    EXPECT_EQ(alone->paperPage(1).heading, QStringLiteral("12 (dup)"));
}

TEST_F(ReportScriptPageTest, ActPartsAndThePlainPage)
{
    auto one = scene(QStringLiteral("1"));
    one->setAct(QStringLiteral("ACT ONE"));
    one->save();
    part(one, 1, QStringLiteral("INT. HALL - DAY"));
    auto two = scene(QStringLiteral("2"));
    two->setAct(QStringLiteral("ACT ONE"));
    two->save();
    auto hall = part(two, 2, QStringLiteral("The hall empties."));
    linePart(line(two, QStringLiteral("2A"), cameraA), hall, 1);
    auto view = report(QStringLiteral("12"), false);
    const auto parts = view->allScriptPartsForScenesOnThisPage();
    ASSERT_EQ(parts.size(), 4);
    EXPECT_EQ(parts.first()->scriptPartUUID(), QStringLiteral("-1"));
    EXPECT_EQ(parts.first()->scriptText(), QStringLiteral("ACT ONE"));
    EXPECT_EQ(parts.last()->scriptPartUUID(), QStringLiteral("-1"));
    EXPECT_EQ(parts.last()->scriptText(), QStringLiteral("END OF ACT ONE"));
    EXPECT_EQ(ReportScriptPage::tempScriptPartID({parts.first()}), -2);
    // The plain page: no lines, the title at the top in Courier 12.
    EXPECT_TRUE(view->cameraLineUUIDs().isEmpty());
    const PdfText pdf = write(*view);
    const auto title = pdf.page(0).findWord(QStringLiteral("Night"));
    ASSERT_TRUE(title);
    EXPECT_LT(title->box.top(), 50);
    EXPECT_FALSE(pdf.page(0).findWord(QStringLiteral("2A")));
    EXPECT_TRUE(pdf.page(0).findPhrase(QStringLiteral("END OF ACT ONE")));
    auto lined = report();
    const PdfText linedPdf = write(*lined);
    // Lined, the title stands at the foot, 20 points clear of the paper's edge.
    const auto linedTitle = linedPdf.page(0).findWord(QStringLiteral("Night"));
    ASSERT_TRUE(linedTitle);
    EXPECT_GT(linedTitle->box.top(), 792 - 35);
    EXPECT_LT(linedTitle->box.bottom(), 792 - 19);
    EXPECT_TRUE(linedPdf.page(0).findWord(QStringLiteral("2A")));
}

TEST_F(ReportScriptPageTest, ALineWithNoSlotInTheBandStandsBesideTheText)
{
    setting(KORVANEShowActionNotesOnLinedScriptFlag, QStringLiteral("1"));
    setting(KORVANEShowDialogueChangesOnLinedScriptFlag, QStringLiteral("1"));
    auto s = scene(QStringLiteral("5"));
    auto action = part(s, 2, QStringLiteral("Everyone runs."));
    auto speech = part(s, 3, QStringLiteral("Go."), QString(), QStringLiteral("MARA"));
    auto l = line(s, QStringLiteral("5A"), cameraA);
    linePart(l, action, 1);
    actionNote(action, l, QStringLiteral("Early"));
    dialogChange(speech, l, QStringLiteral("Leave."));
    // On paper 230 points wide the band between both margins holds no slot: the line stands beside the
    // text, left of it, on the first page with the notes.
    PrintInfo narrow = printInfo(QStringLiteral("narrow"));
    narrow.setPaperSize(QSizeF(230, 792));
    ReportScriptPage view(b.production(), nullptr, page(), QString(), true, 0, narrow, QString());
    ASSERT_EQ(view.pageCount(), 1);
    ASSERT_EQ(view.paperPage(0).lines.size(), 1);
    EXPECT_LT(view.paperPage(0).lines.front().lineAt, view.paperPage(0).parts.front().rect.x());
    EXPECT_EQ(view.paperPage(0).actionNotes.size(), 1);
    EXPECT_EQ(view.paperPage(0).dialogueChanges.size(), 1);
}

TEST_F(ReportScriptPageTest, TheHeaderAndTitleNameTheEpisodeOnceThereAreTwo)
{
    auto s = scene(QStringLiteral("5"));
    part(s, 1, QStringLiteral("INT. BARN - NIGHT"));
    auto action = part(s, 2, QStringLiteral("Rain hammers the tin roof."));
    linePart(line(s, QStringLiteral("5A"), cameraA), action, 1);
    const QString number = b.production()->episodes().front()->episodeNumber();
    ASSERT_FALSE(number.isEmpty());
    struct Case {
        bool secondEpisode;
        bool lined;
        QString header;
        QString title;
    };
    const QString withNumber = QStringLiteral("12 (%1)").arg(number);
    const QString episodeTitle = QStringLiteral("Night Shift Ep %1").arg(number);
    for (const Case &c : {Case{false, true, QStringLiteral("12"), QStringLiteral("Night Shift -")},
                          Case{false, false, QStringLiteral("12"), QStringLiteral("Night Shift -")},
                          Case{true, true, withNumber, episodeTitle},
                          Case{true, false, QStringLiteral("12"), episodeTitle}}) {
        SCOPED_TRACE(c.header.toStdString() + (c.lined ? " lined" : " plain"));
        if (c.secondEpisode && b.production()->totalEpisodes() < 2)
            b.insert<Episode>([](Episode &e) {
                e.setEpisodeNumber(QStringLiteral("2"));
                e.setSortOrder(2);
            });
        auto view = report(QStringLiteral("12"), c.lined);
        const PdfText pdf = write(*view);
        ASSERT_EQ(pdf.pageCount(), 1);
        const auto header = pdf.page(0).findPhrase(c.header);
        ASSERT_TRUE(header);
        // The header stands at the top right.
        EXPECT_LT(header->box.top(), 40);
        EXPECT_GT(header->box.left(), 612 - 200);
        EXPECT_EQ(bool(pdf.page(0).findPhrase(withNumber)), c.header == withNumber);
        const auto title = pdf.page(0).findPhrase(c.title);
        ASSERT_TRUE(title);
        EXPECT_EQ(bool(pdf.page(0).findPhrase(QStringLiteral("Ep %1").arg(number))), c.secondEpisode);
        // Lined at the foot, plain at the top.
        EXPECT_EQ(title->box.top() > 792 - 40, c.lined);
    }
}

TEST_F(ReportScriptPageTest, ADontUseRangeIsMarkedOnEachPageItCovers)
{
    auto s = scene(QStringLiteral("5"));
    part(s, 1, QStringLiteral("INT. BARN - NIGHT"));
    auto first = part(s, 2, QStringLiteral("Rain hammers the tin roof of the barn."));
    auto from =
        part(s, 2, QStringLiteral("The lantern swings on its hook, throwing shadows over the stalls."));
    auto after = part(s, 2, QStringLiteral("The horses stamp and snort in the dark."));
    auto onNext = part(s, 2, QStringLiteral("Mara steps in, soaked to the bone."), QStringLiteral("13"));
    auto last = part(s, 2, QStringLiteral("She shuts the door behind her."), QStringLiteral("13"));
    struct Case {
        QString endsOn;
    };
    // The range opens halfway down `from`; it closes halfway down `after` on the same page, or halfway down
    // `onNext` on the next, when each page marks its own share: page 12 down to its last paragraph's
    // foot, page 13 from its first paragraph's top.
    for (const Case &c : {Case{QStringLiteral("12")}, Case{QStringLiteral("13")}}) {
        SCOPED_TRACE(c.endsOn.toStdString());
        const bool carried = c.endsOn == QLatin1String("13");
        auto l = line(s, carried ? QStringLiteral("5B") : QStringLiteral("5A"), cameraA);
        linePart(l, first, 1, 0);
        linePart(l, from, 8, 0.5);
        linePart(l, carried ? onNext : after, 9, 0.5);
        linePart(l, last, 4, 1);
        const auto redRows = [&](const QString &pageNumber, QRectF &firstRect, QRectF &lastRect,
                                 std::map<QString, QRectF> &rects) {
            auto view = report(pageNumber);
            const auto paper = view->paperPage(0);
            EXPECT_EQ(paper.lines.size(), 1);
            const qreal x = paper.lines.isEmpty() ? 0 : paper.lines.front().lineAt;
            for (const auto &placed : paper.parts)
                rects[placed.scriptPartUUID] = placed.rect;
            firstRect = paper.parts.isEmpty() ? QRectF() : paper.parts.front().rect;
            lastRect = paper.parts.isEmpty() ? QRectF() : paper.parts.back().rect;
            write(*view);
            return rowsOfColour(render(view->printInfo().savingPath(), 0), x, Qt::red);
        };
        const auto mid = [](const QRectF &r) { return std::floor(r.y() + 0.5 * r.height()); };
        QRectF top12, foot12, top13, foot13;
        std::map<QString, QRectF> rects;
        const QList<int> on12 = redRows(QStringLiteral("12"), top12, foot12, rects);
        ASSERT_FALSE(on12.isEmpty());
        EXPECT_NEAR(on12.first(), mid(rects[from->scriptPartUUID()]), 1);
        if (!carried) {
            EXPECT_NEAR(on12.last(), mid(rects[after->scriptPartUUID()]), 1);
        } else {
            EXPECT_NEAR(on12.last(), std::floor(foot12.bottom()), 1);
            const QList<int> on13 = redRows(QStringLiteral("13"), top13, foot13, rects);
            ASSERT_FALSE(on13.isEmpty());
            EXPECT_NEAR(on13.first(), std::floor(top13.y()), 1);
            EXPECT_NEAR(on13.last(), mid(rects[onNext->scriptPartUUID()]), 1);
        }
        // The next case's line replaces this one.
        l.line->setDeletedFlag(true);
        l.line->save();
    }
}

TEST_F(ReportScriptPageTest, ALineRunningOnIntoTheNextSceneEndsWithoutAPointer)
{
    auto five = scene(QStringLiteral("5"));
    part(five, 1, QStringLiteral("INT. BARN - NIGHT"));
    auto rain = part(five, 2, QStringLiteral("Rain hammers the tin roof of the barn."));
    part(five, 2, QStringLiteral("The horses stamp and snort in the dark."));
    auto six = scene(QStringLiteral("6"));
    part(six, 1, QStringLiteral("EXT. YARD - NIGHT"));
    part(six, 2, QStringLiteral("Mud to the ankles."));
    auto seven = scene(QStringLiteral("7"), QStringLiteral("13"));
    part(seven, 2, QStringLiteral("Dawn."), QStringLiteral("13"));
    struct Case {
        std::shared_ptr<Scene> into;
        bool pointer;
    };
    // Into the scene that follows on the page the line runs to the scene's foot; into any other scene it
    // stops 14 points short, on a pointer.
    QList<int> lastRows;
    for (const Case &c : {Case{six, false}, Case{seven, true}}) {
        SCOPED_TRACE(c.into->sceneNumber().toStdString());
        auto l = line(five, c.pointer ? QStringLiteral("5B") : QStringLiteral("5A"), cameraA);
        auto start = linePart(l, rain, 1, 0);
        start->setExtendedIntoSceneUUID(c.into->sceneUUID());
        start->save();
        auto view = report();
        ASSERT_EQ(view->paperPage(0).lines.size(), 1);
        const qreal x = view->paperPage(0).lines.front().lineAt;
        write(*view);
        const QList<int> rows = rowsOfColour(render(view->printInfo().savingPath(), 0), x, Qt::blue);
        ASSERT_FALSE(rows.isEmpty());
        lastRows << rows.last();
        l.line->setDeletedFlag(true);
        l.line->save();
    }
    ASSERT_EQ(lastRows.size(), 2);
    EXPECT_NEAR(lastRows[0] - lastRows[1], 14, 1);
}

// The hand marks print their letters whole in an upright plain face, and a take number from take 2 on stands
// clear of them.
TEST_F(ReportScriptPageTest, HandMarksKeepTheirLettersClearOfTheTakeNumber)
{
    auto s = scene(QStringLiteral("5"));
    part(s, 1, QStringLiteral("INT. BARN - NIGHT"));
    auto first = part(s, 2, QStringLiteral("Rain hammers the tin roof of the barn."));
    auto second = part(s, 2, QStringLiteral("The lantern swings on its hook."));
    auto last = part(s, 2, QStringLiteral("The horses stamp and snort in the dark."));
    for (const auto &[type, letters] : {std::pair{qint64(14), "LH"}, {qint64(15), "RH"}}) {
        SCOPED_TRACE(letters);
        auto l = line(s, QStringLiteral("5A"), cameraA, 1, 12);
        linePart(l, first, 1, 0);
        linePart(l, second, type, 0.5);
        linePart(l, last, 4, 1);
        auto view = report();
        ASSERT_EQ(view->paperPage(0).lines.size(), 1);
        const qreal x = view->paperPage(0).lines[0].lineAt;
        const PdfText pdf = write(*view);
        const auto mark = pdf.page(0).findWord(QString::fromLatin1(letters));
        ASSERT_TRUE(mark) << pdf.page(0).wordsJoined().toStdString();
        EXPECT_NEAR(mark->box.left(), x + 1, 2);
        std::optional<PdfWord> number;
        for (const PdfWord &word : pdf.page(0).findAllWords(QStringLiteral("12")))
            if (std::abs(word.box.left() - mark->box.left()) < 4 &&
                (!number || std::abs(word.box.center().y() - mark->box.center().y()) <
                                std::abs(number->box.center().y() - mark->box.center().y())))
                number = word;
        ASSERT_TRUE(number) << "the take number beside the mark";
        EXPECT_FALSE(number->box.intersects(mark->box.adjusted(0.5, 0.5, -0.5, -0.5)))
            << "letters at " << mark->box.top() << "-" << mark->box.bottom() << ", number at "
            << number->box.top() << "-" << number->box.bottom();
        if (type == 15) {
            EXPECT_FALSE(
                savePdfFirstPage(view->printInfo().savingPath(), QStringLiteral("ReportScriptPage-handmarks"))
                    .isEmpty());
        }
        // The face: never the calligraphic italic the font system offers for a missing name.
        std::unique_ptr<Poppler::Document> document(Poppler::Document::load(view->printInfo().savingPath()));
        ASSERT_TRUE(document);
        for (const Poppler::FontInfo &font : document->fonts())
            EXPECT_FALSE(font.name().contains(QStringLiteral("Z003")) ||
                         font.name().contains(QStringLiteral("Chancery")))
                << font.name().toStdString();
        l.line->setDeletedFlag(true);
        l.line->save();
    }
}

TEST(ReportScriptPageMarks, SquiggleAndWildTrackSteps)
{
    // A squiggle 10 points long: out right at a + 2, back at a + 4; left at a + 6, back at a + 8; right at
    // a + 10 and back along the foot.
    const auto steps = ReportScriptPage::squigglePath(50, 100, 110);
    ASSERT_EQ(steps.size(), 3);
    EXPECT_EQ(steps[0], QPolygonF({QPointF(50, 100), QPointF(53, 102), QPointF(50, 104)}));
    EXPECT_EQ(steps[1], QPolygonF({QPointF(50, 104), QPointF(46, 106), QPointF(50, 108)}));
    EXPECT_EQ(steps[2], QPolygonF({QPointF(50, 108), QPointF(53, 110), QPointF(50, 110)}));
    EXPECT_TRUE(ReportScriptPage::squigglePath(50, 100, 100).isEmpty());
    // A wild track of 20 points: two diamonds meeting on the line at a + 10.
    const auto chain = ReportScriptPage::wildTrackPath(50, 100, 120);
    ASSERT_EQ(chain.size(), 2);
    EXPECT_EQ(chain[0], QPolygonF({QPointF(50, 100), QPointF(55, 105), QPointF(50, 110), QPointF(45, 115),
                                   QPointF(50, 120)}));
    EXPECT_EQ(chain[1], QPolygonF({QPointF(50, 100), QPointF(45, 105), QPointF(50, 110), QPointF(55, 115),
                                   QPointF(50, 120)}));
    // 27 points: a third pair of legs at a + 25, stopping at b 3 points from the line.
    const auto longer = ReportScriptPage::wildTrackPath(50, 100, 127);
    EXPECT_EQ(longer[0].last(), QPointF(53, 127));
    EXPECT_EQ(longer[1].last(), QPointF(47, 127));
}

// A text too wide for its room stops shrinking at 6 points, where it still reads, and wraps there.
TEST(ReportScriptPageMarks, FittingStopsAtTheSmallestSizeThatReads)
{
    EXPECT_EQ(ReportScriptPage::fitText(QStringLiteral("12A"), 10, 28).size, 10);
    EXPECT_LT(ReportScriptPage::fitText(QStringLiteral("112ABC:12"), 10, 28).size, 10);
    EXPECT_EQ(ReportScriptPage::fitText(QString(400, QLatin1Char('W')), 10, 28).size, 6);
    EXPECT_EQ(ReportScriptPage::fitText(QStringLiteral("RED V-Raptor XL Underwater Housing Kit"), 8, 25).size,
              6);
}

} // namespace

// A page of a print of many pages takes what it gathers from the run of its episode: it prints as the same
// page reading its own, word for word and pixel for pixel, with notes, a first-shot note, changes, two scenes
// and a scene of another page beside them.
TEST_F(ReportScriptPageTest, APageOfARunPrintsAsThePageReadAlone)
{
    setting(KORVANEShowActionNotesOnLinedScriptFlag, QStringLiteral("1"));
    setting(KORVANEShowDialogueChangesOnLinedScriptFlag, QStringLiteral("1"));
    setting(QStringLiteral("KORVANEFirstShotActionNoteColor"), QStringLiteral("#00ff00"));
    auto other = scene(QStringLiteral("4"), QStringLiteral("11"));
    part(other, 2, QStringLiteral("Elsewhere on another page."));
    auto s = scene(QStringLiteral("5"));
    part(s, 1, QStringLiteral("INT. BARN - NIGHT"));
    auto action = part(s, 2, QStringLiteral("Mara shuts the door."));
    auto speech = part(s, 3, QStringLiteral("Nobody leaves tonight."), QString(), QStringLiteral("MARA"));
    auto t = scene(QStringLiteral("6"));
    part(t, 1, QStringLiteral("EXT. YARD - NIGHT"));
    auto yard = part(t, 2, QStringLiteral("Wind across the yard."));
    auto l = line(s, QStringLiteral("5A"), cameraA);
    linePart(l, action, 1);
    auto m = line(t, QStringLiteral("6A"), cameraB, 2, 3);
    linePart(m, yard, 2, 0.5);
    actionNote(action, l, QStringLiteral("Door slams early"));
    auto first = actionNote(yard, m, QStringLiteral("Gust on the first take"));
    first->setFirstShotFlag(1);
    first->save();
    dialogChange(speech, l, QStringLiteral("Nobody goes out tonight."));

    auto alone = report();
    const PdfText aloneText = write(*alone);
    const LinedScriptRun run(*b.production(), b.episodeUUID());
    ReportScriptPage inRun(b.production(), nullptr, page(), QString(), true, 0,
                           printInfo(QStringLiteral("run")), QString(), &run);
    const PdfText runText = write(inRun);
    ASSERT_GE(aloneText.pageCount(), 1);
    ASSERT_EQ(runText.pageCount(), aloneText.pageCount());
    EXPECT_EQ(inRun.actionNoteUUIDs(), alone->actionNoteUUIDs());
    EXPECT_EQ(inRun.dialogueChangeUUIDs(), alone->dialogueChangeUUIDs());
    EXPECT_EQ(inRun.cameraLineUUIDs(), alone->cameraLineUUIDs());
    EXPECT_TRUE(runText.page(0).findPhrase(QStringLiteral("Gust on the first take")));
    for (int p = 0; p < runText.pageCount(); ++p) {
        EXPECT_EQ(runText.page(p).wordsJoined(), aloneText.page(p).wordsJoined()) << p;
        EXPECT_TRUE(render(inRun.printInfo().savingPath(), p) == render(alone->printInfo().savingPath(), p))
            << p;
    }
}

// A scene number is printed twice in boxes 50 x 12 beside its heading: whole when it fits, cut at the box's
// right edge when it is wider, with nothing of it beyond.
TEST_F(ReportScriptPageTest, SceneNumbersStayWithinTheirBoxes)
{
    struct Case {
        const char *number;
        bool cut;
    };
    // A narrow action column leaves room right of the right-hand box.
    auto action = b.production()->scriptElementForPartType(2);
    ASSERT_TRUE(action);
    action->setRightIndent(action->leftIndent() + 4);
    action->save();
    b.production()->retainScriptElementsAll(b.production()->scriptElements());
    for (const Case c : {Case{"7", false}, Case{"104B", false}, Case{"1234567890AB", true}}) {
        SCOPED_TRACE(c.number);
        auto s = scene(QString::fromLatin1(c.number));
        part(s, 1, QStringLiteral("INT. BARN - NIGHT"));
        part(s, 2, QStringLiteral("Rain hammers the tin roof."));
        auto view = report();
        const PdfText pdf = write(*view);
        const auto placed = view->paperPage(0).parts;
        ASSERT_EQ(placed.size(), 2);
        const QRectF heading = placed[0].rect;
        const qreal rightBox = heading.x() + placed[1].rect.width() + 36;
        const QImage image = render(view->printInfo().savingPath(), 0);
        // The darkest pixel of the heading's band between x0 and x1 (points).
        const auto darkest = [&](qreal x0, qreal x1) {
            int lowest = 255;
            for (int y = int(heading.y() * 2); y < int((heading.y() + 12) * 2); ++y)
                for (int x = int(x0 * 2); x < std::min(int(x1 * 2), image.width()); ++x)
                    lowest = std::min(lowest, qGray(image.pixel(x, y)));
            return lowest;
        };
        EXPECT_LT(darkest(rightBox, rightBox + 50), 128);
        EXPECT_EQ(darkest(rightBox + 50.5, rightBox + 100), 255);
        if (!c.cut) {
            const auto number = pdf.page(0).findWord(QString::fromLatin1(c.number));
            ASSERT_TRUE(number);
            EXPECT_LT(number->box.right(), heading.x());
        }
        s->setDeletedFlag(true);
        s->save();
    }
}

TEST_F(ReportScriptPageTest, ScriptLinesStandLetterForLetterWhereTheTextEngineSetsThem)
{
    // Indents that put the lines at fractions of a point.
    setIndent(2, 1.537);
    setIndent(3, 2.4871);
    b.production()->retainScriptElementsAll(b.production()->scriptElements());
    auto s = scene(QStringLiteral("14"));
    // Each part one line of the page: its text, and for a speech its cue line first.
    QHash<QString, QStringList> linesOfPart;
    const auto add = [&](qint64 type, const QString &text, const QString &character = QString()) {
        auto made = part(s, type, text, QString(), character);
        linesOfPart[made->scriptPartUUID()] =
            character.isEmpty() ? QStringList{text}
                                : QStringList{QString(11, QLatin1Char(' ')) + character, text};
    };
    add(1, QStringLiteral("EXT. QUARRY #4 - DAWN (1987)"));
    add(2, QStringLiteral("Dust hangs; the foreman's whistle -- twice -- then quiet."));
    add(2, QStringLiteral("She reads: \"100% of 3/4 = 75?\" [sic] & grins at {it}."));
    add(2, QStringLiteral("Two  spaces,   three,    four~ `ticks` ^carets^ |bars|"));
    // not plain ASCII: written by the text drawing itself
    add(2, QStringLiteral("Caf\u00e9 au lait \u2014 \u00fcber alles, na\u00efve."));
    add(3, QStringLiteral("Keep the drill running, Ana!"), QStringLiteral("FOREMAN"));
    auto view = report();
    const PdfText printed = write(*view);
    ASSERT_TRUE(printed.isValid()) << printed.error().toStdString();
    const auto placed = view->paperPage(0).parts;
    ASSERT_EQ(placed.size(), linesOfPart.size());

    // The same lines written by the painter's own text drawing, each at the baseline its part's box gives.
    const QString referencePath = b.folder() + QStringLiteral("/reference.pdf");
    {
        QPdfWriter writer(referencePath);
        writer.setResolution(72);
        writer.setPageSize(QPageSize(printed.page(0).size, QPageSize::Point));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        painter.setFont(scriptCourierFont(11));
        const qreal ascent = QFontMetricsF(painter.font(), &writer).ascent();
        for (const auto &part : placed) {
            const QStringList lines = linesOfPart.value(part.scriptPartUUID);
            ASSERT_EQ(part.lineCount, lines.size());
            for (qsizetype i = 0; i < lines.size(); ++i)
                painter.drawText(QPointF(part.rect.x(), part.rect.y() + 11 * qreal(i) + ascent), lines.at(i));
        }
    }
    const PdfText reference = PdfText::load(referencePath);
    ASSERT_TRUE(reference.isValid());
    ASSERT_GE(reference.page(0).words.size(), 40);
    for (const PdfWord &word : reference.page(0).words) {
        SCOPED_TRACE(word.text.toStdString());
        const QList<PdfWord> &words = printed.page(0).words;
        const bool found = std::any_of(words.cbegin(), words.cend(), [&](const PdfWord &w) {
            return w.text == word.text && std::abs(w.box.left() - word.box.left()) < 0.001 &&
                   std::abs(w.box.right() - word.box.right()) < 0.001 &&
                   std::abs(w.box.top() - word.box.top()) < 0.001 &&
                   std::abs(w.box.bottom() - word.box.bottom()) < 0.001;
        });
        EXPECT_TRUE(found) << "at " << word.box.left() << ", " << word.box.top();
    }
    // A fractional indent starts the action lines off the whole points.
    EXPECT_NE(placed[1].rect.x(), std::floor(placed[1].rect.x()));
}
