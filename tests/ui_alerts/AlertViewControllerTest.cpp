/*
 * Checks that an alert reports its answer in one of two ways: to a delegate when it is embedded or
 * shown as a popover, or as the result of a modal run. Buttons are numbered 1 to 3 by position,
 * and noButtonClickedAction() keeps its starting value until an answer turns it to 0. In modal
 * runs a callback given to ScriptedModalRunner does the clicking and returns the dialog's result.
 * Several tests also check lifetimes, delivering deferred deletions by hand to see which of
 * window, view and controller remain.
 */
#include "ui/AlertViewController.h"
#include "platform/appkit/NamedColors.h"

#include "support/Screenshot.h"
#include "support/ScriptedModalRunner.h"

#include <QDialog>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Keeps one entry in clicks and one in names for each call, so the two lists stay in step. A test
// that expects silence checks that clicks is empty.
class RecordingDelegate : public QObject, public AlertViewControllerDelegate {
public:
    void alertViewControllerDidClickButton(AlertViewController *alert, int button) override
    {
        clicks.append(button);
        names.append(alert->alertName());
        // Closing comes last, after the alert's name has been read, because closing the popover
        // leads to the alert's deletion.
        if (closesPopover)
            alert->closePopover();
    }
    QList<int> clicks;
    QStringList names;
    // Off by default. The popover test turns it on, as there the delegate has to do the closing.
    bool closesPopover = false;
};

// captions.value() gives an empty string past the end of the list, so fewer than three captions
// will do. An empty caption keeps its position, so later buttons don't move up.
std::unique_ptr<AlertViewController> makeAlert(const QStringList &captions, int defaultButton,
                                               qint64 noButtonAction = 1)
{
    auto alert = std::make_unique<AlertViewController>(
        QStringLiteral("AlertViewController"), QStringLiteral("deleteRevision"),
        QStringLiteral("Delete Revision"),
        QStringLiteral("Are you sure you want to delete the Blue revision?"), captions.value(0),
        captions.value(1), captions.value(2), defaultButton, noButtonAction, false);
    // The view is shown right away so that clicks and keys can be sent to it. Tests that place it
    // in a modal window hide it first.
    alert->view()->show();
    return alert;
}

// Finds a button by its position from 1 to 3. A button with an empty caption is hidden but still
// exists, so it is found as well.
QPushButton *buttonNumber(AlertViewController &alert, int number)
{
    return alert.view()->findChild<QPushButton *>(QStringLiteral("cmdButton%1").arg(number));
}

} // namespace

TEST(AlertViewController, AClickTellsTheDelegateTheButtonsPositionalNumber)
{
    struct Case {
        QStringList captions;
        int clicked;
    };
    // In the last case the second button is hidden, yet a click on "Later" must report 3 and not
    // 2: the number is the position, not a count of visible buttons.
    const Case cases[] = {{{"NO", "YES", ""}, 1}, {{"NO", "YES", ""}, 2}, {{"Ok", "", "Later"}, 3}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.captions.join(QLatin1Char('/')).toStdString());
        RecordingDelegate delegate;
        // The starting value 4 is no button's number, so it cannot be mistaken for an answer.
        auto alert = makeAlert(c.captions, 1, 4);
        alert->setDelegate(&delegate);
        // Shown inside a running dialog, a non-modal alert still answers only its delegate.
        QDialog dialog;
        // The spy would catch the dialog being ended by the click, which a non-modal alert must
        // not do.
        QSignalSpy finished(&dialog, &QDialog::finished);
        (new QVBoxLayout(&dialog))->addWidget(alert->view());
        dialog.show();
        EXPECT_EQ(alert->noButtonClickedAction(), 4);
        EXPECT_TRUE(buttonNumber(*alert, 2)->isHidden() == c.captions[1].isEmpty());
        QTest::mouseClick(buttonNumber(*alert, c.clicked), Qt::LeftButton);
        EXPECT_EQ(delegate.clicks, QList<int>{c.clicked});
        EXPECT_EQ(delegate.names, QStringList{"deleteRevision"});
        EXPECT_EQ(alert->noButtonClickedAction(), 0);
        EXPECT_TRUE(finished.isEmpty());
        EXPECT_TRUE(dialog.isVisible());
        // The layout made the view a child of the dialog. The dialog was declared after the alert
        // and so is destroyed first, and it would take the view with it if the view were not
        // removed here.
        alert->view()->setParent(nullptr);
    }
}

