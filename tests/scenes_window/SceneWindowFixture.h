/*
 * Gives the scene window tests a production file to fill, then opens it as a document and drives
 * its windows. SetUp creates the builder and the revision, heading lists and locations that
 * addScene refers to. The helpers that add records write through the builder and belong before
 * openBuilt, which closes the builder's database and opens the same file by path. From then on
 * openRow, showTab, type and choose act on the windows, while stored and logRows read back what
 * the document holds.
 */
#pragma once

#include "app/Document.h"
#include "app/MainWindow.h"
#include "platform/data/Production.h"
#include "platform/data/records/Attachment.h"
#include "platform/data/records/CalendarPhase.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraRoll.h"
#include "platform/data/records/CameraSetting.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/DayNight.h"
#include "platform/data/records/EighthsChanged.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/IntExt.h"
#include "platform/data/records/SceneCredited.h"
#include "platform/data/records/SceneLocation.h"
#include "platform/data/records/ScriptRevision.h"
#include "platform/data/records/StripBoard.h"
#include "platform/data/records/TakeCameraSetting.h"
#include "scenes/SceneWindowController.h"
#include "shootdays/SelectShootDayWindowController.h"
#include "support/DocumentFixture.h"
#include "support/ProductionBuilder.h"

#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QTabWidget>
#include <QUrl>
#include <memory>

// What a clip of a test shot is given.
struct ClipFields {
    // Tests fill this struct by position, so the order of the fields is part of its use. Swapping
    // two of the strings would still compile and put the values in the wrong columns.
    QString status = QStringLiteral("Active");
    // Left at 0, a clip without rolls is listed with N/A; any recorded time, such as 12.5, turns
    // that into a question mark.
    double recordedTime = 0;
    bool mos = false;
    QString soundRoll;
    QString description;
    QString selectComments;
    // May stay null, in which case the clip is stored with an empty roll UUID.
    std::shared_ptr<CameraRoll> roll;
};

