#pragma once

#include "platform/appkit/WindowController.h"

#include <QStringList>
#include <memory>

class Production;
class QListWidget;
class QPushButton;

// The modal shoot-day picker: the shoot days of the main unit's active and approved strip boards, by report
// group and then unit, each row "title - date". Select (or a double click) ends the run with 1 and keeps the
// chosen day; Cancel ends it with 0. Select is enabled only while a row is selected.
class SelectShootDayWindowController : public WindowController {
    Q_OBJECT
public:
    // initWithWindowNibName:production:
    SelectShootDayWindowController(const QString &windowNibName, std::shared_ptr<Production> production);

    // Its failures are named after the window it shows in.
    QString guardName() const override { return QStringLiteral("Select Shoot Day Window"); }

    // Runs the picker through the modal runner; returns 1 for Select, 0 for Cancel.
    int runModal();
    QString selectedStripBoardDayUUID() const { return selectedStripBoardDayUUID_; }
    // The days offered, in row order.
    QStringList stripBoardDayUUIDs() const { return dayUUIDs_; }

    QListWidget *lstShootDays = nullptr;
    QPushButton *cmdSelect = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    QWidget *loadWindow() override;

private:
    std::shared_ptr<Production> production_;
    QStringList dayUUIDs_;
    QString selectedStripBoardDayUUID_;
};
