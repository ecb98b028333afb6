// The three post-production XML files of a shoot day. Their receivers read them line by line and may
// compare them as text, so each line is written exactly as the format has it: its tabs, its opening tag, the
// escaped value, its closing tag and a line feed; the closing root tag ends the file without one.

#include "dailies/DailyExports.h"

#include "dailies/DailyExportLookups.h"
#include "platform/appkit/PdfMerger.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/Records.h"
#include "platform/util/DateUtil.h"
#include "platform/util/StringUtil.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <cmath>
#include <stdexcept>

namespace DailyExports {

namespace {

// A moment as "yyyy-MM-ddTHH:mm:ss"; empty for none.
QString isoDateTime(const QDateTime &moment)
{
    // The T stands in quotes so that the format takes it as a plain letter. The moment is written
    // in its own time spec with no offset after it, so 5 March 2024, 14:05:07 gives
    // 2024-03-05T14:05:07 and a reader cannot tell the zone from the text.
    return moment.isValid() ? moment.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")) : QString();
}

// A stored clip time ("MM/dd/yyyy HH:mm:ss") rewritten in that order; an empty or unreadable one stays empty.
// The date and time are written as they were logged, with no time zone asked: a day's file has thousands,
// and a time in the hour that the local clock skips would otherwise move.
QString isoDateTime(const QString &stored)
{
    // The stored text is parsed into a separate date and time, which are then formatted each on
    // its own. "03/09/2024 14:05:07" becomes "2024-03-09T14:05:07". The result goes out through
    // formed(), which does not escape, and that holds because it is made of digits, dashes, colons
    // and the T.
    const StoredDateTime moment = storedDateTimeFromText(stored);
    return moment.isValid() ? moment.date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('T') +
                                  moment.time.toString(QStringLiteral("HH:mm:ss"))
                            : QString();
}

// A text field of a record that may be missing; empty then.
template <class R> QString textOf(const std::shared_ptr<R> &record, QString (R::*field)() const)
{
    // The getter is passed as a member pointer and called after the null test, so a clip without a
    // camera setting or recording gives an empty value instead of a null dereference. It suits
    // getters without arguments that return a QString.
    return record ? ((*record).*field)() : QString();
}

// Narrows the value to single precision before printing it with six decimals, so the digits are
// those of a float: 12345.678 comes out as 12345.677734. Printing the double directly would change
// the text that receivers may compare.
QString sixDecimals(double value)
{
    return QString::asprintf("%f", double(float(value)));
}

// The lines of one document, formed as UTF-8 bytes straight into a buffer that goes to the device in large
// pieces: a file of a busy day has some hundred thousand lines.
class XmlLines {
public:
    // The device is held by reference, so it must be open for writing and outlive this object.
    // There is no destructor that flushes: text still in the buffer reaches the device only
    // through last(), which has to end every document. The 4096 bytes beyond the piece size leave
    // room for the line that crosses the limit.
    explicit XmlLines(QIODevice &device) : device_(device) { bytes_.reserve(kPiece + 4096); }

    // A line of fixed text after its tabs.
    void line(int tabs, const QString &text)
    {
        // The text goes out unescaped. A caller that builds a line from record values must escape
        // them first, as the Technicolor writer does for the attributes of its Scene tag.
        indent(tabs);
        bytes_ += text.toUtf8();
        end();
    }
    // The overload for literals appends their bytes as they are, without building a QString, which
    // counts for the many fixed container lines. The text must already be UTF-8.
    void line(int tabs, const char *text)
    {
        indent(tabs);
        bytes_ += text;
        end();
    }
    // <name>value</name>, a text taken from a record: escaped.
    void element(int tabs, const char *name, const QString &value)
    {
        // An empty value still gives the opening and closing tag, so a missing text shows up as an
        // empty element and not as a missing line.
        open(tabs, name);
        appendEscaped(bytes_, value);
        close(name);
    }
    // <name>value</name>, a value the writer formed itself (a number, a date, a fixed word): as it is.
    void formed(int tabs, const char *name, const QString &value)
    {
        // Nothing is escaped or filtered here. Besides numbers and dates it also takes the take
        // labels, which takeLabels() has escaped already; sending those through element() would
        // turn their entities into visible text.
        open(tabs, name);
        bytes_ += value.toUtf8();
        close(name);
    }
    // A flag of the file: N for 0, Y for 1, and no line for any other stored value.
    void flag(int tabs, const char *name, qint64 value)
    {
        // The test comes before open(), so a stored value such as 2 or -1 leaves no half-written
        // line behind.
        if (value != 0 && value != 1)
            return;
        open(tabs, name);
        bytes_ += value == 1 ? 'Y' : 'N';
        close(name);
    }
    // The closing root tag, the last thing in the file.
    void last(const char *text)
    {
        // No line feed is added, and therefore end() is not called. The flush has to be made here:
        // end() flushes only once a piece is full, so a document shorter than that would otherwise
        // never reach the device.
        bytes_ += text;
        flush();
    }

    // What element() writes of a value, as a text: the characters XML cannot hold dropped, the three
    // reserved ones made entities.
    static QString escaped(const QString &value) { return replaceXMLReserved(xmlText(value)); }

    // Meaningful only after last(), because the final piece is not written before then. finish()
    // reads it at that point.
    bool failed() const { return failed_; }

private:
    // The size is tested after a complete line, so a piece may exceed it by the length of that
    // line, and pieces are not split in the middle of one.
    static constexpr qsizetype kPiece = 64 * 1024;

    void indent(int tabs)
    {
        if (tabs > 0)
            bytes_.append(tabs, '\t');
    }
    void open(int tabs, const char *name)
    {
        indent(tabs);
        bytes_ += '<';
        bytes_ += name;
        bytes_ += '>';
    }
    void close(const char *name)
    {
        bytes_ += "</";
        bytes_ += name;
        bytes_ += '>';
        end();
    }
    void end()
    {
        bytes_ += '\n';
        if (bytes_.size() >= kPiece)
            flush();
    }
    void flush()
    {
        // A short write counts as a failure just like an error result. Once set, the flag stays:
        // later pieces are dropped instead of being written after a gap. The buffer is emptied
        // either way, so a failed document does not pile up in memory.
        if (!failed_ && device_.write(bytes_) != bytes_.size())
            failed_ = true;
        bytes_.clear();
    }

