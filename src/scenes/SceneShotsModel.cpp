/*
 * Presents a list of clip records as a read-only table, one row a clip, for the shot table or the
 * wild track table. A view's column number is first turned into an identifier through
 * columnIdentifiers, and everything else works by that identifier: data sends it to textAt for
 * words, to checkedAt for boxes and to rowIdentifier for a cell's name. Lookup keys in the records
 * are turned into titles by way of the production. The list is read afresh on each call and
 * belongs to the caller, who has to call reload after changing it. Photo states are kept apart and
 * renewed in that same reload.
 */
#include "scenes/SceneShotsModel.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/NamedColors.h"
#include "platform/data/Production.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraModeType.h"
#include "platform/data/records/CameraRoll.h"
#include "platform/data/records/CameraSetting.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/ColorTemperatureType.h"
#include "platform/data/records/FOrTStopType.h"
#include "platform/data/records/FrameRateType.h"
#include "platform/data/records/ISOType.h"
#include "platform/data/records/SelectType.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/ShotLookType.h"
#include "platform/data/records/ShutterAngleType.h"
#include "platform/data/records/StripBoard.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/data/records/Take.h"
#include "platform/data/records/TakeType.h"
#include "platform/util/DateUtil.h"
#include "platform/util/StringUtil.h"
#include "shot/TakeTableModel.h"
#include "takes/TakePhotoFolders.h"

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <algorithm>

namespace {
// The order here is the column order on screen. A new identifier also needs a header in headerKey
// and a branch in textAt, otherwise its column has no heading and no text.
const QStringList kShotColumns = {QStringLiteral("openShot"),
                                  QStringLiteral("showPhotos"),
                                  QStringLiteral("displayTakeNumber"),
                                  QStringLiteral("cameraTypeDescription"),
                                  QStringLiteral("cameraRoll"),
                                  QStringLiteral("soundRoll"),
                                  QStringLiteral("clipStatus"),
                                  QStringLiteral("recordedTime"),
                                  QStringLiteral("shotLookDescription"),
                                  QStringLiteral("vfx"),
                                  QStringLiteral("vfxNotes"),
                                  QStringLiteral("shotDescription"),
                                  QStringLiteral("lens"),
                                  QStringLiteral("fOrTStop"),
                                  QStringLiteral("selectTypeDescription"),
                                  QStringLiteral("selectComments"),
                                  QStringLiteral("technicalComments"),
                                  QStringLiteral("effects"),
                                  QStringLiteral("editorDescription"),
                                  QStringLiteral("timecodeIn"),
                                  QStringLiteral("timecodeOut"),
                                  QStringLiteral("startDatetime"),
                                  QStringLiteral("setup"),
                                  QStringLiteral("takeType"),
                                  QStringLiteral("tailSticks"),
                                  QStringLiteral("shootDay")};
// Wild tracks leave out the camera columns, so the same number means different things in the two
// tables: column 3 is the camera here above and the sound roll in this list. Code should compare
// identifiers, not numbers.
const QStringList kWildTrackColumns = {
    QStringLiteral("openShot"),        QStringLiteral("showPhotos"),     QStringLiteral("displayTakeNumber"),
    QStringLiteral("soundRoll"),       QStringLiteral("clipStatus"),     QStringLiteral("recordedTime"),
    QStringLiteral("shotDescription"), QStringLiteral("selectComments"), QStringLiteral("technicalComments"),
    QStringLiteral("timecodeIn"),      QStringLiteral("timecodeOut"),    QStringLiteral("startDatetime"),
    QStringLiteral("tailSticks"),      QStringLiteral("shootDay")};

// The header of a column: its identifier in the user's language.
const char *headerKey(const QString &identifier)
{
    // Built on the first call and kept. The values are keys for localized, not finished headings.
    static const QHash<QString, const char *> keys = {
        {QStringLiteral("openShot"), "Slate"},
        {QStringLiteral("showPhotos"), "Photos"},
        {QStringLiteral("vfx"), "VFX"},
        {QStringLiteral("vfxNotes"), "VFX Notes"},
        {QStringLiteral("setup"), "Setup"},
        {QStringLiteral("tailSticks"), "Tail Sticks"},
        {QStringLiteral("displayTakeNumber"), "Take"},
        {QStringLiteral("cameraTypeDescription"), "Cam"},
        {QStringLiteral("cameraRoll"), "Cam Roll"},
        {QStringLiteral("soundRoll"), "Sound Roll"},
        {QStringLiteral("clipStatus"), "Status"},
        {QStringLiteral("recordedTime"), "Time"},
        {QStringLiteral("shotLookDescription"), "Look"},
        {QStringLiteral("shotDescription"), "Description"},
        {QStringLiteral("lens"), "Lens"},
        {QStringLiteral("fOrTStop"), "Stop"},
        {QStringLiteral("selectTypeDescription"), "Select"},
        {QStringLiteral("selectComments"), "Select Comments"},
        {QStringLiteral("technicalComments"), "Technical Comments"},
        {QStringLiteral("effects"), "Effects"},
        {QStringLiteral("editorDescription"), "Editor"},
        {QStringLiteral("timecodeIn"), "TC In"},
        {QStringLiteral("timecodeOut"), "TC Out"},
        {QStringLiteral("startDatetime"), "Start"},
        {QStringLiteral("takeType"), "Take Type"},
        {QStringLiteral("shootDay"), "Shoot Day"}};
    // An identifier that is not in the table gives an empty literal, so the caller can use the
    // result without a null test.
    return keys.value(identifier, "");
}

// "MM/dd/yyyy HH:mm:ss" as the short date and the time; empty for an empty text.
QString shownDateTime(const QString &stored)
{
    // The default locale decides how the date and time are written, so the shown text can differ
    // from one user to another.
    return shortDateAndTimeFromStoredText(stored, QLocale());
}
} // namespace

