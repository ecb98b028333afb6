#pragma once

// A real production's long day on top of the progress fixture: a production title of three lines, a
// user whose footer line is over 200 characters, a day and unit titled in 60 characters, lenses and
// filters of 40, descriptions of 400, 30 people
// receiving the daily progress report, 35 camera rolls and 35 sound rolls on the report day (D3), two of
// each named in 40 characters and two in 26, or one in three, or every one in 40 (and one more of each on
// the set-ups buildScript() adds), over
// cameras whose types have long names, many retakes, scenes added and cut on the day, wild tracks with long
// descriptions, clips described at length, a photo of every fifth take, and a 600-word production note.
// buildScript() adds the screenplay of the day's first scenes as an import leaves it, over several pages,
// with long headings, character names and dialogue, and the day's takes lined over it.

#include "platform/data/Constants.h"
#include "platform/data/records/ActionNote.h"
#include "platform/data/records/ActionNoteTake.h"
#include "platform/data/records/CameraLine.h"
#include "platform/data/records/CameraLinePart.h"
#include "platform/data/records/CameraType.h"
#include "platform/data/records/Character.h"
#include "platform/data/records/CharacterInScene.h"
#include "platform/data/records/DepartmentParticipantTitle.h"
#include "platform/data/records/DialogChange.h"
#include "platform/data/records/DialogChangeTake.h"
#include "platform/data/records/KorvaneReportGroup.h"
#include "platform/data/records/KorvaneReportGroupParticipant.h"
#include "platform/data/records/KorvaneReportGroupReport.h"
#include "platform/data/records/Participant.h"
#include "platform/data/records/ScriptPart.h"
#include "platform/data/records/TakePhoto.h"
#include "platform/data/records/Unit.h"
#include "platform/data/records/UnitParticipant.h"
#include "support/JpegSamples.h"
#include "support/ProgressFixture.h"

#include <QStringList>

#include <tuple>
#include <vector>

class LongDayFixture {
public:
    // How many of the day's rolls the departments name at length: a few, one in three, or every one.
    enum class RollNames { Few, OneInThree, All };

    explicit LongDayFixture(ProgressFixture &progress, RollNames rollNames = RollNames::Few)
        : progress(progress), made(progress.made), rollNames(rollNames)
    {
    }

