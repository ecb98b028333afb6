#pragma once

// What the shot window's source files share among themselves; included by them only.

#include "platform/data/Production.h"
#include "shot/ShotWindowController.h"
#include "ui/Alerts.h"

#include <QColor>
#include <QLabel>
#include <QPalette>
#include <QPoint>
#include <QString>
#include <utility>

namespace shotWindow {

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

} // namespace shotWindow

template <class T> void ShotWindowController::hold(RecordList<T> &list, const std::shared_ptr<T> &record)
{
    record->setUserCount(record->userCount() + 1);
    list.append(record);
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