// The list and the production are borrowed pointers and have to outlive the model. The list may
// not be null; the production may, and then there are no photo states and the lookups give empty
// texts.
SceneShotsModel::SceneShotsModel(int tableKind, const RecordList<CompleteClip> *list, Production *production,
                                 const QString &masterDataFolder, QObject *parent)
    : QAbstractTableModel(parent), tableKind_(tableKind), list_(list), production_(production),
      photoStates_(production ? std::make_unique<TakePhotoStates>(production, masterDataFolder) : nullptr)
{
}

// Defined here, where TakePhotoStates is a complete type, as the unique_ptr needs in order to
// delete it.
SceneShotsModel::~SceneShotsModel() = default;

const QStringList &SceneShotsModel::columnIdentifiers() const
{
    // Kind 2 is the wild track table; other values get the full shot columns.
    return tableKind_ == 2 ? kWildTrackColumns : kShotColumns;
}

int SceneShotsModel::rowCount(const QModelIndex &parent) const
{
    // Qt asks for the children of a cell with a valid parent; a flat table has none, so the answer
    // is 0.
    return parent.isValid() ? 0 : int(list_->size());
}

int SceneShotsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columnIdentifiers().size());
}

QVariant SceneShotsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Rows have no headings, and a section outside the current column list is answered with an
    // empty value.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= columnIdentifiers().size())
        return {};
    return localized(QString::fromLatin1(headerKey(columnIdentifiers().at(section))));
}

