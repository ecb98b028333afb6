/*
 * Stores the records the breakdown tests start from and drives the breakdown of the document
 * opened over them. The helpers that add records write through b() and are called before the
 * document is opened; signIn(), breakdownOf() and clickButton() then work on the open document and
 * its scene window. NoticeCounter is independent of the fixture and counts what is posted to the
 * default notification center after it is made.
 */
#pragma once

#include "scenes_window/BreakdownFixture.h"

#include "breakdown/AddElementViewController.h"
#include "breakdown/DepartmentBreakdownViewController.h"
#include "breakdown/EditElementViewController.h"
#include "lining/SceneScriptViewController.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Constants.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Character.h"
#include "platform/data/records/CharacterElementDepartment.h"
#include "platform/data/records/CharacterInScene.h"
#include "platform/data/records/Department.h"
#include "platform/data/records/Element.h"
#include "platform/data/records/ElementDepartment.h"
#include "platform/data/records/Note.h"
#include "platform/data/records/Participant.h"
#include "platform/data/records/Strip.h"
#include "platform/data/records/StripBoard.h"
#include "platform/data/records/StripDepartment.h"
#include "platform/data/records/StripDepartmentElement.h"
#include "platform/data/records/StripScene.h"
#include "platform/data/records/StripScriptPart.h"
#include "platform/data/records/StripScriptPartSelection.h"
#include "platform/data/records/Unit.h"
#include "platform/data/records/UnitParticipantRole.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

// A production with departments, elements and crew, opened as the user opens it; the breakdown is reached
// through the scene window's breakdown tab and its rows' buttons, clicked where the cells draw them.
class BreakdownEditsTest : public BreakdownWindowTest {
protected:
    std::shared_ptr<Character> addCharacter(const QString &name, const QString &number)
    {
        return b().insert<Character>([&](Character &c) {
            c.setCharacterName(name);
            c.setCharacterNumber(number);
        });
    }
    // Each call inserts a further link without looking for an earlier one, so a character put in a
    // scene twice is listed there twice.
    void putInScene(const std::shared_ptr<Character> &character, const std::shared_ptr<Scene> &scene)
    {
        b().insert<CharacterInScene>([&](CharacterInScene &l) {
            l.setSceneUUID(scene->sceneUUID());
            l.setCharacterUUID(character->characterUUID());
            // InSceneTypeBox relies on this value: it expects the box to open at its first entry
            // and the next entry to store 2.
            l.setCharacterInSceneType(1);
        });
    }
    // With the name alone the participant has no department and is not a file owner.
    std::shared_ptr<Participant> addParticipant(const QString &name, const QString &departmentUUID = {},
                                                bool fileOwner = false)
    {
        return b().insert<Participant>([&](Participant &p) {
            p.setFirstName(name);
            p.setDepartmentUUID(departmentUUID);
            p.setFileOwnerFlag(fileOwner);
        });
    }
    // The scene's strip, with its owner and department.
    void addStrip(const std::shared_ptr<Scene> &scene, const QString &ownerUUID,
                  const QString &departmentUUID)
    {
        auto strip = std::make_shared<Strip>();
        // The strip takes the scene's own UUID. This is its only tie to the scene, as no other
        // field set here names it.
        strip->setStripUUID(scene->sceneUUID());
        strip->setProductionUUID(b().production()->productionUUID());
        strip->setStripOwnerUUID(ownerUUID);
        strip->setDepartmentUUID(departmentUUID);
        strip->setStripBoardUUID(mainBoardUUID());
        strip->insertIntoDatabase(b().db(), false);
    }
    // Gives the first board of the main unit, or an empty string if the unit has none; addStrip()
    // then stores a strip without a board.
    QString mainBoardUUID()
    {
        RecordList<StripBoard> boards;
        b().production()->retainStripBoardsForUnitUUID(boards, b().production()->mainUnitUUID());
        // Copied out before the release below, after which the list's records are not to be used.
        const QString uuid = boards.isEmpty() ? QString() : boards.front()->stripBoardUUID();
        b().production()->releaseStripBoardsAlsoDeleting(boards, false);
        return uuid;
    }
    void giveRole(const std::shared_ptr<Participant> &participant, qint64 roleType, const QString &unitUUID,
                  const QString &departmentUUID = {})
    {
        b().insert<UnitParticipantRole>([&](UnitParticipantRole &r) {
            r.setParticipantUUID(participant->participantUUID());
            r.setUnitUUID(unitUUID);
            r.setUnitRoleType(roleType);
            r.setDepartmentUUID(departmentUUID);
        });
    }
    // Signs the participant in to the open document (no one for an empty UUID).
    static void signIn(Document *document, const QString &participantUUID)
    {
        auto production = document->currentProduction();
        production->setCurrentUser(
            participantUUID.isEmpty() ? nullptr : production->getParticipantForUUID(participantUUID));
    }
    // The creator of the file, who opens it.
    QString creatorUUID()
    {
        // Takes the first participant listed for the creator, so the production must have one
        // already, and a test that needs another user has to keep that UUID itself.
        RecordList<Participant> all;
        b().production()->retainParticipantsAll(all);
        const QString uuid = all.front()->participantUUID();
        b().production()->releaseParticipantsAlsoDeleting(all, false);
        return uuid;
    }

    // The scene's window with its breakdown tab on screen.
    DepartmentBreakdownViewController *breakdownOf(SceneWindowController *window)
    {
        // The size is fixed and the window shown because cells are drawn and clicked by position,
        // and row heights depend on the width of the table.
        window->window()->resize(1100, 800);
        window->window()->show();
        showTab(window, QStringLiteral("breakdownTab"));
        auto *breakdown = window->departmentBreakdownViewController();
        // EXPECT does not leave the function, so the pointer is tested again before use and a null
        // one is passed back to the caller.
        EXPECT_NE(breakdown, nullptr);
        if (breakdown) {
            // Lets the events of resizing and showing through first, so that the rows are built
            // for the laid-out table.
            QCoreApplication::processEvents();
            breakdown->refreshView();
        }
        return breakdown;
    }
    // Clicks the named button of a row where its cell draws it, then lets the request run.
    static bool clickButton(DepartmentBreakdownViewController *breakdown, int row, const QString &name)
    {
        QTableView *table = breakdown->tvDepartmentElements;
        // Scrolled to before its rectangle is asked for, because scrolling moves the row and a
        // click must land inside the viewport.
        table->scrollTo(table->model()->index(row, 0));
        // An empty rectangle means that the row draws no such button. Nothing is clicked then and
        // the caller gets false, which is why calls stand in ASSERT_TRUE.
        const QRect rect = breakdown->buttonRectOfRow(row, name);
        if (rect.isEmpty())
            return false;
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rect.center());
        // A request that the click has posted runs before this returns, so its answer must be
        // queued on runner() before the call.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        return true;
    }
};

// Counts the notices of one name, and what they carried.
class NoticeCounter {
public:
    explicit NoticeCounter(const QString &name)
    {
        NotificationCenter::defaultCenter().addObserver(&owner_, name, [this](const Notification &n) {
            ++count;
            // The object is a std::any, and any_cast on its address gives null for another type. A
            // notice that carries a record or nothing is therefore counted but adds no text, so
            // count may exceed the length of objects.
            if (const auto *text = std::any_cast<QString>(&n.object))
                objects << *text;
        });
    }
    // Both are open to the tests, which may clear objects between two steps; count runs on
    // regardless.
    int count = 0;
    QStringList objects;

private:
    // The receiver the observer is registered for. Being a QObject, it also keeps the counter from
    // being copied, which the captured this pointer could not bear.
    QObject owner_;
};
