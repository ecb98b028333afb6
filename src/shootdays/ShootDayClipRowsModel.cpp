/*
 * Serves the clips of a shared list as a table in which row 0 takes search criteria and row r
 * shows clip r - 1. Most of the state hangs on that list: the row marks, the measured heights and
 * the scene texts are worked out from it in fill() and have to follow each change made to it. Bulk
 * changes go through reload(), or through beginRefill() and endRefill(), and single ones through
 * insertClipAt(), removeClipAt(), replaceClipAt() and clipsChanged(). data() turns a cell into
 * text, colours, check state or combo index, with dataText() as the common source of data row
 * texts for both drawing and measuring. Edits in row 0 stay in the model as criteria, while edits
 * in data rows are handed to a handler together with the cell's identifier.
 */
#include "shootdays/ShootDayClipRowsModel.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/NamedColors.h"
#include "platform/data/Production.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraRoll.h"
#include "platform/data/records/CameraSetting.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/Take.h"
#include "platform/util/DateUtil.h"
#include "platform/util/StringUtil.h"
#include "shootdays/ShootDayCellView.h"
#include "shot/TakeTableModel.h"
#include "takes/TakePhotoFolders.h"
#include "takes/TakeTableCellIdentifier.h"
#include "ui/Alerts.h"

#include <QMimeData>
#include <QSet>
#include <QTimer>

#include <unordered_map>

namespace {

const QString textCell = QStringLiteral("TextCell");
const QString comboCell = QStringLiteral("ComboCell");
const QString checkBoxCell = QStringLiteral("CheckBoxCell");
const QString buttonCell = QStringLiteral("ButtonCell");

// The fixed table's columns first, then the scrolling table's: the shot window's take columns, with the
// same identifiers, so a notice names one column in both windows.
const QStringList &identifiers()
{
    // Built on the first call and kept, so a column's number stays the same for the life of the
    // program. The names and their order here decide the column numbers used by every method
    // below.
    static const QStringList columns = [] {
        // The day is read by its rolls and notes first.
        QStringList fixed{"shotSettings",
                          "openShot",
                          "shotEpisode",
                          "displayTakeNumber",
                          "cameraTypeDescription",
                          "scenes",
                          "cameraRoll",
                          "clipNumber",
                          "soundRoll",
                          "mos",
                          "takeComplete",
                          "clipStatus",
                          "selectTypeDescription",
                          "recordedTime",
                          "technicalComments",
                          "selectComments",
                          "shotDescription"};
        // The take columns already placed above are skipped, so each keeps its early place and
        // indexOf() has a single answer for it.
        for (const QString &column : TakeTableModel::takeColumnIdentifiers())
            if (!fixed.contains(column))
                fixed << column;
        return fixed;
    }();
    return columns;
}

// Counts the leading names in identifiers(), from shotSettings to cameraTypeDescription. Moving a
// name into or out of that leading group means changing this number too.
constexpr int fixedColumns = 5;

const QStringList &shotTypes()
{
    static const QStringList types{QStringLiteral("Regular"), QStringLiteral("Retake")};
    return types;
}

QVariant fieldValue(const Record &record, const QString &field)
{
    return record.valueAt(record.schema().columnNumber(field));
}

// A negative time counts as recorded here; a missing clip record or a time of exactly 0 does not.
bool recorded(const CompleteClip &clip)
{
    return clip.clip && clip.clip->recordedTime() != 0;
}

// The columns nothing of the log stores: shown, never edited.
bool readOnlyColumn(const QString &column)
{
    static const QSet<QString> columns{QStringLiteral("shotEpisode"), QStringLiteral("cameraTypeDescription"),
                                       QStringLiteral("displayTakeNumber"), QStringLiteral("scenes"),
                                       QStringLiteral("setup")};
    return columns.contains(column);
}

// Columns of running text. data() centres the columns that are not named here.
bool leftAligned(const QString &column)
{
    static const QSet<QString> columns{QStringLiteral("scenes"),
                                       QStringLiteral("selectComments"),
                                       QStringLiteral("technicalComments"),
                                       QStringLiteral("shotDescription"),
                                       QStringLiteral("vfxNotes"),
                                       QStringLiteral("lens"),
                                       QStringLiteral("filter"),
                                       QStringLiteral("lensHeight"),
                                       QStringLiteral("characterDistance"),
                                       QStringLiteral("effects"),
                                       QStringLiteral("interocular"),
                                       QStringLiteral("inclination"),
                                       QStringLiteral("tilt"),
                                       QStringLiteral("gps"),
                                       QStringLiteral("editorDescription")};
    return columns.contains(column);
}

} // namespace

// Callable from const methods that run while a view is drawing: it notes the failure and shows the
// alert from the event loop. reported_ holds back further alerts until fill() clears it, so a
// failure that repeats in a hundred cells gives one alert.
void ShootDayClipRowsModel::reportLater(const QString &operation, const std::exception &error) const
{
    // Never from inside a count, height, cell or paint: once, when the table has done, for each fill.
    if (reported_)
        return;
    reported_ = true;
    // The model is the timer's context object, so the alert is dropped if the model is destroyed
    // first. The message is copied into a string because the exception is gone by the time the
    // timer fires.
    QTimer::singleShot(
        0, const_cast<ShootDayClipRowsModel *>(this),
        [where = QStringLiteral("Shoot Days Window, %1").arg(operation), reason = std::string(error.what())] {
            Alerts::errorAlert(where, std::runtime_error(reason));
        });
}

// A failed read gives the same answer as no photo states at all, None, which also disables the
// photo button in data(). The error goes to reportLater() instead of escaping into the view that
// asked for the cell.
TakePhotoStates::State ShootDayClipRowsModel::photoState(const CompleteClip &clip) const
{
    if (!photoStates_)
        return TakePhotoStates::State::None;
    try {
        return photoStates_->stateForCompleteClip(clip);
    } catch (const std::exception &error) {
        reportLater(QStringLiteral("viewForTableColumn: showPhotos"), error);
        return TakePhotoStates::State::None;
    }
}

