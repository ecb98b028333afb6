// The day's post-production files, each read back by a real reader and compared with a table of the day's
// clips worked out by hand: the editor-log XML (QXmlStreamReader), the editor-log CSV (python3's csv module)
// and the clip-bin text (split by its own sections).

#include "support/DailyPaperworkFixture.h"
#include "support/PythonCsv.h"
#include "support/TempDir.h"

#include "dailies/DailyExports.h"
#include "platform/data/Records.h"
#include "platform/data/records/CameraLine.h"
#include "platform/data/records/CameraLinePart.h"
#include "platform/data/records/CompleteClip.h"
#include "platform/data/records/ScriptElement.h"
#include "platform/data/records/TakePhoto.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QXmlStreamReader>
#include <ctime>

#include <gtest/gtest.h>

namespace {

using Row = QMap<QString, QString>;

// Owns one production and the clips of its day for as long as a test runs. The clips are borrowed
// from the production, so they are taken in the constructor and handed back in the destructor; a
// test that retains a second list has to release that one itself.
class DailyExportsTest : public ::testing::Test {
protected:
    // The body runs after all members are built, so the production inside f and the empty clips
    // list both exist by now. Tests index into the resulting order: take 1 on camera A, take 1 on
    // camera B, the two runs of take 2, then the wild track.
    DailyExportsTest() { DailyExports::retainDayClips(*f.b.production(), clips, f.day->stripBoardDayUUID()); }
    // A destructor's body runs before the members are destroyed, so f and its production are still
    // there to take the clips back.
    ~DailyExportsTest() override { f.b.production()->releaseCompleteClipsAlsoDeleting(clips, false); }

    // Must stay above f: members are built in the order they are declared, and f is constructed
    // from this builder.
    ProductionBuilder builder{QStringLiteral("Alpha.korvaneqx")};
    DailyPaperworkFixture f{builder};
    RecordList<CompleteClip> clips;
    TempDir dir;
};

// Every ShotProperties of an editor-log XML as element name -> text.
QList<Row> readEditorLogXml(const QByteArray &xml, QString *root = nullptr)
{
    // One pass over the stream that fills a flat list: a ShotProperties opens a new row, and the
    // elements after it land in the last row until the next one opens.
    QList<Row> rows;
    QXmlStreamReader reader(xml);
    QStringList scenes;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        // With a root pointer the first start element met is the document's root. The isEmpty test
        // keeps later names from replacing it, so the caller has to pass an empty string.
        const QString name = reader.name().toString();
        if (root && root->isEmpty())
            *root = name;
        if (name == QLatin1String("ShotProperties")) {
            rows.append(Row());
        } else if (name == QLatin1String("RelatedScenes") || name == QLatin1String("KorvaneMetaData")) {
            // These two only hold other elements. readElementText raises an error when it meets a
            // child element, so they must be stepped over and their children met by the loop.
            continue;
        } else if (name == QLatin1String("Scene")) {
            // Scene is the one element whose repeats are kept: 12 followed by 14A becomes
            // "12|14A". There must be an open row here, as last() on an empty list is not allowed.
            Row &row = rows.last();
            row[name] += (row[name].isEmpty() ? QString() : QStringLiteral("|")) + reader.readElementText();
        } else if (!rows.isEmpty()) {
            // Head elements such as Created come before the first row and are passed over while
            // the list is empty. Within a row a repeated name keeps its last text.
            rows.last()[name] = reader.readElementText();
        }
    }
    // atEnd is also true after a parse error, so the loop stops on malformed XML and only this
    // check tells that from a normal end. It is an EXPECT because ASSERT macros need a function
    // returning void.
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return rows;
}

