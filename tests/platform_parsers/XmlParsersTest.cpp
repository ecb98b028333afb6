/*
 * Runs the two XML screenplay parsers over fixture files and over small documents built in memory,
 * then checks scenes, parts, page data, result codes and delegate calls. Both parsers are compared
 * with the same expected lighthouse scenes and parts, so the .fdx and .mmx fixtures must tell the
 * same script. parseFdx() runs the parser to its end on the calling thread, so the getters can be
 * read straight after it.
 */
#include "LighthouseScript.h"
#include "RecordingDelegate.h"

#include "platform/util/Toolkit.h"
#include "platform/util/parsers/MMXMLParsedScript.h"
#include "platform/util/parsers/XMLParsedScript.h"
#include "support/TempDir.h"

#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // ASSERT_TRUE cannot be used in a function that returns a value, so a file that will not open
    // is reported with its path and the test goes on with empty bytes.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

std::unique_ptr<XMLParsedScript> parseFdx(const QByteArray &data, RecordingDelegate *delegate = nullptr)
{
    auto parser = std::make_unique<XMLParsedScript>(data);
    // The delegate has to be in place before main(), because its callbacks come during the run.
    parser->setDelegate(delegate);
    parser->main();
    return parser;
}

QByteArray fdx(const QString &content, const QString &root = "FinalDraft DocumentType=\"Script\"")
{
    // The root argument may carry attributes, so the closing tag takes the text before the first
    // space: FinalDraft DocumentType="Script" closes as FinalDraft, and Screenplay closes as
    // itself.
    const QString rootName = root.section(' ', 0, 0);
    return QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<%1><Content>%2</Content></%3>")
        .arg(root, content, rootName)
        .toUtf8();
}

QString para(const QString &type, const QString &text, const QString &attributes = {})
{
    // Text and attributes go in unescaped, so callers must pass what is already valid inside XML.
    return QString("<Paragraph Type=\"%1\" %3><Text>%2</Text></Paragraph>").arg(type, text, attributes);
}

} // namespace

TEST(XMLParsedScript, ReadsTheScreenplayAsWritten)
{
    RecordingDelegate delegate;
    const auto parser = parseFdx(fileBytes(fixturePath("scripts/lighthouse.fdx")), &delegate);

    EXPECT_EQ(parser->resultCode(), ParseResultCode::Success);
    EXPECT_TRUE(parser->isFinalDraft());
    EXPECT_TRUE(parser->isScript());
    expectScenes(parser->scenes(), lighthouseScenes());
    expectParts(parser->scriptParts(), lighthouseParts());
    EXPECT_EQ(parser->pageOffsets(), (QList<qint64>{0, 9}));
    EXPECT_EQ(parser->originalPagesCount(), 2);
    EXPECT_EQ(parser->result().waterMark, "MARA COPY");
    // Comparing the whole list also catches a doubled or extra call, not just a missing one.
    EXPECT_EQ(delegate.calls,
              (QStringList{"reading", "scene 1", "scene 2", "scene 3", "scene 4", "finished 0"}));
}

TEST(XMLParsedScript, ReadsTheParagraphFormatsInPoints)
{
    const auto parser = parseFdx(fileBytes(fixturePath("scripts/lighthouse.fdx")));
    using namespace ScriptElementCode;
    // At 72 points to the inch, 108 is 1.5 inches, 266.4 is 3.7 and 511.2 is 7.1.
    const QList<ParsedElement> expected = {
        {SceneHeading, 108, 540, 24}, {Action, 108, 540, 12},       {Character, 266.4, 522, 12},
        {Dialogue, 180, 432, 0},      {Transition, 396, 511.2, 12},
    };
    // Values such as 266.4 have no exact binary form, hence the tiny tolerance.
    expectElements(parser->pdfElements(), expected, 1e-9);
}

TEST(XMLParsedScript, ConvertsIntoTheImportsParseResult)
{
    const auto xml = parseFdx(fileBytes(fixturePath("scripts/lighthouse.fdx")));
    // Built from the results of the XML run and not from file bytes. After main() it must answer
    // with the same scenes, parts and elements, and with a success code of its own.
    PDFParsedScript converted(xml->scenes(), xml->scriptParts(), xml->pdfElements(),
                              xml->originalPagesCount(), xml->endOfActPages());
    converted.main();
    expectScenes(converted.scenes(), lighthouseScenes());
    expectParts(converted.scriptParts(), lighthouseParts());
    EXPECT_EQ(converted.elements(), xml->pdfElements());
    EXPECT_EQ(converted.fullPagesCount(), 2);
    EXPECT_EQ(converted.resultCode(), ParseResultCode::Success);
}

