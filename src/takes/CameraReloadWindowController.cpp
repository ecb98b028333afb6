/*
 * Runs the window where camera rolls are added, renumbered, deleted or moved on to their next
 * number, and where the sound roll is advanced. The two tables are filled from cameraRolls_ and
 * currentCameraRolls_ in list order, and a table row is used directly as an index into its list,
 * so reordering or changing a list must be followed by reloadTables. Actions that depend on typed
 * text call endEditing first, then check, write, and refresh what is shown. A reloaded camera or
 * sound roll is also passed to the open shots through AppServices.
 */
#include "takes/CameraReloadWindowController.h"

#include "platform/appkit/Localized.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/RecordHold.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/FilmStockType.h"
#include "ui/Alerts.h"
#include "ui/AppServices.h"
#include "ui/ProductionDocument.h"

#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Names the production setting that holds the last sound roll. Loading, editing and reloading all
// go through this one key, so changing it would leave values already stored under it unread.
const QString lastSoundRollKey = QStringLiteral("KORVANELastSoundRoll");

// Strips matching characters from both ends only; those in the middle stay. "A12" stripped of
// digits gives "A", stripped of letters "12". When every character matches, from reaches to and
// the result is empty.
QString trimmedOf(const QString &text, bool (*strip)(QChar))
{
    qsizetype from = 0, to = text.size();
    while (from < to && strip(text.at(from)))
        ++from;
    while (to > from && strip(text.at(to - 1)))
        --to;
    return text.mid(from, to - from);
}

bool isLetter(QChar c)
{
    return c.isLetter();
}
bool isDigit(QChar c)
{
    return c.isDigit();
}

// The text's leading whole number (blanks and a sign first allowed); nothing when it starts with no digit.
std::optional<qint64> leadingNumber(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype end = 0;
    if (end < t.size() && (t.at(0) == QLatin1Char('-') || t.at(0) == QLatin1Char('+')))
        ++end;
    // Remembers where the digits must begin, so that a sign alone counts as no number: for "-"
    // both end and digits are 1 and nothing is returned. For "12A3" the scan stops at the A and
    // gives 12.
    const qsizetype digits = end;
    while (end < t.size() && t.at(end).isDigit())
        ++end;
    if (end == digits)
        return std::nullopt;
    return t.left(end).toLongLong();
}

// The letters kept and the number part's next number.
std::optional<QString> nextKeepingLetters(const QString &current)
{
    // "A12" splits into the prefix "A" and the number 12, giving "A13". A text without digits,
    // such as "TEST", leaves nothing to count from and gives no result.
    const QString prefix = trimmedOf(current.trimmed(), isDigit);
    const auto number = leadingNumber(trimmedOf(current.trimmed(), isLetter));
    if (!number)
        return std::nullopt;
    return prefix + QString::number(*number + 1);
}

} // namespace

// When the roll number contains the type's title, the result is rebuilt from the title as the type
// spells it: "ALEXA4" with the title "Alexa" gives "Alexa5". Case is ignored because addCameraRoll
// stores numbers in capitals. The test for an empty title is needed since every string contains
// the empty one.
std::optional<QString> CameraReloadWindowController::nextCameraRollNumber(const QString &current,
                                                                          const QString &typeTitle)
{
    if (!typeTitle.isEmpty() && current.contains(typeTitle, Qt::CaseInsensitive)) {
        const auto number = leadingNumber(trimmedOf(current.trimmed(), isLetter));
        if (number)
            return typeTitle + QString::number(*number + 1);
    }
    // Reached when the title is not part of the number, or when no number follows it. "B7" for a
    // type titled "Alexa" becomes "B8".
    return nextKeepingLetters(current);
}