// The list is held by reference and shared with the caller, so it must outlive the model. A caller
// that changes it directly has to tell the model through reload(), clipsChanged() or the refill
// pair.
ShootDayClipRowsModel::ShootDayClipRowsModel(CompleteClipList &clips, int tableKind, QObject *parent)
    : QAbstractTableModel(parent), clips_(clips), tableKind_(tableKind)
{
}

const QStringList &ShootDayClipRowsModel::columnIdentifiers()
{
    return identifiers();
}

int ShootDayClipRowsModel::fixedColumnCount()
{
    return fixedColumns;
}

// Gives -1 for a name that is not a column, which setLookupItems() relies on to skip its redraw.
int ShootDayClipRowsModel::columnOf(const QString &identifier)
{
    return int(identifiers().indexOf(identifier));
}

// Names the columns whose titles differ from the take table or are not found there. The button
// column shotSettings has an empty title.
QString ShootDayClipRowsModel::columnTitle(const QString &identifier)
{
    if (identifier == QLatin1String("shotSettings"))
        return {};
    if (identifier == QLatin1String("shotEpisode"))
        return QStringLiteral("Episode");
    if (identifier == QLatin1String("scenes"))
        return QStringLiteral("Scenes");
    return TakeTableModel::columnTitle(identifier);
}

namespace {

// The same column can differ between the search row and the data rows. cameraTypeDescription, for
// instance, is a combo to search by but plain text in a row, and showPhotos is a check box in row
// 0 and a button below it.
QString columnCellKind(const QString &identifier, bool searchRow)
{
    if (identifier == QLatin1String("shotSettings"))
        return buttonCell;
    if (identifier == QLatin1String("openShot"))
        return searchRow ? textCell : buttonCell;
    if (identifier == QLatin1String("cameraTypeDescription"))
        return searchRow ? comboCell : textCell;
    if (identifier == QLatin1String("showPhotos"))
        return searchRow ? checkBoxCell : buttonCell;
    if (identifier == QLatin1String("shotEpisode") || identifier == QLatin1String("scenes"))
        return textCell;
    return TakeTableModel::cellKindForColumn(identifier);
}

} // namespace

// Two caches are kept, one for data rows and one for the search row, since the answer depends on
// both arguments. They are shared by all models of a thread, so a kind must not come to depend on
// a model's own state.
QString ShootDayClipRowsModel::cellKind(const QString &identifier, bool searchRow)
{
    // Each column's kind is worked out once: the tables ask it for every cell they measure and show.
    thread_local QHash<QString, QString> known[2];
    QHash<QString, QString> &kinds = known[searchRow ? 1 : 0];
    auto kind = kinds.constFind(identifier);
    if (kind == kinds.constEnd())
        kind = kinds.insert(identifier, columnCellKind(identifier, searchRow));
    return *kind;
}

// Lists the columns whose wrapped text can make a row taller. A column added here must not also
// stand in the unmeasured set of clipsChanged(), or editing it would leave the old height.
QStringList ShootDayClipRowsModel::measuredColumns(int tableKind, bool editorDescription)
{
    if (tableKind == WildTracks)
        return {QStringLiteral("shotDescription"), QStringLiteral("selectComments"),
                QStringLiteral("technicalComments")};
    QStringList columns{QStringLiteral("shotDescription"), QStringLiteral("vfxNotes"),
                        QStringLiteral("selectComments"), QStringLiteral("technicalComments"),
                        QStringLiteral("effects")};
    if (editorDescription)
        columns << QStringLiteral("editorDescription");
    return columns;
}

// edits_ is built from the production and the locale together, so both this method and setLocale()
// build it anew. No signal is sent here and the marks stay as they are until the next fill().
void ShootDayClipRowsModel::setProduction(Production *production)
{
    production_ = production;
    edits_ = TakeTableEdits(production, locale_, TakeTableEdits::dayLogRules());
}

// The dates are formatted through edits_, so the rows have to be drawn again.
void ShootDayClipRowsModel::setLocale(const QLocale &locale)
{
    locale_ = locale;
    edits_ = TakeTableEdits(production_, locale, TakeTableEdits::dayLogRules());
    redrawAll();
}

