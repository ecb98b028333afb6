// The lined script of a screenplay as it is distributed: a 66-page PDF imported through the script import,
// then printed whole from Production > Reports > Full Lined Script. Every page of the screenplay is one lined
// page, labelled as the screenplay labels it, with the screenplay's own lines: full pages are not continued
// on "(cont)" pages, and headings the screenplay wraps are printed on their lines, clear of the scene number.

#include "app/AppController.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/Constants.h"
#include "platform/data/MasterData.h"
#include "platform/data/Production.h"
#include "platform/data/records/ScriptRevision.h"
#include "platform/util/parsers/PDFParsedScript.h"
#include "script/ImportParsedScript.h"
#include "support/DocumentFixture.h"
#include "support/MenuItems.h"
#include "support/PdfText.h"
#include "support/ProductionBuilder.h"
#include "support/ScriptPdfWriter.h"

#include <QAction>
#include <QDialog>
#include <QDir>

namespace {

class RunImport : public ImportParsedScript {
public:
    using ImportParsedScript::ImportParsedScript;
    void runNow() { main(); }
};

constexpr int kPages = 66;

// Scene n's heading: every third one too long for one line, wrapped by the screenplay as writers' programs
// wrap it, at the action's width.
QStringList headingLines(int scene)
{
    if (scene % 3 != 0)
        return {QStringLiteral("INT. CHANDLERY %1 - NIGHT").arg(scene)};
    return {QStringLiteral("EXT. HARBOURMASTER'S OFFICE ABOVE THE OLD CHANDLERY ON"),
            QStringLiteral("THE NORTH QUAY %1 - CONTINUOUS").arg(scene)};
}

// A full page of a shooting script, two scenes a page: short speeches and one-line action down to the foot of
// the page, so that its 54 lines hold many paragraphs.
// `speeches` gets the number of speeches of each page.
bool writeHarbourScript(const QString &path, QList<int> &speeches)
{
    using namespace ScriptIndent;
    ScriptPdfWriter w;
    int scene = 0;
    for (int page = 1; page <= kPages; ++page) {
        if (page > 1)
            w.newPage().pageNumber(QStringLiteral("%1.").arg(page));
        speeches << 0;
        for (int half = 0; half < 2; ++half) {
            ++scene;
            double row = half * 27;
            const QStringList heading = headingLines(scene);
            w.heading(row, QString::number(scene), heading.first());
            for (qsizetype i = 1; i < heading.size(); ++i)
                w.text(action, row + double(i), heading.at(i));
            row += double(heading.size()) + 1;
            w.text(action, row, QStringLiteral("Rain on the glass."));
            row += 2;
            const char *const speakers[] = {"MARGUERITE", "TOMAS"};
            int spoken = 0;
            while (row + 2 < half * 27 + 26) {
                w.text(character, row, QString::fromLatin1(speakers[spoken % 2]));
                w.text(dialogue, row + 1, QStringLiteral("Line %1 of scene %2.").arg(++spoken).arg(scene));
                row += 3;
                ++speeches.last();
            }
        }
    }
    return w.write(path);
}

class ImportedScriptLinedTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        app.master =
            std::make_shared<MasterData>(app.account, dir.filePath(QStringLiteral("Master.korvanemd")));
        made = std::make_unique<ProductionBuilder>(QStringLiteral("Harbour Lights.korvaneqx"), app.account);
        made->production()->setSettingValueForKey(QStringLiteral("LETTER"), QXPaperSize);
        UserDefaults::standard().setStorageFile(dir.filePath(QStringLiteral("defaults.ini")));
        UserDefaults::standard().setString(
            made->episodeUUID(), QString(QXLastSelectedEpisode)
                                     .replace(QStringLiteral("%@"), made->production()->productionUUID()));
        auto revision = made->insert<ScriptRevision>([&](ScriptRevision &r) {
            r.setEpisodeUUID(made->episodeUUID());
            r.setTitle(QStringLiteral("White"));
            r.setImportOrder(made->production()->maxScriptRevisionImportOrder() + 1);
        });
        made->production()->scriptRevisions().append(revision);

