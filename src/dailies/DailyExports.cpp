#include "dailies/DailyExports.h"

#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/Records.h"
#include "platform/util/DateUtil.h"
#include "platform/util/StringUtil.h"
#include "reports/ReportClipTexts.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamWriter>

#include <cmath>
#include <stdexcept>

namespace DailyExports {

namespace {

bool settingIsOne(Production &production, const QString &key)
{
    return production.settingValueForKey(key).toLongLong() == 1;
}

template <class T> QString titleOf(const std::shared_ptr<T> &record)
{
    return record ? record->title() : QString();
}

// A moment as "yyyy-MM-ddTHH:mm:ss"; empty for none.
QString isoDateTime(const QDateTime &moment)
{
    return moment.isValid() ? moment.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")) : QString();
}

// A stored clip time ("MM/dd/yyyy HH:mm:ss") rewritten in that order; an empty or unreadable one stays empty.
QString isoDateTime(const QString &stored)
{
    const StoredDateTime moment = storedDateTimeFromText(stored);
    return moment.isValid() ? isoDateTime(QDateTime(moment.date, moment.time)) : QString();
}

// The time of day of a stored clip time: the text from its first blank on, the blank included.
QString timePart(const QString &stored)
{
    const qsizetype blank = stored.indexOf(QLatin1Char(' '));
    return blank < 0 ? QString() : stored.mid(blank);
}

// A value of one tab-separated field: tabs removed, and a line break (which would end the row) made a blank.
QString clipBinField(QString text)
{
    text.remove(QLatin1Char('\t'));
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar c : {QChar(u'\n'), QChar(u'\r'), QChar(0x2028), QChar(0x2029)})
        text.replace(c, QLatin1Char(' '));
    return text;
}

QString csvField(const QString &text)
{
    return QLatin1Char('"') + markInternalQuotes(text) + QLatin1Char('"');
}

// The lookup records an export names again and again (the same lens stop, roll or scene on many clips), each
// read from the file once per export.
class Lookups {
public:
    explicit Lookups(Production &production) : production_(production) {}

    std::shared_ptr<ShutterAngleType> getShutterAngleTypeForUUID(const QString &uuid)
    {
        return cached(shutterAngleType_, uuid, [&] { return production_.getShutterAngleTypeForUUID(uuid); });
    }
    std::shared_ptr<FOrTStopType> getFOrTStopTypeForUUID(const QString &uuid)
    {
        return cached(fOrTStopType_, uuid, [&] { return production_.getFOrTStopTypeForUUID(uuid); });
    }
    std::shared_ptr<FrameRateType> getFrameRateTypeForUUID(const QString &uuid)
    {
        return cached(frameRateType_, uuid, [&] { return production_.getFrameRateTypeForUUID(uuid); });
    }
    std::shared_ptr<ISOType> getISOTypeForUUID(const QString &uuid)
    {
        return cached(iSOType_, uuid, [&] { return production_.getISOTypeForUUID(uuid); });
    }
    std::shared_ptr<ColorTemperatureType> getColorTemperatureTypeForUUID(const QString &uuid)
    {
        return cached(colorTemperatureType_, uuid,
                      [&] { return production_.getColorTemperatureTypeForUUID(uuid); });
    }
    std::shared_ptr<SelectType> getSelectTypeForUUID(const QString &uuid)
    {
        return cached(selectType_, uuid, [&] { return production_.getSelectTypeForUUID(uuid); });
    }
    std::shared_ptr<CameraRoll> getCameraRollForUUID(const QString &uuid)
    {
        return cached(cameraRoll_, uuid, [&] { return production_.getCameraRollForUUID(uuid); });
    }
    std::shared_ptr<Scene> getSceneForUUID(const QString &uuid)
    {
        return cached(scene_, uuid, [&] { return production_.getSceneForUUID(uuid); });
    }
    std::shared_ptr<Episode> getEpisodeForUUID(const QString &uuid)
    {
        return cached(episode_, uuid, [&] { return production_.getEpisodeForUUID(uuid); });
    }

    // The date of a shoot day ("yyyy-MM-dd", empty for none) and the title of the unit that holds it.
    QString dayDate(const StripBoardDay *day)
    {
        if (!day)
            return {};
        auto it = dayDates_.find(day->stripBoardDayUUID());
        if (it == dayDates_.end()) {
            const QDate date = production_.dateForStripBoardDayUUID(day->stripBoardDayUUID());
            it = dayDates_.insert(day->stripBoardDayUUID(),
                                  date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString());
        }
        return it.value();
    }
    QString dayUnitTitle(const StripBoardDay *day)
    {
        if (!day)
            return {};
        auto it = dayUnits_.find(day->stripBoardDayUUID());
        if (it == dayUnits_.end()) {
            const auto unit = production_.unitForStripBoardDayUUID(day->stripBoardDayUUID());
            it = dayUnits_.insert(day->stripBoardDayUUID(),
                                  unit ? production_.titleForUnitUUID(unit->unitUUID()) : QString());
        }
        return it.value();
    }

private:
    QHash<QString, QString> dayDates_;
    QHash<QString, QString> dayUnits_;

    template <class T, class Read>
    std::shared_ptr<T> cached(QHash<QString, std::shared_ptr<T>> &cache, const QString &uuid, Read read)
    {
        auto it = cache.find(uuid);
        if (it == cache.end())
            it = cache.insert(uuid, read());
        return it.value();
    }

