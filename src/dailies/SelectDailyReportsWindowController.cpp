/*
 * Shows a check box for each entry of one fixed table and keeps the choices in the production's
 * settings. The constructor loads the window and sets the boxes from those settings; runModal then
 * waits until a button or the closing of the window ends the dialog. proceed writes the boxes back
 * before it ends the dialog with the button's tag, which becomes runModal's answer. The table
 * drives loading, reading and storing alike, and its names are also the keys by which boxes and
 * labels are found later.
 */
#include "dailies/SelectDailyReportsWindowController.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/appkit/NamedColors.h"
#include "platform/data/Production.h"
#include "platform/data/records/Participant.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

const std::vector<SelectDailyReportsWindowController::Item> &SelectDailyReportsWindowController::items()
{
    // Built at the first call and shared from then on. An entry's position decides its place in
    // the grid, and its setting is the key under which the choice is stored, so a renamed key
    // would no longer find a choice saved earlier. The check and label names become object names
    // and must be unique within the window.
    static const std::vector<Item> table = {
        {"chkLunch", "lblLunch", "KORVANEDRLunchReportFlag", "Lunch Report", 115},
        {"chkProgress", "lblProgress", "KORVANEDRProgressReportFlag", "Daily Progress Report", 116},
        {"chkEditorLogOrderShot", "lblEditorLogOrderShot", "KORVANEDREditorLogOrderShotFlag", "Editor's Log",
         117},
        {"chkEditorLogCameraRoll", "lblEditorLogCameraRoll", "KORVANEDREditorLogCameraRollFlag",
         "Editor's Log by Camera Roll", 118},
        {"chkEditorLogRedOrderShot", "lblEditorLogRedOrderShot", "KORVANEDREditorLogRedOrderShotFlag",
         "Editor's Log (Red)", 119},
        {"chkEditorLogRedCameraRoll", "lblEditorLogRedCameraRoll", "KORVANEDREditorLogRedCameraRollFlag",
         "Editor's Log (Red) by Camera Roll", 120},
        {"chkEditorLogXML", "lblEditorLogXML", "KORVANEDREditorLogXMLFlag", "Editor's Log XML", 106},
        {"chkEditorLogToSIMMetabanqFile", "lblEditorLogToSIMMetabanqFile", "KORVANEDRSIMMMetaBanqFlag",
         "SIM MetaBanq XML", 107},
        {"chkEditorsReport", "lblEditorsReport", "KORVANEDREditorReportFlag", "Report to the Editor", 122},
        {"chkTimeCodeOrderShot", "lblTimeCodeOrderShot", "KORVANEDRTimeCodeOrderShotFlag", "Timecode Log",
         123},
        {"chkTimeCodeCameraRoll", "lblTimeCodeCameraRoll", "KORVANEDRTimeCodeCameraRollFlag",
         "Timecode Log by Camera Roll", 124},
        {"chkTimeCodePhotosOrderShot", "lblTimeCodePhotosOrderShot", "KORVANEDRTimeCodePhotosOrderShotFlag",
         "Timecode Log with Photos", 125},
        {"chkTimeCodePhotosCameraRoll", "lblTimeCodePhotosCameraRoll",
         "KORVANEDRTimeCodePhotosCameraRollFlag", "Timecode Log with Photos by Camera Roll", 126},
        {"chkFacingLinedScript", "lblFacingLinedScript", "KORVANEDRFacingLinedScriptFlag",
         "Facing Pages and Lined Script", 127},
        {"chkPhotoCoverage", "lblPhotoCoverage", "KORVANEDRCoverageFlag", "Coverage", 130},
        {"chkClipBinFile", "lblClipBinFile", "KORVANEDRClipBinFileFlag", "Clip Bin File", 0},
        {"chkBackupFile", "lblBackupFile", "KORVANEDRBackupFileFlag", "Backup of the Production File", 0},
        {"chkFacingPages", "lblFacingPages", "KORVANEDRFacingPagesFlag", "Facing Pages", 128},
        {"chkLinedScript", "lblLinedScript", "KORVANEDRLinedScriptFlag", "Lined Script Pages", 129},
        {"chkVFX", "lblVFX", "KORVANEDRVFXFlag", "VFX Shots", 131},
    };
    return table;
}

