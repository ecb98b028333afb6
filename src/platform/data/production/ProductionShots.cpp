/*
 * Reads, counts, sorts and deletes the shots, takes, clips, cameras, rolls and photos of the
 * production, mostly by handing SQL conditions to shared record helpers. A retain method adds
 * records to the caller's list and holds them through their user count; the matching release
 * method gives the holds back and takes a flag for deleting. The take tables rest on one joined
 * query: retainCompleteClips turns a ClipQuery into a condition on the shot,
 * retainCompleteClipsWhere reads the rows with their related records, and the sort functions order
 * them afterwards. A record shared by several of those rows is held once per row, so such a list
 * must go back through releaseCompleteClipsAlsoDeleting to keep the counts balanced. Slate
 * numbering stands beside this and works on the slate text of the shots.
 */
#include "platform/data/production/ProductionShots.h"
#include "platform/util/DateUtil.h"
#include "platform/util/SortByKey.h"

#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/production/ProductionSupport.h"
#include "platform/data/production/ProgressReportReads.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraLine.h"
#include "platform/data/records/CameraLinePart.h"
#include "platform/data/records/CameraRoll.h"
#include "platform/data/records/CameraSetting.h"
#include "platform/data/records/CameraType.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/CompleteClip.h"
#include "platform/data/records/KorvaneReportGroupParticipant.h"
#include "platform/data/records/KorvaneReportGroupReport.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/ShotScene.h"
#include "platform/data/records/Slate.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/data/records/Take.h"
#include "platform/data/records/TakeCameraSetting.h"
#include "platform/data/records/TakePhoto.h"

#include <QHash>
#include <QRegularExpression>

#include <array>
#include <limits>
#include <tuple>
#include <vector>

namespace {

// The shots that cover a scene (one ? for the scene's UUID): those with a ShotScene of it.
QString shotsOfScene()
{
    // The columns carry no alias, so the text fits a statement whose table has a ShotUUID of its
    // own. Its one mark takes the scene; a caller that adds marks after it must bind the scene
    // first.
    return QStringLiteral(
        "ShotUUID IN (SELECT ShotUUID FROM tblShotScene WHERE DeletedFlag = 0 AND SceneUUID = ?)");
}

} // namespace

void ProductionShots::retainShotsForSceneUUID(RecordList<Shot> &list, const QString &sceneUUID)
{
    retainRecords(db(), list, shotsOfScene(), {sceneUUID}, QStringLiteral("SortOrder"));
}

void ProductionShots::retainShotsForStripBoardDayUUID(RecordList<Shot> &list,
                                                      const QString &stripBoardDayUUID)
{
    retainRecords(db(), list, QStringLiteral("StripBoardDayUUID = ?"), {stripBoardDayUUID},
                  QStringLiteral("SortOrder"));
}

void ProductionShots::retainShotForUUID(RecordList<Shot> &list, const QString &shotUUID)
{
    retainRecords(db(), list, QStringLiteral("ShotUUID = ?"), {shotUUID});
}

void ProductionShots::releaseShotsAlsoDeleting(RecordList<Shot> &list, bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting);
}

std::shared_ptr<Shot> ProductionShots::getShotForUUID(const QString &uuid)
{
    return getRecordForUUID<Shot>(db(), uuid);
}

bool ProductionShots::anyShotsForSceneUUIDExceptForShotUUID(const QString &sceneUUID, const QString &shotUUID)
{
    // Both names give the same answer; the reading is done in the method called here.
    return anyShotsForSceneUUIDExceptShotUUID(sceneUUID, shotUUID);
}

bool ProductionShots::anyShotsForSceneUUIDExceptShotUUID(const QString &sceneUUID, const QString &shotUUID)
{
    // The values follow the marks, scene first and shot second. A scene covered by the given shot
    // alone gives false.
    return anyRecords<Shot>(db(), shotsOfScene() + QStringLiteral(" AND ShotUUID <> ?"),
                            {sceneUUID, shotUUID});
}

bool ProductionShots::anyCameraLinesForSceneUUID(const QString &sceneUUID)
{
    // The answer comes from takes, not from camera line rows: it is true as soon as a live shot of
    // the scene has a take. The inner read of tblShot drops shots marked deleted, which the scene
    // links alone would still name.
    return anyRecords<Take>(
        db(),
        QStringLiteral("ShotUUID IN (SELECT ShotUUID FROM tblShot WHERE DeletedFlag = 0 AND %1)")
            .arg(shotsOfScene()),
        {sceneUUID});
}

void ProductionShots::retainTakesForShotUUID(RecordList<Take> &list, const QString &shotUUID)
{
    retainRecords(db(), list, QStringLiteral("ShotUUID = ?"), {shotUUID}, QStringLiteral("TakeNumber"));
}

void ProductionShots::retainTakeForUUID(RecordList<Take> &list, const QString &takeUUID)
{
    retainRecords(db(), list, QStringLiteral("TakeUUID = ?"), {takeUUID});
}

void ProductionShots::releaseTakesAlsoDeleting(RecordList<Take> &list, bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting);
}

std::shared_ptr<Take> ProductionShots::getTakeForUUID(const QString &uuid)
{
    return getRecordForUUID<Take>(db(), uuid);
}

qint64 ProductionShots::maxTakeNumberForShotUUID(const QString &shotUUID)
{
    return maxOfColumn<Take>(db(), QStringLiteral("TakeNumber"), QStringLiteral("ShotUUID = ?"), {shotUUID});
}

void ProductionShots::retainClipsForTakeUUID(RecordList<Clip> &list, const QString &takeUUID)
{
    retainRecords(db(), list, QStringLiteral("TakeUUID = ?"), {takeUUID}, QStringLiteral("ClipNumber"));
}

void ProductionShots::releaseClipsAlsoDeleting(RecordList<Clip> &list, bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting);
}

std::shared_ptr<Clip> ProductionShots::getClipForUUID(const QString &uuid)
{
    return getRecordForUUID<Clip>(db(), uuid);
}

// ---- shot window records ----

void ProductionShots::retainShotScenesForShotUUID(RecordList<ShotScene> &list, const QString &shotUUID)
{
    retainRecords(db(), list, QStringLiteral("ShotUUID = ?"), {shotUUID}, QStringLiteral("ShotOrder"));
}

void ProductionShots::releaseShotScenesAlsoDeleting(RecordList<ShotScene> &list, bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting);
}

void ProductionShots::retainSlatesForShotUUID(RecordList<Slate> &list, const QString &shotUUID)
{
    retainRecords(db(), list, QStringLiteral("ShotUUID = ?"), {shotUUID}, QStringLiteral("rowid"));
}

void ProductionShots::releaseSlatesAlsoDeleting(RecordList<Slate> &list, bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting);
}

void ProductionShots::retainCamerasForShotUUID(RecordList<Camera> &list, const QString &shotUUID)
{
    retainRecords(db(), list, QStringLiteral("ShotUUID = ?"), {shotUUID}, QStringLiteral("rowid"));
    // The sort order belongs to the camera type, which is another table, so it is applied after
    // the read. The whole list is sorted, not just the cameras read by this call.
    sortByCameraTypeSortOrder(list);
}

bool ProductionShots::anyCamerasForShotUUID(const QString &shotUUID)
{
    return anyRecords<Camera>(db(), QStringLiteral("ShotUUID = ?"), {shotUUID});
}

void ProductionShots::releaseCamerasAlsoDeleting(RecordList<Camera> &list, bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting);
}

void ProductionShots::sortByCameraTypeSortOrder(RecordList<Camera> &list)
{
    // A type is looked up once, before the sort, so that the comparisons only read the hash. A
    // camera whose type is not found counts as order 0 and so comes ahead of types with order 1 or
    // 2.
    QHash<QString, qint64> order;
    for (const auto &camera : std::as_const(list)) {
        if (!order.contains(camera->cameraTypeUUID())) {
            const auto type = self().getCameraTypeForUUID(camera->cameraTypeUUID());
            order.insert(camera->cameraTypeUUID(), type ? type->sortOrder() : 0);
        }
    }
    sortRecords(list, [&](const std::shared_ptr<Camera> &a, const std::shared_ptr<Camera> &b) {
        return order.value(a->cameraTypeUUID()) < order.value(b->cameraTypeUUID());
    });
}

