// A lined script page as the book prints it, rendered from its PDF: four cameras over a scene, two of them
// sharing their slate heading, a squiggle, a don't-use range, an eye line, an action note and a dialogue
// change. Saved as docs/screenshots/ReportScriptPage.png when KORVANE_SCREENSHOTS is set.

#include "LinedFixture.h"

#include "reports/ReportFacingPage.h"
#include "support/LongDayFixture.h"
#include "support/PdfPagePicture.h"

namespace {

class LinedScreenshotTest : public LinedFixture {};

TEST_F(LinedScreenshotTest, ALinedPageWithFourCamerasAndItsNotes)
{
    setting(KORVANEShowActionNotesOnLinedScriptFlag, QStringLiteral("1"));
    setting(KORVANEShowDialogueChangesOnLinedScriptFlag, QStringLiteral("1"));
    auto cameraC = cameraType(QStringLiteral("C"), 3, QStringLiteral("#008000"));
    auto cameraD = cameraType(QStringLiteral("D"), 4, QStringLiteral("#800080"));
    auto s = scene(QStringLiteral("14"));
    auto heading = part(s, 1, QStringLiteral("INT. SIGNAL BOX - NIGHT"));
    auto opening =
        part(s, 2,
             QStringLiteral("Rain streams down the windows. HARLAN (60s) works the levers one by one, "
                            "checking each against the diagram pinned above the desk."));
    auto cue = part(s, 3, QStringLiteral("Night mail's late again. Third time this week."), QString(),
                    QStringLiteral("HARLAN"));
    auto door =
        part(s, 2,
             QStringLiteral("The door bangs open. MAEVE (20s), soaked, stamps the cold from her boots and "
                            "drops a satchel on the desk."));
    auto reply =
        part(s, 3, QStringLiteral("It's the points at Carrow. Frozen solid. Nobody's coming tonight."),
             QString(), QStringLiteral("MAEVE"));
    auto closing = part(s, 2, QStringLiteral("Harlan looks at the clock, then at the dark line of track."));
    part(s, 4, QStringLiteral("CUT TO:"));

    // 14A on cameras A and B side by side: one shared heading.
    auto wideA = line(s, QStringLiteral("14A"), cameraA, 1);
    linePart(wideA, heading, 1);
    linePart(wideA, closing, 4, 1.0);
    auto cameraOnB = b.insert<Camera>([&](Camera &c) {
        c.setShotUUID(wideA.shot->shotUUID());
        c.setCameraTypeUUID(cameraB->cameraTypeUUID());
    });
    b.insert<CameraSetting>([&](CameraSetting &c) {
        c.setCameraUUID(cameraOnB->cameraUUID());
        c.setShotLookTypeUUID(lookOfZone(1)->shotLookTypeUUID());
    });
    auto lineB = b.insert<CameraLine>([&](CameraLine &cl) {
        cl.setCameraUUID(cameraOnB->cameraUUID());
        cl.setTakeUUID(wideA.take->takeUUID());
    });
    const Lined wideB{wideA.shot, cameraOnB, lineB, wideA.take};
    linePart(wideB, opening, 1);
    linePart(wideB, door, 2); // off camera while Maeve comes in
    linePart(wideB, reply, 1);
    linePart(wideB, closing, 4, 0.5);
    // 14B take 3 on camera C: a don't-use range over the door and an eye line.
    auto closeC = line(s, QStringLiteral("14B"), cameraC, 2, 3);
    linePart(closeC, cue, 1);
    linePart(closeC, door, 8, 0.1);
    linePart(closeC, door, 9, 0.9);
    linePart(closeC, reply, 11, 0.3);
    linePart(closeC, closing, 4, 0.2);
    // 14C on camera D: line and squiggle, over the reply.
    auto insertD = line(s, QStringLiteral("14C"), cameraD, 3);
    linePart(insertD, door, 3, 0.5);
    linePart(insertD, reply, 4, 1.0);

    actionNote(door, wideA, QStringLiteral("Door bangs before cue on take 1; fixed for take 2."));
    dialogChange(reply, closeC, QStringLiteral("It's the points at Carrow. Nobody's coming."));

    auto view = report();
    const PdfText pdf = write(*view);
    // Four lines and the notes need more room than there is beside the text: the page is lined across it in
    // the whole band, on one page.
    ASSERT_EQ(pdf.pageCount(), 1);
    EXPECT_EQ(pdf.page(0).findAllWords(QStringLiteral("14A")).size(), 1);
    EXPECT_TRUE(pdf.page(0).findWord(QStringLiteral("14B:3")));
    EXPECT_TRUE(pdf.page(0).findPhrase(QStringLiteral("Door bangs before cue")));
    ASSERT_EQ(view->paperPage(0).lines.size(), 4);
    for (const auto &placed : view->paperPage(0).lines)
        EXPECT_EQ(placed.lineAt, 118 + 20 * placed.slot);
    EXPECT_FALSE(
        savePdfFirstPage(view->printInfo().savingPath(), QStringLiteral("ReportScriptPage")).isEmpty());
}

// A lined page of a long day: a long production title, camera types with long names, a long wrapped scene
// heading, long action and a long action note, three cameras over it, and takes commented at length. On
// Letter and A4 the lined page and its facing page read cleanly: no slate heading on the script's text, no
// footer in the margin; the key names every type whole. Saved as
// docs/screenshots/ReportScriptPage-long-day.png.
TEST_F(LinedScreenshotTest, ALinedPageOfALongDay)
{
    b.production()->setTitle(LongDayFixture::longTitle());
    b.production()->save();
    setting(KORVANEShowActionNotesOnLinedScriptFlag, QStringLiteral("1"));
    const QStringList types = LongDayFixture::cameraTypeTitles();
    auto first = cameraType(types.at(0), 3, QStringLiteral("#008000"));
    auto second = cameraType(types.at(1), 4, QStringLiteral("#800080"));
    auto third = cameraType(QStringLiteral("Steadicam"), 5, QStringLiteral("#C06000"));
    auto s = scene(QStringLiteral("14"));
    auto heading =
        part(s, 1, QStringLiteral("EXT. HARBOUR WALL, THE OLD LIGHTHOUSE STEPS AND THE FERRY RAMP - NIGHT"));
    auto action = part(s, 2, LongDayFixture::words(120));
    auto cue = part(s, 3, LongDayFixture::words(40), QString(), QStringLiteral("MARGARET"));
    auto closing = part(s, 2, LongDayFixture::words(60));
    auto wide = line(s, QStringLiteral("14A"), first, 1);
    linePart(wide, heading, 1);
    linePart(wide, closing, 4, 1.0);
    auto close = line(s, QStringLiteral("14B"), second, 2, 3);
    linePart(close, action, 1);
    linePart(close, cue, 3, 0.5);
    auto moving = line(s, QStringLiteral("14C"), third, 3);
    linePart(moving, cue, 1);
    linePart(moving, closing, 2, 0.6);
    actionNote(action, wide, LongDayFixture::words(45));
    for (const Lined *lined : {&wide, &close, &moving})
        clip(*lined, lined->take, QStringLiteral("Circle"), LongDayFixture::words(70));

    for (const char *paper : {"LETTER", "A4"}) {
        SCOPED_TRACE(paper);
        setting(QXPaperSize, QString::fromLatin1(paper));
        auto view = report();
        const PdfText pdf = write(*view);
        ASSERT_GE(pdf.pageCount(), 1);
        for (const QString &type : {types.at(0), types.at(1), QStringLiteral("Steadicam")})
            EXPECT_TRUE(pdf.page(0).findPhrase(type)) << type.toStdString();
        // The lined page keeps 20 points clear at each edge of the paper, whatever the set-up's margins.
        const QList<OverprintFinding> findings = findingsOnLinedPage(view->printInfo().savingPath());
        EXPECT_TRUE(findings.isEmpty()) << describeOverprints(findings).toStdString();
        QStringList included;
        ReportFacingPage facing(b.production(), nullptr, page(), QString(), included, 0,
                                printInfo(QStringLiteral("facing %1").arg(QString::fromLatin1(paper))));
        const PdfText facingPdf = write(facing);
        ASSERT_GE(facingPdf.pageCount(), 1);
        EXPECT_TRUE(facingPdf.page(0).findWord(QStringLiteral("14C")));
        const PrintInfo &facingInfo = facing.printInfo();
        EXPECT_TRUE(printsCleanly(
            facingInfo.savingPath(),
            {.margins = QMarginsF(
                 facingInfo.leftMargin(), facingInfo.topMargin(),
                 std::min(facingInfo.rightMargin(), pdf.page(0).size.width() - facingInfo.leftMargin() - 540),
                 facingInfo.bottomMargin())}));
        if (paper == std::string("LETTER")) {
            EXPECT_FALSE(
                savePdfFirstPage(view->printInfo().savingPath(), QStringLiteral("ReportScriptPage-long-day"))
                    .isEmpty());
        }
    }
}

// Nine camera types over a page of script full to its foot: the key takes two rows above the production
// title, and the script's text ends above both; nothing stands in the paper's last 20 points.
TEST_F(LinedScreenshotTest, AKeyOfTwoRowsStandsAboveTheTitleAndBelowTheText)
{
    auto s = scene(QStringLiteral("9"));
    auto first = part(s, 2, QStringLiteral("The harbour at dawn."));
    for (int i = 1; i <= 80; ++i)
        part(s, 2, QStringLiteral("Para%1 walks along the harbour wall.").arg(i));
    QStringList slates;
    for (int i = 0; i < 9; ++i) {
        const QString slate = QStringLiteral("9%1").arg(QChar(u'A' + i));
        auto type = cameraType(QStringLiteral("Cam %1").arg(i + 1), 10 + i,
                               QStringLiteral("#0080%1").arg(i * 10 + 10));
        linePart(line(s, slate, type), first, 1);
        slates << slate;
    }
    auto view = report();
    const PdfText pdf = write(*view);
    ASSERT_GE(pdf.pageCount(), 2) << "the script runs on over its page";
    // Nine lines are more than the room beside the text holds: across it, every one on the first page.
    for (int i = 1; i <= 9; ++i)
        EXPECT_TRUE(pdf.page(0).findPhrase(QStringLiteral("Cam %1 -").arg(i))) << i;
    for (const QString &slate : std::as_const(slates))
        EXPECT_TRUE(pdf.page(0).findWord(slate)) << slate.toStdString();
    const QList<OverprintFinding> findings = findingsOnLinedPage(view->printInfo().savingPath());
    EXPECT_TRUE(findings.isEmpty()) << describeOverprints(findings).toStdString();
}

} // namespace