    // The UTF-8 of escaped(value), formed in one pass over the value.
    static void appendEscaped(QByteArray &out, const QString &value)
    {
        // The value is walked as UTF-16 code units, and the branches below sort them by the number
        // of UTF-8 bytes they need. The set of characters kept must stay the same as in xmlText(),
        // since escaped() promises the same text as this pass.
        const char16_t *c = reinterpret_cast<const char16_t *>(value.constData());
        const char16_t *const e = c + value.size();
        for (; c < e; ++c) {
            const char16_t u = *c;
            if (u < 0x80) {
                // Each unit is looked at once, so the ampersand of an entity just appended is not
                // escaped again. Control characters other than tab, line feed and carriage return
                // match no branch and are dropped.
                if (u == '&')
                    out += "&amp;";
                else if (u == '<')
                    out += "&lt;";
                else if (u == '>')
                    out += "&gt;";
                else if (u >= 0x20 || u == 0x9 || u == 0xA || u == 0xD)
                    out += char(u);
            } else if (u < 0x800) {
                // Two bytes carry 5 and 6 bits. U+00E9 gives 0xC0 | 3 = 0xC3 and 0x80 | 0x29 =
                // 0xA9.
                out += char(0xC0 | (u >> 6));
                out += char(0x80 | (u & 0x3F));
            } else if (QChar::isHighSurrogate(u)) {
                // A high surrogate counts only with a low one right after it; the bound is tested
                // first, so a value ending in a high surrogate is not read past its end. An
                // unpaired one is dropped alone, and the unit after it is judged on its own in the
                // next round.
                if (c + 1 < e && QChar::isLowSurrogate(c[1])) {
                    const char32_t code = QChar::surrogateToUcs4(u, c[1]);
                    // Steps over the low surrogate, which the four bytes already contain. The pair
                    // D83D DE00 is U+1F600 and becomes F0 9F 98 80.
                    ++c;
                    out += char(0xF0 | (code >> 18));
                    out += char(0x80 | ((code >> 12) & 0x3F));
                    out += char(0x80 | ((code >> 6) & 0x3F));
                    out += char(0x80 | (code & 0x3F));
                }
            } else if (u <= 0xD7FF || (u >= 0xE000 && u <= 0xFFFD)) {
                // The condition leaves out lone low surrogates, U+FFFE and U+FFFF, so they vanish
                // without a replacement character. The rest takes three bytes of 4, 6 and 6 bits:
                // U+20AC becomes E2 82 AC.
                out += char(0xE0 | (u >> 12));
                out += char(0x80 | ((u >> 6) & 0x3F));
                out += char(0x80 | (u & 0x3F));
            }
        }
    }

