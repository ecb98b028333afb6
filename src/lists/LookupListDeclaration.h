#pragma once

// One lookup list as a declaration: its record pair and the framework operations that reach them, the names
// the rest of the application knows it by (storyboard, controller identifier, segues, cell identifier,
// pasteboard prefix), its master setting, its notice and its texts, and the few ways in which it differs from
// the others as flags. The four generic classes (LookupListWindowController, LookupListViewController,
// AddEditLookupItemViewController, LookupListCellView) serve every declaration in production and in master
// mode; LookupListDeclarations.cpp declares the thirteen lists of the application.

#include "platform/data/MasterData.h"
#include "platform/data/Production.h"
#include "platform/data/Record.h"
#include "platform/data/records/CharacterType.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

using LookupRecord = std::shared_ptr<Record>;
using LookupRecords = QList<LookupRecord>;

// The store operations of one list, production side and master side. Built from the framework's operations
// with lookupListStore() below, or from the generic record queries for a list the framework does not know.
struct LookupListStore {
    // Production list.
    std::function<LookupRecords(Production &)> retainAll;
    std::function<void(Production &, const LookupRecords &, bool alsoDeleting)> release;
    std::function<bool(Production &, const QString &uuid)> inUse;
    std::function<qint64(Production &)> maxSortOrder;
    // The production's own array of the list (nullptr: the production keeps none).
    std::function<LookupRecords(Production &)> cache;
    std::function<void(Production &, const LookupRecord &)> appendToCache;
    std::function<void(Production &)> sortCache;
    std::function<LookupRecord()> make;
    // Master list.
    std::function<LookupRecords(MasterData &)> retainMasterAll;
    std::function<void(MasterData &, const LookupRecords &, bool alsoDeleting)> releaseMaster;
    std::function<LookupRecord(MasterData &, const QString &uuid)> getMasterForUUID;
    std::function<qint64(MasterData &)> maxMasterSortOrder;
    std::function<LookupRecord()> makeMaster;
};

template <class T> RecordList<T> typedRecords(const LookupRecords &records)
{
    RecordList<T> typed;
    for (const auto &r : records)
        typed.append(std::static_pointer_cast<T>(r));
    return typed;
}

template <class T> LookupRecords untypedRecords(const RecordList<T> &records)
{
    return LookupRecords(records.begin(), records.end());
}

// The store of a list from the framework's operations on Production (its family F) and MasterData.
template <class P, class M, class F>
LookupListStore lookupListStore(void (F::*retain)(RecordList<P> &), void (F::*release)(RecordList<P> &, bool),
                                bool (F::*inUse)(const QString &), qint64 (F::*maxSort)(),
                                RecordList<P> &(F::*cache)(),
                                void (MasterData::*retainMaster)(RecordList<M> &),
                                void (MasterData::*releaseMaster)(RecordList<M> &, bool),
                                std::shared_ptr<M> (MasterData::*getMaster)(const QString &),
                                qint64 (MasterData::*maxMasterSort)())
{
    LookupListStore s;
    s.retainAll = [retain](Production &p) {
        RecordList<P> list;
        (p.*retain)(list);
        return untypedRecords(list);
    };
    s.release = [release](Production &p, const LookupRecords &records, bool alsoDeleting) {
        RecordList<P> list = typedRecords<P>(records);
        (p.*release)(list, alsoDeleting);
    };
    s.inUse = [inUse](Production &p, const QString &uuid) { return (p.*inUse)(uuid); };
    s.maxSortOrder = [maxSort](Production &p) { return (p.*maxSort)(); };
    s.cache = [cache](Production &p) { return untypedRecords((p.*cache)()); };
    s.appendToCache = [cache](Production &p, const LookupRecord &r) {
        (p.*cache)().append(std::static_pointer_cast<P>(r));
    };
    s.sortCache = [cache](Production &p) { sortRecords((p.*cache)(), sortBySortOrder<P>); };
    s.make = [] { return LookupRecord(std::make_shared<P>()); };
    s.retainMasterAll = [retainMaster](MasterData &m) {
        RecordList<M> list;
        (m.*retainMaster)(list);
        return untypedRecords(list);
    };
    s.releaseMaster = [releaseMaster](MasterData &m, const LookupRecords &records, bool alsoDeleting) {
        RecordList<M> list = typedRecords<M>(records);
        (m.*releaseMaster)(list, alsoDeleting);
    };
    s.getMasterForUUID = [getMaster](MasterData &m, const QString &uuid) {
        return LookupRecord((m.*getMaster)(uuid));
    };
    s.maxMasterSortOrder = [maxMasterSort](MasterData &m) { return (m.*maxMasterSort)(); };
    s.makeMaster = [] { return LookupRecord(std::make_shared<M>()); };
    return s;
}