    static QString longTitle()
    {
        return QStringLiteral("The Extraordinarily Long Winter Of Margaret Anne Holloway-Fitzgerald");
    }
    // A production title that takes three lines of a report's header.
    static QString threeLineTitle()
    {
        return longTitle() +
               QStringLiteral(": The Harbour Lights, The Ferry Crossing And The Lighthouse Keeper's "
                              "Daughter");
    }
    // The footer's user line of the user signLongContactIn() signs in: 200 characters and more.
    static QString contactLine()
    {
        return QStringLiteral("Script Supervisor and Continuity Coordinator * Alexandra Bartholomew "
                              "Montgomery-Smythe Vandenberghe * +44 (0)20 7946 0958 ext. 4417 * "
                              "alexandra.montgomery-smythe.vandenberghe@harbourlightsproductions.co.uk");
    }
    // Signs in the file's first participant with a long title in the main unit, a long name, phone and
    // e-mail address: the footer's user line is contactLine().
    static void signLongContactIn(ProductionBuilder &made)
    {
        const std::shared_ptr<Participant> me = made.signInFirstParticipant();
        me->setFirstName(QStringLiteral("Alexandra Bartholomew"));
        me->setLastName(QStringLiteral("Montgomery-Smythe Vandenberghe"));
        me->setPhone(QStringLiteral("+44 (0)20 7946 0958 ext. 4417"));
        me->setEmailAddress(
            QStringLiteral("alexandra.montgomery-smythe.vandenberghe@harbourlightsproductions.co.uk"));
        me->save();
        const auto title = made.insert<DepartmentParticipantTitle>([](DepartmentParticipantTitle &t) {
            t.setTitle(QStringLiteral("Script Supervisor and Continuity Coordinator"));
        });
        made.insert<UnitParticipant>([&](UnitParticipant &m) {
            m.setUnitUUID(made.production()->mainUnitUUID());
            m.setParticipantUUID(me->participantUUID());
            m.setDepartmentParticipantTitleUUID(title->departmentParticipantTitleUUID());
        });
    }
    static QStringList cameraTypeTitles()
    {
        return {QStringLiteral("ARRI Alexa Mini LF Steadicam Rig, Long Arm"),
                QStringLiteral("Sony Venice 2 Rialto Crane, Technocrane 30"),
                QStringLiteral("RED V-Raptor XL Underwater Housing Kit")};
    }
    // The day's camera and sound rolls, as the lab numbers them and the departments name them. With a few
    // long names, rolls 2, 18 and 34 of each kind carry names of 40 characters, rolls 5, 21 and 37 names of
    // 26, and the others the lab's number alone; with one in three, every third roll from the second is
    // named at length, in 40 and 26 characters by turns (12 of the day's 35); with every one, each roll of
    // the day is named in 40.
    static bool namedLong(int i, RollNames names, int length)
    {
        if (names == RollNames::All)
            return length == 40;
        if (names == RollNames::OneInThree)
            return i % 6 == (length == 40 ? 2 : 5);
        return i % 16 == (length == 40 ? 2 : 5);
    }
    static QString cameraRoll(int i, RollNames names = RollNames::Few)
    {
        const QString number = QStringLiteral("A%1-01").arg(i, 3, 10, QLatin1Char('0'));
        if (namedLong(i, names, 40))
            return number + QStringLiteral(" UNDERWATER HOUSING RAPTOR XL KIT");
        return namedLong(i, names, 26) ? number + QStringLiteral(" UNDERWATER HOUSING") : number;
    }
    static QString soundRoll(int i, RollNames names = RollNames::Few)
    {
        const QString number = QStringLiteral("SND%1-01").arg(i, 3, 10, QLatin1Char('0'));
        if (namedLong(i, names, 40))
            return number + QStringLiteral(" ISO TRACKS BOOM PLANT AND LAVS");
        return namedLong(i, names, 26) ? number + QStringLiteral(" ISO TRACKS BOOMS") : number;
    }
    // The report day's title and its unit's, 60 characters each.
    static QString dayTitle()
    {
        return QStringLiteral("Day Three of the Harbour Block, Night Exteriors and Pickups");
    }
    static QString unitTitle()
    {
        return QStringLiteral("Second Unit Marine and Aerial Photography, Harbour Division");
    }
    // Words of a note, `count` of them.
    static QString words(int count)
    {
        static const QStringList pool = {
            QStringLiteral("the"),       QStringLiteral("second"),     QStringLiteral("camera"),
            QStringLiteral("lost"),      QStringLiteral("focus"),      QStringLiteral("during"),
            QStringLiteral("rehearsal"), QStringLiteral("because"),    QStringLiteral("of"),
            QStringLiteral("rain"),      QStringLiteral("on"),         QStringLiteral("the"),
            QStringLiteral("harbour"),   QStringLiteral("wall;"),      QStringLiteral("producers"),
            QStringLiteral("approved"),  QStringLiteral("overtime"),   QStringLiteral("until"),
            QStringLiteral("sunset."),   QStringLiteral("Continuity"), QStringLiteral("checked"),
            QStringLiteral("wardrobe"),  QStringLiteral("and"),        QStringLiteral("props")};
        QStringList out;
        for (int i = 0; i < count; ++i)
            out << pool.at(i % pool.size());
        return out.join(QLatin1Char(' '));
    }