void ProductionShots::releaseCameraSettingsAlsoDeleting(RecordList<CameraSetting> &list, bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting);
}

void ProductionShots::releaseTakeCameraSettingsAlsoDeleting(RecordList<TakeCameraSetting> &list,
                                                            bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting);
}

void ProductionShots::retainCameraLinesForCameraUUIDForTakeUUID(RecordList<CameraLine> &list,
                                                                const QString &cameraUUID,
                                                                const QString &takeUUID)
{
    retainRecords(db(), list, QStringLiteral("CameraUUID = ? AND TakeUUID = ?"), {cameraUUID, takeUUID},
                  QStringLiteral("rowid"));
}

namespace {
// Calls `each` with "?, ?, ..." and the values for each run of at most 500 of the keys, so that no statement
// holds more values than SQLite takes.
template <class Each> void forEachRunOfKeys(const QStringList &keys, Each each)
{
    // 1200 keys give runs of 500, 500 and 200. With no keys the loop does not run at all, so
    // callers need no check of their own for an empty list.
    constexpr qsizetype kRun = 500;
    for (qsizetype start = 0; start < keys.size(); start += kRun) {
        // The last run is cut to the keys that are left, which keeps the number of marks equal to
        // the number of values.
        const qsizetype count = std::min(kRun, keys.size() - start);
        QVariantList values;
        values.reserve(count);
        for (qsizetype i = start; i < start + count; ++i)
            values << keys.at(i);
        each(QStringList(count, QStringLiteral("?")).join(QLatin1Char(',')), values);
    }
}
} // namespace

void ProductionShots::retainCameraLinesForCameraUUIDs(RecordList<CameraLine> &list,
                                                      const QStringList &cameraUUIDs)
{
    forEachRunOfKeys(cameraUUIDs, [&](const QString &marks, const QVariantList &values) {
        // The rowid orders the lines within one run only; with more than 500 cameras the runs
        // follow one another in the order of the keys. Lines whose TakeUUID is NULL are left out.
        retainRecords(db(), list, QStringLiteral("CameraUUID IN (%1) AND TakeUUID IS NOT NULL").arg(marks),
                      values, QStringLiteral("rowid"));
    });
}

void ProductionShots::retainCameraLinePartsForCameraLineUUIDs(RecordList<CameraLinePart> &list,
                                                              const QStringList &cameraLineUUIDs)
{
    forEachRunOfKeys(cameraLineUUIDs, [&](const QString &marks, const QVariantList &values) {
        // The parts come in the order they were made, with those of different lines mixed, so a
        // caller that wants them by line has to group them.
        retainRecords(db(), list, QStringLiteral("CameraLineUUID IN (%1)").arg(marks), values,
                      QStringLiteral("rowid"));
    });
}

QSet<QString> ProductionShots::takeUUIDsWithPhotos(const QStringList &takeUUIDs)
{
    QSet<QString> found;
    forEachRunOfKeys(takeUUIDs, [&](const QString &marks, const QVariantList &values) {
        // Reads only the keys, so no photo record is created or held. DISTINCT gives a take with
        // several photos once.
        Statement st = db()->prepare(
            QStringLiteral(
                "SELECT DISTINCT TakeUUID FROM tblTakePhoto WHERE DeletedFlag = 0 AND TakeUUID IN (%1)")
                .arg(marks));
        st.bindAll(values);
        while (st.step())
            found.insert(st.text(0));
    });
    return found;
}

void ProductionShots::retainCameraLinesForCameraUUIDsShownInTakeUUID(RecordList<CameraLine> &list,
                                                                     const QStringList &cameraUUIDs,
                                                                     const QString &takeUUID)
{
    // Without cameras nothing can match, and the list of marks below would be empty.
    if (cameraUUIDs.isEmpty())
        return;
    QVariantList values;
    for (const QString &camera : cameraUUIDs)
        values << camera;
    // Bound last because the take's mark stands after the camera marks in the condition.
    values << takeUUID;
    // Found by their cameras, in the order of that index: the take's term (+) is kept off the index of
    // takes, where the general lines of every camera of the production share the one value "".
    QStringList marks(cameraUUIDs.size(), QStringLiteral("?"));
    // All the cameras go into this one statement. Ordering by camera and then rowid keeps the
    // lines of a camera together, in the order they were made.
    retainRecords(
        db(), list,
        QStringLiteral("CameraUUID IN (%1) AND +TakeUUID IN (?, '')").arg(marks.join(QLatin1Char(','))),
        values, QStringLiteral("CameraUUID, rowid"));
}

void ProductionShots::releaseCameraLinesAlsoDeleting(RecordList<CameraLine> &list, bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting);
}

std::shared_ptr<CameraRoll> ProductionShots::getCameraRollForUUID(const QString &uuid)
{
    return getRecordForUUID<CameraRoll>(db(), uuid);
}

std::shared_ptr<CameraRoll> ProductionShots::lastCameraRollForCameraType(const QString &cameraTypeUUID)
{
    // Without a type there is no last roll to speak of; stopping here keeps rolls that have no
    // camera type either from matching.
    if (cameraTypeUUID.isEmpty())
        return nullptr;
    // The last roll is the row with the highest rowid; its roll number plays no part.
    return getRecordWhere<CameraRoll>(db(), QStringLiteral("CameraTypeUUID = ?"), {cameraTypeUUID},
                                      QStringLiteral("rowid DESC"));
}

std::shared_ptr<CameraSetting> ProductionShots::lastCameraSettingForCameraUUID(const QString &cameraUUID)
{
    // Settings linked to a take are preferred, ranked by the highest number among their live
    // takes: one used on takes 1 and 5 goes ahead of one used on take 3. Equal ranks fall to the
    // newer row. A setting whose links lead only to deleted takes has no number, and SQLite puts
    // NULL last in descending order.
    auto used = getRecordWhere<CameraSetting>(
        db(),
        QStringLiteral("CameraUUID = ? AND CameraSettingUUID IN (SELECT CameraSettingUUID FROM "
                       "tblTakeCameraSetting WHERE DeletedFlag = 0)"),
        {cameraUUID},
        QStringLiteral("(SELECT max(t.TakeNumber) FROM tblTakeCameraSetting l JOIN tblTake t ON t.TakeUUID = "
                       "l.TakeUUID WHERE l.DeletedFlag = 0 AND t.DeletedFlag = 0 AND l.CameraSettingUUID = "
                       "tblCameraSetting.CameraSettingUUID) DESC, rowid DESC"));
    if (used)
        return used;
    // No setting of the camera is linked to a take, so the newest one made for it is given, or
    // null when it has none.
    return getRecordWhere<CameraSetting>(db(), QStringLiteral("CameraUUID = ?"), {cameraUUID},
                                         QStringLiteral("rowid DESC"));
}

bool ProductionShots::takeCameraSettingUUIDUsedInTakeOtherThan(const QString &cameraSettingUUID,
                                                               const QString &takeUUID)
{
    // Takes can share a setting. True means that a change to this one would show in another take
    // as well.
    return anyRecords<TakeCameraSetting>(db(), QStringLiteral("CameraSettingUUID = ? AND TakeUUID <> ?"),
                                         {cameraSettingUUID, takeUUID});
}

void ProductionShots::retainTakePhotosForTakeUUID(RecordList<TakePhoto> &list, const QString &takeUUID)
{
    retainRecords(db(), list, QStringLiteral("TakeUUID = ?"), {takeUUID}, QStringLiteral("rowid"));
}

void ProductionShots::releaseTakePhotosAlsoDeleting(RecordList<TakePhoto> &list, bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting);
}

