#include "takes/CompleteClipEditWindowController.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraSetting.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/Take.h"
#include "platform/data/records/TakeCameraSetting.h"
#include "ui/Alerts.h"

#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

CompleteClipEditWindowController::CompleteClipEditWindowController(const QString &windowNibName,
                                                                   std::shared_ptr<Production> production,
                                                                   std::shared_ptr<CompleteClip> completeClip,
                                                                   const RecordList<CompleteClip> &allClips,
                                                                   QObject *parent)
    : WindowController(windowNibName, parent), production_(std::move(production)),
      completeClip_(std::move(completeClip)), allClips_(allClips)
{
}

QWidget *CompleteClipEditWindowController::loadWindow()
{
    dialog_ = new QDialog;
    dialog_->setWindowTitle(localized(QStringLiteral("Edit Take")));
    cmbClipStatus = new QComboBox(dialog_);
    for (const char *s : {"Active", "Circle", "Hold", "Ignore"})
        cmbClipStatus->addItem(localized(QString::fromLatin1(s).toUpper()), QString::fromLatin1(s));
    tfSelectComments = new QLineEdit(dialog_);
    tfLens = new QLineEdit(dialog_);
    tfShotDescription = new QLineEdit(dialog_);
    cmdDone = new QPushButton(localized(QStringLiteral("Done")), dialog_);
    auto *form = new QFormLayout(dialog_);
    form->addRow(localized(QStringLiteral("Status")), cmbClipStatus);
    form->addRow(localized(QStringLiteral("Comments")), tfSelectComments);
    form->addRow(localized(QStringLiteral("Lens")), tfLens);
    form->addRow(localized(QStringLiteral("Description")), tfShotDescription);
    form->addRow(cmdDone);
    if (const auto &clip = completeClip_->clip) {
        cmbClipStatus->setCurrentIndex(std::max(0, cmbClipStatus->findData(clip->clipStatus())));
        tfSelectComments->setText(clip->selectComments());
    }
    if (const auto &setting = completeClip_->cameraSetting) {
        tfLens->setText(setting->lens());
        tfShotDescription->setText(setting->shotDescription());
    }
    connect(cmbClipStatus, &QComboBox::activated, this, [=, this] {
        guarded(QStringLiteral("comboBoxSelectionDidChange:"),
                [this] { setClipStatus(cmbClipStatus->currentData().toString()); });
    });
    connect(tfSelectComments, &QLineEdit::editingFinished, this, [=, this] {
        guarded(QStringLiteral("controlTextDidEndEditing:"),
                [this] { setSelectComments(tfSelectComments->text()); });
    });
    connect(tfLens, &QLineEdit::editingFinished, this, [=, this] {
        guarded(QStringLiteral("controlTextDidEndEditing:"), [this] { setLens(tfLens->text()); });
    });
    connect(tfShotDescription, &QLineEdit::editingFinished, this, [=, this] {
        guarded(QStringLiteral("controlTextDidEndEditing:"),
                [this] { setShotDescription(tfShotDescription->text()); });
    });
    connect(cmdDone, &QPushButton::clicked, this, [this] { done(); });
    return dialog_;
}

RecordList<CompleteClip> CompleteClipEditWindowController::siblingClips() const
{
    RecordList<CompleteClip> siblings;
    const auto &me = completeClip_;
    for (const auto &r : allClips_) {
        if (r->take && me->take && r->take->takeUUID() == me->take->takeUUID() && r->shot && me->shot &&
            r->shot->shotUUID() == me->shot->shotUUID() && r->camera && me->camera &&
            r->camera->cameraTypeUUID() == me->camera->cameraTypeUUID())
            siblings << r;
    }
    return siblings;
}

void CompleteClipEditWindowController::setClipStatus(const QString &status)
{
    if (!completeClip_->clip)
        return;
    completeClip_->clip->setClipStatus(status);
    completeClip_->clip->save();
}

void CompleteClipEditWindowController::setSelectComments(const QString &comments)
{
    if (!completeClip_->clip)
        return;
    completeClip_->clip->setSelectComments(comments);
    completeClip_->clip->save();
}

std::shared_ptr<CameraSetting> CompleteClipEditWindowController::settingForThisTake()
{
    const auto setting = completeClip_->cameraSetting;
    const auto &link = completeClip_->takeCameraSetting;
    if (!setting || !link || !completeClip_->take ||
        !production_->takeCameraSettingUUIDUsedInTakeOtherThan(setting->cameraSettingUUID(),
                                                               completeClip_->take->takeUUID()))
        return setting;
    // shared with other takes: this take gets its own copy, the others keep theirs
    auto copy = std::make_shared<CameraSetting>();
    copy->copyCameraSetting(setting);
    copy->setLastUsedInTake(0);
    copy->insertIntoDatabase(production_->database(), true);
    copy->setUserCount(copy->userCount() + 1);
    link->setCameraSettingUUID(copy->cameraSettingUUID());
    link->save();
    for (const auto &sibling : siblingClips())
        if (sibling->takeCameraSetting == link)
            sibling->setCameraSetting(copy);
    completeClip_->setCameraSetting(copy);
    return copy;
}

void CompleteClipEditWindowController::setLens(const QString &lens)
{
    Transaction transaction(production_->database(), Transaction::Kind::Immediate);
    if (const auto setting = settingForThisTake()) {
        setting->setLens(lens);
        setting->save();
    }
    transaction.commit();
}

void CompleteClipEditWindowController::setShotDescription(const QString &description)
{
    Transaction transaction(production_->database(), Transaction::Kind::Immediate);
    if (const auto setting = settingForThisTake()) {
        setting->setShotDescription(description);
        setting->save();
    }
    transaction.commit();
}

int CompleteClipEditWindowController::runModal()
{
    window();
    return ModalRunner::current().runDialog(dialog_, windowNibName());
}

void CompleteClipEditWindowController::done()
{
    NotificationCenter::defaultCenter().post(QStringLiteral("RefreshShootDayView"));
    close();
}

void CompleteClipEditWindowController::windowWillClose()
{
    if (dialog_ && dialog_->isVisible())
        dialog_->done(0);
}
