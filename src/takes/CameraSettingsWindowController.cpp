#include "takes/CameraSettingsWindowController.h"

#include "lining/CameraLineViewController.h"
#include "platform/appkit/Localized.h"
#include "platform/data/records/Camera.h"
#include "shot/ShotWindowController.h"
#include "ui/AlertWindowController.h"

#include <QPushButton>
#include <QVBoxLayout>

CameraSettingsWindowController::CameraSettingsWindowController(std::shared_ptr<Production> production,
                                                               CameraLineViewController *column,
                                                               ShotWindowController *shotWindow,
                                                               QObject *parent)
    : WindowController(QStringLiteral("CameraSettingsWindowController"), parent),
      production_(std::move(production)), column_(column), shotWindow_(shotWindow)
{
}

QWidget *CameraSettingsWindowController::loadWindow()
{
    auto *w = new QWidget;
    cmdDeleteCamera = new QPushButton(localized(QStringLiteral("Delete Camera")), w);
    // a rolling camera is never deleted
    cmdDeleteCamera->setVisible(!(shotWindow_ && shotWindow_->isRolling()));
    auto *layout = new QVBoxLayout(w);
    layout->addWidget(cmdDeleteCamera);
    connect(cmdDeleteCamera, &QPushButton::clicked, this, [this] { deleteCamera(); });
    return w;
}

AlertWindowController *CameraSettingsWindowController::makeDeleteCameraAlert(const QString &cameraTypeTitle)
{
    auto *alert = new AlertWindowController(
        QStringLiteral("AlertWindowController"), AlertWindowController::messageOnly,
        localized(QStringLiteral("MESSAGE127TITLE")),
        localized(QStringLiteral("MESSAGE127")).arg(cameraTypeTitle), localized(QStringLiteral("NO")),
        localized(QStringLiteral("YES")), QString(), 1, 1, false);
    alert->setEscapeButton(1);
    return alert;
}

void CameraSettingsWindowController::deleteCamera()
{
    if (!column_ || !shotWindow_ || shotWindow_->isRolling())
        return;
    AlertWindowController *alert =
        makeDeleteCameraAlert(column_->camera() ? column_->camera()->cameraTypeTitle() : QString());
    const int answer = alert->runModal();
    alert->close();
    if (answer != 2)
        return;
    shotWindow_->deleteCameraFromShot(column_);
    if (isWindowLoaded())
        close();
}