TEST_F(DailyExportsTest, TheEditorLogXmlReadsBackAsTheDaysClips)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // The time of writing is passed in, which lets the Created element be compared exactly.
    DailyExports::writeEditorLogXml(*f.b.production(), clips, buffer,
                                    QDateTime(QDate(2026, 1, 5), QTime(18, 30, 2)));
    QString root;
    const QList<Row> rows = readEditorLogXml(buffer.data(), &root);
    EXPECT_EQ(root, QStringLiteral("KorvaneMetaData"));
    EXPECT_TRUE(buffer.data().contains("<Created>2026-01-05T18:30:02</Created>"));
    // In comment a nullptr stands for the fixture's hostile note and "" for an empty comment. The
    // time is text as printed: 62.9 held in single precision and written with six decimals gives
    // 62.900002.
    struct Expected {
        const char *slate, *take, *camera, *scenes, *status, *comment, *roll, *start, *end, *time, *setup;
    };
    const QString note = DailyPaperworkFixture::hostileNote;
    const Expected expected[] = {
        {"12A", "1", "A", "12|14A", "Circle", nullptr, "A001", "2026-01-05T09:00:00", "2026-01-05T09:01:03",
         "62.900002", "1"},
        {"12A", "1", "B", "12|14A", "Active", "", "B001", "2026-01-05T09:00:01", "", "62.000000", "2"},
        {"12A", "2", "A", "12|14A", "Ignore", "first run", "A001", "2026-01-05T09:10:00",
         "2026-01-05T09:10:20", "20.000000", "1"},
        {"12A", "2", "A", "12|14A", "Ignore", "second run", "A001", "2026-01-05T09:11:00",
         "2026-01-05T09:11:15", "15.000000", "1"},
        {"WT1", "1", "A", "12", "Active", "", "", "2026-01-05T09:20:00", "", "30.000000", "3"},
    };
    // ASSERT rather than EXPECT, since the loop below indexes five rows and must not run on a
    // shorter list.
    ASSERT_EQ(rows.size(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const Expected &e = expected[i];
        const Row &row = rows.at(i);
        EXPECT_EQ(row.value(QStringLiteral("Slate")), QLatin1String(e.slate));
        EXPECT_EQ(row.value(QStringLiteral("Take")), QLatin1String(e.take));
        EXPECT_EQ(row.value(QStringLiteral("Camera")), QLatin1String(e.camera));
        EXPECT_EQ(row.value(QStringLiteral("Scene")), QLatin1String(e.scenes));
        EXPECT_EQ(row.value(QStringLiteral("CircleStatus")), QLatin1String(e.status));
        // A null pointer picks the hostile note, which has to come back from the reader unchanged,
        // quotes, markup characters and line breaks included.
        EXPECT_EQ(row.value(QStringLiteral("Comment")), e.comment ? QString::fromUtf8(e.comment) : note);
        EXPECT_EQ(row.value(QStringLiteral("OriginalRoll")), QLatin1String(e.roll));
        EXPECT_EQ(row.value(QStringLiteral("StartDateTime")), QLatin1String(e.start));
        EXPECT_EQ(row.value(QStringLiteral("EndDateTime")), QLatin1String(e.end));
        EXPECT_EQ(row.value(QStringLiteral("RecordedTime")), QLatin1String(e.time));
        EXPECT_EQ(row.value(QStringLiteral("Setup")), QLatin1String(e.setup));
        EXPECT_EQ(row.value(QStringLiteral("SourceType")), QStringLiteral("Korvane"));
        EXPECT_EQ(row.value(QStringLiteral("ProductionName")), QStringLiteral("Alpha"));
        EXPECT_EQ(row.value(QStringLiteral("StripBoardDay")), QStringLiteral("Day 12"));
        EXPECT_EQ(row.value(QStringLiteral("CompleteShot")), QStringLiteral("Y"));
        // Tested with contains, because value() gives an empty string for a missing element just
        // as for an empty one.
        EXPECT_FALSE(row.contains(QStringLiteral("ShotCaption"))) << "the editor's description is off";
    }
    EXPECT_EQ(rows.at(0).value(QStringLiteral("SelectType")), QStringLiteral("Print"));
    EXPECT_EQ(rows.at(0).value(QStringLiteral("LensType")), QStringLiteral("35mm"));
}

// A clip's times go into the file as they were logged, also one logged in the hour the local clock skips
// when summer time begins.
TEST_F(DailyExportsTest, AClipsTimesAreWrittenAsLoggedWhateverTheTimeZone)
{
    // A null array means the variable was not set at all, which differs from set but empty; the
    // restore below depends on that difference.
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "America/New_York");
    // Makes the C library read TZ again; changing the environment alone need not reach its local
    // time functions.
    tzset();
    ASSERT_FALSE(clips.isEmpty());
    const auto &clip = clips.front()->clip;
    const QString start = clip->startDateTime();
    // On 8 March 2026 New York's clocks jump from 02:00 to 03:00, so 02:30 does not exist there as
    // a local time. A conversion through local time would move it by an hour.
    clip->setStartDateTime(QStringLiteral("03/08/2026 02:30:00"));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    DailyExports::writeEditorLogXml(*f.b.production(), clips, buffer,
                                    QDateTime(QDate(2026, 3, 8), QTime(18, 30, 2)));
    // The old start and the old zone are both put back before the results are checked, so a
    // failing check further down cannot leave them changed for other tests.
    clip->setStartDateTime(start);
    if (zone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    tzset();
    const QList<Row> rows = readEditorLogXml(buffer.data(), nullptr);
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows.front().value(QStringLiteral("StartDateTime")), QStringLiteral("2026-03-08T02:30:00"));
    // Only the start was changed, so the end is still the January one from the clip: it is written
    // from its own value, not worked out from the start.
    EXPECT_EQ(rows.front().value(QStringLiteral("EndDateTime")), QStringLiteral("2026-01-05T09:01:03"));
}