// Announces changed contents without a model reset, so the views keep their selection and scroll
// position. Row heights are not part of it; those go out through rowHeightsChanged.
void ShootDayClipRowsModel::redrawAll()
{
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void ShootDayClipRowsModel::setEditRight(bool right)
{
    if (editRight_ == right)
        return;
    editRight_ = right;
    redrawAll();
}

void ShootDayClipRowsModel::setSearching(bool searching)
{
    if (searching_ == searching)
        return;
    searching_ = searching;
    redrawAll();
}

// Only row 0 looks different when the search row is switched on or off, so only row 0 is redrawn.
void ShootDayClipRowsModel::setSearchRowActive(bool active)
{
    if (searchRowActive_ == active)
        return;
    searchRowActive_ = active;
    Q_EMIT dataChanged(index(0, 0), index(0, columnCount() - 1));
}

// Takes a table row, not a clip index, with -1 for no selection. The colours come from colorsAt(),
// so both the row left and the row entered need a redraw: going from 3 to 5 redraws those two.
void ShootDayClipRowsModel::setSelectedRow(int row)
{
    if (row == selectedRow_)
        return;
    const int old = selectedRow_;
    selectedRow_ = row;
    // Row 0 and -1 are passed over, as is an old row that lies past the end of the list by now.
    for (const int r : {old, row})
        if (r >= 1 && r < rowCount())
            Q_EMIT dataChanged(index(r, 0), index(r, columnCount() - 1));
}

// Stores the records a combo column offers and a map from uuid to place in that list.
// lookupIndex() answers from the map and comboItems() lists the titles in the same order, so the
// two must be replaced together.
void ShootDayClipRowsModel::setLookupItems(const QString &identifier, const RecordList<Record> &items)
{
    lookupItems_.insert(identifier, items);
    QHash<QString, int> &indexes = lookupIndexes_[identifier];
    indexes.clear();
    // If a uuid comes twice, its first place wins.
    for (qsizetype i = 0; i < items.size(); ++i)
        if (!indexes.contains(items.at(i)->uuid()))
            indexes.insert(items.at(i)->uuid(), int(i));
    const int column = columnOf(identifier);
    if (column >= 0 && rowCount() > 0)
        Q_EMIT dataChanged(index(0, column), index(rowCount() - 1, column));
}

// Takes new widths, font and base height, then measures every clip. An empty list in
// rowHeightsChanged goes out where all the heights were worked out again, as here and after a
// reset.
void ShootDayClipRowsModel::setMeasure(const Measure &measure)
{
    measure_ = measure;
    // The columns whose texts size a row, with their widths: a column the table does not show counts nothing.
    measuredWidths_.clear();
    for (const QString &column : measuredColumns(tableKind_, measure_.editorDescription))
        if (const qreal width = measure_.widths.value(column, 0); width > 0)
            measuredWidths_.push_back({column, width, &columnSource(column)});
    // The cached heights are keyed by width and text but not by font, so a new measure has to drop
    // them.
    textHeights_.clear();
    heights_.assign(size_t(clips_.size()), 0);
    for (qsizetype i = 0; i < clips_.size(); ++i)
        heights_[size_t(i)] = measuredHeight(i);
    Q_EMIT rowHeightsChanged({});
}

// The tallest wrapped text decides the height, with 2 added to each text and 4 more once the row
// outgrows the base height. With a base of 17, a text 40.2 high gives 42.2, rounded up to 43, and
// so a row of 47. A text 14 high gives 16, and the row stays at 17. A clip with no measured text
// also gets the base height.
int ShootDayClipRowsModel::measuredHeight(qsizetype index) const
{
    qreal tallest = 0;
    for (const auto &[column, width, source] : measuredWidths_) {
        const QString text = dataText(index, column, *source);
        if (text.isEmpty())
            continue;
        // Rows repeat their descriptions and notes (a camera setting serves a take's every clip): each text
        // is laid out once per width.
        QHash<QString, qreal> &ofWidth = textHeights_[width];
        auto known = ofWidth.constFind(text);
        if (known == ofWidth.constEnd())
            known = ofWidth.insert(text, heightInWidthWithFont(text, width, measure_.font));
        tallest = std::max(tallest, *known + 2);
    }
    const int h = int(std::ceil(tallest));
    return h > measure_.rowHeight ? h + 4 : measure_.rowHeight;
}

// The search row has no entry in heights_ and gets the base height, as does a row past the
// measured ones.
int ShootDayClipRowsModel::heightOfRow(int row) const
{
    if (row < 1 || size_t(row - 1) >= heights_.size())
        return measure_.rowHeight;
    return heights_[size_t(row - 1)];
}

// Works out everything derived from the list, and must run after the list has its new contents and
// before views read the rows again. The text heights survive, since they depend on text, width and
// font but not on the clips.
void ShootDayClipRowsModel::fill()
{
    // Cleared first, so that a failure during this very fill can be reported.
    reported_ = false;
    TakeRowMarks::Options options;
    options.rollsLookBack = true;
    marks_.fill(clips_, options, production_);
    if (photoStates_)
        photoStates_->refresh();
    // Only dropped here; sceneTexts() reads them again when a cell first needs them.
    sceneTexts_.clear();
    sceneTextsRead_ = false;
    heights_.assign(size_t(clips_.size()), 0);
    for (qsizetype i = 0; i < clips_.size(); ++i)
        heights_[size_t(i)] = measuredHeight(i);
}

const QHash<QString, QString> &ShootDayClipRowsModel::sceneTexts() const
{
    // Read once per fill, for every shot of the list, when a row first shows them.
    if (sceneTextsRead_ || !production_)
        return sceneTexts_;
    // Set before the query, so a failing one is not run again for each scenes cell; the column
    // then stays blank until the next fill. Without a production the flag stays off, and the texts
    // are read once there is one.
    sceneTextsRead_ = true;
    QStringList shotUUIDs;
    QSet<QString> seen;
    // Several clips can belong to one shot, so each shot uuid is asked for once, in list order.
    for (const auto &c : std::as_const(clips_))
        if (c->shot && !seen.contains(c->shot->shotUUID())) {
            seen.insert(c->shot->shotUUID());
            shotUUIDs << c->shot->shotUUID();
        }
    try {
        if (!shotUUIDs.isEmpty())
            sceneTexts_ = ShootDayClips::sceneNumbersOfShots(
                *production_, shotUUIDs, production_->totalEpisodes() >= 2, QStringLiteral(","));
    } catch (const std::exception &error) {
        reportLater(QStringLiteral("viewForTableColumn: scenes"), error);
    }
    return sceneTexts_;
}

// Opens a reset under which the caller may change the list freely. Each call needs an endRefill()
// after it, because views wait for the end of the reset and reload() does nothing in between.
void ShootDayClipRowsModel::beginRefill()
{
    beginResetModel();
    refilling_ = true;
}

// Closes what beginRefill() opened. The derived data is filled before endResetModel(), since views
// start asking for cells and heights as soon as the reset ends.
void ShootDayClipRowsModel::endRefill(bool keepCriteria)
{
    refilling_ = false;
    if (!keepCriteria)
        criteria_.clear();
    // Rows run from 1 to the number of clips, so with four clips row 4 stays selected and row 5 is
    // dropped. The row number is kept, not the clip, so another clip may now stand in that row.
    if (selectedRow_ > clips_.size())
        selectedRow_ = -1;
    fill();
    endResetModel();
    Q_EMIT rowHeightsChanged({});
}

// Only the criteria in row 0 are emptied; the list of clips is left as it is.
void ShootDayClipRowsModel::clearCriteria()
{
    criteria_.clear();
    Q_EMIT dataChanged(index(0, 0), index(0, columnCount() - 1));
}

// For a list that was already changed by its owner. Unlike endRefill(), it has no way to keep the
// criteria.
void ShootDayClipRowsModel::reload()
{
    if (refilling_)
        return; // filled once, when the refill ends
    beginResetModel();
    criteria_.clear();
    if (selectedRow_ > clips_.size())
        selectedRow_ = -1;
    fill();
    endResetModel();
    Q_EMIT rowHeightsChanged({});
}

// Takes clip indexes counted from 0 and sends out table rows counted from 1, so index 2 is
// announced as row 3. An empty column name means that anything in the clips may have changed: the
// marks are then worked out again and the heights measured. Indexes outside the list are skipped.
void ShootDayClipRowsModel::clipsChanged(const QList<qsizetype> &rows, const QString &column)
{
    // The marks follow in memory; what a roll edit changes may start or end a roll anywhere below.
    static const QSet<QString> marking{QStringLiteral("cameraRoll"), QStringLiteral("soundRoll"),
                                       QStringLiteral("mos")};
    if (column.isEmpty() || marking.contains(column))
        marks_.refill(clips_);
    // Columns whose edit stores no text a height is measured from (nor a record whose texts show).
    static const QSet<QString> unmeasured{
        QStringLiteral("cameraRoll"),   QStringLiteral("soundRoll"),     QStringLiteral("clipNumber"),
        QStringLiteral("mos"),          QStringLiteral("takeComplete"),  QStringLiteral("tailSticks"),
        QStringLiteral("recordedTime"), QStringLiteral("clipStatus"),    QStringLiteral("timecodeIn"),
        QStringLiteral("timecodeOut"),  QStringLiteral("startDateTime"), QStringLiteral("endDateTime")};
    QList<int> shown;
    for (const qsizetype i : rows)
        if (i >= 0 && i < clips_.size())
            shown << int(i) + 1;
    if (!shown.isEmpty())
        Q_EMIT rowsChanged(shown);
    // These edits cannot change a height, so measuring is skipped. The whole table is still
    // redrawn, because a new roll or time can alter the marks and colours of other rows.
    if (unmeasured.contains(column)) {
        redrawAll();
        return;
    }
    QList<int> measured;
    for (const qsizetype i : rows) {
        if (i < 0 || size_t(i) >= heights_.size())
            continue;
        // Measured from the clip's present text, so the edit must already be in the record when
        // this method is called.
        heights_[size_t(i)] = measuredHeight(i);
        measured << int(i) + 1;
    }
    redrawAll();
    if (!measured.isEmpty())
        Q_EMIT rowHeightsChanged(measured);
}

// Takes a clip index, which is one less than the table row. The list and heights_ lose the same
// entry between the begin and end calls, so the rows and their heights stay in step.
void ShootDayClipRowsModel::removeClipAt(int i)
{
    if (i < 0 || i >= clips_.size())
        return;
    beginRemoveRows({}, i + 1, i + 1);
    clips_.removeAt(i);
    heights_.erase(heights_.begin() + i);
    // Keeps the selection on the same clip. With row 5 selected, removing index 2 takes out row 3
    // and the selection becomes row 4; removing the selected clip clears it.
    if (selectedRow_ == i + 1)
        selectedRow_ = -1;
    else if (selectedRow_ > i + 1)
        --selectedRow_;
    endRemoveRows();
    // The marks depend on neighbouring rows: the clip after the removed one may now be the first
    // of its slate or roll. That is why all rows are redrawn.
    marks_.refill(clips_);
    redrawAll();
}

// An index outside the list is pulled to the nearest end, so a large one appends. The scenes of a
// new shot are fetched here only if the texts were already read; otherwise the first read covers
// the new clip along with the rest.
void ShootDayClipRowsModel::insertClipAt(int i, const std::shared_ptr<CompleteClip> &clip)
{
    i = std::clamp(i, 0, int(clips_.size()));
    beginInsertRows({}, i + 1, i + 1);
    clips_.insert(i, clip);
    // A placeholder that keeps heights_ as long as the list while views react to the insertion.
    // clipsChanged() at the end puts in the measured height.
    heights_.insert(heights_.begin() + i, measure_.rowHeight);
    // A selected row at or below the new one moves down with its clip: with row 3 selected, an
    // insertion at index 2 makes it row 4.
    if (selectedRow_ >= i + 1)
        ++selectedRow_;
    endInsertRows();
    // A new row may bring a shot whose scenes are not known yet.
    if (production_ && sceneTextsRead_ && clip->shot && !sceneTexts_.contains(clip->shot->shotUUID()))
        sceneTexts_.insert(clip->shot->shotUUID(), ShootDayClips::sceneNumbersOfShots(
                                                       *production_, {clip->shot->shotUUID()},
                                                       production_->totalEpisodes() >= 2, QStringLiteral(","))
                                                       .value(clip->shot->shotUUID()));
    clipsChanged({i});
}

// The number of rows stays the same, so no insert or remove is announced. Going through
// clipsChanged() without a column renews the marks, the height and the drawing.
void ShootDayClipRowsModel::replaceClipAt(int i, const std::shared_ptr<CompleteClip> &clip)
{
    if (i < 0 || i >= clips_.size())
        return;
    clips_[i] = clip;
    clipsChanged({i});
}

// Writes one line per clip, the kind, a colon and the clip's uuid, as in CompleteClipShot:uuid.
// Rows that are not clips, the search row among them, are left out, so the text can be empty.
QString ShootDayClipRowsModel::pasteboardTextForRows(const QList<int> &rows) const
{
    const QString kind =
        tableKind_ == Slates ? QStringLiteral("CompleteClipShot") : QStringLiteral("CompleteClipWildTrack");
    QStringList lines;
    for (const int row : rows)
        if (row >= 1 && row <= clips_.size())
            lines << QStringLiteral("%1:%2").arg(kind, clips_.at(row - 1)->completeClipUUID);
    return lines.join(QLatin1Char('\n'));
}

// Gives null for the search row and for rows outside the list, so callers have to test the result.
std::shared_ptr<CompleteClip> ShootDayClipRowsModel::clipAtRow(int row) const
{
    return row >= 1 && row <= clips_.size() ? clips_.at(row - 1) : nullptr;
}

// One more than the clips, for the search row, so an empty list still has one row. A valid parent
// has no children, as Qt expects of a flat table.
int ShootDayClipRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(clips_.size()) + 1;
}

int ShootDayClipRowsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(identifiers().size());
}

// Gives the place of the stored value among the items of comboItems(), or -1 if the record is
// missing or its value is not on offer. The two methods must keep the same order, or a cell would
// show another item's title.
int ShootDayClipRowsModel::lookupIndex(const CompleteClip &clip, const QString &identifier) const
{
    if (identifier == QLatin1String("clipStatus")) {
        // Stored "Active", "Circle", "Hold" or "Ignore" in every language.
        return clip.clip ? int(TakeTableModel::clipStatuses().indexOf(clip.clip->clipStatus())) : -1;
    }
    if (identifier == QLatin1String("shotType")) {
        if (!clip.shot)
            return -1;
        // Letter case is ignored, so a stored "RETAKE" gives 1 just as "Retake" does.
        for (qsizetype i = 0; i < shotTypes().size(); ++i)
            if (clip.shot->shotType().compare(shotTypes().at(i), Qt::CaseInsensitive) == 0)
                return int(i);
        return -1;
    }
    const TakeTableModel::LookupColumn *lookup = TakeTableModel::lookupColumn(identifier);
    if (!lookup)
        return -1;
    bool present = false;
    // present tells a missing record apart from a record with no value chosen; hasHolder() uses
    // the same test.
    const QString uuid = TakeTableModel::storedLookupUUID(clip, *lookup, &present);
    if (!present)
        return -1;
    return lookupIndexes_.value(identifier).value(uuid, -1);
}

