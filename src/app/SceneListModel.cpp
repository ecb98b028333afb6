/*
 * Supplies scene tables from an ordered scene list that can be loaded a stretch at a time, and
 * draws scene numbers as clickable buttons. A cell request goes from a model to the shared scene
 * array, which first reads as far as the wanted row, and then, for looked-up columns and some
 * state colours, to the shared cache, which fills in many rows in one go. Each model keeps its own
 * copy of the row count, so it has to be reloaded after the array changes, and stale cache entries
 * have to be forgotten before that. The button delegate knows the model only through the display
 * text and the button identifier role.
 */
#include "app/SceneListModel.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/NamedColors.h"
#include "platform/data/Production.h"
#include "platform/data/records/DayNight.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/IntExt.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/SceneCredited.h"
#include "platform/data/records/SceneLocation.h"
#include "platform/data/records/ScriptRevision.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/util/StringUtil.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <cmath>

// The array must already hold the first rows of the list, without gaps, because its size is later
// used as the position to read on from. With 64 scenes held and a total of 1000, count() gives
// 1000. With a total of 40 the 64 held win, both numbers agree, and the list counts as whole at
// once, dropping the reader.
void ShownScenes::setPartial(int total, Reader reader)
{
    total_ = std::max(total, int(scenes_.size()));
    reader_ = std::move(reader);
    if (total_ == scenes_.size())
        setWhole();
}

// Extends the array until it holds `rows` scenes from the start of the list. It needs a partial
// list, since setWhole() clears the reader.
void ShownScenes::readUpTo(qint64 rows)
{
    const qint64 had = scenes_.size();
    // Without this test a negative difference could reach the reader, and a limit of -1 means
    // reading everything.
    if (rows > had)
        reader_(scenes_, had, rows - had);
    // A list that came out shorter than counted ended in the file since it was counted.
    if (scenes_.size() < rows || scenes_.size() >= total_)
        setWhole();
}

std::shared_ptr<Scene> ShownScenes::at(int row)
{
    if (row < 0)
        return nullptr;
    // Reading always continues from the end of the array, so a jump far down also loads the rows
    // between. With 64 of 1000 read, asking for row 500 reads up to 564, that is 500 more scenes;
    // asking for row 990 stops at 1000. The sum is made in 64 bits so that a large row cannot
    // overflow.
    if (row >= scenes_.size() && isPartial() && row < total_)
        readUpTo(std::min<qint64>(total_, qint64(row) + StretchRows));
    // Checked again after reading, because the list may have ended before this row; the result is
    // then null.
    return readAt(row);
}

// Searches the read rows from the top. While the list is partial, -1 does not prove that the scene
// is absent, only that it has not been read; a caller who must know calls whole() first.
int ShownScenes::rowOfSceneUUID(const QString &sceneUUID) const
{
    for (int row = 0; row < scenes_.size(); ++row)
        if (scenes_.at(row)->sceneUUID() == sceneUUID)
            return row;
    return -1;
}

int ShownScenes::rowOfScene(const std::shared_ptr<Scene> &scene) const
{
    if (!scene)
        return -1;
    const qsizetype row = scenes_.indexOf(scene);
    return row >= 0 ? int(row) : rowOfSceneUUID(scene->sceneUUID());
}

// Reads the remainder in a single call, starting after the rows already held, so existing records
// keep their places. From then on count() follows the array's size directly.
RecordList<Scene> &ShownScenes::whole()
{
    if (isPartial()) {
        reader_(scenes_, scenes_.size(), -1);
        setWhole();
    }
    return scenes_;
}

// The result is a reference into the hash, good only until the cache next inserts or forgets
// something, so callers copy out what they need before asking again.
const SceneRowValues &SceneRowCache::valuesForRow(ShownScenes &scenes, int row)
{
    // Rows without a scene share this one empty value, so nothing is stored for them.
    static const SceneRowValues none;
    const auto scene = scenes.at(row);
    if (!scene)
        return none;
    // Values are found by scene and not by row, so they survive a reordering of the list.
    if (auto found = rows_.constFind(scene->sceneUUID()); found != rows_.constEnd())
        return found.value();
    // This row and the read rows after it that are not known yet, in one go.
    RecordList<Scene> stretch{scene};
    // Uses readAt(), so looking ahead never loads more scenes and stops at the first unread row.
    // Starting at row 0 with 64 rows read and none known, the batch is row 0 and rows 1 to 63.
    for (int next = row + 1; next < row + ShownScenes::StretchRows; ++next) {
        const auto other = scenes.readAt(next);
        if (!other)
            break;
        if (!rows_.contains(other->sceneUUID()))
            stretch << other;
    }
    workOut(stretch);
    // The lookup cannot miss, because workOut() stores an entry for each scene it is given, even
    // when there is no production.
    return rows_.find(scene->sceneUUID()).value();
}