TEST(XMLParsedScript, ActsPagesAndDocumentKinds)
{
    // The last paragraph holds another one, the beat note, ahead of its own Text. The note must
    // neither become a part nor cut the outer paragraph short.
    const QString body =
        para("New Act", "ACT ONE") + para("Scene Heading", "INT. HALL - DAY", "Number=\"1\"") +
        para("Action", "A clock.") + para("End of Act", "END OF ACT ONE") +
        para("New Act", "ACT TWO", "StartsNewPage=\"Yes\"") +
        para("Scene Heading", "EXT. YARD - DAY", "Number=\"2\"") + para("Shot", "ANGLE ON GATE") +
        para("General", "Title over.") + para("Cast List", "MARA") +
        "<Paragraph Type=\"Action\"><SceneProperties><SceneArcBeats><CharacterArcBeat>" +
        para("Action", "A beat note") + "</CharacterArcBeat></SceneArcBeats></SceneProperties>" +
        "<Text>Gate opens.</Text></Paragraph>";
    const auto parser = parseFdx(fdx(body));
    EXPECT_EQ(parser->resultCode(), ParseResultCode::Success);
    ASSERT_EQ(parser->scenes().size(), 2);
    EXPECT_EQ(parser->scenes()[0].act, "ACT ONE");
    EXPECT_EQ(parser->scenes()[1].act, "ACT TWO");
    EXPECT_EQ(parser->scenes()[1].scriptPageNumber, 2);
    // END OF ACT ONE comes before the page break that ACT TWO brings, so its page is 1.
    EXPECT_EQ(parser->endOfActPages(), QList<qint64>{1});
    // Offsets index the parts. Act lines are not parts, so page 1 holds parts 0 and 1, and page 2
    // begins at part 2, the EXT. YARD heading.
    EXPECT_EQ(parser->pageOffsets(), (QList<qint64>{0, 2}));
    QList<int> kinds;
    for (const ParsedScriptPart &p : parser->scriptParts()) {
        kinds << p.partType;
    }
    using namespace ScriptPartKind;
    // Ten paragraphs give seven parts: the three act lines give none, the Shot counts as Action
    // and the Cast List as General.
    EXPECT_EQ(kinds, (QList<int>{SceneHeading, Action, SceneHeading, Action, General, General, Action}));
    EXPECT_EQ(parser->scriptParts().last().scriptText, "Gate opens.");

    // Another root name, or a Template document, still parses with success. A caller that cares
    // must ask isFinalDraft() and isScript() as well as the result code.
    const auto other = parseFdx(fdx(para("Scene Heading", "INT. A", "Number=\"1\""), "Screenplay"));
    EXPECT_EQ(other->resultCode(), ParseResultCode::Success);
    EXPECT_FALSE(other->isFinalDraft());
    const auto templ = parseFdx(
        fdx(para("Scene Heading", "INT. A", "Number=\"1\""), "FinalDraft DocumentType=\"Template\""));
    EXPECT_TRUE(templ->isFinalDraft());
    EXPECT_FALSE(templ->isScript());
}

TEST(XMLParsedScript, FailureCodes)
{
    const QByteArray good = fileBytes(fixturePath("scripts/lighthouse.fdx"));
    // The first four are not well-formed XML. The rest parse but break the numbering rule: there
    // must be a scene heading, and one heading without a number fails the file even after a
    // numbered one.
    const struct {
        const char *name;
        QByteArray data;
        qint64 code;
    } cases[] = {
        {"empty", QByteArray(), ParseResultCode::UnreadableFile},
        {"truncated", good.left(good.size() / 2), ParseResultCode::UnreadableFile},
        {"plain text", "INT. HOUSE - DAY\nShe waits.", ParseResultCode::UnreadableFile},
        {"gzip bytes", fileBytes(fixturePath("scripts/lighthouse.mmx")), ParseResultCode::UnreadableFile},
        {"heading without number",
         fdx(para("Scene Heading", "INT. A", "Number=\"1\"") + para("Scene Heading", "INT. B")),
         ParseResultCode::NoSceneNumbers},
        {"no headings", fdx(para("Action", "Nothing happens.")), ParseResultCode::NoSceneNumbers},
        {"no paragraphs", fdx(""), ParseResultCode::NoSceneNumbers},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingDelegate delegate;
        const auto parser = parseFdx(c.data, &delegate);
        EXPECT_EQ(parser->resultCode(), c.code);
        // A failed run must still end with the finish callback, carrying the same code as
        // resultCode().
        EXPECT_EQ(delegate.calls.last(), "finished " + QString::number(c.code));
    }
    // With no parts there is not even the 0 of a first page.
    EXPECT_TRUE(parseFdx(fdx(""))->pageOffsets().isEmpty());
}

