/*
 * Lists the production's report groups with a tick for those the participant belongs to, and turns
 * each tick or untick into a link record that is inserted or deleted at once. viewDidLoad reads
 * the groups and the person's links, reloadRows draws them, and reportGroupCheckChanged keeps
 * participantGroups_ in step with the database. Row n of the list stands for reportGroups_.at(n),
 * so the two must keep the same order.
 */
#include "crew/ParticipantReportGroups.h"

#include "platform/appkit/Localized.h"
#include "platform/data/Production.h"
#include "platform/data/RecordHold.h"
#include "platform/data/RecordQueries.h"
#include "ui/Alerts.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

ParticipantReportGroups::ParticipantReportGroups(QObject *parent)
    : ViewController(QStringLiteral("ParticipantReportGroups"), parent)
{
}

ParticipantReportGroups::~ParticipantReportGroups()
{
    // The flag is false because these records stay stored; true is passed for a link that has just
    // been deleted.
    releaseRecords(reportGroups_, false);
    releaseRecords(participantGroups_, false);
    delete dialog_;
}

QWidget *ParticipantReportGroups::loadView()
{
    auto *v = new QWidget;
    lblParticipant = new QLabel(v);
    lblParticipant->setObjectName(QStringLiteral("lblParticipant"));
    tvReportGroups = new QListWidget(v);
    tvReportGroups->setObjectName(QStringLiteral("tvReportGroups"));
    cmdDone = new QPushButton(localized(QStringLiteral("Done")), v);
    cmdDone->setObjectName(QStringLiteral("cmdDone"));
    auto *layout = new QVBoxLayout(v);
    layout->addWidget(lblParticipant);
    layout->addWidget(tvReportGroups);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdDone);
    layout->addLayout(buttons);
    return v;
}

void ParticipantReportGroups::viewDidLoad()
{
    connect(cmdDone, &QPushButton::clicked, this, [this] { done(); });
    // itemChanged also fires when code changes an item, which is why reloadRows blocks the list's
    // signals while it fills.
    connect(tvReportGroups, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        guarded(QStringLiteral("reportGroupCheckChanged:"), [&] {
            reportGroupCheckChanged(tvReportGroups->row(item), item->checkState() == Qt::Checked);
        });
    });
    if (!production_ || !participant_)
        return;
    lblParticipant->setText(participant_->fullName());
    const auto &db = production_->database();
    // retainKorvaneReportGroupsAll: (notification groups too), sortByTitle:
    retainRecords(db, reportGroups_);
    // The sort fixes which row stands for which group, so it has to come before reloadRows. Groups
    // whose titles differ only in case keep the order they were read in.
    std::stable_sort(reportGroups_.begin(), reportGroups_.end(), [](const auto &a, const auto &b) {
        return a->title().compare(b->title(), Qt::CaseInsensitive) < 0;
    });
    // retainKorvaneReportGroupParticipants:forParticipantUUID:
    retainRecords(db, participantGroups_, QStringLiteral("ParticipantUUID = ?"),
                  {participant_->participantUUID()});
    reloadRows();
}

QDialog *ParticipantReportGroups::dialog()
{
    if (!dialog_) {
        dialog_ = new QDialog;
        dialog_->setWindowTitle(localized(QStringLiteral("Report Groups")));
        auto *layout = new QVBoxLayout(dialog_);
        layout->setContentsMargins(0, 0, 0, 0);
        // Loading the view runs viewDidLoad, which reads the production and the participant, so
        // both must be set before the first call of dialog().
        layout->addWidget(view());
        dialog_->resize(360, 320);
    }
    return dialog_;
}

void ParticipantReportGroups::reloadRows()
{
    const QSignalBlocker blocker(tvReportGroups);
    tvReportGroups->clear();
    for (const auto &group : std::as_const(reportGroups_)) {
        auto *item = new QListWidgetItem(group->title(), tvReportGroups);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(linkForGroup(group->korvaneReportGroupUUID()) ? Qt::Checked : Qt::Unchecked);
    }
}

std::shared_ptr<KorvaneReportGroupParticipant>
ParticipantReportGroups::linkForGroup(const QString &groupUUID) const
{
    for (const auto &link : participantGroups_)
        if (link->korvaneReportGroupUUID() == groupUUID)
            return link;
    return nullptr;
}

bool ParticipantReportGroups::isCheckedAtRow(int row) const
{
    // value() gives a null pointer for a row outside the list, such as -1, and the answer is then
    // false.
    const auto group = reportGroups_.value(row);
    return group && linkForGroup(group->korvaneReportGroupUUID());
}

void ParticipantReportGroups::reportGroupCheckChanged(int row, bool checked)
{
    const auto group = reportGroups_.value(row);
    if (!group)
        return;
    const auto link = linkForGroup(group->korvaneReportGroupUUID());
    if (!checked) {
        if (!link)
            return;
        // The link is deleted from the database first, then released, then taken off the list. The
        // local shared pointer keeps it alive through all three steps.
        link->deleteFromDatabaseWithGroupUUID({});
        releaseRecords(RecordList<KorvaneReportGroupParticipant>{link}, true);
        participantGroups_.removeAll(link);
        return;
    }
    if (link)
        return; // already a member: one link per group
    auto added = std::make_shared<KorvaneReportGroupParticipant>();
    added->setProductionUUID(production_->productionUUID());
    added->setKorvaneReportGroupUUID(group->korvaneReportGroupUUID());
    added->setParticipantUUID(participant_->participantUUID());
    added->insertIntoDatabase(production_->database(), true);
    // Held in the list at once, so that unticking the same box finds this link and deletes it.
    appendHeld(participantGroups_, added);
}

void ParticipantReportGroups::done()
{
    // Closing is left to the delegate; without one, Done has no effect.
    if (delegate_)
        delegate_->participantReportGroupsIsDone(this);
}
