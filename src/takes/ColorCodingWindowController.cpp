/*
 * Shows eight colour wells, fills them from the settings of one production or of the application,
 * and writes back the ones that differ when the window closes. Both delegate constructors load the
 * window and call applyColors at once. The wells, settingKeys, the labels and the notification
 * table run in parallel, so an index means the same colour in each of them. Reading and writing go
 * through a SettingsTarget built from the two delegate pointers. The Done button only closes; the
 * storing is done in windowWillClose, which for a production also posts one notification per
 * changed group.
 */
#include "takes/ColorCodingWindowController.h"

#include "lining/NoteViewParts.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/appkit/NamedColors.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Constants.h"
#include "platform/util/StringUtil.h"
#include "ui/AppServices.h"
#include "ui/ColorWell.h"
#include "ui/ProductionDocument.h"
#include "ui/SettingsTarget.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The notification each well's group posts when it changed in a production; the last well belongs to none.
const char *const kGroupNotifications[] = {"ActionNoteColorChanged",   "ActionNoteColorChanged",
                                           "DialogueNoteColorChanged", "DialogueNoteColorChanged",
                                           "DialogueNoteColorChanged", "DialogueNoteColorChanged",
                                           "CameraLineColorChanged",   nullptr};
// The preferences it belongs to and what it sets, so it is not taken for the defaults window of the same
// preferences ("Master Preferences: Color Codes").
QString titleFor(const QString &preferencesKey)
{
    return QStringLiteral("%1: %2").arg(localized(preferencesKey), localized(QStringLiteral("Color Codes")));
}
} // namespace

// Leaves both delegates null and does not load the window, so the wells stay null until window()
// is called and show no stored colour until applyColors runs.
ColorCodingWindowController::ColorCodingWindowController(const QString &windowNibName)
    : WindowController(windowNibName)
{
}

ColorCodingWindowController::ColorCodingWindowController(const QString &windowNibName,
                                                         ProductionDocument *documentDelegate)
    : WindowController(windowNibName), documentDelegate_(documentDelegate)
{
    // The wells are created in loadWindow, so the window has to be loaded before applyColors uses
    // them.
    window();
    dialog()->setWindowTitle(titleFor(QStringLiteral("PRODUCTIONPREFERENCES")));
    applyColors();
}

ColorCodingWindowController::ColorCodingWindowController(const QString &windowNibName,
                                                         AppServices *appDelegate)
    : WindowController(windowNibName), appController_(appDelegate)
{
    window();
    dialog()->setWindowTitle(titleFor(QStringLiteral("MASTERPREFERENCES")));
    applyColors();
}

const QStringList &ColorCodingWindowController::settingKeys()
{
    // The order is that of color1 to color8 and of kGroupNotifications. A key moved here alone
    // would store one well's colour under another colour's name.
    static const QStringList keys = {KORVANEFirstShotActionNoteColor, KORVANEActionNoteColor,
                                     KORVANEAlternateDialogueColor,   KORVANEInsertedDialogueColor,
                                     KORVANEOmittedDialogueColor,     KORVANEScriptedDialogueColor,
                                     KORVANEWildTrackLineColor,       KORVANEBreakdownSceneHeadingTextColor};
    return keys;
}

QDialog *ColorCodingWindowController::dialog()
{
    return static_cast<QDialog *>(window());
}

QList<ColorWell *> ColorCodingWindowController::wells() const
{
    return {color1, color2, color3, color4, color5, color6, color7, color8};
}

