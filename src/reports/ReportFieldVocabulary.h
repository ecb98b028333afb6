#pragma once

#include <QSize>
#include <QString>

// The two field vocabularies of report layouts, one table each: take fields 1-85 (rows of clips) and
// breakdown fields 1-30 (rows of scenes). Each entry gives the look of its chip, its sample and label texts
// (English, the keys of the localised strings), its sizes, its flags and its column heading.
struct ReportFieldLook {
    enum class Kind {
        None,            // no look: no size, text or subview
        Value,           // the value alone fills the chip
        Labelled,        // a label, then the value
        LabelledMark,    // a label 17 high, then the value
        Photo,           // a photo frame
        PhotoTakeNumber, // a photo frame with "Take #" under it
    };
    Kind kind = Kind::None;
    const char *sample = "";
    const char *label = "";
    QSize defaultSize;
    QSize minimumSize;
    int maximumHeight = 10000;
    const char *heading = "";
    bool bold = false; // type 1: bold value, boldFont, starts a new section
    bool leaveBlankIfSame = false;
    bool centred = false;
    bool rightAligned = false;
    bool designPlaceholder = false;
};

namespace ReportFieldVocabulary {
inline constexpr qint64 completeClipFieldCount = 85;
inline constexpr qint64 breakdownFieldCount = 30;
// The entry of a type; an entry of kind None outside the vocabulary.
const ReportFieldLook &completeClipField(qint64 type);
const ReportFieldLook &breakdownField(qint64 type);
} // namespace ReportFieldVocabulary