    Production &production_;
    QHash<QString, std::shared_ptr<ShutterAngleType>> shutterAngleType_;
    QHash<QString, std::shared_ptr<FOrTStopType>> fOrTStopType_;
    QHash<QString, std::shared_ptr<FrameRateType>> frameRateType_;
    QHash<QString, std::shared_ptr<ISOType>> iSOType_;
    QHash<QString, std::shared_ptr<ColorTemperatureType>> colorTemperatureType_;
    QHash<QString, std::shared_ptr<SelectType>> selectType_;
    QHash<QString, std::shared_ptr<CameraRoll>> cameraRoll_;
    QHash<QString, std::shared_ptr<Scene>> scene_;
    QHash<QString, std::shared_ptr<Episode>> episode_;
};

QString episodeScene(Lookups &look, const Scene &scene, bool withEpisode, const char *format)
{
    if (!withEpisode)
        return scene.sceneNumber();
    const auto episode = look.getEpisodeForUUID(scene.episodeUUID());
    return QString::fromLatin1(format).arg(scene.sceneNumber(),
                                           episode ? episode->episodeNumber() : QString());
}

// The camera setting and recording of one clip, as the editor-log and Technicolor files give them from the
// shutter angle to the setup number; the two name the camera roll and the editor's description their own way.
void writeClipValues(QXmlStreamWriter &xml, Lookups &look, const CompleteClip &c, const char *rollName,
                     const char *editorDescriptionName, bool editorDescription)
{
    const auto element = [&xml](const char *name, const QString &value) {
        xml.writeTextElement(QString::fromLatin1(name), xmlText(value));
    };
    const auto &setting = c.cameraSetting;
    const auto &clip = c.clip;
    element("ShutterAngle",
            setting ? titleOf(look.getShutterAngleTypeForUUID(setting->shutterAngleTypeUUID())) : QString());
    element("LensType", setting ? setting->lens() : QString());
    element("TStop", setting ? titleOf(look.getFOrTStopTypeForUUID(setting->fOrTStopTypeUUID())) : QString());
    element("LensHeight", setting ? setting->lensHeight() : QString());
    element("Distance", setting ? setting->characterDistance() : QString());
    element("Filter", setting ? setting->filter() : QString());
    element("FrameRate",
            setting ? titleOf(look.getFrameRateTypeForUUID(setting->frameRateTypeUUID())) : QString());
    element("ISO", setting ? titleOf(look.getISOTypeForUUID(setting->iSOTypeUUID())) : QString());
    element("ColorTemperature",
            setting ? titleOf(look.getColorTemperatureTypeForUUID(setting->colorTemperatureTypeUUID()))
                    : QString());
    element("SoundRoll", clip ? clip->soundRoll() : QString());
    const auto roll = clip ? look.getCameraRollForUUID(clip->cameraRollUUID()) : nullptr;
    element(rollName, roll ? roll->rollNumber() : QString());
    if (editorDescription)
        element(editorDescriptionName, setting ? setting->editorDescription() : QString());
    element("ShotDescription", setting ? setting->shotDescription() : QString());
    element("CircleStatus", clip ? clip->clipStatus() : QString());
    if (clip)
        element("CompleteShot", clip->takeComplete() ? QStringLiteral("Y") : QStringLiteral("N"));
    if (setting)
        element("VFXShot", setting->vFXFlag() ? QStringLiteral("Y") : QStringLiteral("N"));
    element("VFXNotes", setting ? setting->vFXNotes() : QString());
    element("Interocular", setting ? setting->interocular() : QString());
    element("Inclination", setting ? setting->inclination() : QString());
    element("Tilt", setting ? setting->tilt() : QString());
    element("GPS", setting ? setting->gPS() : QString());
    element("SelectType", clip ? titleOf(look.getSelectTypeForUUID(clip->selectTypeUUID())) : QString());
    element("Comment", clip ? clip->selectComments() : QString());
    element("TechnicalComment", clip ? clip->technicalComments() : QString());
    element("ClipNumber", clip ? clip->clipNumber() : QString());
    element("RecordedTime", QString::asprintf("%f", clip ? double(float(clip->recordedTime())) : 0.0));
    element("StartDateTime", clip ? isoDateTime(clip->startDateTime()) : QString());
    element("EndDateTime", clip ? isoDateTime(clip->endDateTime()) : QString());
    element("TimeCodeIn", clip ? clip->timecodeIn() : QString());
    element("TimeCodeOut", clip ? clip->timecodeOut() : QString());
    element("Setup", QString::number(c.setupNumber));
}

} // namespace

void retainDayClips(Production &production, RecordList<CompleteClip> &list, const QString &stripBoardDayUUID,
                    bool byStartTime)
{
    production.retainCompleteClipsForStripBoardDayUUIDOfShotTypeIncludeIncompleteClipsCircleTakesOnly(
        list, stripBoardDayUUID, QString(), false, false);
    production.sortClipsForFaceSheet(list);
    const QHash<QString, qint64> setups = ReportClipTexts::setupNumbers(list);
    for (const auto &row : list)
        row->setupNumber = setups.value(row->completeClipUUID);
    if (byStartTime)
        sortByStartTime(list);
}

void sortByStartTime(RecordList<CompleteClip> &list)
{
    std::stable_sort(list.begin(), list.end(), [](const auto &a, const auto &b) {
        const auto key = [](const CompleteClip &c) {
            return storedDateTimeFromText(c.clip ? c.clip->startDateTime() : QString()).sortKey();
        };
        return key(*a) < key(*b);
    });
}

