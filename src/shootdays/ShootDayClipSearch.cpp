/*
 * Turns what was entered in a clip table's search row into a short list of tests, then filters
 * clips with them. The constructor reads the criteria and parses each into a test, so later
 * changes to the search row need a new object. rowFilter() translates the tests that have a stored
 * field into SQL conditions for a first, coarse selection, and matches() or matching() then
 * decides on the clips themselves. For that, passes() fetches a clip's value through valueOf(),
 * which reads a record field, the scene texts or a cached database answer. The SQL side may let
 * through too many rows but must not drop one that matches() would keep.
 */
#include "shootdays/ShootDayClipSearch.h"

#include "platform/data/Production.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraRoll.h"
#include "platform/data/records/CameraSetting.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/CompleteClip.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/Take.h"
#include "shot/TakeTableModel.h"
#include "takes/TakeTableEdits.h"

#include <cmath>

namespace {

// A field of one of the row's records; invalid when the row lacks the record.
template <auto Member, auto Getter> QVariant from(const CompleteClip &c)
{
    // Member and Getter are template arguments, so each instantiation is a plain function that
    // fits the Get pointer type. The invalid QVariant for a missing record differs from a valid
    // but empty value: passes() rejects the first outright and compares the second.
    const auto &record = c.*Member;
    return record ? QVariant::fromValue(((*record).*Getter)()) : QVariant();
}

using Get = QVariant (*)(const CompleteClip &);

// The fields the columns search, by column.
const QHash<QString, Get> &fields()
{
    using C = CompleteClip;
    // Built once, on first use. "displayTakeNumber", "scenes", "showPhotos" and "setup" are absent
    // because passes() or valueOf() handles them by name. A new searched column needs an entry
    // here or a branch there, otherwise its criterion fails for every clip.
    static const QHash<QString, Get> f{
        {QStringLiteral("openShot"), &from<&C::shot, &Shot::slates>},
        {QStringLiteral("cameraTypeDescription"), &from<&C::camera, &Camera::cameraTypeUUID>},
        {QStringLiteral("shotLookDescription"), &from<&C::cameraSetting, &CameraSetting::shotLookTypeUUID>},
        {QStringLiteral("vfx"), &from<&C::cameraSetting, &CameraSetting::vFXFlag>},
        {QStringLiteral("vfxNotes"), &from<&C::cameraSetting, &CameraSetting::vFXNotes>},
        {QStringLiteral("shotDescription"), &from<&C::cameraSetting, &CameraSetting::shotDescription>},
        {QStringLiteral("cameraRoll"), &from<&C::cameraRoll, &CameraRoll::rollNumber>},
        {QStringLiteral("clipNumber"), &from<&C::clip, &Clip::clipNumber>},
        {QStringLiteral("soundRoll"), &from<&C::clip, &Clip::soundRoll>},
        {QStringLiteral("mos"), &from<&C::clip, &Clip::mOSFlag>},
        {QStringLiteral("takeComplete"), &from<&C::clip, &Clip::takeComplete>},
        {QStringLiteral("clipStatus"), &from<&C::clip, &Clip::clipStatus>},
        {QStringLiteral("selectTypeDescription"), &from<&C::clip, &Clip::selectTypeUUID>},
        {QStringLiteral("selectComments"), &from<&C::clip, &Clip::selectComments>},
        {QStringLiteral("technicalComments"), &from<&C::clip, &Clip::technicalComments>},
        {QStringLiteral("recordedTime"), &from<&C::clip, &Clip::recordedTime>},
        {QStringLiteral("fOrTStop"), &from<&C::cameraSetting, &CameraSetting::fOrTStopTypeUUID>},
        {QStringLiteral("lens"), &from<&C::cameraSetting, &CameraSetting::lens>},
        {QStringLiteral("filter"), &from<&C::cameraSetting, &CameraSetting::filter>},
        {QStringLiteral("lensHeight"), &from<&C::cameraSetting, &CameraSetting::lensHeight>},
        {QStringLiteral("characterDistance"), &from<&C::cameraSetting, &CameraSetting::characterDistance>},
        {QStringLiteral("frameRate"), &from<&C::cameraSetting, &CameraSetting::frameRateTypeUUID>},
        {QStringLiteral("shutterAngle"), &from<&C::cameraSetting, &CameraSetting::shutterAngleTypeUUID>},
        {QStringLiteral("colorTemperature"),
         &from<&C::cameraSetting, &CameraSetting::colorTemperatureTypeUUID>},
        {QStringLiteral("iso"), &from<&C::cameraSetting, &CameraSetting::iSOTypeUUID>},
        {QStringLiteral("effects"), &from<&C::cameraSetting, &CameraSetting::effectsNotes>},
        {QStringLiteral("interocular"), &from<&C::cameraSetting, &CameraSetting::interocular>},
        {QStringLiteral("inclination"), &from<&C::cameraSetting, &CameraSetting::inclination>},
        {QStringLiteral("tilt"), &from<&C::cameraSetting, &CameraSetting::tilt>},
        {QStringLiteral("gps"), &from<&C::cameraSetting, &CameraSetting::gPS>},
        {QStringLiteral("editorDescription"), &from<&C::cameraSetting, &CameraSetting::editorDescription>},
        {QStringLiteral("cameraMode"), &from<&C::camera, &Camera::cameraModeTypeUUID>},
        {QStringLiteral("startDateTime"), &from<&C::clip, &Clip::startDateTime>},
        {QStringLiteral("endDateTime"), &from<&C::clip, &Clip::endDateTime>},
        {QStringLiteral("timecodeIn"), &from<&C::clip, &Clip::timecodeIn>},
        {QStringLiteral("timecodeOut"), &from<&C::clip, &Clip::timecodeOut>},
        {QStringLiteral("shotType"), &from<&C::shot, &Shot::shotType>},
        {QStringLiteral("takeType"), &from<&C::take, &Take::takeTypeUUID>},
        {QStringLiteral("tailSticks"), &from<&C::clip, &Clip::tailSlate>},
    };
    return f;
}

// Columns whose record field holds the UUID of a list item. Their criterion arrives as an index,
// which the constructor exchanges for the item's UUID, so a column here also needs its items in
// lookupItems.
const QStringList lookupColumns{
    QStringLiteral("cameraTypeDescription"),
    QStringLiteral("shotLookDescription"),
    QStringLiteral("selectTypeDescription"),
    QStringLiteral("fOrTStop"),
    QStringLiteral("frameRate"),
    QStringLiteral("shutterAngle"),
    QStringLiteral("colorTemperature"),
    QStringLiteral("iso"),
    QStringLiteral("cameraMode"),
    QStringLiteral("takeType"),
};
// Columns whose criterion is a tick. They make a test only when ticked, so there is no way to ask
// for clips with the flag off.
const QStringList checkColumns{QStringLiteral("vfx"), QStringLiteral("showPhotos"), QStringLiteral("mos"),
                               QStringLiteral("takeComplete"), QStringLiteral("tailSticks")};

// Rounding to whole hundredths lets times be compared as integers: 12.35 and 12.352 both give
// 1235.
qint64 hundredths(double seconds)
{
    return qint64(std::llround(seconds * 100));
}

} // namespace