// Covers what escaping cannot solve: XML 1.0 has no way to write most control characters, not even
// as character references, so one left in would make the whole file unreadable.
TEST_F(DailyExportsTest, CharactersXmlCannotHoldAreDroppedNotWritten)
{
    // Three characters outside XML's range: two control characters in the middle and U+FFFF at the
    // very end, so a drop is tried in both places.
    clips.front()->clip->setTechnicalComments(QStringLiteral("bell\x07 and \x1b escape") + QChar(0xFFFF));
    clips.front()->clip->save();
    const QString path = dir.filePath(QStringLiteral("log.xml"));
    DailyExports::writeEditorLogXmlFile(*f.b.production(), clips, path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray xml = file.readAll();
    const QList<Row> rows = readEditorLogXml(xml);
    ASSERT_EQ(rows.size(), 5);
    // Nothing takes the place of a dropped character, hence the two spaces before "escape": the
    // one on each side of the removed \x1b.
    EXPECT_EQ(rows.at(0).value(QStringLiteral("TechnicalComment")), QStringLiteral("bell and  escape"));
    EXPECT_FALSE(xml.contains('\x07'));
    // Looks at the raw bytes: the <&> of the first clip's note must be written as entities.
    EXPECT_TRUE(xml.contains("&lt;&amp;&gt;"));
}

// No clips is a valid input: the root and the head, with the production's UUID, are still written
// and there is no row.
TEST_F(DailyExportsTest, AnEmptyDayGivesTheDocumentWithoutClips)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    DailyExports::writeEditorLogXml(*f.b.production(), {}, buffer);
    QString root;
    EXPECT_TRUE(readEditorLogXml(buffer.data(), &root).isEmpty());
    EXPECT_EQ(root, QStringLiteral("KorvaneMetaData"));
    EXPECT_TRUE(buffer.data().contains("<UUID>" + f.b.production()->productionUUID().toUtf8() + "</UUID>"));
}

TEST_F(DailyExportsTest, TheEditorLogCsvReadsBackWithEveryCharacterOfTheNote)
{
    // Runs the same export with the clip column shown and then hidden. Both passes write to the
    // same path, so the second also needs writeFile to replace the old content.
    for (const bool hidden : {false, true}) {
        SCOPED_TRACE(hidden);
        f.b.production()->setSettingValueForKey(hidden ? QStringLiteral("1") : QStringLiteral("0"),
                                                QStringLiteral("KORVANEHideClipNumbers"));
        const QString path = dir.filePath(QStringLiteral("log.csv"));
        DailyExports::writeFile(path, DailyExports::editorLogCsv(*f.b.production(), clips).toUtf8());
        QList<QStringList> rows = readCsvWithPython(path);
        // In the CSV the first clip's comment is the note with this text put in front; the XML
        // gives the bare note for the same clip.
        const QString note = QStringLiteral("Tail Sticks: Print-") + DailyPaperworkFixture::hostileNote;
        // The same five clips as in the XML table, worded differently: only Circle gets a take
        // status, 62.9 seconds become 1:02 with the fraction dropped, the two runs with status
        // Ignore show Cut instead of a time, and the wild track has n/a for its camera roll. The
        // space in front of "Effects Notes" is part of the expected heading.
        QList<QStringList> expected = {
            {"Slate", "Take", "Take Status", "Scenes", "Description", "Camera Roll", "Sound Roll", "Time",
             "Lens", "Comments", "Technical Comments", " Effects Notes", "Clip", "Setup"},
            {"12A", "1", "Circle", "12, 14A", "", "A001", "S01", "1:02", "35mm", note, "", "", "A001C001",
             "1"},
            {"12A", "1", "", "12, 14A", "", "B001", "S01", "1:02", "85mm", "", "", "", "B001C001", "2"},
            {"12A", "2", "", "12, 14A", "", "A001", "S01", "Cut", "", "first run", "", "", "A001C002", "1"},
            {"12A", "2", "", "12, 14A", "", "A001", "S01", "Cut", "", "second run", "", "", "A001C003", "1"},
            {"WT1", "1", "", "12", "Room tone", "n/a", "S01", "0:30", "", "", "", "", "S001", "3"},
        };
        // Clip is the column at index 12. Hiding takes it out of the heading and the data rows
        // alike, so Setup moves up from 13 to 12 and no empty field remains.
        if (hidden)
            for (QStringList &row : expected)
                row.removeAt(12);
        ASSERT_EQ(rows.size(), expected.size());
        for (int i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows.at(i), expected.at(i)) << "row " << i;
    }
}

