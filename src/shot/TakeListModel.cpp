/*
 * Presents two lists of records as flat, read-only Qt tables: the clips of takes, and the scenes
 * linked to a shot. Each model keeps a pointer to a list it does not copy, and its data() turns a
 * column index into a string identifier that textAt() resolves to cell text. Column order
 * therefore lives in columnIdentifiers(), and the header titles must follow it. Since the lists
 * can change without the models noticing, views stay current only through reload(), appendRows()
 * or reloadRow().
 */
#include "shot/TakeListModel.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/NamedColors.h"
#include "platform/data/Production.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraRoll.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/ShotScene.h"
#include "platform/data/records/Take.h"
#include "platform/util/StringUtil.h"
#include "shot/TakeTableModel.h"

#include <QColor>

// The list is read on every call, so it must be non-null and outlive the model.
TakeListModel::TakeListModel(const RecordList<CompleteClip> *list, QObject *parent)
    : QAbstractTableModel(parent), list_(list)
{
}

const QStringList &TakeListModel::columnIdentifiers()
{
    // Position here is the column number. Adding or moving an entry needs the same change in the
    // titles of headerData(), while textAt() matches by name and does not depend on order.
    static const QStringList ids{QStringLiteral("openShot"),
                                 QStringLiteral("displayTakeNumber"),
                                 QStringLiteral("cameraTypeDescription"),
                                 QStringLiteral("clipNumber"),
                                 QStringLiteral("cameraRoll"),
                                 QStringLiteral("soundRoll"),
                                 QStringLiteral("startDatetime"),
                                 QStringLiteral("endDatetime"),
                                 QStringLiteral("recordedTime"),
                                 QStringLiteral("timecodeIn"),
                                 QStringLiteral("timecodeOut"),
                                 QStringLiteral("clipStatus"),
                                 QStringLiteral("selectComments")};
    return ids;
}

int TakeListModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells in a flat table have no children.
    return parent.isValid() ? 0 : int(list_->size());
}

int TakeListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columnIdentifiers().size());
}

QString TakeListModel::textAt(int row, const QString &id) const
{
    if (row < 0 || row >= list_->size())
        return {};
    const auto &r = list_->at(row);
    const auto &clip = r->clip;
    if (id == QLatin1String("openShot")) {
        // The slate appears only where the shot differs from the row above, so shots A, A, B, A
        // show A, blank, B, A. Rows of one shot must be adjacent for it to appear once.
        const bool first = row == 0 || list_->at(row - 1)->shot != r->shot;
        return first && r->shot ? r->shot->slates() : QString();
    }
    if (id == QLatin1String("displayTakeNumber")) {
        if (!r->take)
            return {};
        // the runs of a continuous take: take.run
        int count = 0, place = 0;
        // Scans the whole list, so runs need not be adjacent. Rows count as runs of one take only
        // if the camera matches too, and place is this row's 1-based position among them: three
        // such rows of take 4 read 4.1, 4.2 and 4.3.
        for (int i = 0; i < list_->size(); ++i) {
            const auto &o = list_->at(i);
            if (o->take == r->take && o->camera == r->camera) {
                ++count;
                if (i == row)
                    place = count;
            }
        }
        return count > 1 ? QStringLiteral("%1.%2").arg(r->take->takeNumber()).arg(place)
                         : r->take->displayTakeNumber();
    }
    if (id == QLatin1String("cameraTypeDescription"))
        return r->camera ? r->camera->cameraTypeTitle() : QString();
    // The columns above work without a clip; everything below dereferences it, so this check has
    // to stay between them.
    if (!clip)
        return {};
    if (id == QLatin1String("clipNumber"))
        return clip->clipNumber();
    // With no roll assigned, "?" marks a clip that has recorded time, and "N/A" one that has none.
    if (id == QLatin1String("cameraRoll"))
        return r->cameraRoll ? r->cameraRoll->rollNumber()
                             : (clip->recordedTime() > 0 ? QStringLiteral("?") : QStringLiteral("N/A"));
    if (id == QLatin1String("soundRoll"))
        return clip->mOSFlag() ? QStringLiteral("mos") : clip->soundRoll();
    if (id == QLatin1String("startDatetime"))
        return clip->startDateTime();
    if (id == QLatin1String("endDatetime"))
        return clip->endDateTime();
    if (id == QLatin1String("recordedTime"))
        return stringWithMinSec(qint64(clip->recordedTime()));
    if (id == QLatin1String("timecodeIn"))
        return clip->timecodeIn();
    if (id == QLatin1String("timecodeOut"))
        return clip->timecodeOut();
    if (id == QLatin1String("clipStatus"))
        return clip->clipStatus();
    if (id == QLatin1String("selectComments"))
        return clip->selectComments();
    return {};
}

