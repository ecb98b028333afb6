#pragma once

#include "platform/data/Record.h"

#include <QHash>
#include <QString>

#include <memory>

class CameraRoll;
class CompleteClip;
class Production;

// The texts the log reports print for a clip row, composed one way for all of them.
namespace ReportClipTexts {

// Whether the shot of the row is a wild track.
bool isWildTrack(const CompleteClip &row);
// The row's description: a wild track's shot description; else the camera setting's shot description when
// the production's KORVANEUseEditorDescriptionFlag is "0", its editor description otherwise.
QString description(Production &production, const CompleteClip &row);
// The numbers of the scenes the row's shot covers, in shot order, joined with ", ".
QString sceneNumbers(Production &production, const CompleteClip &row);
// The comments of the row: "Tail Sticks", the select type (with "-" and the select comments), the select
// comments alone, the technical comments, the effects notes ("* " first for a VFX set-up), each on a line of
// its own.
QString comments(Production &production, const CompleteClip &row);
// A roll number that is a plain number reads with its camera type's title before it ("A-12"); any other
// stays as stored.
QString cameraRollText(Production &production, const CameraRoll &roll);
// The take text of each row (by completeClipUUID): the display take number, or, where one camera recorded
// the take in several clips, "take.n" for the n-th of them, with " PU" for a pick-up take.
QHash<QString, QString> takeTexts(Production &production, const RecordList<CompleteClip> &rows);
// Whether the integer value of a production setting is not 0.
bool settingIsOn(Production &production, const QString &key);

} // namespace ReportClipTexts
