// The shot window's scenes: taking a scene off the shot and moving it up or down, each change with the
// lining it deletes in one transaction.

#include "shot/ShotWindowController.h"

#include "lining/ShotScriptViewController.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Constants.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "ui/AlertWindowController.h"
#include "ui/Alerts.h"

#include <QItemSelectionModel>
#include <QTableView>

#include <algorithm>
#include <set>

int ShotWindowController::selectedSceneRow() const
{
    const QModelIndexList rows = lstScenesInShot->selectionModel()
                                     ? lstScenesInShot->selectionModel()->selectedRows()
                                     : QModelIndexList();
    if (rows.isEmpty() || rows.front().row() >= scenesInShot_.size())
        return -1;
    return rows.front().row();
}

bool ShotWindowController::askToDeleteLining(bool &lined)
{
    lined = shotScriptViewController_->anyCameraLineParts();
    if (!lined)
        return true;
    // only YES lets the lining go: NO, Escape or a closed alert keep it
    return Alerts::alert(AlertWindowController::messageOnly, localized(QStringLiteral("MESSAGE82TITLE")),
                         localized(QStringLiteral("MESSAGE131")),
                         {localized(QStringLiteral("NO")), localized(QStringLiteral("YES"))}, 1) == 2;
}

void ShotWindowController::sceneRemove()
{
    const int row = selectedSceneRow();
    if (row < 0)
        return;
    Alerts::guarded(QStringLiteral("Shot Window, sceneRemove"), [&] {
        bool lined = false;
        if (!askToDeleteLining(lined))
            return;
        const auto link = scenesInShot_.at(row);
        {
            Transaction transaction(production_->database(), Transaction::Kind::Immediate);
            if (lined)
                shotScriptViewController_->deleteCameraLineParts();
            production_->deleteShotScene(link->shotSceneUUID());
            transaction.commit();
        }
        for (const auto &scene : std::as_const(tmpScenes_))
            if (scene->sceneUUID() == link->sceneUUID()) {
                RecordList<Scene> one{scene};
                tmpScenes_.removeOne(scene);
                production_->releaseScenesAlsoDeleting(one, false);
                break;
            }
        RecordList<ShotScene> one{link};
        for (RecordList<ShotScene> *held : {&scenesInShot_, &tmpShotScenes_})
            if (held->removeOne(link))
                production_->releaseShotScenesAlsoDeleting(one, false);
        fillWindow();
        NotificationCenter::defaultCenter().post(ScenesInShotChangedNotification);
    });
}

void ShotWindowController::sceneUp()
{
    moveScene(-1, "sceneUp");
}

void ShotWindowController::sceneDown()
{
    moveScene(1, "sceneDown");
}

void ShotWindowController::moveScene(int by, const char *operation)
{
    const int row = selectedSceneRow();
    const int other = row + by;
    if (row < 0 || other < 0 || other >= scenesInShot_.size())
        return;
    Alerts::guarded(QStringLiteral("Shot Window, ") + QLatin1String(operation), [&] {
        bool lined = false;
        if (!askToDeleteLining(lined))
            return;
        {
            // a failed write rolls the held records back to their stored rows too
            Transaction transaction(production_->database(), Transaction::Kind::Immediate);
            if (lined)
                shotScriptViewController_->deleteCameraLineParts();
            // scenes sharing an order would exchange equal values and stay put: number them 1...n first
            std::set<qint64> orders;
            for (const auto &link : std::as_const(scenesInShot_))
                orders.insert(link->shotOrder());
            if (orders.size() < size_t(scenesInShot_.size()))
                for (int i = 0; i < scenesInShot_.size(); ++i) {
                    scenesInShot_.at(i)->setShotOrder(i + 1);
                    scenesInShot_.at(i)->save();
                }
            const auto moved = scenesInShot_.at(row), neighbour = scenesInShot_.at(other);
            const qint64 order = moved->shotOrder();
            moved->setShotOrder(neighbour->shotOrder());
            moved->save();
            neighbour->setShotOrder(order);
            neighbour->save();
            transaction.commit();
        }
        std::stable_sort(scenesInShot_.begin(), scenesInShot_.end(),
                         [](const auto &a, const auto &b) { return a->shotOrder() < b->shotOrder(); });
        fillWindow();
        lstScenesInShot->clearSelection();
        lstScenesInShot->selectRow(other);
    });
}
