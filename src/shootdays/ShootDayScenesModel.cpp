/*
 * Feeds the scene rows to a pair of tables: data() sends each role to textAt, colorAt or a check
 * state, and columns are told apart by identifier strings. The scene list is the owner's, held by
 * reference, so reload has to follow a change to it, to remeasure the heights and drop the cached
 * day facts. Those facts are filled lazily, when the first cell that needs them calls
 * fillDayTexts, which queries the shots of all listed scenes at once. Today's eighths are pushed
 * in from outside, after reload, which empties them.
 */
#include "shootdays/ShootDayScenesModel.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/NamedColors.h"
#include "platform/data/Production.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/SceneCredited.h"
#include "platform/data/records/StripBoard.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/util/DateUtil.h"
#include "platform/util/StringUtil.h"
#include "shot/TakeTableModel.h"
#include "ui/Alerts.h"

#include <QTimer>

namespace {

// The order here is the column order of the model, and the leading fixedColumnCount() entries go
// to the fixed table. The strings have to match those compared in textAt, data and titleOf, which
// know a column only by its identifier.
const QStringList &identifiers()
{
    static const QStringList columns{
        "sceneNumber",     "episode",     "sceneHeading",     "pageNumber",           "newToday",
        "shootDayStarted", "creditScene", "shootDayCredited", "scriptedPages",        "creditedPages",
        "remainingPages",  "todayPages",  "oweInserts",       "estimatedRunningTime", "actualRunningTime",
        "variance"};
    return columns;
}

QString titleOf(const QString &column)
{
    // The titles are kept untranslated in the static table; headerData localises them each time it
    // is asked.
    static const QHash<QString, QString> titles{{"sceneNumber", "Scene"},
                                                {"episode", "Episode"},
                                                {"sceneHeading", "Heading"},
                                                {"pageNumber", "Page"},
                                                {"newToday", "New"},
                                                {"shootDayStarted", "Started"},
                                                {"creditScene", ""},
                                                {"shootDayCredited", "Credited Day"},
                                                {"scriptedPages", "Pages"},
                                                {"creditedPages", "Credited"},
                                                {"remainingPages", "Remaining"},
                                                {"todayPages", "Today"},
                                                {"oweInserts", "Owe Inserts"},
                                                {"estimatedRunningTime", "ERT"},
                                                {"actualRunningTime", "ART"},
                                                {"variance", "Variance"}};
    return titles.value(column);
}

bool isCheckColumn(const QString &column)
{
    return column == QLatin1String("newToday") || column == QLatin1String("oweInserts");
}

} // namespace

ShootDayScenesModel::ShootDayScenesModel(RecordList<Scene> &scenes, QObject *parent)
    : QAbstractTableModel(parent), scenes_(scenes)
{
}

const QStringList &ShootDayScenesModel::columnIdentifiers()
{
    return identifiers();
}

int ShootDayScenesModel::fixedColumnCount()
{
    // Scene number and episode, the first two identifiers, stay in view while the other columns
    // scroll.
    return 2;
}

int ShootDayScenesModel::columnOf(const QString &identifier)
{
    // An unknown identifier gives -1, which index() turns into an invalid index.
    return int(identifiers().indexOf(identifier));
}

void ShootDayScenesModel::setEditRight(bool right)
{
    if (right == editRight_)
        return;
    editRight_ = right;
    const int column = columnOf(QStringLiteral("creditScene"));
    // Without rows the last index would be row -1 and so invalid, hence the test. Only the credit
    // column is announced, because the right changes no text elsewhere.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, column), index(rowCount() - 1, column));
}

void ShootDayScenesModel::setMeasure(const QFont &font, qreal headingWidth, int rowHeight)
{
    font_ = font;
    headingWidth_ = headingWidth;
    rowHeight_ = rowHeight;
    // measuredHeight reads the three values stored above, so they are set first. The vector gets
    // one entry per scene, which reloadScene relies on when it writes by row.
    heights_.assign(size_t(scenes_.size()), rowHeight_);
    for (int i = 0; i < scenes_.size(); ++i)
        heights_[size_t(i)] = measuredHeight(i);
    Q_EMIT rowHeightsChanged();
}

