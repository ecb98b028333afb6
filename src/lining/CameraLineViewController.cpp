#include "lining/CameraLineViewController.h"

#include "lining/ShotScriptViewController.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraRoll.h"
#include "platform/data/records/Shot.h"
#include "shot/ShotWindowController.h"
#include "takes/CameraSettingsWindowController.h"
#include "ui/Alerts.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

CameraLineViewController::CameraLineViewController(ShotScriptViewController *delegate,
                                                   std::shared_ptr<Production> production,
                                                   std::shared_ptr<Camera> camera,
                                                   std::shared_ptr<CameraLine> cameraLine,
                                                   std::shared_ptr<CameraSetting> cameraSetting,
                                                   std::shared_ptr<CameraRoll> cameraRoll, QObject *parent)
    : ViewController(QStringLiteral("CameraLineViewController"), parent), delegate_(delegate),
      production_(std::move(production)), camera_(std::move(camera)), cameraLine_(std::move(cameraLine)),
      cameraSetting_(std::move(cameraSetting)), cameraRoll_(std::move(cameraRoll))
{
}

CameraLineViewController::~CameraLineViewController() = default;

QWidget *CameraLineViewController::loadView()
{
    auto *v = new QWidget;
    v->setObjectName(QStringLiteral("cameraLineColumn"));
    v->setMinimumWidth(90);
    heading_ = new QLabel(v);
    heading_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    heading_->setWordWrap(true);
    auto *layout = new QVBoxLayout(v);
    layout->setContentsMargins(1, 4, 1, 4);
    layout->addWidget(heading_);
    // the column is a few points wide: the button shows an ellipsis and names itself in its tip
    cmdSettings_ = new QPushButton(QStringLiteral("\u2026"), v);
    cmdSettings_->setToolTip(tr("Settings"));
    cmdSettings_->setObjectName(QStringLiteral("cmdCameraSettings"));
    layout->addWidget(cmdSettings_);
    connect(cmdSettings_, &QPushButton::clicked, this, [this] {
        Alerts::guarded(QStringLiteral("Camera Line, modifySettings"), [this] { modifySettings(); });
    });
    layout->addStretch();
    // The lane is drawn in black whatever the camera's colour: line colours mark the coverage of other shots
    // and the printed lined script.
    v->setStyleSheet(QStringLiteral("#cameraLineColumn { border-left: 3px solid black; }"));
    setNeedsDisplay();
    return v;
}

void CameraLineViewController::setCameraLine(std::shared_ptr<CameraLine> line)
{
    cameraLine_ = std::move(line);
}

void CameraLineViewController::setCameraSetting(std::shared_ptr<CameraSetting> setting)
{
    cameraSetting_ = std::move(setting);
}

void CameraLineViewController::setCameraRoll(std::shared_ptr<CameraRoll> roll)
{
    cameraRoll_ = std::move(roll);
}

void CameraLineViewController::setSoundRoll(const QString &roll)
{
    soundRoll_ = roll;
}

void CameraLineViewController::setClipNumber(const QString &number)
{
    clipNumber_ = number;
}

void CameraLineViewController::setNeedsDisplay()
{
    if (!heading_)
        return;
    QStringList lines;
    lines << (camera_ && !camera_->cameraTypeTitle().isEmpty() ? camera_->cameraTypeTitle()
                                                               : QStringLiteral("—"));
    if (cameraRoll_)
        lines << tr("Roll %1").arg(cameraRoll_->rollNumber());
    if (!clipNumber_.isEmpty())
        lines << tr("Clip %1").arg(clipNumber_);
    heading_->setText(lines.join(QLatin1Char('\n')));
}

void CameraLineViewController::modifySettings()
{
    ShotWindowController *shot = delegate_ ? delegate_->shotWindowDelegate() : nullptr;
    if (!shot || !shot->currentShot() || shot->currentShot()->isWildTrack())
        return;
    QPointer<CameraLineViewController> self(this);
    auto settings = std::make_unique<CameraSettingsWindowController>(production_, this, shot);
    settings->runModal();
    shot->refreshTakes();
    settings->close();
    if (self) // a deleted camera took its column with it
        setNeedsDisplay();
}