// The order matters beyond display: the constructor builds the tests in it, and matches() stops at
// the first failure. "showPhotos" and "setup", which may query the database, are therefore asked
// only for clips that passed the tests before them.
QStringList ShootDayClipSearch::searchedColumns(int tableKind)
{
    if (tableKind == 2)
        return {QStringLiteral("openShot"),
                QStringLiteral("displayTakeNumber"),
                QStringLiteral("scenes"),
                QStringLiteral("shotDescription"),
                QStringLiteral("takeComplete"),
                QStringLiteral("clipStatus"),
                QStringLiteral("selectTypeDescription"),
                QStringLiteral("selectComments"),
                QStringLiteral("technicalComments")};
    // Any table kind other than 2 gets this full list.
    return {QStringLiteral("openShot"),
            QStringLiteral("cameraTypeDescription"),
            QStringLiteral("displayTakeNumber"),
            QStringLiteral("scenes"),
            QStringLiteral("shotLookDescription"),
            QStringLiteral("vfx"),
            QStringLiteral("vfxNotes"),
            QStringLiteral("showPhotos"),
            QStringLiteral("shotDescription"),
            QStringLiteral("cameraRoll"),
            QStringLiteral("clipNumber"),
            QStringLiteral("soundRoll"),
            QStringLiteral("mos"),
            QStringLiteral("takeComplete"),
            QStringLiteral("clipStatus"),
            QStringLiteral("selectTypeDescription"),
            QStringLiteral("selectComments"),
            QStringLiteral("technicalComments"),
            QStringLiteral("recordedTime"),
            QStringLiteral("fOrTStop"),
            QStringLiteral("lens"),
            QStringLiteral("filter"),
            QStringLiteral("lensHeight"),
            QStringLiteral("characterDistance"),
            QStringLiteral("frameRate"),
            QStringLiteral("shutterAngle"),
            QStringLiteral("colorTemperature"),
            QStringLiteral("iso"),
            QStringLiteral("effects"),
            QStringLiteral("interocular"),
            QStringLiteral("inclination"),
            QStringLiteral("tilt"),
            QStringLiteral("gps"),
            QStringLiteral("editorDescription"),
            QStringLiteral("cameraMode"),
            QStringLiteral("startDateTime"),
            QStringLiteral("endDateTime"),
            QStringLiteral("timecodeIn"),
            QStringLiteral("timecodeOut"),
            QStringLiteral("setup"),
            QStringLiteral("shotType"),
            QStringLiteral("takeType"),
            QStringLiteral("tailSticks")};
}