QString xmlText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += c;
            out += text.at(++i);
            continue;
        }
        const char16_t u = c.unicode();
        const bool allowed =
            u == 0x9 || u == 0xA || u == 0xD || (u >= 0x20 && u <= 0xD7FF) || (u >= 0xE000 && u <= 0xFFFD);
        if (allowed)
            out += c;
    }
    return out;
}

void writeEditorLogXml(Production &production, const RecordList<CompleteClip> &clips, QIODevice &device,
                       const QDateTime &created)
{
    Lookups look(production);
    QXmlStreamWriter xml(&device);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(-1); // one tab a level
    xml.writeStartDocument(QStringLiteral("1.0"));
    xml.writeStartElement(QStringLiteral("KorvaneMetaData"));
    xml.writeAttribute(QStringLiteral("Version"), QStringLiteral("1"));
    const auto element = [&xml](const char *name, const QString &value) {
        xml.writeTextElement(QString::fromLatin1(name), xmlText(value));
    };
    element("UUID", production.productionUUID());
    element("Created", isoDateTime(created));
    const bool withEpisodes = production.totalEpisodes() >= 2;
    const bool caption = production.settingValueForKey(KORVANEUseEditorDescriptionFlag) == QLatin1String("1");
    for (const auto &row : clips) {
        const CompleteClip &c = *row;
        xml.writeStartElement(QStringLiteral("ShotProperties"));
        element("Slate", c.shot ? c.shot->slates() : QString());
        element("Take", QString::number(c.take ? c.take->takeNumber() : 0));
        element("Camera", c.camera ? c.camera->cameraTypeTitle() : QString());
        xml.writeStartElement(QStringLiteral("RelatedScenes"));
        for (const auto &link : c.shotScenes)
            if (const auto scene = look.getSceneForUUID(link->sceneUUID()))
                element("Scene", episodeScene(look, *scene, withEpisodes, "%1 (%2)"));
        xml.writeEndElement();
        element("SourceType", QStringLiteral("Korvane"));
        element("ProductionName", production.title());
        element("StripBoardDay", c.shootDay ? c.shootDay->title() : QString());
        element("ShootDate", look.dayDate(c.shootDay.get()));
        writeClipValues(xml, look, c, "OriginalRoll", "ShotCaption", caption);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    if (xml.hasError())
        throw std::runtime_error("The editor-log XML could not be written.");
}

namespace {

// The take texts of the SIM and Technicolor files, by clip: the display take number, or where one camera
// recorded the take in several clips "take.n" for the n-th of them in the list, with " PU" for a pick-up
// take.
QHash<const CompleteClip *, QString> takeLabels(Production &production, const RecordList<CompleteClip> &clips)
{
    const auto key = [](const CompleteClip &c) {
        return c.take->takeUUID() + QLatin1Char('|') + (c.camera ? c.camera->cameraUUID() : QString());
    };
    QHash<QString, int> counts;
    for (const auto &c : clips)
        if (c->take)
            ++counts[key(*c)];
    const QString pickUp = production.settingValueForKey(KORVANEPickupTakeTypeUUID);
    QHash<QString, int> positions;
    QHash<const CompleteClip *, QString> labels;
    for (const auto &row : clips) {
        const CompleteClip &c = *row;
        if (!c.take)
            continue;
        const QString k = key(c);
        const int position = ++positions[k];
        if (counts.value(k) < 2) {
            labels.insert(&c, c.take->displayTakeNumber());
            continue;
        }
        QString text = QStringLiteral("%1.%2").arg(c.take->takeNumber()).arg(position);
        if (c.take->takeTypeUUID() == pickUp)
            text += QStringLiteral(" PU");
        labels.insert(&c, text);
    }
    return labels;
}

// Writes a file through `write`; it replaces the old one only when complete.
template <class Write> void writeFileThrough(const QString &path, Write write)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error(
            QStringLiteral("%1 could not be written: %2").arg(path, file.errorString()).toStdString());
    write(file);
    if (!file.commit())
        throw std::runtime_error(
            QStringLiteral("%1 could not be written: %2").arg(path, file.errorString()).toStdString());
}

} // namespace