void ProductionShots::retainTakePhotosForShotUUID(RecordList<TakePhoto> &list, const QString &shotUUID)
{
    // A photo names only its take, so both the filter and the order reach into tblTake: by take
    // number first, then by the order the photos were made.
    retainRecords(
        db(), list,
        QStringLiteral("TakeUUID IN (SELECT TakeUUID FROM tblTake WHERE DeletedFlag = 0 AND ShotUUID = ?)"),
        {shotUUID},
        QStringLiteral("(SELECT t.TakeNumber FROM tblTake t WHERE t.TakeUUID = tblTakePhoto.TakeUUID), "
                       "rowid"));
}

bool ProductionShots::anyTakePhotosForTakeUUID(const QString &takeUUID)
{
    return anyRecords<TakePhoto>(db(), QStringLiteral("TakeUUID = ?"), {takeUUID});
}

void ProductionShots::deleteTakePhotoUUID(const QString &takePhotoUUID)
{
    // Nothing happens, and nothing is reported, when the photo is not found.
    if (const auto photo = getRecordForUUID<TakePhoto>(db(), takePhotoUUID))
        photo->deleteFromDatabaseWithGroupUUID(QString());
}

// Gives the highest number over all live cameras of the type, on whatever shot they are. Cameras
// whose highest clips are 9 and 14 give 14; a type without cameras or clips gives 0.
qint64 ProductionShots::maxClipNumberForCameraTypeUUID(const QString &cameraTypeUUID)
{
    // CAST takes the number a text starts with ("12a" is 12, "a12" 0). Each camera's highest is read from
    // the top of its clips in idxtblClipCameraClipNumber, which holds that number.
    return db()
        ->scalar(QStringLiteral("SELECT max((SELECT max(CAST(c.ClipNumber AS INTEGER)) FROM tblClip c WHERE "
                                "c.CameraUUID = m.CameraUUID AND c.DeletedFlag = 0)) FROM tblCamera m WHERE "
                                "m.DeletedFlag = 0 AND m.CameraTypeUUID = ?"),
                 {cameraTypeUUID})
        .toLongLong();
}

// ---- slate numbering ----

namespace {

// A slate's leading number and the letters after it ("12AB" is 12 and "AB"); -1 when it starts otherwise.
struct SlateText {
    qint64 number = -1;
    QString suffix;
};

SlateText readSlate(const QString &slate)
{
    // The whole text must fit. Spaces around the two parts are allowed and the letters may be
    // missing, but a list such as "12A, 12B" does not match, which is why the slates of an episode
    // are split at the commas before they are read here.
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d+)\\s*([A-Za-z]*)\\s*$"));
    const QRegularExpressionMatch m = form.match(slate);
    if (!m.hasMatch())
        return {};
    return {m.captured(1).toLongLong(), m.captured(2)};
}

// The next letters: "A" -> "B", "Z" -> "AA", "AZ" -> "BA"; the case of the last letter is kept.
QString nextLetters(const QString &letters)
{
    QString next = letters;
    int i = int(next.size()) - 1;
    // Works from the last letter like a carry: a Z becomes A and passes one on to the letter
    // before it, and the first other letter takes it and ends the loop. In "AZ" the Z turns to A,
    // then the A to B.
    while (i >= 0) {
        const QChar c = next.at(i);
        if (c == QLatin1Char('Z') || c == QLatin1Char('z')) {
            next[i] = c == QLatin1Char('Z') ? QLatin1Char('A') : QLatin1Char('a');
            --i;
            continue;
        }
        next[i] = QChar(c.unicode() + 1);
        return next;
    }
    // Reached only when all the letters were Z, so the text grows by one letter in the case of its
    // first: "zz" has become "aa" here and leaves as "aaa".
    const bool lower = !letters.isEmpty() && letters.at(0).isLower();
    return (lower ? QStringLiteral("a") : QStringLiteral("A")) + next;
}

QString slatesOfEpisode()
{
    // Wild tracks are left out because they have a numbering of their own, made by
    // nextWildTrackSlate. The one mark takes the episode.
    return QStringLiteral("SELECT Slates FROM tblShot WHERE DeletedFlag = 0 AND EpisodeUUID = ? AND "
                          "lower(ShotType) <> 'wild track'");
}

} // namespace

QString ProductionShots::nextSlateForSlateInEpisodeUUID(const QString &slate, const QString &)
{
    // "12" gives "13", "12a" gives "12b" and "12Z" gives "12AA"; inner spaces are dropped, so "12
    // B" gives "12C". Whether the result is already in use is not looked at here;
    // slateExistsInEpisodeUUID answers that.
    const SlateText text = readSlate(slate);
    // A slate in another form cannot be counted up: a blank one starts at "1", and "X5" becomes
    // "X5A".
    if (text.number < 0)
        return slate.trimmed().isEmpty() ? QStringLiteral("1") : slate.trimmed() + QStringLiteral("A");
    if (!text.suffix.isEmpty())
        return QString::number(text.number) + nextLetters(text.suffix);
    return QString::number(text.number + 1);
}

// The first argument is not used: the number runs on through the whole episode. Shots with the
// slates "12A, 12B" and "14" give "15", as letters do not count.
QString ProductionShots::nextSlateForShootDayInEpisodeUUID(const QString &, const QString &episodeUUID)
{
    // Starting from 0 makes "1" the first slate of an episode, and the -1 that readSlate gives for
    // other texts can never win the comparison below.
    qint64 highest = 0;
    Statement st = db()->prepare(slatesOfEpisode());
    st.bindText(1, episodeUUID);
    while (st.step()) {
        // a shot's slates may name several ("12A, 12B"): each counts
        for (const QString &one : st.text(0).split(QLatin1Char(','))) {
            const SlateText text = readSlate(one);
            highest = std::max(highest, text.number);
        }
    }
    return QString::number(highest + 1);
}

bool ProductionShots::slateExistsInEpisodeUUID(const QString &slate, const QString &episodeUUID)
{
    Statement st = db()->prepare(slatesOfEpisode());
    st.bindText(1, episodeUUID);
    while (st.step()) {
        for (const QString &one : st.text(0).split(QLatin1Char(','))) {
            // Names are compared whole, without outer spaces or regard to case: "12b" is found in
            // "12A, 12B", while "12" is not.
            if (one.trimmed().compare(slate.trimmed(), Qt::CaseInsensitive) == 0)
                return true;
        }
    }
    return false;
}

QString ProductionShots::nextWildTrackSlate()
{
    // The text from the third character on is read as a number as far as its digits go, so "WT7"
    // counts as 7 and is followed by "WT8". With no wild track yet the max is NULL, which counts
    // as 0 and gives "WT1". There is no condition on the episode, so the numbers run through all
    // of them.
    const qint64 highest =
        db()->scalar(QStringLiteral(
                         "SELECT max(CAST(substr(Slates, 3) AS INTEGER)) FROM tblShot WHERE DeletedFlag "
                         "= 0 AND lower(ShotType) = 'wild track' AND upper(substr(Slates, 1, 2)) = 'WT'"))
            .toLongLong();
    return QStringLiteral("WT%1").arg(highest + 1);
}

// ---- the joined rows ----