SelectDailyReportsWindowController::SelectDailyReportsWindowController(const QString &windowNibName,
                                                                       std::shared_ptr<Production> production,
                                                                       QObject *parent)
    : WindowController(windowNibName, parent), production_(std::move(production))
{
    // The window is loaded at once, so that every box exists before its state is set.
    window();
    // Any number but 0 checks the box. Text that is not a number reads as 0 and leaves it clear.
    for (const Item &item : items())
        checkBox(item.check)
            ->setChecked(production_->settingValueForKey(QString::fromLatin1(item.setting)).toLongLong() !=
                         0);
    // The e-mail button is of use only if at least one participant has an address. This is worked
    // out once, here, so an address added while the window is open does not enable the button.
    RecordList<Participant> participants;
    production_->retainParticipantsAll(participants);
    const bool anyAddress = std::any_of(participants.begin(), participants.end(),
                                        [](const auto &p) { return !p->emailAddress().isEmpty(); });
    // The list is given back only after anyAddress has been worked out, since the test reads the
    // records in it.
    production_->releaseParticipantsAlsoDeleting(participants, false);
    cmdToParticipants->setEnabled(anyAddress);
}

// Builds the dialog and fills the public button and label pointers. The constructor and
// windowDidLoad use those pointers, so each has to be set here.
QWidget *SelectDailyReportsWindowController::loadWindow()
{
    auto *dialog = new QDialog;
    dialog->setObjectName(windowNibName());
    dialog->setWindowTitle(localized(QStringLiteral("Daily Reports")));
    QPalette palette = dialog->palette();
    palette.setColor(QPalette::Window, namedColor(windowColor));
    dialog->setPalette(palette);
    auto *layout = new QVBoxLayout(dialog);
    lblTitle = new QLabel(localized(QStringLiteral("Choose the reports of the day's package")), dialog);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont font = lblTitle->font();
    font.setBold(true);
    lblTitle->setFont(font);
    layout->addWidget(lblTitle);
    auto *grid = new QGridLayout;
    int row = 0;
    for (const Item &item : items()) {
        auto *box = new QCheckBox(dialog);
        box->setObjectName(QString::fromLatin1(item.check));
        auto *label = new QLabel(localized(QString::fromLatin1(item.title)), dialog);
        label->setObjectName(QString::fromLatin1(item.label));
        label->setBuddy(box);
        // The first ten items fill columns 0 and 1, the next ten columns 2 and 3. Item 13, counted
        // from 0, gets row 13 % 10 = 3, with its box in column 2 and its label in column 3. The
        // sum fits twenty items; number 20 would land on row 0 of the right half, on top of item
        // 10.
        const int column = row < 10 ? 0 : 2;
        grid->addWidget(box, row % 10, column);
        grid->addWidget(label, row % 10, column + 1);
        ++row;
    }
    // Only the label columns stretch, so each box stays close to its label when the window is
    // widened.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);
    auto *buttons = new QHBoxLayout;
    cmdCancel = new QPushButton(localized(QStringLiteral("Cancel")), dialog);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdToParticipants = new QPushButton(localized(QStringLiteral("Email to Participants")), dialog);
    cmdToParticipants->setObjectName(QStringLiteral("cmdToParticipants"));
    // The tag is the answer runModal returns for this button, so it must be one of the two values
    // that runModal lets through.
    cmdToParticipants->setProperty("tag", 2);
    cmdProceed = new QPushButton(localized(QStringLiteral("Save to Folder")), dialog);
    cmdProceed->setObjectName(QStringLiteral("cmdProceed"));
    cmdProceed->setProperty("tag", 1);
    // The Enter key presses this button unless another push button has the focus.
    cmdProceed->setDefault(true);
    buttons->addWidget(cmdCancel);
    buttons->addStretch();
    buttons->addWidget(cmdToParticipants);
    buttons->addWidget(cmdProceed);
    layout->addLayout(buttons);
    return dialog;
}

