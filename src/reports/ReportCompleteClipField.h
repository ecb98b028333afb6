/*
 * Ties the general layout field to the complete-clip vocabulary through three overrides, and
 * carries the state for one chip: two marks, a blank flag and a photo list. The setters only store
 * their value; they neither repaint the chip nor touch each other's fields.
 */
#pragma once

#include "reports/ReportLayoutField.h"

// A take field chip (types 1 to 85).
class ReportCompleteClipField : public ReportLayoutField {
    Q_OBJECT
public:
    using ReportLayoutField::ReportLayoutField;

    const ReportFieldLook &lookForType(qint64 type) const override
    {
        return ReportFieldVocabulary::completeClipField(type);
    }
    QString pasteboardPrefix() const override { return QStringLiteral("KorvaneReportCompleteClipField"); }
    qint64 vocabularySize() const override { return ReportFieldVocabulary::completeClipFieldCount; }

    // Reads the base class's option under another name. It is separate from
    // leftBlankIntentionally_, and setting that flag does not change the option.
    bool leaveBlankIfSameAsPreviousCompleteClip() const { return leaveBlankIfSameAsPrevious(); }
    bool leftBlankIntentionally() const { return leftBlankIntentionally_; }
    void setLeftBlankIntentionally(bool left) { leftBlankIntentionally_ = left; }
    bool drawCircle() const { return drawCircle_; }
    void setDrawCircle(bool draw) { drawCircle_ = draw; }
    bool drawBox() const { return drawBox_; }
    void setDrawBox(bool draw) { drawBox_ = draw; }
    const QStringList &photos() const { return photos_; }
    void setPhotos(const QStringList &photos) { photos_ = photos; }

private:
    bool leftBlankIntentionally_ = false;
    bool drawCircle_ = false;
    bool drawBox_ = false;
    QStringList photos_;
};
