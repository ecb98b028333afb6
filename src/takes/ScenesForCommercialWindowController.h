#pragma once

#include "platform/appkit/WindowController.h"

#include <QPointer>
#include <memory>

class ProductionDocument;
class Production;
class QLineEdit;
class QPushButton;

// Asks how many numbered scenes to add for a commercial and from which scene number (proposed one above the
// episode's highest), then hands both to the document. An empty starting number or no scenes are refused
// here.
class ScenesForCommercialWindowController : public WindowController {
    Q_OBJECT
public:
    // initWithWindowNibName:delegate:production:forEpisode:
    ScenesForCommercialWindowController(const QString &windowNibName, ProductionDocument *delegate,
                                        std::shared_ptr<Production> production, const QString &episodeUUID);

    // Its failures are named after the window it shows in.
    QString guardName() const override { return QStringLiteral("Scenes for Commercial"); }

    void proceed(QObject *sender);
    void cancel(QObject *sender);

    QLineEdit *tfNumberOfScenes = nullptr;
    QLineEdit *tfStartingSceneNumber = nullptr;
    QPushButton *cmdProceed = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    QWidget *loadWindow() override;

private:
    QPointer<ProductionDocument> delegate_;
    std::shared_ptr<Production> production_;
    QString episodeUUID_;
};