QVariant SceneShotsModel::data(const QModelIndex &index, int role) const
{
    // Guards the unchecked list access further down: statusColorAt and rowIdentifier rely on the
    // row having been tested here.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const QString identifier = columnIdentifiers().at(index.column());
    const bool button = identifier == QLatin1String("openShot") || identifier == QLatin1String("showPhotos");
    switch (role) {
    case Qt::DisplayRole:
    // The tooltip repeats the cell's text, so a text cut off by a narrow column can still be read.
    // No value from textAt becomes an invalid QVariant, which is different from an empty string.
    case Qt::ToolTipRole: {
        const auto text = textAt(index.row(), identifier);
        return text ? QVariant(*text) : QVariant();
    }
    // A check state is given only where checkedAt has an answer; returning Unchecked elsewhere
    // would make a view draw a box in a text cell.
    case Qt::CheckStateRole: {
        const auto checked = checkedAt(index.row(), identifier);
        return checked ? QVariant(int(*checked ? Qt::Checked : Qt::Unchecked)) : QVariant();
    }
    // Tells how the cell is to be drawn. Buttons are settled first; after that a cell is a box
    // only if checkedAt has an answer, so a VFX cell without a camera setting is a text cell.
    case TakeTableModel::CellKindRole:
        if (button)
            return QStringLiteral("ButtonCell");
        return checkedAt(index.row(), identifier) ? QStringLiteral("CheckBoxCell")
                                                  : QStringLiteral("TextCell");
    case TakeTableModel::CellIdentifierRole:
        return rowIdentifier(index.row(), identifier);
    case TakeTableModel::ButtonEnabledRole:
        // The slate button is enabled in each row, while the photos button depends on whether the
        // row has photos.
        return identifier == QLatin1String("openShot") || photosButtonEnabledAt(index.row());
    case Qt::BackgroundRole: {
        // the slate and photos buttons are never coloured
        if (button)
            return {};
        // An invalid colour stands for no status colour and is passed on as an empty value, so the
        // view keeps its own background.
        const QColor color = statusColorAt(index.row());
        return color.isValid() ? QVariant(color) : QVariant();
    }
    case Qt::TextAlignmentRole:
        if (identifier == QLatin1String("cameraTypeDescription"))
            return int(Qt::AlignCenter);
        return int(Qt::AlignLeft | Qt::AlignTop);
    default:
        return {};
    }
}

Qt::ItemFlags SceneShotsModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return Qt::NoItemFlags;
    // The test below asks whether there is a box at all, not whether it is ticked: an optional
    // holding false still counts as true in a condition. Ticked and unticked boxes are therefore
    // both left without ItemIsEnabled.
    const QString identifier = columnIdentifiers().at(index.column());
    // The boxes only show what was logged: they are never clicked here.
    if (checkedAt(index.row(), identifier))
        return Qt::ItemIsSelectable;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

// Has three answers: ticked, unticked, and no value for a cell that has no box. Both data and
// flags use the last one to tell boxes from text.
std::optional<bool> SceneShotsModel::checkedAt(int row, const QString &identifier) const
{
    if (row < 0 || row >= int(list_->size()))
        return std::nullopt;
    const auto &record = list_->at(row);
    // Without a camera setting there is nothing to report, so the cell has no box.
    if (identifier == QLatin1String("vfx"))
        return record->cameraSetting ? std::optional<bool>(record->cameraSetting->vFXFlag()) : std::nullopt;
    // Unlike VFX, a missing clip counts as unticked here, so the tail sticks column has a box in
    // each row.
    if (identifier == QLatin1String("tailSticks"))
        return record->clip && record->clip->tailSlate();
    return std::nullopt;
}

bool SceneShotsModel::photosButtonEnabledAt(int row) const
{
    // Without a production there are no photo states, and the button stays disabled.
    if (row < 0 || row >= int(list_->size()) || !photoStates_)
        return false;
    return photoStates_->stateForCompleteClip(*list_->at(row)) != TakePhotoStates::State::None;
}

QColor SceneShotsModel::statusColorAt(int row) const
{
    // Does not test the row; data has done so before calling.
    const auto &record = list_->at(row);
    if (!record->clip)
        return {};
    const QString status = record->clip->clipStatus();
    // The stored status is compared exactly, with its capital letter. A status other than the
    // three named here leaves the row uncoloured.
    if (status == QLatin1String("Circle"))
        return namedColor(QStringLiteral("korvaneGreen"));
    if (status == QLatin1String("Ignore"))
        return namedColor(QStringLiteral("korvaneRed"));
    if (status == QLatin1String("Hold"))
        return namedColor(QStringLiteral("korvaneYellow"));
    return {};
}