// Works out this scene alone when it is unknown, without its neighbours. The scene must not be
// null, and the returned reference is as short-lived as that of valuesForRow().
const SceneRowValues &SceneRowCache::valuesForScene(const std::shared_ptr<Scene> &scene)
{
    if (auto found = rows_.constFind(scene->sceneUUID()); found == rows_.constEnd())
        workOut({scene});
    return rows_.find(scene->sceneUUID()).value();
}

// The kind is part of the key, as in "set|" followed by the UUID, so that the different record
// types cannot collide. An empty result is kept too: a record that was not found is not looked up
// again until forgetAll(), since forget() leaves the titles alone.
QString SceneRowCache::title(const QString &kind, const QString &uuid, const std::function<QString()> &lookUp)
{
    const QString key = kind + QLatin1Char('|') + uuid;
    auto found = titles_.constFind(key);
    if (found != titles_.constEnd())
        return found.value();
    return titles_.insert(key, lookUp()).value();
}

void SceneRowCache::workOut(const RecordList<Scene> &scenes)
{
    const auto production = production_();
    if (!production) {
        // Empty entries are stored so that the callers' lookups succeed. They stay until
        // forgotten, so a production that becomes available later shows up only after forgetAll()
        // or forget().
        for (const auto &scene : scenes)
            rows_.insert(scene->sceneUUID(), SceneRowValues());
        return;
    }
    QStringList keys;
    for (const auto &scene : scenes)
        keys << scene->sceneUUID();
    // Credited days and shots are asked for once for the whole batch, which is the reason for
    // working out rows by the stretch instead of one by one.
    const QHash<QString, QString> creditedDays = production->fullyCreditedDayUUIDsForSceneUUIDs(keys);
    const QSet<QString> withShots = production->sceneUUIDsWithShots(keys);
    const bool series = production->productionType() == Production::EpisodicSeries;
    for (const auto &scene : scenes) {
        SceneRowValues values;
        // A placeholder shows a fixed label in the revision column, and its script revision is not
        // looked up.
        if (scene->placeholderSceneFlag()) {
            values.revision = localized(QStringLiteral("Placeholder"));
        } else {
            const QString uuid = scene->scriptRevisionUUID();
            values.revision = title(QStringLiteral("revision"), uuid, [&] {
                const auto revision = production->getScriptRevisionForUUID(uuid);
                return revision ? revision->title() : QString();
            });
        }
        // An empty UUID leaves the text empty without a lookup; the next two columns do the same.
        if (const QString uuid = scene->sceneLocationUUID(); !uuid.isEmpty())
            values.set = title(QStringLiteral("set"), uuid, [&] {
                const auto location = production->getSceneLocationForUUID(uuid);
                return location ? location->title() : QString();
            });
        if (const QString uuid = scene->intExtUUID(); !uuid.isEmpty())
            values.intExt = title(QStringLiteral("intExt"), uuid, [&] {
                const auto intExt = production->getIntExtForUUID(uuid);
                return intExt ? intExt->title() : QString();
            });
        if (const QString uuid = scene->dayNightUUID(); !uuid.isEmpty())
            values.dayNight = title(QStringLiteral("dayNight"), uuid, [&] {
                const auto dayNight = production->getDayNightForUUID(uuid);
                return dayNight ? dayNight->title() : QString();
            });
        if (const auto day = creditedDays.constFind(scene->sceneUUID()); day != creditedDays.constEnd()) {
            const QString uuid = day.value();
            // Keyed by the day, so scenes credited to the same day share one lookup. A day titled
            // "12" in a unit titled "Main" gives "12-Main"; if the day's record is not found, the
            // part before the dash is empty.
            values.dayCredited = title(QStringLiteral("dayCredited"), uuid, [&] {
                const auto record = production->getStripBoardDayForUUID(uuid);
                return QStringLiteral("%1-%2").arg(record ? record->title() : QString(),
                                                   production->unitTitleForStripBoardDayUUID(uuid));
            });
        }
        values.hasShots = withShots.contains(scene->sceneUUID());
        // Outside an episodic series the episode number stays empty.
        if (series) {
            const QString uuid = scene->episodeUUID();
            values.episodeNumber = title(QStringLiteral("episode"), uuid, [&] {
                const auto episode = production->getEpisodeForUUID(uuid);
                return episode ? episode->episodeNumber() : QString();
            });
        }
        rows_.insert(scene->sceneUUID(), values);
    }
}