// The clip-bin text ends the line of every row but the row of the list's last clip: a list whose last clip is
// a later run folded into the row before it ends with that row's line feed.
TEST_F(DailyExportsTest, TheClipBinTextEndsAfterTheRowOfItsLastClip)
{
    RecordList<CompleteClip> byStart;
    // A second list retained beside the fixture's own, so it needs its own release at the end.
    DailyExports::retainDayClips(*f.b.production(), byStart, f.day->stripBoardDayUUID(), true);
    // The two runs of take 2 on camera A: one row.
    RecordList<CompleteClip> runs;
    // Picks by the displayed take number and skips clips without a take. The wild track is take 1,
    // so only the two runs on camera A match.
    for (const auto &c : byStart)
        if (c->take && c->take->displayTakeNumber() == QStringLiteral("2"))
            runs.append(c);
    ASSERT_EQ(runs.size(), 2);
    // Same writer, two lists that differ in their last clip: the day ends with the wild track,
    // which has its own row, while runs ends with a clip folded into the row above it.
    const struct {
        const char *what;
        const RecordList<CompleteClip> *clips;
        bool endsWithLineFeed;
    } cases[] = {{"the day, its last clip a row of its own", &byStart, false},
                 {"a take's two runs, the last folded", &runs, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString text = DailyExports::editorLogInFileFormat(*f.b.production(), *c.clips);
        EXPECT_EQ(text.endsWith(QLatin1Char('\n')), c.endsWithLineFeed);
        // Even in the folded case there is one line feed at the end, not an empty line after the
        // last row.
        EXPECT_FALSE(text.endsWith(QStringLiteral("\n\n")));
        // The first row follows the Data heading directly. The prefix 12A- fits both cases, as the
        // day begins with 12A-1 and the runs with 12A-2.
        EXPECT_TRUE(text.contains(QStringLiteral("Data\n12A-")));
    }
    // runs only picked clips out of byStart, so releasing byStart is enough; releasing runs as
    // well would hand two clips back twice.
    f.b.production()->releaseCompleteClipsAlsoDeleting(byStart, false);
}

TEST_F(DailyExportsTest, TheClipBinTextFoldsRunsAndKeepsEachRowOnItsLine)
{
    RecordList<CompleteClip> byStart;
    DailyExports::retainDayClips(*f.b.production(), byStart, f.day->stripBoardDayUUID(), true);
    // The text is complete before the clips are released, and nothing after that touches the list.
    const QString text = DailyExports::editorLogInFileFormat(*f.b.production(), byStart);
    f.b.production()->releaseCompleteClipsAlsoDeleting(byStart, false);

    // Split by its own sections.
    const qsizetype column = text.indexOf(QStringLiteral("\nColumn\n"));
    // Searching with the line feeds on both sides finds the word only when it fills a line, not
    // inside a column name or a comment.
    const qsizetype data = text.indexOf(QStringLiteral("\nData\n"));
    ASSERT_GT(column, 0);
    ASSERT_GT(data, column);
    // column + 1 keeps the line feed that the search matched, which is the second of the two
    // ending the heading section.
    EXPECT_EQ(text.left(column + 1),
              QStringLiteral(
                  "Heading\nFIELD_DELIM\tTABS\nVIDEO_FORMAT\t1080\nAUDIO_FORMAT\t48khz\nFPS\t29.97\n\n"));
    // "\nColumn\n" is 8 characters long, so the names start at column + 8 and run up to the line
    // feed before Data.
    const QStringList columns = text.mid(column + 8, data - column - 8).trimmed().split(QLatin1Char('\t'));
    ASSERT_EQ(columns.size(), 17);
    EXPECT_EQ(columns.first(), QStringLiteral("Name"));
    EXPECT_EQ(columns.last(), QStringLiteral("Korvane VFXNotes"));
    // "\nData\n" is 6 characters long. The day's last clip has a row of its own, so no line feed
    // ends the text; one would show up here as a fifth, empty line.
    const QStringList lines = text.mid(data + 6).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 4) << "the two runs of take 2 in one row";
    QList<Row> rows;
    for (const QString &line : lines) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        // The test of the row's shape: a tab left inside a comment would add an eighteenth field,
        // and a line feed left inside would cut the row short.
        ASSERT_EQ(fields.size(), 17) << line.toStdString();
        Row row;
        for (int i = 0; i < 17; ++i)
            row[columns.at(i)] = fields.at(i);
        rows << row;
    }
    // Start and end are kept as the exact text, including the leading space that the rows without
    // an end have before their start.
    struct Expected {
        const char *name, *start, *end, *scene, *roll, *comments;
    };
    // Row 1 ends 62 seconds and 21 frames after its start. Camera B and the wild track have no end
    // and show the logged clock time instead. Row 3 keeps the start and end of the first run; the
    // second run's times and comment are appended to its comments. The note has lost its tab and
    // line break, and a missing camera roll is written as "?".
    const Expected expected[] = {
        {"12A-1", "01:00:00:00", "01:01:02:21", "12,14A", "A001",
         "Best, \"really\" <&> good second lineafter tab"},
        {"12A-1", " 09:00:01", "", "12,14A", "B001", ""},
        {"12A-2", "01:10:00:00", "01:10:20:00", "12,14A", "A001",
         "first run **MULTIPLE RUNS WITHIN THIS TAKE: FROM:  09:11:00:01 To:  09:11:15:02 - Comments: second "
         "run"},
        {"WT1-1", " 09:20:00", "", "12", "?", ""},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows.at(i).value(QStringLiteral("Name")), QLatin1String(expected[i].name));
        EXPECT_EQ(rows.at(i).value(QStringLiteral("Start")), QLatin1String(expected[i].start));
        EXPECT_EQ(rows.at(i).value(QStringLiteral("End")), QLatin1String(expected[i].end));
        EXPECT_EQ(rows.at(i).value(QStringLiteral("Scene")), QLatin1String(expected[i].scene));
        EXPECT_EQ(rows.at(i).value(QStringLiteral("Korvane CameraRoll")), QLatin1String(expected[i].roll));
        EXPECT_EQ(rows.at(i).value(QStringLiteral("Korvane Comments")),
                  QString::fromUtf8(expected[i].comments));
        EXPECT_EQ(rows.at(i).value(QStringLiteral("Korvane Description")),
                  QStringLiteral("Wide on the door"));
    }
}

