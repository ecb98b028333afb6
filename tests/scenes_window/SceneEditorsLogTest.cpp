#include "SceneWindowFixture.h"

#include "platform/appkit/PrintInfo.h"
#include "platform/data/Constants.h"
#include "reports/ReportEditorLog.h"
#include "support/PdfText.h"

#include "support/TempDir.h"

#include <QPrinter>

// The editor's log of a scene, printed through the print panel to a PDF and read back: a row per completed
// clip in face-sheet order over as many pages as it needs, wild tracks included and takes not cut yet left
// out, each page titled and numbered, the slate shown at the top of each page; the shared page set-up is
// left as it was.
TEST_F(SceneWindowTest, EditorsLogOfAScene)
{
    b().production()->setSettingValueForKey(QStringLiteral("LETTER"), QXPaperSize);
    auto scene = addScene(QStringLiteral("12"));
    auto other = addScene(QStringLiteral("13"));
    auto shootDay = b().addShootDay(1);
    auto shot = b().addShot(scene, shootDay, QStringLiteral("12A"));
    auto camera = addCamera(shot, QStringLiteral("A"));
    for (int take = 1; take <= 50; ++take) {
        ClipFields fields;
        fields.status = take == 3 ? QStringLiteral("Circle") : QStringLiteral("Active");
        fields.recordedTime = 60 + take;
        fields.soundRoll = QStringLiteral("S7");
        fields.selectComments = take == 3 ? QStringLiteral("Director's favourite") : QString();
        addCameraClip(b().addTake(shot, take), camera, fields);
    }
    auto wild = b().addShot(scene, shootDay, QStringLiteral("WT1"), Shot::wildTrack());
    addCameraClip(b().addTake(wild, 1), addCamera(wild));
    ClipFields uncut;
    uncut.selectComments = QStringLiteral("Still rolling");
    auto rolling = b().addShot(scene, shootDay, QStringLiteral("12B"));
    addCameraClip(b().addTake(rolling, 1), addCamera(rolling), uncut);
    b().db()->exec(
        QStringLiteral("UPDATE tblClip SET TakeComplete = 0 WHERE SelectComments = 'Still rolling'"));
    auto elsewhere = b().addShot(other, shootDay, QStringLiteral("13A"));
    addCameraClip(b().addTake(elsewhere, 1), addCamera(elsewhere));
    Document *document = openBuilt();
    auto *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    const PrintInfo before = PrintInfo::shared();
    TempDir out;
    const QString path = out.filePath(QStringLiteral("log.pdf"));
    QString jobTitle;
    QMarginsF margins;
    runner().answerWith([&](const ModalRequest &request) {
        EXPECT_EQ(request.kind, ModalRequest::Kind::PrintPanel);
        auto *printer = request.extra.value(QStringLiteral("printer")).value<QPrinter *>();
        if (!printer)
            return 0;
        jobTitle = printer->docName();
        // The shared page set-up while the job runs is the report's own.
        const PrintInfo &shared = PrintInfo::shared();
        margins =
            QMarginsF(shared.leftMargin(), shared.topMargin(), shared.rightMargin(), shared.bottomMargin());
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
        return 1;
    });

    window->menuRSEditorsLog(nullptr);
    EXPECT_TRUE(jobTitle.endsWith(QStringLiteral("Editors Log Scene 12"))) << jobTitle.toStdString();
    EXPECT_EQ(margins, QMarginsF(45, 20, 35, 30));
    // The report's paper and margins stay on the shared page set-up after the job; the rest is as it was.
    PrintInfo kept = before;
    kept.setPaperSize(PrintInfo::letterPaperSize());
    kept.setMargins(20, 30, 45, 35);
    EXPECT_EQ(PrintInfo::shared(), kept);
    const PdfText pdf = PdfText::load(path);
    ASSERT_TRUE(pdf.isValid()) << pdf.error().toStdString();
    ASSERT_EQ(pdf.pageCount(), 2);
    EXPECT_EQ(pdf.page(0).size, QSizeF(612, 792));
    for (int page = 0; page < 2; ++page) {
        EXPECT_TRUE(pdf.page(page).findPhrase(QStringLiteral("EDITOR'S LOG FOR SCENE 12")));
        EXPECT_TRUE(pdf.page(page).findPhrase(QStringLiteral("Page %1 of 2").arg(page + 1)));
        EXPECT_TRUE(pdf.page(page).findWord(QStringLiteral("Comments")));
        EXPECT_FALSE(pdf.page(page).findWord(QStringLiteral("13A"))) << "another scene's slate";
    }
    EXPECT_TRUE(pdf.page(0).findPhrase(QStringLiteral("Director's favourite")));
    EXPECT_TRUE(pdf.page(0).findWord(QStringLiteral("1:03")));
    EXPECT_TRUE(pdf.page(1).findWord(QStringLiteral("1:50")));
    // The slate opens each page; the takes run 1 to 50.
    EXPECT_EQ(pdf.page(0).findAllWords(QStringLiteral("12A")).size(), 1);
    EXPECT_EQ(pdf.page(1).findAllWords(QStringLiteral("12A")).size(), 1);
    EXPECT_TRUE(pdf.page(0).findWord(QStringLiteral("1")));
    EXPECT_TRUE(pdf.page(1).findWord(QStringLiteral("50")));
    EXPECT_GE(pdf.pageOfWord(QStringLiteral("WT1")), 0) << "a wild track of the scene";
    EXPECT_GE(pdf.pageOfWord(QStringLiteral("n/a")), 0) << "a wild track has no camera roll";
    // A take not cut yet has no row: it is named only in the note under the rows of what is left out.
    const int last = pdf.pageCount() - 1;
    const auto note =
        pdf.page(last).findPhrase(QStringLiteral("1 take clip of this scene is not marked Complete"));
    ASSERT_TRUE(note) << pdf.page(last).wordsJoined().toStdString();
    EXPECT_TRUE(pdf.page(last).wordsJoined().contains(
        QStringLiteral("Not marked Complete: scene 12, slate 12B take 1")))
        << pdf.page(last).wordsJoined().toStdString();
    for (int page = 0; page < pdf.pageCount(); ++page)
        for (const PdfWord &word : pdf.page(page).findAllWords(QStringLiteral("12B")))
            EXPECT_TRUE(page == last && word.box.top() >= note->box.top()) << "a row of the take not cut yet";
    EXPECT_EQ(pdf.pageOfWord(QStringLiteral("rolling")), -1);
}
