// The import driver end to end: the revisions window's Import button, the open panel, the parser on the
// window's queue, the preview, the import into the revision, the reports and the closing step, with the
// scripted modal runner answering every question.

#include "RevisionsFixture.h"

#include "app/MainWindow.h"
#include "breakdown/CharactersWindowController.h"
#include "lining/FullScriptWindowController.h"
#include "platform/data/records/Character.h"
#include "platform/data/records/Participant.h"
#include "platform/util/PendingOperations.h"
#include "platform/util/StringCipher.h"
#include "platform/util/parsers/KorvaneEncryptedScript.h"
#include "platform/util/parsers/PDFParsedScript.h"
#include "platform/util/parsers/PdfReaderProcess.h"
#include "platform/util/parsers/XMLParsedScript.h"
#include "scenes/SceneWindowController.h"
#include "script/ImportProgressSheet.h"
#include "support/RunawayPdf.h"
#include "support/Screenshot.h"
#include "support/TempDir.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>

namespace {

QString lighthouseFdx()
{
    return fixturePath(QStringLiteral("scripts/lighthouse.fdx"));
}

// The runner takes its answers in the order they were queued, so a test queues one for each
// question it expects, in the order they come, before it clicks Import. The fixture records the
// status texts and counts finished imports through the connections made by openOnNewest().
class ImportDriver : public RevisionsTest {
protected:
    void TearDown() override
    {
        // Some tests set the cipher key, which the fixture does not hold itself. It is replaced
        // here so that it does not carry over into the next test.
        setCipherKey({});
        RevisionsTest::TearDown();
    }

    // Opens the window with the newest revision selected and records its status texts.
    void openOnNewest()
    {
        openWindow();
        window->selectRow(int(window->scriptRevisions().size()) - 1);
        // Connected before the Import click, so the very first text of a run is recorded. Call
        // openOnNewest() once for each window: a second call would connect again and count
        // everything twice.
        QObject::connect(window, &ScriptRevisionsWindowController::statusShown,
                         [this](const QString &text) { statuses << text; });
        QObject::connect(window, &ScriptRevisionsWindowController::importFinished, [this] { ++finished; });
    }

    // Queues the preview's answer: Proceed (1) or Cancel (0), clicking the button.
    void answerPreview(bool proceed, const QString &screenshot = {})
    {
        // The test fails here if the preview comes out of turn, because the answer checks which
        // window asks. A request without a dialog gets 0, the same as Cancel.
        runner().answerWith([this, proceed, screenshot](const ModalRequest &request) {
            EXPECT_EQ(request.name, QStringLiteral("FullScriptWindowController"));
            EXPECT_EQ(request.title, QStringLiteral("Preview Script Import"));
            auto *dialog = qobject_cast<QDialog *>(request.widget);
            if (!dialog)
                return 0;
            // Set nowhere else, so a test can tell from it that no preview was shown.
            previewed = true;
            if (!screenshot.isEmpty()) {
                EXPECT_FALSE(saveScreenshot(dialog, screenshot).isEmpty());
            }
            QTest::mouseClick(dialog->findChild<QPushButton *>(proceed ? "cmdProceed" : "cmdCancel"),
                              Qt::LeftButton);
            // The result comes from the dialog after the click, so the button itself is tested and
            // not just the runner's answer.
            return dialog->result();
        });
    }

    // The road a user walks with a printed script: the first revision, Import, the file, the options sheet
    // proceeded from, the preview accepted; the first import of a single production ends in the characters
    // window, which is closed.
    void importFirstPrint(const QString &path)
    {
        // Queues four answers in the order the questions come: file, options sheet, preview,
        // characters window. It returns without waiting for the end, so callers wait for
        // `finished` themselves.
        addRevision(1, QStringLiteral("WHITE"));
        openOnNewest();
        runner().answerPanel(path);
        runner().answerWith([](const ModalRequest &request) {
            auto *sheet = qobject_cast<QDialog *>(request.widget);
            QTest::mouseClick(sheet->findChild<QPushButton *>("cmdProceed"), Qt::LeftButton);
            return sheet->result();
        });
        answerPreview(true);
        runner().answerWith([](const ModalRequest &request) {
            if (auto *dialog = qobject_cast<QDialog *>(request.widget))
                dialog->reject();
            return 0;
        });
        QTest::mouseClick(window->cmdRevisionImport, Qt::LeftButton);
    }

    // Imports `path`: the open panel answers it, the preview proceeds; waits for the import's end.
    bool importFile(const QString &path)
    {
        runner().answerPanel(path);
        answerPreview(true);
        QTest::mouseClick(window->cmdRevisionImport, Qt::LeftButton);
        // The wait is for a count above 0, so `finished` must be 0 beforehand. A test that imports
        // twice resets it, or the second wait would return at once.
        return waitFor([this] { return finished > 0; }, 10000);
    }

    // Runs the event loop until the runner was asked something with that message (or title).
    bool waitForAsked(const QString &text, int timeoutMs = 10000)
    {
        return waitFor(
            [&] {
                // Looks through everything asked since the runner began recording, not just the
                // newest request. A text that was already shown earlier in the test satisfies it
                // immediately.
                for (const ModalRequest &r : runner().asked())
                    if (r.message == text || r.title == text)
                        return true;
                return false;
            },
            timeoutMs);
    }

    // Lists the scenes in the order the production returns them, so a comparison with this list
    // checks the order as well as the numbers.
    QStringList currentSceneNumbers()
    {
        RecordList<Scene> scenes;
        document->currentProduction()->retainScenesCurrentForEpisodeUUID(scenes, window->episodeUUID());
        QStringList numbers;
        for (const auto &scene : scenes)
            numbers << scene->sceneNumber();
        document->currentProduction()->releaseScenesAlsoDeleting(scenes, false);
        return numbers;
    }

    // A picture of the tables an import writes to, taken before and after a run that must leave
    // nothing behind. It reads the open document's database, so call it once the window is open.
    QStringList allRows()
    {
        QStringList rows;
        for (const QString table : {"tblScene", "tblScriptPart", "tblScriptRevision", "tblCharacter",
                                    "tblCharacterInScene", "tblEighthsChanged"}) {
            Statement st = document->database()->prepare(QStringLiteral("SELECT * FROM %1").arg(table));
            while (st.step()) {
                QStringList values;
                for (int c = 0; c < st.columnCount(); ++c)
                    values << st.text(c);
                rows << values.join(QLatin1Char('|'));
            }
        }
        // Sorted because the queries ask for no order, and two equal states must give equal lists.
        rows.sort();
        return rows;
    }

