#include "platform/appkit/ModalRunner.h"

#include "platform/appkit/WindowPlacement.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QWidget>
#include <QWindow>

namespace {
std::unique_ptr<ModalRunner> &installedRunner()
{
    static std::unique_ptr<ModalRunner> runner;
    return runner;
}

QString nameFilter(const QStringList &fileTypes)
{
    if (fileTypes.isEmpty())
        return {};
    QStringList patterns;
    for (const QString &type : fileTypes)
        patterns << QStringLiteral("*.") + type;
    return QStringLiteral("(%1)").arg(patterns.join(QLatin1Char(' ')));
}

// The filter of an open panel. File names are case-sensitive here, yet "IMG_0001.JPG" is a "jpg" file too:
// every letter of a type matches either case ("*.[jJ][pP][gG]").
QString openPanelNameFilter(const QStringList &fileTypes)
{
    QStringList types;
    for (const QString &type : fileTypes) {
        QString anyCase;
        for (const QChar c : type)
            anyCase += c.isLetter() ? QStringLiteral("[%1%2]").arg(c.toLower(), c.toUpper()) : QString(c);
        types << anyCase;
    }
    return nameFilter(types);
}

// The folder a panel starts in. The file dialog starts in the working folder when the one it is given is not
// there (a Documents folder nobody made): the home folder stands in for it.
QString startingFolder(const QString &folder)
{
    return folder.isEmpty() || QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

ModalRequest saveRequest(const QString &title, const QString &proposedFileName, const QStringList &fileTypes,
                         const QString &directory, bool folderOnly)
{
    ModalRequest request;
    request.kind = ModalRequest::Kind::SavePanel;
    request.title = title;
    request.proposedFileName = proposedFileName;
    request.fileTypes = fileTypes;
    request.directory = startingFolder(directory);
    request.chooseDirectories = folderOnly;
    return request;
}
} // namespace

ModalRunner::~ModalRunner() = default;

ModalRunner &ModalRunner::current()
{
    auto &runner = installedRunner();
    if (!runner)
        runner = std::make_unique<DesktopModalRunner>();
    return *runner;
}

std::unique_ptr<ModalRunner> ModalRunner::install(std::unique_ptr<ModalRunner> runner)
{
    auto previous = std::move(installedRunner());
    installedRunner() = std::move(runner);
    return previous;
}

PanelResult ModalRunner::openPanelForKinds(const QString &title, const QString &allKinds,
                                           const QList<std::pair<QString, QString>> &kinds,
                                           const QString &directory)
{
    ModalRequest request;
    request.kind = ModalRequest::Kind::OpenPanel;
    request.title = title;
    request.fileTypesName = allKinds;
    for (const auto &[name, type] : kinds) {
        request.fileTypeNames << name;
        request.fileTypes << type;
    }
    request.directory = startingFolder(directory);
    return runOpenPanel(request);
}

QStringList ModalRunner::openPanelNameFilters(const ModalRequest &request)
{
    if (request.fileTypeNames.size() != request.fileTypes.size() || request.fileTypeNames.isEmpty())
        return {openPanelNameFilter(request.fileTypes)};
    QStringList filters{request.fileTypesName + QLatin1Char(' ') + openPanelNameFilter(request.fileTypes)};
    for (qsizetype i = 0; i < request.fileTypes.size(); ++i)
        filters << request.fileTypeNames.at(i) + QLatin1Char(' ') +
                       openPanelNameFilter({request.fileTypes.at(i)});
    return filters;
}

PanelResult ModalRunner::openPanel(const QString &title, const QStringList &fileTypes,
                                   const QString &directory, bool chooseDirectories, bool multiple)
{
    ModalRequest request;
    request.kind = ModalRequest::Kind::OpenPanel;
    request.title = title;
    request.fileTypes = fileTypes;
    request.directory = startingFolder(directory);
    request.chooseDirectories = chooseDirectories;
    request.allowsMultipleSelection = multiple;
    return runOpenPanel(request);
}

PanelResult ModalRunner::savePanel(const QString &title, const QString &proposedFileName,
                                   const QStringList &fileTypes, const QString &directory)
{
    return runSavePanel(saveRequest(title, proposedFileName, fileTypes, directory, false));
}

PanelResult ModalRunner::folderPanel(const QString &title, const QString &proposedFileName,
                                     const QString &directory)
{
    return runSavePanel(saveRequest(title, proposedFileName, {}, directory, true));
}

bool ModalRunner::openUrl(const QUrl &url)
{
    ModalRequest request;
    request.kind = ModalRequest::Kind::OpenUrl;
    request.url = url;
    return openUrl(request);
}

namespace {
// The widget of a top-level window of the application, or null.
QWidget *widgetOfWindow(const QWindow *window)
{
    if (!window)
        return nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->windowHandle() == window)
            return w;
    return nullptr;
}

// Whether a question can stand over `window`: a window of ours on the screen, not a popup.
bool canAsk(const QWidget *window, const QWidget *dialog)
{
    return window && window != dialog && window->isVisible() && !window->isMinimized() &&
           window->windowType() != Qt::Popup && window->windowType() != Qt::ToolTip;
}
} // namespace