TEST(AlertViewController, ReturnInTheAlertViewAnswersTheDefaultButtonAndOtherKeysNothing)
{
    struct Case {
        // 0 stands for no default button, so Return then reports nothing.
        int defaultButton;
        Qt::Key key;
        QList<int> told;
    };
    // Key_Enter is the keypad's key and is distinct from Key_Return. It gives no answer, and
    // neither does Y, although the first button reads "Yes".
    const Case cases[] = {
        {1, Qt::Key_Return, {1}}, {2, Qt::Key_Return, {2}}, {0, Qt::Key_Return, {}},
        {1, Qt::Key_Escape, {}},  {1, Qt::Key_Enter, {}},   {1, Qt::Key_Y, {}},
    };
    for (const Case &c : cases) {
        for (const bool onButton : {false, true}) {
            SCOPED_TRACE("default " + std::to_string(c.defaultButton) + " key " + std::to_string(c.key) +
                         (onButton ? " on a button" : " on the view"));
            RecordingDelegate delegate;
            auto alert = makeAlert({"Yes", "No", "Cancel"}, c.defaultButton);
            alert->setDelegate(&delegate);
            // A key on a button that is not the default one goes on to the alert view.
            QWidget *target = onButton ? buttonNumber(*alert, c.defaultButton == 3 ? 1 : 3) : alert->view();
            QTest::keyClick(target, c.key);
            EXPECT_EQ(delegate.clicks, c.told);
            // makeAlert's starting value 1 must survive a key that answers nothing. With default
            // button 1 this differs from an answer, which leaves 0.
            EXPECT_EQ(alert->noButtonClickedAction(), c.told.isEmpty() ? 1 : 0);
        }
    }
}

TEST(AlertViewController, ModalRunEndsWithTheButtonNumberAndLeavesTheDelegateAlone)
{
    auto &runner = ScriptedModalRunner::instance();
    RecordingDelegate delegate;
    auto alert = makeAlert({"OK", "", ""}, 1);
    alert->view()->hide();
    alert->setDelegate(&delegate);
    // A QPointer turns null when the dialog is deleted, which is how the end of the test sees it
    // go.
    QPointer<QDialog> host;
    // The callback runs inside runModal(), in place of a user. By then the view sits in the host
    // dialog, the click ends that dialog with the button's number, and the returned result()
    // becomes runModal()'s value.
    runner.answerWith([&](const ModalRequest &request) {
        host = qobject_cast<QDialog *>(request.widget);
        EXPECT_TRUE(host && host->isAncestorOf(alert->view()));
        QTest::mouseClick(buttonNumber(*alert, 1), Qt::LeftButton);
        return host ? host->result() : 0;
    });
    EXPECT_EQ(alert->runModal(), 1);
    EXPECT_TRUE(alert->isModal());
    // The delegate was set, yet it hears nothing: a modal alert answers only through its result.
    EXPECT_TRUE(delegate.clicks.isEmpty());
    EXPECT_EQ(alert->noButtonClickedAction(), 0);
    const ModalRequest asked = runner.lastAsked();
    EXPECT_EQ(asked.kind, ModalRequest::Kind::Dialog);
    EXPECT_EQ(asked.name, QStringLiteral("deleteRevision"));
    EXPECT_EQ(asked.title, QStringLiteral("Delete Revision"));
    // Empty captions stay in the request, so a caption's index plus 1 is the button's number.
    EXPECT_EQ(asked.buttons, (QStringList{"OK", "", ""}));

    // The host window goes; the view stays with its controller and still works.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // No event loop runs here, so the deferred deletion had to be delivered by hand before this
    // check.
    EXPECT_TRUE(host.isNull());
    ASSERT_NE(alert->lblTitle, nullptr);
    EXPECT_EQ(alert->view()->parentWidget(), nullptr);
    EXPECT_EQ(alert->lblTitle->text(), QStringLiteral("Delete Revision"));
}

TEST(AlertViewController, ModalRunAnswersReturnWithTheDefaultButton)
{
    auto alert = makeAlert({"NO", "YES", ""}, 2);
    // The default is button 2 here, so an answer that always picked the first button would fail.
    alert->view()->hide();
    ScriptedModalRunner::instance().answerWith([&](const ModalRequest &request) {
        auto *host = qobject_cast<QDialog *>(request.widget);
        host->show();
        QTest::keyClick(alert->view(), Qt::Key_Return);
        // A host that is still visible means Return didn't end the run. -1 is no button's number,
        // so the check below then fails.
        return host->isVisible() ? -1 : host->result();
    });
    EXPECT_EQ(alert->runModal(), 2);
}

