// The shot window's scenes: taking a scene off the shot and moving it up or down, each change with the
// lining it deletes in one transaction.

#include "shot/ShotWindowController.h"

#include "lining/ShotScriptViewController.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Constants.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/RecordHold.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/ScriptPart.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/ShotScene.h"
#include "shot/TakeListModel.h"
#include "ui/AlertWindowController.h"
#include "ui/Alerts.h"
#include "ui/ProductionDocument.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>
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
    guarded(QStringLiteral("sceneRemove"), [&] {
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
    guarded(QLatin1String(operation), [&] {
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

// ---- adding scenes ----

namespace {
// sortScenesByEpisode: by the episodes' order, then the scenes' running order.
void sortScenesByEpisode(RecordList<Scene> &scenes, Production &production)
{
    auto episodeOrder = [&](const std::shared_ptr<Scene> &scene) {
        const auto episode = production.getEpisodeForUUID(scene->episodeUUID());
        return episode ? episode->sortOrder() : -1;
    };
    std::stable_sort(scenes.begin(), scenes.end(), [&](const auto &a, const auto &b) {
        const qint64 ea = episodeOrder(a), eb = episodeOrder(b);
        return ea != eb ? ea < eb : a->sortOrder() < b->sortOrder();
    });
}
} // namespace

void ShotWindowController::sceneNumberDidEndEditing()
{
    const QString number = tfSHSceneNumber->text().trimmed().toUpper();
    if (skipIt_ || !currentShot_ || number.isEmpty())
        return;
    // an alert taking the focus must not end the field's editing a second time
    const QSignalBlocker blocker(tfSHSceneNumber);
    RecordList<Scene> scenes;
    production_->retainCurrentScenesForSceneNumber(scenes, number);
    RecordList<Scene> included;
    for (const auto &scene : std::as_const(scenes))
        if (scene->includedFlag())
            included << scene;
    if (included.isEmpty()) {
        const bool omitted = !scenes.isEmpty();
        production_->releaseScenesAlsoDeleting(scenes, false);
        Alerts::alert(AlertWindowController::messageOnly, localized(QStringLiteral("MESSAGE1017TITLE")),
                      localized(omitted ? QStringLiteral("MESSAGE1017A") : QStringLiteral("MESSAGE1017")),
                      {localized(QStringLiteral("OK"))});
        tfSHSceneNumber->clear();
        tfSHSceneNumber->setFocus();
        return;
    }
    if (included.size() == 1) {
        addSceneToShot(included.front());
        production_->releaseScenesAlsoDeleting(scenes, false);
        return;
    }
    sortScenesByEpisode(included, *production_);
    QMenu *menu = subMenuForSelectingScene(included);
    production_->releaseScenesAlsoDeleting(scenes, false);
    delete sceneMenu_;
    sceneMenu_ = menu;
    connect(menu, &QObject::destroyed, this, [this, menu] {
        if (sceneMenu_ == menu)
            sceneMenu_ = nullptr;
    });
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // the menu's first item stands where the field is; it is not modal, its items answer through their
    // actions
    menu->popup(tfSHSceneNumber->mapToGlobal(QPoint(0, 0)), menu->actions().value(0));
}

// addSceneToShot: of the number typed in the scene-number field: the same lookup as the end of its editing,
// so a scene is added along one path with all its checks.
void ShotWindowController::addSceneToShot()
{
    sceneNumberDidEndEditing();
}

// subMenuForSelectingScene:
QMenu *ShotWindowController::subMenuForSelectingScene(const RecordList<Scene> &scenes)
{
    auto *menu = new QMenu(window());
    menu->setObjectName(QStringLiteral("sceneMenu"));
    for (const auto &scene : scenes) {
        const bool inShot = std::any_of(scenesInShot_.begin(), scenesInShot_.end(), [&](const auto &link) {
            return link->sceneUUID() == scene->sceneUUID();
        });
        if (inShot)
            continue;
        // a scene of no episode (a production without episodes) shows its number and heading alone
        const auto episode = production_->getEpisodeForUUID(scene->episodeUUID());
        const QString title =
            episode ? QStringLiteral("%1 - %2 %3")
                          .arg(episode->episodeNumber(), scene->sceneNumber(), scene->sceneHeading())
                    : QStringLiteral("%1 %2").arg(scene->sceneNumber(), scene->sceneHeading());
        QAction *item = menu->addAction(title);
        item->setData(scene->sceneUUID());
        connect(item, &QAction::triggered, this, [this, item] { sceneSelectedFromMenu(item); });
    }
    QAction *cancel = menu->addAction(localized(QStringLiteral("Cancel")));
    cancel->setData(QString());
    connect(cancel, &QAction::triggered, this, [this, cancel] { cancelSelectingScene(cancel); });
    return menu;
}

void ShotWindowController::sceneSelectedFromMenu(QAction *item)
{
    const QString sceneUUID = item ? item->data().toString() : QString();
    guarded(QStringLiteral("sceneSelectedFromMenu"), [&] {
        if (const auto scene = production_->getSceneForUUID(sceneUUID))
            addSceneToShot(scene);
    });
}

void ShotWindowController::cancelSelectingScene(QAction *) {}

void ShotWindowController::addSceneToShot(const std::shared_ptr<Scene> &scene)
{
    if (!currentShot_ || !scene)
        return;
    for (const auto &link : std::as_const(scenesInShot_))
        if (link->sceneUUID() == scene->sceneUUID()) {
            Alerts::alert(AlertWindowController::messageOnly, localized(QStringLiteral("MESSAGE1017TITLE")),
                          localized(QStringLiteral("MESSAGE1017B")), {localized(QStringLiteral("OK"))});
            tfSHSceneNumber->clear();
            tfSHSceneNumber->setFocus();
            return;
        }
    // the script is looked at before the lining question, so a scene refused for lack of script deletes none
    RecordList<ScriptPart> parts;
    production_->retainScriptPartsForSceneUUID(parts, scene->sceneUUID());
    const bool hasScript = !parts.isEmpty();
    production_->releaseScriptPartsAlsoDeleting(parts, false);
    if (!hasScript) {
        Alerts::alert(AlertWindowController::messageOnly, localized(QStringLiteral("MESSAGE1017TITLE")),
                      localized(QStringLiteral("MESSAGE1017A")), {localized(QStringLiteral("OK"))});
        tfSHSceneNumber->clear();
        tfSHSceneNumber->setFocus();
        return;
    }
    bool lined = false;
    if (!askToDeleteLining(lined))
        return; // NO (or Escape): the typed number stays, nothing changes
    qint64 order = 0;
    for (const auto &link : std::as_const(scenesInShot_))
        order = std::max(order, link->shotOrder());
    auto link = std::make_shared<ShotScene>();
    link->setProductionUUID(production_->productionUUID());
    link->setShotUUID(currentShot_->shotUUID());
    link->setSceneUUID(scene->sceneUUID());
    link->setShotOrder(order + 1);
    const bool addCamera = isWildTrack_ && shotScriptViewController_->cameraLineViews().isEmpty();
    try {
        Transaction transaction(production_->database(), Transaction::Kind::Immediate);
        if (lined)
            shotScriptViewController_->deleteCameraLineParts();
        link->insertIntoDatabase(production_->database(), true);
        if (currentShot_->sceneUUID().isEmpty()) {
            currentShot_->setSceneUUID(scene->sceneUUID());
            currentShot_->save();
        }
        // held by the scene list and by the window's held links
        holdRecord(link, 2);
        scenesInShot_ << link;
        tmpShotScenes_ << link;
        // a wild track's first scene gives it its camera, in the same transaction (it nests); that step
        // reports its own failure, so a wild track still without a column takes the link back with it
        if (addCamera) {
            addCameraLineCopyingTakes(false);
            if (shotScriptViewController_->cameraLineViews().isEmpty())
                throw std::runtime_error("the wild track's camera was not added");
        }
        transaction.commit();
    } catch (...) {
        scenesInShot_.removeOne(link);
        tmpShotScenes_.removeOne(link);
        scenesModel_->reload();
        throw;
    }
    production_->retainSceneForSceneUUID(tmpScenes_, scene->sceneUUID());
    tfSHSceneNumber->clear();
    scenesModel_->reload();
    shotScriptViewController_->refreshView();
    buttonWithLabelEnabled(cmdAddCameraToShot, lblAddCameraToShot, true);
    buttonWithLabelEnabled(cmdShowCoverage, lblShowCoverage, true);
    configureRollButtons();
    fillOtherSlates();
    fillOtherWildTracks();
    NotificationCenter::defaultCenter().post(ScenesInShotChangedNotification);
    tfSHSceneNumber->setFocus();
}

// ---- opening a scene ----

void ShotWindowController::openScene(const QString &identifier)
{
    guarded(QStringLiteral("openScene"), [&] {
        bool ok = false;
        const int row = identifier.toInt(&ok);
        if (!ok || row < 0 || row >= scenesInShot_.size() || !documentDelegate())
            return;
        documentDelegate()->showScene(scenesInShot_.at(row)->sceneUUID());
    });
}