// The height a row needs for its wrapped heading, never below the table's own row height. An empty
// heading, or a column width not yet known, counts as no text.
int ShootDayScenesModel::measuredHeight(int row) const
{
    const QString heading = scenes_.at(row)->sceneHeading();
    const qreal text =
        heading.isEmpty() || headingWidth_ <= 0 ? 0 : heightInWidthWithFont(heading, headingWidth_, font_);
    // With a row height of 20, a heading 30.2 high gives 31 + 2 = 33 and a row of 37. A one-line
    // heading of 16 is raised to 25, which still exceeds 20, so its row is 29; with a row height
    // of 25 it would stay 25.
    const int h = std::max(25, int(std::ceil(text)) + 2);
    return h > rowHeight_ ? h + 4 : rowHeight_;
}

int ShootDayScenesModel::heightOfRow(int row) const
{
    // A row not measured yet, or out of range, gets the plain row height instead of an access past
    // the vector.
    return row >= 0 && size_t(row) < heights_.size() ? heights_[size_t(row)] : rowHeight_;
}

void ShootDayScenesModel::setEighthsToday(const QHash<QString, qint64> &eighths)
{
    // Keyed by scene UUID; a scene missing from the hash shows as zero eighths in textAt.
    eighthsToday_ = eighths;
    const int column = columnOf(QStringLiteral("todayPages"));
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, column), index(rowCount() - 1, column));
}

void ShootDayScenesModel::fillDayTexts() const
{
    // Read once per fill, when a row first shows them.
    if (dayTextsRead_)
        return;
    // Set before the query, so a failing read is not repeated, with its alert, for each cell
    // painted. Only reload or reloadScene allows another attempt.
    dayTextsRead_ = true;
    shotScenes_.clear();
    newToday_.clear();
    if (!production_ || !day_)
        return;
    try {
        readNewToday();
    } catch (const std::exception &error) {
        // Never from inside a cell: once, when the table has done.
        QTimer::singleShot(0, const_cast<ShootDayScenesModel *>(this), [reason = std::string(error.what())] {
            Alerts::errorAlert(QStringLiteral("Shoot Days Window, lstScenes viewForTableColumn: newToday"),
                               std::runtime_error(reason));
        });
    }
}

// Fills shotScenes_ with the scenes that have a shot, and newToday_ with those left over once the
// scenes shot on an earlier date are taken out. A scene without shots therefore counts as new.
// newToday_ is filled last, so it stays empty if the query throws.
void ShootDayScenesModel::readNewToday() const
{
    const QString today = day_->stripBoardDayUUID();
    // An empty list would leave the IN clause without a placeholder.
    if (scenes_.isEmpty())
        return;
    // Which day each shot of the day's scenes lies on: a scene is new today when no shot of it (by the
    // scene's own key, so scene 5 of one episode says nothing of another's) lies on an earlier day.
    QStringList marks;
    QVariantList keys;
    for (const auto &scene : std::as_const(scenes_)) {
        // One placeholder per key, appended together so that their counts agree for bindAll.
        marks << QStringLiteral("?");
        keys << scene->sceneUUID();
    }
    // Each day's date from its block's phase start and its place in the phase, each block read once.
    Statement st = production_->database()->prepare(
        QStringLiteral(
            "SELECT DISTINCT ss.SceneUUID, s.StripBoardDayUUID, d.StripBoardUUID, d.PhaseDayNumber "
            "FROM tblShotScene ss "
            "JOIN tblShot s ON s.ShotUUID = ss.ShotUUID AND s.DeletedFlag = 0 "
            "LEFT JOIN tblStripBoardDay d ON d.StripBoardDayUUID = s.StripBoardDayUUID AND "
            "d.DeletedFlag = 0 "
            "WHERE ss.DeletedFlag = 0 AND ss.SceneUUID IN (%1)")
            .arg(marks.join(QLatin1Char(','))));
    st.bindAll(keys);
    QHash<QString, QDate> starts; // by block
    const auto startOf = [&](const QString &board) {
        // A block without a record or start date is remembered too, as an invalid date, so it is
        // not looked up again for its other shots.
        auto known = starts.constFind(board);
        if (known == starts.constEnd()) {
            const auto record = production_->getStripBoardForUUID(board);
            known =
                starts.insert(board, record ? production_->phaseStartDateForStripBoard(*record) : QDate());
        }
        return *known;
    };
    const QDate date = production_->dateForStripBoardDayUUID(today);
    QSet<QString> earlier;
    while (st.step()) {
        const QString scene = st.text(0);
        // Comes before the skips below: a shot with no day, or with a deleted one, still makes its
        // scene a shot scene. The LEFT JOIN keeps such rows for this purpose.
        shotScenes_.insert(scene);
        const QString shotDay = st.text(1);
        // A null block means the day's row was not found by the join. If today has no valid date,
        // nothing can be earlier and all scenes end up new.
        if (shotDay.isEmpty() || shotDay == today || st.isNull(2) || !date.isValid())
            continue;
        const QDate start = startOf(st.text(2));
        // Phase days count from 1, so a block starting on 3 June has its day 4 on 6 June, three
        // days added. The comparison is strict: another day on the same date does not make a scene
        // old.
        if (start.isValid() && start.addDays(st.integer(3) - 1) < date)
            earlier.insert(scene);
    }
    for (const auto &scene : std::as_const(scenes_))
        if (!earlier.contains(scene->sceneUUID()))
            newToday_.insert(scene->sceneUUID());
}