    QIODevice &device_;
    QByteArray bytes_;
    bool failed_ = false;
};

// The spaces around the first equals sign are allowed by XML and belong to the exact text of the
// line, so they are not to be tidied away.
const char *const declaration = "<?xml version = \"1.0\" encoding=\"UTF-8\"?>";

// The element names of a clip's camera setting and recording, from the shutter angle to the setup number, as
// each file names them; a file without a tail-slate element has none.
struct ClipElementNames {
    // The tables below fill these fields by position, and all have the same type, so the compiler
    // notices neither a swapped pair nor a wrong place. A new field needs its name at the same
    // place in each full table. A null name is tolerated for tailSlate alone, the one that
    // writeClipValues() tests.
    const char *shutterAngle, *lens, *tStop, *lensHeight, *distance, *filter, *frameRate, *iso,
        *colorTemperature, *soundRoll, *cameraRoll, *editorDescription, *shotDescription, *circleStatus,
        *completeShot, *vfxShot, *tailSlate, *vfxNotes, *interocular, *inclination, *tilt, *gps, *selectType,
        *comment, *technicalComment, *clipNumber, *recordedTime, *start, *end, *timecodeIn, *timecodeOut,
        *setup;
};

// The null in the seventeenth place stands for the tail-slate element, which this file does not
// have. It must stay in the list, or the names after it would move up by one field and label the
// wrong values.
const ClipElementNames editorLogNames{"ShutterAngle",
                                      "LensType",
                                      "TStop",
                                      "LensHeight",
                                      "Distance",
                                      "Filter",
                                      "FrameRate",
                                      "ISO",
                                      "ColorTemperature",
                                      "SoundRoll",
                                      "OriginalRoll",
                                      "ShotCaption",
                                      "ShotDescription",
                                      "CircleStatus",
                                      "CompleteShot",
                                      "VFXShot",
                                      nullptr,
                                      "VFXNotes",
                                      "Interocular",
                                      "Inclination",
                                      "Tilt",
                                      "GPS",
                                      "SelectType",
                                      "Comment",
                                      "TechnicalComment",
                                      "ClipNumber",
                                      "RecordedTime",
                                      "StartDateTime",
                                      "EndDateTime",
                                      "TimeCodeIn",
                                      "TimeCodeOut",
                                      "Setup"};

// A copy of the editor-log names with two of them replaced, so a name changed there changes in the
// Technicolor file as well. It also inherits the null tail slate. The table it copies has to be
// defined above it, because constants of one source file are initialised in the order they stand.
const ClipElementNames technicolorNames = [] {
    ClipElementNames names = editorLogNames;
    names.cameraRoll = "CameraRoll";
    names.editorDescription = "EditorDescription";
    return names;
}();

// The one table with a tail-slate name, so the tail-slate flag appears in the SIM MetaBanq file
// alone.
const ClipElementNames simNames{"script_shutterAngle",
                                "script_lens",
                                "script_tstop",
                                "script_lens_height",
                                "script_distance",
                                "script_filter",
                                "script_frame_rate",
                                "script_iso",
                                "script_color_temperature",
                                "script_sound_roll",
                                "script_camera_roll",
                                "script_editor_description",
                                "script_shot_description",
                                "script_circle_status",
                                "script_complete_shot",
                                "script_vfx_shot",
                                "script_tail_slate",
                                "script_vfx_notes",
                                "script_interocular",
                                "script_inclination",
                                "script_tilt",
                                "script_gps",
                                "script_select_type",
                                "script_comment",
                                "script_technical_comment",
                                "script_clip_number",
                                "script_recorded_time",
                                "script_start_date_time",
                                "script_end_date_time",
                                "script_time_code_in",
                                "script_time_code_out",
                                "script_setup"};

// The camera setting and recording of one clip, from the shutter angle to the setup number, each line `tabs`
// in; the editor's description only with `editorDescription`.
void writeClipValues(XmlLines &xml, Lookups &look, const CompleteClip &c, const ClipElementNames &names,
                     int tabs, bool editorDescription)
{
    // Setting and recording may each be missing without the other. Their text elements are then
    // written empty, so the sequence of lines stays the same, while the flag lines disappear, as a
    // flag has no form for "unknown". The order of the calls is the order of the lines in the
    // file.
    const auto &setting = c.cameraSetting;
    const auto &clip = c.clip;
    xml.element(tabs, names.shutterAngle,
                setting ? titleOf(look.getShutterAngleTypeForUUID(setting->shutterAngleTypeUUID()))
                        : QString());
    xml.element(tabs, names.lens, textOf(setting, &CameraSetting::lens));
    xml.element(tabs, names.tStop,
                setting ? titleOf(look.getFOrTStopTypeForUUID(setting->fOrTStopTypeUUID())) : QString());
    xml.element(tabs, names.lensHeight, textOf(setting, &CameraSetting::lensHeight));
    xml.element(tabs, names.distance, textOf(setting, &CameraSetting::characterDistance));
    xml.element(tabs, names.filter, textOf(setting, &CameraSetting::filter));
    xml.element(tabs, names.frameRate,
                setting ? titleOf(look.getFrameRateTypeForUUID(setting->frameRateTypeUUID())) : QString());
    xml.element(tabs, names.iso,
                setting ? titleOf(look.getISOTypeForUUID(setting->iSOTypeUUID())) : QString());
    xml.element(tabs, names.colorTemperature,
                setting ? titleOf(look.getColorTemperatureTypeForUUID(setting->colorTemperatureTypeUUID()))
                        : QString());
    xml.element(tabs, names.soundRoll, textOf(clip, &Clip::soundRoll));
    // The clip holds only the UUID of its roll. Both a missing recording and a roll that is not
    // found end as an empty element.
    const auto roll = clip ? look.getCameraRollForUUID(clip->cameraRollUUID()) : nullptr;
    xml.element(tabs, names.cameraRoll, roll ? roll->rollNumber() : QString());
    // Without the production's setting the line is left out altogether, not written empty.
    if (editorDescription)
        xml.element(tabs, names.editorDescription, textOf(setting, &CameraSetting::editorDescription));
    xml.element(tabs, names.shotDescription, textOf(setting, &CameraSetting::shotDescription));
    xml.element(tabs, names.circleStatus, textOf(clip, &Clip::clipStatus));
    // The stored integer is read, not a yes/no getter, so that flag() can tell 0 and 1 from other
    // values and leave the line out for those.
    if (clip)
        xml.flag(tabs, names.completeShot, clip->integerAt(Clip::kTakeComplete));
    if (setting)
        xml.flag(tabs, names.vfxShot, setting->integerAt(CameraSetting::kVFXFlag));
    // The name is tested too, because two of the three tables have none here and open() would
    // append a null pointer as text.
    if (clip && names.tailSlate)
        xml.flag(tabs, names.tailSlate, clip->integerAt(Clip::kTailSlate));
    xml.element(tabs, names.vfxNotes, textOf(setting, &CameraSetting::vFXNotes));
    xml.element(tabs, names.interocular, textOf(setting, &CameraSetting::interocular));
    xml.element(tabs, names.inclination, textOf(setting, &CameraSetting::inclination));
    xml.element(tabs, names.tilt, textOf(setting, &CameraSetting::tilt));
    xml.element(tabs, names.gps, textOf(setting, &CameraSetting::gPS));
    xml.element(tabs, names.selectType,
                clip ? titleOf(look.getSelectTypeForUUID(clip->selectTypeUUID())) : QString());
    xml.element(tabs, names.comment, textOf(clip, &Clip::selectComments));
    xml.element(tabs, names.technicalComment, textOf(clip, &Clip::technicalComments));
    xml.element(tabs, names.clipNumber, textOf(clip, &Clip::clipNumber));
    // A clip without a recording gives 0.000000 here, whereas its start and end times below stay
    // empty.
    xml.formed(tabs, names.recordedTime, sixDecimals(clip ? clip->recordedTime() : 0.0));
    xml.formed(tabs, names.start, clip ? isoDateTime(clip->startDateTime()) : QString());
    xml.formed(tabs, names.end, clip ? isoDateTime(clip->endDateTime()) : QString());
    xml.element(tabs, names.timecodeIn, textOf(clip, &Clip::timecodeIn));
    xml.element(tabs, names.timecodeOut, textOf(clip, &Clip::timecodeOut));
    xml.formed(tabs, names.setup, QString::number(c.setupNumber));
}

// Has to run after last(), since a failure in the final piece shows only then. The writers report
// device errors by this exception and not while they go through the clips, so a document is formed
// to its end even when its device has failed.
void finish(const XmlLines &xml, const char *what)
{
    if (xml.failed())
        throw std::runtime_error(std::string("The ") + what + " could not be written.");
}

// The take texts of the SIM and Technicolor files, by clip: the display take number, or where one camera
// recorded the take in several clips "take.n" for the n-th of them in the list, with " PU" for a pick-up
// take.
QHash<const CompleteClip *, QString> takeLabels(Production &production, const RecordList<CompleteClip> &clips)
{
    // Take and camera together form the key, so two cameras on one take are counted apart. A clip
    // with a take but no camera falls under the take's key with an empty camera part. Callers
    // count only clips that have a take, because the take is dereferenced here.
    const auto key = [](const CompleteClip &c) {
        return c.take->takeUUID() + QLatin1Char('|') + (c.camera ? c.camera->cameraUUID() : QString());
    };
    // Two passes are needed: whether the first clip of a take gets a plain number or ".1" depends
    // on clips that come later in the list.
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
        // Positions start at 1 and follow the order of the given list, so the same clips sorted
        // another way may get other labels.
        const int position = ++positions[k];
        if (counts.value(k) < 2) {
            // The display number is free text and is escaped here, because the label later goes
            // through formed(). The numbered form below consists of digits, a point and perhaps "
            // PU", and needs no escaping.
            labels.insert(&c, XmlLines::escaped(c.take->displayTakeNumber()));
            continue;
        }
        // The plain take number is used here, not the display number. Take 3 recorded by one
        // camera in two clips gives "3.1" and "3.2", and for a pick-up take "3.1 PU" and "3.2 PU".
        QString text = QStringLiteral("%1.%2").arg(c.take->takeNumber()).arg(position);
        if (c.take->takeTypeUUID() == pickUp)
            text += QStringLiteral(" PU");
        // The labels are keyed by the address of the clip, so they hold only while the same list
        // lives. Clips without a take have no entry, and the lookup by value() then gives an empty
        // text.
        labels.insert(&c, text);
    }
    return labels;
}

// Writes a file through `write`; it replaces the old one only when complete.
template <class Write> void writeFileThrough(const QString &path, Write write)
{
    // The whole document is formed in memory before the target is touched. If the writer throws,
    // the exception leaves from here and an existing file at the path stays as it was.
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    write(bytes);
    QString error;
    if (!PdfMerger::writeFileAtomically(path, bytes.data(), &error))
        throw std::runtime_error(
            QStringLiteral("%1 could not be written: %2").arg(path, error).toStdString());
}

// The scene's questions that are not private, in their running order, one text: the file leaves the
// production for an outside service.
QString publicQuestions(Production &production, const Scene &scene)
{
    // The entries only link the scene to its notes; the text is fetched by the note's UUID in the
    // loop below. Choosing the public retain call is what keeps private notes out of the file.
    RecordList<SceneNote> notes;
    production.retainPublicSceneNotesForSceneUUIDForSceneNoteType(notes, scene.sceneUUID(), 6);
    // The sort is stable, so notes with the same sort order keep the order in which they were
    // read.
    std::stable_sort(notes.begin(), notes.end(), sortBySortOrder<SceneNote>);
    QStringList texts;
    // Links without a note and notes of blanks alone are skipped, so no empty piece appears
    // between two separators: "Hat on?", "  " and "Which door?" give "Hat on?; Which door?".
    for (const auto &entry : std::as_const(notes))
        if (const auto note = production.getNoteForUUID(entry->noteUUID()))
            if (const QString text = note->note().trimmed(); !text.isEmpty())
                texts << text;
    production.releaseSceneNotesAlsoDeleting(notes, false);
    return texts.join(QStringLiteral("; "));
}

} // namespace