// Differs from nextCameraRollNumber in always giving a text. A title with no number counts as 0,
// so "ALEXA" proposes "Alexa1", and a number without the title comes back unchanged for the user
// to edit.
QString CameraReloadWindowController::proposedRollNumber(const QString &current, const QString &typeTitle)
{
    if (!typeTitle.isEmpty() && current.contains(typeTitle, Qt::CaseInsensitive)) {
        const auto number = leadingNumber(trimmedOf(current.trimmed(), isLetter));
        return typeTitle + QString::number(number.value_or(0) + 1);
    }
    return current;
}

std::optional<QString> CameraReloadWindowController::nextSoundRoll(const QString &current)
{
    return nextKeepingLetters(current);
}

CameraReloadWindowController::CameraReloadWindowController(const QString &windowNibName,
                                                           ProductionDocument *document,
                                                           std::shared_ptr<Production> production)
    : WindowController(windowNibName), document_(document), production_(std::move(production))
{
    // The record lists are fetched in loadWindow, not here, and that code uses document_ and
    // production_, so both must be set before the window is asked for.
    window();
}

CameraReloadWindowController::~CameraReloadWindowController()
{
    // An exception leaving a destructor would end the program, so failures while handing the
    // records back stop here.
    try {
        if (production_) {
            production_->releaseCameraRollsAlsoDeleting(cameraRolls_, false);
            production_->releaseCameraRollsAlsoDeleting(currentCameraRolls_, false);
        }
        releaseRecords(cameraTypes_, false);
    } catch (const std::exception &) {
        // handing back writes nothing
    }
}

