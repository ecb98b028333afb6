/*
 * Builds alert windows and checks how they answer a key, a click, a close request and a modal run.
 * Most tests take a shown dialog from makeAlert, send it input and read the outcome through
 * finishedWith, which looks at the recorded finished signals. The two runAlert tests script the
 * modal runner first, because the answer has to be in place before runAlert is called. Buttons are
 * numbered 1 to 3 by position, and -1 stands here for an alert that is still running.
 */
#include "ui/AlertWindowController.h"
#include "platform/appkit/NamedColors.h"

#include "support/Screenshot.h"
#include "support/ScriptedModalRunner.h"

#include <QCloseEvent>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The spy is declared after the controller, so it is destroyed first, while the controller still
// exists. Both are held by pointer, so returning an Alert by value leaves their addresses
// unchanged.
struct Alert {
    std::unique_ptr<AlertWindowController> controller;
    std::unique_ptr<QSignalSpy> finished;
};

// A caption missing from the list becomes an empty string through QStringList::value, so a short
// list is allowed.
Alert makeAlert(const QStringList &captions, int defaultButton, qint64 noButtonAction = 1,
                bool critical = false)
{
    Alert alert;
    alert.controller = std::make_unique<AlertWindowController>(
        QStringLiteral("AlertWindowController"), QStringLiteral("deleteScene"),
        QStringLiteral("Delete Scene"), QStringLiteral("Are you sure you want to delete scene 12A?"),
        captions.value(0), captions.value(1), captions.value(2), defaultButton, noButtonAction, critical);
    // The spy is attached before the dialog is shown, so a finish at any later moment is recorded.
    alert.finished = std::make_unique<QSignalSpy>(alert.controller->dialog(), &QDialog::finished);
    alert.controller->dialog()->show();
    return alert;
}

// The result the dialog finished with, or -1 when it is still running.
int finishedWith(const Alert &alert)
{
    if (alert.finished->isEmpty())
        return -1;
    // One alert must finish once. A second finished signal fails the test here, while the first
    // result is still returned.
    EXPECT_EQ(alert.finished->count(), 1);
    return alert.finished->first().first().toInt();
}

} // namespace

TEST(AlertWindowController, ReturnAndEscapeAnswerThroughTheKeyEquivalentsTheInitialiserSets)
{
    struct Case {
        QStringList captions;
        int defaultButton;
        int onReturn; // -1: the alert keeps running
        int onEscape;
    };
    // With two captions, Escape answers the button that is not the default: default 1 gives Return
    // 1 and Escape 2, default 2 the reverse. With one or three captions Escape leaves the alert
    // running. A default of 0, or one that names no button such as 5, leaves both keys without an
    // answer.
    const Case cases[] = {
        {{"NO", "YES", ""}, 1, 1, 2},        {{"NO", "YES", ""}, 2, 2, 1},
        {{"Yes", "No", "Cancel"}, 1, 1, -1}, {{"Yes", "No", "Cancel"}, 3, 3, -1},
        {{"NO", "YES", ""}, 0, -1, -1},      {{"OK", "", ""}, 1, 1, -1},
        {{"NO", "YES", ""}, 5, -1, -1},
    };
    for (const Case &c : cases) {
        for (const bool fromButton : {false, true}) {
            SCOPED_TRACE(c.captions.join(QLatin1Char('/')).toStdString() + " default " +
                         std::to_string(c.defaultButton) +
                         (fromButton ? " focus on a button" : " on the window"));
            for (const auto &[key, expected] :
                 {std::pair{Qt::Key_Return, c.onReturn}, {Qt::Key_Escape, c.onEscape}}) {
                // Each key needs a new alert, since an answered one has finished and is hidden.
                Alert alert = makeAlert(c.captions, c.defaultButton);
                // A key pressed on a button that is not the default one reaches the window the same way.
                QWidget *target = alert.controller->dialog();
                // The loop keeps the last match: Yes/No/Cancel with default 1 targets button 3,
                // with default 3 button 2. A lone OK that is the default leaves no match, so the
                // key goes to the window again.
                if (fromButton)
                    for (QPushButton *b : {alert.controller->cmdButton1, alert.controller->cmdButton2,
                                           alert.controller->cmdButton3})
                        if (!b->isHidden() && !b->isDefault())
                            target = b;
                QTest::keyClick(target, key);
                EXPECT_EQ(finishedWith(alert), expected) << (key == Qt::Key_Return ? "Return" : "Escape");
                EXPECT_EQ(alert.controller->dialog()->isVisible(), expected == -1);
            }
        }
    }
}

