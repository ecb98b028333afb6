/*
 * Describes thirteen lists as data, so that shared code can run them all without a class for each.
 * Each accessor builds its declaration once, on its first call: common names through cameraList(),
 * mostly the texts through texts(), then the flags that differ, and last a store made from member
 * function pointers. Later calls return the same object, so references and pointers to it stay
 * valid while the program runs normally. all() gathers those same objects in a fixed order.
 */
#include "lists/LookupListDeclaration.h"

#include "platform/data/Constants.h"
#include "platform/data/Records.h"

// Each list below is its whole difference from the others. The written class names of a list (its window
// controller, list view controller, add/edit view controller and cell view) are the declaration's names; its
// operations are the generic classes' (LookupListViewController::deleteItem serves
// ISOTypesViewController.deleteItem:, FilmStockTypesViewController.delete:,
// IntExtsViewController.deleteIntExt: ...; resetSortOrders serves resetIntExtSortOrders,
// resetDayNightSortOrders and resetCharacterTypeSortOrders).

namespace {

using D = LookupListDeclaration;

// The names every camera-and-take list shares, from its kind ("ISOType"), its storyboard ("ISOTypes") and
// its controller identifier.
D cameraList(const QString &kind, const QString &storyboard, const QString &identifier,
             const QString &windowControllerName, const QString &viewControllerName,
             const QString &addEditName, const QString &cellViewName)
{
    // Fills just the seven names; segues, cell identifier, outlet names and flags keep the
    // defaults of the struct until a list overrides them. All seven parameters are strings, so two
    // swapped arguments would compile and show up only when a name is looked up.
    D d;
    d.kind = kind;
    d.storyboard = storyboard;
    d.identifier = identifier;
    d.windowControllerName = windowControllerName;
    d.viewControllerName = viewControllerName;
    d.addEditName = addEditName;
    d.cellViewName = cellViewName;
    return d;
}

void texts(D &d, const QString &masterTitle, const QString &productionPart, const QString &addHeading,
           const QString &editHeading, const QString &proposed)
{
    // Sets five texts and leaves the others alone: the separate master headings, the list headings
    // and the save alert title stay empty unless a list assigns them itself. As in cameraList(),
    // the parameters share one type, so their order has to be checked by eye.
    d.masterWindowTitle = masterTitle;
    d.productionTitlePart = productionPart;
    d.addHeading = addHeading;
    d.editHeading = editHeading;
    d.proposedTitle = proposed;
}

} // namespace