    // Imports the lighthouse script, runs `during` at the run's first step, and waits for `done` (by default
    // the end of the import).
    void importWith(const std::function<void()> &during, std::function<bool()> done = {});
    // Null while no import is running behind its sheet.
    ImportProgressSheet *importSheet() const;

    QStringList statuses;
    // Counts the importFinished signal, which also comes after a failed or cancelled import. It
    // does not mean success by itself.
    int finished = 0;
    bool previewed = false;
};

TEST_F(ImportDriver, ScreenplayXmlIsParsedPreviewedAndImported)
{
    auto white = addRevision(1, QStringLiteral("WHITE"));
    openOnNewest();
    runner().answerPanel(lighthouseFdx());
    answerPreview(true, QStringLiteral("FullScriptWindowController"));
    QTest::mouseClick(window->cmdRevisionImport, Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return finished > 0; }, 10000));
    // No answer is left over, so every question the test prepared for was really asked.
    EXPECT_EQ(runner().pendingAnswers(), 0);
    EXPECT_TRUE(previewed);
    EXPECT_EQ(currentSceneNumbers(), (QStringList{"1", "2", "3", "4"}));
    EXPECT_FALSE(window->scriptRevisions().front()->importDate().isEmpty());
    // A revision takes one import: its own Import button goes off, while adding the next revision
    // stays possible.
    EXPECT_FALSE(window->cmdRevisionImport->isEnabled());
    EXPECT_TRUE(window->cmdRevisionAdd->isEnabled());
    // The copy made before the import, beside the file.
    EXPECT_TRUE(QFile::exists(QFileInfo(b().path()).absolutePath() + "/Harbour BEFORE WHITE.korvaneqx"));
    EXPECT_EQ(UserDefaults::standard().stringForKey("LastScriptImportLocation"),
              QFileInfo(lighthouseFdx()).absolutePath());
    // The progress, in order: reading, each scene parsed, each scene imported, pages counted, cleared.
    ASSERT_GE(statuses.size(), 4);
    EXPECT_EQ(statuses.front(), "Reading File...");
    const qsizetype parsing = statuses.indexOf("Parsing Scene 1...");
    const qsizetype importing = statuses.indexOf("Importing Scene 1...");
    qsizetype calculating = -1;
    // Keeps the first such text. Just the start is compared, because the scene number follows it.
    for (qsizetype i = 0; i < statuses.size(); ++i)
        if (statuses.at(i).startsWith("Calculating Pages - Scene: ") && calculating < 0)
            calculating = i;
    // Index 0 is "Reading File...", so parsing must come after it; a text that was never shown
    // would give -1 and fail here too.
    EXPECT_GT(parsing, 0) << statuses.join(" / ").toStdString();
    EXPECT_GT(importing, parsing) << statuses.join(" / ").toStdString();
    EXPECT_GT(calculating, importing) << statuses.join(" / ").toStdString();
    EXPECT_EQ(statuses.back(), QString());
    // The first import of a single production ends without the completion message, in the characters window.
    for (const ModalRequest &r : runner().asked())
        EXPECT_NE(r.message, "The script has been imported.");
    EXPECT_NE(document->windowControllerOfType<CharactersWindowController>(), nullptr);
}

TEST_F(ImportDriver, ALaterImportReportsScenesNotInTheScriptAndSaysItIsDone)
{
    auto white = addRevision(1, QStringLiteral("WHITE"), QStringLiteral("01/02/2026"));
    // The script has scenes 1 to 4. Scene 1 is found again, while 9 and 10 are not and must be
    // reported, 9 before 10 by number where sorting as text would put 10 first.
    addScene("1", 8, white->scriptRevisionUUID());
    addScene("9", 8, white->scriptRevisionUUID());
    addScene("10", 8, white->scriptRevisionUUID());
    addRevision(2, QStringLiteral("BLUE"));
    openOnNewest();
    runner().answerPanel(lighthouseFdx());
    answerPreview(true);
    runner().answer(1); // the report of scenes not in the script
    QTest::mouseClick(window->cmdRevisionImport, Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return finished > 0; }, 10000));
    bool reported = false;
    for (const ModalRequest &r : runner().asked()) {
        if (r.title == "Scenes Not in the Script") {
            reported = true;
            EXPECT_EQ(r.message, "These current scenes are not in the new script:\n9,10");
        }
    }
    EXPECT_TRUE(reported);
    // The completion comes last, after the report, and as a popover, for which no answer is
    // queued.
    EXPECT_EQ(runner().lastAsked().kind, ModalRequest::Kind::Popover);
    EXPECT_EQ(runner().lastAsked().message, "The script has been imported.");
    EXPECT_EQ(document->windowControllerOfType<CharactersWindowController>(), nullptr);
}

TEST_F(ImportDriver, CompressedScreenplayXmlAndItsRawForm)
{
    // One file is the compressed form, the other the same script as plain XML. Both go in under
    // the compressed extension, so the parser has to tell them apart by their content.
    for (const QString name : {"lighthouse.mmx", "lighthouse-mmx.xml"}) {
        SCOPED_TRACE(name.toStdString());
        TempDir copy;
        // Imported under the extension of the compressed kind either way.
        const QString path = copy.filePath("lighthouse.mmx");
        ASSERT_TRUE(QFile::copy(fixturePath("scripts/" + name), path));
        auto revision = addRevision(1, QStringLiteral("WHITE"));
        openOnNewest();
        ASSERT_TRUE(importFile(path));
        EXPECT_EQ(currentSceneNumbers(), (QStringList{"1", "2", "3", "4"}));
        EXPECT_EQ(statuses.front(), "Reading File...");
        // The first pass leaves the revision imported, and an imported revision is refused. The
        // second pass therefore starts from a new production, with the old document closed first.
        document->close();
        QCoreApplication::processEvents();
        document = nullptr;
        statuses.clear();
        // Without this the wait in importFile() would be met by the first pass.
        finished = 0;
        builder = std::make_unique<ProductionBuilder>(QStringLiteral("Harbour.korvaneqx"), app.account);
        // The new production has an episode of its own, so the remembered one must change with it.
        rememberEpisode(b().episodeUUID());
    }
}

