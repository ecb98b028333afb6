#include "scenes/LocationsWindowController.h"

#include "app/Document.h"
#include "platform/appkit/Localized.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/SceneLocation.h"

#include <QListWidget>
#include <QVBoxLayout>
#include <algorithm>

// initWithWindowNibName:delegate:production:
LocationsWindowController::LocationsWindowController(const QString &windowNibName, Document *delegate,
                                                     std::shared_ptr<Production> production)
    : WindowController(windowNibName), delegate_(delegate), production_(std::move(production))
{
    window();
    reloadLocations();
}

QWidget *LocationsWindowController::loadWindow()
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("LocationsWindow"));
    w->setWindowTitle(localized(QStringLiteral("Locations")));
    w->resize(360, 480);
    auto *layout = new QVBoxLayout(w);
    lstLocations = new QListWidget(w);
    lstLocations->setObjectName(QStringLiteral("lstLocations"));
    layout->addWidget(lstLocations);
    return w;
}

void LocationsWindowController::reloadLocations()
{
    lstLocations->clear();
    if (!production_)
        return;
    RecordList<SceneLocation> locations;
    production_->retainSceneLocationsAll(locations);
    std::stable_sort(locations.begin(), locations.end(), sortByTitle<SceneLocation>);
    for (const auto &location : std::as_const(locations))
        lstLocations->addItem(location->title());
    production_->releaseSceneLocationsAlsoDeleting(locations, false);
}
