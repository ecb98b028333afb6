#pragma once

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <exception>
#include <functional>
#include <utility>

class WindowControllerRegistry;

// Owns one top-level window. The window is built on first use by loadWindow() (the controller's own layout),
// then windowDidLoad() runs. When the window closes, windowWillClose() runs, the controller leaves its
// document's registry and is deleted later.
class WindowController : public QObject {
    Q_OBJECT
public:
    explicit WindowController(const QString &windowNibName = {}, QObject *parent = nullptr);
    ~WindowController() override;

    QString windowNibName() const { return windowNibName_; }

    // The window, loaded on first call.
    QWidget *window();
    bool isWindowLoaded() const { return !window_.isNull(); }

    // Brings the window to the front and gives the keys to keyWindowOnShow.
    void showWindow();
    // Closes the window (running windowWillClose) and detaches the controller from its document.
    void close();
    // Closes the window as its close button does: windowShouldClose is asked first, and a window that
    // refuses stays open. True when the window closed.
    bool performClose();

    WindowControllerRegistry *document() const { return document_; }
    void setDocument(WindowControllerRegistry *document) { document_ = document; }

    // What the application does when a window attached to a document is first shown (QEvent::Show) or
    // becomes the active window (QEvent::WindowActivate): its menu bar, the menus following its document.
    using DocumentWindowHook = std::function<void(WindowController *, QEvent::Type)>;
    static void setDocumentWindowHook(DocumentWindowHook hook);

    // Runs `work` inside the one shared guard of entries from the event loop: an exception ends it and shows
    // the "Error" alert naming this window and the operation ("Shot Window, rollCamera:start rolling"), and
    // the application carries on. Returns whether the work finished.
    template <typename Work> bool guarded(const QString &operation, Work &&work) const
    {
        try {
            std::forward<Work>(work)();
            return true;
        } catch (const std::exception &error) {
            reportError(alertWhere(operation), error);
            return false;
        }
    }
    // Where an operation of this window failed, as the "Error" alert names it: "Shot Window, rollCamera:".
    QString alertWhere(const QString &operation) const;
    // The window's name in its "Error" alerts ("Shot Window"); the nib name unless the window says otherwise.
    virtual QString guardName() const { return windowNibName_; }

    // How a failed operation is shown; the alerts install theirs at start-up.
    using ErrorReporter = std::function<void(const QString &where, const std::exception &error)>;
    static void setErrorReporter(ErrorReporter reporter);
    static void reportError(const QString &where, const std::exception &error);

Q_SIGNALS:
    void windowClosed(WindowController *controller);

protected:
    // Builds the window widget. The default is a plain widget.
    virtual QWidget *loadWindow();
    // The window that takes the keys when showWindow brings this one to the front: the window itself, unless
    // it floats a window of its own in front of it, which then comes to the front over it.
    virtual QWidget *keyWindowOnShow() { return window(); }
    virtual void windowDidLoad() {}
    // Runs as the window closes; return false from windowShouldClose to keep it open.
    virtual bool windowShouldClose() { return true; }
    virtual void windowWillClose() {}

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void finishClosing();

    QString windowNibName_;
    QPointer<QWidget> window_;
    QPointer<WindowControllerRegistry> document_;
    bool closing_ = false;
};

// Owns one view, built on first use by loadView(), then viewDidLoad() runs.
class ViewController : public QObject {
    Q_OBJECT
public:
    explicit ViewController(const QString &nibName = {}, QObject *parent = nullptr);
    ~ViewController() override;

    QString nibName() const { return nibName_; }
    QWidget *view();
    bool isViewLoaded() const { return !view_.isNull(); }
    // Hands the loaded view (null when none is) to the caller, who then owns it: the controller forgets it
    // and will load a new one when asked for its view again.
    QWidget *takeView();

    // The window's guard for the view's own entries from the event loop: an exception ends `work` and shows
    // the "Error" alert naming the view's window and the operation ("Units, save:"). Returns whether the work
    // finished.
    template <typename Work> bool guarded(const QString &operation, Work &&work) const
    {
        try {
            std::forward<Work>(work)();
            return true;
        } catch (const std::exception &error) {
            WindowController::reportError(alertWhere(operation), error);
            return false;
        }
    }
    // Where an operation of this view failed, as the "Error" alert names it: "Units, save:".
    QString alertWhere(const QString &operation) const;
    // The name of the view's window in its "Error" alerts; the nib name unless the view says otherwise.
    virtual QString guardName() const { return nibName_; }

protected:
    virtual QWidget *loadView();
    virtual void viewDidLoad() {}

private:
    QString nibName_;
    QPointer<QWidget> view_;
};

// The registry of a document's open windows: the document owns its window controllers while their windows are
// open.
class WindowControllerRegistry : public QObject {
    Q_OBJECT
public:
    explicit WindowControllerRegistry(QObject *parent = nullptr);
    ~WindowControllerRegistry() override;

    // Takes the controller into the registry (and ownership of it).
    void addWindowController(WindowController *controller);
    // Lets the controller go without closing it; the caller takes ownership back.
    void removeWindowController(WindowController *controller);
    QList<WindowController *> windowControllers() const;

    // The first open controller of type T (optionally matching pred), so an opener can bring it to the front.
    template <typename T, typename Pred> T *windowControllerOfType(Pred pred) const
    {
        for (WindowController *c : windowControllers())
            if (auto *t = dynamic_cast<T *>(c); t && pred(t))
                return t;
        return nullptr;
    }
    template <typename T> T *windowControllerOfType() const
    {
        return windowControllerOfType<T>([](T *) { return true; });
    }

    // The opener's "bring the open window forward or open it": the first open controller of type T that
    // `matches` comes to the front; else the controller `make` returns (none when it returns null) is taken
    // into the registry and shown, and then `opened` runs on it. Returns the window shown.
    template <typename T, typename Pred, typename Make>
    T *bringForwardOrOpenMatching(Pred matches, Make make, const std::function<void(T *)> &opened = {})
    {
        if (T *open = windowControllerOfType<T>(matches)) {
            open->showWindow();
            return open;
        }
        T *made = make();
        if (!made)
            return nullptr;
        addWindowController(made);
        made->showWindow();
        if (opened)
            opened(made);
        return made;
    }
    // The same for the one window of its type a document has.
    template <typename T, typename Make>
    T *bringForwardOrOpen(Make make, const std::function<void(T *)> &opened = {})
    {
        return bringForwardOrOpenMatching<T>([](T *) { return true; }, std::move(make), opened);
    }

    // Closes every window controller but `except`, in reverse order of opening.
    void closeAllWindowControllers(WindowController *except = nullptr);

private:
    QList<QPointer<WindowController>> controllers_;
};