QString ShootDayClipRowsModel::lookupTitle(const QString &identifier, int index) const
{
    const QStringList items = comboItems(identifier, false);
    return index >= 0 && index < items.size() ? items.at(index) : QString();
}

// In a data row the camera type is plain text, so it has items for the search row only. Statuses
// are localized for display, while lookupIndex() compares the stored words; the shared order links
// the two.
QStringList ShootDayClipRowsModel::comboItems(const QString &identifier, bool searchRow) const
{
    if (identifier == QLatin1String("clipStatus")) {
        QStringList items;
        for (const QString &status : TakeTableModel::clipStatuses())
            items << localized(status.toUpper());
        return items;
    }
    if (identifier == QLatin1String("shotType"))
        return shotTypes();
    if (identifier == QLatin1String("cameraTypeDescription") && !searchRow)
        return {};
    QStringList items;
    for (const auto &item : lookupItems_.value(identifier))
        items << fieldValue(*item, QStringLiteral("Title")).toString();
    return items;
}

// Tells whether the record that stores this column's value exists for the clip. Editing, check
// boxes and combo texts depend on it, and checkState() reads the record's flags on the strength of
// it. Columns not claimed by an earlier test are taken to belong to the clip record.
bool ShootDayClipRowsModel::hasHolder(const CompleteClip &clip, const QString &identifier) const
{
    if (identifier == QLatin1String("vfx") || identifier == QLatin1String("vfxNotes"))
        return bool(clip.cameraSetting);
    // Decided before the camera setting fields below, because a wild track has its description in
    // the shot and the other tables have it in the camera setting.
    if (identifier == QLatin1String("shotDescription"))
        return tableKind_ == WildTracks ? bool(clip.shot) : bool(clip.cameraSetting);
    if (!TakeTableEdits::cameraSettingFieldForColumn(identifier).isEmpty())
        return bool(clip.cameraSetting);
    if (identifier == QLatin1String("shotType"))
        return bool(clip.shot);
    if (const TakeTableModel::LookupColumn *lookup = TakeTableModel::lookupColumn(identifier)) {
        bool present = false;
        TakeTableModel::storedLookupUUID(clip, *lookup, &present);
        return present;
    }
    return bool(clip.clip);
}

// An invalid value means that no box is drawn, which differs from an unchecked one.
QVariant ShootDayClipRowsModel::checkState(const CompleteClip &clip, const QString &identifier) const
{
    const bool holder = hasHolder(clip, identifier);
    // An editable row without the record shows no box; a read-only row shows its state.
    if (!holder && rowEditable())
        return {};
    bool on = false;
    if (holder) {
        if (identifier == QLatin1String("vfx"))
            on = clip.cameraSetting->vFXFlag();
        else if (identifier == QLatin1String("mos"))
            on = clip.clip->mOSFlag();
        else if (identifier == QLatin1String("takeComplete"))
            on = clip.clip->takeComplete();
        else if (identifier == QLatin1String("tailSticks"))
            on = clip.clip->tailSlate();
    }
    return on ? Qt::Checked : Qt::Unchecked;
}

// How a data row's text is found for a column, worked out once per column identifier: the rows ask it for
// every cell they measure and show, so a cell costs no chain of name comparisons nor a column looked up by
// name.
struct ShootDayClipRowsModel::ColumnSource {
    enum Special {
        None,
        ShotSettings,
        OpenShot,
        ShotEpisode,
        CameraTypeDescription,
        DisplayTakeNumber,
        Scenes,
        CameraRoll,
        SoundRoll,
        Setup,
        ShowPhotos,
        ShotDescription,
    } special = None;
    bool combo = false;
    bool settingField = false;
    // Stays -1 until a schema column is set, and textOfColumn() turns a negative number into an
    // empty text.
    int settingColumn = -1; // of the camera setting
    enum ClipText { ClipField, RecordedTime, StartDateTime, EndDateTime } clipText = ClipField;
    bool clipField = false;
    int clipColumn = -1; // of the clip
};

