/*
 * Asks a question with up to three buttons and brings back the number of the one chosen. The same
 * view can run modally in an AlertWindowController, hang in a popover or sit in a caller's window.
 * Clicks and the Return key meet in alertPanelButtonClicked, which ends the modal session or tells
 * the delegate, depending on isModal_. awaitingAnswer_ is true while a popover waits; each way of
 * ending it clears the flag first, so the delegate hears of an unanswered close at most once per
 * showing.
 */
#include "ui/AlertViewController.h"

#include "platform/appkit/ModalRunner.h"
#include "platform/appkit/NamedColors.h"
#include "ui/Alerts.h"

#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

AlertView::AlertView(QWidget *parent) : QWidget(parent)
{
    // A plain widget takes no focus by default; without this the setFocus in showPopover would
    // bring no keys here.
    setFocusPolicy(Qt::StrongFocus);
}

void AlertView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return && delegate_)
        delegate_->alertViewReceivedReturn(this);
    // Accepted whatever the key, so no key press travels on to the window that holds the alert.
    event->accept();
}

AlertViewController::AlertViewController(const QString &nibName, const QString &name, const QString &title,
                                         const QString &message, const QString &button1Caption,
                                         const QString &button2Caption, const QString &button3Caption,
                                         int defaultButton, qint64 noButtonClickedAction, bool critical,
                                         QObject *parent)
    : ViewController(nibName, parent)
{
    // The first call of view makes the widgets through loadView, so they exist when configure
    // fills them; the size is adjusted last because it depends on the texts and buttons.
    alertView()->setDelegate(this);
    configure(name, title, message, {button1Caption, button2Caption, button3Caption}, defaultButton,
              noButtonClickedAction, critical);
    view()->adjustSize();
}

AlertViewController::~AlertViewController()
{
    // Deleting a visible popover hides it, and with the flag still set eventFilter would report an
    // unanswered close from a controller being destroyed.
    awaitingAnswer_ = false;
    delete parentPopover_.data();
    // The view's buttons act on this controller: a view still placed in a caller's window goes with it.
    if (isViewLoaded()) {
        alertView()->setDelegate(nullptr);
        delete view();
    }
}

AlertView *AlertViewController::alertView()
{
    // The cast holds because loadView makes an AlertView; an override of loadView must do the
    // same.
    return static_cast<AlertView *>(view());
}

AlertViewControllerDelegate *AlertViewController::delegate() const
{
    // Tells a delegate that was a QObject and has been destroyed from one that never was a
    // QObject. The first gives null; the second cannot be tracked and must outlive the alert or be
    // unset.
    if (delegateIsObject_ && !delegateObject_)
        return nullptr;
    return delegate_;
}

void AlertViewController::setDelegate(AlertViewControllerDelegate *delegate)
{
    delegate_ = delegate;
    delegateObject_ = dynamic_cast<QObject *>(delegate);
    delegateIsObject_ = !delegateObject_.isNull();
}

QWidget *AlertViewController::loadView()
{
    auto *root = new AlertView;
    root->setObjectName(nibName().isEmpty() ? QStringLiteral("AlertViewController") : nibName());
    QPalette palette = root->palette();
    palette.setColor(QPalette::Window, namedColor(windowColor));
    root->setPalette(palette);
    // A child widget does not paint its own background unless asked to, so the palette colour
    // would not show without this.
    root->setAutoFillBackground(true);

    auto *layout = new QVBoxLayout(root);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    bxLine = new QFrame(root);
    bxLine->setObjectName(QStringLiteral("bxLine"));
    bxLine->setFrameShape(QFrame::NoFrame);
    bxLine->setLineWidth(0);
    bxLine->setFixedHeight(10);
    QPalette black = bxLine->palette();
    black.setColor(QPalette::Window, Qt::black);
    bxLine->setPalette(black);
    bxLine->setAutoFillBackground(true);
    layout->addWidget(bxLine);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(16, 12, 16, 12);
    body->setSpacing(12);
    body->addLayout(makeTexts(root, 300));
    body->addLayout(makeButtons(root, [this](QPushButton *button) { alertPanelButtonClicked(button); }));
    layout->addLayout(body);
    return root;
}

