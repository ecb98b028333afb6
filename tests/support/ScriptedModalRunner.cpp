/*
 * Stands in for the desktop's modal runner by taking scripted answers from the front of one queue.
 * Dialogs, sheets and the open, save and print panels all go through next(), which records the
 * request and then uses up one answer, so a test must queue its answers in the order the questions
 * will come. Popovers, URLs and processes are recorded without using one. One runner serves the
 * whole program, and the listener empties it around each test.
 */
#include "support/ScriptedModalRunner.h"

#include "platform/appkit/WindowPlacement.h"

#include <QDialog>
#include <QWidget>

namespace {
// Borrowed: instance() hands ownership to ModalRunner::install, so it must not be deleted here.
ScriptedModalRunner *g_runner = nullptr;

const char *kindName(ModalRequest::Kind kind)
{
    switch (kind) {
    case ModalRequest::Kind::Dialog:
        return "dialog";
    case ModalRequest::Kind::Sheet:
        return "sheet";
    case ModalRequest::Kind::Popover:
        return "popover";
    case ModalRequest::Kind::OpenPanel:
        return "open panel";
    case ModalRequest::Kind::SavePanel:
        return "save panel";
    case ModalRequest::Kind::PrintPanel:
        return "print panel";
    case ModalRequest::Kind::OpenUrl:
        return "open url";
    case ModalRequest::Kind::Process:
        return "process";
    }
    // Reached only by a value no case covers; without a default label a compiler can warn when a
    // new kind has no name.
    return "modal";
}
} // namespace

ScriptedModalRunner &ScriptedModalRunner::instance()
{
    if (!g_runner) {
        auto runner = std::make_unique<ScriptedModalRunner>();
        // Taken before the move, which leaves `runner` null.
        g_runner = runner.get();
        ModalRunner::install(std::move(runner));
    }
    return *g_runner;
}

void ScriptedModalRunner::answer(int result)
{
    enqueue([result](const ModalRequest &, QStringList &) { return result; });
}

void ScriptedModalRunner::answerWith(std::function<int(const ModalRequest &)> fn)
{
    enqueue([fn = std::move(fn)](const ModalRequest &request, QStringList &) { return fn(request); });
}

void ScriptedModalRunner::answerPanel(const QStringList &paths)
{
    enqueue([paths](const ModalRequest &, QStringList &out) {
        out = paths;
        // An empty list answers 0, so answerPanel({}) scripts a cancel.
        return paths.isEmpty() ? 0 : 1;
    });
}

void ScriptedModalRunner::enqueue(Answer answer)
{
    answers_.push_back(std::move(answer));
}

// Answers still queued are dropped without a failure; pendingAnswers() shows them only before this
// runs.
void ScriptedModalRunner::reset()
{
    answers_.clear();
    asked_.clear();
    outsideCallsSucceed_ = true;
}

int ScriptedModalRunner::next(const ModalRequest &request, QStringList &paths)
{
    // Recorded before the answer runs, so an answer that calls lastAsked() sees its own request.
    asked_.append(request);
    if (answers_.empty()) {
        ADD_FAILURE() << "A " << kindName(request.kind) << " was asked for with no scripted answer: name \""
                      << request.name.toStdString() << "\", title \"" << request.title.toStdString()
                      << "\", message \"" << request.message.toStdString() << "\"";
        return 0;
    }
    // Taken off the queue before it is called, because an answer may itself open another modal
    // run: with A and B queued, a click made by A that raises an alert has that alert answered by
    // B.
    Answer answer = std::move(answers_.front());
    answers_.pop_front();
    return answer(request, paths);
}

int ScriptedModalRunner::runModal(QDialog *dialog, const ModalRequest &request)
{
    ModalRequest r = request;
    r.widget = dialog;
    if (r.title.isEmpty() && dialog)
        r.title = dialog->windowTitle();
    // Tied to the window that asks and placed as the desktop's runner does it, should the answer show it;
    // once answered, that window is given the keys back as the desktop's runner gives them.
    Run run(dialog);
    QStringList paths;
    const int result = next(r, paths);
    if (dialog && dialog->isVisible())
        dialog->hide();
    run.end();
    return result;
}

// The completion runs before this returns, so the caller must have its state ready beforehand.
void ScriptedModalRunner::beginSheet(QDialog *dialog, QWidget *, const ModalRequest &request,
                                     std::function<void(int)> completion)
{
    ModalRequest r = request;
    r.kind = ModalRequest::Kind::Sheet;
    r.widget = dialog;
    WindowPlacement::keepOnScreen(dialog);
    QStringList paths;
    const int result = next(r, paths);
    if (dialog && dialog->isVisible())
        dialog->hide();
    if (completion)
        completion(result);
}

void ScriptedModalRunner::showPopover(QWidget *popup, const QRect &, const ModalRequest &request)
{
    // A popover is not modal: it is recorded and shown offscreen; a queued answer, if any, may act on it.
    ModalRequest r = request;
    r.kind = ModalRequest::Kind::Popover;
    r.widget = popup;
    asked_.append(r);
    if (popup)
        popup->show();
}

PanelResult ScriptedModalRunner::panel(const ModalRequest &request)
{
    PanelResult result;
    QStringList paths;
    const int code = next(request, paths);
    // Acceptance needs both a nonzero code and a path: answer(1) leaves the paths empty and counts
    // as cancelled, while answerPanel with one path is accepted.
    result.accepted = code != 0 && !paths.isEmpty();
    if (result.accepted)
        result.paths = paths;
    return result;
}

PanelResult ScriptedModalRunner::runOpenPanel(const ModalRequest &request)
{
    return panel(request);
}

PanelResult ScriptedModalRunner::runSavePanel(const ModalRequest &request)
{
    return panel(request);
}

bool ScriptedModalRunner::runPrintPanel(QPrinter *, const ModalRequest &request)
{
    // Needed only for the call; any nonzero code accepts, so a plain answer(1) is enough here.
    QStringList paths;
    return next(request, paths) != 0;
}

bool ScriptedModalRunner::openUrl(const ModalRequest &request)
{
    asked_.append(request);
    return outsideCallsSucceed_;
}

bool ScriptedModalRunner::startProcess(const ModalRequest &request)
{
    asked_.append(request);
    return outsideCallsSucceed_;
}

// The first call also creates and installs the runner, before the test body can open anything.
void ScriptedModalListener::OnTestStart(const ::testing::TestInfo &)
{
    ScriptedModalRunner::instance().reset();
}

void ScriptedModalListener::OnTestEnd(const ::testing::TestInfo &)
{
    ScriptedModalRunner::instance().reset();
}