TEST(AlertViewController, PopoverShowsAtTheAnchorAndIsClosedByTheDelegate)
{
    auto &runner = ScriptedModalRunner::instance();
    QWidget window;
    auto *anchor = new QPushButton(QStringLiteral("Delete"), &window);
    window.show();
    RecordingDelegate delegate;
    delegate.closesPopover = true;
    // The alert is held only by a QPointer, because closing the popover is expected to delete it.
    QPointer<AlertViewController> alert =
        new AlertViewController(QStringLiteral("AlertViewController"), QStringLiteral("changeEpisodeNumber"),
                                QStringLiteral("Change Episode Number"),
                                QStringLiteral("Are you sure you want to change the episode number?"),
                                QStringLiteral("Yes"), QStringLiteral("No"), {}, 1, 1, false, &window);
    alert->setDelegate(&delegate);
    // An arbitrary value carried along by the alert. It must come back unchanged from object()
    // below.
    alert->setObject(7);
    // Returns with the popover still open, unlike a modal run, so the test can inspect it and
    // click afterwards.
    alert->showPopover(anchor);

    const ModalRequest asked = runner.lastAsked();
    EXPECT_EQ(asked.kind, ModalRequest::Kind::Popover);
    EXPECT_EQ(asked.name, QStringLiteral("changeEpisodeNumber"));
    EXPECT_EQ(asked.buttons, (QStringList{"Yes", "No", ""}));
    QPointer<QWidget> popover = alert->parentPopover();
    ASSERT_TRUE(popover);
    EXPECT_EQ(asked.widget, popover.data());
    EXPECT_TRUE(popover->isVisible());
    EXPECT_TRUE(popover->isAncestorOf(alert->view()));
    EXPECT_EQ(alert->object().toInt(), 7);

    // The click reaches the delegate, which records 2 and closes the popover. The popover is
    // hidden at once but still exists until the deferred deletions are delivered, and then both it
    // and the alert are gone.
    QTest::mouseClick(buttonNumber(*alert, 2), Qt::LeftButton);
    EXPECT_EQ(delegate.clicks, QList<int>{2});
    EXPECT_FALSE(popover->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alert.isNull());
    EXPECT_TRUE(popover.isNull());
}

TEST(AlertViewController, AGoneDelegateIsNotCalled)
{
    auto alert = makeAlert({"Ok", "", ""}, 1);
    {
        // The inner block destroys the delegate while the alert lives on.
        RecordingDelegate delegate;
        alert->setDelegate(&delegate);
        EXPECT_EQ(alert->delegate(), &delegate);
    }
    EXPECT_EQ(alert->delegate(), nullptr);
    QTest::mouseClick(buttonNumber(*alert, 1), Qt::LeftButton); // must not reach the destroyed delegate
    // The click is still registered as an answer, even with nobody to tell.
    EXPECT_EQ(alert->noButtonClickedAction(), 0);
}

TEST(AlertViewController, UpdateMessageReplacesTheMessageAtOnce)
{
    auto alert = makeAlert({"Ok", "", ""}, 1);
    alert->updateMessage(QStringLiteral("Importing scene 14 of 60..."));
    // Checked without processing events in between, so the label must have changed inside the call
    // itself.
    EXPECT_EQ(alert->lblMessage->text(), QStringLiteral("Importing scene 14 of 60..."));
}

TEST(AlertViewController, Screenshot)
{
    auto alert = makeAlert({"NO", "YES", ""}, 1);
    // The band is 10 pixels high, so the sample at y = 5 falls inside it and the one at y = 15
    // falls below it.
    EXPECT_EQ(alert->bxLine->height(), 10);
    const QImage picture = alert->view()->grab().toImage();
    // A black band across the top, the window colour below it.
    EXPECT_EQ(QColor(picture.pixel(5, 5)), QColor(Qt::black));
    EXPECT_EQ(QColor(picture.pixel(5, 15)), namedColor(windowColor));
    EXPECT_FALSE(saveScreenshot(alert->view(), QStringLiteral("AlertViewController")).isEmpty());
}

TEST(AlertViewController, HostedInTheMessageViewOfAnAlertWindow)
{
    RecordingDelegate delegate;
    auto alert = makeAlert({"Yes", "No", ""}, 1);
    alert->view()->hide();
    // The modal flag is set by hand because the host's runModal() is called here, not the alert's
    // own. With it, the click ends the surrounding dialog with 2 instead of calling the delegate.
    alert->setIsModal(true);
    alert->setDelegate(&delegate);
    auto *host = new AlertWindowController(QStringLiteral("AlertWindowController"));
    host->messageView->layout()->addWidget(alert->view());
    ScriptedModalRunner::instance().answerWith([&](const ModalRequest &request) {
        auto *dialog = qobject_cast<QDialog *>(request.widget);
        QTest::mouseClick(buttonNumber(*alert, 2), Qt::LeftButton);
        return dialog->result();
    });
    EXPECT_EQ(host->runModal(), 2);
    EXPECT_TRUE(delegate.clicks.isEmpty());
    host->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The view has left the host rather than being deleted with it, so the alert's label can still
    // be read.
    EXPECT_EQ(alert->view()->parentWidget(), nullptr);
    EXPECT_EQ(alert->lblTitle->text(), QStringLiteral("Delete Revision"));
}

// The counterpart to the test above: here the controller goes first, and its view must go with it
// although the window's layout had adopted it.
TEST(AlertViewController, ItsViewGoesWithItEvenWhenPlacedInAWindow)
{
    auto *host = new AlertWindowController(QStringLiteral("AlertWindowController"));
    auto alert = makeAlert({"Yes", "No", ""}, 1);
    QPointer<QWidget> view = alert->view();
    host->messageView->layout()->addWidget(view);
    host->dialog()->show();
    alert.reset();
    EXPECT_TRUE(view.isNull()) << "buttons left in the window would act on the destroyed controller";
    // The window itself is still open at this point and must hold no buttons any more.
    EXPECT_TRUE(host->messageView->findChildren<QPushButton *>().isEmpty());
    host->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
