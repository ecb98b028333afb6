#include "platform/appkit/ModalRunner.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct SeenPanel {
    QString fileName;  // the name in the name field as the panel opened
    QString directory; // the folder it opened in
    QStringList filters;
    bool foldersOnly = false; // it chooses a folder, with no file name to type
    bool found = false;
};

// Answers the next real file panel: records what it shows, types `name` and accepts, or rejects when `name`
// is empty. Gives up after a few seconds so a test never hangs.
std::unique_ptr<QTimer> answerRealPanel(SeenPanel &seen, const QString &name)
{
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(20);
    QTimer *self = timer.get();
    auto tries = std::make_shared<int>(0);
    QObject::connect(self, &QTimer::timeout, self, [&seen, name, tries, self] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            if (++*tries > 250)
                self->stop();
            return;
        }
        self->stop();
        seen.found = true;
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        seen.fileName = edit ? edit->text() : QString();
        seen.directory = dialog->directory().absolutePath();
        seen.filters = dialog->nameFilters();
        seen.foldersOnly = dialog->fileMode() == QFileDialog::Directory;
        if (name.isEmpty() || !edit) {
            dialog->reject();
            return;
        }
        edit->setText(name);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    timer->start();
    return timer;
}

} // namespace

TEST(DesktopPanels, SavePanelOpensWithTheProposedNameAndAddsTheExtension)
{
    struct Case {
        const char *typed;
        QStringList types;
        const char *expected;
    };
    const Case cases[] = {
        {"Day 12", {QStringLiteral("pdf")}, "Day 12.pdf"},
        {"Day 12.pdf", {QStringLiteral("pdf")}, "Day 12.pdf"},
        {"Day 12.PDF", {QStringLiteral("pdf")}, "Day 12.PDF"},
        {"notes.txt", {}, "notes.txt"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        TempDir dir;
        SeenPanel seen;
        const auto answering = answerRealPanel(seen, QString::fromUtf8(c.typed));
        DesktopModalRunner desktop;
        ModalRequest request;
        request.kind = ModalRequest::Kind::SavePanel;
        request.title = QStringLiteral("Save");
        request.proposedFileName = QStringLiteral("LinedScript.txt");
        request.directory = dir.path();
        request.fileTypes = c.types;
        const PanelResult result = desktop.runSavePanel(request);
        ASSERT_TRUE(seen.found);
        EXPECT_EQ(seen.fileName, QStringLiteral("LinedScript.txt"));
        EXPECT_EQ(seen.directory, QDir(dir.path()).absolutePath());
        if (!c.types.isEmpty()) {
            ASSERT_FALSE(seen.filters.isEmpty());
            EXPECT_TRUE(seen.filters.first().contains(QStringLiteral("*.pdf")));
        }
        ASSERT_TRUE(result.accepted);
        EXPECT_EQ(result.path().toStdString(), dir.filePath(QString::fromUtf8(c.expected)).toStdString());
    }
}

// A panel that only picks a folder for the reports asks for a folder: no name to type that would be ignored.
// The answer is the folder with the proposed name, as callers take the folder of it.
TEST(DesktopPanels, AFolderOnlySavePanelChoosesAFolder)
{
    TempDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("Day 12"));
    SeenPanel seen;
    const auto answering = answerRealPanel(seen, QStringLiteral("Day 12"));
    DesktopModalRunner desktop;
    const PanelResult result = [&] {
        ModalRunner *runner = &desktop;
        return runner->folderPanel(QStringLiteral("Choose Where to Save the Reports"),
                                   QStringLiteral("DailyReports.txt"), dir.path());
    }();
    ASSERT_TRUE(seen.found);
    EXPECT_TRUE(seen.foldersOnly);
    EXPECT_EQ(seen.directory, QDir(dir.path()).absolutePath());
    ASSERT_TRUE(result.accepted);
    EXPECT_EQ(result.path().toStdString(),
              dir.filePath(QStringLiteral("Day 12/DailyReports.txt")).toStdString());
}

TEST(DesktopPanels, CancelledPanelsChooseNothing)
{
    TempDir dir;
    SeenPanel seen;
    const auto answering = answerRealPanel(seen, QString());
    DesktopModalRunner desktop;
    ModalRequest request;
    request.kind = ModalRequest::Kind::OpenPanel;
    request.directory = dir.path();
    request.fileTypes = {QStringLiteral("fdx"), QStringLiteral("pdf")};
    const PanelResult result = desktop.runOpenPanel(request);
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(seen.directory, QDir(dir.path()).absolutePath());
    EXPECT_FALSE(result.accepted);
    EXPECT_TRUE(result.paths.isEmpty());
}

// A question asked from a tool window in front of the main window: once it is answered (Return), the tool
// window is in front again and takes the keys, not the main window behind it.
TEST(DesktopPanels, TheWindowThatAskedIsInFrontAgainOnceTheQuestionIsAnswered)
{
    QWidget main;
    main.setObjectName(QStringLiteral("main"));
    main.resize(500, 400);
    main.show();
    QWidget tool;
    tool.setObjectName(QStringLiteral("tool"));
    tool.resize(300, 200);
    auto *field = new QLineEdit(&tool);
    tool.show();
    tool.raise();
    tool.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tool));
    field->setFocus();
    QDialog question;
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &question);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &question, &QDialog::accept);
    QTimer::singleShot(200, &question, [&] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&question));
        QTest::keyClick(&question, Qt::Key_Return);
    });
    DesktopModalRunner desktop;
    ModalRequest request;
    request.name = QStringLiteral("question");
    EXPECT_EQ(desktop.runModal(&question, request), int(QDialog::Accepted));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &tool; }, 2000))
        << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "none");
    QWidget *typing = QApplication::focusWidget();
    ASSERT_NE(typing, nullptr);
    QTest::keyClicks(typing, QStringLiteral("take 3"));
    EXPECT_EQ(field->text(), QStringLiteral("take 3"));
}