TEST_F(ImportDriver, PdfFromAStartingPage)
{
    addRevision(1, QStringLiteral("WHITE"));
    openOnNewest();
    runner().answerPanel(fixturePath("scripts/afterwriting/ferry-long.pdf"));
    runner().answerWith([](const ModalRequest &request) {
        EXPECT_EQ(request.name, "PDFImportWindowController");
        auto *sheet = qobject_cast<QDialog *>(request.widget);
        // 0 is refused and the sheet stays; 2 goes on.
        sheet->findChild<QLineEdit *>("tfPage")->setText("0");
        QTest::mouseClick(sheet->findChild<QPushButton *>("cmdProceed"), Qt::LeftButton);
        EXPECT_EQ(ScriptedModalRunner::instance().lastAsked().message,
                  "The starting page number must be greater than 0.");
        sheet->findChild<QLineEdit *>("tfPage")->setText("2");
        EXPECT_FALSE(saveScreenshot(sheet, QStringLiteral("PDFImportWindowController")).isEmpty());
        QTest::mouseClick(sheet->findChild<QPushButton *>("cmdProceed"), Qt::LeftButton);
        return sheet->result();
    });
    runner().answer(1); // "PDF Page"
    answerPreview(true);
    QTest::mouseClick(window->cmdRevisionImport, Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return finished > 0; }, 20000));
    EXPECT_EQ(window->importDriver().pdfStartingPageNumber(), 2);
    EXPECT_EQ(window->importDriver().pdfPassword(), QString());
    // Just the scene on page 2 arrives. The scenes before it lie on the page that was skipped.
    EXPECT_EQ(currentSceneNumbers(), (QStringList{"5"}));
    EXPECT_EQ(statuses.front(), "Reading File...");
    EXPECT_TRUE(statuses.contains("Parsing page 2 of 2")) << statuses.join(" / ").toStdString();
}

TEST_F(ImportDriver, EncipheredScriptFormat)
{
    // The key must be set before the file is written, because the import reads the file back under
    // the same key.
    setCipherKey("script revision tests");
    QFile file(lighthouseFdx());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The enciphered file is made from the parsed lighthouse script, so its import must give the
    // same four scenes as the XML does.
    XMLParsedScript parser(file.readAll());
    parser.main();
    const QString path = dir.filePath("lighthouse.korvanees");
    QString error;
    ASSERT_TRUE(writeKorvaneEncryptedFile(parser.result(), path, &error)) << error.toStdString();

    addRevision(1, QStringLiteral("WHITE"));
    openOnNewest();
    ASSERT_TRUE(importFile(path));
    EXPECT_EQ(currentSceneNumbers(), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(statuses.front(), "Reading File...");
    EXPECT_TRUE(statuses.contains("Parsing Script Paragraphs...")) << statuses.join(" / ").toStdString();
}

// Each failure of a parse shows its message, clears the status line, never previews and writes nothing.
struct FailureCase {
    const char *name;
    const char *fileName;
    QByteArray content;
    const char *title;
    const char *message;
    // Decides two things in the test: the kind of request expected, and whether an answer is
    // queued. A popover needs none, a dialog is answered with 1.
    bool popover;
};

class ParseFailures : public ImportDriver, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ParseFailures, ShowTheirMessageAndLeaveTheRevision)
{
    const FailureCase c = GetParam();
    setCipherKey("script revision tests");
    const QString path = dir.filePath(c.fileName);
    ASSERT_TRUE(writeFileBytes(path, c.content));
    addRevision(1, QStringLiteral("WHITE"));
    openOnNewest();
    // Taken after the window is open, so that whatever opening writes is not put down to the
    // parse.
    const QStringList before = allRows();
    runner().answerPanel(path);
    if (QFileInfo(path).suffix() == "pdf")
        runner().answer(1); // the options sheet: from page 1
    // For the PDF case this is the second answer: the first goes to the options sheet, this one to
    // the message. The other dialog cases have just this one.
    if (!c.popover)
        runner().answer(1);
    QTest::mouseClick(window->cmdRevisionImport, Qt::LeftButton);
    ASSERT_TRUE(waitForAsked(QString::fromUtf8(c.message)));
    // The message can be up before the driver has let go of the parse, so the state is read after
    // both.
    waitFor([this] { return !window->importDriver().isBusy(); });
    EXPECT_EQ(runner().lastAsked().title, QString::fromUtf8(c.title));
    EXPECT_EQ(runner().lastAsked().kind,
              c.popover ? ModalRequest::Kind::Popover : ModalRequest::Kind::Dialog);
    EXPECT_EQ(window->lblStatus->text(), QString());
    EXPECT_FALSE(previewed);
    EXPECT_EQ(allRows(), before);
    EXPECT_TRUE(window->scriptRevisions().front()->importDate().isEmpty());
}