namespace {

// The columns of a record's table under an alias, in declaration order.
QString columnsOf(const RecordSchema &schema, const QString &alias)
{
    // Record::fromRow reads a record from a start position in the row, so the columns must be
    // named in the order the schema has them.
    QStringList names;
    for (const auto &column : schema.columns())
        names << alias + QLatin1Char('.') + column.name;
    return names.join(QStringLiteral(", "));
}

// The columns of the records of a joined row, in the order the row is read (made once: the schemas are
// fixed).
const QString &joinedColumns()
{
    // The order of these tables is a contract with the HeldColumn objects in
    // retainCompleteClipsWhere, which work out their positions from it. A table added or moved
    // here must be added or moved there too.
    static const QString columns =
        QStringList{
            columnsOf(Shot::staticSchema(), QStringLiteral("s")),
            columnsOf(Slate::staticSchema(), QStringLiteral("sl")),
            columnsOf(StripBoardDay::staticSchema(), QStringLiteral("d")),
            columnsOf(Take::staticSchema(), QStringLiteral("t")),
            columnsOf(TakeCameraSetting::staticSchema(), QStringLiteral("l")),
            columnsOf(CameraSetting::staticSchema(), QStringLiteral("cs")),
            columnsOf(Camera::staticSchema(), QStringLiteral("m")),
            columnsOf(Clip::staticSchema(), QStringLiteral("c")),
            columnsOf(CameraRoll::staticSchema(), QStringLiteral("r")),
        }
            .join(QStringLiteral(", "));
    return columns;
}

// The record one table gives each joined row, read once per query: the rows of a shot repeat its shot,
// slate, day and take, and its cameras come round again take after take, so a record already read by this
// query is handed out again without another look-up or another read of the same columns. A table of which
// each row has a record of its own (links, clips) keeps no list of what it read.
template <class T, bool Repeats = true> class HeldColumn {
public:
    // Takes the current position as its own start and moves `at` past its table. If the first
    // table has 10 columns, the second object starts at 10 without being told.
    explicit HeldColumn(int &at) : first_(at) { at += T::staticSchema().columnCount(); }

    std::shared_ptr<T> next(const std::shared_ptr<Database> &db, Statement &st)
    {
        // The first column of a table serves as its key. It is NULL when an outer join found no
        // row; then there is no record and nothing is held.
        const QByteArrayView key = st.utf8(first_);
        if (key.isNull())
            return nullptr;
        // Comparing with the key just seen spares the hash look-up while the rows stay on one
        // record.
        if (!last_ || key != QByteArrayView(lastKey_)) {
            // The view points into the statement's own memory, which does not outlast the next
            // step, so the key is copied.
            lastKey_ = key.toByteArray();
            if constexpr (Repeats) {
                // A reference into the hash: a new key leaves an empty entry that the read fills
                // at once, and a key seen earlier gives its record without reading the columns
                // again.
                auto &seen = read_[lastKey_];
                if (!seen)
                    seen = read(db, st);
                last_ = seen;
            } else {
                last_ = read(db, st);
            }
        }
        // One hold for each row that receives the record, even when it is the same one again: a
        // take with three clips is held three times, and releasing the three rows gives back all
        // three.
        last_->setUserCount(last_->userCount() + 1);
        return last_;
    }

private:
    std::shared_ptr<T> read(const std::shared_ptr<Database> &db, Statement &st) const
    {
        // The row is read with T's own schema, which is what makes the cast from the base record
        // valid.
        return std::static_pointer_cast<T>(Record::fromRow(db, T::staticSchema(), st, first_));
    }

    int first_;
    QByteArray lastKey_;
    std::shared_ptr<T> last_;
    QHash<QByteArray, std::shared_ptr<T>> read_;
};

// Where a joined row goes: by shot, take number, take, camera type order, camera and clip, as the columns
// compare in SQLite (NULL first; the numbers are integers or NULL).
struct RowOrder {
    std::array<qint64, 6> keys{};
    // The row's position as read. It decides between rows whose keys are all equal, so the result
    // does not rely on the sort being stable.
    int index = 0;

    // The shot's, take number's, take's, camera's and clip's rowids start at `first`; the camera type order
    // is the column two before it.
    static RowOrder of(Statement &st, int first, int index)
    {
        RowOrder o;
        o.index = index;
        const auto nullable = [&](int column) {
            // SQLite sorts NULL before any number; the lowest 64-bit value takes that place here.
            return st.isNull(column) ? std::numeric_limits<qint64>::min() : st.integer(column);
        };
        // The keys are not in column order: the camera type order is placed between the take and
        // the camera, so a take's clips go by camera type first. The rowids of shot and take need
        // no NULL check, since neither table is outer joined.
        o.keys = {st.integer(first),     nullable(first + 1), st.integer(first + 2),
                  st.integer(first - 2), nullable(first + 3), nullable(first + 4)};
        return o;
    }
    bool operator<(const RowOrder &other) const
    {
        return keys != other.keys ? keys < other.keys : index < other.index;
    }
};

// The condition joining a link's clips to the rows of the take tables.
QString clipJoinCondition(bool includeIncompleteClips, bool circleTakesOnly)
{
    // These tests belong in the join rather than in the WHERE. A take without a link has no clip,
    // and testing clip columns afterwards would lose its row. A link none of whose clips passes
    // comes out without a clip and is then dropped by kCompleteClipRow.
    QString join = QStringLiteral("c.TakeCameraSettingUUID = l.TakeCameraSettingUUID AND c.DeletedFlag = 0");
    if (!includeIncompleteClips)
        join += QStringLiteral(" AND c.TakeComplete = 1");
    if (circleTakesOnly)
        join += QStringLiteral(" AND c.ClipStatus = 'Circle'");
    return join;
}

// Which joined rows are rows of the take tables: a take without a link, or a link with its camera and a
// clip. Links and clips of a camera taken off the shot are left out with it.
const char *const kCompleteClipRow =
    "(l.TakeCameraSettingUUID IS NULL OR (m.CameraUUID IS NOT NULL AND c.ClipUUID IS NOT NULL))";

// `shotWhere` narrowed to the shots of that kind: wild tracks for "Wild Track" (any letter case), every
// other shot for any other type; "" for every kind.
QString shotOfTypeWhere(const QString &shotType, const QString &shotWhere)
{
    // The brackets keep an OR inside `shotWhere` from escaping the test of the type that is joined
    // to it.
    QString where = QStringLiteral("(%1)").arg(shotWhere);
    if (!shotType.isEmpty())
        where += Shot::isWildTrackType(shotType) ? QStringLiteral(" AND lower(s.ShotType) = 'wild track'")
                                                 : QStringLiteral(" AND lower(s.ShotType) <> 'wild track'");
    return where;
}

// The record of `uuid` held in memory with changes not yet saved, whose values a read of its row keeps;
// null when its row gives its values.
template <class T> std::shared_ptr<T> changedInMemory(const Database &db, const QString &uuid)
{
    const auto live = std::static_pointer_cast<T>(db.liveRecord(T::staticSchema().tableName(), uuid));
    // A record that is not in memory, or has nothing unsaved, gives null; the caller then uses the
    // column it has read.
    return live && live->hasChanges() ? live : nullptr;
}

// The records of those UUIDs, each held (userCount raised by one), by UUID, read in one query.
template <class T>
QHash<QString, std::shared_ptr<T>> retainByUUID(const std::shared_ptr<Database> &db, const QStringList &uuids)
{
    QStringList marks;
    QVariantList keys;
    for (const QString &uuid : uuids) {
        marks << QStringLiteral("?");
        keys << uuid;
    }
    // The holds outlive this list: they pass to the caller, who must see that they are given back.
    // A UUID named twice is still read and held once.
    RecordList<T> held;
    retainRecords(
        db, held,
        QStringLiteral("%1 IN (%2)").arg(T::staticSchema().keyColumn(), marks.join(QLatin1Char(','))), keys);
    QHash<QString, std::shared_ptr<T>> byUUID;
    for (const auto &record : std::as_const(held))
        byUUID.insert(record->uuid(), record);
    return byUUID;
}

// Gives back one hold. Null is accepted because a row may lack several of its records. A record
// already marked deleted is not deleted again, and the count does not go below 0.
template <class T> void giveBack(const std::shared_ptr<T> &record, bool alsoDeleting)
{
    if (!record)
        return;
    if (alsoDeleting && !record->deletedFlag())
        record->deleteFromDatabaseWithGroupUUID(QString());
    record->setUserCount(std::max(0, record->userCount() - 1));
}

} // namespace