QString xmlText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A pair is copied as a whole and the index moved past its second half. Tested one by one,
        // both halves would fail the ranges below and every character beyond U+FFFF would be lost.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += c;
            out += text.at(++i);
            continue;
        }
        const char16_t u = c.unicode();
        // The gap between D7FF and E000 covers the surrogates, so a half that was not taken as a
        // pair above is dropped here.
        const bool allowed =
            u == 0x9 || u == 0xA || u == 0xD || (u >= 0x20 && u <= 0xD7FF) || (u >= 0xE000 && u <= 0xFFFD);
        if (allowed)
            out += c;
    }
    return out;
}

QString replaceXMLReserved(const QString &text)
{
    // The ampersand must come first. If "<" were replaced before it, its "&lt;" would turn into
    // "&amp;lt;". For the same reason the function must not be applied twice to one text.
    QString out = text;
    out.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    out.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    out.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    return out;
}

void writeEditorLogXml(Production &production, const RecordList<CompleteClip> &clips, QIODevice &device,
                       const QDateTime &created)
{
    Lookups look(production);
    XmlLines xml(device);
    xml.line(0, declaration);
    xml.line(0, "<KorvaneMetaData Version=\"1\">");
    xml.element(1, "UUID", production.productionUUID());
    xml.formed(1, "Created", isoDateTime(created));
    // With a single episode its number tells nothing, so scene names carry it only from two
    // episodes on.
    const bool withEpisodes = production.totalEpisodes() >= 2;
    const bool caption = production.settingValueForKey(KORVANEUseEditorDescriptionFlag) == QLatin1String("1");
    for (const auto &row : clips) {
        const CompleteClip &c = *row;
        xml.line(1, "<ShotProperties>");
        xml.element(2, "Slate", c.shot ? c.shot->slates() : QString());
        // A clip without a take is written as take 0, not as an empty element. This file gives the
        // bare take number, so several clips of one take on one camera are not told apart here.
        xml.formed(2, "Take", QString::number(c.take ? c.take->takeNumber() : 0));
        xml.element(2, "Camera", c.camera ? c.camera->cameraTypeTitle() : QString());
        xml.line(2, "<RelatedScenes>");
        // Links whose scene is not found are passed over. The container lines around the loop are
        // written regardless, so a clip without scenes has an empty RelatedScenes.
        for (const auto &link : c.shotScenes)
            if (const auto scene = look.getSceneForUUID(link->sceneUUID()))
                xml.element(3, "Scene", episodeScene(look, *scene, withEpisodes, "%1 (%2)"));
        xml.line(2, "</RelatedScenes>");
        xml.formed(2, "SourceType", QStringLiteral("Korvane"));
        xml.element(2, "ProductionName", production.title());
        xml.element(2, "StripBoardDay", c.shootDay ? c.shootDay->title() : QString());
        xml.formed(2, "ShootDate", look.dayDate(c.shootDay.get()));
        writeClipValues(xml, look, c, editorLogNames, 2, caption);
        xml.line(1, "</ShotProperties>");
    }
    // last() must precede finish(), since it sends the remaining bytes whose failure finish()
    // reports.
    xml.last("</KorvaneMetaData>");
    finish(xml, "editor-log XML");
}