TEST_F(DailyExportsTest, TheSimMetabanqXmlReadsBackWithScenesDaysAndShots)
{
    // Put on scene 14A alone, so the name should appear just for the clips covering that scene.
    f.addCharacter(f.scene14A, QStringLiteral("1"), QStringLiteral("HARBOUR MASTER"));
    // The ampersand checks that the heading is escaped when written and read back whole.
    f.scene12->setSceneHeading(QStringLiteral("INT. HARBOUR OFFICE & QUAY - NIGHT"));
    f.scene12->save();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    DailyExports::writeSimMetabanqXml(*f.b.production(), clips, buffer,
                                      QDateTime(QDate(2026, 1, 5), QTime(19, 0)));
    QXmlStreamReader reader(buffer.data());
    QString root;
    QStringList path, sceneNumbers, headings, days, takes, characters, setups, comments;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            const QString name = reader.name().toString();
            if (root.isEmpty())
                root = name;
            const QString parent = path.isEmpty() ? QString() : path.last();
            // path holds the names of the open elements, so its last entry is the parent of the
            // next one. Whatever is pushed here must be popped exactly once, or later parents are
            // wrong.
            path << name;
            // Only a scene_number directly under scene is taken; the same name below another
            // parent is left alone.
            if (parent == QLatin1String("scene") && name == QLatin1String("scene_number"))
                sceneNumbers << reader.readElementText();
            else if (name == QLatin1String("scene_heading"))
                headings << reader.readElementText();
            else if (name == QLatin1String("day_number"))
                days << reader.readElementText();
            else if (name == QLatin1String("script_take"))
                takes << reader.readElementText();
            else if (name == QLatin1String("character_name"))
                characters << reader.readElementText();
            else if (name == QLatin1String("script_setup"))
                setups << reader.readElementText();
            else if (name == QLatin1String("script_comment"))
                comments << reader.readElementText();
            else
                continue;
            path.removeLast(); // readElementText ended the element
        } else if (reader.isEndElement()) {
            // Reached for elements whose text was not read above, since their end tags still come
            // through the loop.
            path.removeLast();
        }
    }
    ASSERT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_EQ(root, QStringLiteral("KorvaneSIMMetabanq"));
    // Each scene is listed once, though all five clips cover scene 12.
    EXPECT_EQ(sceneNumbers, (QStringList{QStringLiteral("12"), QStringLiteral("14A")}));
    EXPECT_EQ(headings.value(0), QStringLiteral("INT. HARBOUR OFFICE & QUAY - NIGHT"));
    EXPECT_EQ(days, QStringList{QStringLiteral("Day 12")});
    // Take 2 of camera A in two runs counts its clips; the others show their take numbers.
    EXPECT_EQ(takes, (QStringList{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2.1"),
                                  QStringLiteral("2.2"), QStringLiteral("1")}));
    // In the same order as the takes above: both runs of take 2 belong to setup 1, like take 1 on
    // camera A.
    EXPECT_EQ(setups, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1"),
                                   QStringLiteral("1"), QStringLiteral("3")}));
    // Four of the five clips, as the wild track covers scene 12 only.
    EXPECT_EQ(characters.count(QStringLiteral("HARBOUR MASTER")), 4) << "the shots covering scene 14A";
    EXPECT_EQ(comments.value(0), DailyPaperworkFixture::hostileNote);
}

