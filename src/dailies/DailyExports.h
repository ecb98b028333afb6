#pragma once

// The post-production files of a shoot day: the three XML files, the editor-log CSV and the clip-bin text in
// the log-exchange layout. Each is made from the day's clips as retainDayClips() gathers them. The XML files
// are written line by line in their receivers' exact layout (tabs, tags, the three entities of
// replaceXMLReserved), the CSV with RFC 4180 quoting, so that every value reads back as it was logged.

#include "platform/data/Record.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

class CompleteClip;
class Production;
class QIODevice;

namespace DailyExports {

// The day's clips of every shot type, complete ones only, circled or not: in face-sheet order with their
// setup numbers, or (byStartTime) in the order they started. Given back with
// Production::releaseCompleteClipsAlsoDeleting(list, false).
void retainDayClips(Production &production, RecordList<CompleteClip> &list, const QString &stripBoardDayUUID,
                    bool byStartTime = false);
// Puts clips in face-sheet order into the order they started (clips that started together keep their order).
void sortByStartTime(RecordList<CompleteClip> &list);

// A text as XML 1.0 may hold it: characters XML does not allow (control characters other than tab, line
// feed and carriage return, unpaired surrogates, U+FFFE and U+FFFF) are dropped. The writer escapes the rest.
QString xmlText(const QString &text);
// replaceXMLReserved: every "&" made "&amp;", then every "<" "&lt;", then every ">" "&gt;"; quotation marks
// and all else as they are. Every text an XML file takes from a record goes through it.
QString replaceXMLReserved(const QString &text);

// The editor-log XML (root KorvaneMetaData, one ShotProperties per clip), written to `device`; `created` is
// the moment the file is made.
void writeEditorLogXml(Production &production, const RecordList<CompleteClip> &clips, QIODevice &device,
                       const QDateTime &created = QDateTime::currentDateTime());

// simMetabanqEditorLogXM:toFile:production:: the SIM MetaBanq XML (root KorvaneSIMMetabanq): the scenes the
// clips cover with their characters, the clips' shoot days with their times, and one shot_properties per
// clip.
void writeSimMetabanqXml(Production &production, const RecordList<CompleteClip> &clips, QIODevice &device,
                         const QDateTime &created = QDateTime::currentDateTime());
void writeSimMetabanqXmlFile(Production &production, const RecordList<CompleteClip> &clips,
                             const QString &path);

// technicolorEditorLogXML:toFile:production:: the Technicolor XML (root KorvaneTechnicolor): the script
// elements, the whole current script by scene and one ShotProperties per clip, written to `device`. The take
// photos are written as JPEG files into `photoFolder` (made when missing), which the document names by its
// last component, as the folder beside the XML file of the same name.
void writeTechnicolorXml(Production &production, const RecordList<CompleteClip> &clips, QIODevice &device,
                         const QString &photoFolder, const QDateTime &created = QDateTime::currentDateTime());
// The same into the file at `path`, its photo folder beside it named as the file without its extension.
void writeTechnicolorXmlFile(Production &production, const RecordList<CompleteClip> &clips,
                             const QString &path);

// The editor-log CSV: a header line and one row per clip, every field quoted, a quote inside a field doubled.
QString editorLogCsv(Production &production, const RecordList<CompleteClip> &clips);

// editorLogInFileFormat:: the clip-bin text (Heading, Column and Data sections, tab-separated), the later
// runs of a take on one camera folded into the row of its first run. The clips come in start order.
QString editorLogInFileFormat(Production &production, const RecordList<CompleteClip> &clips);

// Writes `data` to `path` through a file that replaces the old one only when complete; throws
// std::runtime_error naming the file and the reason when it cannot be written.
void writeFile(const QString &path, const QByteArray &data);
// The same for the editor-log XML of the clips.
void writeEditorLogXmlFile(Production &production, const RecordList<CompleteClip> &clips,
                           const QString &path);

} // namespace DailyExports
