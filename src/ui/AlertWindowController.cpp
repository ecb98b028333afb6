/*
 * Builds a modal question out of plain Qt widgets and turns clicks, Return and Escape into a
 * button number. The content half creates the texts and buttons, fills them in and maps keys to
 * buttons through properties set on the buttons; the window half lays them out in a dialog and
 * runs it. The widgets must exist before they can be filled, so the constructors load the window
 * first. A click clears the no-button action and finishes the dialog with the button's tag, which
 * the modal run hands back. Instead of its own pane the dialog can host another controller's view,
 * which is detached again before the window goes.
 */
#include "ui/AlertWindowController.h"

#include "platform/appkit/NamedColors.h"
#include "ui/AlertViewController.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

QLabel *makeLabel(const QString &name, QWidget *parent, int width)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText); // alert texts carry names and paths, never markup
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A wrapping label may otherwise settle on a narrow column; the minimum keeps short and long
    // messages at a comparable width.
    label->setMinimumWidth(width);
    label->hide();
    return label;
}

} // namespace

// The widgets belong to `parent` at once, but the returned layout has no owner until the caller
// adds it to another layout. While the icon is hidden its space goes to the text column.
QLayout *AlertContent::makeTexts(QWidget *parent, int textWidth)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(16);
    imgCritical = new QLabel(parent);
    imgCritical->setObjectName(QStringLiteral("imgCritical"));
    const int size = 48;
    imgCritical->setPixmap(
        QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(size, size));
    imgCritical->setFixedSize(size, size);
    imgCritical->hide();
    row->addWidget(imgCritical, 0, Qt::AlignTop);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(8);
    lblTitle = makeLabel(QStringLiteral("lblTitle"), parent, textWidth);
    QFont font = lblTitle->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.1);
    lblTitle->setFont(font);
    lblMessage = makeLabel(QStringLiteral("lblMessage"), parent, textWidth);
    lblMessage->setTextInteractionFlags(Qt::TextSelectableByMouse);
    texts->addWidget(lblTitle);
    texts->addWidget(lblMessage);
    row->addLayout(texts, 1);
    return row;
}

// `clicked` is copied into each connection, because the buttons outlive this call and the caller's
// function object may not.
QLayout *AlertContent::makeButtons(QWidget *parent, const std::function<void(QPushButton *)> &clicked)
{
    // Button 1 sits at the right, where the eye looks for the usual answer.
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    row->addStretch(1);
    // Listed in the order the row is filled, left to right: i = 0 makes tag 3 for cmdButton3, i =
    // 2 makes tag 1 for cmdButton1. Array order and tag formula must change together, or a click
    // would report another button's number.
    QPushButton **outlets[] = {&cmdButton3, &cmdButton2, &cmdButton1};
    for (int i = 0; i < 3; ++i) {
        const int tag = 3 - i;
        auto *button = new QPushButton(parent);
        button->setObjectName(QStringLiteral("cmdButton%1").arg(tag));
        button->setProperty("tag", tag);
        button->setProperty("keyEquivalent", QString());
        // Return belongs to the default button alone, whichever button has the focus.
        button->setAutoDefault(false);
        button->setMinimumWidth(88);
        button->hide();
        QObject::connect(button, &QPushButton::clicked, button, [clicked, button] { clicked(button); });
        row->addWidget(button);
        *outlets[i] = button;
    }
    return row;
}

// Needs the labels and buttons from makeTexts and makeButtons; the pointers are used unchecked. It
// can run again on the same alert, since it resets the visibility, default mark and key equivalent
// of all three buttons first.
void AlertContent::configure(const QString &name, const QString &title, const QString &message,
                             const QStringList &captions, int defaultButton, qint64 noButtonClickedAction,
                             bool critical)
{
    alertName_ = name;
    noButtonClickedAction_ = noButtonClickedAction;
    lblTitle->setText(title);
    lblTitle->setVisible(!title.isEmpty());
    lblMessage->setText(message);
    lblMessage->setVisible(!message.isEmpty());
    imgCritical->setVisible(critical);
    for (int number = 1; number <= 3; ++number) {
        // value() yields an empty string past the end of the list, so a list of one caption simply
        // hides buttons 2 and 3.
        const QString caption = captions.value(number - 1);
        QPushButton *b = button(number);
        // A single & in button text marks a shortcut letter and is not drawn. Doubling it shows
        // the caption as given: "Copy & Close" is stored as "Copy && Close". modalRequest undoes
        // this.
        b->setText(QString(caption).replace(QLatin1Char('&'), QStringLiteral("&&")));
        b->setVisible(!caption.isEmpty());
        b->setDefault(false);
        b->setProperty("keyEquivalent", QString());
    }
    defaultButton_ = defaultButton;
    if (QPushButton *b = button(defaultButton)) {
        b->setDefault(true);
        b->setProperty("keyEquivalent", returnKey);
    }
}

QPushButton *AlertContent::button(int number) const
{
    switch (number) {
    case 1:
        return cmdButton1;
    case 2:
        return cmdButton2;
    case 3:
        return cmdButton3;
    default:
        return nullptr;
    }
}

