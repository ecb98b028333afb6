/*
 * Fills a list with the scenes of one episode that can be copied from, and hands the selected ones
 * to the delegate. fill() keeps items_ in the order of the list's rows, which lets save() turn a
 * row number into a scene. The scenes in items_ stay retained until the next full fill() or the
 * destructor releases them. A selection mode other than 1 leaves the list empty and makes save()
 * do nothing.
 */
#include "breakdown/SelectScenesViewController.h"

#include "platform/appkit/Localized.h"
#include "platform/data/Production.h"
#include "platform/data/records/Scene.h"

#include <QLabel>
#include <QListWidget>
#include <algorithm>

SelectScenesViewController::SelectScenesViewController(const QString &nibName, QObject *parent)
    : BreakdownPickerSheet(nibName, nibName, localized(QStringLiteral("Copy From Scene")),
                           QStringLiteral("tvScenes"), parent)
{
}

SelectScenesViewController::~SelectScenesViewController()
{
    if (production_)
        production_->releaseScenesAlsoDeleting(items_, false);
}

void SelectScenesViewController::fill()
{
    lblTitle->setText(localized(QStringLiteral("Select the Scene")));
    list()->clear();
    if (selectionMode_ != 1 || !production_)
        return;
    // On a repeated fill the earlier holds must go back before the list is cleared, as nothing
    // else remembers them.
    production_->releaseScenesAlsoDeleting(items_, false);
    items_.clear();
    RecordList<Scene> current;
    production_->retainScenesCurrentForEpisodeUUID(current, production_->episodeUUIDForSceneUUID(sceneUUID_));
    std::stable_sort(current.begin(), current.end(),
                     [](const auto &a, const auto &b) { return a->sortOrder() < b->sortOrder(); });
    RecordList<Scene> left;
    // Each retained scene lands in one of the two lists, so none is left without a release: left
    // goes back at once, items_ later.
    for (const auto &scene : std::as_const(current))
        (scene->sceneUUID() != sceneUUID_ && scene->includedFlag() ? items_ : left).append(scene);
    production_->releaseScenesAlsoDeleting(left, false);
    for (const auto &scene : std::as_const(items_))
        list()->addItem(scene->sceneNumberWithHeading());
    list()->setSelectionMode(canSelectMultipleScenes_ ? QAbstractItemView::ExtendedSelection
                                                      : QAbstractItemView::SingleSelection);
}

void SelectScenesViewController::save(QObject *)
{
    if (selectionMode_ != 1 || !delegate_)
        return;
    RecordList<Scene> chosen;
    for (int row : selectedRows())
        chosen.append(items_.at(row));
    delegate_->selectScenesViewWantsToSaveScenes(this, chosen);
}

void SelectScenesViewController::cancel(QObject *)
{
    if (delegate_)
        delegate_->selectScenesViewWantsToCancel(this);
}
