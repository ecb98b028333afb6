/*
 * Drives progress windows through counted steps and through the indeterminate state, reading the
 * bar and label back after each call. It also pins down lifetime: a close event from the user
 * hides the window and leaves the controller usable, while close() from the owner leads to its
 * deletion.
 */
#include "ui/ProgressWindowController.h"
#include "platform/appkit/NamedColors.h"

#include "support/Screenshot.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <gtest/gtest.h>

TEST(ProgressWindowController, StepsDriveTheBarAndTheMessage)
{
    ProgressWindowController progress;
    EXPECT_EQ(progress.windowNibName(), QStringLiteral("ProgressWindowController"));
    EXPECT_EQ(progress.dialog()->palette().color(QPalette::Window), namedColor(windowColor));
    progress.beginSteps(QStringLiteral("Lined Script"), 8);
    EXPECT_TRUE(progress.dialog()->isVisible());
    EXPECT_EQ(progress.dialog()->windowTitle(), QStringLiteral("Lined Script"));
    EXPECT_EQ(progress.pgiProgress->minimum(), 0);
    EXPECT_EQ(progress.pgiProgress->maximum(), 8);
    EXPECT_EQ(progress.pgiProgress->value(), 0);
    EXPECT_TRUE(progress.lblProgress->text().isEmpty());
    // The loop includes 8, so the full bar is checked to stay at its maximum and keep its message.
    for (int i = 1; i <= 8; ++i) {
        // A single arg() fills both %1 marks, so step 3 reads "Page 3 (3 of 8)".
        const QString message = QStringLiteral("Processing Script Page %1 (%1 of 8)...").arg(i);
        progress.setStep(i, message);
        EXPECT_EQ(progress.pgiProgress->value(), i);
        EXPECT_EQ(progress.lblProgress->text(), message);
    }
}

TEST(ProgressWindowController, SpinningIsIndeterminate)
{
    ProgressWindowController progress;
    progress.beginSpinning(QStringLiteral("Configure Master Preferences"),
                           QStringLiteral("This could take a few moments..."));
    EXPECT_EQ(progress.pgiProgress->minimum(), 0);
    // A QProgressBar whose minimum and maximum are both 0 shows a busy indicator instead of a
    // share done.
    EXPECT_EQ(progress.pgiProgress->maximum(), 0);
    EXPECT_EQ(progress.lblProgress->text(), QStringLiteral("This could take a few moments..."));
    EXPECT_TRUE(progress.dialog()->isVisible());
}

TEST(ProgressWindowController, TheUserHidesTheWindowButOnlyItsOwnerEndsIt)
{
    // Made with new, because close() ends in the controller's deletion; the QPointer turns null
    // when that happens.
    QPointer<ProgressWindowController> progress = new ProgressWindowController;
    progress->beginSpinning(QStringLiteral("Download Project"),
                            QStringLiteral("Requesting file from the server..."));
    QCloseEvent close;
    QApplication::sendEvent(progress->dialog(), &close);
    // Had the close event scheduled a deletion, it would take place here and the next check would
    // see it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(progress.isNull());
    EXPECT_FALSE(progress->dialog()->isVisible());
    // A step after hiding must not bring the window back.
    progress->setStep(50, QStringLiteral("Downloading...")); // the operation goes on driving it
    EXPECT_FALSE(progress->dialog()->isVisible());

    progress->close();
    // The deletion is deferred, so the pointer turns null only once these events are processed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(progress.isNull());
}

TEST(ProgressWindowController, Screenshot)
{
    ProgressWindowController progress;
    progress.beginSteps(QStringLiteral("Configure Master Preferences"), 8);
    progress.setStep(3, QStringLiteral("Copying report layouts into the master database (3 of 8)..."));
    EXPECT_FALSE(saveScreenshot(progress.dialog(), QStringLiteral("ProgressWindowController")).isEmpty());
}
