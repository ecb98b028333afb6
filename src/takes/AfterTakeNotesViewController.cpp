#include "takes/AfterTakeNotesViewController.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/Clip.h"
#include "ui/Alerts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QStringList statuses{QStringLiteral("Active"), QStringLiteral("Circle"), QStringLiteral("Hold"),
                           QStringLiteral("Ignore")};

} // namespace

AfterTakeNotesViewController::AfterTakeNotesViewController(QObject *parent)
    : ViewController(QStringLiteral("afterTakeNotesViewController"), parent)
{
}

AfterTakeNotesViewController::~AfterTakeNotesViewController()
{
    delete dialog_;
}

QWidget *AfterTakeNotesViewController::loadView()
{
    auto *v = new QWidget;
    tvClips = new QTableWidget(0, 5, v);
    tvClips->setObjectName(QStringLiteral("tvClips"));
    tvClips->setHorizontalHeaderLabels(
        {localized(QStringLiteral("Camera")), localized(QStringLiteral("Status")), QStringLiteral("MOS"),
         localized(QStringLiteral("Complete")), localized(QStringLiteral("Comments"))});
    tvClips->horizontalHeader()->setStretchLastSection(true);
    tvClips->verticalHeader()->setVisible(false);
    cmbAllStatus = new QComboBox(v);
    cmbAllStatus->setObjectName(QStringLiteral("cmbAllStatus"));
    for (const QString &s : statuses)
        cmbAllStatus->addItem(localized(s.toUpper()), s);
    cmdCopyNotes = new QPushButton(localized(QStringLiteral("Copy Notes")), v);
    cmdCopyNotes->setObjectName(QStringLiteral("cmdCopyNotes"));
    cmdDone = new QPushButton(localized(QStringLiteral("Done")), v);
    cmdDone->setObjectName(QStringLiteral("cmdDone"));
    auto *all = new QHBoxLayout;
    all->addWidget(new QLabel(localized(QStringLiteral("All cameras")), v));
    all->addWidget(cmbAllStatus);
    all->addWidget(cmdCopyNotes);
    all->addStretch();
    all->addWidget(cmdDone);
    auto *layout = new QVBoxLayout(v);
    layout->addWidget(tvClips);
    layout->addLayout(all);
    connect(cmbAllStatus, &QComboBox::activated, this, [this](int index) {
        for (int row = 0; row < tvClips->rowCount(); ++row)
            if (auto *c = qobject_cast<QComboBox *>(tvClips->cellWidget(row, 1)))
                c->setCurrentIndex(index);
    });
    connect(cmdCopyNotes, &QPushButton::clicked, this, [this] {
        for (int row = 0; row < tvClips->rowCount(); ++row)
            if (auto *e = qobject_cast<QLineEdit *>(tvClips->cellWidget(row, 4)))
                e->setText(takeNotes_);
    });
    connect(cmdDone, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("done:"), [this] { done(); }); });
    return v;
}

void AfterTakeNotesViewController::setClips(const RecordList<CompleteClip> &clips)
{
    clips_ = clips;
    view();
    fillRows();
}

void AfterTakeNotesViewController::setTakeNotes(const QString &notes)
{
    takeNotes_ = notes;
    view();
    cmdCopyNotes->setEnabled(!notes.isEmpty());
}

void AfterTakeNotesViewController::setIsForWildTrack(bool wildTrack)
{
    isForWildTrack_ = wildTrack;
    view();
    cmbAllStatus->setVisible(!wildTrack);
    cmdCopyNotes->setVisible(!wildTrack);
}

void AfterTakeNotesViewController::fillRows()
{
    tvClips->setRowCount(int(clips_.size()));
    for (int row = 0; row < clips_.size(); ++row) {
        const auto &r = clips_.at(row);
        tvClips->setItem(row, 0, new QTableWidgetItem(r->camera ? r->camera->cameraTypeTitle() : QString()));
        auto *status = new QComboBox;
        for (const QString &s : statuses)
            status->addItem(localized(s.toUpper()), s);
        status->setCurrentIndex(
            std::max<qsizetype>(0, statuses.indexOf(r->clip ? r->clip->clipStatus() : QString())));
        tvClips->setCellWidget(row, 1, status);
        auto *mos = new QCheckBox;
        mos->setChecked(r->clip && r->clip->mOSFlag());
        tvClips->setCellWidget(row, 2, mos);
        auto *complete = new QCheckBox;
        complete->setChecked(r->clip && r->clip->takeComplete());
        tvClips->setCellWidget(row, 3, complete);
        tvClips->setCellWidget(row, 4, new QLineEdit(r->clip ? r->clip->selectComments() : QString()));
    }
}

void AfterTakeNotesViewController::done()
{
    if (production_) {
        Transaction transaction(production_->database(), Transaction::Kind::Immediate);
        for (int row = 0; row < clips_.size(); ++row) {
            const auto &clip = clips_.at(row)->clip;
            if (!clip)
                continue;
            if (auto *c = qobject_cast<QComboBox *>(tvClips->cellWidget(row, 1)))
                clip->setClipStatus(c->currentData().toString());
            if (auto *c = qobject_cast<QCheckBox *>(tvClips->cellWidget(row, 2)))
                clip->setMOSFlag(c->isChecked());
            if (auto *c = qobject_cast<QCheckBox *>(tvClips->cellWidget(row, 3)))
                clip->setTakeComplete(c->isChecked());
            if (auto *e = qobject_cast<QLineEdit *>(tvClips->cellWidget(row, 4)))
                clip->setSelectComments(e->text());
            clip->save();
        }
        transaction.commit();
    }
    if (dialog_)
        dialog_->done(1);
}

int AfterTakeNotesViewController::runModal()
{
    if (!dialog_) {
        dialog_ = new QDialog;
        dialog_->setWindowTitle(localized(QStringLiteral("After Take")));
        auto *layout = new QVBoxLayout(dialog_);
        layout->addWidget(view());
        dialog_->resize(560, 260);
    }
    return ModalRunner::current().runDialog(dialog_, QStringLiteral("AfterTakeNotes"));
}
