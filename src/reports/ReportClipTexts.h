#pragma once

#include "platform/data/Record.h"

#include <QHash>
#include <QString>

#include <memory>
#include <optional>

class CameraRoll;
class CompleteClip;
class Production;

// The texts the log reports print for a clip row, composed one way for all of them.
namespace ReportClipTexts {

// What the texts read from the production, kept once read: a report reads its settings and the records its
// rows name once, not once per row. A production passed where one is asked for keeps nothing beyond the
// call.
class Lookups {
public:
    Lookups(Production &production) : production_(production) {}
    Production &production() const { return production_; }
    // settingValueForKey:
    QString setting(const QString &key) const;
    // The scene's number; none for a scene that is not there.
    std::optional<QString> sceneNumber(const QString &sceneUUID) const;
    // The select type's title; none for a key without a record.
    std::optional<QString> selectTypeTitle(const QString &selectTypeUUID) const;
    // The camera type's title; "" for a key without a record.
    QString cameraTypeTitle(const QString &cameraTypeUUID) const;

private:
    Production &production_;
    mutable QHash<QString, QString> settings_;
    mutable QHash<QString, std::optional<QString>> scenes_;
    mutable QHash<QString, std::optional<QString>> selectTypes_;
    mutable QHash<QString, QString> cameraTypes_;
};

// Whether the shot of the row is a wild track.
bool isWildTrack(const CompleteClip &row);
// The row's description: a wild track's shot description; else the camera setting's shot description when
// the production's KORVANEUseEditorDescriptionFlag is "0", its editor description otherwise.
QString description(const Lookups &production, const CompleteClip &row);
// The description under the scene line "SCENE(s): 12, 13" when `withSceneNumbers`; the scene line alone when
// the description is empty.
QString descriptionWithScenes(const Lookups &production, const CompleteClip &row, bool withSceneNumbers);
// The numbers of the scenes the row's shot covers, in shot order, joined with ", ".
QString sceneNumbers(const Lookups &production, const CompleteClip &row);
// The select type's title, then "-" and the select comments; the dash stands before comments without a
// title too when `dashWithoutTitle`.
QString selectText(const Lookups &production, const CompleteClip &row, bool dashWithoutTitle);
// The comments of the row: "Tail Sticks", the select type (with "-" and the select comments), the select
// comments alone, the technical comments, the effects notes ("* " first for a VFX set-up), each on a line of
// its own.
QString comments(const Lookups &production, const CompleteClip &row);
// A roll number that is a plain number reads with its camera type's title before it ("A-12"); any other
// stays as stored.
QString cameraRollText(const Lookups &production, const CameraRoll &roll);
// The take text of each row (by completeClipUUID): the display take number, or, where one camera recorded
// the take in several clips, "take.n" for the n-th of them, with " PU" for a pick-up take.
QHash<QString, QString> takeTexts(Production &production, const RecordList<CompleteClip> &rows);
// The camera setup number of each row (by completeClipUUID), over the rows in their order: each camera of
// each shot opens the next number, and a camera whose setup link names the camera being numbered shares
// it. The numbers are closed up, so a linked camera numbered before the camera it names leaves no gap.
QHash<QString, qint64> setupNumbers(const RecordList<CompleteClip> &rows);
// Gives back and takes out of `rows` every row whose clip is not circled.
void keepCircledOnly(Production &production, RecordList<CompleteClip> &rows);
// The take text of each row (by completeClipUUID) of the roll lists: the display take number, marked with
// "*" (before it, or after it with `starAfter`) when the nearest earlier row of the same shot and camera type
// has the same take number.
QHash<QString, QString> repeatedTakeTexts(const RecordList<CompleteClip> &rows, bool starAfter);
// Whether the integer value of a production setting is not 0.
bool settingIsOn(Production &production, const QString &key);

} // namespace ReportClipTexts