QWidget *ColorCodingWindowController::loadWindow()
{
    auto *dialog = new QDialog;
    dialog->setObjectName(windowNibName());
    dialog->setStyleSheet(QStringLiteral("QDialog { background-color: %1; }")
                              .arg(namedColor(QStringLiteral("windowColor")).name()));
    auto *root = new QVBoxLayout(dialog);
    root->setContentsMargins(20, 20, 20, 16);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    const char *const labels[] = {
        "First Shot Action Notes", "Action Notes",      "Alternate Dialogue", "Inserted Dialogue",
        "Omitted Dialogue",        "Scripted Dialogue", "Wild Track Lines",   "Breakdown Scene Headings"};
    // The outlets are reached by address so that the loop can set the members themselves.
    ColorWell **outlets[] = {&color1, &color2, &color3, &color4, &color5, &color6, &color7, &color8};
    for (int i = 0; i < 8; ++i) {
        auto *label = new QLabel(localized(QString::fromLatin1(labels[i])), dialog);
        label->setObjectName(QStringLiteral("key%1").arg(i + 1));
        auto *well = new ColorWell(dialog);
        well->setObjectName(QStringLiteral("color%1").arg(i + 1));
        // Neither connection writes a setting; a picked colour waits in its well until
        // windowWillClose.
        connect(well, &QPushButton::clicked, well, [well] { well->pickColor(); });
        connect(well, &ColorWell::colorPicked, well, &ColorWell::setColor);
        *outlets[i] = well;
        grid->addWidget(well, i, 0);
        grid->addWidget(label, i, 1);
    }
    root->addLayout(grid);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdDone = new QPushButton(localized(QStringLiteral("Done")), dialog);
    cmdDone->setObjectName(QStringLiteral("cmdDone"));
    cmdDone->setDefault(true);
    buttons->addWidget(cmdDone);
    root->addLayout(buttons);
    connect(cmdDone, &QPushButton::clicked, this, [this] { done(cmdDone); });
    return dialog;
}

QString ColorCodingWindowController::settingValueForKey(const QString &key) const
{
    // documentDelegate_ is a QPointer, so a document destroyed in the meantime arrives here as
    // null.
    return SettingsTarget(documentDelegate_, appController_).settingValueForKey(key);
}

void ColorCodingWindowController::setSettingValueForKey(const QString &value, const QString &key)
{
    SettingsTarget(documentDelegate_, appController_).setSettingValueForKey(value, key);
}

void ColorCodingWindowController::applyColors()
{
    const QList<ColorWell *> all = wells();
    for (int i = 0; i < all.size(); ++i) {
        const QString &key = settingKeys().at(i);
        const QString text = settingValueForKey(key);
        // A note colour never written shows the colour the script pane draws its notes in, so that closing
        // the window does not turn them black.
        const QColor fallback = NoteColors::defaultColorForKey(key);
        // The fallback needs both a blank setting and a valid default. Text that was stored is
        // parsed even where the key has a default.
        all.at(i)->setColor(text.trimmed().isEmpty() && fallback.isValid() ? fallback
                                                                           : colorFromColorString(text));
    }
}

void ColorCodingWindowController::done(QObject *)
{
    close();
}

int ColorCodingWindowController::runModal()
{
    // The flag is set only around the run, so that windowWillClose knows whether there is a modal
    // run to end.
    runningModally_ = true;
    const int result = ModalRunner::current().runDialog(dialog(), windowNibName());
    runningModally_ = false;
    return result;
}

void ColorCodingWindowController::windowWillClose()
{
    // A colour edit in progress ends with the window.
    dialog()->setFocus();
    const bool production = documentDelegate_ != nullptr;
    QStringList changedGroups;
    const QList<ColorWell *> all = wells();
    for (int i = 0; i < all.size(); ++i) {
        const QString &key = settingKeys().at(i);
        const QString text = stringFromColor(all.at(i)->color());
        // The texts are compared, not the colours. A setting never written is still empty here, so
        // the fallback shown in its well counts as a change and is written at the first close.
        if (settingValueForKey(key) == text)
            continue;
        setSettingValueForKey(text, key);
        const char *group = kGroupNotifications[i];
        // Wells share groups: if both action-note colours change, ActionNoteColorChanged is listed
        // once. The last well has no group and is stored without a notification.
        if (production && group && !changedGroups.contains(QLatin1String(group)))
            changedGroups << QString::fromLatin1(group);
    }
    // Posted after the loop, so that an observer which reads the settings finds the new values of
    // all the wells.
    for (const QString &name : std::as_const(changedGroups))
        NotificationCenter::defaultCenter().post(name);
    if (runningModally_)
        dialog()->done(QDialog::Accepted);
}