QString SceneShotsModel::rowIdentifier(int row, const QString &identifier) const
{
    // Table kind, clip and column together name a cell: kind 2 with clip key K7 gives
    // "2|K7|soundRoll". The clip key and the column are filled in by one arg call, so a percent
    // sign in the key is not taken for a placeholder.
    return QStringLiteral("%1|%2|%3").arg(tableKind_).arg(list_->at(row)->completeClipUUID, identifier);
}

void SceneShotsModel::reload()
{
    // The photo states are renewed inside the reset, so views that read again after endResetModel
    // see the new ones. A reset also drops a view's selection and current cell.
    beginResetModel();
    if (photoStates_)
        photoStates_->refresh();
    endResetModel();
}

// The identifier chooses which kind of record the key is looked up in, so callers have to pass the
// column's own identifier along with the key. An empty key, no production or no matching record
// all give an empty title.
QString SceneShotsModel::lookupTitle(const QString &identifier, const QString &uuid) const
{
    if (uuid.isEmpty() || !production_)
        return {};
    // A generic lambda, because the records looked up below are of different types that share
    // title(); a null record becomes an empty text.
    auto title = [](const auto &record) { return record ? record->title() : QString(); };
    if (identifier == QLatin1String("shotLookDescription"))
        return title(production_->getShotLookTypeForUUID(uuid));
    if (identifier == QLatin1String("selectTypeDescription"))
        return title(production_->getSelectTypeForUUID(uuid));
    if (identifier == QLatin1String("fOrTStop"))
        return title(production_->getFOrTStopTypeForUUID(uuid));
    if (identifier == QLatin1String("frameRate"))
        return title(production_->getFrameRateTypeForUUID(uuid));
    if (identifier == QLatin1String("shutterAngle"))
        return title(production_->getShutterAngleTypeForUUID(uuid));
    if (identifier == QLatin1String("colorTemperature"))
        return title(production_->getColorTemperatureTypeForUUID(uuid));
    if (identifier == QLatin1String("iso"))
        return title(production_->getISOTypeForUUID(uuid));
    if (identifier == QLatin1String("cameraMode"))
        return title(production_->getCameraModeTypeForUUID(uuid));
    if (identifier == QLatin1String("takeType"))
        return title(production_->getTakeTypeForUUID(uuid));
    return {};
}

// Among the rows of the same take and camera, this row's place: "3.2" (" PU" for a pick-up), else the take's
// own number.
QString SceneShotsModel::takeNumberAt(int row) const
{
    const auto &record = list_->at(row);
    if (!record->take)
        return {};
    // Rows are matched by key, so two separate record objects for the same take still count as one
    // take.
    const QString takeUUID = record->take->takeUUID();
    // No camera is compared as an empty key, so rows of one take that all lack a camera are
    // counted together.
    const QString cameraUUID = record->camera ? record->camera->cameraUUID() : QString();
    int count = 0;
    int place = 0;
    // Goes through the whole list, since the total decides the form of the text. If rows 4, 5 and
    // 7 share take 3 and camera A, then for row 5 count ends at 3 and place is 2, giving "3.2".
    // This runs for each take cell drawn.
    for (int i = 0; i < int(list_->size()); ++i) {
        const auto &other = list_->at(i);
        if (!other->take || other->take->takeUUID() != takeUUID ||
            (other->camera ? other->camera->cameraUUID() : QString()) != cameraUUID)
            continue;
        // Counted before the place is noted, so places start at 1.
        ++count;
        if (i == row)
            place = count;
    }
    // A row that is alone with its take and camera needs no place and shows the take's own display
    // number.
    if (count < 2)
        return record->take->displayTakeNumber();
    QString text = QStringLiteral("%1.%2").arg(record->take->takeNumber()).arg(place);
    // A take without a type is ruled out first, so it cannot match a production whose default
    // pick-up type is empty too. A match turns "3.2" into "3.2 PU".
    if (production_ && !record->take->takeTypeUUID().isEmpty() &&
        record->take->takeTypeUUID() == production_->defaultPickUpTakeTypeUUID())
        text += QStringLiteral(" PU");
    return text;
}

