/*
 * Shows how far a script import has come and takes a request to stop it. begin sets up the bar,
 * advance moves it without running the event loop, and processOwnEvents is where clicks get
 * through. During that call the sheet filters the events of the whole application, with
 * eventFilter and belongsToSheet deciding which to drop. The button, Escape and a close request
 * meet in cancel, which sets a flag and emits a signal but stops nothing itself.
 */
#include "script/ImportProgressSheet.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/NamedColors.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

ImportProgressSheet::ImportProgressSheet(QWidget *parentWindow)
    : QDialog(parentWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("ImportProgressSheet"));
    setWindowModality(Qt::ApplicationModal);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, namedColor(windowColor));
    setPalette(palette);
    setAutoFillBackground(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 16);
    layout->setSpacing(12);
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    // Plain text keeps a status that happens to contain markup from being drawn as rich text.
    lblStatus->setTextFormat(Qt::PlainText);
    lblStatus->setMinimumWidth(380);
    layout->addWidget(lblStatus);
    pgiProgress = new QProgressBar(this);
    pgiProgress->setObjectName(QStringLiteral("pgiProgress"));
    pgiProgress->setTextVisible(false);
    layout->addWidget(pgiProgress);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdCancel = new QPushButton(localized(QStringLiteral("Cancel")), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Push buttons in a dialog are auto-default, so without this Enter could press Cancel.
    cmdCancel->setAutoDefault(false);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(cmdCancel, &QPushButton::clicked, this, &ImportProgressSheet::cancel);
}

ImportProgressSheet::~ImportProgressSheet()
{
    if (filtering_)
        qApp->removeEventFilter(this);
}

void ImportProgressSheet::begin(const QString &title, int steps)
{
    setWindowTitle(title);
    // A range of 0 to 0 would turn the bar into a busy indicator, so a count of 0 becomes 1.
    pgiProgress->setRange(0, qMax(steps, 1));
    pgiProgress->setValue(0);
    show();
    raise();
    processOwnEvents();
}

void ImportProgressSheet::advance(const QString &text)
{
    lblStatus->setText(text);
    // With 3 steps, a fourth call still changes the text but leaves the bar full at 3.
    if (pgiProgress->value() < pgiProgress->maximum())
        pgiProgress->setValue(pgiProgress->value() + 1);
    // Paints at once, since the import holds the main thread and a queued update would wait for
    // the event loop.
    if (isVisible())
        repaint();
}

void ImportProgressSheet::processOwnEvents()
{
    // A handler run from processEvents may call back in here. The inner call would remove the
    // filter on its way out, leaving the outer one to deliver events unfiltered.
    if (filtering_)
        return;
    filtering_ = true;
    qApp->installEventFilter(this);
    // Socket notifiers wait too: a reply that arrives now is read once the import is over.
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
    qApp->removeEventFilter(this);
    filtering_ = false;
    if (isVisible())
        repaint();
}

void ImportProgressSheet::cancel()
{
    // A second request emits no second signal. Nothing resets the flag, begin included.
    if (cancelled_)
        return;
    cancelled_ = true;
    cmdCancel->setEnabled(false);
    lblStatus->setText(localized(QStringLiteral("Cancelling the import...")));
    Q_EMIT cancelRequested();
}

void ImportProgressSheet::reject()
{
    // Escape asks the import to stop; the import closes the sheet when it has.
    cancel();
}

void ImportProgressSheet::closeEvent(QCloseEvent *event)
{
    // While events are being processed, closing the visible sheet counts as a cancel and the event
    // is ignored, so the sheet stays up until the import has stopped.
    if (!isVisible() || !filtering_) {
        QDialog::closeEvent(event);
        return;
    }
    cancel();
    event->ignore();
}

bool ImportProgressSheet::belongsToSheet(QObject *object) const
{
    // The native window is a QWindow outside the widget's parent chain, and input reaches it
    // before the widgets, so it has to be matched on its own.
    if (object == this || object == windowHandle())
        return true;
    for (QObject *o = object; o; o = o->parent()) {
        if (o == this)
            return true;
    }
    return false;
}

bool ImportProgressSheet::eventFilter(QObject *watched, QEvent *event)
{
    if (belongsToSheet(watched))
        return false;
    // Returning true drops the event. Types not listed, such as paint events, still reach the
    // other windows, so they can redraw.
    switch (event->type()) {
    case QEvent::Timer:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}
