/*
 * Builds a dialog with a message label and a bar, and drives it for work that keeps the main
 * thread busy. The begin methods set the title, range and text, show the window and end in
 * display(), which paints at once instead of waiting for the event loop. A close request only
 * hides the window; endSheet() takes it down and leaves the controller ready for another begin.
 */
#include "ui/ProgressWindowController.h"

#include "platform/appkit/ModalRunner.h"
#include "platform/appkit/NamedColors.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <QWindow>

ProgressWindowController::ProgressWindowController(const QString &windowNibName, QObject *parent)
    : WindowController(windowNibName, parent)
{
    // Loading here fills lblProgress and pgiProgress, which the other methods use without a null
    // check.
    window();
}

QDialog *ProgressWindowController::dialog()
{
    return static_cast<QDialog *>(window());
}

QWidget *ProgressWindowController::loadWindow()
{
    // CustomizeWindowHint turns off the default title bar buttons, so the window shows a title but
    // offers no close button.
    auto *window = new QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(20, 18, 20, 20);
    layout->setSpacing(12);
    lblProgress = new QLabel(window);
    lblProgress->setObjectName(QStringLiteral("lblProgress"));
    lblProgress->setTextFormat(Qt::PlainText);
    lblProgress->setWordWrap(true);
    lblProgress->setMinimumWidth(380);
    layout->addWidget(lblProgress);
    pgiProgress = new QProgressBar(window);
    pgiProgress->setObjectName(QStringLiteral("pgiProgress"));
    pgiProgress->setTextVisible(false);
    pgiProgress->setRange(0, 100);
    pgiProgress->setValue(0);
    layout->addWidget(pgiProgress);
    // The dialog follows the layout's size: it grows when a longer message wraps, and the user
    // cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    return window;
}

void ProgressWindowController::windowDidLoad()
{
    QWidget *w = window();
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, namedColor(windowColor));
    w->setPalette(palette);
    w->setAutoFillBackground(true);
}

bool ProgressWindowController::windowShouldClose()
{
    // The operation still drives the window: hide it, and leave ending it to the owner.
    window()->hide();
    return false;
}

bool ProgressWindowController::eventFilter(QObject *watched, QEvent *event)
{
    // Swallowing the key keeps QDialog from rejecting itself. A non-modal window passes Escape on
    // to the base filter.
    if (watched == window() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape &&
        window()->windowModality() != Qt::NonModal)
        return true;
    return WindowController::eventFilter(watched, event);
}

void ProgressWindowController::beginSteps(const QString &title, int steps, const QString &message)
{
    window()->setWindowTitle(title);
    // A range of 0 to 0 would make the bar indeterminate, so 0 steps gives 0 to 1, an empty bar.
    pgiProgress->setRange(0, qMax(steps, 1));
    pgiProgress->setValue(0);
    lblProgress->setText(message);
    showWindow();
    display();
}

void ProgressWindowController::beginSpinning(const QString &title, const QString &message)
{
    window()->setWindowTitle(title);
    pgiProgress->setRange(0, 0);
    lblProgress->setText(message);
    showWindow();
    display();
}

void ProgressWindowController::beginSheet(QWidget *parentWindow, const QString &title, const QString &message)
{
    if (parentWindow)
        ModalRunner::attachSheet(dialog(), parentWindow->window());
    beginSpinning(title, message);
}

void ProgressWindowController::endSheet()
{
    // Comes before the visibility check, so the bar leaves its indeterminate range even if the
    // user has already hidden the window.
    pgiProgress->setRange(0, 1);
    pgiProgress->setValue(0);
    if (!dialog()->isVisible())
        return;
    // The window the sheet stood on has the keys again, as it had them before the sheet took them.
    const bool hadTheKeys = QApplication::activeWindow() == dialog();
    // Hides the dialog and so can change the active window, which is why that was read first.
    dialog()->done(QDialog::Accepted);
    QWidget *under = dialog()->parentWidget() ? dialog()->parentWidget()->window() : nullptr;
    if (hadTheKeys && under && under->isVisible() && !under->isMinimized()) {
        under->raise();
        under->activateWindow();
    }
}

void ProgressWindowController::setStep(int value, const QString &message)
{
    // QProgressBar ignores a value outside its range: after 10 steps were set, 12 leaves the bar
    // where it is, though the message still changes.
    pgiProgress->setValue(value);
    lblProgress->setText(message);
    display();
}

// The brief event pass can run timers and queued calls in the middle of the caller's work; user
// input stays held back.
void ProgressWindowController::display()
{
    QWidget *w = window();
    // A new message only requests a layout; activating it applies the new size before the repaint.
    if (w->layout())
        w->layout()->activate();
    // A window shown during work on the main thread appears only once the window system has mapped it;
    // until then let non-input events through briefly, afterwards a repaint is enough.
    if (w->isVisible() && (!w->windowHandle() || !w->windowHandle()->isExposed()))
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 50);
    w->repaint();
}
