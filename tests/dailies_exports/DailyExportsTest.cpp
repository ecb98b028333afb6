// The day's post-production files, each read back by a real reader and compared with a table of the day's
// clips worked out by hand: the editor-log XML (QXmlStreamReader), the editor-log CSV (python3's csv module)
// and the clip-bin text (split by its own sections).

#include "support/DailyPaperworkFixture.h"
#include "support/PythonCsv.h"
#include "support/TempDir.h"

#include "dailies/DailyExports.h"
#include "platform/data/Records.h"
#include "platform/data/records/CompleteClip.h"

#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

using Row = QMap<QString, QString>;

class DailyExportsTest : public ::testing::Test {
protected:
    DailyExportsTest() { DailyExports::retainDayClips(*f.b.production(), clips, f.day->stripBoardDayUUID()); }
    ~DailyExportsTest() override { f.b.production()->releaseCompleteClipsAlsoDeleting(clips, false); }

    ProductionBuilder builder{QStringLiteral("Alpha.korvaneqx")};
    DailyPaperworkFixture f{builder};
    RecordList<CompleteClip> clips;
    TempDir dir;
};

// Every ShotProperties of an editor-log XML as element name -> text.
QList<Row> readEditorLogXml(const QByteArray &xml, QString *root = nullptr)
{
    QList<Row> rows;
    QXmlStreamReader reader(xml);
    QStringList scenes;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        const QString name = reader.name().toString();
        if (root && root->isEmpty())
            *root = name;
        if (name == QLatin1String("ShotProperties")) {
            rows.append(Row());
        } else if (name == QLatin1String("RelatedScenes") || name == QLatin1String("KorvaneMetaData")) {
            continue;
        } else if (name == QLatin1String("Scene")) {
            Row &row = rows.last();
            row[name] += (row[name].isEmpty() ? QString() : QStringLiteral("|")) + reader.readElementText();
        } else if (!rows.isEmpty()) {
            rows.last()[name] = reader.readElementText();
        }
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return rows;
}

TEST_F(DailyExportsTest, TheEditorLogXmlReadsBackAsTheDaysClips)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    DailyExports::writeEditorLogXml(*f.b.production(), clips, buffer,
                                    QDateTime(QDate(2026, 1, 5), QTime(18, 30, 2)));
    QString root;
    const QList<Row> rows = readEditorLogXml(buffer.data(), &root);
    EXPECT_EQ(root, QStringLiteral("KorvaneMetaData"));
    EXPECT_TRUE(buffer.data().contains("<Created>2026-01-05T18:30:02</Created>"));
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
        EXPECT_FALSE(row.contains(QStringLiteral("ShotCaption"))) << "the editor's description is off";
    }
    EXPECT_EQ(rows.at(0).value(QStringLiteral("SelectType")), QStringLiteral("Print"));
    EXPECT_EQ(rows.at(0).value(QStringLiteral("LensType")), QStringLiteral("35mm"));
}

TEST_F(DailyExportsTest, CharactersXmlCannotHoldAreDroppedNotWritten)
{
    clips.front()->clip->setTechnicalComments(QStringLiteral("bell\x07 and \x1b escape") + QChar(0xFFFF));
    clips.front()->clip->save();
    const QString path = dir.filePath(QStringLiteral("log.xml"));
    DailyExports::writeEditorLogXmlFile(*f.b.production(), clips, path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray xml = file.readAll();
    const QList<Row> rows = readEditorLogXml(xml);
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows.at(0).value(QStringLiteral("TechnicalComment")), QStringLiteral("bell and  escape"));
    EXPECT_FALSE(xml.contains('\x07'));
    EXPECT_TRUE(xml.contains("&lt;&amp;&gt;"));
}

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
    for (const bool hidden : {false, true}) {
        SCOPED_TRACE(hidden);
        f.b.production()->setSettingValueForKey(hidden ? QStringLiteral("1") : QStringLiteral("0"),
                                                QStringLiteral("KORVANEHideClipNumbers"));
        const QString path = dir.filePath(QStringLiteral("log.csv"));
        DailyExports::writeFile(path, DailyExports::editorLogCsv(*f.b.production(), clips).toUtf8());
        QList<QStringList> rows = readCsvWithPython(path);
        const QString note = QStringLiteral("Tail Sticks: Print-") + DailyPaperworkFixture::hostileNote;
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
        if (hidden)
            for (QStringList &row : expected)
                row.removeAt(12);
        ASSERT_EQ(rows.size(), expected.size());
        for (int i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows.at(i), expected.at(i)) << "row " << i;
    }
}