QWidget *ModalRunner::askingWindow(const QWidget *dialog)
{
    if (dialog && dialog->parentWidget()) {
        QWidget *parent = dialog->parentWidget()->window();
        return canAsk(parent, dialog) ? parent : nullptr;
    }
    QWidget *front = QApplication::activeWindow();
    // A popover in front stands on a window of its own: the question belongs to that one.
    for (int hops = 0; front && hops < 4 && front->windowType() == Qt::Tool; ++hops) {
        QWidget *under =
            front->parentWidget()
                ? front->parentWidget()->window()
                : widgetOfWindow(front->windowHandle() ? front->windowHandle()->transientParent() : nullptr);
        if (!under)
            break;
        front = under;
    }
    return canAsk(front, dialog) ? front : nullptr;
}

ModalRunner::Run::Run(QDialog *dialog) : dialog_(dialog), asking_(ModalRunner::askingWindow(dialog))
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            shownBefore_ << w;
    if (dialog && asking_ && !dialog->parentWidget() && asking_->winId() && dialog->winId()) {
        QWindow *over = asking_->windowHandle();
        QWindow *own = dialog->windowHandle();
        if (own && over && own->transientParent() != over)
            own->setTransientParent(over);
    }
    if (dialog)
        WindowPlacement::keepOnScreen(dialog);
}

void ModalRunner::Run::end()
{
    if (!canAsk(asking_, dialog_))
        return;
    QWidget *front = QApplication::activeWindow();
    if (canAsk(front, dialog_) && front != asking_ && !shownBefore_.contains(front))
        return; // the answer opened it: it stays in front
    asking_->raise();
    asking_->activateWindow();
}

int DesktopModalRunner::runModal(QDialog *dialog, const ModalRequest &request)
{
    if (!request.title.isEmpty() && dialog->windowTitle().isEmpty())
        dialog->setWindowTitle(request.title);
    dialog->setWindowModality(Qt::ApplicationModal);
    // The window the question came from is in front again when it is answered, so what the user types next
    // goes where it went before, not into whichever window the desktop activates.
    Run run(dialog);
    const int result = dialog->exec();
    run.end();
    return result;
}

void ModalRunner::attachSheet(QDialog *dialog, QWidget *parentWindow)
{
    if (parentWindow && dialog->parentWidget() != parentWindow)
        dialog->setParent(parentWindow, dialog->windowFlags() | Qt::Sheet);
    dialog->setWindowModality(Qt::WindowModal);
    WindowPlacement::keepOnScreen(dialog);
}

void DesktopModalRunner::beginSheet(QDialog *dialog, QWidget *parentWindow, const ModalRequest &,
                                    std::function<void(int)> completion)
{
    attachSheet(dialog, parentWindow);
    QObject::connect(
        dialog, &QDialog::finished, dialog,
        [completion](int result) {
            if (completion)
                completion(result);
        },
        Qt::SingleShotConnection);
    dialog->open();
}

void DesktopModalRunner::showPopover(QWidget *popup, const QRect &anchor, const ModalRequest &)
{
    // A popover stays up until its owner closes it, so it is a frameless tool window rather than a Qt::Popup,
    // which would vanish at the first click elsewhere and leave its question unanswered.
    popup->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    popup->adjustSize();
    QPoint at(anchor.center().x() - popup->width() / 2, anchor.bottom() + 4);
    popup->move(at);
    WindowPlacement::keepOnScreen(popup);
    popup->show();
    popup->raise();
    popup->activateWindow();
}

PanelResult DesktopModalRunner::runOpenPanel(const ModalRequest &request)
{
    // The panel stands over the window that asked, which has the keys again once it closes.
    QWidget *over = askingWindow(nullptr);
    PanelResult result;
    if (request.chooseDirectories) {
        const QString dir = QFileDialog::getExistingDirectory(over, request.title, request.directory);
        if (!dir.isEmpty())
            result.paths << dir;
    } else {
        // Kinds named in words show their names alone, never the patterns behind them.
        const QString filters = openPanelNameFilters(request).join(QStringLiteral(";;"));
        const QFileDialog::Options options =
            request.fileTypeNames.isEmpty() ? QFileDialog::Options() : QFileDialog::HideNameFilterDetails;
        if (request.allowsMultipleSelection) {
            result.paths = QFileDialog::getOpenFileNames(over, request.title, request.directory, filters,
                                                         nullptr, options);
        } else {
            const QString file = QFileDialog::getOpenFileName(over, request.title, request.directory, filters,
                                                              nullptr, options);
            if (!file.isEmpty())
                result.paths << file;
        }
    }
    result.accepted = !result.paths.isEmpty();
    return result;
}

