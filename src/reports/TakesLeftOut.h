#pragma once

// What a report that lists complete takes only says of the takes it leaves out: how many, why, which they
// are, and where the takes still to come are made complete by default.

#include "platform/data/Record.h"

#include <QString>
#include <QStringList>

class CompleteClip;
class Production;

// The takes of `clips` whose clip is not marked Complete, in face-sheet order, one name a take with the
// cameras of its clips left out: "scene 12, slate 12A take 3 (camera A)".
QStringList takesNotCompleteNames(Production &production, const RecordList<CompleteClip> &clips);

// The names for a message: the first `shown` of them, then "and N more".
QString namesWithMore(const QStringList &names, int shown = 8);

// The line that names them after a note (" Not marked Complete: …."); empty for no names.
QString takesNotCompleteLine(const QStringList &names);

// `whose`: "this scene", "the episode" ...; `listing`: "the editor's log lists" ...; `names`: the takes, as
// takesNotCompleteNames gives them, said after the rest (none: not said).
QString takesLeftOutNote(qint64 count, const QString &whose, const QString &listing,
                         const QStringList &names = {});

// The note of the scene's takes left out (as "this scene"), with their names; empty when none is.
QString sceneTakesLeftOutNote(Production &production, const QString &sceneUUID, const QString &listing);