QVariant TakeListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= list_->size())
        return {};
    const QString &id = columnIdentifiers().at(index.column());
    if (role == Qt::DisplayRole)
        return textAt(index.row(), id);
    if (role == Qt::BackgroundRole) {
        const auto &clip = list_->at(index.row())->clip;
        // A row without a clip gets an empty status and so no background colour. The colour
        // depends on the row alone, which tints all its cells alike.
        const QString status = clip ? clip->clipStatus() : QString();
        if (status == QLatin1String("Circle"))
            return namedColor(korvaneGreen);
        if (status == QLatin1String("Ignore"))
            return namedColor(korvaneRed);
        if (status == QLatin1String("Hold"))
            return namedColor(korvaneYellow);
    }
    return {};
}

QVariant TakeListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const QStringList titles{tr("Slate"),  tr("Take"),   tr("Camera"),  tr("Clip"), tr("Roll"),
                                    tr("Sound"),  tr("Start"),  tr("End"),     tr("Time"), tr("TC In"),
                                    tr("TC Out"), tr("Status"), tr("Comments")};
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < titles.size())
        return titles.at(section);
    // Row headers and other roles fall back to Qt's defaults.
    return QAbstractTableModel::headerData(section, orientation, role);
}

void TakeListModel::reload()
{
    beginResetModel();
    endResetModel();
}

// Appends to any list, but notifies views only when it is the one this model shows. Appending to
// the shown list by another route would leave views with a stale row count.
void TakeListModel::appendRows(RecordList<CompleteClip> &list, const RecordList<CompleteClip> &rows)
{
    if (&list != list_) {
        list.append(rows);
        return;
    }
    // An empty insert would give a last row below the first, which beginInsertRows() does not
    // accept.
    if (rows.isEmpty())
        return;
    const int first = int(list.size());
    // The range is inclusive and must be announced before the list grows: adding 3 rows to 5
    // announces 5 to 7.
    beginInsertRows({}, first, first + int(rows.size()) - 1);
    list.append(rows);
    endInsertRows();
}

// Announces that one cell changed, or the whole row when column is negative. A row outside the
// list is ignored.
void TakeListModel::reloadRow(int row, int column)
{
    if (row < 0 || row >= list_->size())
        return;
    const int first = column < 0 ? 0 : column;
    const int last = column < 0 ? columnCount() - 1 : column;
    Q_EMIT dataChanged(index(row, first), index(row, last));
}

// The production may be null, in which case cells are blank though rows are still counted; the
// list may not.
ShotScenesModel::ShotScenesModel(const RecordList<ShotScene> *list, Production *production, QObject *parent)
    : QAbstractTableModel(parent), list_(list), production_(production)
{
}

const QStringList &ShotScenesModel::columnIdentifiers()
{
    static const QStringList columns{QStringLiteral("sceneNumber"), QStringLiteral("sceneHeading"),
                                     QStringLiteral("EpisodeColumn")};
    return columns;
}

QString ShotScenesModel::textAt(int row, const QString &identifier) const
{
    if (row < 0 || row >= list_->size() || !production_)
        return {};
    const QString sceneUUID = list_->at(row)->sceneUUID();
    // Answered from the UUID alone, ahead of the scene lookup, so this column does not depend on
    // the scene being found.
    if (identifier == QLatin1String("EpisodeColumn"))
        return production_->episodeNumberForSceneUUID(sceneUUID);
    const auto scene = production_->getSceneForUUID(sceneUUID);
    if (!scene)
        return {};
    if (identifier == QLatin1String("sceneNumber"))
        return scene->sceneNumber();
    if (identifier == QLatin1String("sceneHeading"))
        return scene->sceneHeading();
    return {};
}

int ShotScenesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(list_->size());
}

int ShotScenesModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columnIdentifiers().size());
}

QVariant ShotScenesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= list_->size() || index.column() >= columnCount())
        return {};
    const QString &identifier = columnIdentifiers().at(index.column());
    // Only the scene number column is drawn as an enabled button; the others are plain text cells.
    // The roles are those of TakeTableModel.
    const bool button = identifier == QLatin1String("sceneNumber");
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return textAt(index.row(), identifier);
    case TakeTableModel::CellKindRole:
        return button ? QStringLiteral("ButtonCell") : QStringLiteral("TextCell");
    case TakeTableModel::CellIdentifierRole:
        // The identifier is the row's current position, not a key of the record, so it goes stale
        // once the list is reordered.
        return QString::number(index.row());
    case TakeTableModel::ButtonEnabledRole:
        return button;
    default:
        return {};
    }
}

QVariant ShotScenesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The bound comes from columnIdentifiers(), so the titles array below needs an entry for each
    // identifier, in the same order, or the lookup would run past its end.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char *const titles[] = {"Scene", "Heading", "Episode"};
    return localized(QString::fromLatin1(titles[section]));
}

void ShotScenesModel::reload()
{
    // The reset makes views drop their cached state, including selection, and read every row
    // again; the list itself is not touched.
    beginResetModel();
    endResetModel();
}
