/*
 * Shows a small dialog with two text fields and checks their text only when Proceed is clicked.
 * The constructor builds the dialog at once through window() and loadWindow, so that it can fill
 * in a starting number from the production. A click on Proceed runs proceed, which either shows an
 * alert and stops or passes two integers to the document. Cancel just rejects the dialog and
 * passes nothing on.
 */
#include "takes/ScenesForCommercialWindowController.h"

#include "platform/appkit/Localized.h"
#include "platform/data/Production.h"
#include "ui/Alerts.h"
#include "ui/ProductionDocument.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {
// The integer a text begins with ("12A" is 12); 0 when it begins with none.
qint64 leadingInteger(const QString &text)
{
    // Leading spaces and one sign are accepted, and the match stops at the first character that is
    // not a digit: " +7b" gives 7 and "B7" gives 0. A number too large for 64 bits also gives 0,
    // so as a count it is refused.
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?\\d+)"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(1).toLongLong() : 0;
}
} // namespace

// initWithWindowNibName:delegate:production:forEpisode:
ScenesForCommercialWindowController::ScenesForCommercialWindowController(
    const QString &windowNibName, ProductionDocument *delegate, std::shared_ptr<Production> production,
    const QString &episodeUUID)
    : WindowController(windowNibName), delegate_(delegate), production_(std::move(production)),
      episodeUUID_(episodeUUID)
{
    // Called for its effect: the field pointers are null until loadWindow has run, and the
    // starting number is set just below. Without a production that field stays empty, and proceed
    // refuses it until the user types a number.
    window();
    if (production_) {
        // Ten scenes from the one after the episode's highest number, or from 101 in an episode without one.
        const qint64 highest = production_->highestSceneNumberForEpisode(episodeUUID_);
        tfStartingSceneNumber->setText(QString::number(highest == 0 ? 101 : highest + 1));
    }
}

QWidget *ScenesForCommercialWindowController::loadWindow()
{
    auto *dialog = new QDialog;
    dialog->setObjectName(QStringLiteral("ScenesForCommercialWindowController"));
    dialog->setWindowTitle(localized(QStringLiteral("Scenes for a Commercial")));
    auto *layout = new QVBoxLayout(dialog);
    auto *form = new QFormLayout;
    // Neither field has a validator, so free text reaches proceed, which does the checking.
    tfNumberOfScenes = new QLineEdit(QStringLiteral("10"), dialog);
    tfNumberOfScenes->setObjectName(QStringLiteral("tfNumberOfScenes"));
    tfStartingSceneNumber = new QLineEdit(dialog);
    tfStartingSceneNumber->setObjectName(QStringLiteral("tfStartingSceneNumber"));
    form->addRow(localized(QStringLiteral("Number of scenes:")), tfNumberOfScenes);
    form->addRow(localized(QStringLiteral("Starting scene number:")), tfStartingSceneNumber);
    layout->addLayout(form);
    auto *buttons = new QHBoxLayout;
    cmdCancel = new QPushButton(localized(QStringLiteral("Cancel")), dialog);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdProceed = new QPushButton(localized(QStringLiteral("Proceed")), dialog);
    cmdProceed->setObjectName(QStringLiteral("cmdProceed"));
    cmdProceed->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdProceed);
    layout->addLayout(buttons);
    connect(cmdProceed, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("proceed:"), [this] { proceed(cmdProceed); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cancel(cmdCancel); });
    return dialog;
}

void ScenesForCommercialWindowController::proceed(QObject *)
{
    // A count below one, and a starting number without digits, are refused: neither names scenes to add.
    const qint64 count = leadingInteger(tfNumberOfScenes->text());
    if (count <= 0) {
        Alerts::messageOnly(QStringLiteral("MESSAGE108TITLE"), QStringLiteral("MESSAGE108"));
        return;
    }
    // A minus sign is not allowed here, so "-5" is refused although leadingInteger could read it.
    // "0" passes, which a test of the integer alone could not tell from text without digits.
    static const QRegularExpression number(QStringLiteral("^\\s*[+]?\\d"));
    if (!number.match(tfStartingSceneNumber->text()).hasMatch()) {
        Alerts::messageOnly(QStringLiteral("MESSAGE108TITLE"), QStringLiteral("MESSAGE109"));
        return;
    }
    // The QPointer turns null when the document is destroyed, and then a valid entry has no
    // effect.
    if (delegate_)
        delegate_->proceedAddingScenesForCommercialStartingSceneNumber(
            count, leadingInteger(tfStartingSceneNumber->text()));
}

void ScenesForCommercialWindowController::cancel(QObject *)
{
    if (auto *dialog = qobject_cast<QDialog *>(window()))
        dialog->reject();
}