void SelectDailyReportsWindowController::windowDidLoad()
{
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cancel(); });
    // One handler serves both buttons and tells them apart by the tag property set in loadWindow.
    // The pointer is captured by value because the loop variable is gone by the time of a click.
    for (QPushButton *button : {cmdProceed, cmdToParticipants})
        connect(button, &QPushButton::clicked, this, [this, button] {
            guarded(QStringLiteral("proceed:"), [&] { proceed(button->property("tag").toInt()); });
        });
}

QDialog *SelectDailyReportsWindowController::dialog() const
{
    // The const_cast lets const lookups use window(). The static_cast holds because loadWindow
    // returns a QDialog.
    return static_cast<QDialog *>(const_cast<SelectDailyReportsWindowController *>(this)->window());
}

QCheckBox *SelectDailyReportsWindowController::checkBox(const char *name) const
{
    // Gives null for a name no box has. The constructor and proceed use the result unchecked,
    // which holds because loadWindow makes a box for every entry of items().
    return dialog()->findChild<QCheckBox *>(QString::fromLatin1(name));
}

QLabel *SelectDailyReportsWindowController::label(const char *name) const
{
    return dialog()->findChild<QLabel *>(QString::fromLatin1(name));
}

int SelectDailyReportsWindowController::runModal()
{
    // The flag is up only while runDialog runs. proceed, cancel and windowWillClose read it to
    // decide whether there is a modal run to end.
    runningModally_ = true;
    const int code = ModalRunner::current().runDialog(dialog(), windowNibName());
    runningModally_ = false;
    // Any code other than the two button tags counts as abandoned, so callers need to handle only
    // 0, 1 and 2.
    return code == 1 || code == 2 ? code : 0;
}

// Stores the choices as "1" or "0", the form the constructor reads back, and then ends the modal
// run with the tag. The settings are written first, so they are in place when runModal returns.
// Called outside a modal run, it stores the choices and leaves the window alone. cancel stores
// nothing.
void SelectDailyReportsWindowController::proceed(int tag)
{
    // Every choice is stored, changed or not.
    for (const Item &item : items())
        production_->setSettingValueForKey(QString::number(checkBox(item.check)->isChecked() ? 1 : 0),
                                           QString::fromLatin1(item.setting));
    if (runningModally_)
        dialog()->done(tag);
}

void SelectDailyReportsWindowController::cancel()
{
    if (runningModally_)
        dialog()->done(0);
}

void SelectDailyReportsWindowController::windowWillClose()
{
    // Closing the window abandons the choice; after a modal run has ended this changes nothing.
    if (runningModally_)
        dialog()->done(0);
}

void SelectDailyReportsWindowController::markItemStarted(const char *name)
{
    // The name is an Item's label name, such as "lblLunch", not its check name. A name that no
    // label has is ignored.
    QLabel *l = label(name);
    if (!l)
        return;
    l->setStyleSheet(QStringLiteral("color: red;"));
    l->setText(l->text() + QStringLiteral("..."));
    // repaint() draws at once. update() would wait for the event loop, which does not get its turn
    // while the calling code is busy.
    l->repaint();
}

void SelectDailyReportsWindowController::markItemDone(const char *name)
{
    QLabel *l = label(name);
    if (!l)
        return;
    QString text = l->text();
    // All dots at either end go, not just three, so a label marked as started twice, "Lunch
    // Report......", still comes back as "Lunch Report". A title that itself ended in a dot would
    // lose it here.
    while (text.startsWith(QLatin1Char('.')))
        text.remove(0, 1);
    while (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    l->setText(text);
    // An empty style sheet removes the red and lets the label take its normal colour again.
    l->setStyleSheet(QString());
    l->repaint();
}