    void build()
    {
        Production &production = *made.production();
        production.setTitle(threeLineTitle());
        production.save();
        signLongContactIn(made);

        // 30 recipients of the daily progress report.
        auto group = made.insert<KorvaneReportGroup>(
            [](KorvaneReportGroup &g) { g.setTitle(QStringLiteral("Studio and Production Office")); });
        made.insert<KorvaneReportGroupReport>([&](KorvaneReportGroupReport &r) {
            r.setKorvaneReportGroupUUID(group->korvaneReportGroupUUID());
            r.setKorvaneReportUUID(QStringLiteral("KORVANE0-0000-0116-94c3-4d5f896b19e9"));
        });
        const QStringList first = {QStringLiteral("Alexandra"),  QStringLiteral("Bartholomew"),
                                   QStringLiteral("Christabel"), QStringLiteral("Demetrius"),
                                   QStringLiteral("Evangeline"), QStringLiteral("Fitzwilliam")};
        const QStringList last = {QStringLiteral("Montgomery-Smythe"), QStringLiteral("Oyelaran"),
                                  QStringLiteral("Vandenberghe"), QStringLiteral("Kowalczyk"),
                                  QStringLiteral("Rasmussen")};
        for (int i = 0; i < 30; ++i) {
            auto person = made.insert<Participant>([&](Participant &p) {
                p.setFirstName(first.at(i % first.size()));
                p.setLastName(QStringLiteral("%1 %2").arg(last.at(i % last.size())).arg(i + 1));
            });
            made.insert<KorvaneReportGroupParticipant>([&](KorvaneReportGroupParticipant &l) {
                l.setKorvaneReportGroupUUID(group->korvaneReportGroupUUID());
                l.setParticipantUUID(person->participantUUID());
            });
        }

        // 35 shots of the day, each on its own camera roll and sound roll, cameras of long type names.
        const QString day = QStringLiteral("D3");
        for (int i = 0; i < cameraTypeTitles().size(); ++i)
            cameraTypes << made.addCameraType(cameraTypeTitles().at(i), i + 10);
        for (int i = 1; i <= 35; ++i) {
            const QString scene = QStringLiteral("L%1").arg(i);
            progress.addScene(scene, 4, 40);
            auto shot = made.addShot(progress.scenes.at(scene), progress.days.at(day),
                                     QStringLiteral("%1A").arg(scene));
            auto camera = progress.addCamera(shot, cameraTypeTitles().at(i % cameraTypeTitles().size()));
            auto clip = progress.addClip(shot, camera, 45, cameraRoll(i, rollNames), soundRoll(i, rollNames));
            takes.push_back({shot, camera, clip, i % int(cameraTypeTitles().size())});
            // The camera's lens, height, distance and filter as the camera department writes them.
            progress.lastSetting->setLens(QStringLiteral("Cooke S7/i Full Frame Plus 75mm T2.0 Macro"));
            progress.lastSetting->setLensHeight(QStringLiteral("1.2m on a high hat over the harbour"));
            progress.lastSetting->setCharacterDistance(
                QStringLiteral("12 feet 6 inches to MARGARET at the rail"));
            progress.lastSetting->setFilter(QStringLiteral("ND 0.9 + Black Pro-Mist 1/4 + Polariser"));
            progress.lastSetting->save();
            // What the editor reads of the take: long comments on the clip and a long description of the
            // shot.
            clip->setSelectComments(words(30 + i));
            clip->setTechnicalComments(words(20));
            clip->save();
            shot->setDescription(words(65));
            shot->save();
            // A photo of every fifth take, for the coverage.
            if (i % 5 == 0)
                made.insert<TakePhoto>([&](TakePhoto &photo) {
                    photo.setTakeUUID(clip->takeUUID());
                    photo.setPhoto(jpegOf(quarteredPicture(QSize(160, 120))));
                });
            // Many scenes retaken, added and cut on the day.
            if (i <= 25)
                made.addShot(progress.scenes.at(scene), progress.days.at(day),
                             QStringLiteral("%1R").arg(scene), QStringLiteral("Retake"));
            if (i <= 30)
                progress.change(scene, 1, 4, day);
            else
                progress.change(scene, 2, 4, day);
            progress.credit(scene, day, 4, 40, true);
        }
        for (int i = 1; i <= 6; ++i) {
            auto wild = made.addShot(progress.scenes.at(QStringLiteral("L%1").arg(i)), progress.days.at(day),
                                     QStringLiteral("WT%1").arg(i + 10), Shot::wildTrack());
            wild->setDescription(words(40));
            wild->save();
        }
        auto reportDay = progress.reportDay();
        reportDay->setTitle(dayTitle());
        if (auto unit = made.production()->unitForStripBoardDayUUID(reportDay->stripBoardDayUUID())) {
            unit->setTitle(unitTitle());
            unit->save();
        }
        reportDay->setWeatherNotes(words(60));
        reportDay->save();
        progress.addProductionNote(day, words(600), 2);
        progress.addProductionNote(day, words(80), 3);
        // An editor's note of the day (note kind 2), as long.
        auto editorNote = made.insert<Note>([](Note &n) { n.setNote(words(600)); });
        made.insert<StripBoardDayNote>([&](StripBoardDayNote &link) {
            link.setStripBoardDayUUID(reportDay->stripBoardDayUUID());
            link.setNoteUUID(editorNote->noteUUID());
            link.setStripBoardNoteType(2);
            link.setSortOrder(1);
        });
    }