namespace {

using ColumnSource = ShootDayClipRowsModel::ColumnSource;

// Tries the special columns first, then combos, camera setting fields and clip fields, and stops
// at the first match. dataText() tests the results in that same order. The answer is cached by
// name for tables of every kind, so nothing that depends on the table kind may be settled here;
// shotDescription is special for that reason.
ColumnSource resolvedColumnSource(const QString &column)
{
    static const QHash<QString, ColumnSource::Special> specials{
        {QStringLiteral("shotSettings"), ColumnSource::ShotSettings},
        {QStringLiteral("openShot"), ColumnSource::OpenShot},
        {QStringLiteral("shotEpisode"), ColumnSource::ShotEpisode},
        {QStringLiteral("cameraTypeDescription"), ColumnSource::CameraTypeDescription},
        {QStringLiteral("displayTakeNumber"), ColumnSource::DisplayTakeNumber},
        {QStringLiteral("scenes"), ColumnSource::Scenes},
        {QStringLiteral("cameraRoll"), ColumnSource::CameraRoll},
        {QStringLiteral("soundRoll"), ColumnSource::SoundRoll},
        {QStringLiteral("setup"), ColumnSource::Setup},
        {QStringLiteral("showPhotos"), ColumnSource::ShowPhotos},
        {QStringLiteral("shotDescription"), ColumnSource::ShotDescription},
    };
    ColumnSource source;
    source.special = specials.value(column, ColumnSource::None);
    if (source.special != ColumnSource::None)
        return source;
    source.combo = ShootDayClipRowsModel::cellKind(column, false) == comboCell;
    if (source.combo)
        return source;
    const QString settingField = TakeTableEdits::cameraSettingFieldForColumn(column);
    if (!settingField.isEmpty()) {
        source.settingField = true;
        source.settingColumn = CameraSetting::staticSchema().columnNumber(settingField);
        return source;
    }
    if (column == QLatin1String("recordedTime")) {
        source.clipText = ColumnSource::RecordedTime;
    } else if (column == QLatin1String("startDateTime")) {
        source.clipText = ColumnSource::StartDateTime;
    } else if (column == QLatin1String("endDateTime")) {
        source.clipText = ColumnSource::EndDateTime;
    } else if (const QString field = TakeTableModel::clipTextFieldForColumn(column); !field.isEmpty()) {
        source.clipField = true;
        source.clipColumn = Clip::staticSchema().columnNumber(field);
    }
    return source;
}

} // namespace

// The map holds one entry per column name, filled on first use. setMeasure() stores pointers to
// these entries, so the container must not move them when it grows; a QHash would not promise
// that.
const ShootDayClipRowsModel::ColumnSource &ShootDayClipRowsModel::columnSource(const QString &column)
{
    // (a map whose entries stay where they are: the measured columns keep their sources)
    thread_local std::unordered_map<QString, ColumnSource> known;
    auto source = known.find(column);
    if (source == known.end())
        source = known.emplace(column, resolvedColumnSource(column)).first;
    return source->second;
}

namespace {

QString textOfColumn(const Record &record, int column)
{
    return column >= 0 ? record.textAt(column) : QString();
}

} // namespace

QString ShootDayClipRowsModel::dataText(qsizetype index, const QString &column) const
{
    return dataText(index, column, columnSource(column));
}

// Takes a clip index from 0, unchecked, so callers must pass one inside the list. The text is the
// one shown, marks included, and data() goes around it when an editor needs a stored roll.
QString ShootDayClipRowsModel::dataText(qsizetype index, const QString &column,
                                        const ColumnSource &source) const
{
    const CompleteClip &c = *clips_.at(index);
    const int row = int(index) + 1;
    switch (source.special) {
    case ColumnSource::ShotSettings:
        return rowEditable() ? QStringLiteral("Modify") : QString();
    // The first data row counts as a start whatever the marks say, so the top of the table shows
    // its slate. Later rows of the same slate stay blank.
    case ColumnSource::OpenShot: {
        // The slate stands where a new slate starts: by its text, and in the slate tables also by episode.
        const bool starts =
            tableKind_ == Slates ? marks_.startsSlateOrEpisode(index) : marks_.startsSlate(index);
        return row == 1 || starts ? (c.shot ? c.shot->slates() : QString()) : QString();
    }
    case ColumnSource::ShotEpisode:
        return c.shot && !c.shot->episodeUUID().isEmpty() ? episodeNumbers_.value(c.shot->episodeUUID())
                                                          : QString();
    case ColumnSource::CameraTypeDescription:
        return c.camera ? c.camera->cameraTypeTitle() : QString();
    case ColumnSource::DisplayTakeNumber:
        return marks_.takeNumberText(c, index);
    case ColumnSource::Scenes:
        return c.shot ? sceneTexts().value(c.shot->shotUUID()) : QString();
    // Without a roll, the time decides: 0 or no clip record gives "N/A", a positive time gives "?"
    // for a roll still to be named, and a negative time leaves the cell blank. colorsAt() tests
    // the same cases and should change along with this.
    case ColumnSource::CameraRoll: {
        if (!c.cameraRoll) {
            const double time = c.clip ? c.clip->recordedTime() : 0;
            return time == 0 ? QStringLiteral("N/A") : time > 0 ? QStringLiteral("?") : QString();
        }
        return c.cameraRoll->rollNumber();
    }
    // The mos flag comes before any stored roll, so a clip with roll "12" and the flag set shows
    // "mos". An unrecorded clip shows its roll, or "N/A" if it has none. With a time other than 0
    // and no roll, "?" shows in the first row or for a positive time; a negative time further down
    // gives a blank.
    case ColumnSource::SoundRoll: {
        if (!c.clip)
            return QStringLiteral("N/A");
        const QString roll = c.clip->soundRoll();
        if (c.clip->mOSFlag())
            return QStringLiteral("mos");
        if (c.clip->recordedTime() == 0)
            return roll.isEmpty() ? QStringLiteral("N/A") : roll;
        if (roll.isEmpty() && (row == 1 || c.clip->recordedTime() > 0))
            return QStringLiteral("?");
        return roll;
    }
    case ColumnSource::Setup:
        return marks_.setupText(c);
    case ColumnSource::ShowPhotos:
        return TakePhotoStates::titleForState(photoState(c));
    case ColumnSource::ShotDescription:
        if (tableKind_ == WildTracks)
            return c.shot ? c.shot->description() : QString();
        return c.cameraSetting ? c.cameraSetting->shotDescription() : QString();
    case ColumnSource::None:
        break;
    }
    if (source.combo) {
        // A blank cell where an editable row has nothing to pick.
        if (!hasHolder(c, column))
            return {};
        return lookupTitle(column, lookupIndex(c, column));
    }
    if (source.settingField)
        return c.cameraSetting ? textOfColumn(*c.cameraSetting, source.settingColumn) : QString();
    // From here on the text comes from the clip record, which a row may lack.
    if (!c.clip)
        return {};
    switch (source.clipText) {
    case ColumnSource::RecordedTime:
        return stringWithMinSecHundredths(c.clip->recordedTime());
    // The stored text as it stands, in the locale's short date; a text that does not read shows as stored.
    case ColumnSource::StartDateTime:
        return edits_.displayDateTime(c.clip->startDateTime());
    case ColumnSource::EndDateTime:
        return edits_.displayDateTime(c.clip->endDateTime());
    case ColumnSource::ClipField:
        break;
    }
    return source.clipField ? textOfColumn(*c.clip, source.clipColumn) : QString();
}