// The title and unit of a day, cached by UUID because many rows may name the same day. A day that
// can't be found is cached as an empty text, so it is not asked for again until reload clears the
// cache.
QString ShootDayScenesModel::dayText(const QString &stripBoardDayUUID) const
{
    if (stripBoardDayUUID.isEmpty() || !production_)
        return {};
    auto known = dayTexts_.constFind(stripBoardDayUUID);
    if (known == dayTexts_.constEnd()) {
        const auto day = production_->getStripBoardDayForUUID(stripBoardDayUUID);
        known = dayTexts_.insert(
            stripBoardDayUUID,
            day ? QStringLiteral("%1 - %2").arg(day->title(),
                                                production_->unitTitleForStripBoardDayUUID(stripBoardDayUUID))
                : QString());
    }
    return *known;
}

void ShootDayScenesModel::reload(const std::shared_ptr<StripBoardDay> &day)
{
    beginResetModel();
    day_ = day;
    eighthsToday_.clear();
    dayTextsRead_ = false;
    dayTexts_.clear();
    // Resized inside the reset, so that views asking again after endResetModel find a height for
    // each scene.
    heights_.assign(size_t(scenes_.size()), rowHeight_);
    for (int i = 0; i < scenes_.size(); ++i)
        heights_[size_t(i)] = measuredHeight(i);
    endResetModel();
    // Sent after the reset has ended, when the views have the new rows and their heights can be
    // applied.
    Q_EMIT rowHeightsChanged();
}

void ShootDayScenesModel::reloadScene(int row)
{
    if (row < 0 || row >= scenes_.size())
        return;
    // A shot may have been added or moved, so the next cell that needs them reads the shot facts
    // of all scenes again. The day texts in dayTexts_ are kept.
    dayTextsRead_ = false;
    heights_[size_t(row)] = measuredHeight(row);
    Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
    Q_EMIT rowHeightsChanged();
}

QString ShootDayScenesModel::textAt(int row, const QString &column) const
{
    if (row < 0 || row >= scenes_.size())
        return {};
    const Scene &scene = *scenes_.at(row);
    if (column == QLatin1String("sceneNumber"))
        return scene.sceneNumber();
    if (column == QLatin1String("episode")) {
        // The episode is asked of the production on each call, not held in a cache here like the
        // day texts.
        if (scene.episodeUUID().isEmpty() || !production_)
            return {};
        const auto episode = production_->getEpisodeForUUID(scene.episodeUUID());
        return episode ? episode->episodeNumber() : QString();
    }
    if (column == QLatin1String("sceneHeading"))
        return scene.sceneHeading();
    if (column == QLatin1String("pageNumber"))
        return scene.scriptPageNumber();
    if (column == QLatin1String("shootDayStarted"))
        return (fillDayTexts(), shotScenes_).contains(scene.sceneUUID())
                   ? dayText(scene.stripBoardDayShootingStartedUUID())
                   : QString();
    if (column == QLatin1String("creditScene"))
        return editRight_ ? localized(QStringLiteral("Credit")) : QString();
    if (column == QLatin1String("shootDayCredited"))
        return dayText(scene.stripBoardDayCreditedUUID());
    if (column == QLatin1String("scriptedPages"))
        return stringWithPages(scene.scriptedEighths());
    if (column == QLatin1String("creditedPages"))
        return stringWithPages(scene.totalEighthsCredited());
    if (column == QLatin1String("remainingPages"))
        return stringWithPages(scene.scriptedEighths() - scene.totalEighthsCredited());
    if (column == QLatin1String("todayPages"))
        return stringWithPages(eighthsToday_.value(scene.sceneUUID()));
    if (column == QLatin1String("estimatedRunningTime"))
        return stringWithMinSec(scene.estimatedRunningTime());
    if (column == QLatin1String("actualRunningTime"))
        return stringWithMinSec(qint64(scene.totalSecondsCredited()));
    // Credited time less estimated time, so 90 seconds against an estimate of 120 gives -30, and a
    // positive figure means the scene ran long.
    if (column == QLatin1String("variance"))
        return stringWithMinSec(
            qint64(float(scene.totalSecondsCredited()) - float(scene.estimatedRunningTime())));
    return {};
}

