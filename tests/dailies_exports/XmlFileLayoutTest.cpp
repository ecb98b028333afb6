// The three XML files compared byte for byte with files written out by hand from their layouts (under
// files/): the declaration with its blanks, the tabs of every line, the three entities, empty elements as an
// opening tag and its closing tag, a value's line feed kept, and no line feed after the closing root tag.
// Their receivers may compare them as text. Each is also read back with QXmlStreamReader.
//
// The day: the paperwork fixture's take 1 on camera A (the note with quotes, "<&>", a line break and a tab)
// and its wild track, with the day's times and overtime, a scene's questions and a lens and a description
// that need entities. The keys the production makes itself stand in the files as @PRODUCTION@ and @PARTn@.

#include "support/DailyPaperworkFixture.h"
#include "support/SourcePaths.h"
#include "support/TempDir.h"

#include "dailies/DailyExports.h"
#include "platform/data/Constants.h"
#include "platform/data/Records.h"
#include "platform/data/records/CameraLine.h"
#include "platform/data/records/CameraLinePart.h"
#include "platform/data/records/CompleteClip.h"
#include "platform/data/records/FrameRateType.h"
#include "platform/data/records/Note.h"
#include "platform/data/records/SceneNote.h"
#include "platform/data/records/TakePhoto.h"

#include <QFile>
#include <QLocale>
#include <QXmlStreamReader>

#include <functional>

#include <gtest/gtest.h>