// Appends the rows in the order of RowOrder, after whatever the list already has. `shotWhere` may
// name only columns of the shot row `s`, and `values` must follow its marks, which are the only
// marks of the statement.
void ProductionShots::retainCompleteClipsWhere(RecordList<CompleteClip> &list, const QString &shotWhere,
                                               const QVariantList &values, bool includeIncompleteClips,
                                               bool circleTakesOnly)
{
    // One row per clip; a take without a camera setting link gives one row of its own. Every condition is
    // on the shot: the shots are walked first (CROSS JOIN keeps SQLite to that order), each then finding
    // its takes by their index, where a condition no index serves (the shot's type) would otherwise have
    // every take of the file looked at with its shot.
    const QString clipJoin = clipJoinCondition(includeIncompleteClips, circleTakesOnly);
    // The outer joins keep a take that has no slate, shoot day or camera setting link. The slate
    // is picked by the lowest live rowid, so a shot with two slates does not give its rows twice.
    // The setting, roll and camera type are joined without a test of their DeletedFlag.
    const QString sql =
        QStringLiteral(
            "SELECT %1, ifnull(ct.SortOrder, 0), ifnull(c.rowid, 0), "
            "s.rowid, t.TakeNumber, t.rowid, m.rowid, c.rowid "
            "FROM tblShot s "
            "CROSS JOIN tblTake t ON t.ShotUUID = s.ShotUUID AND t.DeletedFlag = 0 "
            "LEFT JOIN tblSlate sl ON sl.rowid = (SELECT min(rowid) FROM tblSlate WHERE ShotUUID = "
            "s.ShotUUID AND "
            "DeletedFlag = 0) "
            "LEFT JOIN tblStripBoardDay d ON d.StripBoardDayUUID = s.StripBoardDayUUID AND d.DeletedFlag = 0 "
            "LEFT JOIN tblTakeCameraSetting l ON l.TakeUUID = t.TakeUUID AND l.DeletedFlag = 0 "
            "LEFT JOIN tblCameraSetting cs ON cs.CameraSettingUUID = l.CameraSettingUUID "
            "LEFT JOIN tblCamera m ON m.CameraUUID = cs.CameraUUID AND m.DeletedFlag = 0 "
            "LEFT JOIN tblClip c ON %2 "
            "LEFT JOIN tblCameraRoll r ON r.CameraRollUUID = c.CameraRollUUID AND c.CameraRollUUID <> '' "
            "LEFT JOIN tblCameraType ct ON ct.CameraTypeUUID = m.CameraTypeUUID "
            "WHERE s.DeletedFlag = 0 AND (%3) AND %4")
            .arg(joinedColumns(), clipJoin, shotWhere, QLatin1String(kCompleteClipRow));
    const auto database = db();
    Statement st = database->prepare(sql);
    st.bindAll(values);
    QStringList shotUUIDs;
    // Rows that were in the list before this call must not be given their scenes again below,
    // which would raise holds that nobody gives back.
    const int firstAppended = int(list.size());
    int at = 0;
    // These must be declared in the order of joinedColumns, as each constructor moves `at` on by
    // the columns of its table.
    HeldColumn<Shot> shots(at);
    HeldColumn<Slate> slates(at);
    HeldColumn<StripBoardDay> days(at);
    HeldColumn<Take> takes(at);
    HeldColumn<TakeCameraSetting, false> links(at);
    HeldColumn<CameraSetting> settings(at);
    HeldColumn<Camera> cameras(at);
    HeldColumn<Clip, false> clips(at);
    HeldColumn<CameraRoll> rolls(at);
    // `at` now stands just past the records, on the camera type order. The clip order follows it,
    // and the five numbers for RowOrder::of start at orders + 2.
    const int orders = at;
    // The rows are put in order here rather than by the query: SQLite would sort the whole width of every
    // joined row, where these few numbers are enough.
    std::vector<RowOrder> order;
    RecordList<CompleteClip> read;
    const CompleteClip blank;
    Shot *lastShot = nullptr;
    while (st.step()) {
        // a row of a clip is keyed by its clip: a copy of one blank row saves making a key it does not keep
        auto row = std::make_shared<CompleteClip>(blank);
        row->shot = shots.next(database, st);
        row->slate = slates.next(database, st);
        row->shootDay = days.next(database, st);
        row->take = takes.next(database, st);
        row->takeCameraSetting = links.next(database, st);
        row->cameraSetting = settings.next(database, st);
        row->camera = cameras.next(database, st);
        row->clip = clips.next(database, st);
        row->cameraRoll = rolls.next(database, st);
        row->cameraOrder = st.integer(orders);
        row->clipOrder = st.integer(orders + 1);
        // Noted before the row is appended, so that the size of `read` is the position the row is
        // about to get.
        order.push_back(RowOrder::of(st, orders + 2, int(read.size())));
        row->production = &self();
        // A take without a clip still needs a key. It gets a new one at each read, so that key
        // must not be kept to find the row again later.
        row->completeClipUUID = row->clip ? row->clip->clipUUID() : Record::newUUID();
        // the rows come in shot order: a shot's rows follow one another
        if (row->shot.get() != lastShot) {
            lastShot = row->shot.get();
            // The search runs only where the shot changes from one row to the next, which keeps it
            // cheap; it is there so that a shot is named once in the query for the scenes.
            if (!shotUUIDs.contains(lastShot->shotUUID()))
                shotUUIDs << lastShot->shotUUID();
        }
        read.append(row);
    }
    std::sort(order.begin(), order.end());
    list.reserve(list.size() + read.size());
    // The rows are moved out of `read`, whose entries are null from then on.
    for (const RowOrder &place : order)
        list.append(std::move(read[place.index]));
    // The scenes of the shots listed, in one more query.
    if (shotUUIDs.isEmpty())
        return;
    RecordList<ShotScene> scenes;
    QStringList marks;
    QVariantList keys;
    for (const QString &uuid : std::as_const(shotUUIDs)) {
        marks << QStringLiteral("?");
        keys << uuid;
    }
    retainRecords(database, scenes, QStringLiteral("ShotUUID IN (%1)").arg(marks.join(QLatin1Char(','))),
                  keys, QStringLiteral("ShotOrder"));
    QHash<QString, RecordList<ShotScene>> byShot;
    // Filled in the order of the query, so the scenes of a shot stay in ShotOrder.
    for (const auto &scene : std::as_const(scenes))
        byShot[scene->shotUUID()].append(scene);
    for (int i = firstAppended; i < list.size(); ++i) {
        auto &row = list[i];
        // A shot without scenes gives an empty list. Rows of the same shot point to the same scene
        // records, and each row takes a hold of its own on them.
        row->shotScenes = byShot.value(row->shot->shotUUID());
        for (const auto &scene : std::as_const(row->shotScenes))
            scene->setUserCount(scene->userCount() + 1);
    }
    // Gives back the hold that came from the scenes' own query, leaving one per row: a scene first
    // held here, on a shot with 4 rows, goes from 5 holds to 4.
    releaseRecords(scenes, false);
}

QStringList ClipQuery::sceneUUIDsOf(const RecordList<Scene> &scenes)
{
    // Null entries are skipped. If none is left the result is empty, which in a ClipQuery stands
    // for no scenes, and so no rows, rather than for no limit.
    QStringList uuids;
    for (const auto &scene : scenes)
        if (scene)
            uuids << scene->sceneUUID();
    return uuids;
}

