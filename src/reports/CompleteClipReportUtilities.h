#pragma once

#include "platform/data/Record.h"
#include "reports/ReportLayoutRow.h"

#include <QHash>
#include <QList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CompleteClip;
class KorvaneReportStyleField;
class Production;

// What the rows of one report's clips need to know of the whole list, found in one walk over it so that
// filling every row stays linear in the list: each clip's place, whether it repeats the slate or the
// description of the clip before it in its run, whether it is the first row of its camera roll and of its
// sound roll, and its place among the clips of its take and camera.
class CompleteClipReportList {
public:
    explicit CompleteClipReportList(const RecordList<CompleteClip> &clips, Production *production);

    const RecordList<CompleteClip> &clips() const { return clips_; }
    // The clip's index in the list; -1 for a clip not in it.
    int indexOf(const CompleteClip *clip) const { return index_.value(clip, -1); }

    // isFirstAppearanceOfCameraRoll:allClips: / isFirstAppearanceOfSoundRoll:allClips:
    bool isFirstAppearanceOfCameraRoll(int index) const { return index >= 0 && firstCameraRoll_.at(index); }
    bool isFirstAppearanceOfSoundRoll(int index) const { return index >= 0 && firstSoundRoll_.at(index); }
    // Rule A: an earlier clip of the same run of the shot shows the same slate.
    bool repeatsSlate(int index) const { return index >= 0 && repeatsSlate_.at(index); }
    // Rule C: an earlier clip of the same run of shot and camera type shows the same description.
    bool repeatsShotDescription(int index) const { return index >= 0 && repeatsShotDescription_.at(index); }
    bool repeatsEditorDescription(int index) const
    {
        return index >= 0 && repeatsEditorDescription_.at(index);
    }
    // Rule B: how many clips share the take and camera, and this clip's place among them (from 1).
    int takeCameraClipCount(int index) const { return index >= 0 ? takeCount_.at(index) : 0; }
    int takeCameraClipPosition(int index) const { return index >= 0 ? takePosition_.at(index) : 0; }
    // The title of a camera type, read once per report.
    QString cameraTypeTitle(const QString &cameraTypeUUID, Production &production) const;

private:
    RecordList<CompleteClip> clips_;
    QHash<const CompleteClip *, int> index_;
    std::vector<bool> firstCameraRoll_, firstSoundRoll_, repeatsSlate_, repeatsShotDescription_,
        repeatsEditorDescription_;
    std::vector<int> takeCount_, takePosition_;
    mutable QHash<QString, QString> cameraTypeTitles_;
};

// Turns a take layout into printable rows: the layout's fields placed and stretched to the page width, then
// filled with one complete clip's values, grown where a value wraps, with empty lines removed.
class CompleteClipReportUtilities {
public:
    // buildView:forKorvaneReportStyle:reportStyleFields:inWidth:
    static void buildView(ReportLayoutRow &row, const RecordList<KorvaneReportStyleField> &fields, int width);
    // fillInReportView:withCompleteClip:allClips:withReportStyleFields:production:
    static void fillInReportView(ReportLayoutRow &row, const CompleteClip &clip,
                                 const CompleteClipReportList &all,
                                 const RecordList<KorvaneReportStyleField> &fields, Production &production);
    // fillInTextFromCompleteClip:allCompleteClips:inCompleteClipField:withKorvaneReportStyleField:production:
    static void fillInText(const CompleteClip &clip, const CompleteClipReportList &all,
                           ReportLayoutRowField &field, qint64 fieldType, Production &production);
    // What building and filling a row do alike for every vocabulary: the layout's fields placed (each made
    // by `makeField`, none for a placeholder) and stretched line by line to the width; a field grown to its
    // wrapped value; the lines re-stacked under grown ones, empty lines below the first removed, the row
    // covering every field.
    static void
    buildLayoutRow(ReportLayoutRow &row, const RecordList<KorvaneReportStyleField> &fields, int width,
                   const std::function<std::optional<ReportLayoutRowField>(qint64 type, const QRectF &frame)>
                       &makeField);
    static void growToValue(ReportLayoutRowField &field);
    static void restack(ReportLayoutRow &row);
    // The height the text needs wrapped at `width` in `font`: at word boundaries, and a word wider than the
    // width broken where it meets the edge.
    static qreal heightForWidth(const QString &text, qreal width, const QFont &font);
    // Whether wrapping the text at `width` has to break a word wider than the width.
    static bool breaksWords(const QString &text, qreal width, const QFont &font);
    // splitText:toFitHeight:inWidth:withFont: the length of the leading part of the text that fits the
    // height wrapped at the width (whole lines); shorter than the text whenever the whole does not fit.
    static qsizetype splitTextToFitHeight(const QString &text, qreal height, qreal width, const QFont &font);
    // The largest whole size from `start` down at which the text fits the width on one line.
    static int fitFontSize(const QString &text, int start, int width);
    // Camera roll text (rule D): "?", "<camera type>-<number>" for a plain number, else the roll as stored.
    static QString cameraRollText(const CompleteClip &clip, const CompleteClipReportList &all,
                                  Production &production);
};