void writeSimMetabanqXml(Production &production, const RecordList<CompleteClip> &clips, QIODevice &device,
                         const QDateTime &created)
{
    Lookups look(production);
    const QHash<const CompleteClip *, QString> labels = takeLabels(production, clips);
    QXmlStreamWriter xml(&device);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(-1);
    const auto element = [&xml](const char *name, const QString &value) {
        xml.writeTextElement(QString::fromLatin1(name), xmlText(value));
    };
    const auto flag = [&](const char *name, bool value) {
        element(name, value ? QStringLiteral("Y") : QStringLiteral("N"));
    };
    const bool withEpisodes = production.totalEpisodes() >= 2;
    const auto episodeOf = [&](const Scene &scene) {
        const auto episode = withEpisodes ? look.getEpisodeForUUID(scene.episodeUUID()) : nullptr;
        return episode ? episode->episodeNumber() : QString();
    };
    QHash<QString, RecordList<Character>> charactersOfScene;
    const auto charactersOf = [&](const QString &sceneUUID) -> RecordList<Character> {
        if (const auto known = charactersOfScene.constFind(sceneUUID); known != charactersOfScene.cend())
            return known.value();
        RecordList<CharacterInScene> links;
        production.retainCharacterInScenesForSceneUUID(links, sceneUUID);
        production.sortCharacterInScenesByCharacterNumber(links);
        RecordList<Character> characters;
        for (const auto &link : links)
            if (const auto character = production.getCharacterForUUID(link->characterUUID()))
                characters.append(character);
        production.releaseCharacterInScenesAlsoDeleting(links, false);
        return charactersOfScene.insert(sceneUUID, characters).value();
    };
    const auto lookup = [&](const auto &record) { return titleOf(record); };

    xml.writeStartDocument(QStringLiteral("1.0"));
    xml.writeStartElement(QStringLiteral("KorvaneSIMMetabanq"));
    xml.writeAttribute(QStringLiteral("Version"), QStringLiteral("1"));
    element("UUID", production.productionUUID());
    element("created", isoDateTime(created));
    element("source_type", QStringLiteral("Korvane"));
    element("production_name", production.title());

    // The scenes the clips cover, in script order, and their days in the order they first appear.
    RecordList<Scene> scenes;
    QStringList days;
    for (const auto &c : clips) {
        const QString dayUUID = c->shot ? c->shot->stripBoardDayUUID() : QString();
        if (!dayUUID.isEmpty() && !days.contains(dayUUID))
            days << dayUUID;
        for (const auto &link : c->shotScenes)
            if (const auto scene = look.getSceneForUUID(link->sceneUUID()); scene && !scenes.contains(scene))
                scenes.append(scene);
    }
    std::stable_sort(scenes.begin(), scenes.end(),
                     [](const auto &a, const auto &b) { return a->sortOrder() < b->sortOrder(); });
    static const char *const weekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                           "Thursday", "Friday", "Saturday"};
    xml.writeStartElement(QStringLiteral("script"));
    for (const auto &scene : std::as_const(scenes)) {
        xml.writeStartElement(QStringLiteral("scene"));
        element("scene_number", scene->sceneNumber());
        element("episode_number", episodeOf(*scene));
        element("scene_heading", scene->sceneHeading());
        element("scene_act", scene->act());
        if (const auto revision = production.getScriptRevisionForUUID(scene->scriptRevisionUUID()))
            element("scene_script_revision", revision->description());
        element("scene_script_page_number", scene->scriptPageNumber());
        element("scene_scripted_eighths", stringWithPages(scene->scriptedEighths()));
        element("scene_estimated_running_time", stringWithMinSec(scene->estimatedRunningTime()));
        element("scene_actual_running_time",
                stringWithMinSec(qint64(std::trunc(double(float(scene->totalSecondsCredited()))))));
        element("scene_script_script_day", scene->scriptDay());
        element("scene_script_script_date", scene->scriptDate());
        element("scene_script_script_time", scene->scriptTime());
        if (scene->scriptDayOfWeek() >= 1 && scene->scriptDayOfWeek() <= 7)
            element("scene_script_day_of_week", QString::fromLatin1(weekdays[scene->scriptDayOfWeek() - 1]));
        if (!scene->stripBoardDayShootingStartedUUID().isEmpty()) {
            const auto started =
                production.getStripBoardDayForUUID(scene->stripBoardDayShootingStartedUUID());
            element("scene_shoot_day_started", started ? started->title() : QString());
        }
        if (!scene->stripBoardDayCreditedUUID().isEmpty()) {
            const auto credited = production.getStripBoardDayForUUID(scene->stripBoardDayCreditedUUID());
            element("scene_shoot_day_credited", credited ? credited->title() : QString());
            element("scene_shoot_day_credited", stringWithPages(scene->totalEighthsCredited()));
        }
        element("scene_slug", scene->slug());
        // The scene's questions are notes of their own kind, not a field of the scene.
        element("scene_korvane_questions", QString());
        flag("scene_korvane_owe_inserts", scene->oweInsertsFlag());
        xml.writeStartElement(QStringLiteral("characters_in_scene"));
        for (const auto &character : charactersOf(scene->sceneUUID())) {
            xml.writeStartElement(QStringLiteral("character_in_scene"));
            element("character_in_scene_number", character->characterNumber());
            element("character_in_scene_name", character->characterName());
            xml.writeEndElement();
        }
        xml.writeEndElement();
        xml.writeEndElement();
    }
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("shoot_days"));
    for (const QString &uuid : std::as_const(days)) {
        const auto day = production.getStripBoardDayForUUID(uuid);
        if (!day)
            continue;
        const auto unit = production.unitForStripBoardDayUUID(uuid);
        xml.writeStartElement(QStringLiteral("shoot_day"));
        element("day_number", day->title());
        element("production_unit", unit ? unit->title() : QString());
        element("shoot_date", localizedShortDateStringForDaysFromDate(
                                  1, QDateTime(production.dateForStripBoardDayUUID(uuid), QTime(0, 0))));
        element("production_crewcall", day->crewCallTime());
        element("production_secondcall", day->secondCallTime());
        element("production_firstshot", day->firstShotTime());
        element("production_lunch", day->timeOutLunch());
        element("production_lunch_duration", QString::number(day->lunchDuration()));
        element("production_back_from_lunch", day->timeInLunch());
        element("production_afterlunch_firstshot", day->firstShotAfterLunchTime());
        element("production_dinner", day->timeOutDinner());
        element("production_dinner_duration", QString::number(day->dinnerDuration()));
        element("production_back_from_dinner", day->timeInDinner());
        element("production_afterdinner_firstshot", day->firstShotAfterDinnerTime());
        element("production_camera_wrap", day->cameraWrapTime());
        element("production_sound_wrap", day->soundWrapTime());
        element("production_script_wrap", day->scriptWrapTime());
        // The production keeps no overtime of its own.
        element("todays_production_overtime", QString());
        element("this_weeks_production_overtime", QString());
        xml.writeEndElement();
    }
    xml.writeEndElement();

    const bool editorDescription =
        production.settingValueForKey(KORVANEUseEditorDescriptionFlag) == QLatin1String("1");
    xml.writeStartElement(QStringLiteral("shots"));
    for (const auto &row : clips) {
        const CompleteClip &c = *row;
        const auto &setting = c.cameraSetting;
        const auto &clip = c.clip;
        xml.writeStartElement(QStringLiteral("shot_properties"));
        element("script_scene", c.shot ? c.shot->slates() : QString());
        RecordList<Character> characters;
        xml.writeStartElement(QStringLiteral("related_scenes"));
        for (const auto &link : c.shotScenes) {
            const auto scene = look.getSceneForUUID(link->sceneUUID());
            if (!scene)
                continue;
            for (const auto &character : charactersOf(scene->sceneUUID()))
                if (!characters.contains(character))
                    characters.append(character);
            element("scene", scene->sceneNumber());
            element("episode", episodeOf(*scene));
        }
        xml.writeEndElement();
        xml.writeStartElement(QStringLiteral("characters_in_scenes"));
        for (const auto &character : std::as_const(characters)) {
            xml.writeStartElement(QStringLiteral("character"));
            element("character_number", character->characterNumber());
            element("character_name", character->characterName());
            xml.writeEndElement();
        }
        xml.writeEndElement();
        element("script_take", labels.value(&c));
        element("script_camera", c.camera ? c.camera->cameraTypeTitle() : QString());
        element("script_shootDay", c.shootDay ? c.shootDay->title() : QString());
        element("script_shootDate", look.dayDate(c.shootDay.get()));
        element("script_unit", look.dayUnitTitle(c.shootDay.get()));
        if (setting) {
            element("script_shutterAngle",
                    lookup(look.getShutterAngleTypeForUUID(setting->shutterAngleTypeUUID())));
            element("script_lens", setting->lens());
            element("script_tstop", lookup(look.getFOrTStopTypeForUUID(setting->fOrTStopTypeUUID())));
            element("script_lens_height", setting->lensHeight());
            element("script_distance", setting->characterDistance());
            element("script_filter", setting->filter());
            element("script_frame_rate", lookup(look.getFrameRateTypeForUUID(setting->frameRateTypeUUID())));
            element("script_iso", lookup(look.getISOTypeForUUID(setting->iSOTypeUUID())));
            element("script_color_temperature",
                    lookup(look.getColorTemperatureTypeForUUID(setting->colorTemperatureTypeUUID())));
        }
        element("script_sound_roll", clip ? clip->soundRoll() : QString());
        const auto roll = clip ? look.getCameraRollForUUID(clip->cameraRollUUID()) : nullptr;
        element("script_camera_roll", roll ? roll->rollNumber() : QString());
        if (editorDescription)
            element("script_editor_description", setting ? setting->editorDescription() : QString());
        element("script_shot_description", setting ? setting->shotDescription() : QString());
        element("script_circle_status", clip ? clip->clipStatus() : QString());
        if (clip)
            flag("script_complete_shot", clip->takeComplete());
        if (setting)
            flag("script_vfx_shot", setting->vFXFlag());
        if (clip)
            flag("script_tail_slate", clip->tailSlate());
        if (setting) {
            element("script_vfx_notes", setting->vFXNotes());
            element("script_interocular", setting->interocular());
            element("script_inclination", setting->inclination());
            element("script_tilt", setting->tilt());
            element("script_gps", setting->gPS());
        }
        element("script_select_type",
                clip ? lookup(look.getSelectTypeForUUID(clip->selectTypeUUID())) : QString());
        element("script_comment", clip ? clip->selectComments() : QString());
        element("script_technical_comment", clip ? clip->technicalComments() : QString());
        element("script_clip_number", clip ? clip->clipNumber() : QString());
        element("script_recorded_time",
                QString::asprintf("%f", clip ? double(float(clip->recordedTime())) : 0.0));
        element("script_start_date_time", clip ? isoDateTime(clip->startDateTime()) : QString());
        element("script_end_date_time", clip ? isoDateTime(clip->endDateTime()) : QString());
        element("script_time_code_in", clip ? clip->timecodeIn() : QString());
        element("script_time_code_out", clip ? clip->timecodeOut() : QString());
        element("script_setup", QString::number(c.setupNumber));
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    if (xml.hasError())
        throw std::runtime_error("The SIM MetaBanq XML could not be written.");
}