void ProductionShots::retainCompleteClips(RecordList<CompleteClip> &list, const ClipQuery &query)
{
    // Each condition is on the shot row `s`, its values bound in the order of its marks.
    QStringList conditions;
    QVariantList values;
    if (!query.shotUUID.isEmpty()) {
        conditions << QStringLiteral("s.ShotUUID = ?");
        values << query.shotUUID;
    }
    if (query.sceneUUIDs) {
        // Given but empty differs from not given: a search within no scenes finds nothing, while a
        // query without this option does not look at scenes at all.
        if (query.sceneUUIDs->isEmpty())
            return;
        QStringList marks;
        for (const QString &uuid : *query.sceneUUIDs) {
            marks << QStringLiteral("?");
            values << uuid;
        }
        conditions << QStringLiteral("s.ShotUUID IN (SELECT ShotUUID FROM tblShotScene WHERE DeletedFlag = 0 "
                                     "AND SceneUUID IN (%1))")
                          .arg(marks.join(QLatin1Char(',')));
    }
    if (!query.stripBoardDayUUID.isEmpty()) {
        conditions << QStringLiteral("s.StripBoardDayUUID = ?");
        values << query.stripBoardDayUUID;
    }
    if (query.earlierDays) {
        const ClipQuery::EarlierDays &earlier = *query.earlierDays;
        // The comparison is strict: with report group 5 given, a day of group 4 passes and one of
        // group 5 does not.
        QString days =
            QStringLiteral("d.DeletedFlag = 0 AND %1 < ?").arg(ProgressReportReads::dayGroupNumber());
        // Bound as the marks will stand: the episode first, then the group inside the subquery of
        // the days, then the unit if there is one.
        values << earlier.episodeUUID << earlier.reportGroup;
        // Without a unit, the earlier days of all units count.
        if (!earlier.unitUUID.isEmpty()) {
            days += QStringLiteral(" AND %1 = ?").arg(ProgressReportReads::dayUnit());
            values << earlier.unitUUID;
        }
        conditions << QStringLiteral(
                          "s.EpisodeUUID = ? AND s.StripBoardDayUUID IN (SELECT d.StripBoardDayUUID "
                          "FROM tblStripBoardDay d WHERE %1)")
                          .arg(days);
    }
    if (!query.excludingShotUUID.isEmpty()) {
        conditions << QStringLiteral("s.ShotUUID <> ?");
        values << query.excludingShotUUID;
    }
    // A query without limits becomes the constant 1, which is true for any shot, so the clips of
    // the whole file are read.
    const QString where =
        conditions.isEmpty() ? QStringLiteral("1") : conditions.join(QStringLiteral(" AND "));
    // The test of the shot type is written into the text and brings no marks, so the values stay
    // in step with the conditions above.
    retainCompleteClipsWhere(list, shotOfTypeWhere(query.shotType, where), values,
                             query.includeIncompleteClips, query.circleTakesOnly);
}

namespace {
// Clips of live takes of live shots meeting `shotWhere` (on the shot row `s`) that are not marked complete.
qint64 countClipsNotComplete(Database &db, const QString &shotWhere, const QVariantList &values)
{
    // The inner joins leave out a clip as soon as its link, take or shot is marked deleted. NULL
    // <> 1 is not true in SQL, so coalesce turns a NULL TakeComplete into 0; without it such a
    // clip would go uncounted.
    return db
        .scalar(QStringLiteral("SELECT count(*) FROM tblClip c JOIN tblTakeCameraSetting l ON "
                               "l.TakeCameraSettingUUID = c.TakeCameraSettingUUID AND l.DeletedFlag = 0 JOIN "
                               "tblTake t ON t.TakeUUID = l.TakeUUID AND t.DeletedFlag = 0 JOIN tblShot s ON "
                               "s.ShotUUID = t.ShotUUID AND s.DeletedFlag = 0 WHERE c.DeletedFlag = 0 AND "
                               "coalesce(c.TakeComplete, 0) <> 1 AND (%1)")
                    .arg(shotWhere),
                values)
        .toLongLong();
}
} // namespace

qint64 ProductionShots::countClipsNotCompleteForStripBoardDayUUID(const QString &stripBoardDayUUID)
{
    return countClipsNotComplete(*db(), QStringLiteral("s.StripBoardDayUUID = ?"), {stripBoardDayUUID});
}

qint64 ProductionShots::countClipsNotCompleteForSceneUUID(const QString &sceneUUID)
{
    // IN only asks whether the shot is among those of the scene, so a shot linked to the scene
    // twice does not count its clips twice.
    return countClipsNotComplete(*db(),
                                 QStringLiteral("s.ShotUUID IN (SELECT ShotUUID FROM tblShotScene WHERE "
                                                "DeletedFlag = 0 AND SceneUUID = ?)"),
                                 {sceneUUID});
}

void ProductionShots::retainCompleteClipsOfShotTypeWhere(RecordList<CompleteClip> &list,
                                                         const QString &shotType, const QString &shotWhere,
                                                         const QVariantList &values,
                                                         bool includeIncompleteClips, bool circleTakesOnly)
{
    retainCompleteClipsWhere(list, shotOfTypeWhere(shotType, shotWhere), values, includeIncompleteClips,
                             circleTakesOnly);
}

void ProductionShots::retainCompleteClipsForCameraRollUUIDIncludeIncompleteClips(
    RecordList<CompleteClip> &list, const QString &cameraRollUUID, bool includeIncompleteClips)
{
    if (cameraRollUUID.isEmpty())
        return;
    RecordList<CompleteClip> all;
    // The joined query can only be narrowed by shot, so this reads all rows of any shot that has a
    // clip on the roll. If a shot has one camera on roll 1 and another on roll 2, asking for roll
    // 1 reads both, and the loop below sifts them.
    retainCompleteClipsWhere(
        all,
        QStringLiteral("s.ShotUUID IN (SELECT t2.ShotUUID FROM tblTake t2 JOIN tblTakeCameraSetting "
                       "l2 ON l2.TakeUUID = t2.TakeUUID AND l2.DeletedFlag = 0 JOIN tblClip c2 ON "
                       "c2.TakeCameraSettingUUID = l2.TakeCameraSettingUUID AND c2.DeletedFlag = 0 "
                       "WHERE t2.DeletedFlag = 0 AND c2.CameraRollUUID = ?)"),
        {cameraRollUUID}, includeIncompleteClips, false);
    // The shots' other rows (other rolls, other cameras) are given back at once.
    RecordList<CompleteClip> others;
    for (const auto &row : std::as_const(all)) {
        // A take without a clip has no roll and goes to the others. Rows that match keep their
        // holds and pass to the caller.
        if (row->clip && row->clip->cameraRollUUID() == cameraRollUUID)
            list.append(row);
        else
            others.append(row);
    }
    releaseCompleteClipsAlsoDeleting(others, false);
}

// Undoes the holds of retainCompleteClipsWhere record by record. The flag for deleting reaches the
// clip alone; the shot, take, camera and the rest may belong to other rows and are only given
// back. The rows stay in the list, so the same list must not be released twice.
void ProductionShots::releaseCompleteClipsAlsoDeleting(RecordList<CompleteClip> &list, bool alsoDeleting)
{
    for (const auto &row : std::as_const(list)) {
        if (!row || !row->production)
            continue; // a row a window built holds nothing of its own
        giveBack(row->shot, false);
        giveBack(row->slate, false);
        giveBack(row->shootDay, false);
        giveBack(row->take, false);
        giveBack(row->takeCameraSetting, false);
        giveBack(row->cameraSetting, false);
        giveBack(row->camera, false);
        giveBack(row->clip, alsoDeleting);
        giveBack(row->cameraRoll, false);
        for (const auto &scene : std::as_const(row->shotScenes))
            giveBack(scene, false);
    }
}

