#pragma once

#include "platform/appkit/ModalRunner.h"

#include <QList>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

// Answers modal runs from a queue and records what was asked. A modal run with no scripted answer fails the
// test at once and answers 0 (cancel), so a test never hangs on a dialog.
class ScriptedModalRunner : public ModalRunner {
public:
    // An answer: a function given the request (with the dialog or popup in `widget`) that returns the result
    // code. For panels the function's `paths` out-parameter gives the chosen paths; returning 0 cancels.
    using Answer = std::function<int(const ModalRequest &request, QStringList &paths)>;

    // The runner installed for the current test.
    static ScriptedModalRunner &instance();

    // Queue a plain result code (an alert's button number, QDialog::Accepted ...).
    void answer(int result);
    // Queue a function that acts on the dialog (fill fields, click buttons) and returns the result code.
    void answerWith(std::function<int(const ModalRequest &)> fn);
    // Queue a panel answer: the chosen paths (none cancels).
    void answerPanel(const QStringList &paths);
    void answerPanel(const QString &path) { answerPanel(QStringList{path}); }
    // Queue a generic answer.
    void enqueue(Answer answer);

    // Whether openUrl / startProcess report success (they are always recorded, never performed).
    void setOutsideCallsSucceed(bool succeed) { outsideCallsSucceed_ = succeed; }

    const QList<ModalRequest> &asked() const { return asked_; }
    ModalRequest lastAsked() const { return asked_.isEmpty() ? ModalRequest{} : asked_.last(); }
    int pendingAnswers() const { return int(answers_.size()); }
    void reset();

    int runModal(QDialog *dialog, const ModalRequest &request) override;
    void beginSheet(QDialog *dialog, QWidget *parentWindow, const ModalRequest &request,
                    std::function<void(int)> completion) override;
    void showPopover(QWidget *popup, const QRect &anchor, const ModalRequest &request) override;
    PanelResult runOpenPanel(const ModalRequest &request) override;
    PanelResult runSavePanel(const ModalRequest &request) override;
    bool runPrintPanel(QPrinter *printer, const ModalRequest &request) override;
    bool openUrl(const ModalRequest &request) override;
    bool startProcess(const ModalRequest &request) override;

private:
    int next(const ModalRequest &request, QStringList &paths);
    PanelResult panel(const ModalRequest &request);

    std::deque<Answer> answers_;
    QList<ModalRequest> asked_;
    bool outsideCallsSucceed_ = true;
};

// Answers every modal question with 1 (an alert's first button), for runs that ask the same question many
// times: the benchmarks and the kill test's child.
class FirstButtonModalRunner : public ScriptedModalRunner {
public:
    int runModal(QDialog *, const ModalRequest &) override { return 1; }
};

// Resets the scripted runner around each test, so answers and records never leak from one test into the next.
class ScriptedModalListener : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo &) override;
    void OnTestEnd(const ::testing::TestInfo &) override;
};
