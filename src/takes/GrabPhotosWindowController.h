#pragma once

#include "ui/MinimalWindowController.h"

#include <QList>
#include <QUrl>
#include <memory>

class ProductionDocument;
class Production;

// Matches chosen photo files to the takes of a production.
class GrabPhotosWindowController : public MinimalWindowController {
    Q_OBJECT
public:
    // initWithWindowNibName:documentDelegate:production:files:
    GrabPhotosWindowController(const QString &windowNibName, ProductionDocument *document,
                               std::shared_ptr<Production> production, const QList<QUrl> &files);
    QList<QUrl> files() const { return files_; }

private:
    QList<QUrl> files_;
};
