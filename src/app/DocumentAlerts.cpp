/*
 * Turns a name, a title, a message and button labels into a modal dialog and reports which button
 * ended it. systemAlert and alert fill a ModalRequest with localized text and pass it to
 * runAlertDialog, which builds the widgets and hands dialog and request to the current
 * ModalRunner. errorAlert formats an exception and goes through alert. No state is kept here
 * between calls.
 */
#include "app/DocumentAlerts.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <typeinfo>

namespace {
// A plain alert dialog whose buttons end it with their number, 1 for the first.
int runAlertDialog(ModalRequest request, int defaultButton, bool critical, QWidget *parent)
{
    // The dialog lives on the stack and owns its child widgets, so the click handlers may hold it
    // by reference: they go when it goes.
    QDialog dialog(parent);
    dialog.setObjectName(request.name);
    dialog.setWindowTitle(request.title);
    auto *layout = new QVBoxLayout(&dialog);
    auto *row = new QHBoxLayout;
    auto *icon = new QLabel(&dialog);
    icon->setPixmap(
        dialog.style()
            ->standardIcon(critical ? QStyle::SP_MessageBoxCritical : QStyle::SP_MessageBoxInformation)
            .pixmap(48, 48));
    row->addWidget(icon, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    auto *title = new QLabel(request.title, &dialog);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto *message = new QLabel(request.message, &dialog);
    message->setWordWrap(true);
    message->setObjectName(QStringLiteral("lblMessage"));
    texts->addWidget(title);
    texts->addWidget(message);
    row->addLayout(texts, 1);
    layout->addLayout(row);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // An empty label makes no button but keeps its number: {"Yes", "", "No"} shows two buttons
    // that return 1 and 3.
    for (int i = 0; i < request.buttons.size(); ++i) {
        if (request.buttons.at(i).isEmpty())
            continue;
        auto *button = new QPushButton(request.buttons.at(i), &dialog);
        button->setDefault(i + 1 == defaultButton);
        QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, i] { dialog.done(i + 1); });
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    // The request is this function's own copy, and the dialog pointer in it is valid only until
    // runModal returns.
    request.widget = &dialog;
    request.extra.insert(QStringLiteral("critical"), critical);
    request.extra.insert(QStringLiteral("defaultButton"), defaultButton);
    return ModalRunner::current().runModal(&dialog, request);
}
} // namespace

void DocumentAlerts::systemAlert(const QString &message, const QString &informativeText, bool critical,
                                 QWidget *parent)
{
    ModalRequest request;
    request.kind = ModalRequest::Kind::Dialog;
    request.name = QStringLiteral("systemAlert");
    request.title = localized(message);
    request.message = localized(informativeText);
    request.buttons = {localized(QStringLiteral("Ok"))};
    runAlertDialog(request, 1, critical, parent);
}

int DocumentAlerts::alert(const QString &name, const QString &title, const QString &message,
                          const QStringList &buttons, int defaultButton, bool critical, QWidget *parent)
{
    ModalRequest request;
    request.kind = ModalRequest::Kind::Dialog;
    request.name = name;
    request.title = localized(title);
    request.message = localized(message);
    // The order is kept, so the number returned still matches the caller's list.
    for (const QString &button : buttons)
        request.buttons << localized(button);
    return runAlertDialog(request, defaultButton, critical, parent);
}

void DocumentAlerts::errorAlert(const QString &where, const std::exception &error)
{
    // The three-argument arg() fills the places in one pass, so a "%1" inside the exception's text
    // stays as it is. typeid sees the thrown object's dynamic type; the spelling of its name
    // depends on the compiler.
    alert(QStringLiteral("messageOnly"), QStringLiteral("Error"),
          QStringLiteral("%1\n\nname:%2\nreason:%3")
              .arg(where, QString::fromUtf8(typeid(error).name()), QString::fromUtf8(error.what())),
          {QStringLiteral("OK")});
}