// The order of the tests decides the colour. With 12 eighths scripted and 8 credited, and no
// credited day, the row is yellow; at 12 credited the credited-day cell alone turns red, asking
// for its day, and the rest stay yellow. Once the day is set the whole row is green. An invalid
// colour means the view's own.
QColor ShootDayScenesModel::colorAt(int row, const QString &column) const
{
    if (row < 0 || row >= scenes_.size())
        return {};
    const Scene &scene = *scenes_.at(row);
    const bool creditedDay = !scene.stripBoardDayCreditedUUID().isEmpty();
    if (column == QLatin1String("shootDayCredited") && !creditedDay &&
        scene.totalEighthsCredited() >= scene.scriptedEighths())
        return namedColor(korvaneRed);
    if (creditedDay)
        return namedColor(korvaneGreen);
    if (scene.totalEighthsCredited() > 0)
        return namedColor(korvaneYellow);
    return {};
}

int ShootDayScenesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(scenes_.size());
}

int ShootDayScenesModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(identifiers().size());
}

QVariant ShootDayScenesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= scenes_.size() || index.column() >= columnCount())
        return {};
    const QString &column = identifiers().at(index.column());
    const Scene &scene = *scenes_.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        // Check columns give no text, so that only their box is drawn.
        return isCheckColumn(column) ? QVariant() : QVariant(textAt(index.row(), column));
    case Qt::CheckStateRole:
        // As in textAt, the fill has to run before newToday_ is consulted, since this may be the
        // first cell painted.
        if (column == QLatin1String("newToday"))
            return (fillDayTexts(), newToday_).contains(scene.sceneUUID()) ? Qt::Checked : Qt::Unchecked;
        if (column == QLatin1String("oweInserts"))
            return scene.oweInsertsFlag() ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::BackgroundRole: {
        const QColor colour = colorAt(index.row(), column);
        return colour.isValid() ? QVariant(colour) : QVariant();
    }
    case Qt::ForegroundRole:
        // Coloured cells get black text whatever the palette, to stay readable under a dark theme;
        // uncoloured cells keep the view's colour.
        return colorAt(index.row(), column).isValid() ? QVariant(QColor(Qt::black)) : QVariant();
    case Qt::TextAlignmentRole:
        return int((column == QLatin1String("sceneHeading") ? Qt::AlignLeft : Qt::AlignHCenter) |
                   Qt::AlignVCenter);
    case TakeTableModel::CellKindRole:
        return column == QLatin1String("creditScene") ? QStringLiteral("ButtonCell")
               : isCheckColumn(column)                ? QStringLiteral("CheckBoxCell")
                                                      : QStringLiteral("TextCell");
    case TakeTableModel::CellIdentifierRole:
        // The credit button names its scene by its row.
        return QString::number(index.row());
    case TakeTableModel::ButtonEnabledRole:
        return editRight_;
    default:
        return {};
    }
}

bool ShootDayScenesModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::CheckStateRole || !(flags(index) & Qt::ItemIsUserCheckable) ||
        !oweInserts_)
        return false;
    // The model stores nothing itself: the handler gets the row as an index into the scene list
    // and says whether the change was kept.
    const bool stored = oweInserts_(index.row(), value.toInt() == Qt::Checked);
    // Announced even when the handler refused, so the box is drawn again from the scene's flag and
    // doesn't keep a state that was not stored.
    Q_EMIT dataChanged(index, index);
    return stored;
}

Qt::ItemFlags ShootDayScenesModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Whoever has the day open may mark that a scene still owes inserts, as in the scene's own window.
    if (identifiers().at(index.column()) == QLatin1String("oweInserts"))
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant ShootDayScenesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers, other roles and sections out of range go to the base class, which also
    // keeps at() below within the list.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    return localized(titleOf(identifiers().at(section)));
}