void writeSimMetabanqXml(Production &production, const RecordList<CompleteClip> &clips, QIODevice &device,
                         const QDateTime &created)
{
    Lookups look(production);
    const QHash<const CompleteClip *, QString> labels = takeLabels(production, clips);
    XmlLines xml(device);
    const bool withEpisodes = production.totalEpisodes() >= 2;
    const auto episodeOf = [&](const Scene &scene) {
        const auto episode = withEpisodes ? look.getEpisodeForUUID(scene.episodeUUID()) : nullptr;
        return episode ? episode->episodeNumber() : QString();
    };
    // Filled on first use and shared by the script section and the shots section, so the
    // characters of a scene are read and sorted once, however many clips cover it.
    QHash<QString, RecordList<Character>> charactersOfScene;
    const auto charactersOf = [&](const QString &sceneUUID) -> RecordList<Character> {
        if (const auto known = charactersOfScene.constFind(sceneUUID); known != charactersOfScene.cend())
            return known.value();
        RecordList<CharacterInScene> links;
        production.retainCharacterInScenesForSceneUUID(links, sceneUUID);
        // The cached list keeps this order, which is therefore the order of the characters in both
        // sections.
        production.sortCharacterInScenesByCharacterNumber(links);
        RecordList<Character> characters;
        for (const auto &link : links)
            if (const auto character = production.getCharacterForUUID(link->characterUUID()))
                characters.append(character);
        // Only the links are given back; the characters found through them stay in the cache until
        // the document is done.
        production.releaseCharacterInScenesAlsoDeleting(links, false);
        return charactersOfScene.insert(sceneUUID, characters).value();
    };

    xml.line(0, declaration);
    xml.line(0, "<KorvaneSIMMetabanq Version=\"1\">");
    xml.element(1, "UUID", production.productionUUID());
    xml.formed(1, "created", isoDateTime(created));
    xml.formed(2, "source_type", QStringLiteral("Korvane"));
    xml.element(2, "production_name", production.title());

    // The scenes the clips cover, in script order, and their days in the order they first appear.
    RecordList<Scene> scenes;
    QStringList days;
    for (const auto &c : clips) {
        // The day is taken from the shot, not from the clip's shootDay. Days are kept as UUIDs and
        // resolved later, and a shot without a day adds nothing.
        const QString dayUUID = c->shot ? c->shot->stripBoardDayUUID() : QString();
        if (!dayUUID.isEmpty() && !days.contains(dayUUID))
            days << dayUUID;
        for (const auto &link : c->shotScenes)
            if (const auto scene = look.getSceneForUUID(link->sceneUUID()); scene && !scenes.contains(scene))
                scenes.append(scene);
    }
    // Scenes with equal sort order stay in the order in which the clips first reached them.
    std::stable_sort(scenes.begin(), scenes.end(),
                     [](const auto &a, const auto &b) { return a->sortOrder() < b->sortOrder(); });
    static const char *const weekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                           "Thursday", "Friday", "Saturday"};
    xml.line(0, "<script>");
    for (const auto &scene : std::as_const(scenes)) {
        xml.line(1, "<scene>");
        xml.element(2, "scene_number", scene->sceneNumber());
        xml.element(2, "episode_number", episodeOf(*scene));
        xml.element(2, "scene_heading", scene->sceneHeading());
        xml.element(2, "scene_act", scene->act());
        // Without a revision the line is left out, unlike the neighbouring elements, which are
        // written empty.
        if (const auto revision = production.getScriptRevisionForUUID(scene->scriptRevisionUUID()))
            xml.element(2, "scene_script_revision", revision->description());
        xml.element(2, "scene_script_page_number", scene->scriptPageNumber());
        xml.element(2, "scene_scripted_eighths", stringWithPages(scene->scriptedEighths()));
        xml.element(2, "scene_estimated_running_time", stringWithMinSec(scene->estimatedRunningTime()));
        // The seconds are narrowed to single precision and then cut, not rounded: 95.7 credited
        // seconds count as 95. The float step belongs to the result, as a value just short of a
        // whole second can become that second by it.
        xml.element(2, "scene_actual_running_time",
                    stringWithMinSec(qint64(std::trunc(double(float(scene->totalSecondsCredited()))))));
        xml.element(2, "scene_script_script_day", scene->scriptDay());
        xml.element(2, "scene_script_script_date", scene->scriptDate());
        xml.element(2, "scene_script_script_time", scene->scriptTime());
        // Days count from 1 for Sunday to 7 for Saturday, so 3 reads index 2, "Tuesday". The range
        // test guards the array, and a value such as 0 for an unset day leaves the line out.
        if (scene->scriptDayOfWeek() >= 1 && scene->scriptDayOfWeek() <= 7)
            xml.formed(2, "scene_script_day_of_week",
                       QString::fromLatin1(weekdays[scene->scriptDayOfWeek() - 1]));
        // The line depends on the stored UUID, not on the day being found: an unset UUID gives no
        // line, while a UUID whose day no longer exists gives an empty element.
        if (!scene->stripBoardDayShootingStartedUUID().isEmpty()) {
            const auto started =
                production.getStripBoardDayForUUID(scene->stripBoardDayShootingStartedUUID());
            xml.element(2, "scene_shoot_day_started", started ? started->title() : QString());
        }
        if (!scene->stripBoardDayCreditedUUID().isEmpty()) {
            const auto credited = production.getStripBoardDayForUUID(scene->stripBoardDayCreditedUUID());
            xml.element(2, "scene_shoot_day_credited", credited ? credited->title() : QString());
            xml.element(2, "scene_shoot_day_credited", stringWithPages(scene->totalEighthsCredited()));
        }
        xml.element(2, "scene_slug", scene->slug());
        xml.element(2, "scene_korvane_questions", publicQuestions(production, *scene));
        xml.flag(2, "scene_korvane_owe_inserts", scene->integerAt(Scene::kOweInsertsFlag));
        xml.line(2, "<characters_in_scene>");
        for (const auto &character : charactersOf(scene->sceneUUID())) {
            xml.line(3, "<character_in_scene>");
            xml.element(4, "character_in_scene_number", character->characterNumber());
            xml.element(4, "character_in_scene_name", character->characterName());
            xml.line(3, "</character_in_scene>");
        }
        xml.line(2, "</characters_in_scene>");
        xml.line(1, "</scene>");
    }
    xml.line(0, "</script>");

    xml.line(1, "<shoot_days>");
    for (const QString &uuid : std::as_const(days)) {
        // A day that cannot be found is skipped whole, as all the values below are read from it. A
        // missing unit only leaves its own element empty.
        const auto day = production.getStripBoardDayForUUID(uuid);
        if (!day)
            continue;
        const auto unit = production.unitForStripBoardDayUUID(uuid);
        xml.line(2, "<shoot_day>");
        xml.element(3, "day_number", day->title());
        xml.element(3, "production_unit", unit ? unit->title() : QString());
        // The day's own date (a count of days on from it would name the next day).
        xml.formed(3, "shoot_date",
                   localizedShortDateStringForDaysFromDate(
                       0, QDateTime(production.dateForStripBoardDayUUID(uuid), QTime(0, 0))));
        xml.element(3, "production_crewcall", day->crewCallTime());
        xml.element(3, "production_secondcall", day->secondCallTime());
        xml.element(3, "production_firstshot", day->firstShotTime());
        xml.element(3, "production_lunch", day->timeOutLunch());
        xml.formed(3, "production_lunch_duration", QString::number(day->lunchDuration()));
        xml.element(3, "production_back_from_lunch", day->timeInLunch());
        xml.element(3, "production_afterlunch_firstshot", day->firstShotAfterLunchTime());
        xml.element(3, "production_dinner", day->timeOutDinner());
        xml.formed(3, "production_dinner_duration", QString::number(day->dinnerDuration()));
        xml.element(3, "production_back_from_dinner", day->timeInDinner());
        xml.element(3, "production_afterdinner_firstshot", day->firstShotAfterDinnerTime());
        xml.element(3, "production_camera_wrap", day->cameraWrapTime());
        xml.element(3, "production_sound_wrap", day->soundWrapTime());
        xml.element(3, "production_script_wrap", day->scriptWrapTime());
        xml.element(3, "todays_production_overtime", day->overtimeToday());
        xml.element(3, "this_weeks_production_overtime", day->overtimeWeek());
        xml.line(2, "</shoot_day>");
    }
    xml.line(1, "</shoot_days>");

    const bool editorDescription =
        production.settingValueForKey(KORVANEUseEditorDescriptionFlag) == QLatin1String("1");
    xml.line(1, "<shots>");
    for (const auto &row : clips) {
        const CompleteClip &c = *row;
        xml.line(2, "<shot_properties>");
        xml.element(2, "script_scene", c.shot ? c.shot->slates() : QString());
        // Gathers the characters of all the clip's scenes while those scenes are being written,
        // for the section that follows them. Characters keep the order of their first appearance:
        // scenes with characters 1, 3 and then 2, 3 give 1, 3, 2.
        RecordList<Character> characters;
        xml.line(3, "<related_scenes>");
        for (const auto &link : c.shotScenes) {
            const auto scene = look.getSceneForUUID(link->sceneUUID());
            if (!scene)
                continue;
            for (const auto &character : charactersOf(scene->sceneUUID()))
                if (!characters.contains(character))
                    characters.append(character);
            xml.element(4, "scene", scene->sceneNumber());
            xml.element(4, "episode", episodeOf(*scene));
        }
        xml.line(3, "</related_scenes>");
        xml.line(3, "<characters_in_scenes>");
        for (const auto &character : std::as_const(characters)) {
            xml.line(4, "<character>");
            xml.element(5, "character_number", character->characterNumber());
            xml.element(5, "character_name", character->characterName());
            xml.line(4, "</character>");
        }
        xml.line(3, "</characters_in_scenes>");
        // The label is already escaped, hence formed(). A clip without a take gets an empty
        // element.
        xml.formed(3, "script_take", labels.value(&c));
        xml.element(3, "script_camera", c.camera ? c.camera->cameraTypeTitle() : QString());
        xml.element(3, "script_shootDay", c.shootDay ? c.shootDay->title() : QString());
        xml.formed(3, "script_shootDate", look.dayDate(c.shootDay.get()));
        xml.element(2, "script_unit", look.dayUnitTitle(c.shootDay.get()));
        writeClipValues(xml, look, c, simNames, 3, editorDescription);
        xml.line(2, "</shot_properties>");
    }
    xml.line(1, "</shots>");
    xml.last("</KorvaneSIMMetabanq>");
    finish(xml, "SIM MetaBanq XML");
}