QWidget *CameraReloadWindowController::loadWindow()
{
    auto *w = new QDialog;
    w->setObjectName(windowNibName());
    w->setModal(false);
    QString file;
    if (document_)
        file = QFileInfo(document_->fileURL()).fileName();
    w->setWindowTitle(file.isEmpty()
                          ? localized(QStringLiteral("CAMERARELOAD"))
                          : QStringLiteral("%1 - %2").arg(file, localized(QStringLiteral("CAMERARELOAD"))));
    // The table pointer and model are taken by reference because they are members that the lambda
    // fills in. The model belongs to the controller, while the view belongs to the dialog.
    auto table = [w](QTableView *&t, const char *name, QStandardItemModel *&model, QObject *owner) {
        t = new QTableView(w);
        t->setObjectName(QLatin1String(name));
        model = new QStandardItemModel(owner);
        t->setModel(model);
        t->verticalHeader()->setVisible(false);
        t->horizontalHeader()->setStretchLastSection(true);
        t->setSelectionBehavior(QAbstractItemView::SelectRows);
        t->setSelectionMode(QAbstractItemView::SingleSelection);
    };
    table(lstCameraRolls, "lstCameraRolls", rollsModel_, this);
    table(lstCurrentCameraRolls, "lstCurrentCameraRolls", currentModel_, this);
    lstCurrentCameraRolls->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lblCameraRolls = new QLabel(localized(QStringLiteral("Camera Rolls")), w);
    lblCurrentCameraRolls = new QLabel(localized(QStringLiteral("Current Rolls")), w);
    lblCamera = new QLabel(localized(QStringLiteral("Camera")), w);
    lblRollNumber = new QLabel(localized(QStringLiteral("Roll Number")), w);
    lblSoundRoll = new QLabel(localized(QStringLiteral("Sound Roll")), w);
    cmbCamera = new QComboBox(w);
    cmbCamera->setObjectName(QStringLiteral("cmbCamera"));
    tfRollNumber = new QLineEdit(w);
    tfRollNumber->setObjectName(QStringLiteral("tfRollNumber"));
    tfSoundRoll = new QLineEdit(w);
    tfSoundRoll->setObjectName(QStringLiteral("tfSoundRoll"));
    auto button = [w](QPushButton *&b, const char *name, const char *title) {
        b = new QPushButton(localized(QString::fromLatin1(title)), w);
        b->setObjectName(QLatin1String(name));
        // Buttons in a QDialog are auto-default unless told otherwise, and Return in one of the
        // line edits would then also press a button.
        b->setAutoDefault(false);
    };
    button(cmdAdd, "cmdAdd", "Add");
    button(cmdReload, "cmdReload", "Reload Camera");
    button(cmdReloadSoundRoll, "cmdReloadSoundRoll", "Reload Sound");
    button(cmdDeleteCameraRoll, "cmdDeleteCameraRoll", "Delete");
    button(cmdDone, "cmdDone", "Done");

    auto *grid = new QGridLayout(w);
    grid->addWidget(lblCameraRolls, 0, 0);
    grid->addWidget(lblCurrentCameraRolls, 0, 1);
    grid->addWidget(lstCameraRolls, 1, 0, 4, 1);
    grid->addWidget(lstCurrentCameraRolls, 1, 1);
    auto *reloadRow = new QHBoxLayout;
    reloadRow->addStretch();
    reloadRow->addWidget(cmdReload);
    grid->addLayout(reloadRow, 2, 1);
    auto *add = new QGridLayout;
    add->addWidget(lblCamera, 0, 0);
    add->addWidget(cmbCamera, 0, 1);
    add->addWidget(lblRollNumber, 1, 0);
    add->addWidget(tfRollNumber, 1, 1);
    add->addWidget(cmdAdd, 1, 2);
    add->addWidget(lblSoundRoll, 2, 0);
    add->addWidget(tfSoundRoll, 2, 1);
    add->addWidget(cmdReloadSoundRoll, 2, 2);
    grid->addLayout(add, 3, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(cmdDeleteCameraRoll);
    bottom->addStretch();
    bottom->addWidget(cmdDone);
    grid->addLayout(bottom, 5, 0, 1, 2);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);

    connect(cmdAdd, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("addCameraRoll:"), [this] { addCameraRoll(); }); });
    connect(cmdReload, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("reloadCameraRoll:"), [this] { reloadCameraRoll(); }); });
    connect(cmdReloadSoundRoll, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("reloadSoundRoll:"), [this] { reloadSoundRoll(); }); });
    connect(cmdDeleteCameraRoll, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("deleteCameraRoll:"), [this] { deleteCameraRoll(); }); });
    connect(cmdDone, &QPushButton::clicked, this, [this] { done(); });
    // activated is sent only for a choice made by the user, so filling the box or setting its
    // index from code proposes no roll number.
    connect(cmbCamera, &QComboBox::activated, this, [this] {
        guarded(QStringLiteral("comboBoxSelectionDidChange:"), [this] { comboBoxSelectionDidChange(); });
    });
    for (QLineEdit *f : {tfRollNumber, tfSoundRoll})
        connect(f, &QLineEdit::editingFinished, this, [this, f] {
            guarded(QStringLiteral("controlTextDidEndEditing:"), [&] { controlTextDidEndEditing(f); });
        });
    connect(rollsModel_, &QStandardItemModel::itemChanged, this, [this](QStandardItem *item) {
        // filling_ keeps changes made by reloadTables from being taken for edits by the user. Only
        // column 0, the roll number, is stored.
        if (filling_ || item->column() != 0)
            return;
        guarded(QStringLiteral("tableView:setObjectValue:forTableColumn:row:"),
                [&] { setRollNumberAtRow(item->row(), item->text()); });
    });

    // Runs after the connections and after all widgets exist, since it fills them. cameraTypes_ is
    // sorted before the box is filled because the box's index is later used as an index into that
    // list.
    guarded(QStringLiteral("initWithWindowNibName:delegate:production:"), [this] {
        production_->retainCameraTypesAll(cameraTypes_);
        sortRecords(cameraTypes_, sortBySortOrder<CameraType>);
        for (const auto &type : std::as_const(cameraTypes_))
            cmbCamera->addItem(type->title());
        // Adding the first item to an empty combo box selects it. Clearing the selection makes the
        // user choose a camera before addCameraRoll accepts anything.
        cmbCamera->setCurrentIndex(-1);
        production_->retainCameraRollsAll(cameraRolls_);
        production_->sortByCameraThenRoll(cameraRolls_);
        tfSoundRoll->setText(production_->settingValueForKey(lastSoundRollKey));
        refreshCurrentCameraRolls();
    });
    return w;
}