void writeTechnicolorXml(Production &production, const RecordList<CompleteClip> &clips, QIODevice &device,
                         const QString &photoFolder, const QDateTime &created)
{
    Lookups look(production);
    const QHash<const CompleteClip *, QString> labels = takeLabels(production, clips);
    QDir().mkpath(photoFolder);
    const QString photoFolderName = QFileInfo(photoFolder).fileName();
    QXmlStreamWriter xml(&device);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(-1);
    const auto element = [&xml](const char *name, const QString &value) {
        xml.writeTextElement(QString::fromLatin1(name), xmlText(value));
    };
    const auto real = [](double value) { return QString::asprintf("%f", double(float(value))); };
    xml.writeStartDocument(QStringLiteral("1.0"));
    xml.writeStartElement(QStringLiteral("KorvaneTechnicolor"));
    xml.writeAttribute(QStringLiteral("Version"), QStringLiteral("1"));
    element("UUID", production.productionUUID());
    element("Created", isoDateTime(created));
    element("SourceType", QStringLiteral("Korvane"));
    element("ProductionName", production.title());

    xml.writeStartElement(QStringLiteral("ScriptElements"));
    for (const auto &format : production.scriptElements()) {
        xml.writeStartElement(QStringLiteral("ScriptElement"));
        element("ElementType", format->elementType());
        element("LeftIndent", real(format->leftIndent()));
        element("RightIndent", real(format->rightIndent()));
        element("Alignment", QString::number(format->alignment()));
        xml.writeEndElement();
    }
    xml.writeEndElement();

    // The whole current script, whatever clips were given.
    RecordList<Episode> episodes;
    production.retainEpisodesAll(episodes);
    sortRecords(episodes, sortBySortOrder<Episode>);
    const bool withEpisodes = episodes.size() >= 2;
    xml.writeStartElement(QStringLiteral("Script"));
    RecordList<Scene> scenes;
    RecordList<ScriptPart> parts;
    for (const auto &episode : std::as_const(episodes)) {
        production.retainScenesCurrentForEpisodeUUID(scenes, episode->episodeUUID());
        sortRecords(scenes, sortBySortOrder<Scene>);
        for (const auto &scene : std::as_const(scenes)) {
            xml.writeStartElement(QStringLiteral("Scene"));
            xml.writeAttribute(QStringLiteral("SceneNumber"),
                               xmlText(withEpisodes ? QStringLiteral("%1 (%2)").arg(scene->sceneNumber(),
                                                                                    episode->episodeNumber())
                                                    : scene->sceneNumber()));
            xml.writeAttribute(QStringLiteral("Act"), xmlText(scene->act()));
            production.retainScriptPartsForSceneUUID(parts, scene->sceneUUID());
            sortRecords(parts, sortByPageOrder<ScriptPart>);
            for (const auto &part : std::as_const(parts)) {
                xml.writeStartElement(QStringLiteral("ScriptParagraph"));
                element("ScriptPartID", part->scriptPartUUID());
                element("PageNumber", part->pageNumber());
                element("PartType", QString::number(part->partType()));
                element("Character", part->character());
                element("ScriptText", part->scriptText());
                element("DialogueNumber", part->dialogueNumber());
                xml.writeEndElement();
            }
            production.releaseScriptPartsAlsoDeleting(parts, false);
            parts.clear();
            xml.writeEndElement();
        }
        production.releaseScenesAlsoDeleting(scenes, false);
        scenes.clear();
    }
    xml.writeEndElement();

    const bool editorDescription =
        production.settingValueForKey(KORVANEUseEditorDescriptionFlag) == QLatin1String("1");
    // Consecutive clips of one take (its other cameras) name the take's photos once.
    QString lastSlate;
    qint64 lastTakeNumber = 0;
    RecordList<TakePhoto> photos;
    RecordList<CameraLine> lines;
    RecordList<CameraLinePart> lineParts;
    for (const auto &row : clips) {
        const CompleteClip &c = *row;
        const QString slate = c.shot ? c.shot->slates() : QString();
        const qint64 takeNumber = c.take ? c.take->takeNumber() : 0;
        xml.writeStartElement(QStringLiteral("ShotProperties"));
        element("Slate", slate);
        xml.writeStartElement(QStringLiteral("RelatedScenes"));
        for (const auto &link : c.shotScenes)
            if (const auto scene = look.getSceneForUUID(link->sceneUUID()))
                element("Scene", episodeScene(look, *scene, withEpisodes, "%1 (%2)"));
        xml.writeEndElement();
        element("Take", labels.value(&c));
        if (c.take && (slate != lastSlate || takeNumber != lastTakeNumber)) {
            xml.writeStartElement(QStringLiteral("RelatedTakePhotos"));
            production.retainTakePhotosForTakeUUID(photos, c.take->takeUUID());
            qint64 index = 0;
            for (const auto &photo : std::as_const(photos)) {
                const QString name = QStringLiteral("%1-%2 %3.jpg")
                                         .arg(stringByStrippingIllegalFileNameCharacters(slate))
                                         .arg(takeNumber)
                                         .arg(++index, 3, 10, QLatin1Char('0'));
                // A photo that cannot be written is still named: the document lists the take's photos.
                QSaveFile file(QDir(photoFolder).filePath(name));
                if (file.open(QIODevice::WriteOnly)) {
                    file.write(photo->getPhoto());
                    file.commit();
                }
                element("TakePhoto", photoFolderName + QLatin1Char('/') + name);
            }
            production.releaseTakePhotosAlsoDeleting(photos, false);
            photos.clear();
            xml.writeEndElement();
        }
        lastSlate = slate;
        lastTakeNumber = takeNumber;
        element("Camera", c.camera ? c.camera->cameraTypeTitle() : QString());
        if (c.camera && c.take) {
            // A first take uses the camera's line stored without a take.
            production.retainCameraLinesForCameraUUIDForTakeUUID(
                lines, c.camera->cameraUUID(), takeNumber == 1 ? QString() : c.take->takeUUID());
            if (!lines.isEmpty()) {
                xml.writeStartElement(QStringLiteral("CameraLineParts"));
                production.retainCameraLinePartsForCameraLineUUID(lineParts, lines.front()->cameraLineUUID());
                const auto sceneNumber = [&](const QString &uuid) {
                    const auto scene = uuid.isEmpty() ? nullptr : look.getSceneForUUID(uuid);
                    return scene ? scene->sceneNumber() : QString();
                };
                for (const auto &part : std::as_const(lineParts)) {
                    xml.writeStartElement(QStringLiteral("CameraLinePart"));
                    element("ScriptPartIDStart", part->scriptPartUUIDStart());
                    element("ScriptPartPercentage", real(part->scriptPartPercentage()));
                    element("LineType", QString::number(part->lineType()));
                    element("ExtendedFromScene", sceneNumber(part->extendedFromSceneUUID()));
                    element("ExtendsIntoScene", sceneNumber(part->extendedIntoSceneUUID()));
                    element("LinkScriptPartID", part->linkScriptPartUUID());
                    element("LinkAtX", QString::number(part->linkAtX()));
                    element("LinkAtY", QString::number(part->linkAtY()));
                    xml.writeEndElement();
                }
                production.releaseCameraLinePartsAlsoDeleting(lineParts, false);
                lineParts.clear();
                xml.writeEndElement();
            }
            production.releaseCameraLinesAlsoDeleting(lines, false);
            lines.clear();
        }
        element("StripBoardDay", c.shootDay ? c.shootDay->title() : QString());
        element("ShootDate", look.dayDate(c.shootDay.get()));
        element("Unit", look.dayUnitTitle(c.shootDay.get()));
        writeClipValues(xml, look, c, "CameraRoll", "EditorDescription", editorDescription);
        xml.writeEndElement();
    }
    production.releaseEpisodesAlsoDeleting(episodes, false);
    xml.writeEndElement();
    xml.writeEndDocument();
    if (xml.hasError())
        throw std::runtime_error("The Technicolor XML could not be written.");
}

