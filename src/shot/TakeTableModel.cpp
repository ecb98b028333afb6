/*
 * Shows a list of CompleteClip rows, held by pointer, as a Qt table whose columns are named by
 * identifiers. Reading goes from data through shownText's cache to textOf, which follows a plan
 * made for each column; texts and colours both lean on marks_, so reload, endAppendRows or
 * reloadFrom has to follow a change of the list's rows. Writing goes from setData by way of a cell
 * identifier to applyEdit, which runs a TakeTableEdits call, announces the changed cells and emits
 * the signals. setColumnIdentifiers must run before cells are read, as columns_, columnKinds_ and
 * textPlans_ are indexed together.
 */
#include "shot/TakeTableModel.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/NamedColors.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/RecordRevision.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraRoll.h"
#include "platform/data/records/CameraSetting.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/CompleteClip.h"
#include "platform/data/records/Participant.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/Take.h"
#include "platform/util/StringUtil.h"
#include "takes/TakePhotoFolders.h"
#include "takes/TakeTableCellIdentifier.h"
#include "ui/Alerts.h"

#include <QHash>
#include <QTimer>
#include <algorithm>
#include <optional>

namespace {

// TakeTableDelegate compares CellKindRole with "ComboCell" and "ButtonCell" written out as
// literals, so a spelling changed here has to change there too.
const QString textCell = QStringLiteral("TextCell");
const QString comboCell = QStringLiteral("ComboCell");
const QString checkBoxCell = QStringLiteral("CheckBoxCell");
const QString buttonCell = QStringLiteral("ButtonCell");

// The clip fields the text columns show as they are stored.
const QHash<QString, QString> &clipTextFields()
{
    static const QHash<QString, QString> fields{
        {QStringLiteral("selectComments"), QStringLiteral("SelectComments")},
        {QStringLiteral("technicalComments"), QStringLiteral("TechnicalComments")},
        {QStringLiteral("timecodeIn"), QStringLiteral("TimecodeIn")},
        {QStringLiteral("timecodeOut"), QStringLiteral("TimecodeOut")},
        {QStringLiteral("clipNumber"), QStringLiteral("ClipNumber")},
    };
    return fields;
}

// The flags the check-box columns store: on the clip, or ("vfx") on the camera setting.
const QHash<QString, QString> &checkBoxFields()
{
    // The names don't always match: tailSticks is stored as TailSlate. The map doesn't say which
    // record holds the flag, so data and flags each test for "vfx" themselves.
    static const QHash<QString, QString> fields{
        {QStringLiteral("mos"), QStringLiteral("MOSFlag")},
        {QStringLiteral("takeComplete"), QStringLiteral("TakeComplete")},
        {QStringLiteral("tailSticks"), QStringLiteral("TailSlate")},
        {QStringLiteral("vfx"), QStringLiteral("VFXFlag")},
    };
    return fields;
}

// The shot-type cells offer the two types a slate is stored as.
const QStringList &shotTypes()
{
    // A type's position here is its combo index, both when shotTypeIndex reads it and when
    // comboBoxSelectionDidChange stores it, so the order must stay the same for both.
    static const QStringList types{QStringLiteral("Regular"), QStringLiteral("Retake")};
    return types;
}

// The item of the row's shot type, in any letter case; -1 for another type (a wild track's) or no shot.
int shotTypeIndex(const CompleteClip &row)
{
    if (!row.shot)
        return -1;
    for (qsizetype i = 0; i < shotTypes().size(); ++i) {
        // A stored "RETAKE" answers 1, and the cell then shows the spelling of the list, "Retake".
        if (row.shot->shotType().compare(shotTypes().at(i), Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

QString slatesOf(const CompleteClip &row)
{
    return row.shot ? row.shot->slates() : QString();
}

QVariant fieldValue(const Record &record, const QString &field)
{
    // Looks the field up by name on each call. The text columns avoid that by keeping the column
    // number in their TextPlan.
    return record.valueAt(record.schema().columnNumber(field));
}

// The text of a lookup item.
QString titleOf(const Record &item)
{
    return fieldValue(item, QStringLiteral("Title")).toString();
}

} // namespace

// initWithTableNumber:list:production:photoStates:
TakeTableModel::TakeTableModel(int tableNumber, RecordList<CompleteClip> *list, Production *production,
                               TakePhotoStates *photoStates, QObject *parent)
    : QAbstractTableModel(parent), tableNumber_(tableNumber), list_(list), production_(production),
      photoStates_(photoStates), edits_(production)
{
    // Whatever the view is told changed is worked out again when it asks.
    connect(this, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &from, const QModelIndex &to) { dropTexts(from.row(), to.row()); });
    // Changes of structure shift rows or columns, so texts kept by position no longer fit and all
    // are dropped. Made in the constructor, these connections come before those of a view attached
    // later, and Qt calls direct connections in the order they were made: when the view asks
    // again, the old texts are already gone.
    const auto dropAll = [this] { texts_.clear(); };
    connect(this, &QAbstractItemModel::modelReset, this, dropAll);
    connect(this, &QAbstractItemModel::layoutChanged, this, dropAll);
    connect(this, &QAbstractItemModel::rowsInserted, this, dropAll);
    connect(this, &QAbstractItemModel::rowsRemoved, this, dropAll);
    connect(this, &QAbstractItemModel::rowsMoved, this, dropAll);
    connect(this, &QAbstractItemModel::columnsInserted, this, dropAll);
    connect(this, &QAbstractItemModel::columnsRemoved, this, dropAll);
}

const QStringList &TakeTableModel::takeColumnIdentifiers()
{
    static const QStringList columns{"openShot",
                                     "displayTakeNumber",
                                     "cameraTypeDescription",
                                     "clipStatus",
                                     "selectTypeDescription",
                                     "cameraRoll",
                                     "clipNumber",
                                     "soundRoll",
                                     "mos",
                                     "takeComplete",
                                     "recordedTime",
                                     "startDateTime",
                                     "endDateTime",
                                     "timecodeIn",
                                     "timecodeOut",
                                     "lens",
                                     "filter",
                                     "fOrTStop",
                                     "lensHeight",
                                     "characterDistance",
                                     "frameRate",
                                     "shutterAngle",
                                     "colorTemperature",
                                     "iso",
                                     "cameraMode",
                                     "shotLookDescription",
                                     "effects",
                                     "interocular",
                                     "inclination",
                                     "tilt",
                                     "gps",
                                     "vfx",
                                     "vfxNotes",
                                     "shotDescription",
                                     "editorDescription",
                                     "selectComments",
                                     "technicalComments",
                                     "tailSticks",
                                     "setup",
                                     "shotType",
                                     "takeType",
                                     "showPhotos"};
    return columns;
}

QString TakeTableModel::columnTitle(const QString &columnIdentifier)
{
    static const QHash<QString, QString> titles{
        {"openShot", "Slate"},
        {"displayTakeNumber", "Take"},
        {"cameraTypeDescription", "Camera"},
        {"clipStatus", "Status"},
        {"selectTypeDescription", "Select"},
        {"cameraRoll", "Roll"},
        {"clipNumber", "Clip"},
        {"soundRoll", "Sound"},
        {"mos", "MOS"},
        {"takeComplete", "Complete"},
        {"recordedTime", "Time"},
        {"startDateTime", "Start"},
        {"endDateTime", "End"},
        {"timecodeIn", "TC In"},
        {"timecodeOut", "TC Out"},
        {"lens", "Lens"},
        {"filter", "Filter"},
        {"fOrTStop", "F/T Stop"},
        {"lensHeight", "Height"},
        {"characterDistance", "Distance"},
        {"frameRate", "Frame Rate"},
        {"shutterAngle", "Shutter"},
        {"colorTemperature", "Color Temp."},
        {"iso", "ISO"},
        {"cameraMode", "Camera Mode"},
        {"shotLookDescription", "Shot Look"},
        {"effects", "Effects"},
        {"interocular", "Interocular"},
        {"inclination", "Inclination"},
        {"tilt", "Tilt"},
        {"gps", "GPS"},
        {"vfx", "VFX"},
        {"vfxNotes", "VFX Notes"},
        {"shotDescription", "Description"},
        {"editorDescription", "Editor's Description"},
        {"selectComments", "Select Comments"},
        {"technicalComments", "Technical Comments"},
        {"tailSticks", "Tail"},
        {"setup", "Setup"},
        {"shotType", "Type"},
        {"takeType", "Take Type"},
        {"showPhotos", "Photos"},
    };
    // An identifier with no title here heads its column as it stands. headerData localises the
    // result, so these are the texts before translation.
    return titles.value(columnIdentifier, columnIdentifier);
}

QString TakeTableModel::clipTextFieldForColumn(const QString &columnIdentifier)
{
    return clipTextFields().value(columnIdentifier);
}

const QStringList &TakeTableModel::clipStatuses()
{
    // The position is the combo index, so 1 is "Circle". ComboItemsRole localises the items in
    // this same order, which lets the index lead back to the stored word in any language.
    static const QStringList statuses{QStringLiteral("Active"), QStringLiteral("Circle"),
                                      QStringLiteral("Hold"), QStringLiteral("Ignore")};
    return statuses;
}

const QList<TakeTableModel::LookupColumn> &TakeTableModel::lookupColumns()
{
    using S = LookupColumn::Source;
    // Each entry names the column, the record that holds the choice, the field with the item's
    // UUID and whether titles may be added. A typed title without an item is announced through
    // lookupValueTyped where the last value is true, and dropped for the select type and the take
    // type.
    static const QList<LookupColumn> columns{
        {QStringLiteral("cameraMode"), S::Camera, QStringLiteral("CameraModeTypeUUID"), true},
        {QStringLiteral("shotLookDescription"), S::CameraSetting, QStringLiteral("ShotLookTypeUUID"), true},
        {QStringLiteral("shutterAngle"), S::CameraSetting, QStringLiteral("ShutterAngleTypeUUID"), true},
        {QStringLiteral("fOrTStop"), S::CameraSetting, QStringLiteral("FOrTStopTypeUUID"), true},
        {QStringLiteral("frameRate"), S::CameraSetting, QStringLiteral("FrameRateTypeUUID"), true},
        {QStringLiteral("iso"), S::CameraSetting, QStringLiteral("ISOTypeUUID"), true},
        {QStringLiteral("colorTemperature"), S::CameraSetting, QStringLiteral("ColorTemperatureTypeUUID"),
         true},
        {QStringLiteral("selectTypeDescription"), S::Clip, QStringLiteral("SelectTypeUUID"), false},
        {QStringLiteral("takeType"), S::Take, QStringLiteral("TakeTypeUUID"), false},
    };
    return columns;
}

const TakeTableModel::LookupColumn *TakeTableModel::lookupColumn(const QString &columnIdentifier)
{
    for (const LookupColumn &lookup : lookupColumns()) {
        // The address may be kept, as TextPlan does: the list is a static constant and its
        // elements don't move.
        if (lookup.column == columnIdentifier)
            return &lookup;
    }
    return nullptr;
}

QString TakeTableModel::cellKindForColumn(const QString &column)
{
    if (column == QLatin1String("openShot") || column == QLatin1String("showPhotos"))
        return buttonCell;
    if (column == QLatin1String("clipStatus") || column == QLatin1String("shotType") || lookupColumn(column))
        return comboCell;
    if (checkBoxFields().contains(column))
        return checkBoxCell;
    // Any identifier not matched above becomes a text cell, including one this model doesn't know.
    return textCell;
}

bool TakeTableModel::editRightsForUnitUUID(Production *production, const QString &unitUUID)
{
    // The production must not be null here. Without a current user there are no rights; a user
    // with the file creator flag has them for any unit, and everyone else must be a participant of
    // the unit asked about.
    const auto user = production->currentUser();
    if (!user)
        return false;
    if (user->fileCreatorFlag())
        return true;
    return production->participantUUIDIsParticipantInUnitUUID(user->participantUUID(), unitUUID);
}

void TakeTableModel::setColumnIdentifiers(const QStringList &identifiers)
{
    // Kinds and plans are worked out once per column because data needs them for each cell it is
    // asked about. All three lists change inside one reset, so a view can't read a new column with
    // an old plan, and the reset also drops the cached texts.
    beginResetModel();
    columns_ = identifiers;
    columnKinds_.clear();
    columnKinds_.reserve(identifiers.size());
    textPlans_.clear();
    textPlans_.reserve(size_t(identifiers.size()));
    for (const QString &column : identifiers) {
        columnKinds_ << cellKindForColumn(column);
        textPlans_.push_back(textPlanFor(column));
    }
    endResetModel();
}

void TakeTableModel::setEditRights(bool rights)
{
    // Rights affect the flags of the cells, not their texts. The change is announced for the whole
    // table so that views ask again, and skipped when nothing changed or there is no row to name.
    if (rights_ == rights)
        return;
    rights_ = rights;
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void TakeTableModel::setLookupItems(const QString &columnIdentifier, const RecordList<Record> &items)
{
    // The same records again (a refill of the window's rows): the cells show what they showed.
    if (const auto known = lookupItems_.constFind(columnIdentifier);
        known != lookupItems_.constEnd() && *known == items)
        return;
    lookupItems_.insert(columnIdentifier, items);
    QHash<QString, int> &indexes = lookupItemIndexes_[columnIdentifier];
    // Filled from the end, so that a later insert overwrites an earlier one: for the UUIDs a, b, a
    // the inserts are a=2, b=1, a=0, and a stays at 0.
    indexes.clear();
    for (qsizetype i = items.size() - 1; i >= 0; --i)
        indexes.insert(items.at(i)->uuid(), int(i)); // (a UUID listed twice selects its first item)
    const int column = columnWithIdentifier(columnIdentifier);
    // The items are kept even when the column isn't shown at the moment; there is then simply
    // nothing to announce.
    if (column >= 0 && rowCount() > 0)
        Q_EMIT dataChanged(index(0, column), index(rowCount() - 1, column));
}

const RecordList<Record> &TakeTableModel::lookupItems(const QString &columnIdentifier) const
{
    // A static empty list, because the method returns a reference and needs something that
    // outlives the call for a column without items.
    static const RecordList<Record> none;
    const auto found = lookupItems_.constFind(columnIdentifier);
    return found == lookupItems_.constEnd() ? none : *found;
}

QString TakeTableModel::storedLookupUUID(const CompleteClip &row, const LookupColumn &lookup, bool *present)
{
    const Record *record = nullptr;
    switch (lookup.source) {
    case LookupColumn::Source::CameraSetting:
        record = row.cameraSetting.get();
        break;
    case LookupColumn::Source::Camera:
        record = row.camera.get();
        break;
    case LookupColumn::Source::Clip:
        record = row.clip.get();
        break;
    case LookupColumn::Source::Take:
        record = row.take.get();
        break;
    }
    // A missing record and a record with no UUID stored both give an empty string; `present` is
    // what tells them apart.
    if (present)
        *present = record != nullptr;
    return record ? fieldValue(*record, lookup.field).toString() : QString();
}

int TakeTableModel::lookupIndex(const CompleteClip &row, const LookupColumn &lookup) const
{
    bool present = false;
    const QString uuid = storedLookupUUID(row, lookup, &present);
    // Without this test a row lacking the record would look up an empty UUID and could select the
    // blank item, as if a blank value were stored.
    if (!present)
        return -1;
    // The item of the stored UUID (the blank item for none); a record missing from the window's list selects
    // nothing.
    const auto indexes = lookupItemIndexes_.constFind(lookup.column);
    return indexes == lookupItemIndexes_.constEnd() ? -1 : indexes->value(uuid, -1);
}

void TakeTableModel::setLocale(const QLocale &locale)
{
    // The cached date texts were formatted by the edits_ replaced here, so they go with it.
    texts_.clear();
    locale_ = locale;
    edits_ = TakeTableEdits(production_, locale);
}

void TakeTableModel::setFailureReporter(std::function<void(const QString &, const QString &)> reporter)
{
    // May be empty: reportLater then falls back to an alert.
    reporter_ = std::move(reporter);
}

bool TakeTableModel::isThisSlateTable() const
{
    // The answer decides two things: textOf shows the slate on row 0 alone, and rowColours leaves
    // out the slate-start colour.
    return tableNumber_ == TakeTableCellIdentifier::TakesThisSlate ||
           tableNumber_ == TakeTableCellIdentifier::TakesThisWildTrack;
}

TakeRowMarks::Options TakeTableModel::markOptions() const
{
    // Only the slate tables look back for a camera roll used before; in the wild-track tables every roll
    // shown starts there.
    TakeRowMarks::Options options;
    // For rolls 1, 1, 2 of one camera type the start marks are true, false, true with this option,
    // and true, true, true without it.
    options.rollsLookBack = tableNumber_ == TakeTableCellIdentifier::TakesThisSlate ||
                            tableNumber_ == TakeTableCellIdentifier::OtherSlates;
    return options;
}

void TakeTableModel::reload()
{
    beginResetModel();
    // The marks are filled before the reset ends, because views read cells as soon as it does. A
    // null list gives empty marks, in step with a rowCount of 0.
    marks_.fill(list_ ? *list_ : RecordList<CompleteClip>(), markOptions(), production_);
    endResetModel();
}

void TakeTableModel::beginAppendRows(int first, int last)
{
    // Call this before the rows enter the list and endAppendRows after, with `first` the old row
    // count and `last` inclusive: three rows added to five are (5, 7), then endAppendRows(5).
    // rowCount reads the list live, so the list must not grow outside this pair.
    beginInsertRows({}, first, last);
}

void TakeTableModel::endAppendRows(int first)
{
    // The marks must cover the new rows before endInsertRows, which makes views ask for them.
    // append goes on from the rows marked last when `first` equals their number, and marks the
    // whole list again otherwise.
    marks_.append(list_ ? *list_ : RecordList<CompleteClip>(), first);
    endInsertRows();
}

void TakeTableModel::reloadFrom(int first)
{
    // The number of rows has to be the one views already know, as neither an insertion nor a
    // removal is announced here.
    marks_.fillFrom(list_ ? *list_ : RecordList<CompleteClip>(), first, markOptions(), production_);
    // All cells are announced, not just those from `first` on: a clip that joins an earlier take
    // gives that take's lone clip a place, so a row above can turn from "4" to "4.1".
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void TakeTableModel::reloadRow(int row, int column)
{
    if (row < 0 || row >= rowCount())
        return;
    // The signal also reaches dropTexts, which forgets the cached texts of the whole row even when
    // one column is named.
    if (column < 0)
        Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
    else
        Q_EMIT dataChanged(index(row, column), index(row, column));
}

std::shared_ptr<CompleteClip> TakeTableModel::rowAt(qsizetype row) const
{
    // Null for a row outside the list or when there is no list, so callers have to test the
    // answer.
    return list_ && row >= 0 && row < list_->size() ? list_->at(row) : nullptr;
}

qsizetype TakeTableModel::rowForCellIdentifier(const QString &identifier) const
{
    // A cell identifier is made from the table number, the row's completeClipUUID and the column,
    // not from a row number. An edit that ends after the list has changed is thus matched to its
    // own clip, or refused with -1; an identifier of another table is refused as well.
    const auto id = TakeTableCellIdentifier::resolve(identifier);
    if (id.tableNumber != tableNumber_ || !list_)
        return -1;
    return id.rowIn(*list_);
}

TakeTableModel::TextPlan TakeTableModel::textPlanFor(const QString &column) const
{
    using From = TextPlan::From;
    static const QHash<QString, From> shown{
        {QStringLiteral("cameraTypeDescription"), From::CameraType},
        {QStringLiteral("openShot"), From::Slate},
        {QStringLiteral("displayTakeNumber"), From::TakeNumber},
        {QStringLiteral("shotType"), From::ShotType},
        {QStringLiteral("showPhotos"), From::Photos},
        {QStringLiteral("cameraRoll"), From::CameraRoll},
        {QStringLiteral("soundRoll"), From::SoundRoll},
        {QStringLiteral("clipStatus"), From::ClipStatus},
        {QStringLiteral("setup"), From::Setup},
        {QStringLiteral("recordedTime"), From::RecordedTime},
        {QStringLiteral("startDateTime"), From::StartDateTime},
        {QStringLiteral("endDateTime"), From::EndDateTime},
    };
    // The order of the tests below matters. shotDescription reads the shot's description in a
    // wild-track table, and in the other tables goes on to the later tests. Field names become
    // schema column numbers here, once per column, so that textOf needs no search by name.
    TextPlan plan;
    if (const LookupColumn *lookup = lookupColumn(column)) {
        plan.from = From::Lookup;
        plan.lookup = lookup;
    } else if (column == QLatin1String("shotDescription") &&
               TakeTableCellIdentifier::isWildTrackTable(tableNumber_)) {
        plan.from = From::WildTrackDescription;
    } else if (const auto found = shown.constFind(column); found != shown.constEnd()) {
        plan.from = *found;
    } else if (const QString field = TakeTableEdits::cameraSettingFieldForColumn(column); !field.isEmpty()) {
        plan.from = From::CameraSetting;
        plan.field = CameraSetting::staticSchema().columnNumber(field);
    } else if (const QString clipField = clipTextFieldForColumn(column); !clipField.isEmpty()) {
        plan.from = From::ClipField;
        plan.field = Clip::staticSchema().columnNumber(clipField);
    }
    // A column that matched nothing keeps the plan's initial value; textOf answers an empty text
    // for From::Nothing.
    return plan;
}

QString TakeTableModel::textAt(int rowIndex, const QString &column) const
{
    // Makes the plan afresh and goes round the cache, so it also works for a column the table
    // doesn't show.
    return textOf(rowIndex, column, textPlanFor(column));
}

QString TakeTableModel::textOf(int rowIndex, const QString &column, const TextPlan &plan) const
{
    if (!list_ || rowIndex < 0 || rowIndex >= list_->size())
        return {};
    const CompleteClip &row = *list_->at(rowIndex);
    using From = TextPlan::From;
    switch (plan.from) {
    case From::CameraType:
        return row.camera ? row.camera->cameraTypeTitle() : QString();
    case From::Slate:
        // The slate stands once, on the first row of each run of one slate; in the this-slate tables on
        // row 0 only.
        if (rowIndex == 0 || (!isThisSlateTable() && marks_.startsSlate(rowIndex)))
            return slatesOf(row);
        return {};
    case From::TakeNumber:
        return marks_.takeNumberText(row, rowIndex);
    case From::Lookup: {
        const int item = lookupIndex(row, *plan.lookup);
        // The index can be used unchecked: setLookupItems stores the items and their index map
        // together, and the column here is the one the plan's lookup was found by.
        return item >= 0 ? titleOf(*lookupItems(column).at(item)) : QString();
    }
    case From::ShotType: {
        const int item = shotTypeIndex(row);
        return item >= 0 ? shotTypes().at(item) : QString();
    }
    case From::Photos:
        return photoStates_ ? photoStates_->photosButtonTitleForCompleteClip(row)
                            : TakePhotoStates::titleForState(TakePhotoStates::State::None);
    case From::WildTrackDescription:
        return row.shot ? row.shot->description() : QString();
    case From::CameraSetting:
        return row.cameraSetting ? row.cameraSetting->valueAt(plan.field).toString() : QString();
    case From::CameraRoll:
        if (!row.cameraRoll)
            return {};
        // Row 0 alone hides its roll number until it is recorded; later rows show theirs either
        // way. paintAt gives the same case its yellow.
        if (rowIndex == 0 && !TakeTableColors::isRecorded(row))
            return QStringLiteral("N/A");
        return row.cameraRoll->rollNumber();
    case From::SoundRoll:
        if (!row.clip)
            return QStringLiteral("N/A");
        // MOS is tested before the recorded state, so a MOS clip reads "mos" whatever roll it
        // holds. An empty roll reads "N/A" before recording and "?" after it, which is the case
        // paintAt shows in red.
        if (row.clip->mOSFlag())
            return QStringLiteral("mos");
        if (!TakeTableColors::isRecorded(row))
            return row.clip->soundRoll().isEmpty() ? QStringLiteral("N/A") : row.clip->soundRoll();
        return row.clip->soundRoll().isEmpty() ? QStringLiteral("?") : row.clip->soundRoll();
    case From::ClipStatus:
        // Stored as "Active", "Circle", "Hold" or "Ignore" in every language; shown localised.
        if (!row.clip || !clipStatuses().contains(row.clip->clipStatus()))
            return {};
        // The localisation key is the upper-case word, so "Circle" asks for "CIRCLE".
        // ComboItemsRole builds its items the same way, which keeps the cell and the open box in
        // agreement.
        return localized(row.clip->clipStatus().toUpper());
    case From::Setup:
        return marks_.setupText(row);
    case From::RecordedTime:
        return row.clip ? stringWithMinSecHundredths(row.clip->recordedTime()) : QString();
    case From::StartDateTime:
        return row.clip ? edits_.displayDateTime(row.clip->startDateTime()) : QString();
    case From::EndDateTime:
        return row.clip ? edits_.displayDateTime(row.clip->endDateTime()) : QString();
    case From::ClipField:
        return row.clip ? row.clip->valueAt(plan.field).toString() : QString();
    case From::Nothing:
        break;
    }
    return {};
}

// Works a cell's text out when it is first asked for and keeps it until the record revision moves,
// the row points to other records, or a model signal drops it. Nothing is checked here: the caller
// must have made sure of list_, the row and the column, as data does.
QString TakeTableModel::shownText(int rowIndex, int column) const
{
    const QString &identifier = columns_.at(column);
    const TextPlan &plan = textPlans_[size_t(column)];
    // The photos button's title follows the take's folder, not its records.
    if (plan.from == TextPlan::From::Photos)
        return textOf(rowIndex, identifier, plan);
    // The revision is one number for all records, so any move of it empties the cache for every
    // row, not just the changed one.
    if (const quint64 revision = RecordRevision::current(); revision != textsRevision_) {
        texts_.clear();
        textsRevision_ = revision;
    }
    // The cache has one entry per row of the list. It starts empty and is sized here at the first
    // request, or whenever the list has grown or shrunk since.
    if (texts_.size() != size_t(list_->size()))
        texts_.assign(size_t(list_->size()), {});
    const CompleteClip &row = *list_->at(rowIndex);
    // The addresses of the row and its six records show whether a record has been exchanged for
    // another since the texts were made. They don't tell of an edit inside a record that stays in
    // place.
    const std::array<const void *, 7> shows{
        &row,           row.shot.get(),      row.take.get(), row.camera.get(), row.cameraSetting.get(),
        row.clip.get(), row.cameraRoll.get()};
    RowTexts &texts = texts_[size_t(rowIndex)];
    if (texts.shows != shows || texts.texts.size() != size_t(columns_.size())) {
        texts.shows = shows;
        texts.texts.assign(size_t(columns_.size()), std::nullopt);
    }
    std::optional<QString> &text = texts.texts[size_t(column)];
    // An empty string is a valid kept answer, as on later rows of one slate; the optional marks
    // only those texts not asked for yet as missing.
    if (!text)
        text = textOf(rowIndex, identifier, plan);
    return *text;
}

void TakeTableModel::dropTexts(int first, int last)
{
    // Both ends are clamped: an invalid index has row -1, and texts_ can be shorter than the list
    // because it is filled on demand. Emptying an entry also clears its addresses, so shownText
    // sets the row up again.
    for (int row = std::max(first, 0); row <= last && size_t(row) < texts_.size(); ++row)
        texts_[size_t(row)] = {};
}

CellPaint TakeTableModel::rowColours(qsizetype row, const QString &column) const
{
    // The row must lie in the list; paintAt has checked it for each of its calls.
    const CompleteClip &entry = *list_->at(row);
    if (isThisSlateTable())
        return TakeTableColors::setCellColorsThisSlate(entry, column);
    return TakeTableColors::setCellColors(entry, column, marks_.startsSlate(row));
}

CellPaint TakeTableModel::paintAt(int rowIndex, const QString &column) const
{
    if (!list_ || rowIndex < 0 || rowIndex >= list_->size())
        return {};
    const CompleteClip &row = *list_->at(rowIndex);
    // The button columns stay bare even on an unrecorded row, which would turn yellow through
    // rowColours.
    if (column == QLatin1String("openShot") || column == QLatin1String("showPhotos"))
        return CellPaint::clear();
    const bool recorded = TakeTableColors::isRecorded(row);
    if (column == QLatin1String("cameraRoll")) {
        if (!row.cameraRoll)
            return rowColours(rowIndex, column);
        // Row 0 is settled in this branch without a look at the marks: yellow when unrecorded, red
        // when the roll has no number, otherwise orange.
        if (rowIndex == 0) {
            if (!recorded)
                return CellPaint::paint(namedColor(korvaneYellow));
            return row.cameraRoll->rollNumber().isEmpty()
                       ? CellPaint::paintKeepingText(namedColor(korvaneRed))
                       : CellPaint::paint(namedColor(korvaneOrange));
        }
        // Below row 0 the recorded state plays no part while there is a roll. Its first row is
        // orange; a repeated roll is orange within a light-blue frame where a slate starts, and
        // bare anywhere else.
        if (marks_.startsCameraRoll(rowIndex))
            return CellPaint::paint(namedColor(korvaneOrange));
        if (marks_.startsSlate(rowIndex)) {
            CellPaint paint = CellPaint::paint(namedColor(korvaneOrange));
            paint.layer = TakeTableColors::newSlateColor();
            return paint;
        }
        return CellPaint::clear();
    }
    if (column == QLatin1String("soundRoll")) {
        // MOS outranks the missing recording: an unrecorded MOS clip goes on to orange, and any
        // other unrecorded one is yellow.
        if (!row.clip || (!recorded && !row.clip->mOSFlag()))
            return CellPaint::paint(namedColor(korvaneYellow));
        if (row.clip->mOSFlag())
            return CellPaint::paint(namedColor(korvaneOrange));
        if (row.clip->soundRoll().isEmpty())
            return CellPaint::paintKeepingText(namedColor(korvaneRed));
        if (rowIndex == 0 || marks_.startsSoundRoll(rowIndex))
            return CellPaint::paint(namedColor(korvaneOrange));
        // The row is recorded by now and this isn't the take number column, so what remains for
        // rowColours is the slate-start colour or none.
        return rowColours(rowIndex, column);
    }
    return rowColours(rowIndex, column);
}

bool TakeTableModel::isEditableText(const CompleteClip &row, const QString &column) const
{
    if (!rights_)
        return false;
    // Nothing stores the camera type, the setup or the take number shown.
    if (column == QLatin1String("cameraTypeDescription") || column == QLatin1String("setup") ||
        column == QLatin1String("displayTakeNumber"))
        return false;
    if (column == QLatin1String("shotDescription") && TakeTableCellIdentifier::isWildTrackTable(tableNumber_))
        return bool(row.shot);
    // Each test asks for the record the column is stored on, since an edit needs somewhere to go.
    // A camera roll needs the clip as well as the roll, and the columns left at the end are taken
    // to be the clip's.
    if (!TakeTableEdits::cameraSettingFieldForColumn(column).isEmpty())
        return bool(row.cameraSetting);
    if (column == QLatin1String("cameraRoll"))
        return bool(row.cameraRoll) && bool(row.clip);
    return bool(row.clip);
}

int TakeTableModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent has no children: the model is a flat table, and Qt asks for the rows under a
    // cell too.
    return parent.isValid() || !list_ ? 0 : int(list_->size());
}

int TakeTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant TakeTableModel::data(const QModelIndex &index, int role) const
{
    // Checked against the live list, as a view may still hold an index from before the list
    // shrank.
    if (!index.isValid() || !list_ || index.row() >= list_->size() || index.column() >= columns_.size())
        return {};
    const QString &column = columns_.at(index.column());
    const CompleteClip &row = *list_->at(index.row());
    const QString &kind = columnKinds_.at(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (kind == checkBoxCell)
            return {};
        if (role == Qt::EditRole && column == QLatin1String("cameraRoll"))
            return row.cameraRoll ? row.cameraRoll->rollNumber() : QString();
        if (role == Qt::EditRole && column == QLatin1String("soundRoll"))
            return row.clip ? row.clip->soundRoll() : QString();
        return shownText(index.row(), index.column());
    case Qt::CheckStateRole: {
        if (kind != checkBoxCell)
            return {};
        const QString field = checkBoxFields().value(column);
        // The two arms have unrelated pointer types, so both are cast to their common base for the
        // conditional to compile.
        const Record *record = column == QLatin1String("vfx")
                                   ? static_cast<const Record *>(row.cameraSetting.get())
                                   : static_cast<const Record *>(row.clip.get());
        if (!record)
            return {}; // no box for a row without the record
        return fieldValue(*record, field).toBool() ? Qt::Checked : Qt::Unchecked;
    }
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
        return paintRole(paintAt(index.row(), column), role);
    case Qt::TextAlignmentRole: {
        static const QSet<QString> leftAligned{
            QStringLiteral("vfxNotes"),       QStringLiteral("shotDescription"),
            QStringLiteral("selectComments"), QStringLiteral("technicalComments"),
            QStringLiteral("effectsNotes"),   QStringLiteral("editorDescription")};
        return int((leftAligned.contains(column) ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter);
    }
    case CellIdentifierRole:
        return TakeTableCellIdentifier::make(tableNumber_, row.completeClipUUID, column);
    case CellKindRole:
        return kind;
    case ComboItemsRole:
        if (column == QLatin1String("clipStatus")) {
            QStringList items;
            for (const QString &status : clipStatuses())
                items << localized(status.toUpper());
            return items;
        }
        if (column == QLatin1String("shotType"))
            return shotTypes();
        if (lookupColumn(column)) {
            QStringList items;
            for (const auto &item : lookupItems(column))
                items << titleOf(*item);
            return items;
        }
        return {};
    case ComboIndexRole:
        // A status outside the list gives -1, as does a missing clip; the delegate then opens the
        // box with an empty field.
        if (column == QLatin1String("clipStatus"))
            return row.clip ? int(clipStatuses().indexOf(row.clip->clipStatus())) : -1;
        if (column == QLatin1String("shotType"))
            return shotTypeIndex(row);
        if (const LookupColumn *lookup = lookupColumn(column))
            return lookupIndex(row, *lookup);
        return -1;
    case ButtonEnabledRole:
        if (column == QLatin1String("showPhotos"))
            return !photoStates_ || photoStates_->stateForCompleteClip(row) != TakePhotoStates::State::None;
        return true;
    default:
        return {};
    }
}

void TakeTableModel::multiData(const QModelIndex &index, QModelRoleDataSpan roleDataSpan) const
{
    const bool valid =
        index.isValid() && list_ && index.row() < list_->size() && index.column() < columns_.size();
    // Views ask for several roles of a cell in one call. Background and foreground come from the
    // same CellPaint, so paintAt runs at most once per call. Invalid indexes go through data,
    // which answers them with nothing.
    std::optional<CellPaint> paint;
    for (QModelRoleData &roleData : roleDataSpan) {
        const int role = roleData.role();
        if (valid && (role == Qt::BackgroundRole || role == Qt::ForegroundRole)) {
            if (!paint)
                paint = paintAt(index.row(), columns_.at(index.column()));
            roleData.setData(paintRole(*paint, role));
        } else {
            roleData.setData(data(index, role));
        }
    }
}

QVariant TakeTableModel::paintRole(const CellPaint &paint, int role)
{
    if (role == Qt::BackgroundRole)
        return paint.background.isValid() ? QVariant(paint.background) : QVariant();
    // An invalid variant leaves the text in the view's own colour. Black is asked for on coloured
    // cells, where a light text of a dark palette would be hard to read.
    return paint.blackText ? QVariant(QColor(Qt::black)) : QVariant();
}

Qt::ItemFlags TakeTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || !list_ || index.row() >= list_->size())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const QString &column = columns_.at(index.column());
    const CompleteClip &row = *list_->at(index.row());
    const QString &kind = columnKinds_.at(index.column());
    if (kind == checkBoxCell) {
        // Tests the same record that CheckStateRole reads. In the wild-track tables the box is
        // drawn but can't be toggled, which agrees with checkBoxChanged.
        const bool present = column == QLatin1String("vfx") ? bool(row.cameraSetting) : bool(row.clip);
        if (present && rights_ && !TakeTableCellIdentifier::isWildTrackTable(tableNumber_))
            flags |= Qt::ItemIsUserCheckable;
    } else if (kind == comboCell) {
        bool present = false;
        // Called for `present` alone; the UUID it returns is dropped.
        if (const LookupColumn *lookup = lookupColumn(column))
            storedLookupUUID(row, *lookup, &present);
        else
            present = column == QLatin1String("clipStatus") ? bool(row.clip) : bool(row.shot);
        if (present && rights_)
            flags |= Qt::ItemIsEditable;
    } else if (kind == textCell && isEditableText(row, column)) {
        flags |= Qt::ItemIsEditable;
    }
    // A button cell matches none of the branches and stays enabled and selectable. Its clicks
    // arrive through the delegate's editorEvent, not through setData.
    return flags;
}

QVariant TakeTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columns_.size())
        return localized(columnTitle(columns_.at(section)));
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool TakeTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // The flags already combine the edit rights with the presence of the record, so a cell that
    // can't be edited is turned away here for every role.
    if (!index.isValid() || index.column() >= columns_.size() ||
        !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    const QString identifier = data(index, CellIdentifierRole).toString();
    const QString &kind = columnKinds_.at(index.column());
    // Just the full Qt::Checked counts as on; a partly checked value is stored as off.
    if (role == Qt::CheckStateRole && kind == checkBoxCell)
        return checkBoxChanged(identifier, value.toInt() == Qt::Checked);
    if (role == TypedTextRole) {
        // A title no item has: the window asks whether to add it, once the editor has closed.
        const LookupColumn *lookup = lookupColumn(columns_.at(index.column()));
        if (kind != comboCell || !lookup || !lookup->addable || value.toString().trimmed().isEmpty())
            return false;
        Q_EMIT lookupValueTyped(identifier, value.toString());
        return false;
    }
    if (role != Qt::EditRole)
        return false;
    // For a combo cell the value is the item index the delegate found, not its title.
    if (kind == comboCell)
        return comboBoxSelectionDidChange(identifier, value.toInt());
    return controlTextDidEndEditing(identifier, value.toString());
}

void TakeTableModel::refuseUnreadableDateTimeLater(QObject *context)
{
    // The zero timer lets the edit finish before the alert opens. It is bound to `context`, so
    // nothing opens if that object is destroyed first.
    QTimer::singleShot(0, context, [] {
        Alerts::alert(QStringLiteral("messageOnly"), localized(QStringLiteral("MESSAGE141TITLE")),
                      localized(QStringLiteral("MESSAGE141")), {localized(QStringLiteral("OK"))});
    });
}

void TakeTableModel::reportLater(const QString &where, const QString &reason)
{
    // Never from inside the model: the report comes once the edit has returned to the event loop.
    QTimer::singleShot(0, this, [this, where, reason] {
        // Tested when the timer fires, so a reporter set in the meantime is still used.
        if (reporter_)
            reporter_(where, reason);
        else
            Alerts::errorAlert(where, std::runtime_error(reason.toStdString()));
    });
}

// Runs one edit, then brings views and listeners up to date. The row must be valid and list_ set.
// An exception or a refused value ends early: the row is announced again, so the cell goes back to
// what is stored, and no change signal is sent. The answer is true only when the edit changed
// something, and setData passes it on.
bool TakeTableModel::applyEdit(qsizetype row, const QString &column,
                               const std::function<TakeTableEdits::Result()> &edit, const char *operation)
{
    TakeTableEdits::Result result;
    try {
        result = edit();
    } catch (const std::exception &error) {
        reportLater(QStringLiteral("Shot Window, %1 %2").arg(QLatin1String(operation), column),
                    QString::fromUtf8(error.what()));
        reloadRow(int(row));
        return false;
    }
    if (result.refused) {
        refuseUnreadableDateTimeLater(this);
        reloadRow(int(row));
        return false;
    }
    // What the edit carried to the following rows may start or end a roll: the markers are worked out again.
    if (column == QLatin1String("cameraRoll") || column == QLatin1String("soundRoll") ||
        column == QLatin1String("mos")) {
        // This is a full model reset, and Qt views drop their selection and current cell on one;
        // edits of the other columns avoid it by announcing cells only.
        reload();
    } else {
        // One change for the span of rows the edit reached in its column, not one per row.
        const int col = columnWithIdentifier(column);
        if (!result.rows.isEmpty() && col >= 0) {
            // The rows need not come in order: 7, 3, 5 gives one change from 3 to 7, which takes
            // in the untouched rows 4 and 6. The bounds test below keeps index() from being asked
            // for rows the table doesn't have.
            const auto [first, last] = std::minmax_element(result.rows.cbegin(), result.rows.cend());
            if (*first >= 0 && *last < rowCount())
                Q_EMIT dataChanged(index(int(*first), col), index(int(*last), col));
        }
        // The edited row is announced in all columns, and also when the edit reached no rows, so
        // that an editor's text gives way to the stored one.
        reloadRow(int(row));
    }
    if (result.copied)
        Q_EMIT cameraSettingCopied();
    if (result.changed && column == QLatin1String("cameraRoll"))
        Q_EMIT cameraRollsChanged(result.rows);
    if (result.changed && column == QLatin1String("soundRoll"))
        Q_EMIT soundRollsChanged(result.rows);
    if (result.changed) {
        // Copied as a shared pointer, not held by reference: a listener may refill the list during
        // the post, and the shot's UUID is still read after it.
        const auto shot = list_->at(row)->shot;
        if (shot) {
            NotificationCenter::defaultCenter().post(KorvaneShotChangedInShotWindowNotification, shot);
            Q_EMIT shotChanged(shot->shotUUID());
        }
    }
    return result.changed;
}

bool TakeTableModel::controlTextDidEndEditing(const QString &cellIdentifier, const QString &text)
{
    const qsizetype row = rowForCellIdentifier(cellIdentifier);
    if (row < 0)
        return false; // the list was refilled since the cell was made
    const QString column = TakeTableCellIdentifier::resolve(cellIdentifier).columnIdentifier;
    // Tested again although setData has looked at the flags, because this method can also be
    // called directly with an identifier.
    if (!isEditableText(*list_->at(row), column))
        return false;
    return applyEdit(row, column, [&] { return edits_.editText(*list_, row, tableNumber_, column, text); });
}

bool TakeTableModel::comboBoxSelectionDidChange(const QString &cellIdentifier, int index)
{
    const qsizetype row = rowForCellIdentifier(cellIdentifier);
    if (row < 0 || !rights_)
        return false;
    const QString column = TakeTableCellIdentifier::resolve(cellIdentifier).columnIdentifier;
    if (column == QLatin1String("clipStatus")) {
        if (index < 0 || index >= clipStatuses().size())
            return false;
        // What is stored is the word at this index, never the localised item the user saw: index 2
        // stores "Hold" in every language.
        const QString status = clipStatuses().at(index);
        return applyEdit(
            row, column,
            [&] { return edits_.setClipValue(*list_, row, QStringLiteral("ClipStatus"), status); },
            "comboBoxSelectionDidChange:");
    }
    if (column == QLatin1String("shotType")) {
        if (index < 0 || index >= shotTypes().size())
            return false;
        // The type belongs to the shot's record, which the rows of one shot share, so it goes
        // through setSharedValue instead of being set on the clip.
        const QString type = shotTypes().at(index);
        return applyEdit(
            row, column,
            [&] {
                return edits_.setSharedValue(*list_, row, TakeTableEdits::Shared::Shot,
                                             QStringLiteral("ShotType"), type);
            },
            "comboBoxSelectionDidChange:");
    }
    const LookupColumn *lookup = lookupColumn(column);
    if (!lookup)
        return false;
    // The index counts in this list, the same one ComboItemsRole made the titles from, so the two
    // agree as long as the items haven't been replaced while the box was open.
    const RecordList<Record> &items = lookupItems(column);
    bool present = false;
    const QString stored = storedLookupUUID(*list_->at(row), *lookup, &present);
    // An empty list writes nothing; no item chosen clears only the select type.
    if (!present || items.isEmpty() || index >= items.size() ||
        (index < 0 && lookup->source != LookupColumn::Source::Clip))
        return false;
    // A negative index gets this far only for a clip source, the select type, and stands for an
    // empty UUID. Where none is stored either, the next test ends the matter.
    const QString uuid = index < 0 ? QString() : items.at(index)->uuid();
    if (uuid == stored)
        return false; // the stored value again: no copy, nothing announced
    return applyEdit(
        row, column,
        [&] {
            // The source decides who else sees the change: camera and take values go through
            // setSharedValue and camera settings through a call of their own. The clip case leaves
            // the switch for the final return, which gives the lambda a result on every path.
            // Capturing by reference is fine, as applyEdit runs the lambda before it returns.
            switch (lookup->source) {
            case LookupColumn::Source::CameraSetting:
                return edits_.setCameraSettingValue(*list_, row, lookup->field, uuid);
            case LookupColumn::Source::Camera:
                return edits_.setSharedValue(*list_, row, TakeTableEdits::Shared::Camera, lookup->field,
                                             uuid);
            case LookupColumn::Source::Take:
                return edits_.setSharedValue(*list_, row, TakeTableEdits::Shared::Take, lookup->field, uuid);
            case LookupColumn::Source::Clip:
                break;
            }
            return edits_.setClipValue(*list_, row, lookup->field, uuid);
        },
        "comboBoxSelectionDidChange:");
}

bool TakeTableModel::checkBoxChanged(const QString &cellIdentifier, bool on)
{
    // The row is found from the identifier before anything is written, and the rights and table
    // tests of flags are made again for callers that don't come through setData.
    const qsizetype row = rowForCellIdentifier(cellIdentifier);
    const QString column = TakeTableCellIdentifier::resolve(cellIdentifier).columnIdentifier;
    // A box whose row has gone shows the stored state again on the next fill; the wild-track tables' boxes
    // store nothing.
    if (row < 0 || !checkBoxFields().contains(column) || !rights_ ||
        TakeTableCellIdentifier::isWildTrackTable(tableNumber_))
        return false;
    return applyEdit(
        row, column, [&] { return edits_.setCheckBox(*list_, row, column, on); }, "checkBoxChanged:");
}
