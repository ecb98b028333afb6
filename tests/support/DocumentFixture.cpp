/*
 * Gives document tests a signed-in application on throwaway storage and drives the New and Open
 * commands from the test's own thread. SetUp points the user defaults into the test's folder and
 * installs the delegate, and TearDown undoes this once the documents are closed. newProduction
 * scripts the modal answers first, then runs the command that uses them up, and waitFor pumps
 * events for results that arrive later.
 */
#include "support/DocumentFixture.h"

#include "app/FileOwnerWindowController.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/Constants.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

void DocumentTest::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    // Comes before logInAs, whose writes would otherwise go to whatever storage was set earlier.
    UserDefaults::standard().setStorageFile(dir.filePath(QStringLiteral("defaults.ini")));
    AppServices::setShared(&app);
    logInAs(app.account);
}

void DocumentTest::TearDown()
{
    // Documents close while the delegate is still installed. `app` is a member that dies with the
    // test, so the shared pointer is cleared afterwards.
    DocumentController::sharedDocumentController().closeAllDocuments();
    // processEvents alone does not carry out pending deleteLater calls, so they are delivered
    // explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    AppServices::setShared(nullptr);
    UserDefaults::standard().setStorageFile({});
}

void DocumentTest::logInAs(const QString &account, const QString &device)
{
    app.account = account;
    UserDefaults::standard().setString(account, QXScheduleSystemUserUUID);
    UserDefaults::standard().setString(device, QXScheduleSystemDeviceID);
}

Document *DocumentTest::newProduction(const QString &path, const QString &firstName, const QString &lastName,
                                      const std::function<void()> &whenAskedForOwner)
{
    // Both answers are queued before the command starts, so they are ready whenever its modal
    // steps ask.
    runner().answerPanel(path);
    runner().answerWith([firstName, lastName, whenAskedForOwner](const ModalRequest &request) {
        EXPECT_EQ(request.name, QStringLiteral("FileOwnerWindowController"));
        if (whenAskedForOwner)
            whenAskedForOwner();
        auto *first = request.widget->findChild<QLineEdit *>(QStringLiteral("tfFirstName"));
        auto *last = request.widget->findChild<QLineEdit *>(QStringLiteral("tfLastName"));
        first->setText(firstName);
        last->setText(lastName);
        QTest::mouseClick(request.widget->findChild<QPushButton *>(QStringLiteral("cmdDone")),
                          Qt::LeftButton);
        return 1;
    });
    Document *document = DocumentController::sharedDocumentController().openUntitledDocumentAndDisplay();
    EXPECT_NE(document, nullptr);
    if (!document)
        return nullptr;
    EXPECT_TRUE(waitFor([&] { return document->currentProduction() != nullptr; }));
    EXPECT_EQ(runner().pendingAnswers(), 0);
    return document;
}

void DocumentTest::makeProductionFile(const QString &path)
{
    Document *document = newProduction(path);
    ASSERT_NE(document, nullptr);
    document->close();
    QCoreApplication::processEvents();
}

Document *DocumentTest::open(const QString &path)
{
    return DocumentController::sharedDocumentController().openDocumentWithContentsOfURL(path);
}

bool DocumentTest::waitFor(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        // `done` is tested before the clock, so even a timeout of 0 checks it once.
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

QByteArray DocumentTest::fileHash(const QString &path)
{
    QFile file(path);
    // An unreadable file gives an empty array, unlike an empty file, which gives a 32-byte hash.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}
