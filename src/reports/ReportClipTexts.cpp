/*
 * Composes the strings and numbers that stand for a clip row in the log reports. Functions given a
 * Lookups read through its maps, while those given a Production read it directly. A row may lack
 * its shot, camera, setting, clip or take, so each part is tested before it is read. takeTexts(),
 * setupNumbers() and repeatedTakeTexts() need the whole list, because a row's result depends on
 * the other rows and their order, and they answer by completeClipUUID. keepCircledOnly() shortens
 * the list, so results worked out before it can differ from those worked out after.
 */
#include "reports/ReportClipTexts.h"

#include "platform/appkit/Localized.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraRoll.h"
#include "platform/data/records/CameraSetting.h"
#include "platform/data/records/CameraType.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/CompleteClip.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/SelectType.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/ShotScene.h"
#include "platform/data/records/Take.h"

#include <QSet>
#include <QStringList>

#include <algorithm>

namespace ReportClipTexts {

namespace {
// The value kept for `key`, read with `read` the first time it is asked for.
template <class Map, class Read> typename Map::mapped_type kept(Map &map, const QString &key, Read read)
{
    // An empty optional stored for a missing record counts as found too, so a key without a record
    // is looked up once and not again for each row.
    auto found = map.constFind(key);
    if (found == map.cend())
        found = map.insert(key, read());
    // Returned by value, so a later insert that rehashes the map cannot spoil what the caller
    // holds.
    return found.value();
}
} // namespace

QString Lookups::setting(const QString &key) const
{
    // A setting changed after its first reading keeps its old value for as long as this object
    // lives.
    return kept(settings_, key, [&] { return production_.settingValueForKey(key); });
}

std::optional<QString> Lookups::sceneNumber(const QString &sceneUUID) const
{
    // No value means no such scene, while a scene with an empty number gives an empty string;
    // sceneNumbers() skips the first and lists the second.
    return kept(scenes_, sceneUUID, [&]() -> std::optional<QString> {
        const auto scene = production_.getSceneForUUID(sceneUUID);
        return scene ? std::optional(scene->sceneNumber()) : std::nullopt;
    });
}

std::optional<QString> Lookups::selectTypeTitle(const QString &selectTypeUUID) const
{
    return kept(selectTypes_, selectTypeUUID, [&]() -> std::optional<QString> {
        const auto select = production_.getSelectTypeForUUID(selectTypeUUID);
        return select ? std::optional(select->title()) : std::nullopt;
    });
}

QString Lookups::cameraTypeTitle(const QString &cameraTypeUUID) const
{
    return kept(cameraTypes_, cameraTypeUUID, [&] {
        const auto type = production_.getCameraTypeForUUID(cameraTypeUUID);
        return type ? type->title() : QString();
    });
}

bool isWildTrack(const CompleteClip &row)
{
    // Upper-cased first, so "Wild Track" and "wild track" match as well.
    return row.shot && row.shot->shotType().toUpper() == QStringLiteral("WILD TRACK");
}

QString description(const Lookups &production, const CompleteClip &row)
{
    // Comes before the camera setting test, so a wild track without a setting still gets its text.
    if (isWildTrack(row))
        return row.shot->description();
    if (!row.cameraSetting)
        return {};
    // Compared as text: an unset or empty flag is not "0" and leads to the editor description.
    if (production.setting(KORVANEUseEditorDescriptionFlag) == QStringLiteral("0"))
        return row.cameraSetting->shotDescription();
    return row.cameraSetting->editorDescription();
}

QString descriptionWithScenes(const Lookups &production, const CompleteClip &row, bool withSceneNumbers)
{
    const QString text = description(production, row);
    if (!withSceneNumbers)
        return text;
    // The scene line is written even when the row has no scenes, and then ends after the colon.
    const QString scenes =
        QStringLiteral("%1(s): %2").arg(localized(QStringLiteral("SCENE")), sceneNumbers(production, row));
    return text.isEmpty() ? scenes : scenes + QLatin1Char('\n') + text;
}

QString sceneNumbers(const Lookups &production, const CompleteClip &row)
{
    QStringList numbers;
    // A link whose scene is gone is passed over whole, so 12, a missing scene and 14 give "12, 14"
    // with no stray comma.
    for (const auto &link : row.shotScenes)
        if (const auto number = production.sceneNumber(link->sceneUUID()))
            numbers << *number;
    return numbers.join(QStringLiteral(", "));
}

QString selectText(const Lookups &production, const CompleteClip &row, bool dashWithoutTitle)
{
    QString text;
    if (!row.clip)
        return text;
    if (!row.clip->selectTypeUUID().isEmpty())
        if (const auto select = production.selectTypeTitle(row.clip->selectTypeUUID()))
            text = *select;
    // Title "Good" and comments "soft" give "Good-soft". Without a title they give "soft", or
    // "-soft" with dashWithoutTitle. The test is on the text, so a select type with an empty title
    // counts here as having none.
    if (!row.clip->selectComments().isEmpty())
        text += (text.isEmpty() && !dashWithoutTitle ? QString() : QStringLiteral("-")) +
                row.clip->selectComments();
    return text;
}

QString comments(const Lookups &production, const CompleteClip &row)
{
    QString text;
    // Puts the line break before an item and only when something stands already, so the text
    // neither starts nor ends with an empty line, whichever items are absent.
    const auto onItsOwnLine = [&text](const QString &item) {
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += item;
    };
    const auto &clip = row.clip;
    if (clip && clip->tailSlate())
        onItsOwnLine(QStringLiteral("Tail Sticks"));
    const std::optional<QString> select = clip && !clip->selectTypeUUID().isEmpty()
                                              ? production.selectTypeTitle(clip->selectTypeUUID())
                                              : std::nullopt;
    if (select)
        onItsOwnLine(*select);
    if (clip && !clip->selectComments().isEmpty()) {
        // The comments join the title's line when there is one: a tail slate with title "Good" and
        // comments "soft" reads "Tail Sticks", then "Good-soft". Unlike selectText(), this asks
        // whether the record was found, not whether its title has text.
        if (select)
            text += QStringLiteral("-") + clip->selectComments();
        else
            onItsOwnLine(clip->selectComments());
    }
    if (clip && !clip->technicalComments().isEmpty())
        onItsOwnLine(clip->technicalComments());
    if (row.cameraSetting && !row.cameraSetting->effectsNotes().isEmpty())
        onItsOwnLine((row.cameraSetting->vFXFlag() ? QStringLiteral("* ") : QString()) +
                     row.cameraSetting->effectsNotes());
    return text;
}

QString cameraRollText(const Lookups &production, const CameraRoll &roll)
{
    bool plain = false;
    const qint64 number = roll.rollNumber().toLongLong(&plain);
    // Parsing alone is not enough: "007" parses as 7, but 7 written back is not "007", so such a
    // roll number is returned as stored. A camera type that is not found gives "-12" for roll 12.
    if (!plain || QString::number(number) != roll.rollNumber())
        return roll.rollNumber();
    return QStringLiteral("%1-%2").arg(production.cameraTypeTitle(roll.cameraTypeUUID()), roll.rollNumber());
}

QHash<QString, QString> takeTexts(Production &production, const RecordList<CompleteClip> &rows)
{
    const QString pickUp = production.settingValueForKey(KORVANEPickupTakeTypeUUID);
    // The pointers are borrowed from `rows`, which outlives them here. Each group keeps the rows'
    // order, and that order decides which clip is the n-th.
    QHash<QString, QList<const CompleteClip *>> byTakeAndCamera;
    for (const auto &row : rows) {
        // A row without a take gets no entry in the result, so callers must expect a missing key.
        if (!row->take)
            continue;
        byTakeAndCamera[row->take->takeUUID() + QLatin1Char('|') +
                        (row->camera ? row->camera->cameraUUID() : QString())]
            .append(row.get());
    }
    QHash<QString, QString> texts;
    // The hash yields its groups in no fixed order, which does no harm because each text is stored
    // under its own row's key.
    for (const auto &group : std::as_const(byTakeAndCamera)) {
        for (qsizetype i = 0; i < group.size(); ++i) {
            const CompleteClip &row = *group.at(i);
            QString text;
            if (group.size() < 2) {
                text = row.take->displayTakeNumber();
            } else {
                // Three clips of take 4 on one camera read "4.1", "4.2" and "4.3", built from the
                // take number and not the display number. The " PU" mark is added in this branch
                // only.
                text = QStringLiteral("%1.%2").arg(row.take->takeNumber()).arg(i + 1);
                // Without the empty test, an unset pick-up setting would match takes that have no
                // type.
                if (!pickUp.isEmpty() && row.take->takeTypeUUID() == pickUp)
                    text += QStringLiteral(" PU");
            }
            texts.insert(row.completeClipUUID, text);
        }
    }
    return texts;
}

QHash<QString, qint64> setupNumbers(const RecordList<CompleteClip> &rows)
{
    // Rows of one shot that have no camera share a key, and so share a number.
    const auto shotAndCamera = [](const CompleteClip &row) {
        return (row.shot ? row.shot->shotUUID() : QString()) + QLatin1Char('|') +
               (row.camera ? row.camera->cameraUUID() : QString());
    };
    // Each row's shot-and-camera key once, and the rows of each key and of each camera a setup names.
    QList<QString> keys;
    keys.reserve(rows.size());
    QHash<QString, QList<qsizetype>> rowsOfKey;
    QHash<QString, QList<qsizetype>> rowsSetOnCamera;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        keys << shotAndCamera(*rows.at(i));
        rowsOfKey[keys.last()] << i;
        // Filed under the camera that the link names, not the row's own camera, so that numbering
        // a camera finds the rows that depend on it in one lookup.
        if (rows.at(i)->camera && !rows.at(i)->camera->setupUUID().isEmpty())
            rowsSetOnCamera[rows.at(i)->camera->setupUUID()] << i;
    }
    // Each shot and camera met first in the rows' order takes the next number, and so do the rows of
    // cameras set up on its camera (renumbered when met again later).
    QHash<QString, qint64> numbers;
    qint64 counter = 0;
    QSet<QString> numbered;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const CompleteClip &c = *rows.at(i);
        const QString &key = keys.at(i);
        if (numbered.contains(key))
            continue;
        ++counter;
        numbers.insert(c.completeClipUUID, counter);
        const QString camera = c.camera ? c.camera->cameraUUID() : QString();
        // Marking the row's key as numbered keeps a linked camera that comes later in the list
        // from opening a number of its own.
        const auto give = [&](qsizetype e) {
            numbers.insert(rows.at(e)->completeClipUUID, counter);
            numbered.insert(keys.at(e));
        };
        for (qsizetype e : rowsOfKey.value(key))
            give(e);
        // Suppose camera A links to B and comes first. A takes 1, then B takes 2 and gives 2 to A
        // as well. Number 1 is now unused, and the step below turns both into 1.
        if (!camera.isEmpty())
            for (qsizetype e : rowsSetOnCamera.value(camera))
                give(e);
        numbered.insert(key);
    }
    // The distinct numbers in rising order are mapped to 1, 2, 3 and so on: 1, 3 and 4 become 1, 2
    // and 3. Rows that shared a number still do, and the order of the setups stays.
    QList<qint64> used = numbers.values();
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    QHash<qint64, qint64> closedUp;
    for (qsizetype i = 0; i < used.size(); ++i)
        closedUp.insert(used.at(i), i + 1);
    for (auto it = numbers.begin(); it != numbers.end(); ++it)
        it.value() = closedUp.value(it.value());
    return numbers;
}