// The rows it adds carry only a shot and a camera. Working on plain columns spares making records
// for clips that will not be listed; the chosen shots and cameras are read at the end. If the
// given shot has no row of its own here, nothing ends the walk and all the slates with a clip on
// the camera type are listed.
void ProductionShots::retainSetupsBeforeShotForCameraTypeUUID(RecordList<CompleteClip> &list,
                                                              const Shot &shot, const QString &cameraTypeUUID)
{
    // The rows the day's take tables hold (slates only, complete clips only), each as its shot, take
    // number, camera and camera order: enough to tell the first clip of each slate on the camera type.
    QString shotWhere = QStringLiteral("1");
    QVariantList values;
    if (!shot.stripBoardDayUUID().isEmpty()) { // an empty day is every day
        shotWhere = QStringLiteral("s.StripBoardDayUUID = ?");
        values << shot.stripBoardDayUUID();
    }
    const QString sql =
        QStringLiteral("SELECT s.ShotUUID, s.Slates, t.TakeUUID, t.TakeNumber, m.CameraUUID, "
                       "m.CameraTypeUUID, ifnull(ct.SortOrder, 0), s.rowid "
                       "FROM tblShot s "
                       "CROSS JOIN tblTake t ON t.ShotUUID = s.ShotUUID AND t.DeletedFlag = 0 "
                       "LEFT JOIN tblTakeCameraSetting l ON l.TakeUUID = t.TakeUUID AND l.DeletedFlag = 0 "
                       "LEFT JOIN tblCameraSetting cs ON cs.CameraSettingUUID = l.CameraSettingUUID "
                       "LEFT JOIN tblCamera m ON m.CameraUUID = cs.CameraUUID AND m.DeletedFlag = 0 "
                       "LEFT JOIN tblClip c ON %1 "
                       "LEFT JOIN tblCameraType ct ON ct.CameraTypeUUID = m.CameraTypeUUID "
                       "WHERE s.DeletedFlag = 0 AND %2 AND %3")
            .arg(clipJoinCondition(false, false), shotOfTypeWhere(QStringLiteral("SHOT"), shotWhere),
                 QLatin1String(kCompleteClipRow));
    struct DaySlate {
        QString shotUUID;
        QString slates;
        // Decides the order of two shots with the same slate text.
        qint64 rowid = 0;
        // The first clip on the camera type, by take number, camera order and camera.
        bool offered = false;
        qint64 takeNumber = 0;
        qint64 cameraOrder = 0;
        QString cameraUUID;
    };
    const auto database = db();
    std::vector<DaySlate> slates;
    // Gives the position of a shot's entry in `slates`. Positions stay right while the vector
    // grows, where pointers would not, but not after the sort below, so the map is used only while
    // reading.
    QHash<QString, size_t> slateOf;
    Statement st = database->prepare(sql);
    st.bindAll(values);
    while (st.step()) {
        const QString shotUUID = st.text(0);
        auto found = slateOf.constFind(shotUUID);
        if (found == slateOf.cend()) {
            // A slate changed in memory but not yet saved goes before the column just read. The
            // camera's type and the take's number are treated the same way below.
            const auto changed = changedInMemory<Shot>(*database, shotUUID);
            found = slateOf.insert(shotUUID, slates.size());
            // Entered before it is known whether the shot has a clip on the camera type, because
            // the shot asked about must be in the list for the walk below to stop at it.
            slates.push_back({shotUUID, changed ? changed->slates() : st.text(1), st.integer(7)});
        }
        if (st.isNull(4))
            continue; // a take without a camera
        const QString cameraUUID = st.text(4);
        const auto camera = changedInMemory<Camera>(*database, cameraUUID);
        if ((camera ? camera->cameraTypeUUID() : st.text(5)) != cameraTypeUUID)
            continue;
        const auto take = changedInMemory<Take>(*database, st.text(2));
        const qint64 takeNumber = take ? take->takeNumber() : st.integer(3);
        const qint64 cameraOrder = st.integer(6);
        DaySlate &slate = slates[found.value()];
        // The three values are compared in turn, so take 1 with camera order 3 goes before take 2
        // with camera order 1. The first clip found is taken without comparing.
        if (!slate.offered || std::tie(takeNumber, cameraOrder, cameraUUID) <
                                  std::tie(slate.takeNumber, slate.cameraOrder, slate.cameraUUID)) {
            slate.offered = true;
            slate.takeNumber = takeNumber;
            slate.cameraOrder = cameraOrder;
            slate.cameraUUID = cameraUUID;
        }
    }
    // In face-sheet order: by slate, shots of the same slate text in the order the take tables list them.
    std::sort(slates.begin(), slates.end(), [](const DaySlate &a, const DaySlate &b) {
        const int compared = compareSceneNumbers(a.slates, b.slates);
        return compared != 0 ? compared < 0 : a.rowid < b.rowid;
    });
    // The slates before the shot's own rows.
    QStringList shotUUIDs, cameraUUIDs;
    // The two lists grow together: the same position in both names a slate's shot and the camera
    // of its first clip.
    for (const DaySlate &slate : slates) {
        if (slate.shotUUID == shot.shotUUID())
            break;
        if (slate.offered) {
            shotUUIDs << slate.shotUUID;
            cameraUUIDs << slate.cameraUUID;
        }
    }
    if (shotUUIDs.isEmpty())
        return;
    // Their shots and cameras, held, in two more queries.
    const auto shots = retainByUUID<Shot>(database, shotUUIDs);
    const auto cameras = retainByUUID<Camera>(database, cameraUUIDs);
    for (qsizetype i = 0; i < shotUUIDs.size(); ++i) {
        auto row = std::make_shared<CompleteClip>();
        // Marks the row as one that holds its records. releaseCompleteClipsAlsoDeleting passes
        // over rows without it, and the holds taken by retainByUUID would then stay.
        row->production = &self();
        row->shot = shots.value(shotUUIDs.at(i));
        row->camera = cameras.value(cameraUUIDs.at(i));
        list.append(row);
    }
}

void ProductionShots::sortClipsForFaceSheet(RecordList<CompleteClip> &list)
{
    // The shots are put in order once (slates as slate numbers compare; shots of the same slate text, as in
    // two episodes, in the order the list had them); the rows then go by their shot's place in that order, so
    // the slates are not compared again for every pair of rows.
    QList<Shot *> shots;
    QHash<const Shot *, qsizetype> place;
    for (const auto &row : std::as_const(list)) {
        if (!place.contains(row->shot.get())) {
            // The 0 only marks the shot as seen; its real place is set once the shots are sorted.
            place.insert(row->shot.get(), 0);
            shots << row->shot.get();
        }
    }
    // It must be a stable sort: that alone keeps shots of the same slate text in the order of the
    // list.
    std::stable_sort(shots.begin(), shots.end(), [](const Shot *a, const Shot *b) {
        return compareSceneNumbers(a->slates(), b->slates()) < 0;
    });
    for (qsizetype i = 0; i < shots.size(); ++i)
        place[shots.at(i)] = i;
    // Within a shot, as sortByShotTakeCameraClip puts the rows.
    sortByKey(list, [&place](const std::shared_ptr<CompleteClip> &row) {
        // Tuples compare from left to right, so the shot's place decides first and the clip last.
        // A row without a camera has an empty text there and comes before rows of the same camera
        // order that have one.
        return std::tuple(place.value(row->shot.get()), row->take ? row->take->takeNumber() : 0,
                          row->cameraOrder, row->camera ? row->camera->cameraUUID() : QString(),
                          row->clipOrder);
    });
}

bool ProductionShots::sortByShotTakeCameraClip(const std::shared_ptr<CompleteClip> &a,
                                               const std::shared_ptr<CompleteClip> &b)
{
    // Shots are told apart by their record, and the slate text then orders them; take, camera and
    // clip count only between rows of one shot. Both rows must have a shot.
    if (a->shot != b->shot)
        return compareSceneNumbers(a->shot->slates(), b->shot->slates()) < 0;
    // A row without a take counts as take 0 and so comes before take 1.
    const qint64 ta = a->take ? a->take->takeNumber() : 0, tb = b->take ? b->take->takeNumber() : 0;
    if (ta != tb)
        return ta < tb;
    if (a->cameraOrder != b->cameraOrder)
        return a->cameraOrder < b->cameraOrder;
    const QString ca = a->camera ? a->camera->cameraUUID() : QString();
    const QString cb = b->camera ? b->camera->cameraUUID() : QString();
    if (ca != cb)
        return ca < cb;
    return a->clipOrder < b->clipOrder;
}

bool ProductionShots::sortClipsByStartDateTime(const std::shared_ptr<CompleteClip> &a,
                                               const std::shared_ptr<CompleteClip> &b)
{
    const StoredDateTime da = a->clip ? storedDateTimeFromText(a->clip->startDateTime()) : StoredDateTime();
    const StoredDateTime db = b->clip ? storedDateTimeFromText(b->clip->startDateTime()) : StoredDateTime();
    // Just one of the two has a usable start, and it goes first, which puts rows without a clip or
    // without a readable time at the end.
    if (da.isValid() != db.isValid())
        return da.isValid();
    if (da.sortKey() != db.sortKey())
        return da.sortKey() < db.sortKey();
    // Clips with the same start go by the order of the clip rows.
    return a->clipOrder < b->clipOrder;
}

