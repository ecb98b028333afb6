/*
 * Words the notes that tell a reader which takes a listing omits because they are not marked
 * Complete. sceneTakesLeftOutNote counts and loads a scene's clips, takesNotCompleteNames turns
 * them into one name per take, and takesLeftOutNote joins count, advice and names into the text.
 * Nothing is kept between calls; records come from the production passed in.
 */
#include "reports/TakesLeftOut.h"

#include "platform/appkit/Localized.h"
#include "platform/data/Production.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraType.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/CompleteClip.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/ShotScene.h"
#include "platform/data/records/Take.h"

namespace {
// "A", "A and B", "A, B and C".
QString inWords(const QStringList &items)
{
    if (items.size() < 2)
        return items.join(QString());
    // Both texts go into one arg() call, which fills them in a single pass, so a percent sign with
    // a digit inside an item is not taken for a place marker.
    return localized(QStringLiteral("%1 and %2"))
        .arg(items.mid(0, items.size() - 1).join(QStringLiteral(", ")), items.last());
}
} // namespace

QStringList takesNotCompleteNames(Production &production, const RecordList<CompleteClip> &clips)
{
    // A list of its own, so the sort below leaves the caller's order untouched.
    RecordList<CompleteClip> left;
    for (const auto &row : clips)
        if (row && row->clip && !row->clip->takeComplete())
            left << row;
    production.sortClipsForFaceSheet(left);
    // One name a take; the cameras of its clips left out gathered behind it, in the order met.
    QStringList takeKeys;
    // The hashes have no order of their own; takeKeys keeps the sorted order for the result.
    QHash<QString, QString> takeNames;
    QHash<QString, QStringList> cameras;
    for (const auto &row : std::as_const(left)) {
        // Clips of one take share its key and merge into one name; a clip without a take falls
        // back on its own key and is named separately.
        const QString key = row->take ? row->take->takeUUID() : row->completeClipUUID;
        if (!takeNames.contains(key)) {
            QStringList scenes;
            for (const auto &link : std::as_const(row->shotScenes))
                if (const auto scene = link ? production.getSceneForUUID(link->sceneUUID()) : nullptr)
                    scenes << scene->sceneNumber();
            // The parts join with spaces, the comma belonging to the scenes: scene 12, slate 12A
            // and take 3 give "scene 12, slate 12A take 3".
            QStringList parts;
            if (!scenes.isEmpty())
                parts << localized(scenes.size() == 1 ? QStringLiteral("scene %1")
                                                      : QStringLiteral("scenes %1"))
                                 .arg(inWords(scenes)) +
                             QLatin1Char(',');
            if (row->shot)
                parts << localized(QStringLiteral("slate %1")).arg(row->shot->slates());
            if (row->take)
                parts << localized(QStringLiteral("take %1"))
                             .arg(row->take->displayTakeNumber().isEmpty()
                                      ? QString::number(row->take->takeNumber())
                                      : row->take->displayTakeNumber());
            takeKeys << key;
            takeNames.insert(key, parts.join(QLatin1Char(' ')));
        }
        // The camera's type as the lookup list names it now, else as the camera kept it.
        const auto type =
            row->camera ? production.getCameraTypeForUUID(row->camera->cameraTypeUUID()) : nullptr;
        const QString camera = type          ? type->title()
                               : row->camera ? row->camera->cameraTypeTitle()
                                             : QString();
        // Two clips from the same camera type list it once, and a clip with no camera title adds
        // nothing, so the brackets may be missing.
        if (!camera.isEmpty() && !cameras[key].contains(camera))
            cameras[key] << camera;
    }
    QStringList names;
    for (const QString &key : std::as_const(takeKeys)) {
        const QStringList &of = cameras.value(key);
        QString name = takeNames.value(key);
        if (!of.isEmpty())
            name += QStringLiteral(" (%1)").arg(
                localized(of.size() == 1 ? QStringLiteral("camera %1") : QStringLiteral("cameras %1"))
                    .arg(inWords(of)));
        names << name;
    }
    return names;
}

QString namesWithMore(const QStringList &names, int shown)
{
    // Five names with shown at 3 give "a; b; c; and 2 more"; exactly three are listed in full.
    if (names.size() <= shown)
        return names.join(QStringLiteral("; "));
    return localized(QStringLiteral("%1; and %2 more"))
        .arg(names.mid(0, shown).join(QStringLiteral("; ")))
        .arg(names.size() - shown);
}

QString takesLeftOutNote(qint64 count, const QString &whose, const QString &listing, const QStringList &names)
{
    // The count is of clips while the names are of takes, so one take shot by two cameras counts 2
    // but is named once. Noun, verb and pronoun change together, hence two whole sentences to
    // translate.
    const QString text =
        count == 1
            ? QStringLiteral("%1 take clip of %2 is not marked Complete and is left out: %3 complete "
                             "takes only. Tick Complete on that take in the shoot day's log or the "
                             "shot window, or turn on Production > Production Options > Default Take "
                             "as Complete for the takes still to come.")
            : QStringLiteral("%1 take clips of %2 are not marked Complete and are left out: %3 complete "
                             "takes only. Tick Complete on those takes in the shoot day's log or the "
                             "shot window, or turn on Production > Production Options > Default Take "
                             "as Complete for the takes still to come.");
    return localized(text).arg(count).arg(whose, listing) + takesNotCompleteLine(names);
}

QString takesNotCompleteLine(const QStringList &names)
{
    if (names.isEmpty())
        return {};
    // The leading space parts this line from the sentence takesLeftOutNote puts before it.
    return QLatin1Char(' ') + localized(QStringLiteral("Not marked Complete: %1.")).arg(namesWithMore(names));
}

QString sceneTakesLeftOutNote(Production &production, const QString &sceneUUID, const QString &listing)
{
    const qint64 left = production.countClipsNotCompleteForSceneUUID(sceneUUID);
    if (left <= 0)
        return {};
    RecordList<CompleteClip> all;
    // Incomplete clips must be asked for explicitly, as they are the ones to be named.
    production.retainCompleteClips(all,
                                   {.sceneUUIDs = QStringList{sceneUUID}, .includeIncompleteClips = true});
    // The note is built before the release because the names are read from the retained records;
    // the finished string no longer needs them.
    const QString note =
        takesLeftOutNote(left, QStringLiteral("this scene"), listing, takesNotCompleteNames(production, all));
    production.releaseCompleteClipsAlsoDeleting(all, false);
    return note;
}
