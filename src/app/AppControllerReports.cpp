/*
 * Fills the Reports menu from small tables of titles, object names, tags and handlers. Most
 * entries go through connectDocumentItem, whose callback receives a Document and the triggering
 * action; the callback passes that action on to a DocumentReports method, so one method can serve
 * several entries that differ only by the tag in the action's data. The two character entries at
 * the end take another path: they act on the characters list of the active window, which
 * keyCharactersList looks up at the moment of the click. The menu and the actions that change
 * later are kept in members of the controller.
 */
#include "app/AppController.h"

#include "app/Document.h"
#include "app/DocumentController.h"
#include "app/DocumentReports.h"
#include "breakdown/CharactersViewController.h"
#include "breakdown/CharactersWindowController.h"
#include "platform/appkit/Localized.h"
#include "ui/Alerts.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <tuple>

// The reports menu: the breakdowns of the revision in use in every report type and sort order, the questions
// report and the breakdown export, then the log and list reports of the production and the wrap folder. An
// item's tag (its data) is report type x 100 + sort order; the questions items carry the long form's tags, of
// which the questions report reads the sort order.

void AppController::buildReportsMenu()
{
    // mainMenu_ must exist before this runs. The method is meant for one call: a second one would
    // add another Reports menu and point the members at the new actions, leaving the first set
    // without updates. The ampersand makes the following letter the keyboard mnemonic.
    menuReports = mainMenu_->addMenu(localized(QStringLiteral("R&eports")));
    menuReports->setObjectName(QStringLiteral("menuReports"));
    // Adds one tagged action and returns it so that the caller can rename it. The default object
    // name is built from the tag alone, so it suits only the breakdown entries; the groups below
    // that reuse this helper with other tags replace the name straight away.
    const auto item = [](QMenu *menu, const QString &text, int tag) {
        QAction *a = menu->addAction(localized(text));
        a->setObjectName(QStringLiteral("menuRBreakdown%1").arg(tag));
        a->setData(tag);
        return a;
    };
    // Position in this array plus one is the sort order in the tag, so reordering or inserting a
    // title changes what an existing tag means. The loop bound of 5 has to match the length.
    static const char *const orders[] = {"Script Order", "Location", "Script Day, Int/Ext, Location",
                                         "Script Date", "Int/Ext, Location"};
    // Position plus one is the report type, the hundreds of the tag. "Questions" must stay fifth,
    // since the loop singles out type 5.
    static const char *const reports[] = {"Long Form Breakdown", "Short Form Breakdown", "Wish List",
                                          "Scenes Owed", "Questions"};
    // Both counters start at 1 to match the tags, hence the minus one on each array access. For
    // type 3 and order 2 the submenu is "Wish List", the entry is "Location" and the tag is 3 *
    // 100 + 2 = 302.
    for (int type = 1; type <= 5; ++type) {
        QMenu *menu = menuReports->addMenu(localized(QString::fromLatin1(reports[type - 1])));
        for (int order = 1; order <= 5; ++order) {
            if (type == 5) {
                // The questions report reads only the sort order of its tag (the long form's tags).
                QAction *a = item(menu, QString::fromLatin1(orders[order - 1]), 100 + order);
                // The tags 101 to 105 are already used by the long form entries, so without this
                // new name two actions would share the object name menuRBreakdown101 and a lookup
                // by name could find the wrong one.
                a->setObjectName(QStringLiteral("questionsReport%1").arg(100 + order));
                connectDocumentItem(
                    a, [](Document *d, QAction *sender) { d->reports().questionsReport(sender); });
                // Skips the breakdown connection below; falling through would add a second action
                // for the same sort order.
                continue;
            }
            QAction *a = item(menu, QString::fromLatin1(orders[order - 1]), type * 100 + order);
            connectDocumentItem(a, [](Document *d, QAction *sender) { d->reports().menuRBreakdown(sender); });
        }
    }
    menuReports->addSeparator();
    // std::pair deduces const char * for the titles, so literals of different lengths still give
    // one element type, which the braced list needs. The tags keep the report type in the
    // hundreds, 1 and 2, with 10 in place of a sort order, so they stay clear of 101 to 105 and
    // 201 to 205.
    for (const auto &[text, tag] : {std::pair{"Export Long Form Breakdown (CSV)...", 110},
                                    std::pair{"Export Short Form Breakdown (CSV)...", 210}}) {
        QAction *a = item(menuReports, QString::fromLatin1(text), tag);
        a->setObjectName(QStringLiteral("menuRBreakdownToExcel%1").arg(tag));
        connectDocumentItem(a,
                            [](Document *d, QAction *sender) { d->reports().menuRBreakdownToExcel(sender); });
    }
    menuReports->addSeparator();
    // One row per untagged report. A pointer to member function lets a single loop connect them,
    // provided that each command has the signature void(QObject *).
    struct LogReport {
        const char *text;
        const char *name;
        void (DocumentReports::*command)(QObject *);
    };
    static const LogReport logReports[] = {
        {"Editor's Log by Scene...", "menuRFullEditorsLogByScene",
         &DocumentReports::menuRFullEditorsLogByScene},
        {"Camera Rolls...", "menuRCameraRolls", &DocumentReports::menuRCameraRolls},
        {"Sound Rolls...", "menuRSoundRolls", &DocumentReports::menuRSoundRolls},
        {"Wild Tracks...", "menuRWildTracks", &DocumentReports::menuRWildTracks},
        {"Daily Progress Report...", "menuRDailyProgressReport", &DocumentReports::menuRDailyProgressReport},
        {"Timing...", "menuRTiming", &DocumentReports::menuRTiming},
        {"Report to the Editor...", "menuREditorReport", &DocumentReports::menuREditorReport},
        {"Full Coverage", "menuFullCoverage", &DocumentReports::menuFullCoverage}};
    // These actions get no data, so a handler that reads a tag from its sender does not belong in
    // this table; the tagged daily table further down is the place for it.
    for (const LogReport &report : logReports) {
        QAction *a = menuReports->addAction(localized(QString::fromLatin1(report.text)));
        a->setObjectName(QString::fromLatin1(report.name));
        connectDocumentItem(
            a, [command = report.command](Document *d, QAction *sender) { (d->reports().*command)(sender); });
    }
    // The clip-number layout of the daily editor's log, in either order; hidden with the clip numbers.
    QMenu *clipNumbers = menuReports->addMenu(localized(QStringLiteral("Daily Editor's Log by Clip Number")));
    // menuAction() is the entry that stands for the submenu in its parent. Keeping that action,
    // rather than the submenu, lets other code hide or show the whole group with one setVisible
    // call.
    menuRDailyEditorLogRed = clipNumbers->menuAction();
    menuRDailyEditorLogRed->setObjectName(QStringLiteral("menuRDailyEditorLogRed"));
    // Here the tag is the plain order, 1 or 2, with no report type in it. Both entries call the
    // same method.
    for (const auto &[text, tag] : {std::pair{"Shot Order", 1}, std::pair{"Camera Roll Order", 2}}) {
        QAction *a = item(clipNumbers, QString::fromLatin1(text), tag);
        a->setObjectName(QStringLiteral("menuRDailyEditorLogRed%1").arg(tag));
        connectDocumentItem(
            a, [](Document *d, QAction *sender) { d->reports().menuRDailyEditorLogRed(sender); });
    }

    // The day's paperwork of the shoot-day window's selected day (enabled only while a day is selected).
    QMenu *daily = menuReports->addMenu(localized(QStringLiteral("Daily Reports")));
    daily->setObjectName(QStringLiteral("menuDailyReports"));
    // The tag selects a variant within one handler and has no meaning across handlers:
    // menuRDailyTimecodeLog appears four times with tags 1 to 4,
    // menuRDailyFacingAndLinedScriptReport three times with 1 to 3. Rows whose handler appears
    // once mostly carry 0. A new variant needs a tag unused by its handler and an object name of
    // its own.
    const struct {
        const char *text;
        const char *name;
        int tag;
        void (DocumentReports::*action)(QObject *);
    } dailyItems[] = {
        {"Daily Reports to Folder or Email...", "menuRDailyReportsToFolder", 0,
         &DocumentReports::menuRDailyReportsToFolder},
        {"Process Daily Reports...", "menuEmailDailyReports", 0, &DocumentReports::menuEmailDailyReports},
        {"Daily Editor's Log...", "menuRDailyEditorLog", 1, &DocumentReports::menuRDailyEditorLog},
        {"Daily Editor's Log by Camera Roll...", "menuRDailyEditorLogByCameraRoll", 2,
         &DocumentReports::menuRDailyEditorLog},
        {"Daily Timecode Log...", "menuRDailyTimecodeLog", 1, &DocumentReports::menuRDailyTimecodeLog},
        {"Daily Timecode Log by Camera Roll...", "menuRDailyTimecodeLogByCameraRoll", 2,
         &DocumentReports::menuRDailyTimecodeLog},
        {"Daily Timecode Log with Photos...", "menuRDailyTimecodeLogPhotos", 3,
         &DocumentReports::menuRDailyTimecodeLog},
        {"Daily Timecode Log with Photos by Camera Roll...", "menuRDailyTimecodeLogPhotosByCameraRoll", 4,
         &DocumentReports::menuRDailyTimecodeLog},
        {"Daily Coverage...", "menuRDailyCoverage", 0, &DocumentReports::menuRDailyCoverage},
        {"Daily VFX Shots...", "vfxShotsReport", 0, &DocumentReports::vfxShotsReport},
        {"Daily Facing Pages and Lined Script", "menuRDailyFacingAndLinedScriptReport", 1,
         &DocumentReports::menuRDailyFacingAndLinedScriptReport},
        {"Daily Facing Pages", "menuRDailyFacingPages", 2,
         &DocumentReports::menuRDailyFacingAndLinedScriptReport},
        {"Daily Lined Script Pages", "menuRDailyLinedScript", 3,
         &DocumentReports::menuRDailyFacingAndLinedScriptReport},
        {"Daily Editor's Log to CSV...", "exportEditorLogToCSVFile", 0,
         &DocumentReports::exportEditorLogToCSVFile},
        {"Daily Clip Bin File...", "menuRClipBinFile", 0, &DocumentReports::menuRClipBinFile},
        {"Daily SIM MetaBanq File...", "menuRDailySIMMetabanqFile", 0,
         &DocumentReports::menuRDailySIMMetabanqFile},
        {"Daily 5th Kind Upload", "menuRDaily5thKindXMLFile", 0, &DocumentReports::menuRDaily5thKindXMLFile},
        {"Daily Partial Progress Report...", "menuRDailyPartialProgressReport", 0,
         &DocumentReports::menuRDailyPartialProgressReport},
        {"Daily Technicolor XML File...", "menuRDailyTechnicolorXMLFile", 0,
         &DocumentReports::menuRDailyTechnicolorXMLFile},
        {"Daily Detailed Editor's Log...", "mnuRDetailedEditorLog", 0,
         &DocumentReports::mnuRDetailedEditorLog},
    };
    for (const auto &d : dailyItems) {
        QAction *a = daily->addAction(localized(QString::fromLatin1(d.text)));
        a->setObjectName(QString::fromLatin1(d.name));
        a->setData(d.tag);
        // A dynamic property, so code that walks the menu can recognise the entries tied to a
        // shoot day without knowing their names. An entry added to this table gets it
        // automatically.
        a->setProperty("needsShootDay", true);
        // The command is copied into the lambda because dailyItems is a local array that is gone
        // when this method returns, long before a click.
        connectDocumentItem(
            a, [command = d.action](Document *doc, QAction *sender) { (doc->reports().*command)(sender); });
    }

    // The whole script of the episode in use, by tag.
    menuReports->addSeparator();
    // Four variants of one handler. The tag goes into the object name as well, for example
    // menuRFullFacingAndLinedScript2003 for the facing pages.
    for (const auto &[text, tag] :
         {std::pair{"Full Facing and Lined Script...", 2001}, std::pair{"Full Unlined Script...", 2002},
          std::pair{"Full Facing Pages...", 2003}, std::pair{"Full Lined Script...", 2004}}) {
        QAction *a = item(menuReports, QString::fromLatin1(text), tag);
        a->setObjectName(QStringLiteral("menuRFullFacingAndLinedScript%1").arg(tag));
        connectDocumentItem(
            a, [](Document *d, QAction *sender) { d->reports().menuRFullFacingAndLinedScript(sender); });
    }
    // The document's text exports.
    for (const auto &[text, name, command] :
         {std::tuple{"Full Script as Text...", "menuRWFullScriptAsText",
                     &DocumentReports::menuRWFullScriptAsText},
          std::tuple{"Export Scene Chronology...", "exportSceneChronology",
                     &DocumentReports::exportSceneChronology}}) {
        QAction *a = menuReports->addAction(localized(QString::fromLatin1(text)));
        a->setObjectName(QString::fromLatin1(name));
        // The method pointer is captured by value, since the list it comes from lives only as long
        // as the loop.
        connectDocumentItem(a, [command](Document *d, QAction *sender) { (d->reports().*command)(sender); });
    }

    // The character selected in the characters list, when that list's window is the active one.
    menuReports->addSeparator();
    // Held in a member, like the owed scenes action below, so that its state can be changed after
    // the menu is built.
    menuCharacterBreakdownReport =
        menuReports->addAction(localized(QStringLiteral("Character Breakdown...")));
    menuCharacterBreakdownReport->setObjectName(QStringLiteral("menuCharacterBreakdownReport"));
    menuCharacterOwedScenesReport =
        menuReports->addAction(localized(QStringLiteral("Character Owed Scenes...")));
    menuCharacterOwedScenesReport->setObjectName(QStringLiteral("menuCharacterOwedScenesReport"));
    // The items follow the list's selection: the menu checks them as it opens.
    connect(menuReports, &QMenu::aboutToShow, this, &AppController::updateMenusForFrontDocument);
    for (const auto &[a, command] :
         {std::pair{menuCharacterBreakdownReport, &CharactersViewController::characterBreakdownReport},
          std::pair{menuCharacterOwedScenesReport, &CharactersViewController::characterOwedScenes}}) {
        // The list is looked up on each click instead of being captured, because the active window
        // may have changed or closed since the menu was built. With no active characters window
        // the click does nothing. The object name in the label tells which of the two commands was
        // running.
        connect(a, &QAction::triggered, this, [a, command] {
            if (CharactersViewController *list = keyCharactersList())
                Alerts::guarded(QStringLiteral("Characters, %1").arg(a->objectName()),
                                [list, command] { (list->*command)(); });
        });
    }
}

// Returns the content controller of the characters window that is active now, or null. The cast
// drops other kinds of window controller, and isWindowLoaded is tested before window() so that the
// search does not touch a window that has not been loaded. The result is meant for immediate use,
// not for keeping.
CharactersViewController *AppController::keyCharactersList()
{
    for (Document *document : DocumentController::sharedDocumentController().documents())
        for (WindowController *controller : document->windowControllers())
            if (auto *characters = dynamic_cast<CharactersWindowController *>(controller);
                characters && characters->isWindowLoaded() && characters->window()->isActiveWindow())
                return characters->contentViewController();
    return nullptr;
}
