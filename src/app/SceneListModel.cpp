#include "app/SceneListModel.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/NamedColors.h"
#include "platform/data/Production.h"
#include "platform/data/records/DayNight.h"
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

const SceneRowValues &SceneRowCache::valuesForScene(const std::shared_ptr<Scene> &scene)
{
    auto found = rows_.find(scene->sceneUUID());
    if (found != rows_.end())
        return found.value();
    SceneRowValues values;
    if (auto production = production_()) {
        if (scene->placeholderSceneFlag()) {
            values.revision = localized(QStringLiteral("Placeholder"));
        } else if (auto revision = production->getScriptRevisionForUUID(scene->scriptRevisionUUID())) {
            values.revision = revision->title();
        }
        if (!scene->sceneLocationUUID().isEmpty())
            if (auto location = production->getSceneLocationForUUID(scene->sceneLocationUUID()))
                values.set = location->title();
        if (!scene->intExtUUID().isEmpty())
            if (auto intExt = production->getIntExtForUUID(scene->intExtUUID()))
                values.intExt = intExt->title();
        if (!scene->dayNightUUID().isEmpty())
            if (auto dayNight = production->getDayNightForUUID(scene->dayNightUUID()))
                values.dayNight = dayNight->title();
        RecordList<SceneCredited> credits;
        production->retainSceneCreditedsForSceneUUID(credits, scene->sceneUUID());
        for (const auto &credit : std::as_const(credits)) {
            if (!credit->fullyCreditedThisDay())
                continue;
            const auto day = production->getStripBoardDayForUUID(credit->stripBoardDayUUID());
            values.dayCredited = QStringLiteral("%1-%2").arg(
                day ? day->title() : QString(),
                production->unitTitleForStripBoardDayUUID(credit->stripBoardDayUUID()));
            break;
        }
        production->releaseSceneCreditedsAlsoDeleting(credits, false);
        values.hasShots = production->anyShotsForSceneUUIDExceptShotUUID(scene->sceneUUID(), QString());
        if (production->productionType() == Production::EpisodicSeries)
            values.episodeNumber = production->episodeNumberForSceneUUID(scene->sceneUUID());
    }
    return rows_.insert(scene->sceneUUID(), values).value();
}

SceneListModel::SceneListModel(Kind kind, QStringList columnIdentifiers, RecordList<Scene> *scenes,
                               SceneRowCache *cache, std::function<std::shared_ptr<Production>()> production,
                               QObject *parent)
    : QAbstractTableModel(parent), kind_(kind), columns_(std::move(columnIdentifiers)), scenes_(scenes),
      cache_(cache), production_(std::move(production)), rows_(int(scenes->size()))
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

std::shared_ptr<Scene> SceneListModel::sceneAt(int row) const
{
    return row >= 0 && row < scenes_->size() ? scenes_->at(row) : nullptr;
}

QString SceneListModel::buttonTitleForRow(int row) const
{
    const auto scene = sceneAt(row);
    if (!scene)
        return QString();
    if (kind_ == Kind::CurrentScenes &&
        (scene->criteriaMatch() || !scene->stripScriptPartsWithCriteriaMatch.isEmpty())) {
        const SceneRowValues &values = cache_->valuesForScene(scene);
        if (auto production = production_();
            production && production->productionType() == Production::EpisodicSeries)
            return QStringLiteral("%1 (%2)").arg(scene->sceneNumber(), values.episodeNumber);
    }
    return scene->sceneNumber();
}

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
    if (identifier == QLatin1String("remainingPages"))
        return stringWithPages(scene->scriptedEighths() - scene->totalEighthsCredited());
    if (identifier == QLatin1String("ert"))
        return stringWithMinSec(scene->estimatedRunningTime());
    const float seconds = float(scene->totalSecondsCredited());
    if (identifier == QLatin1String("art"))
        return stringWithMinSec(qint64(std::trunc(seconds)));
    if (identifier == QLatin1String("variance")) {
        if (seconds == 0)
            return QStringLiteral("0:00");
        return stringWithMinSec(qint64(std::trunc(seconds - float(scene->estimatedRunningTime()))));
    }
    const SceneRowValues &values = cache_->valuesForScene(scene);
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

QColor SceneListModel::stateColorForRow(int row) const
{
    const auto scene = sceneAt(row);
    if (!scene)
        return {};
    if (!scene->includedFlag())
        return namedColor(korvaneOrange);
    if (scene->totalEighthsCredited() == 0 && cache_->valuesForScene(scene).hasShots)
        return namedColor(korvaneRed);
    if (scene->stripBoardDayCreditedUUID().isEmpty()) {
        if (scene->totalEighthsCredited() >= 1 || scene->totalSecondsCredited() > 0)
            return namedColor(korvaneYellow);
        return {};
    }
    return namedColor(korvaneGreen);
}

void SceneListModel::reloadData()
{
    beginResetModel();
    rows_ = int(scenes_->size());
    endResetModel();
}

void SceneListModel::reloadRow(int row)
{
    if (row >= 0 && row < rows_ && !columns_.isEmpty())
        Q_EMIT dataChanged(index(row, 0), index(row, int(columns_.size()) - 1));
}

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
        return identifier == QLatin1String("sceneNumber") ? QVariant(QString::number(index.row()))
                                                          : QVariant();
    case Qt::BackgroundRole:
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

void SceneNumberButtonDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    if (index.data(SceneListModel::ButtonIdentifierRole).isNull()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionButton button;
    button.rect = option.rect.adjusted(2, 1, -2, -1);
    button.text = index.data(Qt::DisplayRole).toString();
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    if (pressed_ == index)
        button.state |= QStyle::State_Sunken;
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_PushButton, &button, painter, widget);
}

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
        pressed_ = QPersistentModelIndex();
        if (inside)
            Q_EMIT buttonPressed(identifier);
        return inside;
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