// An unknown type gives an empty title, which the roll number functions treat as no title to look
// for.
QString CameraReloadWindowController::typeTitle(const QString &cameraTypeUUID) const
{
    const auto type = production_->getCameraTypeForUUID(cameraTypeUUID);
    return type ? type->title() : QString();
}

void CameraReloadWindowController::reloadTables()
{
    // Must stay set until both models are filled, because the itemChanged handler checks it.
    filling_ = true;
    rollsModel_->clear();
    // clear() removes the header labels along with the rows, so they are set again on each reload.
    rollsModel_->setHorizontalHeaderLabels(
        {localized(QStringLiteral("Roll")), localized(QStringLiteral("Camera")),
         localized(QStringLiteral("Stock")), localized(QStringLiteral("Processing"))});
    for (const auto &roll : std::as_const(cameraRolls_)) {
        const auto stock = roll->filmStockTypeUUID().isEmpty()
                               ? nullptr
                               : production_->getFilmStockTypeForUUID(roll->filmStockTypeUUID());
        QList<QStandardItem *> items{new QStandardItem(roll->rollNumber()),
                                     new QStandardItem(typeTitle(roll->cameraTypeUUID())),
                                     new QStandardItem(stock ? stock->title() : QString()),
                                     new QStandardItem(roll->processingNotes())};
        // Leaves only the roll number editable; the other columns are looked up or copied from the
        // roll and have no handler that would store a change.
        for (int i = 1; i < items.size(); ++i)
            items[i]->setEditable(false);
        rollsModel_->appendRow(items);
    }
    currentModel_->clear();
    currentModel_->setHorizontalHeaderLabels(
        {localized(QStringLiteral("Camera")), localized(QStringLiteral("Roll"))});
    for (const auto &roll : std::as_const(currentCameraRolls_))
        currentModel_->appendRow(
            {new QStandardItem(typeTitle(roll->cameraTypeUUID())), new QStandardItem(roll->rollNumber())});
    filling_ = false;
}

void CameraReloadWindowController::refreshCurrentCameraRolls()
{
    // The records held are handed back before the list is cleared; afterwards the list no longer
    // names them. Both tables are then rebuilt, so callers that changed cameraRolls_ need no
    // reload of their own.
    production_->releaseCameraRollsAlsoDeleting(currentCameraRolls_, false);
    currentCameraRolls_.clear();
    production_->lastCameraRolls(currentCameraRolls_);
    reloadTables();
}

// Gives null when no row is selected or the row lies outside the list. It relies on the table
// showing cameraRolls_ in its present order.
std::shared_ptr<CameraRoll> CameraReloadWindowController::selectedCameraRoll() const
{
    const QModelIndexList rows = lstCameraRolls->selectionModel()->selectedRows();
    const int row = rows.isEmpty() ? -1 : rows.first().row();
    return row >= 0 && row < cameraRolls_.size() ? cameraRolls_.at(row) : nullptr;
}

// Only shows a message and undoes nothing, so callers check before they write. addCameraRoll also
// uses it once the new roll is stored, so a call does not by itself mean failure.
void CameraReloadWindowController::refuse(const char *messageKey, const char *titleKey)
{
    Alerts::messageOnly(QString::fromLatin1(titleKey), QString::fromLatin1(messageKey));
}

void CameraReloadWindowController::endEditing()
{
    if (auto *field = qobject_cast<QLineEdit *>(window()->focusWidget())) {
        // clearFocus would send editingFinished and run the handler through its own guarded call.
        // With signals blocked it runs once, directly, and an exception from it reaches the
        // calling action and stops it.
        const QSignalBlocker block(field);
        field->clearFocus();
        controlTextDidEndEditing(field);
    }
}