QString editorLogCsv(Production &production, const RecordList<CompleteClip> &clips)
{
    Lookups look(production);
    const bool hideClipNumbers = production.settingValueForKey(KORVANEHideClipNumbers).toLongLong() != 0;
    const bool editorDescription = settingIsOne(production, KORVANEUseEditorDescriptionFlag);
    QString text =
        hideClipNumbers
            ? QStringLiteral("Slate,Take,Take Status,Scenes,Description,Camera Roll,Sound Roll,Time,Lens,"
                             "Comments,Technical Comments, Effects Notes,Setup\n")
            : QStringLiteral("Slate,Take,Take Status,Scenes,Description,Camera Roll,Sound Roll,Time,Lens,"
                             "Comments,Technical Comments, Effects Notes,Clip,Setup\n");
    for (const auto &row : clips) {
        const CompleteClip &c = *row;
        const auto &clip = c.clip;
        const auto &setting = c.cameraSetting;
        const bool wild = ReportClipTexts::isWildTrack(c);
        const QString status = clip ? clip->clipStatus() : QString();
        QString description;
        const QString shotDescription = c.shot ? c.shot->description() : QString();
        if (!(setting ? setting->editorDescription() : QString()).isEmpty() || !shotDescription.isEmpty())
            description =
                wild      ? shotDescription
                : setting ? (editorDescription ? setting->editorDescription() : setting->shotDescription())
                          : QString();
        QString comments = clip && clip->tailSlate() ? QStringLiteral("Tail Sticks") : QString();
        const bool hasSelect = clip && !clip->selectTypeUUID().isEmpty();
        if (hasSelect)
            comments += (comments.isEmpty() ? QString() : QStringLiteral(": ")) +
                        titleOf(look.getSelectTypeForUUID(clip->selectTypeUUID()));
        if (clip && !clip->selectComments().isEmpty())
            comments +=
                hasSelect ? QStringLiteral("-") + clip->selectComments()
                          : (comments.isEmpty() ? QString() : QStringLiteral(": ")) + clip->selectComments();
        QStringList fields{
            c.shot ? c.shot->slates() : QString(),
            QString::number(c.take ? c.take->takeNumber() : 0),
            status == QLatin1String("Circle") || status == QLatin1String("Hold") ? status : QString(),
            ReportClipTexts::sceneNumbers(production, c),
            description,
            c.cameraRoll ? c.cameraRoll->rollNumber()
            : wild       ? QStringLiteral("n/a")
                         : QStringLiteral("?"),
            clip ? clip->soundRoll() : QString(),
            status == QLatin1String("Ignore")
                ? QStringLiteral("Cut")
                : stringWithMinSec(clip ? qint64(std::trunc(double(clip->recordedTime()))) : 0),
            setting ? setting->lens() : QString(),
            comments,
            clip ? clip->technicalComments() : QString(),
            setting ? setting->effectsNotes() : QString(),
        };
        if (!hideClipNumbers)
            fields << (clip ? clip->clipNumber() : QString());
        fields << QString::number(c.setupNumber);
        for (QString &field : fields)
            field = csvField(field);
        text += fields.join(QLatin1Char(',')) + QLatin1Char('\n');
    }
    return text;
}

