/*
 * Lets the user choose the default take types and shutter angle, and stores the choices as the
 * window closes. Which constructor ran decides the source: with a document the lists come from its
 * production, otherwise from the master data, and that second form also offers the upload address.
 * The constructor asks for the window, loadWindow builds the controls, and windowDidLoad fills the
 * entry lists, copies them into the boxes and selects the stored values. A row in a box and a
 * position in its entry list are the same number, and the later lookups depend on that. Done
 * merely closes; windowWillClose does the saving.
 */
#include "app/DefaultsWindowController.h"

#include "app/Document.h"
#include "dailies/MetadataUpload.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/data/Constants.h"
#include "platform/data/MasterData.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/MasterShutterAngleType.h"
#include "platform/data/records/MasterTakeType.h"
#include "platform/data/records/ShutterAngleType.h"
#include "platform/data/records/TakeType.h"
#include "ui/Alerts.h"
#include "ui/AppServices.h"
#include "ui/SettingsTarget.h"

#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The entries of a retained list, in sort order; the list is given back.
template <class T, class Uuid>
void takeEntries(RecordList<T> &list, Uuid uuidOf, QList<std::pair<QString, QString>> &into)
{
    // Sorting comes first because the order of appending becomes the row order in the boxes.
    sortRecords(list, sortBySortOrder<T>);
    for (const auto &record : std::as_const(list))
        into.append({record->title(), uuidOf(*record)});
    // The titles and UUIDs have been copied out by now, so the records can be given back; nothing
    // later refers to them.
    releaseRecords(list, false);
}
} // namespace

// Leaves documentDelegate_ null, which is how the rest of the class recognises the master
// defaults.
DefaultsWindowController::DefaultsWindowController(const QString &windowNibName, AppServices *appDelegate)
    : WindowController(windowNibName), appController_(appDelegate)
{
    // Asking for the window builds it at once. It has to happen in this body, after the delegate
    // is set, because loadWindow and windowDidLoad both branch on it, and because a virtual call
    // from the base constructor would not reach this class's overrides.
    window();
}

// Leaves appController_ null; the lists and settings then come from the document's production.
DefaultsWindowController::DefaultsWindowController(const QString &windowNibName, Document *documentDelegate)
    : WindowController(windowNibName), documentDelegate_(documentDelegate)
{
    window();
}

QDialog *DefaultsWindowController::dialog()
{
    // The cast needs no check because loadWindow builds a QDialog as this controller's window.
    return static_cast<QDialog *>(window());
}

