#pragma once

#include "reports/ReportLayoutField.h"

#include <QLabel>
#include <QResizeEvent>

// A breakdown field chip (types 1 to 30).
class ReportBreakdownField : public ReportLayoutField {
    Q_OBJECT
public:
    using ReportLayoutField::ReportLayoutField;

    const ReportFieldLook &lookForType(qint64 type) const override
    {
        return ReportFieldVocabulary::breakdownField(type);
    }
    QString pasteboardPrefix() const override { return QStringLiteral("KorvaneReportBreakdownField"); }
    qint64 vocabularySize() const override { return ReportFieldVocabulary::breakdownFieldCount; }

    bool leaveBlankIfSameAsPreviousBreakdown() const { return leaveBlankIfSameAsPrevious(); }
    void setLeaveBlankIfSameAsPreviousBreakdown(bool leave) { setLeaveBlankIfSameAsPrevious(leave); }

protected:
    // The scene number's value follows the chip's width as the chip is widened or narrowed.
    void resizeEvent(QResizeEvent *event) override
    {
        ReportLayoutField::resizeEvent(event);
        if (fieldType() == 1 && textField())
            textField()->setGeometry(0, 0, width(), height());
    }
};