TEST(AlertWindowController, OnlyTheDefaultButtonIsHighlighted)
{
    for (const int defaultButton : {0, 1, 2, 3}) {
        Alert alert = makeAlert({"Yes", "No", "Cancel"}, defaultButton);
        const QPushButton *buttons[] = {alert.controller->cmdButton1, alert.controller->cmdButton2,
                                        alert.controller->cmdButton3};
        // Index i is zero-based and button numbers start at 1, hence i + 1. With default 0 no
        // button may be highlighted.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(buttons[i]->isDefault(), i + 1 == defaultButton) << "default " << defaultButton;
        EXPECT_EQ(alert.controller->defaultButton(), defaultButton);
        // Default 0 has no button to look up; the index would be -1.
        if (defaultButton > 0) {
            EXPECT_EQ(alert.controller->dialog()->focusWidget(), buttons[defaultButton - 1]);
        }
    }
}

TEST(AlertWindowController, ButtonsKeepTheirPositionalNumbersWhenOneIsHidden)
{
    for (const int clicked : {1, 3}) {
        // The empty middle caption hides button 2, yet the button after it must still answer 3,
        // not 2. The 7 differs from the helper's default of 1, so reading it back shows that the
        // argument was carried through.
        Alert alert = makeAlert({"Replace", "", "Keep Both"}, 1, 7);
        AlertWindowController &c = *alert.controller;
        EXPECT_FALSE(c.cmdButton1->isHidden());
        EXPECT_TRUE(c.cmdButton2->isHidden());
        EXPECT_FALSE(c.cmdButton3->isHidden());
        EXPECT_EQ(c.cmdButton3->text(), QStringLiteral("Keep Both"));
        EXPECT_EQ(c.noButtonClickedAction(), 7);
        QTest::mouseClick(clicked == 1 ? c.cmdButton1 : c.cmdButton3, Qt::LeftButton);
        EXPECT_EQ(finishedWith(alert), clicked);
        // Answering by a button clears the value that was 7 before the click.
        EXPECT_EQ(c.noButtonClickedAction(), 0);
    }
}

TEST(AlertWindowController, TextsAndCriticalIconAreShownAsGiven)
{
    for (const bool critical : {false, true}) {
        Alert alert = makeAlert({"OK", "", ""}, 1, 1, critical);
        AlertWindowController &c = *alert.controller;
        EXPECT_EQ(c.lblTitle->text(), QStringLiteral("Delete Scene"));
        EXPECT_EQ(c.lblMessage->text(), QStringLiteral("Are you sure you want to delete scene 12A?"));
        // isVisible is true only when the parents are shown too, so this check relies on makeAlert
        // having shown the dialog.
        EXPECT_EQ(c.imgCritical->isVisible(), critical);
        EXPECT_EQ(c.alertName(), QStringLiteral("deleteScene"));
        EXPECT_FALSE(c.prgIndicator->isVisible());
    }
}

TEST(AlertWindowController, MarkupAndAmpersandsInTextsShowAsWritten)
{
    Alert alert = makeAlert({"Save & Close", "", ""}, 1);
    // The label has to stay in plain text format after a new text is set; under Qt's automatic
    // format this string would be drawn in bold.
    alert.controller->lblMessage->setText(QStringLiteral("<b>not bold</b>"));
    EXPECT_EQ(alert.controller->lblMessage->textFormat(), Qt::PlainText);
    // Qt reads a single & in a button text as the mark of a shortcut letter, so the caption's &
    // has to be doubled to be drawn as one.
    EXPECT_EQ(alert.controller->cmdButton1->text(), QStringLiteral("Save && Close"));
}