PanelResult DesktopModalRunner::runSavePanel(const ModalRequest &request)
{
    QWidget *over = askingWindow(nullptr);
    PanelResult result;
    if (request.chooseDirectories) {
        // Only a folder is asked for: the user is offered no name to type that would then be ignored.
        const QString dir = QFileDialog::getExistingDirectory(over, request.title, request.directory);
        if (!dir.isEmpty()) {
            result.paths << QDir(dir).filePath(request.proposedFileName);
            result.accepted = true;
        }
        return result;
    }
    QString start = request.directory;
    if (!request.proposedFileName.isEmpty())
        start =
            start.isEmpty() ? request.proposedFileName : start + QLatin1Char('/') + request.proposedFileName;
    QString file = QFileDialog::getSaveFileName(over, request.title, start, nameFilter(request.fileTypes));
    if (!file.isEmpty()) {
        if (request.fileTypes.size() == 1 &&
            !file.endsWith(QLatin1Char('.') + request.fileTypes.first(), Qt::CaseInsensitive)) {
            file += QLatin1Char('.') + request.fileTypes.first();
            // The dialog asked about replacing the name as typed, not this one: ask about this one.
            if (QFileInfo::exists(file) &&
                QMessageBox::warning(over, request.title,
                                     QFileDialog::tr("%1 already exists.\nDo you want to replace it?")
                                         .arg(QFileInfo(file).fileName()),
                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
                return result;
        }
        result.paths << file;
        result.accepted = true;
    }
    return result;
}

bool DesktopModalRunner::runPrintPanel(QPrinter *printer, const ModalRequest &request)
{
    // Attached to the window the job was started from, when the caller names one.
    auto *window = qobject_cast<QWidget *>(request.extra.value(QStringLiteral("window")).value<QObject *>());
    QPrintDialog dialog(printer, window);
    if (window)
        dialog.setWindowModality(Qt::WindowModal);
    if (!request.title.isEmpty())
        dialog.setWindowTitle(request.title);
    WindowPlacement::keepOnScreen(&dialog);
    return dialog.exec() == QDialog::Accepted;
}

namespace {
// Whether the desktop has an application set up for files of that kind. The desktop's opener starts and
// answers at once whatever happens next, so the question is asked first; where it cannot be asked (no
// xdg-mime), the opener is trusted.
bool desktopHasDefaultFor(const QString &type)
{
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), type});
    if (!query.waitForFinished(3000)) {
        query.kill();
        query.waitForFinished(1000);
        return true;
    }
    if (query.exitStatus() != QProcess::NormalExit)
        return true;
    return !QString::fromUtf8(query.readAllStandardOutput()).trimmed().isEmpty();
}

bool desktopShowsFilesLike(const QString &path)
{
    return desktopHasDefaultFor(QMimeDatabase().mimeTypeForFile(path).name());
}

// Whether an address of that kind opens: a program set up for its scheme, or for a web page a browser the
// desktop's opener falls back on ($BROWSER, the system's default browser).
bool desktopOpensAddressesLike(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        if (!qEnvironmentVariableIsEmpty("BROWSER"))
            return true;
        for (const char *browser : {"x-www-browser", "www-browser"})
            if (!QStandardPaths::findExecutable(QString::fromLatin1(browser)).isEmpty())
                return true;
    }
    return desktopHasDefaultFor(QStringLiteral("x-scheme-handler/") + scheme);
}
} // namespace

bool DesktopModalRunner::openUrl(const ModalRequest &request)
{
    if (request.url.isLocalFile()) {
        const QString path = request.url.toLocalFile();
        if (!QFileInfo::exists(path) || !desktopShowsFilesLike(path))
            return false;
    } else if (!request.url.scheme().isEmpty() && !desktopOpensAddressesLike(request.url)) {
        return false; // no browser (or mail program) is set up for such addresses
    }
    return QDesktopServices::openUrl(request.url);
}

bool DesktopModalRunner::startProcess(const ModalRequest &request)
{
    return QProcess::startDetached(request.program, request.arguments);
}

void ModalRunner::beginDialogSheet(QDialog *dialog, QWidget *parent, const QString &name,
                                   std::function<void()> ended)
{
    ModalRequest request;
    request.name = name;
    request.title = dialog ? dialog->windowTitle() : QString();
    beginSheet(dialog, parent ? parent->window() : nullptr, request, [ended = std::move(ended)](int) {
        if (ended)
            ended();
    });
}

int ModalRunner::runDialog(QDialog *dialog, const QString &name)
{
    ModalRequest request;
    request.kind = ModalRequest::Kind::Dialog;
    request.name = name;
    request.title = dialog ? dialog->windowTitle() : QString();
    request.widget = dialog;
    return runModal(dialog, request);
}
