// The lining pane shows the script on the lines the script prints: "The Tidewater Line", written by the
// fixtures' own script and imported as the revisions window imports it, opened in a shot window on the scenes
// of its long cue and of its longest action; every line each text view lays out is a line of the screenplay
// PDF, and no line runs past its view. The scene window's script view shows the same lines.

#include "LiningFixture.h"

#include "lining/SceneScriptViewController.h"
#include "platform/data/records/ScriptRevision.h"
#include "platform/util/parsers/PDFParsedScript.h"
#include "script/ImportParsedScript.h"
#include "support/PdfText.h"
#include "support/TempDir.h"

#include <QProcess>
#include <QSet>
#include <QTextBlock>
#include <QTextLayout>

namespace {

class RunImport : public ImportParsedScript {
public:
    using ImportParsedScript::ImportParsedScript;
    void runNow() { main(); }
};

const QString kLongCue = QStringLiteral("THE MAN IN THE YELLOW OILSKIN (O.S.)");

// The lines a text view lays out, each as its words joined with single spaces, with how wide it is drawn
// (its block's indent included).
struct ViewLine {
    QString text;
    qreal right = 0;
};

QList<QList<ViewLine>> laidOutBlocks(ScriptTextView *view)
{
    view->document()->size(); // lays the text out
    QList<QList<ViewLine>> blocks;
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
        QList<ViewLine> lines;
        const QTextLayout *layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            lines << ViewLine{block.text().mid(line.textStart(), line.textLength()).simplified(),
                              line.x() + line.naturalTextWidth()};
        }
        blocks << lines;
    }
    return blocks;
}

class PaneLineBreaksTest : public LiningFixture {
protected:
    void SetUp() override
    {
        LiningFixture::SetUp();
        const QString pdf = b.folder() + QStringLiteral("/The Tidewater Line.pdf");
        QProcess python;
        python.start(QStringLiteral("python3"),
                     {fixturePath(QStringLiteral("scripts/day/make_screenplay.py")), pdf});
        ASSERT_TRUE(python.waitForFinished(60000));
        ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
        auto revision = b.insert<ScriptRevision>([&](ScriptRevision &r) {
            r.setEpisodeUUID(b.episodeUUID());
            r.setTitle(QStringLiteral("White"));
            r.setImportOrder(b.production()->maxScriptRevisionImportOrder() + 1);
        });
        b.production()->scriptRevisions().append(revision);
        PDFParsedScript parser(pdf, 1, QString());
        parser.main();
        ASSERT_EQ(parser.resultCode(), ParseResultCode::Success);
        RunImport import(parser.result(), b.production(), nullptr);
        import.runNow();
        ASSERT_TRUE(import.succeeded()) << import.failureReason().toStdString();
        const PdfText script = PdfText::load(pdf);
        ASSERT_TRUE(script.isValid()) << script.error().toStdString();
        for (const PdfPage &page : script.pages())
            for (const QString &line : page.text.split(QLatin1Char('\n')))
                scriptLines.insert(line.simplified());
        ASSERT_TRUE(scriptLines.contains(kLongCue));

        // the scene of the long cue, and the scene of the longest action paragraph
        RecordList<Scene> all;
        b.production()->retainScenesForScriptRevisionUUID(all, revision->scriptRevisionUUID());
        std::shared_ptr<Scene> cueScene, actionScene;
        qsizetype longest = 0;
        for (const auto &s : std::as_const(all)) {
            RecordList<ScriptPart> parts;
            b.production()->retainScriptPartsForSceneUUID(parts, s->sceneUUID());
            for (const auto &p : std::as_const(parts)) {
                if (p->partType() == ScriptPartKind::Dialogue && p->character() == kLongCue && !cueScene)
                    cueScene = s;
                if (p->partType() == ScriptPartKind::Action && p->scriptText().size() > longest &&
                    !p->scriptText().contains(QLatin1Char('\n'))) {
                    longest = p->scriptText().size();
                    actionScene = s;
                }
            }
        }
        ASSERT_TRUE(cueScene && actionScene);
        EXPECT_GT(longest, 180) << "an action paragraph of several lines";
        scenes << cueScene;
        if (actionScene != cueScene)
            scenes << actionScene;
        openWindow(1);
    }

    // Every line of action and speech the views lay out is a line of the script, whole in its view; the long
    // cue stands on one line.
    void expectTheScriptsLines(const QList<ScriptTextView *> &views, const QString &name)
    {
        int actionLines = 0, speechLines = 0, longCues = 0;
        for (ScriptTextView *view : views) {
            if (view->objectName() != name)
                continue;
            const auto part = b.production()->getScriptPartForUUID(view->scriptPartUUID());
            ASSERT_TRUE(part);
            const qint64 type = part->partType();
            if (type != ScriptPartKind::Action && type != ScriptPartKind::Dialogue)
                continue;
            const QList<QList<ViewLine>> blocks = laidOutBlocks(view);
            for (qsizetype i = 0; i < blocks.size(); ++i) {
                const bool cue = type == ScriptPartKind::Dialogue && i == 0;
                if (cue && part->character() == kLongCue) {
                    ++longCues;
                    EXPECT_EQ(blocks.at(i).size(), 1) << "the cue on one line, as the script sets it";
                    EXPECT_TRUE(blocks.at(i).first().text.startsWith(kLongCue));
                }
                for (const ViewLine &line : blocks.at(i)) {
                    SCOPED_TRACE(line.text.toStdString());
                    EXPECT_LE(line.right, view->width() + 0.5) << "cut by its view's edge";
                    if (cue)
                        continue;
                    EXPECT_TRUE(scriptLines.contains(line.text)) << "not a line of the script";
                    ++(type == ScriptPartKind::Action ? actionLines : speechLines);
                }
            }
        }
        EXPECT_GE(longCues, 1);
        EXPECT_GE(actionLines, 5);
        EXPECT_GE(speechLines, 5);
    }

    QSet<QString> scriptLines;
};

TEST_F(PaneLineBreaksTest, EveryLineThePaneShowsIsALineOfTheScript)
{
    expectTheScriptsLines(pane()->scriptTextViews(), QStringLiteral("shotScriptTextView"));
}

// The scene window's script view of the same scenes.
TEST_F(PaneLineBreaksTest, EveryLineTheScenesScriptViewShowsIsALineOfTheScript)
{
    SceneScriptViewController view;
    view.setProduction(b.production());
    RecordList<Scene> shown;
    for (const auto &s : std::as_const(scenes))
        shown << s;
    view.setScenes(shown);
    expectTheScriptsLines(view.scriptTextViews(), QStringLiteral("scriptTextView"));
}

} // namespace
