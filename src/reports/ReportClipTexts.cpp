#include "reports/ReportClipTexts.h"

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

#include <QStringList>

namespace ReportClipTexts {

bool isWildTrack(const CompleteClip &row)
{
    return row.shot && row.shot->shotType().toUpper() == QStringLiteral("WILD TRACK");
}

QString description(Production &production, const CompleteClip &row)
{
    if (isWildTrack(row))
        return row.shot->description();
    if (!row.cameraSetting)
        return {};
    if (production.settingValueForKey(KORVANEUseEditorDescriptionFlag) == QStringLiteral("0"))
        return row.cameraSetting->shotDescription();
    return row.cameraSetting->editorDescription();
}

QString sceneNumbers(Production &production, const CompleteClip &row)
{
    QStringList numbers;
    for (const auto &link : row.shotScenes)
        if (const auto scene = production.getSceneForUUID(link->sceneUUID()))
            numbers << scene->sceneNumber();
    return numbers.join(QStringLiteral(", "));
}

QString comments(Production &production, const CompleteClip &row)
{
    QString text;
    const auto onItsOwnLine = [&text](const QString &item) {
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += item;
    };
    const auto &clip = row.clip;
    if (clip && clip->tailSlate())
        onItsOwnLine(QStringLiteral("Tail Sticks"));
    const auto select = clip && !clip->selectTypeUUID().isEmpty()
                            ? production.getSelectTypeForUUID(clip->selectTypeUUID())
                            : nullptr;
    if (select)
        onItsOwnLine(select->title());
    if (clip && !clip->selectComments().isEmpty()) {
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

QString cameraRollText(Production &production, const CameraRoll &roll)
{
    bool plain = false;
    const qint64 number = roll.rollNumber().toLongLong(&plain);
    if (!plain || QString::number(number) != roll.rollNumber())
        return roll.rollNumber();
    const auto type = production.getCameraTypeForUUID(roll.cameraTypeUUID());
    return QStringLiteral("%1-%2").arg(type ? type->title() : QString(), roll.rollNumber());
}

QHash<QString, QString> takeTexts(Production &production, const RecordList<CompleteClip> &rows)
{
    const QString pickUp = production.settingValueForKey(KORVANEPickupTakeTypeUUID);
    QHash<QString, QList<const CompleteClip *>> byTakeAndCamera;
    for (const auto &row : rows) {
        if (!row->take)
            continue;
        byTakeAndCamera[row->take->takeUUID() + QLatin1Char('|') +
                        (row->camera ? row->camera->cameraUUID() : QString())]
            .append(row.get());
    }
    QHash<QString, QString> texts;
    for (const auto &group : std::as_const(byTakeAndCamera)) {
        for (qsizetype i = 0; i < group.size(); ++i) {
            const CompleteClip &row = *group.at(i);
            QString text;
            if (group.size() < 2) {
                text = row.take->displayTakeNumber();
            } else {
                text = QStringLiteral("%1.%2").arg(row.take->takeNumber()).arg(i + 1);
                if (!pickUp.isEmpty() && row.take->takeTypeUUID() == pickUp)
                    text += QStringLiteral(" PU");
            }
            texts.insert(row.completeClipUUID, text);
        }
    }
    return texts;
}

bool settingIsOn(Production &production, const QString &key)
{
    return production.settingValueForKey(key).toLongLong() != 0;
}

} // namespace ReportClipTexts