TEST_F(DailyExportsTest, TheClipBinTextFoldsRunsAndKeepsEachRowOnItsLine)
{
    RecordList<CompleteClip> byStart;
    DailyExports::retainDayClips(*f.b.production(), byStart, f.day->stripBoardDayUUID(), true);
    const QString text = DailyExports::editorLogInFileFormat(*f.b.production(), byStart);
    f.b.production()->releaseCompleteClipsAlsoDeleting(byStart, false);

    // Split by its own sections.
    const qsizetype column = text.indexOf(QStringLiteral("\nColumn\n"));
    const qsizetype data = text.indexOf(QStringLiteral("\nData\n"));
    ASSERT_GT(column, 0);
    ASSERT_GT(data, column);
    EXPECT_EQ(text.left(column + 1),
              QStringLiteral(
                  "Heading\nFIELD_DELIM\tTABS\nVIDEO_FORMAT\t1080\nAUDIO_FORMAT\t48khz\nFPS\t29.97\n\n"));
    const QStringList columns = text.mid(column + 8, data - column - 8).trimmed().split(QLatin1Char('\t'));
    ASSERT_EQ(columns.size(), 17);
    EXPECT_EQ(columns.first(), QStringLiteral("Name"));
    EXPECT_EQ(columns.last(), QStringLiteral("Korvane VFXNotes"));
    const QStringList lines = text.mid(data + 6).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 4) << "the two runs of take 2 in one row";
    QList<Row> rows;
    for (const QString &line : lines) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        ASSERT_EQ(fields.size(), 17) << line.toStdString();
        Row row;
        for (int i = 0; i < 17; ++i)
            row[columns.at(i)] = fields.at(i);
        rows << row;
    }
    struct Expected {
        const char *name, *start, *end, *scene, *roll, *comments;
    };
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
    auto character = builder.insert<Character>([](Character &c) {
        c.setCharacterNumber(QStringLiteral("1"));
        c.setCharacterName(QStringLiteral("HARBOUR MASTER"));
    });
    builder.insert<CharacterInScene>([&](CharacterInScene &l) {
        l.setSceneUUID(f.scene14A->sceneUUID());
        l.setCharacterUUID(character->characterUUID());
    });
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
            path << name;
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
            path.removeLast();
        }
    }
    ASSERT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_EQ(root, QStringLiteral("KorvaneSIMMetabanq"));
    EXPECT_EQ(sceneNumbers, (QStringList{QStringLiteral("12"), QStringLiteral("14A")}));
    EXPECT_EQ(headings.value(0), QStringLiteral("INT. HARBOUR OFFICE & QUAY - NIGHT"));
    EXPECT_EQ(days, QStringList{QStringLiteral("Day 12")});
    // Take 2 of camera A in two runs counts its clips; the others show their take numbers.
    EXPECT_EQ(takes, (QStringList{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2.1"),
                                  QStringLiteral("2.2"), QStringLiteral("1")}));
    EXPECT_EQ(setups, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1"),
                                   QStringLiteral("1"), QStringLiteral("3")}));
    EXPECT_EQ(characters.count(QStringLiteral("HARBOUR MASTER")), 4) << "the shots covering scene 14A";
    EXPECT_EQ(comments.value(0), DailyPaperworkFixture::hostileNote);
}

} // namespace