// The Technicolor XML of the day read back element by element: the head, the script elements, the whole
// script by scene, and per clip its take label, its take photos (named once per take, written beside the
// file), its camera line and its values; hostile text in the act, the script and the note reads back as it
// was, and a character XML cannot hold is dropped.
TEST_F(DailyExportsTest, TheTechnicolorXmlReadsBackWithScriptPhotosAndCameraLines)
{
    Production &p = *f.b.production();
    f.scene12->setAct(QStringLiteral("ONE \"&\" <TWO>"));
    f.scene12->save();
    // Becomes the third paragraph of scene 12. It has a control character that must go and markup
    // characters that must stay.
    builder.addScriptPart(f.scene12, 2, QStringLiteral("Bell\x01 rings & <stops>"));
    // Index 0 is take 1 on camera A and index 2 the first run of take 2, by the order of the
    // fixture's list.
    const std::shared_ptr<Take> take1 = clips.at(0)->take;
    const std::shared_ptr<Take> take2 = clips.at(2)->take;
    ASSERT_TRUE(take1 && take2);
    ASSERT_EQ(take1->takeNumber(), 1);
    // Two photos on one take, with different bytes, so both the numbering of the files and their
    // content can be checked.
    for (const char *bytes : {"first photo", "second photo"})
        builder.insert<TakePhoto>([&](TakePhoto &photo) {
            photo.setTakeUUID(take1->takeUUID());
            photo.setPhoto(QByteArray(bytes));
        });
    // Camera A: its line stored without a take (for take 1) with one part; take 2's line has no parts.
    auto shared = builder.insert<CameraLine>([&](CameraLine &l) { l.setCameraUUID(f.a->cameraUUID()); });
    // Points at the line by its UUID, so the line has to be inserted first.
    builder.insert<CameraLinePart>([&](CameraLinePart &part) {
        part.setCameraLineUUID(shared->cameraLineUUID());
        part.setScriptPartUUIDStart(QStringLiteral("part-1"));
        part.setScriptPartPercentage(0.25);
        part.setLineType(1);
        // Stored as a scene's UUID but expected in the file as that scene's number, 14A.
        part.setExtendedIntoSceneUUID(f.scene14A->sceneUUID());
        part.setLinkAtX(12);
    });
    // This line belongs to take 2 itself, so its clips are expected to have a CameraLineParts
    // group with no part from take 1 in it.
    builder.insert<CameraLine>([&](CameraLine &l) {
        l.setCameraUUID(f.a->cameraUUID());
        l.setTakeUUID(take2->takeUUID());
    });

    // The file's name without its extension is also the name of the folder the photos go into.
    const QString path = dir.filePath(QStringLiteral("Alpha DAY Day 12 Main Unit.xml"));
    DailyExports::writeTechnicolorXmlFile(p, clips, path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray xml = file.readAll();
    EXPECT_FALSE(xml.contains('\x01'));

    struct Scene {
        QString number, act;
        QStringList texts;
    };
    QString root;
    QMap<QString, QString> head;
    QList<QMap<QString, QString>> elements;
    QList<Scene> scenes;
    QList<Row> shots;
    // The open elements, as a stack. It is needed because Scene means a script scene below Script
    // and a clip's scene below RelatedScenes.
    QStringList path_;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement()) {
            // Serves the elements that were only entered. readElementText consumes the end tag, so
            // the branches that call it pop the stack themselves.
            path_.removeLast();
            continue;
        }
        if (!reader.isStartElement())
            continue;
        const QString name = reader.name().toString();
        const QString parent = path_.isEmpty() ? QString() : path_.last();
        if (root.isEmpty()) {
            root = name;
            EXPECT_EQ(reader.attributes().value(QStringLiteral("Version")), QStringLiteral("1"));
        }
        path_ << name;
        if (name == QLatin1String("ScriptElement")) {
            elements.append(QMap<QString, QString>());
        } else if (name == QLatin1String("Scene") && parent == QLatin1String("Script")) {
            // Number and act are attributes of the script's Scene, and its paragraphs are added to
            // texts as they are met.
            scenes.append({reader.attributes().value(QStringLiteral("SceneNumber")).toString(),
                           reader.attributes().value(QStringLiteral("Act")).toString(),
                           {}});
        } else if (name == QLatin1String("ShotProperties")) {
            shots.append(Row());
        } else if (parent == QLatin1String("KorvaneTechnicolor") && name != QLatin1String("ScriptElements") &&
                   name != QLatin1String("Script")) {
            // ScriptElements and Script are kept out of this branch because they hold child
            // elements, on which readElementText would fail.
            head[name] = reader.readElementText();
            path_.removeLast();
        } else if (parent == QLatin1String("ScriptElement")) {
            elements.last()[name] = reader.readElementText();
            path_.removeLast();
        } else if (name == QLatin1String("ScriptText")) {
            scenes.last().texts << reader.readElementText();
            path_.removeLast();
        } else if (!shots.isEmpty() &&
                   (name == QLatin1String("RelatedScenes") || name == QLatin1String("RelatedTakePhotos") ||
                    name == QLatin1String("CameraLineParts") || name == QLatin1String("CameraLinePart"))) {
            // One plus sign for each group, so the key exists even when the group is empty and two
            // groups of one name in a clip would read "++".
            shots.last()[name] += QStringLiteral("+"); // a group met
        } else if (!shots.isEmpty() &&
                   (parent == QLatin1String("ShotProperties") || parent == QLatin1String("RelatedScenes") ||
                    parent == QLatin1String("RelatedTakePhotos") ||
                    parent == QLatin1String("CameraLinePart"))) {
            // Children of a group get the group's name in front, as in "RelatedScenes.Scene", so
            // they cannot mix with the clip's own values.
            const QString key = parent == QLatin1String("ShotProperties") ? name : parent + u'.' + name;
            Row &row = shots.last();
            const QString text = reader.readElementText();
            // Since C++17 the right side of += is evaluated first, so contains() looks before
            // row[key] creates the entry. An empty first value still gets its separator, which an
            // isEmpty test would miss.
            row[key] += (row.contains(key) ? QStringLiteral("|") : QString()) + text;
            path_.removeLast();
        }
    }
    ASSERT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_TRUE(xml.endsWith("</KorvaneTechnicolor>\n") || xml.endsWith("</KorvaneTechnicolor>"));
    EXPECT_EQ(root, QStringLiteral("KorvaneTechnicolor"));
    EXPECT_EQ(head.value(QStringLiteral("UUID")), p.productionUUID());
    EXPECT_EQ(head.value(QStringLiteral("SourceType")), QStringLiteral("Korvane"));
    EXPECT_EQ(head.value(QStringLiteral("ProductionName")), QStringLiteral("Alpha"));
    // No time is passed to this writer, so only the length is checked: 2026-01-05T18:30:02 has 19
    // characters.
    EXPECT_EQ(head.value(QStringLiteral("Created")).size(), 19);

    ASSERT_EQ(elements.size(), p.scriptElements().size());
    for (int i = 0; i < elements.size(); ++i) {
        EXPECT_EQ(elements.at(i).value(QStringLiteral("ElementType")),
                  p.scriptElements().at(i)->elementType());
        // The cast to float rounds to single precision before six decimals are printed, matching
        // the file's text; a plain double could differ in the last digits.
        EXPECT_EQ(elements.at(i).value(QStringLiteral("LeftIndent")),
                  QString::asprintf("%f", double(float(p.scriptElements().at(i)->leftIndent()))));
    }

    // The whole script: both scenes, whatever the clips, with every paragraph.
    ASSERT_EQ(scenes.size(), 2);
    EXPECT_EQ(scenes.at(0).number, QStringLiteral("12"));
    EXPECT_EQ(scenes.at(0).act, QStringLiteral("ONE \"&\" <TWO>"));
    EXPECT_EQ(scenes.at(0).texts, (QStringList{QStringLiteral("INT. HARBOUR OFFICE - NIGHT"),
                                               QStringLiteral("The lamp swings over the charts."),
                                               QStringLiteral("Bell rings & <stops>")}));
    EXPECT_EQ(scenes.at(1).number, QStringLiteral("14A"));

    // Clips in face-sheet order: 1A, 1B, 2A run 1, 2A run 2, the wild track.
    struct Expected {
        // For photos nullptr means no group at all and "" a group without files; for lineGroup
        // nullptr means no CameraLineParts element. In comment nullptr again stands for the
        // hostile note.
        const char *take, *camera, *photos, *lineGroup, *comment, *setup;
    };
    // Camera B is the second clip of take 1, so it has no photo group, and neither has run 2.2.
    // Run 2.1 and the wild track come first for their takes and have an empty one. Only the two
    // runs get numbered labels, since their take has more than one clip on the same camera.
    const Expected expected[] = {
        {"1", "A", "Alpha DAY Day 12 Main Unit/12A-1 001.jpg|Alpha DAY Day 12 Main Unit/12A-1 002.jpg", "+",
         nullptr, "1"},
        {"1", "B", nullptr, nullptr, "", "2"},
        {"2.1", "A", "", "+", "first run", "1"},
        {"2.2", "A", nullptr, "+", "second run", "1"},
        {"1", "A", "", nullptr, "", "3"},
    };
    ASSERT_EQ(shots.size(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const Expected &e = expected[i];
        const Row &row = shots.at(i);
        EXPECT_EQ(row.value(QStringLiteral("Take")), QLatin1String(e.take));
        EXPECT_EQ(row.value(QStringLiteral("Camera")), QLatin1String(e.camera));
        EXPECT_EQ(row.value(QStringLiteral("Comment")),
                  e.comment ? QString::fromUtf8(e.comment) : DailyPaperworkFixture::hostileNote);
        EXPECT_EQ(row.value(QStringLiteral("Setup")), QLatin1String(e.setup));
        // The photo group: named files, empty for a take without photos, left out for the take's next clip.
        EXPECT_EQ(row.contains(QStringLiteral("RelatedTakePhotos")), e.photos != nullptr);
        EXPECT_EQ(row.value(QStringLiteral("RelatedTakePhotos.TakePhoto")),
                  e.photos ? QString::fromUtf8(e.photos) : QString());
        EXPECT_EQ(row.value(QStringLiteral("CameraLineParts")),
                  e.lineGroup ? QLatin1String(e.lineGroup) : QString());
        EXPECT_EQ(row.value(QStringLiteral("StripBoardDay")), QStringLiteral("Day 12"));
        EXPECT_EQ(row.value(QStringLiteral("CompleteShot")), QStringLiteral("Y"));
        EXPECT_FALSE(row.contains(QStringLiteral("EditorDescription")));
    }
    EXPECT_EQ(shots.at(0).value(QStringLiteral("RelatedScenes.Scene")), QStringLiteral("12|14A"));
    EXPECT_EQ(shots.at(0).value(QStringLiteral("CameraLinePart.ScriptPartIDStart")),
              QStringLiteral("part-1"));
    EXPECT_EQ(shots.at(0).value(QStringLiteral("CameraLinePart.ScriptPartPercentage")),
              QStringLiteral("0.250000"));
    EXPECT_EQ(shots.at(0).value(QStringLiteral("CameraLinePart.ExtendsIntoScene")), QStringLiteral("14A"));
    // The part was given no scene it is extended from, so nothing may be reported here.
    EXPECT_EQ(shots.at(0).value(QStringLiteral("CameraLinePart.ExtendedFromScene")), QString());
    EXPECT_EQ(shots.at(0).value(QStringLiteral("CameraLinePart.LinkAtX")), QStringLiteral("12"));
    EXPECT_EQ(shots.at(0).value(QStringLiteral("CameraRoll")), QStringLiteral("A001"));
    EXPECT_EQ(shots.at(0).value(QStringLiteral("StartDateTime")), QStringLiteral("2026-01-05T09:00:00"));
    EXPECT_EQ(shots.at(0).value(QStringLiteral("SelectType")), QStringLiteral("Print"));

    // The photos beside the file hold the stored bytes.
    QFile photo(dir.filePath(QStringLiteral("Alpha DAY Day 12 Main Unit/12A-1 002.jpg")));
    ASSERT_TRUE(photo.open(QIODevice::ReadOnly));
    // File 002 holds the photo inserted second, so the numbers follow the order in which the
    // photos were added.
    EXPECT_EQ(photo.readAll(), QByteArray("second photo"));
}

TEST_F(DailyExportsTest, AnEmptyTechnicolorDayStillHoldsTheScript)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // Here the photo folder is passed on its own, as the output is a buffer with no file name to
    // derive it from.
    DailyExports::writeTechnicolorXml(*f.b.production(), {}, buffer, dir.filePath(QStringLiteral("photos")));
    QXmlStreamReader reader(buffer.data());
    int scenes = 0, shots = 0;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        // The comparison adds 1 or 0. Despite its name, scenes counts ScriptParagraph elements,
        // hence three below for a script of two scenes.
        scenes += reader.name() == QLatin1String("ScriptParagraph");
        shots += reader.name() == QLatin1String("ShotProperties");
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_EQ(scenes, 3);
    EXPECT_EQ(shots, 0);
    // The folder is made even when there is no photo to put into it.
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("photos"))).exists());
}

} // namespace