TEST(XMLParsedScript, HostileFilesEndQuicklyWithoutReadingOutside)
{
    TempDir dir;
    QFile secret(dir.filePath("secret.txt"));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("TOPSECRET");
    // Closing flushes the text to disk, so the entity below points at a file that really holds the
    // marker.
    secret.close();

    QByteArray laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE FinalDraft [\n<!ENTITY a \"aaaaaaaaaa\">\n";
    // Each entity is ten references to the one before. With a at 10 characters, b is 100, and j,
    // nine steps on, would expand to 10,000,000,000.
    for (int i = 1; i < 10; ++i) {
        laughs += QString("<!ENTITY %1 \"%2\">\n")
                      .arg(QChar('a' + i))
                      .arg(QString("&%1;").arg(QChar('a' + i - 1)).repeated(10))
                      .toUtf8();
    }
    laughs += "]>\n<FinalDraft DocumentType=\"Script\"><Content><Paragraph Type=\"Action\" Number=\"1\">"
              "<Text>&j;</Text></Paragraph></Content></FinalDraft>";
    const QByteArray external =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE FinalDraft [<!ENTITY x SYSTEM \"file://" +
        dir.filePath("secret.txt").toUtf8() +
        "\">]>\n<FinalDraft DocumentType=\"Script\"><Content><Paragraph Type=\"Scene Heading\" Number=\"1\">"
        "<Text>INT. &x;</Text></Paragraph></Content></FinalDraft>";
    // The inner tags are never closed, so this is both 100,000 levels deep and ill-formed.
    const QByteArray deep = "<FinalDraft>" + QByteArray("<a>").repeated(100000) + "</FinalDraft>";

    for (const QByteArray &data : {laughs, external, deep}) {
        QElapsedTimer timer;
        timer.start();
        const auto parser = parseFdx(data);
        EXPECT_LT(timer.elapsed(), 2000);
        for (const ParsedScriptPart &p : parser->scriptParts()) {
            EXPECT_FALSE(p.scriptText.contains("TOPSECRET"));
            EXPECT_LT(p.scriptText.size(), 10000);
        }
    }
    // The result code of the external document is left open; only its text and its time are
    // checked.
    EXPECT_EQ(parseFdx(laughs)->resultCode(), ParseResultCode::UnreadableFile);
    EXPECT_EQ(parseFdx(deep)->resultCode(), ParseResultCode::UnreadableFile);
}

TEST(MMXMLParsedScript, ReadsTheGunzippedScreenplay)
{
    // The parser takes plain XML, so unpacking is the caller's step; the next test shows the
    // packed bytes being refused.
    const std::optional<QByteArray> xml =
        Toolkit::uncompressGZip(fileBytes(fixturePath("scripts/lighthouse.mmx")));
    // Dereferencing an empty optional is undefined, so the test must stop here if unpacking
    // failed.
    ASSERT_TRUE(xml.has_value());
    RecordingDelegate delegate;
    MMXMLParsedScript parser(*xml);
    parser.setDelegate(&delegate);
    parser.main();

    EXPECT_EQ(parser.resultCode(), ParseResultCode::Success);
    EXPECT_TRUE(parser.isMovieMagic());
    expectScenes(parser.scenes(), lighthouseScenes());
    expectParts(parser.scriptParts(), lighthouseParts());
    EXPECT_EQ(parser.originalPagesCount(), 2);
    EXPECT_EQ(parser.result().waterMark, "MARA COPY");
    EXPECT_EQ(delegate.calls,
              (QStringList{"reading", "scene 1", "scene 2", "scene 3", "scene 4", "finished 0"}));
}

TEST(MMXMLParsedScript, OtherXmlIsNotTheScreenwritersOwn)
{
    // This parser reads a Final Draft file with success too, so only isMovieMagic() tells the two
    // formats apart.
    MMXMLParsedScript fdxFile(fileBytes(fixturePath("scripts/lighthouse.fdx")));
    fdxFile.main();
    EXPECT_EQ(fdxFile.resultCode(), ParseResultCode::Success);
    EXPECT_FALSE(fdxFile.isMovieMagic());

    MMXMLParsedScript gzipped(fileBytes(fixturePath("scripts/lighthouse.mmx")));
    gzipped.main();
    EXPECT_EQ(gzipped.resultCode(), ParseResultCode::UnreadableFile);
    EXPECT_FALSE(gzipped.isMovieMagic());
}