// A production file with an episode's revision, INT/EXT, DAY/NIGHT and locations, opened as the user opens
// it; scenes open in their windows from the main window's list.
class SceneWindowTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        builder = std::make_unique<ProductionBuilder>(QStringLiteral("Scenes.korvaneqx"), app.account);
        // Kept in a member because every scene made by addScene is tied to this revision.
        revision = b().insert<ScriptRevision>([&](ScriptRevision &r) {
            r.setEpisodeUUID(b().episodeUUID());
            r.setImportOrder(1);
            r.setTitle(QStringLiteral("White"));
        });
        // A new file brings its INT/EXT and DAY/NIGHT lists.
        interior = b().production()->intExtForTitle(QStringLiteral("INT"));
        exterior = b().production()->intExtForTitle(QStringLiteral("EXT"));
        day = b().production()->dayNightForTitle(QStringLiteral("DAY"));
        night = b().production()->dayNightForTitle(QStringLiteral("NIGHT"));
        // addScene dereferences interior and day without a check. A fatal failure in SetUp makes
        // GoogleTest skip the test body, so a missing list entry is reported here and does not
        // crash later.
        ASSERT_TRUE(interior && exterior && day && night);
        barn = b().insert<SceneLocation>([](SceneLocation &l) { l.setTitle(QStringLiteral("BARN")); });
        diner = b().insert<SceneLocation>([](SceneLocation &l) { l.setTitle(QStringLiteral("DINER")); });
    }
    void TearDown() override
    {
        // The base class is torn down while the builder still exists; the builder goes last, the
        // reverse of SetUp.
        DocumentTest::TearDown();
        builder.reset();
    }

    // Valid from SetUp until TearDown; outside that span there is no builder to refer to.
    ProductionBuilder &b() { return *builder; }

    std::shared_ptr<Scene> addScene(const QString &number, qint64 eighths = 8, bool current = true)
    {
        return b().insert<Scene>([&](Scene &s) {
            s.setEpisodeUUID(b().episodeUUID());
            s.setSceneNumber(number);
            // One above the highest so far, so scenes sort in the order they were added and the
            // first one added is row 0 for openRow.
            s.setSortOrder(b().production()->maxSceneSortOrder() + 1);
            s.setCurrentVersionFlag(current);
            s.setIncludedFlag(true);
            s.setHasHeadingFlag(true);
            s.setScriptPageNumber(QStringLiteral("1"));
            // Script length is counted in eighths of a page, so the default of 8 is one full page.
            s.setScriptedEighths(eighths);
            s.setScriptRevisionUUID(revision->scriptRevisionUUID());
            s.setIntExtUUID(interior->intExtUUID());
            s.setSceneLocationUUID(barn->sceneLocationUUID());
            s.setDayNightUUID(day->dayNightUUID());
            // Plain text that is not derived from the records, so it has to be kept in step with
            // the interior, barn and day set above.
            s.setSceneHeading(QStringLiteral("INT. BARN - DAY"));
        });
    }

    // Credits the scene on a new shoot day of that number: eighths, fully or not, and seconds.
    void creditScene(const std::shared_ptr<Scene> &scene, qint64 dayNumber, qint64 eighths, bool fully,
                     qint64 seconds = 0)
    {
        // This local is a shoot day and hides the fixture's member of the same name, which is the
        // DAY entry of the DAY/NIGHT list.
        auto day = b().addShootDay(dayNumber);
        b().insert<SceneCredited>([&](SceneCredited &credit) {
            credit.setSceneUUID(scene->sceneUUID());
            credit.setStripBoardDayUUID(day->stripBoardDayUUID());
            credit.setEighthsCredited(eighths);
            credit.setFullyCreditedThisDay(fully);
            credit.setSecondsCredited(seconds);
        });
    }

    // A file kept with the scene, as the attachments tab lists it.
    void addSceneAttachment(const std::shared_ptr<Scene> &scene, const QString &description,
                            const QString &fileName = QStringLiteral("plan.png"))
    {
        b().insert<Attachment>([&](Attachment &a) {
            // The attachment finds its scene through this general entity UUID. Just the record is
            // made here; no file of that name is written.
            a.setEntityUUID(scene->sceneUUID());
            a.setAttachmentDescription(description);
            a.setFileName(fileName);
        });
    }

    // Gives the main unit's board a calendar phase starting on `start`; returns a shoot day of it.
    std::shared_ptr<StripBoardDay> addDatedShootDay(qint64 dayNumber, const QDate &start)
    {
        RecordList<StripBoard> boards;
        b().production()->retainStripBoardsForUnitUUID(boards, b().production()->mainUnitUUID());
        // Needs the main unit to have a board. The shared pointer is taken before the list is
        // released, so the board stays usable below.
        auto board = boards.front();
        b().production()->releaseStripBoardsAlsoDeleting(boards, false);
        // The phase is made once. On later calls the board already has a calendar, so their start
        // date is ignored and they just add a shoot day.
        if (board->calendarUUID().isEmpty()) {
            auto phase = b().insert<CalendarPhase>([&](CalendarPhase &p) {
                p.setCalendarUUID(QStringLiteral("CAL-1"));
                p.setPhaseUUID(QStringLiteral("PHASE-1"));
                p.setTitle(QStringLiteral("Principal"));
                // Dates are stored as text with the month first: 14 October 2026 becomes
                // 10/14/2026.
                p.setStartDate(start.toString(QStringLiteral("MM/dd/yyyy")));
            });
            board->setCalendarUUID(phase->calendarUUID());
            board->setPhaseUUID(phase->phaseUUID());
            board->save();
        }
        return b().addShootDay(dayNumber);
    }

    Document *openBuilt()
    {
        // Prepared statements are finalized before the connection closes, and the file is then
        // opened anew. The document therefore sees what was saved, not changes left in the
        // builder's objects.
        b().production()->finalizeAllProductionStatements();
        b().db()->close();
        Document *document = open(b().path());
        // GoogleTest's ASSERT macros need a function returning void, so this one can merely record
        // the failure. Callers check the pointer again before using it.
        EXPECT_NE(document, nullptr);
        return document;
    }

    // Shots logged on set: a camera of a shot and a clip of a take on it.

    std::shared_ptr<Camera> addCamera(const std::shared_ptr<Shot> &shot, const QString &title = "A")
    {
        auto camera = b().insert<Camera>([&](Camera &c) {
            c.setShotUUID(shot->shotUUID());
            c.setCameraTypeTitle(title);
        });
        return camera;
    }

    // A clip of the take on that camera, through a camera setting of its own.
    std::shared_ptr<Clip> addCameraClip(const std::shared_ptr<Take> &take,
                                        const std::shared_ptr<Camera> &camera, const ClipFields &fields = {})
    {
        // Three records are chained here, and the order is fixed because each needs the UUID of
        // the one before: the setting belongs to the camera, the link joins take and setting, and
        // the clip names the link. The description is kept on the setting, not on the clip.
        auto setting = b().insert<CameraSetting>([&](CameraSetting &s) {
            s.setCameraUUID(camera->cameraUUID());
            s.setShotDescription(fields.description);
        });
        auto link = b().insert<TakeCameraSetting>([&](TakeCameraSetting &l) {
            l.setTakeUUID(take->takeUUID());
            l.setCameraSettingUUID(setting->cameraSettingUUID());
        });
        return b().insert<Clip>([&](Clip &c) {
            c.setTakeUUID(take->takeUUID());
            c.setCameraUUID(camera->cameraUUID());
            c.setTakeCameraSettingUUID(link->takeCameraSettingUUID());
            c.setClipStatus(fields.status);
            c.setRecordedTime(fields.recordedTime);
            c.setMOSFlag(fields.mos);
            c.setSoundRoll(fields.soundRoll);
            c.setSelectComments(fields.selectComments);
            c.setTakeComplete(true);
            c.setCameraRollUUID(fields.roll ? fields.roll->cameraRollUUID() : QString());
            // Copied from the take as it is now; changing the take's start afterwards does not
            // move the clip.
            c.setStartDateTime(take->startDateTime());
        });
    }

    // Drags the files onto the widget and drops them; answers whether the drag was offered the drop (the
    // drop is checked to answer the same).
    static bool dropFiles(QWidget *target, const QStringList &paths)
    {
        // The events keep a bare pointer to this object, so it has to outlive both of them.
        // sendEvent delivers at once, which makes a local enough.
        QMimeData mime;
        QList<QUrl> urls;
        for (const QString &path : paths)
            urls << QUrl::fromLocalFile(path);
        mime.setUrls(urls);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
        EXPECT_EQ(enter.isAccepted(), dropped.isAccepted());
        return dropped.isAccepted();
    }

    // Selects the tab of that identifier in whichever of the two tab views holds it.
    static void showTab(SceneWindowController *window, const QString &identifier)
    {
        // A misspelt identifier would otherwise leave the old tab in front and let the test go on
        // with the wrong one.
        bool found = false;
        for (QTabWidget *tabs : {window->tbBreakdownTabs, window->tbNotesTabs})
            for (int i = 0; i < tabs->count(); ++i)
                if (SceneWindowController::identifierOfTab(tabs, i) == identifier) {
                    // QTabWidget reports a change just when the index differs, so showing the tab
                    // already in front does not trigger its loading again.
                    tabs->setCurrentIndex(i);
                    found = true;
                }
        // Ends this helper but not the test that called it, which runs on with the failure
        // recorded.
        ASSERT_TRUE(found) << identifier.toStdString();
    }

    // Opens the scene at that row of the main window's list.
    static SceneWindowController *openRow(Document *document, int row)
    {
        document->openSceneForRow(row);
        // A row outside the list gives a null scene. The lambda then matches no window and the
        // result is null, so callers check it.
        const auto scene = document->scenes().value(row);
        return document->windowControllerOfType<SceneWindowController>([&](SceneWindowController *c) {
            return c->scene() && scene && c->scene()->sceneUUID() == scene->sceneUUID();
        });
    }
    static int sceneWindowCount(Document *document)
    {
        int count = 0;
        for (auto *controller : document->windowControllers())
            count += dynamic_cast<SceneWindowController *>(controller) != nullptr;
        return count;
    }

    // Types into a field and ends its editing.
    static void type(QLineEdit *field, const QString &text)
    {
        // setText does not emit editingFinished, so the signal is sent by hand to make the window
        // store the value.
        field->setText(text);
        Q_EMIT field->editingFinished();
    }
    static void type(QComboBox *combo, const QString &text)
    {
        // Dropping the current item first makes the text count as typed and not as a choice from
        // the list. The box has to be editable, as the signal comes from its line edit.
        combo->setCurrentIndex(-1);
        combo->setEditText(text);
        Q_EMIT combo->lineEdit()->editingFinished();
    }
    static void choose(QComboBox *combo, int index)
    {
        combo->setCurrentIndex(index);
        // Setting the index from code does not emit activated, which Qt keeps for a choice by the
        // user, so it is sent here.
        Q_EMIT combo->activated(index);
    }

    // Answers the shoot-day picker with the row of that day.
    void pickShootDay(const QString &stripBoardDayUUID)
    {
        // Has to be set before the action that opens the picker. The UUID is captured by value
        // because the answer runs after this method has returned.
        runner().answerWith([stripBoardDayUUID](const ModalRequest &request) {
            EXPECT_EQ(request.name, QStringLiteral("SelectShootDayWindowController"));
            auto *list = request.widget->findChild<QListWidget *>(QStringLiteral("lstShootDays"));
            for (int row = 0; list && row < list->count(); ++row)
                if (list->item(row)->data(Qt::UserRole).toString() == stripBoardDayUUID)
                    list->setCurrentRow(row);
            // The same value as QDialog::Accepted. It is returned even when no row matched, and
            // the picker then keeps whatever row it had.
            return 1;
        });
    }

    // An earlier "added" row of the eighths log under that number.
    void addLogRow(const std::shared_ptr<Scene> &scene, const QString &number)
    {
        b().insert<EighthsChanged>([&](EighthsChanged &e) {
            e.setSceneUUID(scene->sceneUUID());
            e.setEpisodeUUID(b().episodeUUID());
            e.setSceneNumber(number);
            e.setChangeType(1);
            e.setEighths(8);
        });
    }

    static QList<std::shared_ptr<EighthsChanged>> logRows(Document *document)
    {
        RecordList<EighthsChanged> rows;
        // Asks the document's production, since the builder's connection is closed by the time a
        // document is open.
        document->currentProduction()->retainEighthsChangedsForEpisodeUUID(rows, QString());
        return rows;
    }
    QString stored(Document *document, const QString &sql, const QVariantList &values = {})
    {
        // Reads the database and not the widgets, so a test can tell a saved value from one merely
        // shown. Numbers come back as text: a weekday of 4 is compared with "4".
        return document->database()->scalar(sql, values).toString();
    }

    std::unique_ptr<ProductionBuilder> builder;
    std::shared_ptr<ScriptRevision> revision;
    // Set in SetUp from the lists the new file brings; the locations below are inserted there.
    std::shared_ptr<IntExt> interior, exterior;
    std::shared_ptr<DayNight> day, night;
    std::shared_ptr<SceneLocation> barn, diner;
};
