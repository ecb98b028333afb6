#include "lining/CameraLineViewController.h"

#include "lining/ShotScriptViewController.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraRoll.h"
#include "platform/data/records/Shot.h"
#include "shot/ShotWindowController.h"
#include "takes/CameraSettingsWindowController.h"
#include "ui/Alerts.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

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
    // The column heads its lane with a small box holding the camera body's title; the roll and clip number
    // are in its tip, since the column is only a few points wide.
    heading_ = new QLabel(v);
    heading_->setObjectName(QStringLiteral("cameraLineHeading"));
    heading_->setAlignment(Qt::AlignCenter);
    heading_->setStyleSheet(QStringLiteral("#cameraLineHeading { border: 1px solid black; }"));
    // the button shows an ellipsis and names itself in its tip
    cmdSettings_ = new QPushButton(QStringLiteral("\u2026"), v);
    cmdSettings_->setToolTip(tr("Settings"));
    cmdSettings_->setObjectName(QStringLiteral("cmdCameraSettings"));
    cmdSettings_->setFlat(true);
    connect(cmdSettings_, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("modifySettings"), [this] { modifySettings(); }); });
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
    const QString title = camera_ ? camera_->cameraTypeTitle() : QString();
    // A title of one or two letters takes the narrow box.
    const int width = title.size() < 3 ? 20 : 26;
    heading_->setGeometry(0, 0, width + 1, 15);
    cmdSettings_->setGeometry(0, 16, width + 1, 14);
    // The title is set in 11 points, smaller when it would not fit the box, cut short only below 7.
    QFont font = heading_->font();
    for (qreal size = 11; size >= 7; --size) {
        font.setPointSizeF(size);
        if (QFontMetrics(font).horizontalAdvance(title) <= width - 2)
            break;
    }
    heading_->setFont(font);
    heading_->setText(QFontMetrics(font).elidedText(title, Qt::ElideRight, width - 2));
    QStringList lines{title.isEmpty() ? QStringLiteral("—") : title};
    if (cameraRoll_)
        lines << tr("Roll %1").arg(cameraRoll_->rollNumber());
    if (!clipNumber_.isEmpty())
        lines << tr("Clip %1").arg(clipNumber_);
    heading_->setToolTip(lines.join(QLatin1Char('\n')));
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
