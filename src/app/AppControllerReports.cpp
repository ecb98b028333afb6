#include "app/AppController.h"

#include "app/Document.h"
#include "platform/appkit/Localized.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

// The reports menu: the breakdowns of the revision in use in every report type and sort order, the questions
// report and the breakdown export, then the log and list reports of the production and the wrap folder. An
// item's tag (its data) is report type x 100 + sort order; the questions items carry the long form's tags, of
// which the questions report reads the sort order.

void AppController::buildReportsMenu()
{
    menuReports = mainMenu_->addMenu(localized(QStringLiteral("R&eports")));
    menuReports->setObjectName(QStringLiteral("menuReports"));
    const auto item = [](QMenu *menu, const QString &text, int tag) {
        QAction *a = menu->addAction(localized(text));
        a->setObjectName(QStringLiteral("menuRBreakdown%1").arg(tag));
        a->setData(tag);
        return a;
    };
    static const char *const orders[] = {"Script Order", "Location", "Script Day, Int/Ext, Location",
                                         "Script Date", "Int/Ext, Location"};
    static const char *const reports[] = {"Long Form Breakdown", "Short Form Breakdown", "Wish List",
                                          "Scenes Owed", "Questions"};
    for (int type = 1; type <= 5; ++type) {
        QMenu *menu = menuReports->addMenu(localized(QString::fromLatin1(reports[type - 1])));
        for (int order = 1; order <= 5; ++order) {
            if (type == 5) {
                // The questions report reads only the sort order of its tag (the long form's tags).
                QAction *a = item(menu, QString::fromLatin1(orders[order - 1]), 100 + order);
                a->setObjectName(QStringLiteral("questionsReport%1").arg(100 + order));
                connectDocumentItem(a, [](Document *d, QAction *sender) { d->questionsReport(sender); });
                continue;
            }
            QAction *a = item(menu, QString::fromLatin1(orders[order - 1]), type * 100 + order);
            connectDocumentItem(a, [](Document *d, QAction *sender) { d->menuRBreakdown(sender); });
        }
    }
    menuReports->addSeparator();
    for (const auto &[text, tag] : {std::pair{"Export Long Form Breakdown (CSV)...", 110},
                                    std::pair{"Export Short Form Breakdown (CSV)...", 210}}) {
        QAction *a = item(menuReports, QString::fromLatin1(text), tag);
        a->setObjectName(QStringLiteral("menuRBreakdownToExcel%1").arg(tag));
        connectDocumentItem(a, [](Document *d, QAction *sender) { d->menuRBreakdownToExcel(sender); });
    }
    menuReports->addSeparator();
    struct LogReport {
        const char *text;
        const char *name;
        void (Document::*command)(QObject *);
    };
    static const LogReport logReports[] = {
        {"Editor's Log by Scene...", "menuRFullEditorsLogByScene", &Document::menuRFullEditorsLogByScene},
        {"Camera Rolls...", "menuRCameraRolls", &Document::menuRCameraRolls},
        {"Sound Rolls...", "menuRSoundRolls", &Document::menuRSoundRolls},
        {"Wild Tracks...", "menuRWildTracks", &Document::menuRWildTracks},
        {"Daily Progress Report...", "menuRDailyProgressReport", &Document::menuRDailyProgressReport},
        {"Timing...", "menuRTiming", &Document::menuRTiming},
        {"Report to the Editor...", "menuREditorReport", &Document::menuREditorReport},
        {"Full Coverage", "menuFullCoverage", &Document::menuFullCoverage}};
    for (const LogReport &report : logReports) {
        QAction *a = menuReports->addAction(localized(QString::fromLatin1(report.text)));
        a->setObjectName(QString::fromLatin1(report.name));
        connectDocumentItem(
            a, [command = report.command](Document *d, QAction *sender) { (d->*command)(sender); });
    }
    // The clip-number layout of the daily editor's log, in either order; hidden with the clip numbers.
    QMenu *clipNumbers = menuReports->addMenu(localized(QStringLiteral("Daily Editor's Log by Clip Number")));
    menuRDailyEditorLogRed = clipNumbers->menuAction();
    menuRDailyEditorLogRed->setObjectName(QStringLiteral("menuRDailyEditorLogRed"));
    for (const auto &[text, tag] : {std::pair{"Shot Order", 1}, std::pair{"Camera Roll Order", 2}}) {
        QAction *a = item(clipNumbers, QString::fromLatin1(text), tag);
        a->setObjectName(QStringLiteral("menuRDailyEditorLogRed%1").arg(tag));
        connectDocumentItem(a, [](Document *d, QAction *sender) { d->menuRDailyEditorLogRed(sender); });
    }
}
