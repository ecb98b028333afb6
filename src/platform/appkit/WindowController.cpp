#include "platform/appkit/WindowController.h"

#include "platform/appkit/WindowPlacement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QPointer>
#include <QWindow>

namespace {
// The controllers' windows in the order they were last made active, the latest last.
QList<QPointer<QWidget>> &activationOrder()
{
    static QList<QPointer<QWidget>> order;
    return order;
}

void noteActivated(QWidget *window)
{
    QList<QPointer<QWidget>> &order = activationOrder();
    order.removeIf([window](const QPointer<QWidget> &w) { return !w || w == window; });
    order.append(window);
}

// The window that was in front before `closed`, shown and not put away, or null. A window that stands over
// another (a dialog over the window that opened it) gives the keys back to that one.
QWidget *windowBefore(const QWidget *closed)
{
    const QWindow *handle = closed ? closed->windowHandle() : nullptr;
    QWindow *owner = handle ? handle->transientParent() : nullptr;
    const QWidget *parent = closed && closed->parentWidget() ? closed->parentWidget()->window() : nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != closed && (w == parent || (owner && w->windowHandle() == owner)) && w->isVisible() &&
            !w->isMinimized() && w->windowType() != Qt::Popup)
            return w;
    const QList<QPointer<QWidget>> &order = activationOrder();
    for (qsizetype i = order.size() - 1; i >= 0; --i) {
        QWidget *w = order.at(i);
        if (w && w != closed && w->isVisible() && !w->isMinimized())
            return w;
    }
    return nullptr;
}

WindowController::DocumentWindowHook &documentWindowHook()
{
    static WindowController::DocumentWindowHook hook;
    return hook;
}
} // namespace

void WindowController::setDocumentWindowHook(DocumentWindowHook hook)
{
    documentWindowHook() = std::move(hook);
}

WindowController::WindowController(const QString &windowNibName, QObject *parent)
    : QObject(parent), windowNibName_(windowNibName)
{
}

WindowController::~WindowController()
{
    if (window_) {
        window_->removeEventFilter(this);
        // The controller's own members are gone by now; what the window's controls send while it is taken
        // down (a field losing focus ends its editing) must not reach them.
        QObject::disconnect(window_.data(), nullptr, this, nullptr);
        for (QObject *child : window_->findChildren<QObject *>())
            QObject::disconnect(child, nullptr, this, nullptr);
        delete window_.data();
    }
}

QWidget *WindowController::window()
{
    if (!window_) {
        window_ = loadWindow();
        if (!window_)
            window_ = new QWidget;
        window_->setAttribute(Qt::WA_DeleteOnClose, false);
        if (window_->objectName().isEmpty() && !windowNibName_.isEmpty())
            window_->setObjectName(windowNibName_);
        window_->installEventFilter(this);
        WindowPlacement::keepOnScreen(window_);
        windowDidLoad();
    }
    return window_;
}

QWidget *WindowController::loadWindow()
{
    return new QWidget;
}

void WindowController::showWindow()
{
    QWidget *w = window();
    // A window put away (minimised) comes back as it was before, as bringing it to the front promises.
    if (w->isMinimized())
        w->setWindowState((w->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    w->show();
    w->raise();
    QWidget *keys = keyWindowOnShow();
    if (!keys)
        keys = w;
    if (keys != w) {
        keys->show();
        keys->raise();
    }
    keys->activateWindow();
}

void WindowController::close()
{
    if (closing_)
        return;
    if (window_ && window_->isVisible()) {
        window_->close(); // goes through the event filter, which finishes closing
        if (!closing_)
            finishClosing();
    } else {
        finishClosing();
    }
}

bool WindowController::performClose()
{
    if (closing_)
        return true;
    if (!window_ || !window_->isVisible()) {
        close();
        return true;
    }
    // The close event goes through the event filter, which asks and finishes closing on a yes.
    window_->close();
    return closing_;
}

bool WindowController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window_ && event->type() == QEvent::Close && !closing_) {
        if (!windowShouldClose()) {
            event->ignore();
            return true;
        }
        finishClosing();
    }
    if (watched == window_ && event->type() == QEvent::WindowActivate && !closing_)
        noteActivated(window_);
    if (watched == window_ && document_ && !closing_ && documentWindowHook() &&
        (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate))
        documentWindowHook()(this, event->type());
    return QObject::eventFilter(watched, event);
}

void WindowController::finishClosing()
{
    closing_ = true;
    windowWillClose();
    if (window_) {
        // The window in front before this one comes to the front again, so that the keys go on to it
        // rather than to whichever window the desktop picks (or to none).
        const bool wasActive = QApplication::activeWindow() == window_.data();
        window_->hide();
        activationOrder().removeIf([this](const QPointer<QWidget> &w) { return !w || w == window_; });
        if (wasActive)
            if (QWidget *before = windowBefore(window_)) {
                before->raise();
                before->activateWindow();
            }
    }
    Q_EMIT windowClosed(this);
    if (document_)
        document_->removeWindowController(this);
    deleteLater();
}

ViewController::ViewController(const QString &nibName, QObject *parent) : QObject(parent), nibName_(nibName)
{
}

ViewController::~ViewController()
{
    if (view_ && !view_->parentWidget())
        delete view_.data();
}

QWidget *ViewController::view()
{
    if (!view_) {
        view_ = loadView();
        if (!view_)
            view_ = new QWidget;
        viewDidLoad();
    }
    return view_;
}

QWidget *ViewController::takeView()
{
    QWidget *view = view_.data();
    view_ = nullptr;
    return view;
}

QWidget *ViewController::loadView()
{
    return new QWidget;
}

WindowControllerRegistry::WindowControllerRegistry(QObject *parent) : QObject(parent) {}

WindowControllerRegistry::~WindowControllerRegistry() = default;

void WindowControllerRegistry::addWindowController(WindowController *controller)
{
    if (!controller || controllers_.contains(controller))
        return;
    controller->setParent(this);
    controller->setDocument(this);
    controllers_.append(controller);
}

void WindowControllerRegistry::removeWindowController(WindowController *controller)
{
    controllers_.removeAll(controller);
    controllers_.removeAll(nullptr);
    if (controller && controller->document() == this)
        controller->setDocument(nullptr);
}

QList<WindowController *> WindowControllerRegistry::windowControllers() const
{
    QList<WindowController *> list;
    for (const auto &c : controllers_)
        if (c)
            list.append(c);
    return list;
}

void WindowControllerRegistry::closeAllWindowControllers(WindowController *except)
{
    const QList<WindowController *> open = windowControllers();
    for (auto it = open.crbegin(); it != open.crend(); ++it)
        if (*it != except)
            (*it)->close();
}

namespace {
WindowController::ErrorReporter &errorReporter()
{
    static WindowController::ErrorReporter reporter;
    return reporter;
}

// "Shot Window, rollCamera:": the window's name, then the operation that failed in it.
QString whereInWindow(const QString &window, const QString &operation)
{
    return window + QStringLiteral(", ") + operation;
}
} // namespace

QString WindowController::alertWhere(const QString &operation) const
{
    return whereInWindow(guardName(), operation);
}

QString ViewController::alertWhere(const QString &operation) const
{
    return whereInWindow(guardName(), operation);
}

void WindowController::setErrorReporter(ErrorReporter reporter)
{
    errorReporter() = std::move(reporter);
}

void WindowController::reportError(const QString &where, const std::exception &error)
{
    if (errorReporter())
        errorReporter()(where, error);
    else
        qWarning("%s: %s", qPrintable(where), error.what());
}