// A PDF page the reader never gets through: once the app's wait for it is over (shortened here from the
// parse's two minutes) the reader is stopped, and the user reads "Unable to read the file." over the window,
// which previews nothing, keeps the revision as it was and is free again.
TEST_F(ImportDriver, AReaderThatNeverFinishesIsStoppedAndTheUserToldTheFileCannotBeRead)
{
    const QString path = dir.filePath(QStringLiteral("runaway.pdf"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(millionOperatorPdf());
    }
    addRevision(1, QStringLiteral("WHITE"));
    openOnNewest();
    const QStringList before = allRows();
    // The wait belongs to the class and not to one reader, so it holds for later tests as well
    // until it is changed back.
    PdfReaderProcess::setReaderWaitMs(1500);
    runner().answerPanel(path);
    runner().answer(1); // the options sheet: from page 1
    runner().answer(1); // OK
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(window->cmdRevisionImport, Qt::LeftButton);
    const bool told = waitForAsked(QStringLiteral("Unable to read the file."), 20000);
    // Put back before the assertion, since a failing ASSERT leaves the test at once and would
    // leave the short wait in force for the tests that follow.
    PdfReaderProcess::setReaderWaitMs(0);
    ASSERT_TRUE(told);
    // Far below two minutes, so it was the shortened wait that ended the reader.
    EXPECT_LT(clock.elapsed(), 15000);
    EXPECT_EQ(runner().lastAsked().title, QStringLiteral("Import PDF"));
    EXPECT_TRUE(waitFor([this] { return !window->importDriver().isBusy(); }));
    EXPECT_TRUE(waitFor([] { return childProcesses().isEmpty(); }, 2000)) << "the reader runs on";
    EXPECT_EQ(window->lblStatus->text(), QString());
    EXPECT_FALSE(previewed);
    EXPECT_EQ(allRows(), before);
    EXPECT_TRUE(window->scriptRevisions().front()->importDate().isEmpty());
}

// The first two cases differ in the XML: broken XML cannot be read, while well-formed XML without
// scenes is read and then refused for its scene numbers. The names become part of the test names,
// so they may hold letters and digits but no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseFailures,
    ::testing::Values(FailureCase{"UnreadableXml", "broken.fdx", "<FinalDraft><Content>", "Import Script",
                                  "Unable to read the file.", true},
                      FailureCase{"NoScenes", "other.fdx",
                                  "<?xml version=\"1.0\"?><Notes><Note>Hi</Note></Notes>", "Import Script",
                                  "The script must have scene numbers.", true},
                      FailureCase{"UnreadableCompressed", "broken.mmx", "not xml at all", "Import Script",
                                  "Unable to read the file.", false},
                      FailureCase{"NotAPdf", "fake.pdf", "just text", "Import PDF",
                                  "The selected file does not appear to be a pdf document.", false},
                      FailureCase{"UndecipherableScript", "broken.korvanees", "K1AAAAnotacipher",
                                  "Import Script", "Unable to read the file.", false},
                      FailureCase{"EmptyEncipheredScript", "empty.korvanees", "", "Import Script",
                                  "Unable to read the file.", false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ImportDriver, ACancelledPreviewWritesNothing)
{
    addRevision(1, QStringLiteral("WHITE"));
    openOnNewest();
    const QStringList before = allRows();
    runner().answerPanel(lighthouseFdx());
    answerPreview(false);
    QTest::mouseClick(window->cmdRevisionImport, Qt::LeftButton);
    // `previewed` becomes true while the preview is still being answered, so the driver must also
    // be idle. Waiting for `finished` would not work: a cancelled preview never starts an import
    // and the count stays 0.
    ASSERT_TRUE(waitFor([this] { return previewed && !window->importDriver().isBusy(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(allRows(), before);
    EXPECT_TRUE(window->scriptRevisions().front()->importDate().isEmpty());
    EXPECT_EQ(window->lblStatus->text(), QString());
    EXPECT_EQ(finished, 0);
}

TEST_F(ImportDriver, ACancelledOpenPanelKeepsTheBackupAndTheNextImportReplacesIt)
{
    addRevision(1, QStringLiteral("WHITE"));
    openOnNewest();
    const QString backup = QFileInfo(b().path()).absolutePath() + "/Harbour BEFORE WHITE.korvaneqx";
    // An empty list is the answer of a cancelled panel. The backup is made before the panel is
    // shown, so it exists although no file was chosen.
    runner().answerPanel(QStringList{});
    window->importDriver().importScript();
    ASSERT_TRUE(QFile::exists(backup));
    QFile stale(backup);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("stale");
    stale.close();
    runner().answerPanel(QStringList{});
    window->importDriver().importScript();
    // The old copy was cut down to the five bytes of "stale". A size equal to the production's own
    // file shows that the second run replaced it.
    EXPECT_EQ(QFileInfo(backup).size(), QFileInfo(document->fileURL()).size());
}

struct BackupCase {
    const char *name;
    bool twoEpisodes;
    // Read just when there are two episodes; with one episode the backup's name leaves the episode
    // out.
    const char *episodeNumber;
    const char *title;
    const char *expected;
};

class BackupNames : public ImportDriver, public ::testing::WithParamInterface<BackupCase> {};

TEST_P(BackupNames, AreMadeBesideTheFile)
{
    const BackupCase c = GetParam();
    QString episodeUUID = b().episodeUUID();
    if (c.twoEpisodes) {
        episodeUUID = makeSeries(c.episodeNumber)->episodeUUID();
        // The window opens on the remembered episode, and the revision below belongs to the new
        // one.
        rememberEpisode(episodeUUID);
    }
    addRevision(1, QString::fromUtf8(c.title), QString(), episodeUUID);
    openOnNewest();
    runner().answerPanel(QStringList{});
    window->importDriver().importScript();
    const QString folder = QFileInfo(b().path()).absolutePath();
    EXPECT_TRUE(QFile::exists(folder + "/" + c.expected))
        << QDir(folder).entryList().join(", ").toStdString();
}

// A slash cannot stand in a file name, so it is dropped without a replacement: "1/2" becomes "12"
// and "PINK/GOLD" becomes "PINKGOLD".
INSTANTIATE_TEST_SUITE_P(
    Cases, BackupNames,
    ::testing::Values(BackupCase{"OneEpisode", false, "", "WHITE", "Harbour BEFORE WHITE.korvaneqx"},
                      BackupCase{"TwoEpisodes", true, "2", "BLUE", "Harbour Ep 2 BEFORE BLUE.korvaneqx"},
                      BackupCase{"SlashInTitleAndEpisode", true, "1/2", "PINK/GOLD",
                                 "Harbour Ep 12 BEFORE PINKGOLD.korvaneqx"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ImportDriver, AFailedBackupAsksAndNoEndsTheImport)
{
    addRevision(1, QStringLiteral("WHITE"));
    openOnNewest();
    // A folder where the copy should go: the copy fails.
    const QString backup = QFileInfo(b().path()).absolutePath() + "/Harbour BEFORE WHITE.korvaneqx";
    // The folder in the copy's place has another folder inside, so it cannot be cleared away as a
    // file or as an empty folder, and the copy is certain to fail.
    ASSERT_TRUE(QDir().mkpath(backup + "/inside"));
    runner().answer(1); // NO
    window->importDriver().importScript();
    EXPECT_EQ(runner().lastAsked().message,
              "A backup copy of the production could not be made. Import anyway?");
    // The one answer went to the question about the backup. After NO the import ends there, and
    // the check above shows that no open panel came after it.
    EXPECT_EQ(runner().pendingAnswers(), 0);
    runner().answer(2); // YES: the open panel comes
    runner().answerPanel(QStringList{});
    window->importDriver().importScript();
    EXPECT_EQ(runner().lastAsked().kind, ModalRequest::Kind::OpenPanel);
    EXPECT_EQ(runner().lastAsked().title, "Choose the Script File to Import");
    EXPECT_EQ(runner().lastAsked().fileTypes, (QStringList{"txt", "fdx", "mmx", "pdf", "korvanees"}));
    // The panel names the kinds in words, all of them together first; the patterns stay out of sight.
    EXPECT_EQ(runner().lastAsked().fileTypesName, "Screenplay Files");
    // In the same order as the file types above: the first name belongs to "txt", the last to
    // "korvanees".
    EXPECT_EQ(runner().lastAsked().fileTypeNames,
              (QStringList{"Plain Text", "Screenplay XML", "Compressed Screenplay XML", "Screenplay PDF",
                           "Enciphered Script"}));
    const QStringList filters = ModalRunner::openPanelNameFilters(runner().lastAsked());
    // Five kinds and, in front of them, the filter that holds them all. This moves each kind up by
    // one, so PDF, the fourth kind, is at index 4.
    ASSERT_EQ(filters.size(), 6);
    // The patterns spell out both cases of each letter, so a file with its extension in capitals
    // is listed too.
    EXPECT_TRUE(filters.at(0).startsWith("Screenplay Files (*.[tT][xX][tT] *.[fF][dD][xX]"))
        << filters.at(0).toStdString();
    EXPECT_EQ(filters.at(4), "Screenplay PDF (*.[pP][dD][fF])");
}

TEST_F(ImportDriver, AnImportedRevisionIsRefusedWithoutABackup)
{
    addRevision(1, QStringLiteral("WHITE"), QStringLiteral("01/02/2026"));
    openOnNewest();
    runner().answer(1);
    // The date is checked before the backup is made, so a refused import leaves no copy behind.
    window->importDriver().importScript();
    EXPECT_EQ(runner().lastAsked().message,
              "This revision has already been imported. Add a new revision to import a script.");
    EXPECT_FALSE(QFile::exists(QFileInfo(b().path()).absolutePath() + "/Harbour BEFORE WHITE.korvaneqx"));
}

TEST_F(ImportDriver, ARolledBackImportShowsTheErrorNotTheCompletion)
{
    addRevision(1, QStringLiteral("WHITE"));
    openOnNewest();
    const QStringList before = allRows();
    // Lets rows into tblScriptPart until it holds three and fails the next insert, so there is
    // something to take back. ABORT undoes the failing statement alone, and the rows written
    // before it go away just when the import rolls back. Being TEMP, the trigger belongs to this
    // connection and is not stored in the file.
    document->database()->exec(QStringLiteral("CREATE TEMP TRIGGER fail BEFORE INSERT ON tblScriptPart WHEN "
                                              "(SELECT count(*) FROM tblScriptPart) >= 3 "
                                              "BEGIN SELECT RAISE(ABORT, 'disk is full'); END;"));
    runner().answerPanel(lighthouseFdx());
    answerPreview(true);
    runner().answer(1); // the Error alert
    QTest::mouseClick(window->cmdRevisionImport, Qt::LeftButton);
    // A failed import also ends with importFinished, so the same wait serves here.
    ASSERT_TRUE(waitFor([this] { return finished > 0; }, 10000));
    document->database()->exec(QStringLiteral("DROP TRIGGER fail"));
    EXPECT_EQ(runner().lastAsked().title, "Error");
    EXPECT_TRUE(runner().lastAsked().message.contains("disk is full"));
    for (const ModalRequest &r : runner().asked())
        EXPECT_NE(r.message, "The script has been imported.");
    EXPECT_EQ(allRows(), before);
    // With its import date still empty the revision can be tried again.
    EXPECT_TRUE(window->cmdRevisionImport->isEnabled());
}

// Imports the lighthouse script and runs `during` once, at the first step of the run, while its sheet is up.
void ImportDriver::importWith(const std::function<void()> &during, std::function<bool()> done)
{
    // A caller whose window does not live to the end of the import must pass its own `done`, since
    // importFinished may then not arrive.
    if (!done)
        done = [this] { return finished > 0; };
    // Shared between the connected lambda and this function, which checks at the end that `during`
    // ran.
    auto ran = std::make_shared<bool>(false);
    QObject::connect(window, &ScriptRevisionsWindowController::statusShown, window, [this, ran, during] {
        // Status texts are shown during the parse too, and these are passed over until the import
        // itself is registered as in progress. The flag is set before `during` is called, because
        // what it does may bring further status texts and must not start it again.
        if (*ran || !window->importDriver().pendingOperations().isOperationInProgress(
                        PendingOperationNames::ImportParsedScript))
            return;
        *ran = true;
        during();
    });
    runner().answerPanel(lighthouseFdx());
    answerPreview(true);
    QTest::mouseClick(window->cmdRevisionImport, Qt::LeftButton);
    EXPECT_TRUE(waitFor(done, 10000));
    // If no status text came while the import ran, `during` was never called and the checks inside
    // it proved nothing.
    EXPECT_TRUE(*ran);
}

ImportProgressSheet *ImportDriver::importSheet() const
{
    return window->window()->findChild<ImportProgressSheet *>();
}

TEST_F(ImportDriver, ImportDuringAnImportDoesNothing)
{
    addRevision(1, QStringLiteral("WHITE"));
    openOnNewest();
    importWith([this] {
        // An unchanged count shows that the second call asked nothing at all, neither about the
        // backup nor for a file.
        const qsizetype asked = runner().asked().size();
        window->importDriver().importScript();
        EXPECT_EQ(runner().asked().size(), asked);
        // The run is behind its sheet, which holds every other window off.
        ASSERT_NE(importSheet(), nullptr);
        EXPECT_TRUE(importSheet()->isVisible());
        EXPECT_EQ(importSheet()->windowModality(), Qt::ApplicationModal);
        EXPECT_FALSE(window->cmdRevisionImport->isEnabled());
    });
    // Exactly one import ended, so the second call was neither run nor kept for later.
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(window->scriptRevisions().back()->importDate().isEmpty());
}

// While the import runs, no parse of any kind starts, and the result of a parse that ends meanwhile does not
// open inside the import: its preview comes once the import is over.
TEST_F(ImportDriver, NoParseStartsOrOpensDuringAnImport)
{
    addRevision(1, QStringLiteral("WHITE"));
    openOnNewest();
    qsizetype askedDuring = -1;
    bool previewedAfter = false;
    bool importOver = false;
    // The lambda may hold the test's locals by reference, as importWith() does not return before
    // `during` has run and the import is over.
    importWith([&] {
        askedDuring = runner().asked().size();
        window->importDriver().importFromFinalDraftXML(lighthouseFdx());
        window->importDriver().importScreenwriterXML(fixturePath("scripts/lighthouse.mmx"));
        window->importDriver().importPDF(fixturePath("scripts/afterwriting/ferry.pdf"));
        // An operation is looked up right after the calls: they were turned down, and not put in a
        // queue to start after the import.
        for (const QString &key :
             {PendingOperationNames::ParseFinalDraftXML, PendingOperationNames::ParseScreenwriterXML,
              PendingOperationNames::ParsePDF})
            EXPECT_FALSE(window->importDriver().pendingOperations().isOperationInProgress(key))
                << key.toStdString();
        // A parse that ended now hands its result over.
        window->importDriver().finishImportFromPDFParsedScript(std::make_shared<PDFParsedScript>(
            QList<ParsedScene>{}, QList<ParsedScriptPart>{}, QList<ParsedElement>{}, 1, QList<qint64>{}));
        EXPECT_EQ(runner().asked().size(), askedDuring) << "nothing asked inside the import";
        // After the import, the waiting preview: cancelled here.
        runner().answerWith([&](const ModalRequest &request) {
            previewedAfter = request.name == QStringLiteral("FullScriptWindowController");
            importOver = !window->importDriver().pendingOperations().isOperationInProgress(
                PendingOperationNames::ImportParsedScript);
            return 0;
        });
    });
    EXPECT_EQ(finished, 1);
    // The waiting preview comes after importFinished, at which importWith() already returned, so
    // it needs a wait of its own.
    EXPECT_TRUE(waitFor([&] { return previewedAfter; }, 5000));
    EXPECT_TRUE(importOver);
    EXPECT_FALSE(window->importDriver().isBusy());
}

TEST_F(ImportDriver, CancellingTheSheetMidImportLeavesItAsItWas)
{
    addRevision(1, QStringLiteral("WHITE"));
    openOnNewest();
    const QStringList before = allRows();
    // The default end of importWith() applies: a cancelled import still emits importFinished.
    importWith([this] {
        ASSERT_NE(importSheet(), nullptr);
        QTest::mouseClick(importSheet()->cmdCancel, Qt::LeftButton);
    });
    EXPECT_EQ(allRows(), before);
    // Cancelled by the user: no error, no completion.
    for (const ModalRequest &r : runner().asked()) {
        EXPECT_NE(r.title, "Error");
        EXPECT_NE(r.message, "The script has been imported.");
    }
    // An empty date and an enabled button go together: the revision counts as never imported and
    // can be used for another try.
    EXPECT_TRUE(window->scriptRevisions().back()->importDate().isEmpty());
    EXPECT_TRUE(window->cmdRevisionImport->isEnabled());
    EXPECT_FALSE(window->importDriver().pendingOperations().isOperationInProgress(
        PendingOperationNames::ImportParsedScript));
}

TEST_F(ImportDriver, ClosingTheProductionMidImportLeavesItAsItWas)
{
    addRevision(1, QStringLiteral("WHITE"));
    openOnNewest();
    const QStringList before = allRows();
    const QString path = document->fileURL();
    // Closing may delete the document, and the pointer held by the fixture would not notice. This
    // one becomes null.
    QPointer<Document> closing(document);
    // The window goes away with its document, so the test waits for this flag and not for
    // importFinished.
    bool closed = false;
    importWith(
        [closing, &closed] {
            if (closing)
                closing->close();
            closed = true;
        },
        [&closed] { return closed; });
    window = nullptr;
    QCoreApplication::processEvents();
    // Objects marked with deleteLater() are not reliably deleted by processEvents(). This deletes
    // the old window and document before the file is opened again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Opened afresh from the file, so the comparison shows what was stored and not what the closed
    // document held in memory.
    document = open(path);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(allRows(), before);
}

// Another window that writes while the import runs (here a timer of it) waits for the import's end: what it
// writes is neither lost nor rolled back with a cancelled import.
TEST_F(ImportDriver, EditsOfTheSceneListAndTheCrewDuringAnImportAreKept)
{
    addRevision(1, QStringLiteral("WHITE"));
    // Cancelling goes first because it leaves the revision without an import date, so the second
    // pass can import into the same revision.
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancelled" : "finished");
        if (document) {
            window = nullptr;
            document->close();
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            document = nullptr;
            finished = 0;
            b().reopen();
        }
        const auto wish = b().insert<Scene>([&](Scene &s) {
            s.setEpisodeUUID(b().episodeUUID());
            // Without a number the scene belongs to no script, and the count of numbered scenes at
            // the end of the test does not include it.
            s.setSceneNumber(QString());
            s.setSortOrder(99);
            s.setSlug(QStringLiteral("A WISH"));
        });
        const auto crew =
            b().insert<Participant>([](Participant &p) { p.setFirstName(QStringLiteral("Ana")); });
        openOnNewest();
        bool edited = false;
        bool editedWhileImporting = false;
        importWith([&] {
            // The UUIDs are copied into the lambda and the records looked up again when the timer
            // fires, so the edit works on the production as it is at that moment.
            QTimer::singleShot(
                5, window, [&, wishUUID = wish->sceneUUID(), crewUUID = crew->participantUUID()] {
                    editedWhileImporting = window->importDriver().pendingOperations().isOperationInProgress(
                        PendingOperationNames::ImportParsedScript);
                    const auto production = document->currentProduction();
                    auto scene = production->getSceneForUUID(wishUUID);
                    scene->setSlug(QStringLiteral("A WISH, EDITED"));
                    scene->save();
                    auto person = getRecordForUUID<Participant>(production->database(), crewUUID);
                    person->setFirstName(QStringLiteral("Anna"));
                    person->save();
                    edited = true;
                });
            // The timer is due while the import still runs.
            QThread::msleep(20);
            if (cancel)
                QTest::mouseClick(importSheet()->cmdCancel, Qt::LeftButton);
        });
        // importWith() returns at the end of the import, but the delayed timer may fire after
        // that, so the edit has its own wait.
        ASSERT_TRUE(waitFor([&] { return edited; }, 10000));
        // The timer was due in the middle of the run. False means that it was held back until the
        // import was no longer in progress.
        EXPECT_FALSE(editedWhileImporting);
        EXPECT_EQ(window->scriptRevisions().back()->importDate().isEmpty(), cancel);
        // Read back from a fresh connection: both edits are in the file.
        Database check(document->fileURL());
        EXPECT_EQ(
            check.scalar(QStringLiteral("SELECT Slug FROM tblScene WHERE SceneUUID = ?"), {wish->sceneUUID()})
                .toString(),
            "A WISH, EDITED");
        EXPECT_EQ(
            check
                .scalar(QStringLiteral("SELECT FirstName FROM tblParticipant WHERE ParticipantUUID = ?"),
                        {crew->participantUUID()})
                .toString(),
            "Anna");
        // Numbered scenes come from the script alone here, so there are some after the finished
        // import and none after the cancelled one. The edits above must be there in both cases.
        EXPECT_EQ(check.scalar(QStringLiteral("SELECT count(*) FROM tblScene WHERE DeletedFlag = 0 AND "
                                              "SceneNumber <> ''"))
                          .toLongLong() > 0,
                  !cancel);
    }
}

TEST_F(ImportDriver, AnEpisodicImportWithNewCharactersOpensTheNewCharactersStep)
{
    auto second = makeSeries("2");
    // Makes the window open on the second episode, where the revision is added below.
    rememberEpisode(second->episodeUUID());
    addRevision(1, QStringLiteral("WHITE"), QString(), second->episodeUUID());
    openOnNewest();
    runner().answerPanel(lighthouseFdx());
    answerPreview(true);
    bool configured = false;
    runner().answerWith([&configured](const ModalRequest &request) {
        EXPECT_EQ(request.title, "Configure Characters");
        configured = true;
        // Done is clicked in the step itself, because the characters window checked at the end is
        // opened by that button.
        QTest::mouseClick(request.widget->findChild<QPushButton *>("cmdDone"), Qt::LeftButton);
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(window->cmdRevisionImport, Qt::LeftButton);
    ASSERT_TRUE(waitFor([this] { return finished > 0; }, 10000));
    EXPECT_TRUE(configured);
    for (const ModalRequest &r : runner().asked())
        EXPECT_NE(r.message, "The script has been imported.");
    // Done in the new-characters step opens the characters window.
    EXPECT_NE(document->windowControllerOfType<CharactersWindowController>(), nullptr);
}

TEST_F(ImportDriver, AnEpisodicImportWithoutNewCharactersSaysItIsDone)
{
    auto second = makeSeries("2");
    rememberEpisode(second->episodeUUID());
    addRevision(1, QStringLiteral("WHITE"), QString(), second->episodeUUID());
    // The import's characters are there already: the count does not change.
    for (const QString name : {"MARA", "TOMAS"})
        b().insert<Character>([&](Character &c) {
            // The names are the script's two characters, in the episode that receives the import.
            // With both present the import adds none, so there is nothing to configure.
            c.setCharacterName(name);
            c.setEpisodeUUID(second->episodeUUID());
        });
    openOnNewest();
    ASSERT_TRUE(importFile(lighthouseFdx()));
    for (const ModalRequest &r : runner().asked())
        EXPECT_NE(r.title, "Configure Characters");
    EXPECT_EQ(runner().lastAsked().message, "The script has been imported.");
    EXPECT_EQ(document->windowControllerOfType<CharactersWindowController>(), nullptr);
}

TEST_F(ImportDriver, AScriptWindowOpenBeforeTheImportIsClosedAndOneOpenedDuringItShowsTheNewLocations)
{
    addRevision(1, QStringLiteral("WHITE"));
    auto wish = b().insert<Scene>([&](Scene &s) {
        s.setEpisodeUUID(b().episodeUUID());
        s.setSceneNumber(QString());
        s.setSortOrder(1);
    });
    openOnNewest();
    document->showFullScript(nullptr);
    document->showScene(wish->sceneUUID());
    const QList<WindowController *> open = document->windowControllers();
    // Makes sure that the two windows are really open, or finding none of them during the import
    // would prove nothing.
    ASSERT_EQ(std::count_if(open.begin(), open.end(),
                            [](WindowController *c) { return Document::isSceneOrScriptWindow(c); }),
              2);
    SceneWindowController *sceneWindow = nullptr;
    importWith([&] {
        // Both were closed before the run.
        for (WindowController *controller : document->windowControllers())
            EXPECT_FALSE(Document::isSceneOrScriptWindow(controller))
                << controller->windowNibName().toStdString();
        // A scene window opened as the import starts shows the locations as they were: none.
        document->showScene(wish->sceneUUID());
        sceneWindow = document->windowControllerOfType<SceneWindowController>();
        ASSERT_NE(sceneWindow, nullptr);
        EXPECT_TRUE(sceneWindow->sceneLocations().isEmpty());
    });
    // Checked a second time because an ASSERT inside the lambda leaves just the lambda; the test
    // itself would go on with a null pointer.
    ASSERT_NE(sceneWindow, nullptr);
    // The import added the script's locations; the open window was handed its scene again.
    EXPECT_EQ(document->windowControllerOfType<SceneWindowController>(), sceneWindow);
    // The window showed no locations during the import. Holding as many as the production has
    // shows that it was brought up to date without being opened again.
    EXPECT_EQ(sceneWindow->sceneLocations().size(), document->currentProduction()->totalSceneLocations());
    EXPECT_FALSE(sceneWindow->sceneLocations().isEmpty());
}

} // namespace

namespace {

TEST_F(ImportDriver, TheEndOfOneParseLeavesAParseQueuedBehindIt)
{
    addRevision(1, QStringLiteral("WHITE"));
    openOnNewest();
    int previews = 0;
    for (int i = 0; i < 2; ++i) {
        // One answer for each parse, both cancelling, so no import starts and the second preview
        // is not held back by one.
        runner().answerWith([&previews](const ModalRequest &request) {
            EXPECT_EQ(request.name, QStringLiteral("FullScriptWindowController"));
            ++previews;
            return 0;
        });
    }
    // Two kinds at once: the registry does not exclude them, and the first to end drops neither.
    window->importDriver().importFromFinalDraftXML(lighthouseFdx());
    window->importDriver().importScreenwriterXML(fixturePath("scripts/lighthouse.mmx"));
    // Both conditions are needed: the second preview is counted while its parse is still being
    // handled.
    ASSERT_TRUE(waitFor([&] { return previews == 2 && !window->importDriver().isBusy(); }, 10000));
    EXPECT_EQ(runner().pendingAnswers(), 0);
}

TEST_F(ImportDriver, ProceedChecksTheImportDateAgain)
{
    auto white = addRevision(1, QStringLiteral("WHITE"));
    openOnNewest();
    const QStringList before = allRows();
    runner().answerPanel(lighthouseFdx());
    runner().answerWith([this](const ModalRequest &request) {
        // Meanwhile the revision was imported.
        window->scriptRevisions().front()->setImportDate(QStringLiteral("01/02/2026"));
        QTest::mouseClick(request.widget->findChild<QPushButton *>("cmdProceed"), Qt::LeftButton);
        return 1;
    });
    // For the refusal that follows the click on Proceed.
    runner().answer(1);
    QTest::mouseClick(window->cmdRevisionImport, Qt::LeftButton);
    ASSERT_TRUE(
        waitForAsked("This revision has already been imported. Add a new revision to import a script."));
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->importDriver().pendingOperations().isOperationInProgress(
        PendingOperationNames::ImportParsedScript));
    // The import was refused before it began, so there is no importFinished either.
    EXPECT_EQ(finished, 0);
    window->scriptRevisions().front()->setImportDate(QString());
    EXPECT_EQ(allRows(), before);
}

} // namespace

namespace {

TEST_F(ImportDriver, AnExtensionInCapitalsCountsAsItsLowerCaseForm)
{
    const QString path = dir.filePath("LIGHTHOUSE.FDX");
    ASSERT_TRUE(QFile::copy(lighthouseFdx(), path));
    addRevision(1, QStringLiteral("WHITE"));
    openOnNewest();
    ASSERT_TRUE(importFile(path));
    EXPECT_EQ(currentSceneNumbers(), (QStringList{"1", "2", "3", "4"}));
}

TEST_F(ImportDriver, APlainTextFileDoesNothing)
{
    const QString path = dir.filePath("notes.txt");
    ASSERT_TRUE(writeFileBytes(path, "INT. HARBOUR - DAY\n"));
    addRevision(1, QStringLiteral("WHITE"));
    openOnNewest();
    runner().answerPanel(path);
    // The panel offers "txt" among its types, but choosing such a file starts no parse, shows no
    // status text and asks nothing more.
    window->importDriver().importScript();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->importDriver().isBusy());
    EXPECT_EQ(runner().lastAsked().kind, ModalRequest::Kind::OpenPanel);
    EXPECT_TRUE(statuses.isEmpty());
}

} // namespace

namespace {

TEST_F(ImportDriver, ImportSheetScreenshot)
{
    addRevision(1, QStringLiteral("WHITE"));
    openOnNewest();
    importWith([this] {
        ASSERT_NE(importSheet(), nullptr);
        // The picture is taken from inside a step of the import, so the sheet is first given its
        // own events.
        importSheet()->processOwnEvents();
        EXPECT_FALSE(saveScreenshot(importSheet(), QStringLiteral("ImportProgressSheet")).isEmpty());
    });
}

} // namespace

namespace {

// The road a user walks: the printed script through the window, then the main window's scene list shows each
// heading as the script has it, its interior/exterior value in the script's own form (INT./EXT. is the list's
// INT/EXT, I/E a value of its own).
TEST_F(ImportDriver, APrintedScriptShowsItsHeadingsInTheSceneList)
{
    importFirstPrint(fixturePath("scripts/afterwriting/lantern.pdf"));
    ASSERT_TRUE(waitFor([this] { return finished > 0; }, 20000));

    QTableView *table = document->mainWindow()->tvDetails;
    QAbstractItemModel *model = table->model();
    const auto column = [&](const QString &title) {
        // Columns are found by their titles, so the test holds when their order changes. A title
        // that is not found gives -1, and the minimum below catches that for all four at once.
        for (int c = 0; c < model->columnCount(); ++c)
            if (model->headerData(c, Qt::Horizontal).toString() == title)
                return c;
        return -1;
    };
    const int heading = column("Heading");
    const int set = column("Set");
    const int intExt = column("I/E");
    const int dayNight = column("D/N");
    ASSERT_GE(std::min({heading, set, intExt, dayNight}), 0);
    // Each row is heading, set, interior/exterior and time of day. The part after the last " - "
    // is the time, so "MONTAGE - NIGHT" has one without an interior/exterior value, and
    // "FLASHBACK" is all set. A comma in a long heading does not split the set.
    const QList<QStringList> expected = {
        {"INT/EXT. LIGHTHOUSE STAIRS - NIGHT", "LIGHTHOUSE STAIRS", "INT/EXT", "NIGHT"},
        {"INT/EXT. GALLERY DOOR - NIGHT", "GALLERY DOOR", "INT/EXT", "NIGHT"},
        {"EXT/INT. LAMP ROOM - CONTINUOUS", "LAMP ROOM", "EXT/INT", "CONTINUOUS"},
        {"I/E. MARA'S CAR (MOVING) - DAWN", "MARA'S CAR (MOVING)", "I/E", "DAWN"},
        {"E/I. BOATHOUSE - DAY", "BOATHOUSE", "E/I", "DAY"},
        {"EST. NORTH POINT - DAY", "NORTH POINT", "EST", "DAY"},
        {"SERIES OF SHOTS", "SERIES OF SHOTS", "", ""},
        {"MONTAGE - NIGHT", "MONTAGE", "", "NIGHT"},
        {"FLASHBACK", "FLASHBACK", "", ""},
        {"UNDERWATER", "UNDERWATER", "", ""},
        {"INT. KEEPER'S COTTAGE - DAY", "KEEPER'S COTTAGE", "INT", "DAY"},
        {"EXT. THE LONG PATH DOWN FROM THE LIGHTHOUSE TO THE HARBOUR, PAST THE OLD COASTGUARD HUT - DUSK",
         "THE LONG PATH DOWN FROM THE LIGHTHOUSE TO THE HARBOUR, PAST THE OLD COASTGUARD HUT", "EXT", "DUSK"},
    };
    // Stops the test on a wrong count, because the loop uses the table's row number as an index
    // into the expected rows.
    ASSERT_EQ(model->rowCount(), expected.size());
    for (int row = 0; row < model->rowCount(); ++row) {
        SCOPED_TRACE(row);
        const auto cell = [&](int c) { return model->index(row, c).data().toString(); };
        EXPECT_EQ(cell(heading), expected[row][0]);
        EXPECT_EQ(cell(set), expected[row][1]);
        EXPECT_EQ(cell(intExt), expected[row][2]);
        EXPECT_EQ(cell(dayNight), expected[row][3]);
    }
}

// A print without scene numbers, its headings in bold, two of them without INT./EXT.: the scene list shows
// every scene of the script under its own heading and number, none merged into the one before.
TEST_F(ImportDriver, AnUnnumberedPrintShowsEverySceneInTheSceneList)
{
    importFirstPrint(fixturePath("scripts/writers/last-ferry-a4-unnumbered.pdf"));
    ASSERT_TRUE(waitFor([this] { return finished > 0; }, 20000));

    QAbstractItemModel *model = document->mainWindow()->tvDetails->model();
    // Numbers and headings are shown by two tables, whose rows must agree: row 0 of both is scene
    // 1.
    QAbstractItemModel *numbers = document->mainWindow()->tvScenesCurrentScenes->model();
    int heading = -1;
    QStringList titles;
    for (int c = 0; c < model->columnCount(); ++c) {
        titles << model->headerData(c, Qt::Horizontal).toString();
        // The loop goes through all columns, so that `titles` is complete for the message if no
        // heading column is found.
        heading = titles.last() == "Heading" ? c : heading;
    }
    ASSERT_GE(heading, 0) << titles.join(", ").toStdString();
    const QStringList headings = {"MAIN TITLES",
                                  "EXT. DUNMORE PIER - NIGHT",
                                  "DRONE POV",
                                  "INT. FERRY BRIDGE - CONTINUOUS",
                                  "EXT. FERRY DECK - NIGHT",
                                  "EXT. DUNMORE PIER - LATER"};
    ASSERT_EQ(model->rowCount(), headings.size());
    ASSERT_EQ(numbers->rowCount(), headings.size());
    for (int row = 0; row < model->rowCount(); ++row) {
        SCOPED_TRACE(row);
        // The print has no numbers of its own, so the scenes are counted from 1 in the order of
        // the script. A heading that was not recognised would shift those after it.
        EXPECT_EQ(numbers->index(row, 0).data().toString(), QString::number(row + 1));
        EXPECT_EQ(model->index(row, heading).data().toString(), headings[row]);
    }
}

} // namespace
