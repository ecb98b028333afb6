#pragma once

#include "platform/data/Record.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QHash>
#include <QSet>

#include <functional>
#include <vector>

class Production;
class Scene;
class StripBoardDay;

// The rows of the scene table pair of the day log: one scene of the day a row, 16 columns, the fixed table
// showing the first fixedColumnCount(). What a row shows of the day (pages credited today, the started and
// credited days, whether the scene is new today) is read once per fill, so a cell costs no query. Cells are
// given by role and drawn by TakeTableDelegate: the credit button, the owe-inserts box, the texts; each
// coloured by the scene's credit state.
class ShootDayScenesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    ShootDayScenesModel(RecordList<Scene> &scenes, QObject *parent = nullptr);

    static const QStringList &columnIdentifiers();
    static int fixedColumnCount();
    static int columnOf(const QString &identifier);

    void setProduction(Production *production) { production_ = production; }
    // The credit button shows to the file creator and the crew of the day's unit.
    void setEditRight(bool right);
    // The owe-inserts box ticked: scene index and state; answers whether it was stored.
    void setOweInsertsHandler(std::function<bool(int scene, bool on)> handler)
    {
        oweInserts_ = std::move(handler);
    }
    // What the rows' heights are measured with: the heading's font and column width, the table's row height.
    void setMeasure(const QFont &font, qreal headingWidth, int rowHeight);

    // The day's scenes were read again (for that day).
    void reload(const std::shared_ptr<StripBoardDay> &day);
    // A scene's row again, its credits read anew.
    void reloadScene(int row);
    int heightOfRow(int row) const;
    int rowHeight() const { return rowHeight_; }

    QString textAt(int row, const QString &identifier) const;
    // setCellColors:forScene:inRow:columnIdentifier:
    QColor colorAt(int row, const QString &identifier) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

Q_SIGNALS:
    void rowHeightsChanged();

private:
    void fillDayTexts();
    QString dayText(const QString &stripBoardDayUUID) const;
    int measuredHeight(int row) const;

    RecordList<Scene> &scenes_;
    Production *production_ = nullptr;
    std::shared_ptr<StripBoardDay> day_;
    bool editRight_ = false;
    std::function<bool(int, bool)> oweInserts_;
    QFont font_;
    qreal headingWidth_ = 0;
    int rowHeight_ = 20;

    // Read once per fill.
    QHash<QString, qint64> eighthsToday_; // by scene UUID
    QSet<QString> shotScenes_;            // scenes some shot covers
    QSet<QString> newToday_;              // scenes no shot of an earlier day covers
    mutable QHash<QString, QString> dayTexts_;
    std::vector<int> heights_;
};
