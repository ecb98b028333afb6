#pragma once

#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/SchedulingDatabaseTables.h"
#include "platform/data/records/CalendarPhase.h"
#include "platform/data/records/CameraType.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/Participant.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/ScriptPart.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/ShotScene.h"
#include "platform/data/records/StripBoard.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/data/records/Take.h"
#include "platform/data/records/UnitCalendar.h"
#include "support/TempDir.h"

#include <QDate>
#include <QFileInfo>

// Makes a real production file in a temp folder through the record layer, the way a new file is made (tables,
// production row, default records), and adds the records a test needs:
//
//     ProductionBuilder b;
//     auto scene = b.addScene("12", 8);
//     b.addScriptPart(scene, 2, "He runs.");
//     auto day = b.addShootDay(1);
//     auto take = b.addTake(b.addShot(scene, day, "12A"), 1);
//     b.reopen(); // closed and opened again as the document opens a file
class ProductionBuilder {
public:
    explicit ProductionBuilder(const QString &fileName = QStringLiteral("Test.korvaneqx"),
                               const QString &scheduleSystemUserUUID = QStringLiteral("test-user"))
        : path_(dir_.filePath(fileName))
    {
        db_ = Database::open(path_);
        // In one transaction, as the app makes a new file.
        Transaction transaction(*db_);
        SchedulingDatabaseTables::verifyTablesInDatabase(*db_);
        SchedulingDatabaseTables::updateProductionTablesInDatabase(*db_);
        production_ = std::make_shared<Production>();
        production_->setTitle(QFileInfo(fileName).completeBaseName());
        production_->setProductionType(Production::SingleProduction);
        production_->insertIntoDatabase(db_, true);
        SchedulingDatabaseTables::addDefaultRecordsForNewProduction(*production_, scheduleSystemUserUUID,
                                                                    nullptr);
        transaction.commit();
        production_->setupProductionForUse();
    }

    QString path() const { return path_; }
    QString folder() const { return dir_.path(); }
    const std::shared_ptr<Database> &db() const { return db_; }
    const std::shared_ptr<Production> &production() const { return production_; }
    QString episodeUUID() const { return production_->episodes().front()->episodeUUID(); }

    // Closes the file and opens it again (schema upgrade, new production record).
    void reopen()
    {
        production_->removeAllObjects();
        production_->finalizeAllProductionStatements();
        production_.reset();
        db_->close();
        db_ = Database::open(path_);
        SchedulingDatabaseTables::updateProductionTablesInDatabase(*db_);
        production_ = std::make_shared<Production>(db_, false);
    }

    // A current, included scene of the first episode, in running order after the others.
    std::shared_ptr<Scene> addScene(const QString &number, qint64 scriptedEighths = 8)
    {
        return insert<Scene>([&](Scene &s) {
            s.setEpisodeUUID(episodeUUID());
            s.setSceneNumber(number);
            s.setSortOrder(production_->maxSceneSortOrder() + 1);
            s.setCurrentVersionFlag(true);
            s.setIncludedFlag(true);
            s.setHasHeadingFlag(true);
            s.setScriptPageNumber(QStringLiteral("1"));
            s.setScriptedEighths(scriptedEighths);
        });
    }

    std::shared_ptr<ScriptPart> addScriptPart(const std::shared_ptr<Scene> &scene, qint64 partType,
                                              const QString &text)
    {
        return insert<ScriptPart>([&](ScriptPart &p) {
            p.setSceneUUID(scene->sceneUUID());
            p.setPartType(partType);
            p.setScriptText(text);
            p.setPageNumber(scene->scriptPageNumber());
            p.setPageOrder(production_->maxScriptPartPageOrderForSceneUUID(scene->sceneUUID()) + 1);
        });
    }

    // The file's first participant (its creator in a new file) becomes the one signed in.
    std::shared_ptr<Participant> signInFirstParticipant()
    {
        RecordList<Participant> all;
        production_->retainParticipantsAll(all);
        production_->setCurrentUser(all.front());
        return all.front();
    }

    // A camera body of this title at this place in the list.
    std::shared_ptr<CameraType> addCameraType(const QString &title, qint64 sortOrder)
    {
        return insert<CameraType>([&](CameraType &t) {
            t.setTitle(title);
            t.setSortOrder(sortOrder);
        });
    }

    // The main unit's first strip board, null when it has none.
    std::shared_ptr<StripBoard> mainBoard()
    {
        RecordList<StripBoard> boards;
        production_->retainStripBoardsForUnitUUID(boards, production_->mainUnitUUID());
        auto board = boards.isEmpty() ? nullptr : boards.front();
        production_->releaseStripBoardsAlsoDeleting(boards, false);
        return board;
    }