// "1:30" splits at the colon into 1 and "30", giving 1 * 60 + 30 = 90. The result is narrowed to
// float because passes() narrows the stored time the same way, so equal times round alike on both
// sides.
double ShootDayClipSearch::recordedTimeCriterion(const QString &text)
{
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    // Without a colon the number is taken as seconds, so "90" and "1:30" ask for the same time.
    if (colon < 0)
        return float(TakeTableEdits::leadingNumber(text));
    const qint64 minutes = TakeTableEdits::leadingInteger(text.left(colon));
    return float(double(minutes) * 60 + TakeTableEdits::leadingNumber(text.mid(colon + 1)));
}

// production and sceneTexts are kept by reference and must outlive this object; a temporary hash
// must not be passed for sceneTexts. criterion and lookupItems are used only during construction.
ShootDayClipSearch::ShootDayClipSearch(Production &production, int tableKind, const Criterion &criterion,
                                       const QHash<QString, RecordList<Record>> &lookupItems,
                                       const QHash<QString, QString> &sceneTexts)
    : production_(production), tableKind_(tableKind), sceneTexts_(sceneTexts)
{
    for (const QString &column : searchedColumns(tableKind)) {
        const QVariant value = criterion(column);
        if (!value.isValid())
            continue;
        // These columns must be handled before the text branch below, which would otherwise search
        // for the index itself, such as "3", in a field holding a UUID or a status.
        if (column == QLatin1String("clipStatus") || column == QLatin1String("shotType") ||
            lookupColumns.contains(column)) {
            // An item chosen: a lookup list's item (the blank one asks nothing), a status or a shot type.
            if (value.typeId() != QMetaType::Int && value.typeId() != QMetaType::LongLong)
                continue;
            const int index = value.toInt();
            if (column == QLatin1String("clipStatus")) {
                // An index outside the list, such as -1 for no choice, adds no test.
                if (index >= 0 && index < TakeTableModel::clipStatuses().size())
                    tests_.push_back({Kind::ClipStatus, column, TakeTableModel::clipStatuses().at(index), 0});
            } else if (column == QLatin1String("shotType")) {
                if (index == 0 || index == 1)
                    tests_.push_back({Kind::ShotType, column,
                                      index == 0 ? QStringLiteral("Regular") : QStringLiteral("Retake"), 0});
            } else {
                // A column without items yields an empty list, so any index is out of range and
                // uuid stays empty. An empty UUID must not become a test: it would be found in any
                // string, yet still drop the clips that lack the record.
                const RecordList<Record> items = lookupItems.value(column);
                const QString uuid = index >= 0 && index < items.size() ? items.at(index)->uuid() : QString();
                if (!uuid.isEmpty())
                    tests_.push_back({Kind::Lookup, column, uuid, 0});
            }
            continue;
        }
        if (checkColumns.contains(column)) {
            if (value.toBool())
                tests_.push_back({Kind::Check, column, {}, 0});
            continue;
        }
        const QString text = value.toString();
        // An emptied cell asks nothing, even though its value is a valid QVariant.
        if (text.isEmpty())
            continue;
        // Numbers are parsed once here, not once per clip. For a recorded time, "1:30" becomes 90
        // seconds and is stored as 9000.
        if (column == QLatin1String("displayTakeNumber"))
            tests_.push_back({Kind::TakeNumber, column, text, TakeTableEdits::leadingInteger(text)});
        else if (column == QLatin1String("recordedTime"))
            tests_.push_back({Kind::RecordedTime, column, text, hundredths(recordedTimeCriterion(text))});
        else
            tests_.push_back({Kind::Text, column, text, 0});
    }
}