TEST(AlertWindowController, TheWindowCannotBeClosedWithoutAButton)
{
    Alert alert = makeAlert({"NO", "YES", ""}, 1);
    // A QCloseEvent starts out accepted, so finding it not accepted afterwards shows that the
    // dialog refused it.
    QCloseEvent close;
    QApplication::sendEvent(alert.controller->dialog(), &close);
    EXPECT_FALSE(close.isAccepted());
    EXPECT_TRUE(alert.controller->dialog()->isVisible());
    EXPECT_EQ(finishedWith(alert), -1);
}

TEST(AlertWindowController, RunAlertGoesThroughTheModalRunnerAndAnswersTheClickedButton)
{
    auto &runner = ScriptedModalRunner::instance();
    // The callback runs during runAlert and gets the live dialog in the request. EXPECT_NE does
    // not stop the function, so the early return keeps a null dialog from being used.
    runner.answerWith([](const ModalRequest &request) {
        auto *dialog = qobject_cast<QDialog *>(request.widget);
        EXPECT_NE(dialog, nullptr);
        if (!dialog)
            return 0;
        // Button 3 is the second visible one here, as the middle caption is empty, so an answer of
        // 3 shows that runAlert also counts by position.
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("cmdButton3")), Qt::LeftButton);
        return dialog->result();
    });
    const int answer =
        AlertWindowController::runAlert(QStringLiteral("clearTimecode"), QStringLiteral("Clear Timecode"),
                                        QStringLiteral("Are you sure you want to clear the timecode?"),
                                        QStringLiteral("YES"), {}, QStringLiteral("Later"));
    EXPECT_EQ(answer, 3);
    // ASSERT stops the test here, because the checks below read the last request.
    ASSERT_EQ(runner.asked().size(), 1);
    const ModalRequest asked = runner.lastAsked();
    EXPECT_EQ(asked.kind, ModalRequest::Kind::Dialog);
    EXPECT_EQ(asked.name, QStringLiteral("clearTimecode"));
    EXPECT_EQ(asked.title, QStringLiteral("Clear Timecode"));
    EXPECT_EQ(asked.message, QStringLiteral("Are you sure you want to clear the timecode?"));
    // The empty middle caption stays in the list, so its indexes match the button positions.
    EXPECT_EQ(asked.buttons, (QStringList{"YES", "", "Later"}));
}

TEST(AlertWindowController, RunAlertClosesAndReleasesItsController)
{
    ScriptedModalRunner::instance().answerWith([](const ModalRequest &request) {
        auto *dialog = qobject_cast<QDialog *>(request.widget);
        // Marked for after the run: the window must be gone once deferred deletes run.
        dialog->setProperty("watched", true);
        // No button is clicked in this run; the callback's return value alone answers it.
        return 1;
    });
    EXPECT_EQ(AlertWindowController::runAlert(
                  AlertWindowController::messageOnly, QStringLiteral("Video Window"),
                  QStringLiteral("Select a Shot Window to link to the Video Window."), QStringLiteral("OK")),
              1);
    // Objects released with deleteLater go only when deferred deletes are processed, and no event
    // loop runs here to do that. The null receiver covers all objects.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Widgets without the property give an invalid variant, which reads as false, so only the
    // marked dialog can fail this.
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->property("watched").toBool()) << "the alert window outlived its run";
}

TEST(AlertWindowController, Screenshot)
{
    AlertWindowController alert(QStringLiteral("AlertWindowController"), QStringLiteral("deleteScene"),
                                QStringLiteral("Delete Scene"),
                                QStringLiteral("Are you sure you want to delete scene 12A? Its script parts, "
                                               "shots and takes are deleted with it."),
                                QStringLiteral("NO"), QStringLiteral("YES"), {}, 1, 1, true);
    alert.dialog()->show();
    // The window's background is the window colour.
    const QImage picture = alert.dialog()->grab().toImage();
    // Two points, 3 pixels in from opposite corners, stand for the whole background.
    EXPECT_EQ(QColor(picture.pixel(3, 3)), namedColor(windowColor));
    EXPECT_EQ(QColor(picture.pixel(picture.width() - 3, picture.height() - 3)), namedColor(windowColor));
    EXPECT_FALSE(saveScreenshot(alert.dialog(), QStringLiteral("AlertWindowController")).isEmpty());
}