// Gives the words of a cell. No value means the record that would supply them is absent or the
// identifier is unknown; an empty string means the cell exists but has nothing to say. The checks
// run from the row's own fields to the clip's and then the camera setting's.
std::optional<QString> SceneShotsModel::textAt(int row, const QString &identifier) const
{
    if (row < 0 || row >= int(list_->size()))
        return std::nullopt;
    // These are references into the caller's list and hold good only while the list is unchanged.
    const auto &record = list_->at(row);
    const auto &clip = record->clip;
    const auto &setting = record->cameraSetting;
    const auto &camera = record->camera;
    const QString slates = record->shot ? record->shot->slates() : QString();

    // The comparison is with the row directly above, so the order of the list matters: slates 12A,
    // 12A, 12B, 12A show as 12A, blank, 12B, 12A.
    if (identifier == QLatin1String("openShot")) {
        // the slate on the first row of each run of the same slates
        if (row > 0 && list_->at(row - 1)->shot && list_->at(row - 1)->shot->slates() == slates)
            return QString();
        return slates;
    }
    // With no photo states the button still gets the title that belongs to having no photos.
    if (identifier == QLatin1String("showPhotos"))
        return photoStates_ ? photoStates_->photosButtonTitleForCompleteClip(*record)
                            : TakePhotoStates::titleForState(TakePhotoStates::State::None);
    if (identifier == QLatin1String("displayTakeNumber"))
        return takeNumberAt(row);
    if (identifier == QLatin1String("cameraTypeDescription"))
        return camera ? camera->cameraTypeTitle() : QString();
    if (identifier == QLatin1String("shotType"))
        return record->shot ? record->shot->shotType() : QString();
    if (identifier == QLatin1String("takeType"))
        return record->take ? lookupTitle(identifier, record->take->takeTypeUUID()) : QString();
    if (identifier == QLatin1String("shootDay")) {
        // The unit is reached through the day's strip board: a day titled "Day 4" on a board of
        // the unit "Main" shows as "Day 4 - Main".
        if (!record->shootDay || !production_)
            return QString();
        const auto board = production_->getStripBoardForUUID(record->shootDay->stripBoardUUID());
        return QStringLiteral("%1 - %2").arg(
            record->shootDay->title(), board ? production_->titleForUnitUUID(board->unitUUID()) : QString());
    }
    // A missing roll is shown in two ways. A clip with recorded time above 0 must have used a
    // roll, so "?" marks it as not entered; with no time or no clip it is "N/A".
    if (identifier == QLatin1String("cameraRoll")) {
        if (record->cameraRoll)
            return record->cameraRoll->rollNumber();
        return (clip && clip->recordedTime() > 0) ? QStringLiteral("?") : QStringLiteral("N/A");
    }
    // The box carries the meaning in this column, so the text stays blank.
    if (identifier == QLatin1String("tailSticks"))
        return QString();
    // Follows checkedAt: blank text beside a box when there is a camera setting, no value when
    // there is none.
    if (identifier == QLatin1String("vfx"))
        return setting ? std::optional<QString>(QString()) : std::nullopt;
    // No camera gives no value, while a camera without a setup gives an empty text.
    if (identifier == QLatin1String("setup")) {
        if (!camera)
            return std::nullopt;
        return camera->setupUUID().isEmpty() || !production_
                   ? QString()
                   : production_->descriptionForSetupWithCameraUUID(camera->setupUUID());
    }
    if (identifier == QLatin1String("cameraMode"))
        return camera ? std::optional<QString>(lookupTitle(identifier, camera->cameraModeTypeUUID()))
                      : std::nullopt;

    // the clip's columns
    static const QStringList clipColumns = {
        QStringLiteral("soundRoll"),      QStringLiteral("clipStatus"),
        QStringLiteral("recordedTime"),   QStringLiteral("selectTypeDescription"),
        QStringLiteral("selectComments"), QStringLiteral("technicalComments"),
        QStringLiteral("startDatetime"),  QStringLiteral("endDatetime"),
        QStringLiteral("timecodeIn"),     QStringLiteral("timecodeOut")};
    // One test of the clip covers this whole group, so the branches inside can use it freely. A
    // clip identifier missing from the list above would fall through to the camera setting's part
    // and find nothing.
    if (clipColumns.contains(identifier)) {
        if (!clip)
            return std::nullopt;
        // The order matters: a clip flagged MOS shows "mos" even if a roll was entered. After that
        // come the roll itself and then the same "?" and "N/A" rule as for the camera roll.
        if (identifier == QLatin1String("soundRoll")) {
            if (clip->mOSFlag())
                return QStringLiteral("mos");
            if (!clip->soundRoll().isEmpty())
                return clip->soundRoll();
            return clip->recordedTime() > 0 ? QStringLiteral("?") : QStringLiteral("N/A");
        }
        if (identifier == QLatin1String("clipStatus"))
            return clip->clipStatus();
        if (identifier == QLatin1String("recordedTime"))
            return stringWithMinSec(qint64(clip->recordedTime()));
        // The clip stores only the key of its select type; the title is fetched from the
        // production.
        if (identifier == QLatin1String("selectTypeDescription"))
            return lookupTitle(identifier, clip->selectTypeUUID());
        if (identifier == QLatin1String("selectComments"))
            return clip->selectComments();
        if (identifier == QLatin1String("technicalComments"))
            return clip->technicalComments();
        if (identifier == QLatin1String("startDatetime"))
            return shownDateTime(clip->startDateTime());
        if (identifier == QLatin1String("endDatetime"))
            return shownDateTime(clip->endDateTime());
        if (identifier == QLatin1String("timecodeIn"))
            return clip->timecodeIn();
        // Reached for timecodeOut, the one name in the list without a test of its own. A name
        // added to the list without a branch would show the out timecode.
        return clip->timecodeOut();
    }

    // the camera setting's columns
    if (!setting)
        return std::nullopt;
    // From here on the setting is known to be present, as the test above has already returned for
    // rows without one.
    if (identifier == QLatin1String("vfxNotes"))
        return setting->vFXNotes();
    if (identifier == QLatin1String("shotDescription"))
        return setting->shotDescription();
    if (identifier == QLatin1String("lens"))
        return setting->lens();
    if (identifier == QLatin1String("filter"))
        return setting->filter();
    if (identifier == QLatin1String("lensHeight"))
        return setting->lensHeight();
    if (identifier == QLatin1String("interocular"))
        return setting->interocular();
    if (identifier == QLatin1String("inclination"))
        return setting->inclination();
    if (identifier == QLatin1String("tilt"))
        return setting->tilt();
    if (identifier == QLatin1String("editorDescription"))
        return setting->editorDescription();
    // The identifier differs from the field it shows, so a search for the field's name will not
    // lead to the column.
    if (identifier == QLatin1String("distance"))
        return setting->characterDistance();
    if (identifier == QLatin1String("effects"))
        return setting->effectsNotes();
    if (identifier == QLatin1String("gps"))
        return setting->gPS();
    // From here the setting holds keys and not words. The identifier is passed on unchanged, so
    // its spelling has to agree with the one tested in lookupTitle, or the title comes back empty.
    if (identifier == QLatin1String("shotLookDescription"))
        return lookupTitle(identifier, setting->shotLookTypeUUID());
    if (identifier == QLatin1String("fOrTStop"))
        return lookupTitle(identifier, setting->fOrTStopTypeUUID());
    if (identifier == QLatin1String("frameRate"))
        return lookupTitle(identifier, setting->frameRateTypeUUID());
    if (identifier == QLatin1String("shutterAngle"))
        return lookupTitle(identifier, setting->shutterAngleTypeUUID());
    if (identifier == QLatin1String("colorTemperature"))
        return lookupTitle(identifier, setting->colorTemperatureTypeUUID());
    if (identifier == QLatin1String("iso"))
        return lookupTitle(identifier, setting->iSOTypeUUID());
    // An identifier that no branch knows has no value, and data then gives the view an empty cell.
    return std::nullopt;
}