bool ProductionShots::sortByCameraRoll(const std::shared_ptr<CompleteClip> &a,
                                       const std::shared_ptr<CompleteClip> &b)
{
    // Rows on a roll go before rows without one.
    if (bool(a->cameraRoll) != bool(b->cameraRoll))
        return bool(a->cameraRoll);
    // Only rows on two different rolls are decided in this block. Rows on the same roll, or both
    // without a roll, fall through to the order of shot, take, camera and clip.
    if (a->cameraRoll && b->cameraRoll && a->cameraRoll != b->cameraRoll) {
        if (a->cameraOrder != b->cameraOrder)
            return a->cameraOrder < b->cameraOrder;
        if (a->cameraRoll->cameraTypeUUID() != b->cameraRoll->cameraTypeUUID())
            return a->cameraRoll->cameraTypeUUID() < b->cameraRoll->cameraTypeUUID();
        // A result of 0 means equal roll numbers; the UUID then decides, so that the rows of two
        // rolls with the same number are not mixed.
        if (const int c = compareSceneNumbers(a->cameraRoll->rollNumber(), b->cameraRoll->rollNumber()))
            return c < 0;
        return a->cameraRoll->cameraRollUUID() < b->cameraRoll->cameraRollUUID();
    }
    return sortByShotTakeCameraClip(a, b);
}

bool ProductionShots::sortBySoundRoll(const std::shared_ptr<CompleteClip> &a,
                                      const std::shared_ptr<CompleteClip> &b)
{
    const QString ra = a->clip ? a->clip->soundRoll() : QString();
    const QString rb = b->clip ? b->clip->soundRoll() : QString();
    // Clips without a sound roll come last. The others go by roll number, and within a roll by
    // their start.
    if (ra.isEmpty() != rb.isEmpty())
        return !ra.isEmpty();
    if (const int c = compareSceneNumbers(ra, rb))
        return c < 0;
    return sortClipsByStartDateTime(a, b);
}

// ---- camera rolls ----

void ProductionShots::retainCameraRollsAll(RecordList<CameraRoll> &list)
{
    retainRecords(db(), list);
}

void ProductionShots::releaseCameraRollsAlsoDeleting(RecordList<CameraRoll> &list, bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting);
}

void ProductionShots::sortByCameraThenRoll(RecordList<CameraRoll> &list)
{
    // The order and title of a camera type are read once per type, before the sort, so that the
    // comparisons do no reading. A type that is not found gets the highest possible order, which
    // puts its rolls at the end.
    QHash<QString, std::pair<qint64, QString>> types;
    for (const auto &roll : std::as_const(list)) {
        if (types.contains(roll->cameraTypeUUID()))
            continue;
        const auto type = getRecordForUUID<CameraType>(db(), roll->cameraTypeUUID());
        types.insert(roll->cameraTypeUUID(), type ? std::pair(type->sortOrder(), type->title())
                                                  : std::pair(std::numeric_limits<qint64>::max(), QString()));
    }
    sortRecords(list, [&types](const std::shared_ptr<CameraRoll> &a, const std::shared_ptr<CameraRoll> &b) {
        const auto ta = types.value(a->cameraTypeUUID()), tb = types.value(b->cameraTypeUUID());
        if (ta.first != tb.first)
            return ta.first < tb.first;
        if (ta.second != tb.second)
            return ta.second < tb.second;
        // Two types may have the same order and title; comparing their UUIDs keeps the rolls of
        // each together.
        if (a->cameraTypeUUID() != b->cameraTypeUUID())
            return a->cameraTypeUUID() < b->cameraTypeUUID();
        if (const int c = compareSceneNumbers(a->rollNumber(), b->rollNumber()))
            return c < 0;
        // Settles rolls of one type that have equal numbers, so the outcome does not depend on the
        // order they were read in.
        return a->cameraRollUUID() < b->cameraRollUUID();
    });
}

void ProductionShots::retainShotsForShotTypeForEpisodeUUID(RecordList<Shot> &list, const QString &shotType,
                                                           const QString &episodeUUID)
{
    QString where = QStringLiteral("EpisodeUUID = ?");
    // The same rule as in shotOfTypeWhere, written without the alias because tblShot is read alone
    // here. An empty type gives the shots of both kinds.
    if (!shotType.isEmpty())
        where += Shot::isWildTrackType(shotType) ? QStringLiteral(" AND lower(ShotType) = 'wild track'")
                                                 : QStringLiteral(" AND lower(ShotType) <> 'wild track'");
    retainRecords(db(), list, where, {episodeUUID}, QStringLiteral("rowid"));
}

// ---- deleting ----

void ProductionShots::deleteCameraLineUUIDOnShootDayUUIDWithDeleteGroup(const QString &cameraLineUUID,
                                                                        const QString &,
                                                                        const QString &deleteGroupUUID)
{
    // The line only serves to find its camera. What is deleted is the camera with all its lines,
    // their parts, its settings, their links to takes and the clips; an unknown line changes
    // nothing.
    const auto line = getRecordForUUID<CameraLine>(db(), cameraLineUUID);
    if (!line)
        return;
    const QString camera = line->cameraUUID();
    const auto database = db();
    // The six deletions below share one transaction, committed only after the last, so that a
    // camera is not left with part of its records gone.
    Transaction transaction(database);
    const QString settings = QStringLiteral(
        "SELECT CameraSettingUUID FROM tblCameraSetting WHERE DeletedFlag = 0 AND CameraUUID = ?");
    const QString links =
        QStringLiteral("SELECT TakeCameraSettingUUID FROM tblTakeCameraSetting WHERE DeletedFlag = 0 "
                       "AND CameraSettingUUID IN (%1)")
            .arg(settings);
    // The order runs from the clips up to the camera, because the subqueries find only settings
    // and links not yet marked deleted: with the settings deleted first, the links and their clips
    // would no longer be found. The camera is bound twice, once inside the links query and once
    // for the clip's own column, which also reaches clips whose link is already gone.
    deleteRecordsWhere<Clip>(database,
                             QStringLiteral("TakeCameraSettingUUID IN (%1) OR CameraUUID = ?").arg(links),
                             {camera, camera}, deleteGroupUUID);
    deleteRecordsWhere<TakeCameraSetting>(database, QStringLiteral("CameraSettingUUID IN (%1)").arg(settings),
                                          {camera}, deleteGroupUUID);
    deleteRecordsWhere<CameraSetting>(database, QStringLiteral("CameraUUID = ?"), {camera}, deleteGroupUUID);
    // the parts drawn on any line of the camera (its general line and those bound to a take) go with it
    deleteRecordsWhere<CameraLinePart>(
        database,
        QStringLiteral(
            "CameraLineUUID IN (SELECT CameraLineUUID FROM tblCameraLine WHERE DeletedFlag = 0 AND "
            "CameraUUID = ?)"),
        {camera}, deleteGroupUUID);
    // Comes after the parts, which are found through lines that are still live.
    deleteRecordsWhere<CameraLine>(database, QStringLiteral("CameraUUID = ?"), {camera}, deleteGroupUUID);
    deleteRecordsWhere<Camera>(database, QStringLiteral("CameraUUID = ?"), {camera}, deleteGroupUUID);
    transaction.commit();
}

// ---- report groups ----

void ProductionShots::retainKorvaneReportGroupParticipantsForKorvaneReportUUID(
    RecordList<KorvaneReportGroupParticipant> &list, const QString &korvaneReportUUID)
{
    // A report reaches its participants through the groups it is linked to. Those of all its
    // groups come in one list, in the order they were made rather than group by group.
    retainRecords(
        db(), list,
        QStringLiteral("KorvaneReportGroupUUID IN (SELECT KorvaneReportGroupUUID FROM "
                       "tblKorvaneReportGroupReport WHERE DeletedFlag = 0 AND KorvaneReportUUID = ?)"),
        {korvaneReportUUID}, QStringLiteral("rowid"));
}

void ProductionShots::releaseKorvaneReportGroupParticipantsAlsoDeleting(
    RecordList<KorvaneReportGroupParticipant> &list, bool alsoDeleting)
{
    releaseRecords(list, alsoDeleting);
}
