#include "support/DocumentFixture.h"

#include "app/FileOwnerWindowController.h"
#include "app/MainWindow.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Constants.h"
#include "platform/data/MasterData.h"
#include "platform/data/Production.h"
#include "platform/data/records/Department.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {
// The "Error" alerts the runner was asked to show.
QList<ModalRequest> errorAlerts(const QList<ModalRequest> &asked)
{
    QList<ModalRequest> errors;
    for (const ModalRequest &request : asked)
        if (request.title == QStringLiteral("Error"))
            errors << request;
    return errors;
}
} // namespace

// A database call that fails in a timer's slot is shown as the "Error" alert, never thrown into the event
// loop; the failing check stops, and the document goes on working and closes as usual.
TEST_F(DocumentTest, AFailingDatabaseCallInATimerIsShownAndTheDocumentCarriesOn)
{
    const QString path = dir.filePath(QStringLiteral("Show.korvaneqx"));
    makeProductionFile(path);
    app.master = std::make_shared<MasterData>(app.account, dir.filePath(QStringLiteral("Master.korvanemd")));
    app.master->setSettingValueForKey(QStringLiteral("0"), QXPublishFrequency);
    Document *document = open(path);
    ASSERT_NE(document, nullptr);
    document->currentProduction()->setPublishedDate(QStringLiteral("03/02/2026 10:00:00"));
    document->currentProduction()->save();
    NotificationCenter::defaultCenter().post(QXPostChangesFrequenceyChangedNotification);
    QPointer<QTimer> timer = document->dataUpdatesTimer();
    ASSERT_FALSE(timer.isNull());

    // The table the check counts goes away under the open document; the timer fires at once.
    document->database()->exec(QStringLiteral("DROP TABLE tblDataChangeLog"));
    runner().reset();
    runner().answer(1); // "OK"
    timer->setInterval(0);
    ASSERT_TRUE(waitFor([&] { return !runner().asked().isEmpty(); }, 5000));

    const QList<ModalRequest> errors = errorAlerts(runner().asked());
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().message.startsWith(
        QStringLiteral("Document, checkForDataUpdates - timer\n\nname:DatabaseError\nreason:")))
        << errors.first().message.toStdString();
    EXPECT_TRUE(errors.first().message.contains(QStringLiteral("tblDataChangeLog")))
        << errors.first().message.toStdString();
    EXPECT_TRUE(waitFor([&] { return timer.isNull(); })) << "a check that failed does not run again";
    EXPECT_EQ(document->dataUpdatesTimer(), nullptr);

    // Later work goes on as usual: the window closes through its closing steps, and the file opens again.
    const QString uuid = document->currentProduction()->productionUUID();
    QPointer<Document> alive(document);
    runner().answer(2); // "YES", close
    document->mainWindow()->close();
    EXPECT_TRUE(waitFor([&] { return alive.isNull(); }));
    EXPECT_EQ(errorAlerts(runner().asked()).size(), 1);
    Document *reopened = open(path);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->currentProduction()->productionUUID(), uuid);
}

// A failure in a control's slot (a department typed into the file owner window) is shown as the "Error"
// alert, and the window answers the next click as usual.
TEST_F(DocumentTest, AFailingDatabaseCallInAControlsSlotIsShownAndTheWindowCarriesOn)
{
    Document *document = newProduction(dir.filePath(QStringLiteral("Owner.korvaneqx")));
    ASSERT_NE(document, nullptr);
    auto production = document->currentProduction();
    auto camera = std::make_shared<Department>();
    camera->setProductionUUID(production->productionUUID());
    camera->setTitle(QStringLiteral("Camera"));
    camera->insertIntoDatabase(production->database(), true);

    QPointer<FileOwnerWindowController> controller = new FileOwnerWindowController;
    controller->setProduction(production);
    controller->setDelegate(document);
    controller->window()->show();
    ASSERT_EQ(controller->cmbDepartment->currentText(), QStringLiteral("Continuity"));

    production->database()->exec(QStringLiteral("DROP TABLE tblDepartmentParticipantTitle"));
    runner().reset();
    runner().answer(1); // "OK"
    QLineEdit *edit = controller->cmbDepartment->lineEdit();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("Camera"));
    QTest::keyClick(edit, Qt::Key_Return);

    const QList<ModalRequest> errors = errorAlerts(runner().asked());
    ASSERT_EQ(errors.size(), 1) << runner().asked().size();
    EXPECT_TRUE(errors.first().message.startsWith(
        QStringLiteral("File Owner Window, comboBoxSelectionDidChange\n\nname:DatabaseError\n")))
        << errors.first().message.toStdString();
    EXPECT_TRUE(errors.first().message.contains(QStringLiteral("tblDepartmentParticipantTitle")))
        << errors.first().message.toStdString();

    // The department was taken; with no title to choose, OK asks for one beside the box.
    EXPECT_EQ(controller->cmbDepartment->currentText(), QStringLiteral("Camera"));
    QTest::mouseClick(controller->cmdDone, Qt::LeftButton);
    ASSERT_FALSE(controller.isNull());
    EXPECT_EQ(runner().lastAsked().kind, ModalRequest::Kind::Popover);
    EXPECT_EQ(runner().lastAsked().message, QStringLiteral("Please select your department title."));
    delete controller;
}

// Reopening a production whose file went away says so, and makes no new file in its place.
TEST_F(DocumentTest, ReopeningAProductionWhoseFileIsGoneIsShownAndMakesNoFile)
{
    const QString path = dir.filePath(QStringLiteral("Show.korvaneqx"));
    makeProductionFile(path);
    Document *document = open(path);
    ASSERT_NE(document, nullptr);
    document->closeCurrentProductionDatabase();
    ASSERT_TRUE(QFile::rename(path, path + QStringLiteral(".moved")));

    runner().reset();
    runner().answer(1); // "OK"
    document->reopenCurrentProductionDatabase();
    const QList<ModalRequest> errors = errorAlerts(runner().asked());
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().message.startsWith(
        QStringLiteral("Document, reopenCurrentProductionDatabase\n\nname:DatabaseError\n")))
        << errors.first().message.toStdString();
    EXPECT_EQ(document->database(), nullptr);
    EXPECT_FALSE(QFileInfo::exists(path));
}
