#pragma once

// The take-notes tool window of a shot window: the note of the shot window's current take. Each end of
// editing and each loss of the active window stores the text on the take shown; a new take first stores the
// text on the take it held.

#include "platform/appkit/WindowController.h"

#include <memory>

class Production;
class QPlainTextEdit;
class Take;

class ShotNotesWindowController : public WindowController {
    Q_OBJECT
public:
    // initWithWindowNibName:
    explicit ShotNotesWindowController(std::shared_ptr<Production> production, QObject *parent = nullptr);

    // Its failures are named after the window it shows in.
    QString guardName() const override { return QStringLiteral("Shot Notes"); }

    std::shared_ptr<Take> take() const { return take_; }
    // setTake: stores the shown text on the take held, then shows the new take's note; null changes nothing.
    void setTake(const std::shared_ptr<Take> &take);
    // textDidEndEditing: / windowDidResignKey: the whole text becomes the take's note, saved.
    void storeNote();

    QPlainTextEdit *tvSHTakeComments = nullptr;

protected:
    QWidget *loadWindow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::shared_ptr<Production> production_;
    std::shared_ptr<Take> take_;
};