void writeTechnicolorXml(Production &production, const RecordList<CompleteClip> &clips, QIODevice &device,
                         const QString &photoFolder, const QDateTime &created)
{
    Lookups look(production);
    const QHash<const CompleteClip *, QString> labels = takeLabels(production, clips);
    // The folder is made before the clip loop because the photos are written into it from there.
    // It is made even when no take turns out to have a photo.
    QDir().mkpath(photoFolder);
    // The name is the part after the last slash, so the folder has to be given without a trailing
    // one; with it the name would be empty and the photo entries would begin with a bare slash.
    const QString photoFolderName = QFileInfo(photoFolder).fileName();
    XmlLines xml(device);
    xml.line(0, declaration);
    xml.line(0, "<KorvaneTechnicolor Version=\"1\">");
    xml.element(1, "UUID", production.productionUUID());
    xml.formed(1, "Created", isoDateTime(created));
    xml.formed(2, "SourceType", QStringLiteral("Korvane"));
    xml.element(2, "ProductionName", production.title());

    xml.line(0, "<ScriptElements>");
    for (const auto &format : production.scriptElements()) {
        xml.line(1, "<ScriptElement>");
        xml.element(2, "ElementType", format->elementType());
        xml.formed(2, "LeftIndent", sixDecimals(format->leftIndent()));
        xml.formed(2, "RightIndent", sixDecimals(format->rightIndent()));
        xml.formed(2, "Alignment", QString::number(format->alignment()));
        xml.line(1, "</ScriptElement>");
    }
    xml.line(0, "</ScriptElements>");

    // The whole current script, whatever clips were given.
    RecordList<Episode> episodes;
    production.retainEpisodesAll(episodes);
    sortRecords(episodes, sortBySortOrder<Episode>);
    // Counted from the episodes just read, whereas the other two writers ask the production for
    // its total.
    const bool withEpisodes = episodes.size() >= 2;
    // An attribute value is quoted: a quotation mark inside it is written as its entity, or it would end the
    // value early.
    const auto attribute = [](const QString &value) {
        // The quotation marks are replaced after the escaping. The other way round, the ampersand
        // of the new entity would itself be escaped.
        return XmlLines::escaped(value).replace(QLatin1Char('"'), QStringLiteral("&quot;"));
    };
    xml.line(0, "<Script>");
    // Both lists are reused from round to round, so each is released and cleared before it is
    // filled again. Only one episode's scenes and one scene's parts are held at a time.
    RecordList<Scene> scenes;
    RecordList<ScriptPart> parts;
    for (const auto &episode : std::as_const(episodes)) {
        production.retainScenesCurrentForEpisodeUUID(scenes, episode->episodeUUID());
        sortRecords(scenes, sortBySortOrder<Scene>);
        for (const auto &scene : std::as_const(scenes)) {
            const QString number =
                withEpisodes ? QStringLiteral("%1 (%2)").arg(scene->sceneNumber(), episode->episodeNumber())
                             : scene->sceneNumber();
            // Both values go into one arg() call, which fills the two places in a single pass.
            // With two chained calls, a "%2" inside a scene number would be taken for the second
            // place.
            xml.line(1, QStringLiteral("<Scene SceneNumber=\"%1\" Act=\"%2\">")
                            .arg(attribute(number), attribute(scene->act())));
            production.retainScriptPartsForSceneUUID(parts, scene->sceneUUID());
            sortRecords(parts, sortByPageOrder<ScriptPart>);
            for (const auto &part : std::as_const(parts)) {
                xml.line(2, "<ScriptParagraph>");
                xml.element(3, "ScriptPartID", part->scriptPartUUID());
                xml.element(3, "PageNumber", part->pageNumber());
                xml.formed(3, "PartType", QString::number(part->partType()));
                xml.element(3, "Character", part->character());
                xml.element(3, "ScriptText", part->scriptText());
                xml.element(3, "DialogueNumber", part->dialogueNumber());
                xml.line(2, "</ScriptParagraph>");
            }
            production.releaseScriptPartsAlsoDeleting(parts, false);
            parts.clear();
            xml.line(1, "</Scene>");
        }
        production.releaseScenesAlsoDeleting(scenes, false);
        scenes.clear();
    }
    xml.line(0, "</Script>");

    const bool editorDescription =
        production.settingValueForKey(KORVANEUseEditorDescriptionFlag) == QLatin1String("1");
    // The clips' camera lines and their parts are read once for all of them, and which takes have photos;
    // only a take with photos reads them (one take's at a time: photos are large).
    QStringList cameraUUIDs;
    QStringList takeUUIDs;
    {
        // The sets answer whether a UUID was seen, and the lists keep the order of first
        // appearance for the queries. A camera is collected only from a clip that also has a take,
        // which is the condition under which its line is written further down.
        QSet<QString> cameras, takes;
        for (const auto &row : clips) {
            if (row->camera && row->take && !cameras.contains(row->camera->cameraUUID())) {
                cameras.insert(row->camera->cameraUUID());
                cameraUUIDs << row->camera->cameraUUID();
            }
            if (row->take && !takes.contains(row->take->takeUUID())) {
                takes.insert(row->take->takeUUID());
                takeUUIDs << row->take->takeUUID();
            }
        }
    }
    const QSet<QString> takesWithPhotos = production.takeUUIDsWithPhotos(takeUUIDs);
    // Must live until the clip loop is over: firstLines and partsOfLine hold plain pointers into
    // this list and into lineParts.
    RecordList<CameraLine> lines;
    production.retainCameraLinesForCameraUUIDs(lines, cameraUUIDs);
    // A camera's first line of a take (or its first general line), by camera and take key.
    const auto lineKey = [](const QString &cameraUUID, const QString &takeUUID) {
        // An empty take UUID gives the key of the camera's general line, the camera UUID followed
        // by the slash alone.
        return cameraUUID + QLatin1Char('/') + takeUUID;
    };
    QHash<QString, const CameraLine *> firstLines;
    QStringList firstLineUUIDs;
    for (const auto &line : std::as_const(lines)) {
        const QString key = lineKey(line->cameraUUID(), line->takeUUID());
        // The first line met for a key wins and later ones are ignored. Only the winners' UUIDs
        // are collected, so the parts of the other lines are not read at all.
        if (!firstLines.contains(key)) {
            firstLines.insert(key, line.get());
            firstLineUUIDs << line->cameraLineUUID();
        }
    }
    RecordList<CameraLinePart> lineParts;
    production.retainCameraLinePartsForCameraLineUUIDs(lineParts, firstLineUUIDs);
    QHash<QString, QList<const CameraLinePart *>> partsOfLine;
    for (const auto &part : std::as_const(lineParts))
        partsOfLine[part->cameraLineUUID()].append(part.get());
    // Consecutive clips of one take (its other cameras) name the take's photos once.
    QString lastSlate;
    qint64 lastTakeNumber = 0;
    RecordList<TakePhoto> photos;
    for (const auto &row : clips) {
        const CompleteClip &c = *row;
        const QString slate = c.shot ? c.shot->slates() : QString();
        const qint64 takeNumber = c.take ? c.take->takeNumber() : 0;
        xml.line(1, "<ShotProperties>");
        xml.element(2, "Slate", slate);
        xml.line(2, "<RelatedScenes>");
        for (const auto &link : c.shotScenes)
            if (const auto scene = look.getSceneForUUID(link->sceneUUID()))
                xml.element(3, "Scene", episodeScene(look, *scene, withEpisodes, "%1 (%2)"));
        xml.line(2, "</RelatedScenes>");
        xml.formed(2, "Take", labels.value(&c));
        // The comparison is with the clip just before, by slate and take number. Cameras A and B
        // on slate 12A, take 3, standing next to each other give one photo list, at the first of
        // them. If a clip of another take stands between them, the list is written again.
        if (c.take && (slate != lastSlate || takeNumber != lastTakeNumber)) {
            xml.line(3, "<RelatedTakePhotos>");
            if (takesWithPhotos.contains(c.take->takeUUID()))
                production.retainTakePhotosForTakeUUID(photos, c.take->takeUUID());
            qint64 index = 0;
            for (const auto &photo : std::as_const(photos)) {
                // The counter is raised before use and padded to three digits: the second photo of
                // slate 12A, take 3 is "12A-3 002.jpg". The slate is cleaned of characters a file
                // name cannot hold, and the document names the photo by the same cleaned text.
                const QString name = QStringLiteral("%1-%2 %3.jpg")
                                         .arg(stringByStrippingIllegalFileNameCharacters(slate))
                                         .arg(takeNumber)
                                         .arg(++index, 3, 10, QLatin1Char('0'));
                // A photo that cannot be written is still named: the document lists the take's photos.
                (void)PdfMerger::writeFileAtomically(QDir(photoFolder).filePath(name), photo->getPhoto());
                xml.element(4, "TakePhoto", photoFolderName + QLatin1Char('/') + name);
            }
            production.releaseTakePhotosAlsoDeleting(photos, false);
            // The list has to be empty for the next take. A take without photos skips the read
            // above, and would otherwise list the photos of the take before it.
            photos.clear();
            xml.line(3, "</RelatedTakePhotos>");
        }
        // Kept up to date by clips without a take as well; they count as take 0 and so end a run
        // of equal takes.
        lastSlate = slate;
        lastTakeNumber = takeNumber;
        xml.element(2, "Camera", c.camera ? c.camera->cameraTypeTitle() : QString());
        if (c.camera && c.take) {
            // A first take uses the camera's line stored without a take.
            const CameraLine *line = firstLines.value(
                lineKey(c.camera->cameraUUID(), takeNumber == 1 ? QString() : c.take->takeUUID()));
            // No line for the key means no CameraLineParts section. A later take looks under its
            // own UUID alone and does not fall back to the camera's general line.
            if (line) {
                xml.line(3, "<CameraLineParts>");
                const auto sceneNumber = [&](const QString &uuid) {
                    const auto scene = look.getSceneForUUID(uuid);
                    return scene ? scene->sceneNumber() : QString();
                };
                // A line without parts gives an empty list here, so the section is still written
                // with nothing inside.
                for (const CameraLinePart *part : partsOfLine.value(line->cameraLineUUID())) {
                    xml.line(4, "<CameraLinePart>");
                    xml.element(5, "ScriptPartIDStart", part->scriptPartUUIDStart());
                    xml.formed(5, "ScriptPartPercentage", sixDecimals(part->scriptPartPercentage()));
                    xml.formed(5, "LineType", QString::number(part->lineType()));
                    // A filled ExtendedFromScene stands one tab further in than its empty form.
                    if (part->extendedFromSceneUUID().isEmpty())
                        xml.formed(5, "ExtendedFromScene", QString());
                    else
                        xml.element(6, "ExtendedFromScene", sceneNumber(part->extendedFromSceneUUID()));
                    if (part->extendedIntoSceneUUID().isEmpty())
                        xml.formed(5, "ExtendsIntoScene", QString());
                    else
                        xml.element(5, "ExtendsIntoScene", sceneNumber(part->extendedIntoSceneUUID()));
                    xml.element(5, "LinkScriptPartID", part->linkScriptPartUUID());
                    xml.formed(5, "LinkAtX", QString::number(part->linkAtX()));
                    xml.formed(5, "LinkAtY", QString::number(part->linkAtY()));
                    xml.line(4, "</CameraLinePart>");
                }
                xml.line(3, "</CameraLineParts>");
            }
        }
        xml.element(2, "StripBoardDay", c.shootDay ? c.shootDay->title() : QString());
        xml.formed(2, "ShootDate", look.dayDate(c.shootDay.get()));
        xml.element(2, "Unit", look.dayUnitTitle(c.shootDay.get()));
        writeClipValues(xml, look, c, technicolorNames, 2, editorDescription);
        xml.line(1, "</ShotProperties>");
    }
    // Released only after the clip loop, which reads both lists through the plain pointers in the
    // two hashes.
    production.releaseCameraLinePartsAlsoDeleting(lineParts, false);
    production.releaseCameraLinesAlsoDeleting(lines, false);
    production.releaseEpisodesAlsoDeleting(episodes, false);
    xml.last("</KorvaneTechnicolor>");
    finish(xml, "Technicolor XML");
}

void writeEditorLogXmlFile(Production &production, const RecordList<CompleteClip> &clips, const QString &path)
{
    // The creation moment is left to its default, so the file carries the time of this call. Both
    // a failed document and a failed replacement reach the caller as std::runtime_error.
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
    // Only the last extension is removed, so "day.12.xml" gets the folder "day.12". The path is
    // made absolute, so the photos land beside the XML file.
    const QString photos = xmlFile.absoluteDir().filePath(xmlFile.completeBaseName());
    // The photos are written while the document is being formed, before the XML file itself is
    // replaced. If that replacement fails, the new photos are already in the folder and the old
    // XML file remains.
    writeFileThrough(path, [&](QIODevice &file) { writeTechnicolorXml(production, clips, file, photos); });
}

} // namespace DailyExports
