#pragma once

#include "platform/appkit/WindowController.h"

#include <memory>

class Production;
class QTableWidget;

// The list of the production's shoot days in the shoot-day window. For now it shows each day's title, unit
// and number; the day log, credits and editing come with the shoot-day window's own work.
class ShootDaysViewController : public ViewController {
    Q_OBJECT
public:
    explicit ShootDaysViewController(std::shared_ptr<Production> production, QObject *parent = nullptr);

    // Sets the view up for the production.
    void configure();
    // Reads the shoot days again.
    void refreshShootDays();

    QTableWidget *tvShootDays = nullptr;

protected:
    QWidget *loadView() override;

private:
    std::shared_ptr<Production> production_;
};