namespace LookupLists {

// The plain pattern that the other lists follow. The static is initialised by the first call,
// which C++ guarantees to happen once even with several threads, and being const it cannot be
// adjusted later. LookupListCellView and the add/edit controller keep a reference to a
// declaration, which works because this object is not a temporary.
const D &isoTypes()
{
    // ISOTypesViewController: deleteItem:, editItem:, isoTypeCellWantsToEditISOType:,
    // addEditISOTypeWantsToSave:, addEditISOTypeWantsToCancel:, performDragReorderWithDragInfo:row:,
    // resetSortOrders, setManagingMaster:
    static const D d = [] {
        // The kind is also the prefix of a dragged row, so a row is written as "ISOType:" followed
        // by its uuid. Two lists must therefore not share a kind.
        D d = cameraList(QStringLiteral("ISOType"), QStringLiteral("ISOTypes"),
                         QStringLiteral("iSOTypesWindowController"),
                         QStringLiteral("ISOTypesWindowController"), QStringLiteral("ISOTypesViewController"),
                         QStringLiteral("AddEditISOTypeViewController"), QStringLiteral("ISOTypeCellView"));
        d.saveToMasterKey = KORVANESaveToMasterISOTypes;
        // The same notification that LookupListAddition posts for an ISO value added from a take,
        // so an observer of it hears of both ways of changing the list.
        d.notification = ISOTypeAddedNotification;
        texts(d, QStringLiteral("Master ISO Values"), QStringLiteral("ISO"),
              QStringLiteral("Adding ISO Type"), QStringLiteral("Edit ISO Type"),
              QStringLiteral("New ISO Type"));
        // The template takes the production record type from the retain, release and cache
        // pointers and the master type from the three master record pointers, so mixing lists
        // among those does not compile. The in-use and highest-order pointers name no record type:
        // one taken from another list would compile and quietly answer for the wrong list. Check
        // those names first when copying this block.
        d.store = lookupListStore(
            &ProductionLookupLists::retainISOTypesAll, &ProductionLookupLists::releaseISOTypesAlsoDeleting,
            &ProductionLookupLists::isoTypeInUseforUUID, &ProductionLookupLists::maxISOTypeSortOrder,
            &ProductionLookupLists::iSOTypes, &MasterData::retainMasterISOTypesAll,
            &MasterData::releaseMasterISOTypesAlsoDeleting, &MasterData::getMasterISOTypeForUUID,
            &MasterData::maxMasterISOTypeSortOrder);
        return d;
    }();
    return d;
}

// Differs from the ISO list only in names, texts and store; every flag keeps its default. Titles
// are therefore compared under CaseBlind, alerts are message boxes, and the production list shows
// held records, not the production's own array.
const D &frameRateTypes()
{
    // FrameRateTypesViewController: frameRateTypeCellWantsToEditFrameRateType:,
    // addEditFrameRateTypeViewWantsToSave:, addEditFrameRateTypeViewWantsToCancel:
    static const D d = [] {
        D d = cameraList(
            QStringLiteral("FrameRateType"), QStringLiteral("FrameRateTypes"),
            QStringLiteral("frameRateTypesWindowController"),
            QStringLiteral("FrameRateTypesWindowController"), QStringLiteral("FrameRateTypesViewController"),
            QStringLiteral("AddEditFrameRateTypeViewController"), QStringLiteral("FrameRateTypeCellView"));
        d.saveToMasterKey = KORVANESaveToMasterFrameRateTypes;
        d.notification = FrameRateTypeAddedNotification;
        // With the default format "%1 - %2", a file called Demo and this second text give the
        // window title "Demo - Frame Rates".
        texts(d, QStringLiteral("Master Frame Rates"), QStringLiteral("Frame Rates"),
              QStringLiteral("Adding Frame Rate Type"), QStringLiteral("Edit Frame Rate Type"),
              QStringLiteral("New Frame Rate Type"));
        // The store casts records to this list's types without a runtime check. A record passed to
        // it has to come from this store, and from the matching side: make() builds the production
        // type and makeMaster() the master type.
        d.store = lookupListStore(
            &ProductionLookupLists::retainFrameRateTypesAll,
            &ProductionLookupLists::releaseFrameRateTypesAlsoDeleting,
            &ProductionLookupLists::frameRateTypeInUseforUUID,
            &ProductionLookupLists::maxFrameRateTypeSortOrder, &ProductionLookupLists::frameRateTypes,
            &MasterData::retainMasterFrameRateTypesAll, &MasterData::releaseMasterFrameRateTypesAlsoDeleting,
            &MasterData::getMasterFrameRateTypeForUUID, &MasterData::maxMasterFrameRateTypeSortOrder);
        return d;
    }();
    return d;
}

// Another list without special flags. It takes part in the add-to-list question under the column
// name "shutterAngle", where a new value is stored straight through Production and not through
// this declaration's store.
const D &shutterAngleTypes()
{
    // ShutterAngleTypesViewController: shutterAngleTypeCellWantsToEditShutterAngleType:,
    // addEditShutterAngleTypeWantsToSave:, addEditShutterAngleTypeWantsToCancel:
    static const D d = [] {
        D d = cameraList(QStringLiteral("ShutterAngleType"), QStringLiteral("ShutterAngleTypes"),
                         QStringLiteral("shutterAngleTypesWindowController"),
                         QStringLiteral("ShutterAngleTypesWindowController"),
                         QStringLiteral("ShutterAngleTypesViewController"),
                         QStringLiteral("AddEditShutterAngleTypeViewController"),
                         QStringLiteral("ShutterAngleTypeCellView"));
        d.saveToMasterKey = KORVANESaveToMasterShutterAngleTypes;
        // Has to stay the constant that LookupListAddition::addedNotification() returns for
        // shutter angles, otherwise a value added from a take and one added in this list would
        // reach different observers.
        d.notification = ShutterAngleTypeAddedNotification;
        texts(d, QStringLiteral("Master Shutter Angles"), QStringLiteral("Shutter Angles"),
              QStringLiteral("Adding Shutter Angle Type"), QStringLiteral("Edit Shutter Angle Type"),
              QStringLiteral("New Shutter Angle Type"));
        // The release operation built here works on a converted copy of the list it is given. The
        // caller's own list keeps its entries afterwards and has to be cleared by the caller if it
        // should no longer hold the records.
        d.store = lookupListStore(
            &ProductionLookupLists::retainShutterAngleTypesAll,
            &ProductionLookupLists::releaseShutterAngleTypesAlsoDeleting,
            &ProductionLookupLists::shutterAngleTypeInUseforUUID,
            &ProductionLookupLists::maxShutterAngleTypeSortOrder, &ProductionLookupLists::shutterAngleTypes,
            &MasterData::retainMasterShutterAngleTypesAll,
            &MasterData::releaseMasterShutterAngleTypesAlsoDeleting,
            &MasterData::getMasterShutterAngleTypeForUUID, &MasterData::maxMasterShutterAngleTypeSortOrder);
        return d;
    }();
    return d;
}

const D &fOrTStopTypes()
{
    // FOrTStopTypesViewController: fOrTStopTypeCellWantsToEditFOrTStopType:,
    // addEditFOrTStopTypeViewWantsToSave:, addEditFOrTStopTypeViewWantsToCancel:
    static const D d = [] {
        // The controller identifier and the window controller name are singular here
        // ("fOrTStopTypeWindowController"), while the storyboard and the list view controller are
        // plural. Evening them out in this place alone would break a lookup that uses the present
        // spelling.
        D d = cameraList(
            QStringLiteral("FOrTStopType"), QStringLiteral("FOrTStopTypes"),
            QStringLiteral("fOrTStopTypeWindowController"), QStringLiteral("FOrTStopTypeWindowController"),
            QStringLiteral("FOrTStopTypesViewController"),
            QStringLiteral("AddEditFOrTStopTypeViewController"), QStringLiteral("FOrTStopTypeCellView"));
        d.saveToMasterKey = KORVANESaveToMasterFOrTStopTypes;
        d.notification = FOrTStopTypeAddedNotification;
        // The capital in "F Or T Stops" differs from the master title "Master F or T Stops". Texts
        // that serve as keys of the strings table must match it letter for letter, so such
        // differences matter.
        texts(d, QStringLiteral("Master F or T Stops"), QStringLiteral("F Or T Stops"),
              QStringLiteral("Adding F or T Stop Type"), QStringLiteral("Edit F or T Stop Type"),
              QStringLiteral("New F or T Stop Type"));
        // retainAll starts from an empty list on each call and returns what the framework put in,
        // so two calls give two independent lists. The cache operation instead reads the array
        // that the production itself keeps.
        d.store = lookupListStore(
            &ProductionLookupLists::retainFOrTStopTypesAll,
            &ProductionLookupLists::releaseFOrTStopTypesAlsoDeleting,
            &ProductionLookupLists::fOrTStopTypeInUseforUUID,
            &ProductionLookupLists::maxFOrTStopTypeSortOrder, &ProductionLookupLists::fOrTStopTypes,
            &MasterData::retainMasterFOrTStopTypesAll, &MasterData::releaseMasterFOrTStopTypesAlsoDeleting,
            &MasterData::getMasterFOrTStopTypeForUUID, &MasterData::maxMasterFOrTStopTypeSortOrder);
        return d;
    }();
    return d;
}

const D &filmStockTypes()
{
    // FilmStockTypesViewController: delete: (deleteItem, which checks the rights itself for every list),
    // filmStockTypeCellWantsToEditFilmStockType:, addEditFilmStockTypeWantsToSave:,
    // addEditFilmStockTypeWantsToCancel:
    static const D d = [] {
        // Film stock has no kind in LookupListAddition, so the add-to-list question never creates
        // one; the names here serve the list window and its add/edit view.
        D d = cameraList(
            QStringLiteral("FilmStockType"), QStringLiteral("FilmStockTypes"),
            QStringLiteral("filmStockTypesWindowController"),
            QStringLiteral("FilmStockTypesWindowController"), QStringLiteral("FilmStockTypesViewController"),
            QStringLiteral("AddEditFilmStockTypeViewController"), QStringLiteral("FilmStockTypeCellView"));
        d.saveToMasterKey = KORVANESaveToMasterFilmStockTypes;
        d.notification = FilmStockTypeAddedNotification;
        texts(d, QStringLiteral("Master Film Stocks"), QStringLiteral("Film Stocks"),
              QStringLiteral("Adding Film Stock Type"), QStringLiteral("Edit Film Stock Type"),
              QStringLiteral("New Film Stock Type"));
        // All production pointers must belong to one class, since the template deduces a single
        // family type from them. Production has to be that class or derive from it, because the
        // store calls them on a Production object.
        d.store = lookupListStore(
            &ProductionLookupLists::retainFilmStockTypesAll,
            &ProductionLookupLists::releaseFilmStockTypesAlsoDeleting,
            &ProductionLookupLists::filmStockTypeInUseforUUID,
            &ProductionLookupLists::maxFilmStockTypeSortOrder, &ProductionLookupLists::filmStockTypes,
            &MasterData::retainMasterFilmStockTypesAll, &MasterData::releaseMasterFilmStockTypesAlsoDeleting,
            &MasterData::getMasterFilmStockTypeForUUID, &MasterData::maxMasterFilmStockTypeSortOrder);
        return d;
    }();
    return d;
}

const D &colorTemperatureTypes()
{
    // ColorTemperatureTypesViewController: colorTemperatureCellWantsToEdit:,
    // addEditColorTemperatureTypeWantsToSave:, addEditColorTemperatureTypeWantsToCancel:
    static const D d = [] {
        // The add/edit name is "AddEditColorTemperatureViewController", without the "Type" that
        // the other names of this list carry. A search for the usual pattern will miss it.
        D d = cameraList(QStringLiteral("ColorTemperatureType"), QStringLiteral("ColorTemperatureTypes"),
                         QStringLiteral("colorTemperatureTypesWindowController"),
                         QStringLiteral("ColorTemperatureTypesWindowController"),
                         QStringLiteral("ColorTemperatureTypesViewController"),
                         QStringLiteral("AddEditColorTemperatureViewController"),
                         QStringLiteral("ColorTemperatureTypeCellView"));
        d.saveToMasterKey = KORVANESaveToMasterColorTemperatureTypes;
        // This constant also lacks the usual "Type". LookupListAddition uses the same one for its
        // colour temperature kind, so both ways of adding notify the same observers.
        d.notification = ColorTemperatureAddedNotification;
        texts(d, QStringLiteral("Master Color Temperatures"), QStringLiteral("Color Temperatures"),
              QStringLiteral("Adding Color Temperature Type"), QStringLiteral("Edit Color Temperature Type"),
              QStringLiteral("New Color Temperature Type"));
        // The highest-order operation matters when an item is added at the end, and the in-use
        // operation when one is to be deleted. Neither is tied to the record type by the template,
        // so both names need care here.
        d.store = lookupListStore(&ProductionLookupLists::retainColorTemperatureTypesAll,
                                  &ProductionLookupLists::releaseColorTemperatureTypesAlsoDeleting,
                                  &ProductionLookupLists::colorTemperatureTypeInUseforUUID,
                                  &ProductionLookupLists::maxColorTemperatureTypeSortOrder,
                                  &ProductionLookupLists::colorTemperatureTypes,
                                  &MasterData::retainMasterColorTemperatureTypesAll,
                                  &MasterData::releaseMasterColorTemperatureTypesAlsoDeleting,
                                  &MasterData::getMasterColorTemperatureTypeForUUID,
                                  &MasterData::maxMasterColorTemperatureTypeSortOrder);
        return d;
    }();
    return d;
}

const D &selectTypes()
{
    // SelectTypesViewController: selectTypeCellWantsToEditSelectType:, addEditSelectTypeWantsToSave:,
    // addEditSelectTypeWantsToCancel:; AddEditSelectTypeViewController.controlTextDidChange: (capitals)
    static const D d = [] {
        // Apart from the capitals flag below, this list follows the plain pattern, including the
        // default segues "addItem" and "editItem" and the default table name.
        D d = cameraList(
            QStringLiteral("SelectType"), QStringLiteral("SelectTypes"),
            QStringLiteral("selectTypesWindowController"), QStringLiteral("SelectTypesWindowController"),
            QStringLiteral("SelectTypesViewController"), QStringLiteral("AddEditSelectTypeViewController"),
            QStringLiteral("SelectTypeCellView"));
        d.saveToMasterKey = KORVANESaveToMasterSelectTypes;
        d.notification = SelectTypeAddedNotification;
        texts(d, QStringLiteral("Master Selects"), QStringLiteral("Selects"),
              QStringLiteral("Adding Select Type"), QStringLiteral("Edit Select Type"),
              QStringLiteral("New Select Type"));
        // One of four lists that set this flag, with camera bodies, INT/EXT and DAY/NIGHT. It
        // concerns text typed into the title field, so it says nothing about the case of titles
        // that are already stored.
        d.capitalsWhileTyping = true;
        d.store = lookupListStore(
            &ProductionLookupLists::retainSelectTypesAll,
            &ProductionLookupLists::releaseSelectTypesAlsoDeleting,
            &ProductionLookupLists::selectTypeInUseforUUID, &ProductionLookupLists::maxSelectTypeSortOrder,
            &ProductionLookupLists::selectTypes, &MasterData::retainMasterSelectTypesAll,
            &MasterData::releaseMasterSelectTypesAlsoDeleting, &MasterData::getMasterSelectTypeForUUID,
            &MasterData::maxMasterSelectTypeSortOrder);
        return d;
    }();
    return d;
}

const D &cameraTypes()
{
    // CameraTypesViewController: cameraTypeCellWantsToEditCameraType:, addEditCameraTypeViewWantsToSave:,
    // addEditCameraTypeViewWantsToCancel:; CameraTypeCellView.changeColor:;
    // AddEditCameraTypeViewController.cmbLineStyle
    static const D d = [] {
        // The names say camera type while the visible window titles say camera bodies. Keep the
        // two apart: the names are used for finding things, the titles are only read by the user.
        D d = cameraList(
            QStringLiteral("CameraType"), QStringLiteral("CameraTypes"),
            QStringLiteral("cameraTypesWindowController"), QStringLiteral("CameraTypesWindowController"),
            QStringLiteral("CameraTypesViewController"), QStringLiteral("AddEditCameraTypeViewController"),
            QStringLiteral("CameraTypeCellView"));
        d.saveToMasterKey = KORVANESaveToMasterCameraTypes;
        d.notification = CameraTypeAddedNotification;
        texts(d, QStringLiteral("Master Camera Bodies"), QStringLiteral("Camera Bodies"),
              QStringLiteral("Adding Camera Type"), QStringLiteral("Edit Camera Type"),
              QStringLiteral("New Camera Type"));
        // The only list with this flag. Its master window title is shown as written and is not
        // looked up in the strings table, so a translation added there has no effect on it.
        d.masterWindowTitleIsLiteral = true;
        d.capitalsWhileTyping = true;
        // Makes each row add a line style label and a colour button. LookupListCellView then reads
        // LineStyle and LineColor from the record and writes LineColor back, so both the
        // production and the master record type need these fields.
        d.extra = D::Extra::CameraBody;
        // The in-use operation is spelled "ForUUID" here, with a capital F that most camera lists
        // do not have. The framework's spelling decides, so a block copied from another list needs
        // more than the type name replaced.
        d.store = lookupListStore(
            &ProductionLookupLists::retainCameraTypesAll,
            &ProductionLookupLists::releaseCameraTypesAlsoDeleting,
            &ProductionLookupLists::cameraTypeInUseForUUID, &ProductionLookupLists::maxCameraTypeSortOrder,
            &ProductionLookupLists::cameraTypes, &MasterData::retainMasterCameraTypesAll,
            &MasterData::releaseMasterCameraTypesAlsoDeleting, &MasterData::getMasterCameraTypeForUUID,
            &MasterData::maxMasterCameraTypeSortOrder);
        return d;
    }();
    return d;
}

const D &cameraModeTypes()
{
    // CameraModeTypesViewController: cameraModeTypeCellWantsToEditCameraModeType:,
    // addEditCameraModeTypeWantsToSave:, addEditCameraModeTypeWantsToCancel:
    static const D d = [] {
        // A list with no flags at all, which makes it as good a model as the ISO list for adding
        // another plain one. A new list also needs its declaration in the header and an entry in
        // all().
        D d = cameraList(QStringLiteral("CameraModeType"), QStringLiteral("CameraModeTypes"),
                         QStringLiteral("cameraModeTypesWindowController"),
                         QStringLiteral("CameraModeTypesWindowController"),
                         QStringLiteral("CameraModeTypesViewController"),
                         QStringLiteral("AddEditCameraModeTypeViewController"),
                         QStringLiteral("CameraModeTypeCellView"));
        d.saveToMasterKey = KORVANESaveToMasterCameraModeTypes;
        d.notification = CameraModeTypeAddedNotification;
        texts(d, QStringLiteral("Master Camera Modes"), QStringLiteral("Camera Modes"),
              QStringLiteral("Adding Camera Mode Type"), QStringLiteral("Edit Camera Mode Type"),
              QStringLiteral("New Camera Mode Type"));
        // appendToCache and sortCache change the production's own array, because they go through
        // the reference that the cache pointer returns. Appending to the list returned by the
        // cache operation would change only a copy, although the records in it are shared.
        d.store = lookupListStore(
            &ProductionLookupLists::retainCameraModeTypesAll,
            &ProductionLookupLists::releaseCameraModeTypesAlsoDeleting,
            &ProductionLookupLists::cameraModeTypeInUseforUUID,
            &ProductionLookupLists::maxCameraModeTypeSortOrder, &ProductionLookupLists::cameraModeTypes,
            &MasterData::retainMasterCameraModeTypesAll,
            &MasterData::releaseMasterCameraModeTypesAlsoDeleting,
            &MasterData::getMasterCameraModeTypeForUUID, &MasterData::maxMasterCameraModeTypeSortOrder);
        return d;
    }();
    return d;
}

const D &shotLookTypes()
{
    // ShotLookTypesViewController: shotLookTypeCellWantsToEditShotLookType:, addEditShotLookTypeWantsToSave:,
    // addEditShotLookTypeWantsToCancel:; AddEditShotLookTypeViewController.selectZone:, zoneChanged:
    static const D d = [] {
        // Follows the common names; what sets this list apart is the zone, which comes in through
        // the extra kind below.
        D d = cameraList(
            QStringLiteral("ShotLookType"), QStringLiteral("ShotLookTypes"),
            QStringLiteral("shotLookTypesWindowController"), QStringLiteral("ShotLookTypesWindowController"),
            QStringLiteral("ShotLookTypesViewController"),
            QStringLiteral("AddEditShotLookTypeViewController"), QStringLiteral("ShotLookTypeCellView"));
        d.saveToMasterKey = KORVANESaveToMasterShotLookTypes;
        d.notification = ShotLookTypeAddedNotification;
        texts(d, QStringLiteral("Master Shot Looks"), QStringLiteral("Shot Looks"),
              QStringLiteral("Adding Shot Look Type"), QStringLiteral("Edit Shot Look Type"),
              QStringLiteral("New Shot Look Type"));
        // Makes each row show the zone as a centred number. The add/edit controller starts with
        // zone 1, whereas a shot look created by the add-to-list question gets zone 5, so the two
        // ways of adding differ in their starting value.
        d.extra = D::Extra::ShotLook;
        d.store = lookupListStore(
            &ProductionLookupLists::retainShotLookTypesAll,
            &ProductionLookupLists::releaseShotLookTypesAlsoDeleting,
            &ProductionLookupLists::shotLookTypeInUseforUUID,
            &ProductionLookupLists::maxShotLookTypeSortOrder, &ProductionLookupLists::shotLookTypes,
            &MasterData::retainMasterShotLookTypesAll, &MasterData::releaseMasterShotLookTypesAlsoDeleting,
            &MasterData::getMasterShotLookTypeForUUID, &MasterData::maxMasterShotLookTypeSortOrder);
        return d;
    }();
    return d;
}

const D &characterTypes()
{
    // CharacterTypesViewController: delete:, editCharacterType:,
    // characterTypesCharacterTypeWantsToEditCharacterType:, addEditCharacterTypeViewWantsToSave:,
    // addEditCharacterTypeViewWantsToCancel:, performDragReorderOnCharacterTypesWithDragInfo:row:,
    // resetCharacterTypeSortOrders, setManagingMasterCharacterTypes:;
    // AddEditCharacterTypeViewController.controlTextDidEndEditing:
    static const D d = [] {
        // The cell view name ends in "Cell" and not in "CellView" as in the other lists. It is
        // separate from the cell identifier "CharacterTypeCell" assigned below, and the two are
        // not interchangeable.
        D d = cameraList(QStringLiteral("CharacterType"), QStringLiteral("CharacterTypes"),
                         QStringLiteral("characterTypesWindowController"),
                         QStringLiteral("CharacterTypesWindowController"),
                         QStringLiteral("CharacterTypesViewController"),
                         QStringLiteral("AddEditCharacterTypeViewController"),
                         QStringLiteral("CharacterTypesCharacterTypeCell"));
        // This list has its own segue, cell and table names but keeps the default button names
        // "cmdAdd" and "cmdDelete". INT/EXT and DAY/NIGHT override the buttons as well.
        d.addSegue = QStringLiteral("addCharacterType");
        d.editSegue = QStringLiteral("editCharacterType");
        d.cellIdentifier = QStringLiteral("CharacterTypeCell");
        d.tableName = QStringLiteral("tvCharacterTypes");
        // No notification is assigned after this key. The field stays empty, which means that
        // changes to the production list are not announced; this is the only list of the thirteen
        // without one.
        d.saveToMasterKey = KORVANESaveToMasterCharacterTypes;
        // The texts are assigned one by one instead of through texts(), because this list has
        // separate master headings and gives no proposed title.
        d.masterWindowTitle = QStringLiteral("Master Character Types");
        // The list name is part of the format, so only the file name is filled in: a file called
        // Demo gives "Demo - Character Types". That is why productionTitlePart stays empty.
        d.productionTitleFormat = QStringLiteral("%1 - Character Types");
        d.listHeadingMaster = QStringLiteral("Master Character Types");
        d.listHeadingProduction = QStringLiteral("Character Types");
        d.addHeading = QStringLiteral("Add Character Type");
        d.editHeading = QStringLiteral("Edit Character Type");
        // Only this list sets headings of its own for adding and editing in master mode; in the
        // other declarations both fields are empty.
        d.masterAddHeading = QStringLiteral("Add Master Character Type");
        d.masterEditHeading = QStringLiteral("Edit Master Character Type");
        // The popover style brings the next two settings into play: the title of the alert and the
        // name of the alert for an empty title. After that alert the title field still takes the
        // focus, as the default is kept.
        d.saveAlerts = D::SaveAlerts::Popover;
        d.saveAlertTitle = QStringLiteral("Save Character Type");
        d.emptyTitleAlertName = QStringLiteral("selectTitle");
        // Applies to the production list alone, as its name says; the master list has no matching
        // flag. DAY/NIGHT is the other list that sets it.
        d.ownerOnlyDragInProduction = true;
        d.addEditHasWindowBackground = true;
        d.extra = D::Extra::CharacterType;
        // The single item that may never be deleted from the production list, recognised by its
        // uuid and not its title, so renaming it does not lift the protection. The other lists
        // leave this empty.
        d.builtInUUID = BuiltInCharacterTypeUUID;
        // The in-use operation has a longer name here, "characterTypeInUseForCharacterTypeUUID".
        // The production list shows held records, since showsProductionCache is left off, even
        // though the store can reach the cached array too.
        d.store = lookupListStore(
            &ProductionLookupLists::retainCharacterTypesAll,
            &ProductionLookupLists::releaseCharacterTypesAlsoDeleting,
            &ProductionLookupLists::characterTypeInUseForCharacterTypeUUID,
            &ProductionLookupLists::maxCharacterTypeSortOrder, &ProductionLookupLists::characterTypes,
            &MasterData::retainMasterCharacterTypesAll, &MasterData::releaseMasterCharacterTypesAlsoDeleting,
            &MasterData::getMasterCharacterTypeForUUID, &MasterData::maxMasterCharacterTypeSortOrder);
        return d;
    }();
    return d;
}

const D &intExts()
{
    // IntExtsViewController: deleteIntExt:, addEditIntExt:, intExtsIntExtCellWantsToEditIntExt:,
    // addEditIntExtViewWantsToSave:, addEditIntExtViewWantsToCancel:,
    // performDragReorderOnIntExtsWithDragInfo:row:, resetIntExtSortOrders, setManagingMasterIntExts:;
    // IntExtsIntExtCellView.editIntExtTitle:
    static const D d = [] {
        // The shared helper is used for its seven names even though this is not a camera list.
        // Nothing in it depends on cameras.
        D d = cameraList(
            QStringLiteral("IntExt"), QStringLiteral("IntExts"), QStringLiteral("intExtsWindowController"),
            QStringLiteral("IntExtsWindowController"), QStringLiteral("IntExtsViewController"),
            QStringLiteral("AddEditIntExtViewController"), QStringLiteral("IntExtsIntExtCellView"));
        // All six names up to the table are overridden, buttons included. They have to match the
        // names that the storyboard's segues, cells and outlets are looked up by, so change both
        // sides together.
        d.addSegue = QStringLiteral("addIntExt");
        d.editSegue = QStringLiteral("editIntExt");
        d.cellIdentifier = QStringLiteral("IntExtCell");
        d.cmdAddName = QStringLiteral("cmdAddIntExt");
        d.cmdDeleteName = QStringLiteral("cmdDeleteIntExt");
        d.tableName = QStringLiteral("tvIntExts");
        d.saveToMasterKey = KORVANESaveToMasterIntExts;
        // A "changed" notification, not an "added" one as in the camera lists. It is sent with an
        // object, because notificationHasObject keeps its default of true.
        d.notification = IntExtsChangedNotification;
        texts(d, QStringLiteral("Master Int/Exts"), QStringLiteral("Int/Exts"),
              QStringLiteral("Adding INT/EXT"), QStringLiteral("Edit INT/EXT"),
              QStringLiteral("New INT/EXT"));
        d.saveAlertTitle = QStringLiteral("Save INT/EXT");
        d.capitalsWhileTyping = true;
        // The only list that leaves the CaseBlind default. Code that compares titles must
        // therefore read this setting and not assume one rule for all lists.
        d.duplicates = D::Duplicates::ExactButForMasterAdd;
        d.saveAlerts = D::SaveAlerts::Popover;
        // The list works on the array the production keeps, so a stored new item also has to go
        // into that array to be seen. Unlike DAY/NIGHT, this list does not ask for the array to be
        // sorted after a drag.
        d.showsProductionCache = true;
        d.store = lookupListStore(
            &ProductionLookupLists::retainIntExtsAll, &ProductionLookupLists::releaseIntExtsAlsoDeleting,
            &ProductionLookupLists::intExtInUseForIntExtUUID, &ProductionLookupLists::maxIntExtSortOrder,
            &ProductionLookupLists::intExts, &MasterData::retainMasterIntExtsAll,
            &MasterData::releaseMasterIntExtsAlsoDeleting, &MasterData::getMasterIntExtForUUID,
            &MasterData::maxMasterIntExtSortOrder);
        return d;
    }();
    return d;
}

const D &dayNights()
{
    // DayNightsViewController: deleteDayNight:, editDayNight:, dayNightsDayNightCellWantsToEditDayNight:,
    // addEditDayNightViewWantsToSave:, addEditDayNightViewWantsToCancel:,
    // performDragReorderOnDayNightsWithDragInfo:row:, resetDayNightSortOrders, setManagingMasterDayNights:;
    // DayNightsDayNightCellView.editDayNightTitle:
    static const D d = [] {
        // The declaration with the most departures from the pattern. Several of its settings
        // depend on each other, above all the cache display with the sorting after a drag, and the
        // title format with the empty title part.
        D d = cameraList(
            QStringLiteral("DayNight"), QStringLiteral("DayNights"),
            QStringLiteral("dayNightsWindowController"), QStringLiteral("DayNightsWindowController"),
            QStringLiteral("DayNightsViewController"), QStringLiteral("AddEditDayNightViewController"),
            QStringLiteral("DayNightsDayNightCellView"));
        d.addSegue = QStringLiteral("addDayNight");
        d.editSegue = QStringLiteral("editDayNight");
        d.cellIdentifier = QStringLiteral("DayNightCell");
        d.cmdAddName = QStringLiteral("cmdAddDayNight");
        d.cmdDeleteName = QStringLiteral("cmdDeleteDayNight");
        d.tableName = QStringLiteral("tvDayNights");
        d.saveToMasterKey = KORVANESaveToMasterDayNight;
        d.notification = DayNightsChangedNotification;
        // The only list whose notification carries no object. An observer registered for a
        // particular sender would not be matched by it, so observers have to register for the name
        // alone.
        d.notificationHasObject = false;
        // The production title part is left empty on purpose of the format set just below, which
        // already contains the list name: a file called Demo gives "Demo - Day/Night".
        texts(d, QStringLiteral("Master Day/Night"), {}, QStringLiteral("Adding DAY/NIGHT"),
              QStringLiteral("Edit DAY/NIGHT"), QStringLiteral("New DAY/NIGHT"));
        d.productionTitleFormat = QStringLiteral("%1 - Day/Night");
        // The list headings are shown as written, while the window titles above pass through the
        // strings table. Only this list and the character types have such headings.
        d.listHeadingMaster = QStringLiteral("Master DAY/NIGHT");
        d.listHeadingProduction = QStringLiteral("DAY/NIGHT");
        d.saveAlertTitle = QStringLiteral("Save DAY/NIGHT");
        d.emptyTitleAlertName = QStringLiteral("selectTitle");
        // Only this list turns the focus change off, so after the alert for an empty title the
        // cursor is not moved to the title field.
        d.emptyTitleAlertFocusesTitle = false;
        d.capitalsWhileTyping = true;
        d.saveAlerts = D::SaveAlerts::Popover;
        d.showsProductionCache = true;
        // Sorting the cached array goes by the sort orders stored in its records, so they must be
        // renumbered first. If the third item is dragged to the top and gets the lowest order, the
        // array keeps its old sequence until it is sorted; sorted too early, it would not change.
        d.sortsProductionCacheAfterDrag = true;
        d.ownerOnlyDragInProduction = true;
        d.addEditHasWindowBackground = true;
        // This store must supply cache, appendToCache and sortCache, since the flags above rely on
        // them. lookupListStore() builds all three from the one cache pointer, so they reach the
        // same array.
        d.store = lookupListStore(
            &ProductionLookupLists::retainDayNightsAll, &ProductionLookupLists::releaseDayNightsAlsoDeleting,
            &ProductionLookupLists::dayNightInUseForDayNightUUID,
            &ProductionLookupLists::maxDayNightSortOrder, &ProductionLookupLists::dayNights,
            &MasterData::retainMasterDayNightsAll, &MasterData::releaseMasterDayNightsAlsoDeleting,
            &MasterData::getMasterDayNightForUUID, &MasterData::maxMasterDayNightSortOrder);
        return d;
    }();
    return d;
}

QList<const D *> all()
{
    // The first call builds every declaration that has not been used yet. The order is that of the
    // menu and differs from the header, where the character types come before INT/EXT and
    // DAY/NIGHT; here they are last. A new list does not appear by itself and has to be entered at
    // its menu position. The pointers refer to the accessors' own objects and must not be deleted.
    return {&isoTypes(),        &frameRateTypes(),        &shutterAngleTypes(), &fOrTStopTypes(),
            &filmStockTypes(),  &colorTemperatureTypes(), &selectTypes(),       &cameraTypes(),
            &cameraModeTypes(), &shotLookTypes(),         &intExts(),           &dayNights(),
            &characterTypes()};
}

} // namespace LookupLists
