// A layout field's value is set in the largest size from 10 down at which it fits its field on one line, and
// at the floor of 5 when it fits at no size.

#include "reports/CompleteClipReportUtilities.h"

#include <QFont>
#include <QFontMetricsF>

#include <gtest/gtest.h>

namespace {
qreal advanceAt(const QString &text, int size)
{
    QFont font(QStringLiteral("Helvetica"));
    font.setPixelSize(size);
    return QFontMetricsF(font).horizontalAdvance(text);
}
} // namespace

TEST(FieldFontFitTest, AValueTakesTheLargestSizeThatFitsItsField)
{
    struct Case {
        const char *text;
        int width;
    };
    const Case cases[] = {{"7", 40}, {"A001-01", 40}, {"A001-01", 30}, {"SND001-01", 36}, {"SND001-01", 20}};
    for (const Case &c : cases) {
        const QString text = QString::fromLatin1(c.text);
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.width));
        const int size = CompleteClipReportUtilities::fitFontSize(text, 10, c.width);
        ASSERT_GE(size, 5);
        ASSERT_LE(size, 10);
        if (size > 5) {
            EXPECT_LE(advanceAt(text, size), c.width);
        }
        if (size < 10) {
            EXPECT_GT(advanceAt(text, size + 1), c.width);
        }
    }
    EXPECT_EQ(CompleteClipReportUtilities::fitFontSize(QStringLiteral("7"), 10, 40), 10);
    // Too long for the field at any size: the floor.
    EXPECT_EQ(
        CompleteClipReportUtilities::fitFontSize(QStringLiteral("SND001-01 SND002-01 SND003-01"), 10, 20), 5);
}