void AlertViewController::alertPanelButtonClicked(QObject *sender)
{
    const int button = takeClick(sender);
    // Cleared before the delegate runs: its answer may hide the popover, which would otherwise
    // count as closed without an answer.
    awaitingAnswer_ = false;
    if (isModal_) {
        AlertWindowController::stopModal(view(), button);
    } else if (AlertViewControllerDelegate *d = delegate()) {
        // The delegate's answer to the click may reach the database or a file.
        Alerts::guarded(QStringLiteral("Alert %1, alertViewControllerDidClickButton - button %2")
                            .arg(alertName())
                            .arg(button),
                        [this, d, button] { d->alertViewControllerDidClickButton(this, button); });
    }
}

// Return takes the same path as a click on the default button, and does nothing when there is no
// such button.
void AlertViewController::alertViewReceivedReturn(AlertView *)
{
    if (QPushButton *b = button(defaultButton()))
        alertPanelButtonClicked(b);
}

void AlertViewController::showPopover(QWidget *anchor, const QRect &rect)
{
    // The popover is made once and kept for later calls; adding the view to its layout also makes
    // the popover the view's parent.
    if (!parentPopover_) {
        auto *popover = new QFrame(nullptr, Qt::Popup);
        popover->setObjectName(QStringLiteral("AlertPopover"));
        popover->setFrameShape(QFrame::Box);
        popover->setLineWidth(1);
        auto *layout = new QVBoxLayout(popover);
        layout->setContentsMargins(1, 1, 1, 1);
        layout->addWidget(view());
        popover->installEventFilter(this);
        parentPopover_ = popover;
    }
    QRect global;
    if (anchor) {
        // An empty rect means the whole anchor. A rect at 10,5 of 80 x 20 in an anchor whose
        // corner is at 200,300 on the screen becomes 210,305 with the same size. Without an anchor
        // the rectangle stays null.
        const QRect local = rect.isEmpty() ? anchor->rect() : rect;
        global = QRect(anchor->mapToGlobal(local.topLeft()), local.size());
    }
    ModalRequest request = modalRequest();
    request.kind = ModalRequest::Kind::Popover;
    request.widget = parentPopover_;
    // Set before showing, so that a popover closed while it is being shown is reported as well.
    awaitingAnswer_ = true;
    ModalRunner::current().showPopover(parentPopover_, global, request);
    alertView()->setFocus(Qt::PopupFocusReason);
}

bool AlertViewController::eventFilter(QObject *watched, QEvent *event)
{
    // A popup closes itself at a click outside it, and the window system may close a popover: the question
    // is gone without an answer, which the delegate is told once.
    if (watched == parentPopover_ && event->type() == QEvent::Hide && awaitingAnswer_) {
        awaitingAnswer_ = false;
        if (AlertViewControllerDelegate *d = delegate())
            Alerts::guarded(
                QStringLiteral("Alert %1, alertViewControllerDidCloseUnanswered").arg(alertName()),
                [this, d] { d->alertViewControllerDidCloseUnanswered(this); });
    }
    return ViewController::eventFilter(watched, event);
}

void AlertViewController::closePopover()
{
    // A close by the program is not an unanswered one, so the flag goes before hide sends its
    // event.
    awaitingAnswer_ = false;
    if (parentPopover_)
        parentPopover_->hide();
    // Deferred because this may be called from the delegate while the click is still being
    // handled; the caller must not use the alert afterwards.
    deleteLater();
}

int AlertViewController::runModal()
{
    // Must come before the run: it makes a click end the modal session with the button's number
    // instead of calling the delegate.
    setIsModal(true);
    auto *host = new AlertWindowController(QStringLiteral("AlertWindowController"));
    host->setContentViewController(this);
    const int response = host->runModal(modalRequest());
    host->close();
    return response;
}

void AlertViewController::updateMessage(const QString &message)
{
    lblMessage->setText(message);
    // A hidden label takes no room in the layout, so an empty message leaves no gap.
    lblMessage->setVisible(!message.isEmpty());
    lblMessage->update();
    view()->window()->repaint();
    // The caller is in the middle of its work: let the window system show the text, but take no clicks or
    // keys that would start other work before this one ends.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 50);
}