// Returns an invalid QVariant when the record behind the column is missing. The branches by name
// come before the field table, and for wild tracks that order is essential: "shotDescription" is
// also in the table, where it reads the camera setting instead of the shot.
QVariant ShootDayClipSearch::valueOf(const CompleteClip &clip, const QString &column) const
{
    // A shot without an entry in sceneTexts_ gives an empty but valid text, in which no typed text
    // is found.
    if (column == QLatin1String("scenes"))
        return clip.shot ? QVariant(sceneTexts_.value(clip.shot->shotUUID())) : QVariant();
    if (column == QLatin1String("shotDescription") && tableKind_ == 2)
        return clip.shot ? QVariant(clip.shot->description()) : QVariant();
    // The answer is kept for the life of this object, so clips of the same take share one query
    // and photos added later are not noticed. These caches change inside const methods, so one
    // object must not be used by several threads at once.
    if (column == QLatin1String("showPhotos")) {
        if (!clip.take)
            return {};
        const QString take = clip.take->takeUUID();
        auto known = photosOfTake_.constFind(take);
        if (known == photosOfTake_.constEnd())
            known = photosOfTake_.insert(take, production_.anyTakePhotosForTakeUUID(take));
        return *known;
    }
    if (column == QLatin1String("setup")) {
        if (!clip.camera)
            return {};
        const QString setup = clip.camera->setupUUID();
        // Cameras with the same setup share one entry. An empty setup UUID is cached as an empty
        // text without a query.
        auto known = setupOfCamera_.constFind(setup);
        if (known == setupOfCamera_.constEnd())
            known = setupOfCamera_.insert(
                setup, setup.isEmpty() ? QString() : production_.descriptionForSetupWithCameraUUID(setup));
        return *known;
    }
    // value() gives a null pointer for a column the table lacks, hence the check before the call.
    const Get get = fields().value(column);
    return get ? get(clip) : QVariant();
}

bool ShootDayClipSearch::passes(const Test &test, const CompleteClip &clip) const
{
    // Must come before valueOf(), which has no value for this column and would make the test fail.
    // A clip without a take counts as 0, so typing "0" finds it.
    if (test.kind == Kind::TakeNumber)
        return (clip.take ? clip.take->takeNumber() : 0) == test.number;
    const QVariant value = valueOf(clip, test.column);
    if (!value.isValid())
        return false;
    switch (test.kind) {
    case Kind::Text:
    case Kind::Lookup:
    case Kind::ClipStatus:
    case Kind::ShotType:
        // Chosen items go through the same substring comparison as typed text, so typing "2" also
        // finds "12". test.text is never empty here, since the constructor drops empty texts.
        return value.toString().contains(test.text, Qt::CaseInsensitive);
    case Kind::Check:
        return value.toBool();
    case Kind::RecordedTime:
        return hundredths(float(value.toDouble())) == test.number;
    // Already answered above; the case is here so that the switch names each kind.
    case Kind::TakeNumber:
        break;
    }
    return false;
}

// With no tests the loop is skipped and any clip matches.
bool ShootDayClipSearch::matches(const CompleteClip &clip) const
{
    for (const Test &test : tests_)
        if (!passes(test, clip))
            return false;
    return true;
}

