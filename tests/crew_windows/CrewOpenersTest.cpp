// The crew windows opened from a production document, one of each kind, and the master departments run
// modally, on real files.

#include "support/ProductionBuilder.h"
#include "support/ScriptedModalRunner.h"
#include "support/StubAppServices.h"
#include "support/TempDir.h"

#include "app/Document.h"
#include "app/DocumentController.h"
#include "crew/CrewListWidget.h"
#include "crew/DepartmentsViewController.h"
#include "crew/ParticipantsViewController.h"
#include "crew/UnitsViewController.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/appkit/PrintOperation.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/Constants.h"
#include "platform/data/MasterData.h"
#include "support/PdfText.h"
#include "ui/AppServices.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using Services = StubAppServices;

// Opens the crew windows through a real document or the static master entry point and checks what
// the controllers, the stored settings and the printed page show for it. The fixture gives each
// test its own defaults file, a master data file and a stub registered as the shared application
// services, all in place before a document or dialog is opened. Modal panels are not shown to a
// person: a test queues an answer with the scripted runner first, then triggers the action that
// asks for it. Teardown undoes the shared state in the opposite direction, documents first and
// services after.
class CrewOpeners : public ::testing::Test {
protected:
    // Declared before app, so it is destroyed after it: the master data held by app is released
    // while its directory is still there.
    TempDir dir;
    Services app;

    void SetUp() override
    {
        // The storage file has to be switched first, or the user UUID on the next line would be
        // written to whatever defaults were in use before.
        UserDefaults::standard().setStorageFile(dir.filePath(QStringLiteral("defaults.ini")));
        UserDefaults::standard().setString(QStringLiteral("test-user"), QXScheduleSystemUserUUID);
        app.master = std::make_shared<MasterData>(QStringLiteral("test-user"),
                                                  dir.filePath(QStringLiteral("M.korvanemd")));
        AppServices::setShared(&app);
    }
    void TearDown() override
    {
        // Documents close while the shared services are still registered, since their windows may
        // ask for them on the way out. processEvents alone does not deliver deferred deletions
        // outside an event loop, so those are sent explicitly.
        DocumentController::sharedDocumentController().closeAllDocuments();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        AppServices::setShared(nullptr);
        UserDefaults::standard().setStorageFile({});
    }

    // Counts by dynamic type: each cast gives true or false, added as 1 or 0, so a document with
    // one departments and one units window yields 1 for either type. Classes derived from T count
    // as well.
    template <class T> int countOf(Document *document)
    {
        int n = 0;
        for (WindowController *c : document->windowControllers())
            n += dynamic_cast<T *>(c) != nullptr;
        return n;
    }
};

} // namespace

TEST_F(CrewOpeners, EachCrewWindowOpensOncePerDocumentOnItsProduction)
{
    ProductionBuilder made(QStringLiteral("Harbour Lights.korvaneqx"));
    const QString path = made.path();
    Document *document = DocumentController::sharedDocumentController().openDocumentWithContentsOfURL(path);
    ASSERT_TRUE(document);
    ASSERT_TRUE(document->currentProduction());

    auto *departments = document->manageProjectDepartments();
    ASSERT_TRUE(departments);
    EXPECT_EQ(document->manageProjectDepartments(), departments) << "an open one comes to the front";
    EXPECT_EQ(countOf<DepartmentsWindowController>(document), 1);
    EXPECT_EQ(departments->window()->windowTitle(), QStringLiteral("Harbour Lights - Departments/Titles"));
    auto *list = departments->contentViewController();
    EXPECT_EQ(list->production(), document->currentProduction());
    EXPECT_GT(list->numberOfDepartments(), 0) << "refreshed after showing";
    // isVisibleTo asks whether the button would show if the view did, so the check does not depend
    // on the window really being on screen.
    EXPECT_TRUE(list->cmdBreakdownReport->isVisibleTo(list->view())) << "the document prints the report";

    auto *crew = document->menuParticipants();
    EXPECT_EQ(document->menuParticipants(), crew);
    EXPECT_EQ(countOf<ParticipantsWindowController>(document), 1);
    EXPECT_EQ(crew->contentViewController()->production(), document->currentProduction());
    EXPECT_GT(crew->contentViewController()->numberOfRows(), 0);

    auto *units = document->menuPUnitManagement();
    EXPECT_EQ(document->menuPUnitManagement(), units);
    EXPECT_EQ(countOf<UnitsWindowController>(document), 1);
    EXPECT_EQ(units->contentViewController()->numberOfUnits(), 1);

    // A closed window opens anew.
    departments->close();
    // The closed controller leaves the document's list only once its deferred deletion is
    // delivered. Treat departments as dangling from here on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(countOf<DepartmentsWindowController>(document), 0);
    // Checked against null and not against the old pointer, because a new controller may be
    // allocated at the address of the deleted one.
    EXPECT_NE(document->manageProjectDepartments(), nullptr);
    EXPECT_EQ(countOf<DepartmentsWindowController>(document), 1);
}