// Tests isHidden rather than isVisible, because a button counts as not visible until its window is
// shown. An empty key would match the first shown, enabled button that has no equivalent, so pass
// a real key.
QPushButton *AlertContent::buttonForKeyEquivalent(const QString &key) const
{
    for (QPushButton *b : {cmdButton1, cmdButton2, cmdButton3})
        if (b && !b->isHidden() && b->isEnabled() && b->property("keyEquivalent").toString() == key)
            return b;
    return nullptr;
}

// Gives 0 for a null sender or one without a tag, a number no button carries.
int AlertContent::takeClick(const QObject *sender)
{
    noButtonClickedAction_ = 0;
    return sender ? sender->property("tag").toInt() : 0;
}

// Hidden buttons still add an empty entry, so position keeps meaning number: captions "NO" and
// "YES" give "NO", "YES", "". The replace works on the copy returned by text() and leaves the
// button unchanged.
ModalRequest AlertContent::modalRequest() const
{
    ModalRequest r;
    r.kind = ModalRequest::Kind::Dialog;
    r.name = alertName_;
    r.title = lblTitle->text();
    r.message = lblMessage->text();
    for (QPushButton *b : {cmdButton1, cmdButton2, cmdButton3})
        r.buttons << (b->isHidden() ? QString()
                                    : b->text().replace(QStringLiteral("&&"), QStringLiteral("&")));
    return r;
}

AlertWindowController::AlertWindowController(const QString &windowNibName, QObject *parent)
    : WindowController(windowNibName, parent)
{
    // Called from this constructor's body because a virtual call made while the base class is
    // being constructed would not reach this class's loadWindow.
    window();
}

AlertWindowController::AlertWindowController(const QString &windowNibName, const QString &name,
                                             const QString &title, const QString &message,
                                             const QString &button1Caption, const QString &button2Caption,
                                             const QString &button3Caption, int defaultButton,
                                             qint64 noButtonClickedAction, bool critical, QObject *parent)
    : WindowController(windowNibName, parent)
{
    window();
    configure(name, title, message, {button1Caption, button2Caption, button3Caption}, defaultButton,
              noButtonClickedAction, critical);
    // Escape answers the other button of a two-button question.
    if (cmdButton3->isHidden()) {
        if (defaultButton == 1)
            cmdButton2->setProperty("keyEquivalent", escapeKey);
        else if (defaultButton == 2)
            cmdButton1->setProperty("keyEquivalent", escapeKey);
    }
    // The default button starts with the focus, so Space answers as Return does.
    if (QPushButton *b = button(defaultButton))
        b->setFocus();
    dialog()->setWindowTitle(title);
    dialog()->adjustSize();
}

// For "NO" as button 1 and default, "YES" as button 2, the constructor gave Escape to button 2.
// setEscapeButton(1) removes it there, and button 1 then answers both keys. A number outside 1-3
// or a hidden button changes nothing.
void AlertWindowController::setEscapeButton(int number)
{
    QPushButton *chosen = button(number);
    if (!chosen || chosen->isHidden())
        return;
    for (int n = 1; n <= 3; ++n) {
        QPushButton *b = button(n);
        if (b && b->property("keyEquivalent").toString() == escapeKey)
            b->setProperty("keyEquivalent", QString());
    }
    // The default button keeps Return as its key equivalent; Escape reaches it through escapeButton_.
    escapeButton_ = chosen;
    if (chosen->property("keyEquivalent").toString().isEmpty())
        chosen->setProperty("keyEquivalent", escapeKey);
}

AlertWindowController::~AlertWindowController()
{
    // Must happen here, while the window still exists: a hosted view left inside would be
    // destroyed as the window's child although its controller owns it.
    releaseContentView();
}

int AlertWindowController::runAlert(const QString &name, const QString &title, const QString &message,
                                    const QString &button1Caption, const QString &button2Caption,
                                    const QString &button3Caption, int defaultButton,
                                    qint64 noButtonClickedAction, bool critical)
{
    return runAlertOver(nullptr, name, title, message, button1Caption, button2Caption, button3Caption,
                        defaultButton, noButtonClickedAction, critical);
}

int AlertWindowController::runAlertOver(QWidget *owner, const QString &name, const QString &title,
                                        const QString &message, const QString &button1Caption,
                                        const QString &button2Caption, const QString &button3Caption,
                                        int defaultButton, qint64 noButtonClickedAction, bool critical)
{
    auto *alert = new AlertWindowController(QStringLiteral("AlertWindowController"), name, title, message,
                                            button1Caption, button2Caption, button3Caption, defaultButton,
                                            noButtonClickedAction, critical);
    if (owner && owner->window())
        alert->dialog()->setParent(owner->window(), alert->dialog()->windowFlags());
    const int response = alert->runModal();
    alert->close(); // deletes the controller later
    return response;
}

// Lets a hosted view end the run knowing only its own widget. Nothing happens when the widget is
// null or its top-level window is not a dialog.
void AlertWindowController::stopModal(QWidget *widget, int response)
{
    if (!widget)
        return;
    if (auto *host = qobject_cast<QDialog *>(widget->window()))
        host->done(response);
}