    // The characters of the script, each named as long as a cast list names them.
    static QStringList characterNames()
    {
        return {QStringLiteral("MARGARET ANNE HOLLOWAY-FITZGERALD"),
                QStringLiteral("THE LIGHTHOUSE KEEPER'S DAUGHTER (V.O.)"),
                QStringLiteral("FERRYMAN OF THE NORTHERN CROSSING (CONT'D)")};
    }
    static QString sceneHeading(int i)
    {
        return QStringLiteral("EXT. HARBOUR WALL, THE OLD LIGHTHOUSE STEPS AND THE FERRY RAMP %1 - NIGHT "
                              "(CONTINUOUS, RAIN)")
            .arg(i);
    }
    // The number of the day's scenes buildScript() writes.
    static constexpr int scriptedScenes = 5;

    // The screenplay of scenes L1 to L5 on pages 1 to 7, each scene's own first page, L2 and L4 running
    // over two: a heading of two lines, action, a long speech of each character and a transition. Each
    // scene's take of the day is lined over it on its camera's body, with an action note and a dialogue
    // change; the second scene's reply has three more set-ups lined beside it (slates L2B to L2D), each
    // on a long body; the second scene's take is circled, with its photo. The characters are in
    // every scene of the day.
    void buildScript()
    {
        QList<std::shared_ptr<Character>> characters;
        for (int c = 0; c < characterNames().size(); ++c)
            characters << made.insert<Character>([&](Character &ch) {
                ch.setCharacterNumber(QString::number(c + 1));
                ch.setCharacterName(characterNames().at(c));
                ch.setCharacterTypeUUID(BuiltInCharacterTypeUUID);
            });
        for (int i = 1; i <= 35; ++i)
            for (const auto &character : std::as_const(characters))
                made.insert<CharacterInScene>([&](CharacterInScene &l) {
                    l.setSceneUUID(progress.scenes.at(QStringLiteral("L%1").arg(i))->sceneUUID());
                    l.setCharacterUUID(character->characterUUID());
                    l.setCharacterInSceneType(1);
                });
        int page = 1;
        qint64 y = 1;
        for (int i = 1; i <= scriptedScenes; ++i) {
            const auto scene = progress.scenes.at(QStringLiteral("L%1").arg(i));
            scene->setScriptPageNumber(QString::number(page));
            scene->save();
            const auto part = [&](qint64 type, const QString &text, const QString &character = QString()) {
                auto p = made.addScriptPart(scene, type, text);
                p->setPageNumber(QString::number(page));
                p->setCharacter(character);
                p->save();
                return p;
            };
            const auto heading = part(1, sceneHeading(i));
            const auto action = part(2, words(90));
            const auto speech = part(3, words(70), characterNames().at(0));
            if (i % 2 == 0)
                ++page; // the scene goes on over the next page
            const auto reply = part(3, words(45), characterNames().at(1 + i % 2));
            const auto closing = part(2, words(50));
            part(4, QStringLiteral("SMASH CUT TO:"));
            ++page;

            // The day's take of the scene, lined from the heading to the closing action on its body.
            const Take &take = takes.at(i - 1);
            take.camera->setCameraTypeUUID(cameraTypes.at(take.type)->cameraTypeUUID());
            take.camera->save();
            const auto lineOver =
                [&](const std::shared_ptr<Camera> &camera, const QString &takeUUID,
                    const std::vector<std::tuple<std::shared_ptr<ScriptPart>, int, double>> &parts) {
                    auto line = made.insert<CameraLine>([&](CameraLine &l) {
                        l.setCameraUUID(camera->cameraUUID());
                        l.setTakeUUID(takeUUID);
                    });
                    for (const auto &[at, type, fraction] : parts)
                        made.insert<CameraLinePart>([&](CameraLinePart &p) {
                            p.setCameraLineUUID(line->cameraLineUUID());
                            p.setScriptPartUUIDStart(at->scriptPartUUID());
                            p.setScriptPartPercentage(fraction);
                            p.setLineType(type);
                            p.setYStart(y++);
                            p.setSceneUUID(scene->sceneUUID());
                            p.setTakeNumber(1);
                        });
                };
            lineOver(take.camera, take.clip->takeUUID(),
                     {{heading, 1, 0.0}, {speech, 2, 0.4}, {closing, 4, 1.0}});
            // The second scene's reply, over the page, is covered again by three more set-ups on the long
            // bodies, whose lines stand beside the text close to the first, each headed by its body; each
            // take is logged on rolls of its own, in a short row of the logs.
            if (i == 2)
                for (int other = 1; other <= 3; ++other) {
                    const int type = (take.type + other) % int(cameraTypes.size());
                    auto shot = made.addShot(scene, progress.days.at(QStringLiteral("D3")),
                                             QStringLiteral("L2%1").arg(QChar(char16_t(u'A' + other))));
                    auto camera = progress.addCamera(shot, cameraTypeTitles().at(type));
                    camera->setCameraTypeUUID(cameraTypes.at(type)->cameraTypeUUID());
                    camera->save();
                    auto clip = progress.addClip(shot, camera, 30, cameraRoll(35 + other, rollNames),
                                                 soundRoll(35 + other, rollNames));
                    lineOver(camera, clip->takeUUID(), {{reply, 1, 0.0}, {closing, 4, 0.3 + 0.2 * other}});
                }
            auto note = made.insert<ActionNote>([&](ActionNote &n) {
                n.setScriptPartUUID(action->scriptPartUUID());
                n.setChangeType(1);
                n.setNote(words(45));
                n.setIncludeOnLinedScriptFlag(1);
            });
            made.insert<ActionNoteTake>([&](ActionNoteTake &t) {
                t.setActionNoteUUID(note->actionNoteUUID());
                t.setTakeUUID(take.clip->takeUUID());
            });
            auto change = made.insert<DialogChange>([&](DialogChange &c) {
                c.setScriptPartUUID(reply->scriptPartUUID());
                c.setChangeType(1);
                c.setDialog(words(35));
                c.setIncludeOnLinedScriptFlag(1);
            });
            made.insert<DialogChangeTake>([&](DialogChangeTake &t) {
                t.setDialogChangeUUID(change->dialogChangeUUID());
                t.setTakeUUID(take.clip->takeUUID());
            });
        }
        // The second scene's take is the keeper, with its photo: the scene has coverage.
        const Take &first = takes.at(1);
        first.clip->setClipStatus(QStringLiteral("Circle"));
        first.clip->save();
        made.insert<TakePhoto>([&](TakePhoto &photo) {
            photo.setTakeUUID(first.clip->takeUUID());
            photo.setPhoto(jpegOf(quarteredPicture(QSize(160, 120))));
        });
    }

    ProgressFixture &progress;
    ProductionBuilder &made;
    const RollNames rollNames;

private:
    // The day's take of each scene L1 to L35, in order, on its camera of the type at `type`.
    struct Take {
        std::shared_ptr<Shot> shot;
        std::shared_ptr<Camera> camera;
        std::shared_ptr<Clip> clip;
        int type;
    };
    std::vector<Take> takes;
    QList<std::shared_ptr<CameraType>> cameraTypes;
};
