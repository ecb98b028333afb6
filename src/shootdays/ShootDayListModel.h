#pragma once

#include "platform/data/Record.h"
#include "shootdays/ShootDayCellView.h"

#include <QAbstractListModel>
#include <QFont>
#include <memory>
#include <vector>

class Production;
class StripBoardDay;

// The rows of the shoot-day list: a "Report Group %ld" header before each report group's days, then the
// days, each shown by its ShootDayCellView (which also takes the clip rows dropped on it). A header cannot be
// selected and has the standard row height; a day row is as high as its text at the list's width, plus 2.
class ShootDayListModel : public QAbstractListModel {
    Q_OBJECT
public:
    ShootDayListModel(std::shared_ptr<Production> production, ShootDayCellDelegate *delegate,
                      QObject *parent = nullptr);

    // Rebuilds the rows from the days, which are in report-group order.
    void setShootDays(const RecordList<StripBoardDay> &days);
    void clear();
    // The day of a row, null for a header.
    std::shared_ptr<StripBoardDay> dayAtRow(int row) const;
    bool isHeaderRow(int row) const;
    // The first row of the day with that UUID, -1 when it is not listed.
    int rowOfStripBoardDayUUID(const QString &uuid) const;
    // The row of that day drawn and measured again (its title changed).
    void redrawStripBoardDayUUID(const QString &uuid);
    // The width and font the day texts are measured in.
    void setTextWidth(int width);
    void setTextFont(const QFont &font);
    int heightOfRow(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QStringList mimeTypes() const override;
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                         const QModelIndex &parent) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;

private:
    // The height of a day's text at the width in the font.
    int textHeight(const QString &text) const;
    void forgetMeasures();

    struct Row {
        QString header;
        std::shared_ptr<ShootDayCellView> cell;
        mutable int height = -1; // measured once for the width and font
    };
    std::shared_ptr<Production> production_;
    ShootDayCellDelegate *delegate_;
    std::vector<Row> rows_;
    int textWidth_ = 200;
    QFont font_;
    // Measured once for the font and width: the height of n unwrapped lines, and the advance of each
    // Latin-1 character (-1 for one the font does not have).
    mutable std::vector<int> plainLineHeights_;
    mutable std::vector<int> latin1Advances_;
};