TEST_F(CrewOpeners, MasterDepartmentsRunModallyInMasterMode)
{
    // Stored before the dialog runs, so that the list has at least this one row to show.
    auto master = std::make_shared<MasterDepartment>();
    master->setTitle(QStringLiteral("Greens"));
    master->setSortOrder(1);
    master->insertIntoDatabase(app.master->database(), true);
    bool asked = false;
    // The answer must be queued before the call that opens the dialog. The lambda runs in place of
    // the user, while the dialog's widgets exist, and its return value is the dialog's result. It
    // uses EXPECT because an ASSERT needs a function returning void.
    ScriptedModalRunner::instance().answerWith([&](const ModalRequest &request) {
        asked = true;
        EXPECT_EQ(request.name, QStringLiteral("departmentsWindowController"));
        EXPECT_EQ(request.title, QStringLiteral("Master Departments"));
        auto *departments = request.widget->findChild<QListWidget *>(QStringLiteral("tvDepartments"));
        EXPECT_TRUE(departments && departments->count() >= 1);
        auto *saveToMaster = request.widget->findChild<QCheckBox *>(QStringLiteral("chkSaveToMaster"));
        EXPECT_TRUE(saveToMaster && !saveToMaster->isVisibleTo(request.widget));
        return 0;
    });
    DepartmentsWindowController::runMasterDepartments();
    // Without this flag the test would pass even if no dialog had come up, as the checks inside
    // the lambda would not have run.
    EXPECT_TRUE(asked);
    EXPECT_EQ(ScriptedModalRunner::instance().pendingAnswers(), 0);
}

// The departments window's Breakdown Report button: the document prints the selected department's breakdown
// after the print panel, on the paper of the production's setting; a cancelled panel prints nothing.
TEST_F(CrewOpeners, BreakdownReportButtonPrintsTheSelectedDepartment)
{
    ProductionBuilder made(QStringLiteral("Harbour Lights.korvaneqx"));
    // Set before the document is opened, because the document takes its production from the file
    // at this path.
    made.production()->setSettingValueForKey(QStringLiteral("LETTER"), QXPaperSize);
    Document *document =
        DocumentController::sharedDocumentController().openDocumentWithContentsOfURL(made.path());
    ASSERT_TRUE(document);
    auto *list = document->manageProjectDepartments()->contentViewController();
    // The report follows the list's selection; the title is read from the same row so that it can
    // be looked for in the PDF.
    list->tvDepartments->setCurrentRow(0);
    const QString selected = list->departmentTitleAtRow(0);
    auto &runner = ScriptedModalRunner::instance();

    runner.answer(0); // the print panel, cancelled
    list->cmdBreakdownReport->click();
    // Stops here on an empty list, where back() would be undefined.
    ASSERT_FALSE(runner.asked().isEmpty());
    EXPECT_EQ(runner.asked().back().kind, ModalRequest::Kind::PrintPanel);
    EXPECT_NE(runner.asked().back().title, QStringLiteral("Error"));

    const QString path = dir.filePath(QStringLiteral("printed.pdf"));
    // The request carries the printer of the pending job. Pointing it at a PDF file before
    // returning 1, which accepts the panel, makes the output readable and keeps it off a real
    // printer.
    runner.answerWith([&](const ModalRequest &request) {
        EXPECT_EQ(request.kind, ModalRequest::Kind::PrintPanel);
        auto *printer = request.extra.value(QStringLiteral("printer")).value<QPrinter *>();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
        return 1;
    });
    list->cmdBreakdownReport->click();
    EXPECT_EQ(PrintInfo::shared().paperSize(), PrintInfo::letterPaperSize());
    EXPECT_EQ(PrintInfo::shared().topMargin(), 20);
    EXPECT_EQ(PrintInfo::shared().bottomMargin(), 10);
    EXPECT_EQ(PrintInfo::shared().leftMargin(), 45);
    EXPECT_EQ(PrintInfo::shared().rightMargin(), 35);
    const PdfText pdf = PdfText::load(path);
    ASSERT_TRUE(pdf.isValid()) << pdf.error().toStdString();
    EXPECT_TRUE(pdf.page(0).findPhrase(selected + QStringLiteral(" - Breakdown")));
    // The runner is not reset between the clicks, so this covers the cancelled run and the printed
    // one.
    for (const auto &asked : runner.asked())
        EXPECT_NE(asked.title, QStringLiteral("Error")) << asked.message.toStdString();
}
