#include "takes/GrabPhotosWindowController.h"

#include "platform/appkit/Localized.h"
#include "platform/data/Production.h"

#include <QFileInfo>

GrabPhotosWindowController::GrabPhotosWindowController(const QString &windowNibName, ProductionDocument *,
                                                       std::shared_ptr<Production> production,
                                                       const QList<QUrl> &files)
    : MinimalWindowController(windowNibName, QStringLiteral("Grab Photos")), files_(files)
{
    contentViewController()->setProduction(production);
    QStringList names;
    for (const QUrl &file : files)
        names.append(QFileInfo(file.toLocalFile()).fileName());
    contentViewController()->setSubject(
        localized(QStringLiteral("%1 photos: %2")).arg(files.size()).arg(names.join(QStringLiteral(", "))));
}