void keepCircledOnly(Production &production, RecordList<CompleteClip> &rows)
{
    RecordList<CompleteClip> kept;
    RecordList<CompleteClip> dropped;
    for (const auto &row : std::as_const(rows)) {
        // The status must be exactly "Circle", and a row without a clip is dropped too.
        if (row->clip && row->clip->clipStatus() == QStringLiteral("Circle"))
            kept.append(row);
        else
            dropped.append(row);
    }
    // Only the dropped rows are given back here; giving back the rest stays with the caller.
    production.releaseCompleteClipsAlsoDeleting(dropped, false);
    rows = kept;
}

QHash<QString, QString> repeatedTakeTexts(const RecordList<CompleteClip> &rows, bool starAfter)
{
    QHash<QString, QString> texts;
    // Holds just the latest take number per key, so takes 1, 1, 2, 1 read "1", "*1", "2", "1": the
    // last one follows a 2 and is not marked.
    QHash<QString, qint64> lastTake;
    for (const auto &row : rows) {
        const QString key = (row->shot ? row->shot->shotUUID() : QString()) + QLatin1Char('|') +
                            (row->camera ? row->camera->cameraTypeUUID() : QString());
        // A row without a take counts as number 0 with an empty text, so a second such row in
        // succession reads "*" alone.
        const qint64 number = row->take ? row->take->takeNumber() : 0;
        const QString display = row->take ? row->take->displayTakeNumber() : QString();
        const auto previous = lastTake.constFind(key);
        // The key must have been met before; otherwise a first row with number 0 could not be told
        // from a repeat.
        const bool repeated = previous != lastTake.constEnd() && previous.value() == number;
        texts.insert(row->completeClipUUID, !repeated   ? display
                                            : starAfter ? display + QLatin1Char('*')
                                                        : QLatin1Char('*') + display);
        lastTake.insert(key, number);
    }
    return texts;
}

bool settingIsOn(Production &production, const QString &key)
{
    // Text that is not a whole number reads as 0, so an empty setting or "YES" counts as off,
    // while "1" and "-1" count as on.
    return production.settingValueForKey(key).toLongLong() != 0;
}

} // namespace ReportClipTexts
