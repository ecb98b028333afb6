#include "lining/CameraLineViewController.h"

#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraRoll.h"

#include <QLabel>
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
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(heading_);
    layout->addStretch();
    v->setStyleSheet(QStringLiteral("#cameraLineColumn { border-left: 3px solid #c0392b; }"));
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