QDialog *AlertWindowController::dialog()
{
    // The cast relies on loadWindow creating a QDialog; an override returning another widget type
    // would break it.
    return static_cast<QDialog *>(window());
}

int AlertWindowController::runModal()
{
    return runModal(modalRequest());
}

int AlertWindowController::runModal(const ModalRequest &request)
{
    // Works on a copy so that the widget is always this dialog, whatever the caller's request
    // holds.
    ModalRequest r = request;
    r.widget = dialog();
    return ModalRunner::current().runModal(dialog(), r);
}

// The alert's own pane is hidden, not deleted, so passing null brings it back. The previous view
// is released first, which also makes setting the same controller twice harmless.
void AlertWindowController::setContentViewController(ViewController *controller)
{
    releaseContentView();
    contentViewController_ = controller;
    if (!controller) {
        alertPane_->show();
        return;
    }
    QWidget *view = controller->view();
    contentView_ = view;
    alertPane_->hide();
    windowLayout_->addWidget(view);
    view->show();
    dialog()->adjustSize();
}

// Runs on replacement, on closing and on destruction; a repeated call finds contentView_ null and
// skips that step. The parent check leaves alone a view that has meanwhile moved to another
// window. In messageView, just the alert views placed directly in it are detached; other widgets
// there stay and go with the window.
void AlertWindowController::releaseContentView()
{
    // Hosted views belong to their controllers: give them back before the window goes.
    if (contentView_ && contentViewController_ && isWindowLoaded() &&
        contentView_->parentWidget() == window()) {
        contentView_->hide();
        contentView_->setParent(nullptr);
    }
    contentView_ = nullptr;
    if (isWindowLoaded())
        for (AlertView *view : messageView->findChildren<AlertView *>(Qt::FindDirectChildrenOnly)) {
            view->hide();
            view->setParent(nullptr);
        }
}

void AlertWindowController::windowWillClose()
{
    releaseContentView();
}

void AlertWindowController::buttonClicked(QObject *sender)
{
    // takeClick runs before done(), so noButtonClickedAction is already 0 when the modal run
    // returns to its caller.
    dialog()->done(takeClick(sender));
}

QWidget *AlertWindowController::loadWindow()
{
    auto *window = new QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    window->setObjectName(windowNibName().isEmpty() ? QStringLiteral("AlertWindowController")
                                                    : windowNibName());
    window->setModal(true);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, namedColor(windowColor));
    window->setPalette(palette);
    window->setAutoFillBackground(true);

    windowLayout_ = new QVBoxLayout(window);
    windowLayout_->setContentsMargins(0, 0, 0, 0);
    // Ties the dialog to its size hint: the user can't resize it, and it adapts when the progress
    // bar, a button or a hosted view is shown or hidden.
    windowLayout_->setSizeConstraint(QLayout::SetFixedSize);

    alertPane_ = new QWidget(window);
    windowLayout_->addWidget(alertPane_);
    auto *pane = new QVBoxLayout(alertPane_);
    pane->setContentsMargins(20, 18, 20, 16);
    pane->setSpacing(12);
    // Three buttons at their minimum take 3 * 88 + 2 * 10 = 284, so they fit under the 360 wide
    // text column unless captions are long.
    pane->addLayout(makeTexts(alertPane_, 360));

    messageView = new QWidget(alertPane_);
    messageView->setObjectName(QStringLiteral("messageView"));
    auto *messageLayout = new QVBoxLayout(messageView);
    messageLayout->setContentsMargins(0, 0, 0, 0);
    pane->addWidget(messageView);

    prgIndicator = new QProgressBar(alertPane_);
    prgIndicator->setObjectName(QStringLiteral("prgIndicator"));
    prgIndicator->setRange(0, 0); // busy: it animates while shown
    prgIndicator->setTextVisible(false);
    prgIndicator->hide();
    pane->addWidget(prgIndicator);

    pane->addLayout(makeButtons(alertPane_, [this](QPushButton *button) { buttonClicked(button); }));
    return window;
}

bool AlertWindowController::eventFilter(QObject *watched, QEvent *event)
{
    // Keys that reach the window itself: Return and Escape act through the buttons' key equivalents; the
    // dialog's own handling (Escape rejects) never runs, so only a button ends the run.
    if (isWindowLoaded() && watched == window() && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        QString equivalent;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            equivalent = returnKey;
        else if (key->key() == Qt::Key_Escape)
            equivalent = escapeKey;
        // Stays null for keys other than Return, Enter and Escape, which go on to the base class.
        // The handled keys are consumed even when no button matches; otherwise Escape would reach
        // QDialog and reject it.
        if (!equivalent.isNull()) {
            // The explicit choice from setEscapeButton wins over the property lookup, which could
            // not find a default button for Escape because its equivalent is Return.
            QPushButton *button = equivalent == escapeKey && escapeButton_
                                      ? escapeButton_.data()
                                      : buttonForKeyEquivalent(equivalent);
            if (button)
                button->click();
            return true;
        }
    }
    return WindowController::eventFilter(watched, event);
}