    // Gives a board a calendar phase of the production starting on `start`, so its days have dates.
    void givePhase(const std::shared_ptr<StripBoard> &board, const QDate &start)
    {
        auto phase = insert<CalendarPhase>([&](CalendarPhase &ph) {
            ph.setCalendarUUID(Record::newUUID());
            ph.setPhaseUUID(production_->phaseUUIDForProductionPhase());
            ph.setStartDate(Production::calendarDateString(start));
        });
        insert<UnitCalendar>([&](UnitCalendar &c) {
            c.setUnitUUID(board->unitUUID());
            c.setCalendarPhaseUUID(phase->calendarPhaseUUID());
            c.setFromDate(phase->startDate());
        });
        board->setCalendarUUID(phase->calendarUUID());
        board->setPhaseUUID(phase->phaseUUID());
        board->save();
    }

    // A shoot day of the main unit's strip board.
    std::shared_ptr<StripBoardDay> addShootDay(qint64 dayNumber)
    {
        const auto main = mainBoard();
        const QString board = main ? main->stripBoardUUID() : QString();
        return insert<StripBoardDay>([&](StripBoardDay &d) {
            d.setStripBoardUUID(board);
            d.setUnitUUID(production_->mainUnitUUID());
            d.setPhaseDayNumber(dayNumber);
            d.setAccountingDayNumber(dayNumber);
            d.setSortOrder(dayNumber);
            d.setTitle(QStringLiteral("Day %1").arg(dayNumber));
        });
    }

    std::shared_ptr<Shot> addShot(const std::shared_ptr<Scene> &scene,
                                  const std::shared_ptr<StripBoardDay> &day, const QString &slates,
                                  const QString &shotType = QStringLiteral("Regular"))
    {
        auto shot = insert<Shot>([&](Shot &s) {
            s.setSceneUUID(scene ? scene->sceneUUID() : QString());
            s.setEpisodeUUID(scene ? scene->episodeUUID() : episodeUUID());
            s.setStripBoardDayUUID(day ? day->stripBoardDayUUID() : QString());
            s.setSlates(slates);
            s.setShotType(shotType);
        });
        if (scene)
            addShotScene(shot, scene);
        return shot;
    }

    // The shot covers the scene too (after the scenes it covers already).
    std::shared_ptr<ShotScene> addShotScene(const std::shared_ptr<Shot> &shot,
                                            const std::shared_ptr<Scene> &scene)
    {
        const qint64 order =
            db_->scalar(
                   QStringLiteral("SELECT count(*) FROM tblShotScene WHERE DeletedFlag = 0 AND ShotUUID = ?"),
                   {shot->shotUUID()})
                .toLongLong();
        return insert<ShotScene>([&](ShotScene &link) {
            link.setShotUUID(shot->shotUUID());
            link.setSceneUUID(scene->sceneUUID());
            link.setShotOrder(order + 1);
        });
    }

    std::shared_ptr<Take> addTake(const std::shared_ptr<Shot> &shot, qint64 takeNumber,
                                  const QString &startDateTime = QStringLiteral("01/05/2026 09:00:00"))
    {
        return insert<Take>([&](Take &t) {
            t.setShotUUID(shot->shotUUID());
            t.setTakeNumber(takeNumber);
            t.setDisplayTakeNumber(QString::number(takeNumber));
            t.setStartDateTime(startDateTime);
        });
    }

    std::shared_ptr<Clip> addClip(const std::shared_ptr<Take> &take,
                                  const QString &clipStatus = QStringLiteral("Active"))
    {
        return insert<Clip>([&](Clip &c) {
            c.setTakeUUID(take->takeUUID());
            c.setClipStatus(clipStatus);
            c.setStartDateTime(take->startDateTime());
        });
    }

    // Any record: fill, stamp with the production's UUID, insert with a new key.
    template <class T, class Fill> std::shared_ptr<T> insert(Fill fill)
    {
        auto record = std::make_shared<T>();
        const int column = record->schema().columnNumber(QStringLiteral("ProductionUUID"));
        if (column > 0)
            record->setValueAt(column, production_->productionUUID());
        fill(*record);
        record->insertIntoDatabase(db_, true);
        return record;
    }

private:
    TempDir dir_;
    QString path_;
    std::shared_ptr<Database> db_;
    std::shared_ptr<Production> production_;
};
