#include "lining/ShotScriptViewController.h"

#include "lining/CameraLineViewController.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraLine.h"
#include "platform/data/records/CameraLinePart.h"
#include "platform/data/records/Shot.h"
#include "shot/ShotWindowController.h"

#include <QHBoxLayout>
#include <QLabel>

ShotScriptViewController::ShotScriptViewController(std::shared_ptr<Production> production,
                                                   ShotWindowController *shotWindowDelegate, QObject *parent)
    : ViewController(QStringLiteral("ShotScriptViewController"), parent), production_(std::move(production)),
      shotWindow_(shotWindowDelegate)
{
}

ShotScriptViewController::~ShotScriptViewController()
{
    releaseRecords(cameras_, false);
    releaseRecords(cameraLines_, false);
}

QWidget *ShotScriptViewController::loadView()
{
    auto *v = new QWidget;
    columnsLayout_ = new QHBoxLayout(v);
    columnsLayout_->setContentsMargins(0, 0, 0, 0);
    columnsLayout_->setSpacing(2);
    columnsLayout_->addStretch();
    return v;
}

void ShotScriptViewController::clear()
{
    for (CameraLineViewController *column : std::as_const(columns_)) {
        if (column->isViewLoaded())
            delete column->view();
        delete column;
    }
    columns_.clear();
    production_->releaseCamerasAlsoDeleting(cameras_, false);
    cameras_.clear();
    production_->releaseCameraLinesAlsoDeleting(cameraLines_, false);
    cameraLines_.clear();
}

void ShotScriptViewController::refreshView()
{
    view();
    const auto shot = shotWindow_ ? shotWindow_->currentShot() : nullptr;
    RecordList<Camera> cameras;
    if (shot)
        production_->retainCamerasForShotUUID(cameras, shot->shotUUID());
    QList<CameraLineViewController *> kept;
    for (const auto &camera : std::as_const(cameras)) {
        CameraLineViewController *column = nullptr;
        for (CameraLineViewController *c : std::as_const(columns_)) {
            if (c->camera() == camera)
                column = c;
        }
        if (!column) {
            RecordList<CameraLine> lines;
            production_->retainCameraLinesForCameraUUIDForTakeUUID(lines, camera->cameraUUID(), QString());
            const auto line = lines.isEmpty() ? nullptr : lines.front();
            cameraLines_.append(lines);
            column = new CameraLineViewController(
                this, production_, camera, line,
                production_->lastCameraSettingForCameraUUID(camera->cameraUUID()),
                production_->lastCameraRollForCameraType(camera->cameraTypeUUID()), this);
        }
        kept << column;
    }
    for (CameraLineViewController *c : std::as_const(columns_)) {
        if (!kept.contains(c)) {
            if (c->isViewLoaded())
                delete c->view();
            delete c;
        }
    }
    columns_ = kept;
    for (int i = 0; i < columns_.size(); ++i) {
        columnsLayout_->insertWidget(i, columns_.at(i)->view());
        columns_.at(i)->setNeedsDisplay();
    }
    production_->releaseCamerasAlsoDeleting(cameras_, false);
    cameras_ = cameras;
}

void ShotScriptViewController::resetLastCameraSettings()
{
    for (CameraLineViewController *column : std::as_const(columns_))
        column->setCameraSetting(production_->lastCameraSettingForCameraUUID(column->camera()->cameraUUID()));
}

bool ShotScriptViewController::anyCameraLineParts() const
{
    for (CameraLineViewController *column : columns_)
        if (column->cameraLine() && production_->cameraLineHasParts(column->cameraLine()->cameraLineUUID()))
            return true;
    return false;
}

void ShotScriptViewController::deleteCameraLineParts()
{
    const QString group = Record::newUUID();
    for (CameraLineViewController *column : std::as_const(columns_)) {
        if (!column->cameraLine())
            continue;
        RecordList<CameraLinePart> parts;
        production_->retainCameraLinePartsForCameraLineUUID(parts, column->cameraLine()->cameraLineUUID());
        for (const auto &part : std::as_const(parts))
            part->deleteFromDatabaseWithGroupUUID(group);
        production_->releaseCameraLinePartsAlsoDeleting(parts, false);
    }
}