// Row 0 gives the criteria as text: a combo criterion is kept as an index and looked up, with -1
// for nothing chosen, and a text one is shown as typed. Check boxes have no text.
QString ShootDayClipRowsModel::textAt(int row, const QString &identifier) const
{
    if (row == 0) {
        if (identifier == QLatin1String("shotSettings"))
            return searchRowActive_ ? QStringLiteral("Search") : QString();
        const QString kind = cellKind(identifier, true);
        if (kind == comboCell) {
            const int item = criteria_.value(identifier, -1).toInt();
            const QStringList items = comboItems(identifier, true);
            return item >= 0 && item < items.size() ? items.at(item) : QString();
        }
        return kind == textCell ? criteria_.value(identifier).toString() : QString();
    }
    if (row < 1 || row > clips_.size())
        return {};
    return dataText(row - 1, identifier);
}

// Works out the row's colour first and then lets the two roll columns replace it. An invalid
// colour means that the cell is not painted.
ShootDayClipRowsModel::CellColors ShootDayClipRowsModel::colorsAt(int row, const QString &column) const
{
    const auto paint = [](const QString &name, QColor text = {}) {
        return CellColors{namedColor(name), text};
    };
    if (row == 0) {
        if (column == QLatin1String("shotSettings"))
            return searchRowActive_ ? CellColors{} : paint(korvaneDisabledSearch);
        return paint(searchRowActive_ ? korvaneBlue : korvaneDisabledSearch);
    }
    if (row < 1 || row > clips_.size())
        return {};
    // The selected wild-track row is marked in its fixed table's first column.
    if (tableKind_ == WildTracks && row == selectedRow_ && column == QLatin1String("shotSettings"))
        return CellColors{QColor(0x0A, 0x5F, 0xD6), {}};
    // Buttons of data rows keep their own face.
    if (column == QLatin1String("shotSettings") || column == QLatin1String("openShot") ||
        column == QLatin1String("showPhotos"))
        return {};
    const qsizetype index = row - 1;
    const CompleteClip &c = *clips_.at(index);
    const bool circled = c.clip && c.clip->clipStatus() == QLatin1String("Circle");
    // The first match wins: selection, then not recorded, then a circled take number, then the
    // start of a slate. The take number of a circled clip is left out of the selection colour, so
    // it stays green in a selected row if the clip was recorded.
    CellColors pass;
    if (tableKind_ == Slates && row == selectedRow_ &&
        !(circled && column == QLatin1String("displayTakeNumber")))
        pass = paint(korvaneBlue, Qt::white);
    else if (!recorded(c) && !(c.clip && c.clip->recordedTime() < 0))
        pass = paint(korvaneYellow);
    else if (circled && column == QLatin1String("displayTakeNumber"))
        pass = paint(korvaneGreen);
    else if (row == 1 || marks_.startsSlateOrEpisode(index))
        pass = paint(newSlateColor);
    const double time = c.clip ? c.clip->recordedTime() : 0;
    // Each path in this block returns, so the camera roll cell ignores the row's colour, even the
    // selection's.
    if (column == QLatin1String("cameraRoll")) {
        if (!c.cameraRoll && time == 0)
            return paint(korvaneYellow);
        if (!c.cameraRoll && time > 0)
            return paint(korvaneRed);
        if (row == 1 || marks_.startsCameraRoll(index))
            return paint(korvaneOrange);
        return marks_.startsSlate(index) ? paint(newSlateColor) : CellColors{};
    }
    if (column == QLatin1String("soundRoll")) {
        if (!c.clip)
            return paint(korvaneYellow);
        // Tested before the time and the empty roll, just as dataText() lets "mos" win over both.
        if (c.clip->mOSFlag())
            return paint(korvaneOrange);
        if (time == 0)
            return paint(korvaneYellow);
        if (c.clip->soundRoll().isEmpty() && (row == 1 || time > 0))
            return paint(korvaneRed);
        if (row == 1 || marks_.startsSoundRoll(index))
            return paint(korvaneOrange);
    }
    // A sound roll cell gets here when none of its own cases applies, and then takes the row's
    // colour like other cells.
    return pass;
}

// Covers check boxes as well as text and combos; flags() tells them apart. Buttons are not edited,
// and a cell whose record is missing has nowhere to store a value.
bool ShootDayClipRowsModel::isEditable(int row, const QString &column) const
{
    if (row == 0)
        return searchRowActive_ && column != QLatin1String("shotSettings");
    if (row < 1 || row > clips_.size() || !rowEditable() || readOnlyColumn(column))
        return false;
    const QString kind = cellKind(column, false);
    if (kind == buttonCell)
        return false;
    return hasHolder(*clips_.at(row - 1), column);
}

