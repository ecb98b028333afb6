#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <utility>

class QPrinter;

// What a modal run is about. The app's runner shows it; the tests' scripted runner records it and answers it.
struct ModalRequest {
    enum class Kind {
        Dialog,     // an application- or window-modal dialog of ours (alerts, login, add/edit sheets)
        Sheet,      // a dialog attached to a window, answered through a completion callback
        Popover,    // a popup anchored to a control; not modal, it answers through its own delegate
        OpenPanel,  // choose files or folders to open
        SavePanel,  // choose where to save
        PrintPanel, // the print dialog for a printer
        OpenUrl,    // hand a file or address to the desktop
        Process,    // hand work to an outside program (the mail hand-off)
    };

    Kind kind = Kind::Dialog;
    QString name;             // which question this is (an alert name, a window's name)
    QString title;            // window title or alert title
    QString message;          // alert message
    QStringList buttons;      // captions, in button-number order (1 first); empty captions stay in place
    QString proposedFileName; // save panels
    QString directory;        // panels: the folder to start in
    QStringList fileTypes;    // panels: allowed extensions, without dots
    // Open panels: what each of fileTypes is, in words, in the same order, and what they are together; the
    // panel's filter then offers them all at once first, then each kind, by these names alone.
    QStringList fileTypeNames;
    QString fileTypesName;
    bool chooseDirectories = false; // open panels: folders are chosen; save panels: only a folder is
    bool allowsMultipleSelection = false;
    QUrl url;                  // OpenUrl
    QString program;           // Process
    QStringList arguments;     // Process: passed as a list, never through a shell
    QVariantMap extra;         // anything else a caller wants recorded
    QWidget *widget = nullptr; // the dialog or popup being run, if any
};

// The answer to a panel: the chosen paths, empty when cancelled.
struct PanelResult {
    bool accepted = false;
    QStringList paths;
    QString path() const { return paths.isEmpty() ? QString() : paths.first(); }
};

// Every modal run of the application goes through the current ModalRunner: alerts, sheets, panels, print
// dialogs, opening a file with the desktop and outside programs. Nothing else calls QDialog::exec.
class ModalRunner {
public:
    virtual ~ModalRunner();

    // The runner in force. The app's runner unless one was installed.
    static ModalRunner &current();
    // Installs a runner (tests install a scripted one); returns the previous one. Passing null restores the
    // app's.
    static std::unique_ptr<ModalRunner> install(std::unique_ptr<ModalRunner> runner);

    // Runs a dialog modally; returns its result code (the button number for alerts,
    // QDialog::Accepted/Rejected for plain dialogs). The dialog stays owned by the caller.
    virtual int runModal(QDialog *dialog, const ModalRequest &request) = 0;
    // The same for a dialog of ours with nothing more to say about it: the request names its layout (`name`)
    // and carries the dialog and its window title.
    int runDialog(QDialog *dialog, const QString &name);

    // Shows a dialog as a sheet on a window; `completion` receives the result code when it ends.
    virtual void beginSheet(QDialog *dialog, QWidget *parentWindow, const ModalRequest &request,
                            std::function<void(int)> completion) = 0;
    // The same for a sheet of ours on `parent`'s window: the request names its layout and carries the
    // dialog's window title; `ended` runs however the sheet ends.
    void beginDialogSheet(QDialog *dialog, QWidget *parent, const QString &name,
                          std::function<void()> ended = {});
    // Makes `dialog` a sheet of `parentWindow` (modal to that window alone), placed on its screen; showing
    // it is the caller's. For a sheet that asks nothing, such as a progress sheet, which no runner answers.
    static void attachSheet(QDialog *dialog, QWidget *parentWindow);

    // The window a question belongs to: the window of the dialog's parent when it has one, else the window
    // in front as it is asked (for a popover in front, the window it stands on). Never the dialog itself, a
    // hidden window or a popup; null when there is none.
    static QWidget *askingWindow(const QWidget *dialog);

    // What every runner does around a modal run of a dialog. Made as the run begins: a dialog made without
    // a parent is given the window that asks as the window it stands over (its transient parent), so that
    // the window manager keeps it in front of that window and hands the keys back to that window, not to
    // the main window, when it closes; and it is placed on the screen. end() once the run has ended: the
    // window that asked is in front again with the keys, so what the user types next goes where it went
    // before the question; unless the answer opened a window of its own, which then stays in front.
    class Run {
    public:
        explicit Run(QDialog *dialog);
        QWidget *askingWindow() const { return asking_; }
        void end();

    private:
        QPointer<QDialog> dialog_;
        QPointer<QWidget> asking_;
        QList<QPointer<QWidget>> shownBefore_;
    };

    // Shows a popup anchored to `anchor` (global coordinates). Not modal: the popup reports through its own
    // delegate.
    virtual void showPopover(QWidget *popup, const QRect &anchor, const ModalRequest &request) = 0;

    virtual PanelResult runOpenPanel(const ModalRequest &request) = 0;
    virtual PanelResult runSavePanel(const ModalRequest &request) = 0;

    // The print dialog for `printer`; true when the user chose to print.
    virtual bool runPrintPanel(QPrinter *printer, const ModalRequest &request) = 0;

    // Hands a file or address to the desktop; true when it was handed over.
    virtual bool openUrl(const ModalRequest &request) = 0;

    // Starts an outside program with its arguments as a list; true when it started.
    virtual bool startProcess(const ModalRequest &request) = 0;

    // Convenience wrappers that fill the request.
    PanelResult openPanel(const QString &title, const QStringList &fileTypes, const QString &directory = {},
                          bool chooseDirectories = false, bool multiple = false);
    // An open panel whose filter names the kinds of file in words: each kind is a name and its extension;
    // all of them are offered together first, under `allKinds`.
    PanelResult openPanelForKinds(const QString &title, const QString &allKinds,
                                  const QList<std::pair<QString, QString>> &kinds,
                                  const QString &directory = {});
    // The filters an open panel offers for the request, as the file dialog takes them.
    static QStringList openPanelNameFilters(const ModalRequest &request);
    PanelResult savePanel(const QString &title, const QString &proposedFileName,
                          const QStringList &fileTypes = {}, const QString &directory = {});
    // A save panel that serves to choose a folder only: the answer is the chosen folder with
    // `proposedFileName` appended, as a save panel's would be, and callers take its folder.
    PanelResult folderPanel(const QString &title, const QString &proposedFileName,
                            const QString &directory = {});
    bool openUrl(const QUrl &url);
};

// The application's runner: real dialogs and panels.
class DesktopModalRunner : public ModalRunner {
public:
    int runModal(QDialog *dialog, const ModalRequest &request) override;
    void beginSheet(QDialog *dialog, QWidget *parentWindow, const ModalRequest &request,
                    std::function<void(int)> completion) override;
    void showPopover(QWidget *popup, const QRect &anchor, const ModalRequest &request) override;
    PanelResult runOpenPanel(const ModalRequest &request) override;
    PanelResult runSavePanel(const ModalRequest &request) override;
    bool runPrintPanel(QPrinter *printer, const ModalRequest &request) override;
    bool openUrl(const ModalRequest &request) override;
    bool startProcess(const ModalRequest &request) override;
};
