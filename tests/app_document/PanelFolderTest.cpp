/*
 * Points the user's home at a folder of the test, cancels the save panel and then the open panel,
 * and reads from the recorded requests where each one started. This runs twice, first without and
 * then with a Documents folder. The environment is changed for the whole process, so a guard puts
 * it back.
 */
#include "support/DocumentFixture.h"

#include <QDir>
#include <QScopeGuard>
#include <QStandardPaths>

// Where the new-production save panel and the open panel start: the user's Documents folder, or the home
// folder while there is no Documents folder (never the working folder the app was started in).
TEST_F(DocumentTest, PanelsStartInTheDocumentsFolderOrElseTheHomeFolder)
{
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    // The guard also runs when an ASSERT leaves the test early, so later tests do not inherit the
    // changed home.
    const auto restore = qScopeGuard([&] {
        qputenv("HOME", oldHome);
        qputenv("XDG_CONFIG_HOME", oldConfig);
    });
    const QString home = dir.filePath(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(home));
    qputenv("HOME", home.toUtf8());
    // Qt looks in the configuration folder for the user's own folder settings, which could place
    // Documents elsewhere.
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    const QString documentsFolder = home + QStringLiteral("/Documents");
    ASSERT_EQ(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), documentsFolder);
    DocumentController &documents = DocumentController::sharedDocumentController();

    struct Case {
        bool documentsFolderExists;
        QString startsIn;
    };
    // The order matters: once made, the Documents folder stays, so the case without it comes
    // first.
    for (const Case &c : {Case{false, home}, Case{true, documentsFolder}}) {
        SCOPED_TRACE(c.startsIn.toStdString());
        if (c.documentsFolderExists) {
            ASSERT_TRUE(QDir().mkpath(documentsFolder));
        }

        runner().reset();
        runner().answerPanel(QStringList{}); // cancelled
        documents.openUntitledDocumentAndDisplay();
        ASSERT_TRUE(waitFor([&] { return runner().lastAsked().kind == ModalRequest::Kind::SavePanel; }));
        const ModalRequest save = runner().lastAsked();
        EXPECT_EQ(save.directory, c.startsIn);
        EXPECT_EQ(save.proposedFileName, QStringLiteral("New Production.korvaneqx"));
        EXPECT_EQ(save.fileTypes, QStringList{QStringLiteral("korvaneqx")});
        // The cancelled new document has to be gone before the open panel is tried.
        EXPECT_TRUE(waitFor([&] { return documents.documents().isEmpty(); }));
        EXPECT_EQ(QDir(documentsFolder).exists(), c.documentsFolderExists) << "the panel makes no folder";

        runner().answerPanel(QStringList{}); // cancelled
        documents.openDocument();
        ASSERT_EQ(runner().lastAsked().kind, ModalRequest::Kind::OpenPanel);
        EXPECT_EQ(runner().lastAsked().directory, c.startsIn);
        EXPECT_EQ(runner().pendingAnswers(), 0);
    }
}