CompleteClipList ShootDayClipSearch::matching(const CompleteClipList &clips) const
{
    CompleteClipList found;
    // Null entries in the list are dropped, even when no criterion is set.
    for (const auto &clip : clips)
        if (clip && matches(*clip))
            found << clip;
    return found;
}

namespace {

// The stored field a searched column reads, as the day's clip query names it; "" for one read otherwise.
QString sqlFieldOf(const QString &column)
{
    // The prefixes are the table aliases of the query that takes the filter and must stay in step
    // with it. Leaving a column out only means more rows are read, since matches() still tests it;
    // a wrong field would lose clips.
    static const QHash<QString, QString> fields{
        {QStringLiteral("openShot"), QStringLiteral("s.Slates")},
        {QStringLiteral("cameraTypeDescription"), QStringLiteral("m.CameraTypeUUID")},
        {QStringLiteral("cameraRoll"), QStringLiteral("r.RollNumber")},
        {QStringLiteral("clipNumber"), QStringLiteral("c.ClipNumber")},
        {QStringLiteral("soundRoll"), QStringLiteral("c.SoundRoll")},
        {QStringLiteral("mos"), QStringLiteral("c.MOSFlag")},
        {QStringLiteral("takeComplete"), QStringLiteral("c.TakeComplete")},
        {QStringLiteral("clipStatus"), QStringLiteral("c.ClipStatus")},
        {QStringLiteral("lens"), QStringLiteral("cs.Lens")},
        {QStringLiteral("filter"), QStringLiteral("cs.Filter")},
    };
    return fields.value(column);
}

// Whether SQLite's lower() finds a text where a search that ignores case does: for plain ASCII without "k"
// and "s", which two other letters (the Kelvin sign, the long s) also fold to.
bool foldsAsAscii(const QString &text)
{
    // Checking the searched text alone is enough: if it holds only such characters, whatever
    // matches it in the field is ASCII too, which lower() folds. "24mm" passes, while "5K" does
    // not, because a field written with the Kelvin sign would be missed by lower() and the clip
    // would never reach matches().
    for (const QChar ch : text) {
        const char16_t u = ch.toLower().unicode();
        if (u >= 0x80 || u == u'k' || u == u's')
            return false;
    }
    return true;
}

} // namespace

// Tests without a stored field are left out, so the result is a preselection and matches() must
// still run on the clips read. "openShot" is the only column here read from the shot, so a search
// on it alone leaves clipsOnly untouched.
ShootDayClips::ClipRowFilter ShootDayClipSearch::rowFilter() const
{
    ShootDayClips::ClipRowFilter filter;
    for (const Test &test : tests_) {
        const QString field = sqlFieldOf(test.column);
        if (field.isEmpty())
            continue;
        if (test.kind == Kind::Check) {
            // No placeholder, so nothing is added to values. Where the record is missing the field
            // is NULL and the comparison is not true, which drops the row just as passes() would.
            filter.conditions << field + QStringLiteral(" <> 0");
        } else if (test.kind == Kind::Text || test.kind == Kind::Lookup || test.kind == Kind::ClipStatus) {
            // SQLite's own lower() where it folds as the search does; else the file's function that
            // compares as the search itself (a sound roll "S2", a lens "5K").
            filter.conditions << (foldsAsAscii(test.text)
                                      ? QStringLiteral("instr(lower(%1), lower(?)) > 0")
                                      : QStringLiteral("contains_ignoring_case(%1, ?) = 1"))
                                     .arg(field);
            // Added in step with its condition, so that the values stay in the order of the "?"
            // marks. A lens search for "24mm" gives "instr(lower(cs.Lens), lower(?)) > 0" with
            // "24mm" as its value; the typed text never becomes part of the SQL.
            filter.values << test.text;
        } else {
            // Leaves the remaining kinds to matches(), even if their column were given a field
            // above.
            continue;
        }
        // A row without a clip fails a criterion on the clip or its records.
        if (!field.startsWith(QLatin1String("s.")))
            filter.clipsOnly = true;
    }
    return filter;
}
