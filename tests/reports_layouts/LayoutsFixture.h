#pragma once

// Real production and master files, an application delegate with its menus, and the built-in reports that
// print from layouts, as the daily paperwork seeds them.

#include "support/DocumentFixture.h"
#include "support/InstalledAppController.h"
#include "support/LongDayFixture.h"
#include "support/ProductionBuilder.h"
#include "support/ShootDaysWindow.h"

#include "app/AppController.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/MasterData.h"
#include "platform/data/records/KorvaneReport.h"
#include "platform/data/records/MasterKorvaneReport.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <functional>

class LayoutsTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        // The test's own master file, made first so the application opens it rather than the user's.
        const QString masterPath = dir.filePath(QStringLiteral("Master.sqlite"));
        {
            MasterData made(app.account, masterPath);
        }
        UserDefaults::standard().setString(masterPath, MasterData::fileLocationDefaultsKey());
        controller = std::make_unique<InstalledAppController>(&app);
        controller->setCurrentUserScheduleSystemUserUUID(app.account);
        app.master = controller->masterData();
    }
    void TearDown() override
    {
        DocumentTest::TearDown();
        controller.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        builders.clear();
    }

    // The built-in report of a fixed number ("0117") that prints take rows (2) or breakdown rows (1).
    static QString reportUUID(const char *number)
    {
        return QStringLiteral("KORVANE0-0000-%1-94c3-4d5f896b19e9").arg(QLatin1String(number));
    }
    std::shared_ptr<KorvaneReport> addReport(ProductionBuilder &b, const char *number, const QString &title,
                                             qint64 layoutType, qint64 sortOrder)
    {
        // Every production holds the built-in reports; any other number is added.
        auto report = b.production()->getKorvaneReportForUUID(reportUUID(number));
        const bool stored = bool(report);
        if (!report)
            report = std::make_shared<KorvaneReport>();
        report->setKorvaneReportUUID(reportUUID(number));
        report->setProductionUUID(b.production()->productionUUID());
        report->setReportTitle(title);
        report->setUserTitle(title);
        report->setSection(2);
        report->setReportType(2);
        report->setSortOrder(sortOrder);
        report->setAllowLayoutForReportType(layoutType);
        if (stored)
            report->save();
        else
            report->insertIntoDatabase(b.production()->database(), false);
        return report;
    }
    std::shared_ptr<MasterKorvaneReport> addMasterReport(const char *number, const QString &title,
                                                         qint64 layoutType, qint64 sortOrder)
    {
        // The master database may hold the built-in report already.
        auto report = app.master->getMasterKorvaneReportForUUID(reportUUID(number));
        const bool stored = bool(report);
        if (!report)
            report = std::make_shared<MasterKorvaneReport>();
        report->setMasterKorvaneReportUUID(reportUUID(number));
        report->setReportTitle(title);
        report->setSection(2);
        report->setReportType(2);
        report->setSortOrder(sortOrder);
        report->setAllowLayoutForReportType(layoutType);
        if (stored)
            report->save();
        else
            report->insertIntoDatabase(app.master->database(), false);
        return report;
    }

    // A production file of that name, made through the record layer and opened in a document.
    Document *openProduction(const QString &name, const std::function<void(ProductionBuilder &)> &fill = {})
    {
        builders.push_back(
            std::make_unique<ProductionBuilder>(name + QStringLiteral(".korvaneqx"), app.account));
        ProductionBuilder &b = *builders.back();
        if (fill)
            fill(b);
        Document *document = open(b.path());
        if (document)
            controller->updateMenusForFrontDocument();
        return document;
    }

    // A real production's long day with its script (LongDayFixture.h) on the paper of the setting `paper`,
    // `more` adding to it, open with the day shown in the shoot-day window (the day in `dayUUID`); null, the
    // test failed, when it cannot be had.
    Document *openTheLongDayOn(const QString &paper, QString &dayUUID,
                               const std::function<void(ProductionBuilder &, ProgressFixture &)> &more = {})
    {
        Document *document = openProduction(QStringLiteral("Long Day"), [&](ProductionBuilder &b) {
            ProgressFixture progress(b);
            progress.build();
            LongDayFixture longDay(progress);
            longDay.build();
            longDay.buildScript();
            dayUUID = progress.reportDay()->stripBoardDayUUID();
            b.production()->setSettingValueForKey(paper, QXPaperSize);
            if (more)
                more(b, progress);
        });
        if (!document || !showShootDay(controller->mainMenu(), *document, dayUUID))
            return nullptr;
        return document;
    }

    // A menu item of the application found by its visible text.
    QAction *menuItem(const QString &text) const
    {
        for (QWidget *widget : QApplication::allWidgets())
            if (auto *menu = qobject_cast<QMenu *>(widget))
                for (QAction *action : menu->actions())
                    if (action->text() == text)
                        return action;
        return nullptr;
    }

    std::unique_ptr<AppController> controller;
    std::vector<std::unique_ptr<ProductionBuilder>> builders;
};