QWidget *DefaultsWindowController::loadWindow()
{
    auto *dialog = new QDialog;
    dialog->setObjectName(windowNibName());
    auto *root = new QVBoxLayout(dialog);
    root->setContentsMargins(20, 20, 20, 16);
    auto *form = new QFormLayout;
    auto box = [dialog](const char *name) {
        auto *combo = new QComboBox(dialog);
        combo->setObjectName(QString::fromLatin1(name));
        // The boxes are editable so that a title can be typed. NoInsert keeps typed text from
        // becoming a new row, which would have no matching entry in the list and so no UUID to
        // store.
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setMinimumWidth(220);
        return combo;
    };
    cmbDefaultTakeType = box("cmbDefaultTakeType");
    cmbPickupTakeType = box("cmbPickupTakeType");
    cmbDefaultShutterAngle = box("cmbDefaultShutterAngle");
    form->addRow(localized(QStringLiteral("Regular Take Type:")), cmbDefaultTakeType);
    form->addRow(localized(QStringLiteral("Pick Up Take Type:")), cmbPickupTakeType);
    form->addRow(localized(QStringLiteral("Shutter Angle:")), cmbDefaultShutterAngle);
    // In a production's window the field stays null, and the later uses test for that before
    // touching it.
    if (!documentDelegate_) {
        txtMetadataUploadURL = new QLineEdit(dialog);
        txtMetadataUploadURL->setObjectName(QStringLiteral("txtMetadataUploadURL"));
        txtMetadataUploadURL->setPlaceholderText(QStringLiteral("https://…/uploads/metadata/…"));
        txtMetadataUploadURL->setMinimumWidth(420);
        form->addRow(localized(QStringLiteral("Metadata Upload URL:")), txtMetadataUploadURL);
    }
    root->addLayout(form);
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

void DefaultsWindowController::windowDidLoad()
{
    const bool production = documentDelegate_ != nullptr;
    dialog()->setWindowTitle(localized(production ? QStringLiteral("PRODUCTIONPREFERENCES")
                                                  : QStringLiteral("MASTERPREFERENCES")));
    // Both sources are reduced to title and UUID pairs, so the code after the branches need not
    // know which record types they came from. With neither a production nor master data the lists
    // stay empty and so do the boxes.
    QList<std::pair<QString, QString>> takeTypes;
    QList<std::pair<QString, QString>> shutterAngles;
    if (production) {
        if (const auto p = documentDelegate_->currentProduction()) {
            RecordList<TakeType> types;
            p->retainTakeTypesAll(types);
            takeEntries(
                types, [](const TakeType &t) { return t.takeTypeUUID(); }, takeTypes);
            RecordList<ShutterAngleType> angles;
            p->retainShutterAngleTypesAll(angles);
            takeEntries(
                angles, [](const ShutterAngleType &a) { return a.shutterAngleTypeUUID(); }, shutterAngles);
        }
    } else if (const auto master = appController_ ? appController_->masterData() : nullptr) {
        RecordList<MasterTakeType> types;
        master->retainMasterTakeTypesAll(types);
        takeEntries(
            types, [](const MasterTakeType &t) { return t.masterTakeTypeUUID(); }, takeTypes);
        RecordList<MasterShutterAngleType> angles;
        master->retainMasterShutterAngleTypesAll(angles);
        takeEntries(
            angles, [](const MasterShutterAngleType &a) { return a.masterShutterAngleTypeUUID(); },
            shutterAngles);
    }
    for (const auto &[title, uuid] : takeTypes)
        takeTypes_.append({title, uuid});
    for (const auto &[title, uuid] : shutterAngles)
        shutterAngleTypes_.append({title, uuid});
    for (QComboBox *combo : {cmbDefaultTakeType, cmbPickupTakeType, cmbDefaultShutterAngle}) {
        // Filling a box changes its current row, and the blocker keeps those changes from being
        // signalled as choices.
        const QSignalBlocker blocker(combo);
        combo->clear();
        for (int i = 0; i < numberOfItemsInComboBox(combo); ++i)
            combo->addItem(comboBoxObjectValueForItemAtIndex(combo, i));
        // Qt selects the first row when items are added to an empty box. Without this reset, a
        // default that was never set would look like the first entry and would be stored as such
        // on closing.
        combo->setCurrentIndex(-1);
    }
    // Runs after the rows are in place, since a row that does not exist yet cannot be selected.
    // The address is set last with setText, which clears the field's modified flag, so
    // isModified() later reports the user's own edits.
    setComboBoxes();
    if (txtMetadataUploadURL)
        txtMetadataUploadURL->setText(MetadataUpload::storedUrlText());
}

const QList<DefaultsWindowController::Entry> &
DefaultsWindowController::entriesOf(const QComboBox *comboBox) const
{
    // The two take-type boxes share one list, so a box other than the shutter angle's is answered
    // with the take types.
    return comboBox == cmbDefaultShutterAngle ? shutterAngleTypes_ : takeTypes_;
}

int DefaultsWindowController::numberOfItemsInComboBox(QComboBox *comboBox) const
{
    return int(entriesOf(comboBox).size());
}

QString DefaultsWindowController::comboBoxObjectValueForItemAtIndex(QComboBox *comboBox, int index) const
{
    const QList<Entry> &entries = entriesOf(comboBox);
    // An index outside the list gives an empty string rather than an error.
    return index >= 0 && index < entries.size() ? entries.at(index).title : QString();
}

int DefaultsWindowController::comboBoxIndexOfItemWithStringValue(QComboBox *comboBox,
                                                                 const QString &text) const
{
    const QList<Entry> &entries = entriesOf(comboBox);
    for (int i = 0; i < entries.size(); ++i)
        if (entries.at(i).title == text)
            return i;
    return -1;
}

QString DefaultsWindowController::settingValueForKey(const QString &key) const
{
    // SettingsTarget is given both delegates, one of which is null, so reading and writing go
    // through the same choice of place.
    return SettingsTarget(documentDelegate_, appController_).settingValueForKey(key);
}

void DefaultsWindowController::setSettingValueForKey(const QString &value, const QString &key)
{
    SettingsTarget(documentDelegate_, appController_).setSettingValueForKey(value, key);
}

void DefaultsWindowController::setComboBoxes()
{
    // Pairs a box with the key its UUID is stored under. windowWillClose uses the same pairing,
    // and the two must agree or a choice would be written under a key it is not read from.
    const std::pair<QComboBox *, const QString &> boxes[] = {
        {cmbDefaultTakeType, KORVANERegularTakeTypeUUID},
        {cmbPickupTakeType, KORVANEPickupTakeTypeUUID},
        {cmbDefaultShutterAngle, KORVANEShutterAngleTypeUUID}};
    for (const auto &[combo, key] : boxes) {
        const QString value = settingValueForKey(key);
        if (value.isEmpty()) {
            combo->setCurrentIndex(-1);
            continue;
        }
        const QList<Entry> &entries = entriesOf(combo);
        // A stored UUID that is no longer in the list matches nothing, and the box keeps its
        // present selection. At loading that is no selection, so closing leaves the stored value
        // alone.
        for (int i = 0; i < entries.size(); ++i)
            if (entries.at(i).uuid == value) {
                combo->setCurrentIndex(i);
                break;
            }
    }
}

int DefaultsWindowController::selectedIndex(QComboBox *comboBox) const
{
    const int index = comboBox->currentIndex();
    // The current row counts while its text is still what the box shows, which keeps entries with
    // the same title apart: with "Wide" in rows 1 and 4 and row 4 chosen, this returns 4, while
    // the search by title would return 1. Once the text has been typed over, the row may be stale
    // and the title decides.
    if (index >= 0 && comboBox->itemText(index) == comboBox->currentText())
        return index;
    return comboBoxIndexOfItemWithStringValue(comboBox, comboBox->currentText());
}

bool DefaultsWindowController::uploadUrlAccepted() const
{
    // An address the user has not touched is accepted without a check, so an unusable stored one
    // does not hold the window open.
    if (!txtMetadataUploadURL || !txtMetadataUploadURL->isModified())
        return true;
    const QString text = txtMetadataUploadURL->text().trimmed();
    // usableUrl answers with an empty result for an address it rejects. Blank text is accepted
    // before that because clearing the field is a valid edit.
    if (text.isEmpty() || !MetadataUpload::usableUrl(text).isEmpty())
        return true;
    Alerts::messageOnly(localized(QStringLiteral("Metadata Upload URL")),
                        localized(QStringLiteral("The metadata upload URL must be an https address with the "
                                                 "service's host, such as https://host/uploads/metadata/ "
                                                 "followed by the access token.")));
    return false;
}

void DefaultsWindowController::done(QObject *)
{
    // An address the upload could not use keeps the window open to be put right.
    if (!uploadUrlAccepted())
        return;
    // Closing leads to windowWillClose, where the choices are stored, so nothing is saved here.
    close();
}

int DefaultsWindowController::runModal()
{
    // The flag is raised around the modal run so that windowWillClose knows there is a dialog loop
    // to end.
    runningModally_ = true;
    const int result = ModalRunner::current().runDialog(dialog(), windowNibName());
    runningModally_ = false;
    return result;
}

void DefaultsWindowController::windowWillClose()
{
    // An edit in progress ends with the window.
    dialog()->setFocus();
    const std::pair<QComboBox *, const QString &> boxes[] = {
        {cmbDefaultTakeType, KORVANERegularTakeTypeUUID},
        {cmbPickupTakeType, KORVANEPickupTakeTypeUUID},
        {cmbDefaultShutterAngle, KORVANEShutterAngleTypeUUID}};
    for (const auto &[combo, key] : boxes) {
        // A box with no entry chosen leaves its default as it was.
        const int index = selectedIndex(combo);
        // The index comes from the same list it is used on, so at() stays in range.
        if (index >= 0)
            setSettingValueForKey(entriesOf(combo).at(index).uuid, key);
    }
    // The address as edited: emptied, it is forgotten; one the upload could not use (the window closed by its
    // close button) is said, and the stored one kept.
    if (txtMetadataUploadURL && txtMetadataUploadURL->isModified() && uploadUrlAccepted())
        MetadataUpload::storeUrlText(txtMetadataUploadURL->text());
    // Ends the loop started by runModal, with the same result whether Done or the close button was
    // used. Outside a modal run there is no loop to end.
    if (runningModally_)
        dialog()->done(QDialog::Accepted);
}