QVariant ShootDayClipRowsModel::data(const QModelIndex &index, int role) const
{
    // A row equal to the number of clips is valid, as row 0 is the search row and the last clip
    // stands in that row. The reads at row - 1 below rest on this test.
    if (!index.isValid() || index.row() > clips_.size() || index.column() >= columnCount())
        return {};
    const QString &column = identifiers().at(index.column());
    const int row = index.row();
    const bool searchRow = row == 0;
    const QString kind = cellKind(column, searchRow);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (kind == checkBoxCell)
            return {};
        // A recorded clip with no sound roll shows "?", but its editor opens empty. Otherwise the
        // mark could be saved as if it were a roll number.
        if (!searchRow && role == Qt::EditRole) {
            // The stored value, not the marks shown over it.
            const CompleteClip &c = *clips_.at(row - 1);
            if (column == QLatin1String("cameraRoll"))
                return c.cameraRoll ? c.cameraRoll->rollNumber() : QString();
            if (column == QLatin1String("soundRoll"))
                return c.clip ? c.clip->soundRoll() : QString();
        }
        return textAt(row, column);
    case Qt::CheckStateRole:
        if (kind != checkBoxCell)
            return {};
        if (searchRow)
            return criteria_.value(column).toBool() ? Qt::Checked : Qt::Unchecked;
        return checkState(*clips_.at(row - 1), column);
    case Qt::BackgroundRole: {
        const QColor colour = colorsAt(row, column).background;
        return colour.isValid() ? QVariant(colour) : QVariant();
    }
    case Qt::ForegroundRole: {
        const CellColors colours = colorsAt(row, column);
        // A painted cell with no text colour of its own gets black text, and an unpainted one
        // leaves the choice to the view.
        if (colours.text.isValid())
            return colours.text;
        return colours.background.isValid() ? QVariant(QColor(Qt::black)) : QVariant();
    }
    case Qt::TextAlignmentRole:
        return int((leftAligned(column) ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter);
    // The search row has no clip, so a 0 stands where the clip's uuid would be, as in
    // kind|0|scenes.
    case TakeTableModel::CellIdentifierRole:
        return searchRow
                   ? QStringLiteral("%1|0|%2").arg(tableKind_).arg(column)
                   : TakeTableCellIdentifier::make(tableKind_, clips_.at(row - 1)->completeClipUUID, column);
    case TakeTableModel::CellKindRole:
        return kind;
    case TakeTableModel::ComboItemsRole:
        return kind == comboCell ? QVariant(comboItems(column, searchRow)) : QVariant();
    case TakeTableModel::ComboIndexRole:
        if (kind != comboCell)
            return -1;
        return searchRow ? criteria_.value(column, -1).toInt() : lookupIndex(*clips_.at(row - 1), column);
    // The photo button of a data row is live only if there is a photo state to show, and a failed
    // read counts as none. Other cells answer true.
    case TakeTableModel::ButtonEnabledRole:
        if (column == QLatin1String("showPhotos") && !searchRow)
            return photoState(*clips_.at(row - 1)) != TakePhotoStates::State::None;
        return true;
    // Selection colours come from colorsAt(), so the view is told not to paint its own over them.
    case TakeTableModel::PaintsOwnSelectionRole:
        return true;
    default:
        return {};
    }
}

// A cell that flags() does not offer for editing or checking is refused before anything is stored.
bool ShootDayClipRowsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.column() >= columnCount() ||
        !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    const QString &column = identifiers().at(index.column());
    const QString kind = cellKind(column, index.row() == 0);
    // Stored by cell kind, to match how textAt() and data() read it: a bool for a check box, an
    // item index for a combo, the text for the rest. A role that fits none of these is refused and
    // nothing changes.
    if (index.row() == 0) {
        // A criterion, kept until row 0 is read again.
        if (role == Qt::CheckStateRole && kind == checkBoxCell)
            criteria_.insert(column, value.toInt() == Qt::Checked);
        else if (role == Qt::EditRole && kind == comboCell)
            criteria_.insert(column, value.toInt());
        else if (role == Qt::EditRole || role == TakeTableModel::TypedTextRole)
            criteria_.insert(column, value.toString());
        else
            return false;
        Q_EMIT dataChanged(index, index);
        return true;
    }
    if (!handler_)
        return false;
    // The handler gets the cell's identifier instead of its row, and its answer becomes the
    // result. No change is announced here, so the new value shows once the model is told through
    // clipsChanged() or a similar call.
    return handler_(data(index, TakeTableModel::CellIdentifierRole).toString(), value, role);
}

QVariant ShootDayClipRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    return localized(columnTitle(identifiers().at(section)));
}

// Data rows can be dragged and the search row cannot. An editable check box gets the checkable
// flag in place of the editable one, so a click toggles it and no text editor opens.
Qt::ItemFlags ShootDayClipRowsModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || index.row() > clips_.size())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.row() > 0)
        f |= Qt::ItemIsDragEnabled;
    const QString &column = identifiers().at(index.column());
    if (isEditable(index.row(), column)) {
        if (cellKind(column, index.row() == 0) == checkBoxCell)
            f |= Qt::ItemIsUserCheckable;
        else
            f |= Qt::ItemIsEditable;
    }
    return f;
}

QStringList ShootDayClipRowsModel::mimeTypes() const
{
    return {CompleteClipsMimeType};
}

// A selection lists one index per cell, so the rows are gathered once each, in the order they
// come. A selected search row drops out in pasteboardTextForRows(). As Qt has it, the caller takes
// ownership of the returned object.
QMimeData *ShootDayClipRowsModel::mimeData(const QModelIndexList &indexes) const
{
    QList<int> rows;
    for (const QModelIndex &index : indexes)
        if (!rows.contains(index.row()))
            rows << index.row();
    auto *data = new QMimeData;
    data->setData(CompleteClipsMimeType, pasteboardTextForRows(rows).toUtf8());
    return data;
}