namespace {

class XmlFileLayoutTest : public ::testing::Test {
protected:
    XmlFileLayoutTest()
    {
        Production &p = *f.b.production();
        builder.givePhase(builder.mainBoard(), QDate(2025, 12, 25)); // day 12 falls on 5 January 2026
        p.setSettingValueForKey(QStringLiteral("1"), KORVANEUseEditorDescriptionFlag);

        f.day->setCrewCallTime(QStringLiteral("07:00:00"));
        f.day->setFirstShotTime(QStringLiteral("08:12:00"));
        f.day->setTimeOutLunch(QStringLiteral("13:00:00"));
        f.day->setLunchDuration(60);
        f.day->setTimeInLunch(QStringLiteral("14:00:00"));
        f.day->setCameraWrapTime(QStringLiteral("19:12:00"));
        f.day->setOvertimeToday(QStringLiteral("1:30"));
        f.day->setOvertimeWeek(QStringLiteral("4:15"));
        f.day->save();

        Scene &s12 = *f.scene12;
        s12.setSceneHeading(QStringLiteral("INT. HARBOUR OFFICE & QUAY - NIGHT"));
        s12.setAct(QStringLiteral("ONE \"&\" <TWO>"));
        s12.setEstimatedRunningTime(95);
        s12.setTotalSecondsCredited(62.9);
        s12.setScriptDay(QStringLiteral("D1"));
        s12.setScriptTime(QStringLiteral("Night"));
        s12.setScriptDayOfWeek(3);
        s12.setStripBoardDayShootingStartedUUID(f.day->stripBoardDayUUID());
        s12.setStripBoardDayCreditedUUID(f.day->stripBoardDayUUID());
        s12.setTotalEighthsCredited(5);
        s12.setSlug(QStringLiteral("Lamp swings"));
        s12.save();
        f.scene14A->setOweInsertsFlag(true);
        f.scene14A->save();
        // The scene's questions: the shared one goes out, the private one stays in the production.
        for (const auto &[text, isPrivate] : {std::pair{"Does the lamp swing in 14A?", false},
                                              std::pair{"Ask Dana about the <prop> budget", true}}) {
            auto note = builder.insert<Note>([&](Note &n) {
                n.setNote(QString::fromUtf8(text));
                n.setPrivateFlag(isPrivate);
            });
            builder.insert<SceneNote>([&](SceneNote &link) {
                link.setSceneUUID(s12.sceneUUID());
                link.setNoteUUID(note->noteUUID());
                link.setSceneNoteType(6);
                link.setSortOrder(isPrivate ? 1 : 2);
            });
        }
        f.addCharacter(f.scene14A, QStringLiteral("1"), QStringLiteral("HARBOUR MASTER"));

        RecordList<CompleteClip> day;
        DailyExports::retainDayClips(p, day, f.day->stripBoardDayUUID());
        // Take 1 on camera A and the wild track.
        clips = {day.at(0), day.at(4)};
        for (int i : {1, 2, 3})
            others.append(day.at(i));
        const CompleteClip &first = *clips.at(0);
        auto rate =
            builder.insert<FrameRateType>([](FrameRateType &t) { t.setTitle(QStringLiteral("23.976")); });
        first.cameraSetting->setLens(QStringLiteral("35mm & <Cooke>"));
        first.cameraSetting->setEditorDescription(QStringLiteral("Door & <lamp>"));
        first.cameraSetting->setFrameRateTypeUUID(rate->frameRateTypeUUID());
        first.cameraSetting->save();
        // A flag neither 0 nor 1 (a file written elsewhere) gives no line; the day's list holds no such clip,
        // so the clip is given it here.
        clips.at(1)->clip->setIntegerAt(Clip::kTakeComplete, 2);

        builder.insert<TakePhoto>([&](TakePhoto &photo) {
            photo.setTakeUUID(first.take->takeUUID());
            photo.setPhoto(QByteArray("first photo"));
        });
        RecordList<ScriptPart> parts;
        for (const auto &scene : {f.scene12, f.scene14A}) {
            p.retainScriptPartsForSceneUUID(parts, scene->sceneUUID());
            sortRecords(parts, sortByPageOrder<ScriptPart>);
            for (const auto &part : std::as_const(parts))
                keys.append({part->scriptPartUUID(), QStringLiteral("@PART%1@").arg(keys.size())});
            p.releaseScriptPartsAlsoDeleting(parts, false);
            parts.clear();
        }
        auto line = builder.insert<CameraLine>([&](CameraLine &l) { l.setCameraUUID(f.a->cameraUUID()); });
        builder.insert<CameraLinePart>([&](CameraLinePart &part) {
            part.setCameraLineUUID(line->cameraLineUUID());
            part.setScriptPartUUIDStart(keys.at(1).first);
            part.setScriptPartPercentage(0.25);
            part.setLineType(1);
            part.setExtendedFromSceneUUID(f.scene12->sceneUUID());
            part.setLinkAtX(12);
        });
        keys.front().first = p.productionUUID();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    ~XmlFileLayoutTest() override
    {
        QLocale::setDefault(locale);
        clips.append(others);
        f.b.production()->releaseCompleteClipsAlsoDeleting(clips, false);
    }

    // The hand-written file with the production's own keys in place of their names.
    QByteArray expected(const QString &name) const
    {
        QFile file(sourceTreePath(QStringLiteral("tests/dailies_exports/files/") + name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        QByteArray bytes = file.readAll();
        for (const auto &[key, placeholder] : keys)
            bytes.replace(placeholder.toUtf8(), key.toUtf8());
        return bytes;
    }

    // The bytes `write` puts into a new file of that name in the test's folder.
    QByteArray written(const QString &name, const std::function<void(QIODevice &)> &write) const
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        write(file);
        file.close();
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    // The bytes of a written file; on a difference, the first line that differs.
    static void expectSameBytes(const QByteArray &written, const QByteArray &expected)
    {
        if (written == expected)
            return;
        const QList<QByteArray> a = written.split('\n');
        const QList<QByteArray> b = expected.split('\n');
        qsizetype i = 0;
        while (i < a.size() && i < b.size() && a.at(i) == b.at(i))
            ++i;
        ADD_FAILURE() << "line " << i + 1 << ": written \"" << a.value(i).toStdString() << "\", expected \""
                      << b.value(i).toStdString() << "\" (" << a.size() << " lines written, " << b.size()
                      << " expected)";
    }

    // The text of every element of that name, in document order; the document must read without error.
    static QStringList texts(const QByteArray &xml, const QString &name)
    {
        QStringList found;
        QXmlStreamReader reader(xml);
        while (!reader.atEnd())
            if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == name)
                found << reader.readElementText();
        EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
        return found;
    }

    const QDateTime created{QDate(2026, 1, 5), QTime(19, 30)};
    ProductionBuilder builder{QStringLiteral("Alpha.korvaneqx")};
    DailyPaperworkFixture f{builder};
    RecordList<CompleteClip> clips;
    RecordList<CompleteClip> others;
    // Production key first, then the script parts in script order.
    QList<std::pair<QString, QString>> keys{{QString(), QStringLiteral("@PRODUCTION@")}};
    TempDir dir;
    QLocale locale;
};

TEST_F(XmlFileLayoutTest, TheEditorLogXmlIsWrittenLineForLineAsItsLayout)
{
    const QByteArray xml =
        written(QStringLiteral("Alpha DAY Day 12 Main Unit Editor Log.xml"), [&](QIODevice &file) {
            DailyExports::writeEditorLogXml(*f.b.production(), clips, file, created);
        });
    expectSameBytes(xml, expected(QStringLiteral("editor-log.xml")));
    EXPECT_EQ(texts(xml, QStringLiteral("Comment")),
              (QStringList{DailyPaperworkFixture::hostileNote, QString()}));
    EXPECT_EQ(texts(xml, QStringLiteral("LensType")).value(0), QStringLiteral("35mm & <Cooke>"));
    EXPECT_EQ(texts(xml, QStringLiteral("CompleteShot")), QStringList{QStringLiteral("Y")});
}

TEST_F(XmlFileLayoutTest, TheSimMetabanqXmlIsWrittenLineForLineAsItsLayout)
{
    const QByteArray xml =
        written(QStringLiteral("Alpha DAY Day 12 Main Unit SIM Metabanq.xml"), [&](QIODevice &file) {
            DailyExports::writeSimMetabanqXml(*f.b.production(), clips, file, created);
        });
    expectSameBytes(xml, expected(QStringLiteral("sim-metabanq.xml")));
    // The day's overtime, the scene's shared questions, and the day's own date.
    EXPECT_EQ(texts(xml, QStringLiteral("todays_production_overtime")), QStringList{QStringLiteral("1:30")});
    EXPECT_EQ(texts(xml, QStringLiteral("this_weeks_production_overtime")),
              QStringList{QStringLiteral("4:15")});
    EXPECT_EQ(texts(xml, QStringLiteral("scene_korvane_questions")),
              (QStringList{QStringLiteral("Does the lamp swing in 14A?"), QString()}));
    EXPECT_EQ(texts(xml, QStringLiteral("shoot_date")), QStringList{QStringLiteral("1/5/26")});
    EXPECT_EQ(texts(xml, QStringLiteral("scene_act")).value(0), QStringLiteral("ONE \"&\" <TWO>"));
}

TEST_F(XmlFileLayoutTest, TheTechnicolorXmlIsWrittenLineForLineAsItsLayout)
{
    const QByteArray xml = written(QStringLiteral("Alpha DAY Day 12 Main Unit.xml"), [&](QIODevice &file) {
        DailyExports::writeTechnicolorXml(*f.b.production(), clips, file,
                                          dir.filePath(QStringLiteral("Alpha DAY Day 12 Main Unit")),
                                          created);
    });
    expectSameBytes(xml, expected(QStringLiteral("technicolor.xml")));
    // The act with its quotation marks reads back whole from its attribute.
    QXmlStreamReader reader(xml);
    QStringList acts;
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("Scene") &&
            reader.attributes().hasAttribute(QStringLiteral("Act")))
            acts << reader.attributes().value(QStringLiteral("Act")).toString();
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_EQ(acts, (QStringList{QStringLiteral("ONE \"&\" <TWO>"), QString()}));
    EXPECT_EQ(texts(xml, QStringLiteral("ExtendedFromScene")), QStringList{QStringLiteral("12")});
}

} // namespace