// The scene array and the cache are borrowed and must outlive the model. The array is used right
// here to take the first row count.
SceneListModel::SceneListModel(Kind kind, QStringList columnIdentifiers, ShownScenes *scenes,
                               SceneRowCache *cache, std::function<std::shared_ptr<Production>()> production,
                               QObject *parent)
    : QAbstractTableModel(parent), kind_(kind), columns_(std::move(columnIdentifiers)), scenes_(scenes),
      cache_(cache), production_(std::move(production)), rows_(scenes->count())
{
}

QStringList SceneListModel::currentScenesColumns()
{
    return {QStringLiteral("sceneNumber")};
}

QStringList SceneListModel::detailsColumns()
{
    return {QStringLiteral("scene"),         QStringLiteral("revision"),
            QStringLiteral("set"),           QStringLiteral("intExt"),
            QStringLiteral("dayNight"),      QStringLiteral("act"),
            QStringLiteral("continuityDay"), QStringLiteral("scriptedPages"),
            QStringLiteral("creditedPages"), QStringLiteral("remainingPages"),
            QStringLiteral("dayCredited"),   QStringLiteral("ert"),
            QStringLiteral("art"),           QStringLiteral("variance"),
            QStringLiteral("slug")};
}

QStringList SceneListModel::previousColumns()
{
    return {QStringLiteral("sceneNumber"),   QStringLiteral("scene"),  QStringLiteral("revision"),
            QStringLiteral("set"),           QStringLiteral("intExt"), QStringLiteral("dayNight"),
            QStringLiteral("scriptedPages"), QStringLiteral("slug")};
}

QStringList SceneListModel::wishListColumns()
{
    return {QStringLiteral("sceneNumber"), QStringLiteral("scene"), QStringLiteral("revision"),
            QStringLiteral("set"), QStringLiteral("scriptedPages")};
}

// An identifier missing from the table becomes its own header title. The table is built once with
// plain titles, and localized() is applied on each call.
QString SceneListModel::columnTitle(const QString &identifier)
{
    static const QHash<QString, QString> titles = {
        {QStringLiteral("sceneNumber"), QStringLiteral("Scene")},
        {QStringLiteral("scene"), QStringLiteral("Heading")},
        {QStringLiteral("revision"), QStringLiteral("Revision")},
        {QStringLiteral("set"), QStringLiteral("Set")},
        {QStringLiteral("intExt"), QStringLiteral("I/E")},
        {QStringLiteral("dayNight"), QStringLiteral("D/N")},
        {QStringLiteral("act"), QStringLiteral("Act")},
        {QStringLiteral("continuityDay"), QStringLiteral("Day")},
        {QStringLiteral("scriptedPages"), QStringLiteral("Pages")},
        {QStringLiteral("creditedPages"), QStringLiteral("Credited")},
        {QStringLiteral("remainingPages"), QStringLiteral("Remaining")},
        {QStringLiteral("dayCredited"), QStringLiteral("Day Credited")},
        {QStringLiteral("ert"), QStringLiteral("ERT")},
        {QStringLiteral("art"), QStringLiteral("ART")},
        {QStringLiteral("variance"), QStringLiteral("Variance")},
        {QStringLiteral("slug"), QStringLiteral("Slug")},
    };
    return localized(titles.value(identifier, identifier));
}

// Although const, this can load a further stretch of the shared array, so even painting a cell may
// read scenes.
std::shared_ptr<Scene> SceneListModel::sceneAt(int row) const
{
    return scenes_->at(row);
}