struct LookupListDeclaration {
    // The record kind: the pasteboard prefix of a dragged row ("ISOType:<uuid>") and the list's name in
    // messages.
    QString kind;
    // Names the application opens and finds the list by.
    QString storyboard;           // "ISOTypes"
    QString identifier;           // "iSOTypesWindowController"
    QString windowControllerName; // "ISOTypesWindowController"
    QString viewControllerName;   // "ISOTypesViewController"
    QString addEditName;          // "AddEditISOTypeViewController"
    QString cellViewName;         // "ISOTypeCellView"
    QString addSegue = QStringLiteral("addItem");
    QString editSegue = QStringLiteral("editItem");
    QString cellIdentifier = QStringLiteral("CellView");
    // Outlets of the list view.
    QString cmdAddName = QStringLiteral("cmdAdd");
    QString cmdDeleteName = QStringLiteral("cmdDelete");
    QString tableName = QStringLiteral("tvTableView");

    QString saveToMasterKey;
    // Posted by the production list after every change; empty: none.
    QString notification;
    bool notificationHasObject = true;

    // Texts. Keys of the strings table unless marked.
    QString masterWindowTitle;
    bool masterWindowTitleIsLiteral = false;
    QString productionTitlePart;                               // "%@ - %@" with the file name and this
    QString productionTitleFormat = QStringLiteral("%1 - %2"); // or "%1 - Day/Night"
    QString listHeadingMaster, listHeadingProduction;          // literal; empty: no heading
    QString addHeading, editHeading, masterAddHeading, masterEditHeading;
    QString proposedTitle;
    QString saveAlertTitle; // popover save alerts

    // Differences from the pattern.
    bool capitalsWhileTyping = false;
    enum class Duplicates { CaseBlind, ExactButForMasterAdd };
    Duplicates duplicates = Duplicates::CaseBlind;
    enum class SaveAlerts { MessageBox, Popover };
    SaveAlerts saveAlerts = SaveAlerts::MessageBox;
    QString emptyTitleAlertName = QStringLiteral("messageOnly"); // popover alerts
    bool emptyTitleAlertFocusesTitle = true;
    // The production list shows the production's cached array (INT/EXT, DAY/NIGHT) instead of held records.
    bool showsProductionCache = false;
    // The cached array follows the list's order after a drag (DAY/NIGHT).
    bool sortsProductionCacheAfterDrag = false;
    bool ownerOnlyDragInProduction = false;
    enum class Extra { None, CameraBody, ShotLook, CharacterType };
    Extra extra = Extra::None;
    // An item of the production list that is never deletable.
    QString builtInUUID;
    // The add/edit view has the window colour as its background (DAY/NIGHT, character types).
    bool addEditHasWindowBackground = false;

    LookupListStore store;
};

// The thirteen lists of the application.
namespace LookupLists {
const LookupListDeclaration &isoTypes();
const LookupListDeclaration &frameRateTypes();
const LookupListDeclaration &shutterAngleTypes();
const LookupListDeclaration &fOrTStopTypes();
const LookupListDeclaration &filmStockTypes();
const LookupListDeclaration &colorTemperatureTypes();
const LookupListDeclaration &selectTypes();
const LookupListDeclaration &cameraTypes();
const LookupListDeclaration &cameraModeTypes();
const LookupListDeclaration &shotLookTypes();
const LookupListDeclaration &characterTypes();
const LookupListDeclaration &intExts();
const LookupListDeclaration &dayNights();
// All of them, in menu order.
QList<const LookupListDeclaration *> all();
} // namespace LookupLists
