#pragma once

// What the shot window's source files share among themselves; included by them only.

#include "platform/data/Production.h"
#include "platform/data/RecordHold.h"
#include "shot/ShotWindowController.h"
#include "ui/Alerts.h"

#include <QColor>
#include <QEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QPoint>
#include <QString>
#include <QTableView>
#include <utility>

namespace shotWindow {

// The row selected in a take table, -1 for none.
inline int selectedTableRow(QTableView *table)
{
    if (!table || !table->selectionModel())
        return -1;
    // The tables select whole rows: a first range across every column is the first row selected, read
    // without asking each of the row's many cells whether it is selected.
    const QItemSelectionModel &selection = *table->selectionModel();
    const QItemSelection ranges = selection.selection();
    if (!ranges.isEmpty() && selection.model() && ranges.first().left() == 0 &&
        ranges.first().right() == selection.model()->columnCount() - 1)
        return ranges.first().top();
    const QModelIndexList rows = selection.selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

inline bool settingOn(Production &production, const QString &key)
{
    return production.settingValueForKey(key).trimmed().toLongLong() != 0;
}

// The idle place of a roll button in its row (1 take, 2 pick-up, 3 continuous); a rolling one is at (5, 0).
inline QPoint rollOrigin(int tag)
{
    return tag == 2 ? QPoint(86, 0) : tag == 3 ? QPoint(167, 0) : QPoint(5, 0);
}

inline void setLabelBackground(QLabel *label, const QColor &color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, color);
    label->setPalette(palette);
}

// A big button's label drawn with a raised edge in lighter and darker shades of its background (or flat).
inline void setRaisedEdge(QLabel *label, bool raised)
{
    if (!raised) {
        label->setFrameStyle(QFrame::NoFrame);
        return;
    }
    QPalette palette = label->palette();
    const QColor face = palette.color(QPalette::Window);
    palette.setColor(QPalette::Light, face.lighter(175));
    palette.setColor(QPalette::Dark, face.darker(260));
    label->setPalette(palette);
    label->setFrameStyle(QFrame::Panel | QFrame::Raised);
    label->setLineWidth(3);
}

// The window's colour while a take rolls, painted over the areas of the window that show the window's
// colour through (the window itself, the slate area, the script's scroll area) before their own painting.
// Setting it in the window's palette would have every one of the window's widgets take up the palette again
// at each roll and each cut.
class RollingBackground : public QObject {
public:
    RollingBackground(QWidget *window, const QList<QWidget *> &areas) : QObject(window), areas_(areas)
    {
        setObjectName(QStringLiteral("rollingBackground"));
        for (QWidget *area : areas_)
            area->installEventFilter(this);
    }
    // The window's, when it has one.
    static void setColorOf(QWidget *window, const QColor &color)
    {
        if (auto *background = static_cast<RollingBackground *>(window->findChild<QObject *>(
                QStringLiteral("rollingBackground"), Qt::FindDirectChildrenOnly)))
            background->setColor(color);
    }
    // An invalid colour shows the window's own again.
    void setColor(const QColor &color)
    {
        if (color == color_)
            return;
        color_ = color;
        for (QWidget *area : areas_)
            area->update();
    }
    QColor color() const { return color_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && color_.isValid()) {
            QPainter painter(static_cast<QWidget *>(watched));
            painter.fillRect(static_cast<QPaintEvent *>(event)->rect(), color_);
        }
        return false;
    }

private:
    QList<QWidget *> areas_;
    QColor color_;
};

} // namespace shotWindow

template <class T> void ShotWindowController::hold(RecordList<T> &list, const std::shared_ptr<T> &record)
{
    appendHeld(list, record);
}

template <class T>
std::shared_ptr<T> ShotWindowController::store(const std::shared_ptr<T> &record, RecordList<T> *held)
{
    const int column = record->schema().columnNumber(QStringLiteral("ProductionUUID"));
    if (column > 0)
        record->setValueAt(column, production_->productionUUID());
    record->insertIntoDatabase(production_->database(), true);
    if (held)
        hold(*held, record);
    return record;
}