void CameraReloadWindowController::comboBoxSelectionDidChange()
{
    const int index = cmbCamera->currentIndex();
    if (index < 0 || index >= cameraTypes_.size())
        return;
    const auto &type = cameraTypes_.at(index);
    // With no current roll of this type the title alone is proposed. Otherwise the matching roll
    // decides, the last one if several match: "ALEXA4" for the type "Alexa" puts "Alexa5" in the
    // field.
    QString proposal = type->title();
    for (const auto &roll : std::as_const(currentCameraRolls_))
        if (roll->cameraTypeUUID() == type->cameraTypeUUID())
            proposal = proposedRollNumber(roll->rollNumber(), type->title());
    tfRollNumber->setText(proposal);
}

void CameraReloadWindowController::controlTextDidEndEditing(QLineEdit *field)
{
    if (field == tfSoundRoll) {
        // The sound roll is stored in the production as soon as editing ends, whereas the roll
        // number below is only put in capitals and is not stored until addCameraRoll.
        production_->setSettingValueForKey(tfSoundRoll->text().toUpper(), lastSoundRollKey);
    } else if (field == tfRollNumber) {
        tfRollNumber->setText(tfRollNumber->text().toUpper());
    }
}

std::shared_ptr<CameraRoll> CameraReloadWindowController::insertRoll(const QString &number,
                                                                     const QString &cameraTypeUUID,
                                                                     const CameraRoll *like)
{
    // One number once per camera type, whatever the case of its letters.
    if (production_->cameraRollForRollNumberOfCameraType(number, cameraTypeUUID)) {
        refuse("MESSAGE117");
        return nullptr;
    }
    auto roll = std::make_shared<CameraRoll>();
    roll->setProductionUUID(production_->productionUUID());
    roll->setRollNumber(number);
    roll->setCameraTypeUUID(cameraTypeUUID);
    // A reload passes the roll it follows, so the new one keeps its film stock and processing
    // notes. A roll added by hand has none to copy.
    if (like) {
        roll->setFilmStockTypeUUID(like->filmStockTypeUUID());
        roll->setProcessingNotes(like->processingNotes());
    }
    Transaction transaction(production_->database(), Transaction::Kind::Immediate);
    roll->insertIntoDatabase(production_->database(), true);
    transaction.commit();
    // The roll joins the list only after the commit, so a failed insert leaves the list as it was.
    // Sorting moves rows, so the caller must refresh the tables before using a row again.
    appendHeld(cameraRolls_, roll);
    production_->sortByCameraThenRoll(cameraRolls_);
    return roll;
}

void CameraReloadWindowController::addCameraRoll()
{
    // A field still being edited is finished first, so its text is taken over before anything is
    // read.
    endEditing();
    const int index = cmbCamera->currentIndex();
    if (index < 0 || index >= cameraTypes_.size())
        return refuse("MESSAGE115");
    const QString number = tfRollNumber->text().trimmed().toUpper();
    if (number.isEmpty())
        return refuse("MESSAGE116");
    const auto roll = insertRoll(number, cameraTypes_.at(index)->cameraTypeUUID(), nullptr);
    // insertRoll has already told the user why; the typed number stays in its field for
    // correction.
    if (!roll)
        return;
    refreshCurrentCameraRolls();
    tfRollNumber->clear();
    // The sorted list decides the new roll's row, and the refresh above has rebuilt the model in
    // that order, so the position is valid for both.
    const int row = int(cameraRolls_.indexOf(roll));
    lstCameraRolls->scrollTo(rollsModel_->index(row, 0));
    refuse("MESSAGE118");
}