QString editorLogInFileFormat(Production &production, const RecordList<CompleteClip> &clips)
{
    Lookups look(production);
    QString text =
        QStringLiteral("Heading\nFIELD_DELIM\tTABS\nVIDEO_FORMAT\t1080\nAUDIO_FORMAT\t48khz\nFPS\t29.97\n\n"
                       "Column\n"
                       "Name\tStart\tEnd\tScene\tTake\tKorvane Description\tKorvane Comments\tKorvane "
                       "CameraRoll\tKorvane SoundRoll\tKorvane Lens\tKorvane TechnicalComments\tKorvane "
                       "Filter\tKorvane FOrTStop\tKorvane FrameRate\tKorvane ShutterAngle\tKorvane "
                       "VFXIndicator\tKorvane VFXNotes\n\n"
                       "Data\n");
    const bool withEpisodes = production.totalEpisodes() >= 2;
    const bool editorDescription = settingIsOne(production, KORVANEUseEditorDescriptionFlag);
    const auto runKey = [](const CompleteClip &c) {
        return c.takeCameraSetting ? c.takeCameraSetting->takeCameraSettingUUID() : QString();
    };
    for (qsizetype i = 0; i < clips.size(); ++i) {
        const CompleteClip &c = *clips.at(i);
        if (i > 0 && runKey(c) == runKey(*clips.at(i - 1)) && !runKey(c).isEmpty())
            continue; // a later run, in its first run's comments
        const auto &clip = c.clip;
        const auto &setting = c.cameraSetting;
        const QString take = c.take ? c.take->displayTakeNumber() : QString();
        QString scenes;
        for (const auto &link : c.shotScenes)
            if (const auto scene = look.getSceneForUUID(link->sceneUUID()))
                scenes += episodeScene(look, *scene, withEpisodes, "%1 (%2)") + QLatin1Char(',');
        while (scenes.endsWith(QLatin1Char(',')))
            scenes.chop(1);
        QString comments = clip ? clip->selectComments() : QString();
        for (qsizetype j = i + 1;
             j < clips.size() && !runKey(c).isEmpty() && runKey(*clips.at(j)) == runKey(c); ++j) {
            if (j == i + 1)
                comments += QStringLiteral(" **MULTIPLE RUNS WITHIN THIS TAKE:");
            const auto &run = clips.at(j)->clip;
            if (!run)
                continue;
            if (!run->timecodeIn().isEmpty())
                comments += QStringLiteral(" FROM: %1 To: %2").arg(run->timecodeIn(), run->timecodeOut());
            else
                comments += QStringLiteral(" FROM: %1:01 To: %2:02")
                                .arg(timePart(run->startDateTime()), timePart(run->endDateTime()));
            if (!run->selectComments().isEmpty())
                comments += QStringLiteral(" - Comments: %1").arg(run->selectComments());
            if (!run->technicalComments().isEmpty())
                comments += QStringLiteral(" - Technical Comments: %1").arg(run->technicalComments());
        }
        const auto startOrEnd = [](const QString &timecode, const QString &moment) {
            return !timecode.isEmpty() ? timecode : timePart(moment);
        };
        const QStringList fields{
            QStringLiteral("%1-%2").arg(c.shot ? c.shot->slates() : QString(), take),
            clip ? startOrEnd(clip->timecodeIn(), clip->startDateTime()) : QString(),
            clip ? startOrEnd(clip->timecodeOut(), clip->endDateTime()) : QString(),
            scenes,
            take,
            setting ? (editorDescription ? setting->editorDescription() : setting->shotDescription())
                    : QString(),
            comments,
            c.cameraRoll ? c.cameraRoll->rollNumber() : QStringLiteral("?"),
            clip ? clip->soundRoll() : QString(),
            setting ? setting->lens() : QString(),
            clip ? clip->technicalComments() : QString(),
            setting ? setting->filter() : QString(),
            setting ? titleOf(look.getFOrTStopTypeForUUID(setting->fOrTStopTypeUUID())) : QString(),
            setting ? titleOf(look.getFrameRateTypeForUUID(setting->frameRateTypeUUID())) : QString(),
            setting ? titleOf(look.getShutterAngleTypeForUUID(setting->shutterAngleTypeUUID())) : QString(),
            setting && setting->vFXFlag() ? QStringLiteral("X") : QString(),
            setting ? setting->vFXNotes() : QString(),
        };
        QStringList cleaned;
        for (const QString &field : fields)
            cleaned << clipBinField(field);
        text += cleaned.join(QLatin1Char('\t'));
        // Every row ends its line but the row of the list's last clip: a list ending in a later run keeps the
        // line feed of the row that run folded into.
        if (i + 1 < clips.size())
            text += QLatin1Char('\n');
    }
    return text;
}

void writeFile(const QString &path, const QByteArray &data)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        throw std::runtime_error(
            QStringLiteral("%1 could not be written: %2").arg(path, file.errorString()).toStdString());
}

void writeEditorLogXmlFile(Production &production, const RecordList<CompleteClip> &clips, const QString &path)
{
    writeFileThrough(path, [&](QIODevice &file) { writeEditorLogXml(production, clips, file); });
}

void writeSimMetabanqXmlFile(Production &production, const RecordList<CompleteClip> &clips,
                             const QString &path)
{
    writeFileThrough(path, [&](QIODevice &file) { writeSimMetabanqXml(production, clips, file); });
}

void writeTechnicolorXmlFile(Production &production, const RecordList<CompleteClip> &clips,
                             const QString &path)
{
    const QFileInfo xmlFile(path);
    const QString photos = xmlFile.absoluteDir().filePath(xmlFile.completeBaseName());
    writeFileThrough(path, [&](QIODevice &file) { writeTechnicolorXml(production, clips, file, photos); });
}

} // namespace DailyExports