        const QString pdf = dir.filePath(QStringLiteral("Harbour Lights.pdf"));
        ASSERT_TRUE(writeHarbourScript(pdf, speeches));
        PDFParsedScript parser(pdf, 1, QString());
        parser.main();
        RunImport import(parser.result(), made->production(), nullptr);
        import.runNow();
        ASSERT_TRUE(import.succeeded()) << import.failureReason().toStdString();
        file = made->path();
    }
    void TearDown() override
    {
        DocumentController::sharedDocumentController().closeAllDocuments();
        made.reset();
        UserDefaults::standard().setStorageFile(QString());
        DocumentTest::TearDown();
    }

    AppController controller;
    std::unique_ptr<ProductionBuilder> made;
    QString file;
    QList<int> speeches;
};

TEST_F(ImportedScriptLinedTest, EveryPageOfTheScreenplayIsOneLinedPageWithItsOwnLines)
{
    AppServices::setShared(&app);
    DocumentController::sharedDocumentController().installInApplication(&controller);
    ASSERT_NE(open(file), nullptr);
    QAction *item = menuItem(controller.mainMenu(), QStringLiteral("Full Lined Script..."));
    ASSERT_NE(item, nullptr);
    runner().reset();
    runner().answerPanel(dir.filePath(QStringLiteral("LinedScript.txt")));
    runner().answerWith([](const ModalRequest &) { return int(QDialog::Accepted); });
    item->trigger();
    ASSERT_EQ(runner().pendingAnswers(), 0);

    // Two files of 33 script pages each.
    QList<PdfPage> pages;
    for (const char *name : {"Harbour Lights Lined Script Pages 1 to 33.pdf",
                             "Harbour Lights Lined Script Pages 34 to 66.pdf"}) {
        const PdfText pdf = PdfText::load(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(pdf.isValid()) << name << ": " << pdf.error().toStdString();
        for (int i = 0; i < pdf.pageCount(); ++i)
            pages << pdf.page(i);
    }
    ASSERT_EQ(pages.size(), kPages);
    int scene = 0;
    for (int index = 0; index < kPages; ++index) {
        SCOPED_TRACE(index + 1);
        const PdfPage &page = pages.at(index);
        // the page's label at the top right, as the screenplay numbers its page
        const QString label = QString::number(index + 1);
        bool labelled = false;
        for (const PdfWord &word : page.findAllWords(label))
            labelled = labelled || (word.box.top() < 40 && word.box.left() > 450);
        EXPECT_TRUE(labelled) << page.wordsJoined().left(80).toStdString();
        EXPECT_FALSE(page.text.contains(QStringLiteral("(cont)")));
        EXPECT_FALSE(page.text.contains(QChar(0x2026))) << "a heading cut short";
        // the page's last speech, whole and above the title at the foot
        for (int half = 0; half < 2; ++half) {
            ++scene;
            const QStringList heading = headingLines(scene);
            const auto first = page.findPhrase(heading.first());
            ASSERT_TRUE(first) << heading.first().toStdString();
            if (heading.size() > 1) {
                // the wrapped heading on its two lines, the second under the first, both left of the
                // scene number in the right margin
                const auto second = page.findPhrase(heading.at(1));
                ASSERT_TRUE(second) << heading.at(1).toStdString();
                EXPECT_GT(second->box.top(), first->box.top() + 8);
                EXPECT_NEAR(second->box.left(), first->box.left(), 0.5);
                for (const PdfWord &number : page.findAllWords(QString::number(scene))) {
                    if (std::abs(number.box.top() - first->box.top()) < 1 &&
                        number.box.left() > first->box.left()) {
                        EXPECT_GT(number.box.left(), std::max(first->box.right(), second->box.right()));
                    }
                }
            }
        }
        // every speech of the page on it, above the title at the foot
        const QList<PdfWord> lines = page.findAllWords(QStringLiteral("Line"));
        EXPECT_EQ(lines.size(), speeches.at(index));
        for (const PdfWord &word : lines)
            EXPECT_LT(word.box.bottom(), 792 - 20);
    }
}

} // namespace