// In the current scenes table of an episodic series, a scene matching the criteria, itself or
// through one of its strip parts, also shows its episode: scene "12" of episode "103" becomes "12
// (103)". All others show the plain number.
QString SceneListModel::buttonTitleForRow(int row) const
{
    const auto scene = sceneAt(row);
    if (!scene)
        return QString();
    if (kind_ == Kind::CurrentScenes &&
        (scene->criteriaMatch() || !scene->stripScriptPartsWithCriteriaMatch.isEmpty())) {
        const SceneRowValues &values = cache_->valuesForRow(*scenes_, row);
        if (auto production = production_();
            production && production->productionType() == Production::EpisodicSeries)
            return QStringLiteral("%1 (%2)").arg(scene->sceneNumber(), values.episodeNumber);
    }
    return scene->sceneNumber();
}

// Columns that come from the scene itself are answered first, so the cache is consulted only for
// the looked-up ones further down.
QString SceneListModel::textForCell(int row, const QString &identifier) const
{
    const auto scene = sceneAt(row);
    if (!scene)
        return QString();
    if (identifier == QLatin1String("sceneNumber"))
        return buttonTitleForRow(row);
    if (identifier == QLatin1String("scene"))
        return scene->sceneHeading();
    if (identifier == QLatin1String("act"))
        return scene->act();
    if (identifier == QLatin1String("continuityDay"))
        return scene->scriptDay();
    if (identifier == QLatin1String("slug"))
        return scene->slug();
    if (identifier == QLatin1String("scriptedPages"))
        return stringWithPages(scene->scriptedEighths());
    if (identifier == QLatin1String("creditedPages"))
        return stringWithPages(scene->totalEighthsCredited());
    // The difference is not clamped: 8 eighths scripted and 3 credited leave 5, and more credited
    // than scripted gives a negative value.
    if (identifier == QLatin1String("remainingPages"))
        return stringWithPages(scene->scriptedEighths() - scene->totalEighthsCredited());
    if (identifier == QLatin1String("ert"))
        return stringWithMinSec(scene->estimatedRunningTime());
    const float seconds = float(scene->totalSecondsCredited());
    if (identifier == QLatin1String("art"))
        return stringWithMinSec(qint64(std::trunc(seconds)));
    if (identifier == QLatin1String("variance")) {
        // A scene with no credited time shows no variance; otherwise its whole estimate would
        // appear as a negative difference.
        if (seconds == 0)
            return QStringLiteral("0:00");
        // Truncation goes toward zero, so a difference of -24.3 seconds becomes -24, where
        // rounding down would give -25.
        return stringWithMinSec(qint64(std::trunc(seconds - float(scene->estimatedRunningTime()))));
    }
    const SceneRowValues &values = cache_->valuesForRow(*scenes_, row);
    if (identifier == QLatin1String("revision"))
        return values.revision;
    if (identifier == QLatin1String("set"))
        return values.set;
    if (identifier == QLatin1String("intExt"))
        return values.intExt;
    if (identifier == QLatin1String("dayNight"))
        return values.dayNight;
    if (identifier == QLatin1String("dayCredited"))
        return values.dayCredited;
    return QString();
}

// The first test that holds decides: not included, then shots without credited pages, then credit
// without a credited day, and last a credited day. The order matters, because a row can meet more
// than one of them.
QColor SceneListModel::stateColorForRow(int row) const
{
    const auto scene = sceneAt(row);
    if (!scene)
        return {};
    if (!scene->includedFlag())
        return namedColor(korvaneOrange);
    // The page test comes first, so the cache is needed only for scenes with no credited pages.
    if (scene->totalEighthsCredited() == 0 && cache_->valuesForRow(*scenes_, row).hasShots)
        return namedColor(korvaneRed);
    if (scene->stripBoardDayCreditedUUID().isEmpty()) {
        if (scene->totalEighthsCredited() >= 1 || scene->totalSecondsCredited() > 0)
            return namedColor(korvaneYellow);
        return {};
    }
    return namedColor(korvaneGreen);
}

// The row count changes only between the two reset calls, so views never see a count they were not
// told about.
void SceneListModel::reloadData()
{
    beginResetModel();
    rows_ = scenes_->count();
    endResetModel();
}

