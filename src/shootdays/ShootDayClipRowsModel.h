#pragma once

#include "shootdays/ShootDayClips.h"

#include <QAbstractTableModel>
#include <QHash>

// The rows of a slate or wild-track table of the day log, read from the clip rows they show as the table
// asks: row 0 is the search row, row r shows clip r - 1. Dragged rows carry one "<kind>:<completeClipUUID>"
// line each ("CompleteClipShot" for slates, "CompleteClipWildTrack" for wild tracks).
class ShootDayClipRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The clip list is the caller's; change it only through the operations below, which tell the tables.
    ShootDayClipRowsModel(CompleteClipList &clips, const QString &dragKind, QObject *parent = nullptr);

    // The column of that identifier ("slates", "take", "camera", "clipNumber", "timecodeIn",
    // "timecodeOut", "startDateTime", "clipStatus", "selectComments", "shotEpisode", "editorDescription"),
    // -1 for none.
    static int columnOf(const QString &identifier);
    // Episode numbers by episode UUID, for the episode column.
    void setEpisodeNumbers(const QHash<QString, QString> &numbers) { episodeNumbers_ = numbers; }

    // The whole list changed.
    void reload();
    void removeClipAt(int i);
    void insertClipAt(int i, const std::shared_ptr<CompleteClip> &clip);
    void replaceClipAt(int i, const std::shared_ptr<CompleteClip> &clip);
    void appendClip(const std::shared_ptr<CompleteClip> &clip) { insertClipAt(int(clips_.size()), clip); }
    // The drag text of table rows (the search row gives none).
    QString pasteboardTextForRows(const QList<int> &rows) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QStringList mimeTypes() const override;
    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }
    QMimeData *mimeData(const QModelIndexList &indexes) const override;

private:
    QString textOf(const CompleteClip &c, int column) const;

    CompleteClipList &clips_;
    QString dragKind_;
    QHash<QString, QString> episodeNumbers_;
};
