/*
 * Answers colour lookups by name from one hash that both public functions share, built on the
 * first call and only read afterwards.
 */
#include "platform/appkit/NamedColors.h"

#include <QHash>

namespace {
const QHash<QString, QColor> &colorTable()
{
    static const QHash<QString, QColor> table = {
        {korvaneOrange, QColor(0xF2, 0x8C, 0x28)},
        {korvaneRed, QColor(0xD9, 0x3A, 0x34)},
        {korvaneYellow, QColor(0xF2, 0xC9, 0x1F)},
        {korvaneGreen, QColor(0x3F, 0xA3, 0x4D)},
        {korvaneBlue, QColor(0x2F, 0x6F, 0xC4)},
        {windowColor, QColor(0xEC, 0xEC, 0xEC)},
        {scriptNormalTextColor, QColor(0x00, 0x00, 0x00)},
        {korvaneCyan, QColor(0x3C, 0xB4, 0xC8)},
        {scriptHighlightedTextColor, QColor(0x1A, 0x1A, 0x80)},
        {korvaneDisabledSearch, QColor(0xB8, 0xB8, 0xB8)},
        {newSlateColor, QColor(235, 246, 255)},
    };
    return table;
}
} // namespace

QColor namedColor(const QString &name)
{
    // A missing key yields a default-constructed QColor, which is how an unknown name becomes
    // invalid.
    return colorTable().value(name);
}

bool hasNamedColor(const QString &name)
{
    // Names match exactly, case included: "korvaneRed" is found, "korvanered" is not.
    return colorTable().contains(name);
}