// Only asks the views to fetch the row again. Cached values are not refreshed, so after a change
// the scene has to be forgotten in the cache first. Rows out of range are ignored.
void SceneListModel::reloadRow(int row)
{
    if (row >= 0 && row < rows_ && !columns_.isEmpty())
        Q_EMIT dataChanged(index(row, 0), index(row, int(columns_.size()) - 1));
}

// Items have no children, so any valid parent gives zero, as Qt expects of a table.
int SceneListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int SceneListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant SceneListModel::data(const QModelIndex &index, int role) const
{
    // The scene test also covers a row count that is still larger than the list, and it loads the
    // row's stretch the first time a view asks for it.
    if (!index.isValid() || index.column() >= columns_.size() || !sceneAt(index.row()))
        return {};
    const QString &identifier = columns_.at(index.column());
    // The narrow table of numbers shows nothing but its numbers.
    if (kind_ == Kind::CurrentScenes && identifier != QLatin1String("sceneNumber"))
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return textForCell(index.row(), identifier);
    case ColumnIdentifierRole:
        return identifier;
    case ButtonIdentifierRole:
        // The row number as text, "0" for the first row. Cells without a button give a null value,
        // which is how the delegate tells them apart.
        return identifier == QLatin1String("sceneNumber") ? QVariant(QString::number(index.row()))
                                                          : QVariant();
    case Qt::BackgroundRole:
        // Number cells stay unpainted in the current scenes and details tables, while previous
        // versions and wishes colour them like the rest of the row.
        if (identifier == QLatin1String("sceneNumber") && kind_ != Kind::Previous && kind_ != Kind::WishList)
            return {};
        if (kind_ == Kind::Details) {
            const QColor color = stateColorForRow(index.row());
            return color.isValid() ? QVariant(color) : QVariant();
        }
        if (kind_ == Kind::Previous)
            return QColor(Qt::red);
        if (kind_ == Kind::WishList)
            return QColor(Qt::cyan);
        return {};
    case Qt::ForegroundRole:
        // Black text goes with the coloured background; rows without a state colour keep the
        // view's own text colour.
        if (kind_ == Kind::Details && stateColorForRow(index.row()).isValid())
            return QColor(Qt::black);
        if (kind_ == Kind::Previous || kind_ == Kind::WishList)
            return QColor(Qt::black);
        return {};
    default:
        return {};
    }
}

QVariant SceneListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_.size())
        return {};
    if (role == Qt::DisplayRole)
        return columnTitle(columns_.at(section));
    if (role == ColumnIdentifierRole)
        return columns_.at(section);
    return {};
}

// Cells without a button identifier are painted the standard way.
void SceneNumberButtonDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    if (index.data(SceneListModel::ButtonIdentifierRole).isNull()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionButton button;
    // Leaves a small margin around the button: a cell of 100 by 20 pixels gets a button of 96 by
    // 18.
    button.rect = option.rect.adjusted(2, 1, -2, -1);
    button.text = index.data(Qt::DisplayRole).toString();
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    if (pressed_ == index)
        button.state |= QStyle::State_Sunken;
    const QWidget *widget = option.widget;
    // The option may carry no widget, in which case the application's style draws the button.
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_PushButton, &button, painter, widget);
}

// A click counts only when press and release fall on the same cell. The pressed cell is held as a
// persistent index, so it follows its row when rows move and becomes invalid when the model is
// reset, which cancels the click.
bool SceneNumberButtonDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                            const QStyleOptionViewItem &option, const QModelIndex &index)
{
    const QString identifier = index.data(SceneListModel::ButtonIdentifierRole).toString();
    if (identifier.isEmpty())
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    if (event->type() == QEvent::MouseButtonPress) {
        pressed_ = index;
        return false; // the row is still selected by the press
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        const bool inside =
            pressed_ == index && option.rect.contains(static_cast<QMouseEvent *>(event)->pos());
        // Cleared before the signal, so the button is no longer drawn sunken if a receiver causes
        // a repaint, and a release outside the cell also ends the press.
        pressed_ = QPersistentModelIndex();
        if (inside)
            Q_EMIT buttonPressed(identifier);
        return inside;
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
