#include "shootdays/ShootDayClipRowsModel.h"

#include "platform/appkit/Localized.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraSetting.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/Take.h"
#include "shootdays/ShootDayCellView.h"

#include <QMimeData>

namespace {

// The columns: identifier and caption.
const std::pair<const char *, const char *> columns[] = {
    {"slates", "Slate"},
    {"take", "Take"},
    {"camera", "Camera"},
    {"clipNumber", "Clip"},
    {"timecodeIn", "TC In"},
    {"timecodeOut", "TC Out"},
    {"startDateTime", "Start"},
    {"clipStatus", "Status"},
    {"selectComments", "Comments"},
    {"shotEpisode", "Episode"},
    {"editorDescription", "Editor Description"},
};
constexpr int columnTotal = int(std::size(columns));

} // namespace

ShootDayClipRowsModel::ShootDayClipRowsModel(CompleteClipList &clips, const QString &dragKind,
                                             QObject *parent)
    : QAbstractTableModel(parent), clips_(clips), dragKind_(dragKind)
{
}

int ShootDayClipRowsModel::columnOf(const QString &identifier)
{
    for (int i = 0; i < columnTotal; ++i)
        if (identifier == QLatin1String(columns[i].first))
            return i;
    return -1;
}

void ShootDayClipRowsModel::reload()
{
    beginResetModel();
    endResetModel();
}

void ShootDayClipRowsModel::removeClipAt(int i)
{
    if (i < 0 || i >= clips_.size())
        return;
    beginRemoveRows({}, i + 1, i + 1);
    clips_.removeAt(i);
    endRemoveRows();
}

void ShootDayClipRowsModel::insertClipAt(int i, const std::shared_ptr<CompleteClip> &clip)
{
    i = std::clamp(i, 0, int(clips_.size()));
    beginInsertRows({}, i + 1, i + 1);
    clips_.insert(i, clip);
    endInsertRows();
}

void ShootDayClipRowsModel::replaceClipAt(int i, const std::shared_ptr<CompleteClip> &clip)
{
    if (i < 0 || i >= clips_.size())
        return;
    clips_[i] = clip;
    Q_EMIT dataChanged(index(i + 1, 0), index(i + 1, columnTotal - 1));
}

QString ShootDayClipRowsModel::pasteboardTextForRows(const QList<int> &rows) const
{
    QStringList lines;
    for (const int row : rows)
        if (row >= 1 && row <= clips_.size())
            lines << QStringLiteral("%1:%2").arg(dragKind_, clips_.at(row - 1)->completeClipUUID);
    return lines.join(QLatin1Char('\n'));
}

int ShootDayClipRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(clips_.size()) + 1;
}

int ShootDayClipRowsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : columnTotal;
}

QString ShootDayClipRowsModel::textOf(const CompleteClip &c, int column) const
{
    switch (column) {
    case 0:
        return c.shot->slates();
    case 1:
        return c.take ? c.take->displayTakeNumber() : QString();
    case 2:
        return c.camera ? c.camera->cameraTypeTitle() : QString();
    case 3:
        return c.clip ? c.clip->clipNumber() : QString();
    case 4:
        return c.clip ? c.clip->timecodeIn() : QString();
    case 5:
        return c.clip ? c.clip->timecodeOut() : QString();
    case 6:
        return c.clip ? c.clip->startDateTime() : (c.take ? c.take->startDateTime() : QString());
    case 7:
        return c.clip ? c.clip->clipStatus() : QString();
    case 8:
        return c.clip ? c.clip->selectComments() : QString();
    case 9:
        return episodeNumbers_.value(c.shot->episodeUUID());
    case 10:
        return c.cameraSetting ? c.cameraSetting->editorDescription() : QString();
    default:
        return {};
    }
}

QVariant ShootDayClipRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 1 || index.row() > clips_.size())
        return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const QString text = textOf(*clips_.at(index.row() - 1), index.column());
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QVariant ShootDayClipRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnTotal)
        return QAbstractTableModel::headerData(section, orientation, role);
    return localized(QString::fromLatin1(columns[section].second));
}

Qt::ItemFlags ShootDayClipRowsModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return index.row() > 0 ? f | Qt::ItemIsDragEnabled : f;
}

QStringList ShootDayClipRowsModel::mimeTypes() const
{
    return {CompleteClipsMimeType};
}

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
