#pragma once

#include "platform/appkit/ModalRunner.h"
#include "platform/appkit/WindowController.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class QDialog;
class QLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

// What both alert forms (the window and the view) hold and show: the alert's name, the caller's note and
// context, the no-button action, a title, a message, a critical icon and three buttons numbered 1, 2, 3 by
// position. Each button carries its number as its "tag" property and its key equivalent ("\r" for Return,
// "\x1b" for Escape, or none) as its "keyEquivalent" property.
class AlertContent {
public:
    virtual ~AlertContent() = default;

    QString alertName() const { return alertName_; }
    void setAlertName(const QString &name) { alertName_ = name; }
    qint64 noButtonClickedAction() const { return noButtonClickedAction_; }
    void setNoButtonClickedAction(qint64 action) { noButtonClickedAction_ = action; }
    QString info() const { return info_; }
    void setInfo(const QString &info) { info_ = info; }
    QVariant object() const { return object_; }
    void setObject(const QVariant &object) { object_ = object; }
    int defaultButton() const { return defaultButton_; }

    // Outlets.
    QLabel *lblTitle = nullptr;
    QLabel *lblMessage = nullptr;
    QPushButton *cmdButton1 = nullptr;
    QPushButton *cmdButton2 = nullptr;
    QPushButton *cmdButton3 = nullptr;
    QLabel *imgCritical = nullptr;

    static inline const QString returnKey = QStringLiteral("\r");
    static inline const QString escapeKey = QString(QChar(0x1b));

protected:
    // The critical icon beside the title and the message, all hidden until configured.
    QLayout *makeTexts(QWidget *parent, int textWidth);
    // The three buttons, hidden until configured, button 1 at the right; `clicked` is their action.
    QLayout *makeButtons(QWidget *parent, const std::function<void(QPushButton *)> &clicked);
    // Keeps the name and no-button action, shows the texts and the critical icon, gives each non-empty
    // caption to its button and hides the others, and highlights the default button (1-3; other values mean
    // none) with Return as its key equivalent.
    void configure(const QString &name, const QString &title, const QString &message,
                   const QStringList &captions, int defaultButton, qint64 noButtonClickedAction,
                   bool critical);

    // Button 1, 2 or 3; null for other numbers.
    QPushButton *button(int number) const;
    // The shown button whose key equivalent is `key`, or null.
    QPushButton *buttonForKeyEquivalent(const QString &key) const;
    // Clears the no-button action and answers the clicked button's number.
    int takeClick(const QObject *sender);
    // What a modal run of the alert is about: its name, title, message and captions (empty ones in place).
    ModalRequest modalRequest() const;

private:
    QString alertName_;
    qint64 noButtonClickedAction_ = 0;
    QString info_;
    QVariant object_;
    int defaultButton_ = 0;
};

// The application's modal alert: a title, a message, an optional critical icon and up to three buttons,
// numbered 1, 2, 3 by position. Run modally, it answers the number of the clicked button. Its window is a
// dialog with no close control: only a button ends the run.
//
//     const int answer = AlertWindowController::runAlert(
//         AlertWindowController::messageOnly, localized("MESSAGE1026TITLE"), localized("MESSAGE1026"),
//         localized("NO"), localized("YES"));
//     if (answer == 2) ...
//
// With a progress indicator under it, or kept for other reasons, the alert is made and run by the caller:
//
//     auto *alert = new AlertWindowController(QStringLiteral("AlertWindowController"),
//                                             AlertWindowController::messageOnly, title, message,
//                                             localized("OK"), {}, {}, 1, 1, false);
//     alert->prgIndicator->show();
//     const int answer = alert->runModal();
//     alert->close(); // deletes the controller later
//
// The same window, made with the plain constructor, hosts a view controller (setContentViewController) or a
// caller's view in `messageView`; the hosted view ends the run with stopModal().
class AlertWindowController : public WindowController, public AlertContent {
    Q_OBJECT
public:
    // The alert name of plain messages.
    static inline const QString messageOnly = QStringLiteral("messageOnly");

    // An empty alert window (no texts, no buttons) to host a view controller or a caller's view. The window
    // is loaded at once.
    // initWithWindowNibName:
    explicit AlertWindowController(const QString &windowNibName, QObject *parent = nullptr);
    // An alert, its window loaded at once. An empty caption means no such button; defaultButton 1-3 is
    // highlighted and answers Return (other values: none); with button 3 hidden, Escape answers the other of
    // buttons 1 and 2.
    // initWithWindowNibName:name:title:message:button1Caption:button2Caption:button3Caption:defaultButton:noButtonClickedAction:critical:
    AlertWindowController(const QString &windowNibName, const QString &name, const QString &title,
                          const QString &message, const QString &button1Caption,
                          const QString &button2Caption, const QString &button3Caption, int defaultButton,
                          qint64 noButtonClickedAction, bool critical, QObject *parent = nullptr);
    ~AlertWindowController() override;

    // Creates an alert from the layout "AlertWindowController", runs it modally, closes it and returns the
    // number of the clicked button.
    static int runAlert(const QString &name, const QString &title, const QString &message,
                        const QString &button1Caption, const QString &button2Caption = {},
                        const QString &button3Caption = {}, int defaultButton = 1,
                        qint64 noButtonClickedAction = 1, bool critical = false);

    // The same, the alert standing over `owner`'s window (in front of it, centred on it); a null owner runs
    // it as runAlert does.
    static int runAlertOver(QWidget *owner, const QString &name, const QString &title, const QString &message,
                            const QString &button1Caption, const QString &button2Caption = {},
                            const QString &button3Caption = {}, int defaultButton = 1,
                            qint64 noButtonClickedAction = 1, bool critical = false);

    // Makes Escape answer button `number` (1-3, a shown button) instead of the default rule, so a question
    // whose harmless answer is the default ("NO" before "YES") is not answered by the other one on Escape.
    void setEscapeButton(int number);

    // Ends the modal run of the alert window holding `widget` with `response`.
    static void stopModal(QWidget *widget, int response);

    // Runs the window modally through the modal runner; returns the response (the clicked button's number).
    int runModal();
    // The same, telling the runner what the run is about (a hosted alert's texts).
    int runModal(const ModalRequest &request);

    QDialog *dialog();

    // Puts the view controller's view in place of the alert's own content; the window keeps it until it is
    // replaced or the window closes, then hands the view back to its controller.
    void setContentViewController(ViewController *controller);
    ViewController *contentViewController() const { return contentViewController_; }

    // A container (with a zero-margin vertical layout) for a caller's view. An alert view placed here is
    // handed back to its controller when the window closes.
    QWidget *messageView = nullptr;
    // A busy indicator, hidden until a caller shows it; it animates while shown.
    QProgressBar *prgIndicator = nullptr;

public Q_SLOTS:
    // The buttons' action: clears noButtonClickedAction and ends the modal run with the button's number.
    void buttonClicked(QObject *sender);

protected:
    QWidget *loadWindow() override;
    // No close control: a close asked for by the window system is refused; close() still closes.
    bool windowShouldClose() override { return false; }
    void windowWillClose() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void releaseContentView();

    QWidget *alertPane_ = nullptr;
    QVBoxLayout *windowLayout_ = nullptr;
    QPointer<ViewController> contentViewController_;
    QPointer<QWidget> contentView_;
    QPointer<QPushButton> escapeButton_;
};
