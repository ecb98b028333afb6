#pragma once

#include "platform/appkit/WindowController.h"
#include "platform/data/Record.h"

#include <QPointer>
#include <memory>

class ProductionDocument;
class Production;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
class SceneLocation;

// The production's scene locations, a title and a description each, sorted by title. Locations are added,
// deleted while no scene uses them, and edited in place; titles are kept in capitals and unique. Every stored
// edit refreshes the document's scene list and its open scene windows.
class LocationsWindowController : public WindowController {
    Q_OBJECT
public:
    // initWithWindowNibName:delegate:production:
    LocationsWindowController(const QString &windowNibName, ProductionDocument *delegate,
                              std::shared_ptr<Production> production);
    ~LocationsWindowController() override;

    // Its failures are named after the window it shows in.
    QString guardName() const override { return QStringLiteral("Locations Window"); }

    // "file - LOCATIONS".
    // windowTitleForDocumentDisplayName:
    QString windowTitleForDocumentDisplayName(const QString &displayName) const;
    void configureButtons();
    void done(QObject *sender);
    void addLocation(QObject *sender);
    void deleteLocation(QObject *sender);
    // Stores an edit of a cell: column 0 the title, column 1 the description.
    // tableView:setObjectValue:forTableColumn:row:
    void setObjectValueForTableColumnRow(const QString &value, int column, int row);
    const RecordList<SceneLocation> &sceneLocations() const { return sceneLocations_; }

    QTableWidget *lstLocations = nullptr;
    QPushButton *cmdAdd = nullptr;
    QPushButton *cmdDelete = nullptr;
    QPushButton *cmdDone = nullptr;

protected:
    QWidget *loadWindow() override;
    void windowWillClose() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void reloadTable();
    void endEditing();

    QPointer<ProductionDocument> delegate_;
    std::shared_ptr<Production> production_;
    RecordList<SceneLocation> sceneLocations_;
    bool reloading_ = false;
};