void CameraReloadWindowController::reloadCameraRoll()
{
    const QModelIndexList rows = lstCurrentCameraRolls->selectionModel()->selectedRows();
    if (rows.isEmpty() || rows.first().row() >= currentCameraRolls_.size())
        return;
    endEditing();
    const auto current = currentCameraRolls_.at(rows.first().row());
    // "ALEXA4" of the type "Alexa" goes on to "Alexa5". A number without digits has no successor
    // and is refused before anything is written.
    const auto next = nextCameraRollNumber(current->rollNumber(), typeTitle(current->cameraTypeUUID()));
    if (!next)
        return refuse("MESSAGE119", "MESSAGE115TITLE");
    const QString type = current->cameraTypeUUID();
    const auto roll = insertRoll(*next, type, current.get());
    if (!roll)
        return;
    // Open shots hear of the roll only once it is committed. Without an application object this
    // step is left out and the roll stays stored.
    if (AppServices *app = AppServices::application())
        app->updateCameraRollForOpenShotsWithCameraTypeUUID(roll, type);
    refreshCurrentCameraRolls();
}

void CameraReloadWindowController::reloadSoundRoll()
{
    // Needed before the setting is read, because ending the edit is what stores the typed text:
    // "s12" still in the field is stored as "S12" and then moves on to "S13".
    endEditing();
    const auto next = nextSoundRoll(production_->settingValueForKey(lastSoundRollKey));
    if (!next)
        return refuse("MESSAGE119", "MESSAGE119TITLE");
    production_->setSettingValueForKey(*next, lastSoundRollKey);
    tfSoundRoll->setText(*next);
    if (AppServices *app = AppServices::application())
        app->updateSoundRollForOpenShots(*next);
}

void CameraReloadWindowController::deleteCameraRoll()
{
    const auto roll = selectedCameraRoll();
    if (!roll)
        return;
    // A roll in use is refused before the transaction starts, so it stays in the database and in
    // the list.
    if (production_->cameraRollUsed(roll->cameraRollUUID()))
        return refuse("MESSAGE120");
    {
        // The inner scope ends the transaction before the record is taken off the list and handed
        // back. If the delete throws, the list still holds the roll.
        Transaction transaction(production_->database(), Transaction::Kind::Immediate);
        roll->deleteFromDatabaseWithGroupUUID(QString());
        transaction.commit();
    }
    cameraRolls_.removeAll(roll);
    // The release call takes a list, so the one deleted record is wrapped in its own, with the
    // flag true where the other releases here pass false.
    RecordList<CameraRoll> gone{roll};
    production_->releaseCameraRollsAlsoDeleting(gone, true);
    // The deleted roll may have been among the current ones, so these are fetched again too.
    refreshCurrentCameraRolls();
}

void CameraReloadWindowController::setRollNumberAtRow(int row, const QString &text)
{
    if (row < 0 || row >= cameraRolls_.size())
        return;
    const auto roll = cameraRolls_.at(row);
    const auto same = production_->cameraRollForRollNumberOfCameraType(text, roll->cameraTypeUUID());
    // A match that is this very roll is no clash, so confirming its own number goes through. An
    // empty text is turned down without a message, a number taken by another roll of the same
    // camera type with one.
    if (text.trimmed().isEmpty() || (same && same != roll)) {
        if (!text.trimmed().isEmpty())
            refuse("MESSAGE117");
        reloadTables(); // the stored number shows again
        return;
    }
    Transaction transaction(production_->database(), Transaction::Kind::Immediate);
    roll->setRollNumber(text);
    roll->save();
    transaction.commit();
    refreshCurrentCameraRolls();
}

void CameraReloadWindowController::done()
{
    close();
}

void CameraReloadWindowController::windowWillClose()
{
    // Stores a sound roll still being typed when the window closes. The guard keeps a failure in
    // that write from escaping into the closing code.
    guarded(QStringLiteral("windowWillClose:"), [this] { endEditing(); });
}
