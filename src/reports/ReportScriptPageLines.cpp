// The lined script page's camera lines: their band and slots, where each begins and ends on a paper page,
// their zones, and their drawing with headings, spot letters and the camera colour key.

#include "reports/ReportScriptPage.h"

#include "platform/appkit/Localized.h"
#include "platform/data/Production.h"
#include "platform/data/records/CameraType.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/ScriptPart.h"
#include "platform/util/StringUtil.h"
#include "platform/util/TextFit.h"
#include "reports/ReportPageFrame.h"
#include "reports/ReportScriptPageWalk.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtDebug>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

bool isLinePart(qint64 type)
{
    return type == 1 || type == 2 || type == 3 || type == 4 || type == 13;
}

bool isSegment(qint64 type)
{
    return type == 1 || type == 2 || type == 3 || type == 13;
}

} // namespace

ReportScriptPage::Band ReportScriptPage::bandFor(bool actionNotesShown, bool dialogueChangesShown,
                                                 qreal paperWidth)
{
    Band band;
    if (actionNotesShown && dialogueChangesShown) {
        band.left = 118;
        band.width = int(paperWidth - 218);
    } else if (actionNotesShown) {
        band.left = 118;
        band.width = int(paperWidth - 174);
    } else if (dialogueChangesShown) {
        band.left = 56;
        band.width = int(paperWidth - 156);
    } else {
        band.left = 56;
        band.width = 500;
    }
    band.slots = band.width >= 20 ? band.width / 20 : 0;
    return band;
}

ReportScriptPage::Band ReportScriptPage::bandClearOfText(const Band &band, const PageContext &page,
                                                         bool actionNotesShown, int needed,
                                                         const QList<std::pair<qreal, qreal>> &spans) const
{
    // How far a line's strokes reach either side of its x (zigzags, end bars, arrowheads), how far its
    // marks reach towards the text on its right, and the room the action notes keep for their boxes.
    constexpr qreal kReachLeft = 8;
    constexpr qreal kReachRight = 4;
    constexpr qreal kMarksRight = 14;
    constexpr qreal kNotesLeft = 18;
    constexpr qreal kNotesWidth = 40;
    constexpr qreal kNotesGap = 10;
    // The closest two lines may stand (their zigzags keep apart).
    constexpr qreal kClosest = 12;
    QList<QRectF> numbers;
    const QList<QRectF> ink = textInk(page, false, &numbers);
    qreal textLeft = std::numeric_limits<qreal>::max();
    for (const QRectF &rect : ink)
        if (!numbers.contains(rect))
            textLeft = std::min(textLeft, rect.left());
    // (the numbers' own ink, without the room kept around them for the headings)
    for (QRectF &number : numbers)
        number.adjust(3, 3, -3, -3);
    // A scene's number is in the way only of lines that run past it (their start marks included).
    numbers.removeIf([&](const QRectF &number) {
        return std::none_of(spans.cbegin(), spans.cend(), [&](const auto &span) {
            return number.bottom() > span.first - 10 && number.top() < span.second + 10;
        });
    });
    if (textLeft == std::numeric_limits<qreal>::max())
        return band;
    qreal lowest = printInfo().leftMargin() + kReachLeft;
    if (actionNotesShown)
        lowest = std::max(lowest, kNotesLeft + kNotesWidth + kNotesGap);
    const auto clear = [&](qreal x) {
        if (x < lowest || x + kMarksRight > textLeft)
            return false;
        return std::none_of(numbers.cbegin(), numbers.cend(), [&](const QRectF &number) {
            return x + kReachRight > number.left() && x - kReachLeft < number.right();
        });
    };
    QList<qreal> candidates;
    for (int s = 0; s < band.slots; ++s)
        candidates << band.slotX(s);
    const Band plain = bandFor(false, false, paperSize().width());
    for (int s = 0; s < plain.slots; ++s)
        candidates << plain.slotX(s);
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    QList<qreal> at;
    for (qreal x : std::as_const(candidates))
        if (clear(x))
            at << x;
    // Fewer slots than the lines need: the room beside the text, from its left, at closer steps.
    const qreal highest = std::floor(textLeft - kMarksRight);
    for (qreal step = 16; at.size() < needed && step >= kClosest; step -= 2) {
        QList<qreal> closer;
        for (qreal x = std::ceil(lowest); x <= highest;)
            if (clear(x)) {
                closer << x;
                x += step;
            } else {
                ++x;
            }
        if (closer.size() > at.size())
            at = closer;
    }
    if (at.isEmpty())
        return band; // no room beside the text at all: the lines keep the band over it
    Band moved;
    moved.left = at.first();
    moved.width = int(at.size()) * 20;
    moved.slots = int(at.size());
    moved.at = at;
    return moved;
}

QColor ReportScriptPage::lineColor(const Line &line) const
{
    QColor color = line.isWildTrack ? settings_.wildTrackColor
                                    : colorFromColorString(line.lineColor.isEmpty() ? line.cameraTypeColor
                                                                                    : line.lineColor);
    return color.isValid() ? color : QColor(Qt::black);
}

void ReportScriptPage::placeLineTop(const PageContext &page, LineOnPage &entry) const
{
    const Line &line = lines_[size_t(entry.line)];
    const auto sceneOnPage = [&](const QString &uuid) {
        return std::any_of(scenesOnThisPage_.cbegin(), scenesOnThisPage_.cend(),
                           [&](const auto &scene) { return scene->sceneUUID() == uuid; });
    };
    const auto position = [&](const QString &uuid) {
        const int index = partIndex_.value(uuid, -1);
        return index < 0 ? std::numeric_limits<int>::max() : index;
    };
    for (qsizetype q = 0; q < line.parts.size(); ++q) {
        const auto &part = line.parts.at(q);
        if (!isLinePart(part->lineType()))
            continue;
        if (!sceneOnPage(part->sceneUUID()))
            continue;
        const QString start = part->scriptPartUUIDStart();
        QString end = start;
        if (part->lineType() != 4) {
            end.clear();
            for (qsizetype r = q + 1; r < line.parts.size(); ++r) {
                const auto &later = line.parts.at(r);
                if (later->sceneUUID() == part->sceneUUID() && isLinePart(later->lineType())) {
                    end = later->scriptPartUUIDStart();
                    break;
                }
            }
            if (end.isEmpty()) {
                const int last = lastPartOfScene(part->sceneUUID());
                if (last >= 0)
                    end = allParts_.at(last)->scriptPartUUID();
            }
        }
        const int startIndex = position(start);
        const int endIndex = position(end);
        if (startIndex < page.firstIndex && endIndex >= page.firstIndex) {
            entry.top = 0;
            entry.startsBeforeThisPage = true;
            entry.firstPartOnPage = int(q);
            return;
        }
        if (startIndex >= page.firstIndex && startIndex <= page.lastIndex &&
            page.rects.contains(startIndex)) {
            entry.top = qint64(page.rect(startIndex).y() - 18);
            entry.firstPartOnPage = int(q);
            entry.startsBeforeThisPage = q != 0;
            return;
        }
    }
}

void ReportScriptPage::placeLineBottom(const PageContext &page, LineOnPage &entry) const
{
    const Line &line = lines_[size_t(entry.line)];
    int lastAnchor = -1;
    for (qsizetype q = line.parts.size() - 1; q >= 0 && entry.bottom == 10000; --q) {
        const auto &part = line.parts.at(q);
        if (!isLinePart(part->lineType()))
            continue;
        const int anchor = part->scriptPartUUIDStart() == QStringLiteral("-1")
                               ? lastPartOfScene(part->sceneUUID())
                               : partIndex_.value(part->scriptPartUUIDStart(), -1);
        if (anchor < 0)
            continue;
        lastAnchor = anchor;
        if (anchor < page.firstIndex) {
            // The last part of its scene up to the page's last.
            for (int i = std::min(int(allParts_.size()) - 1, page.lastIndex); i > anchor; --i) {
                if (allParts_.at(i)->sceneUUID() == part->sceneUUID()) {
                    if (page.rects.contains(i)) {
                        const QRectF rect = page.rect(i);
                        entry.bottom = qint64(rect.y() + rect.height() - 19);
                    }
                    break;
                }
            }
            break;
        }
        if (anchor > page.lastIndex)
            continue;
        const QRectF rect = page.rect(anchor);
        if (part->lineType() == 4) {
            entry.bottom = qint64(rect.y() + part->scriptPartPercentage() * rect.height());
            if (entry.bottom == 0) {
                for (int i = page.lastIndex; i >= page.firstIndex; --i)
                    if (page.rects.contains(i) && page.rect(i).y() > 0) {
                        entry.bottom = qint64(page.rect(i).y() + page.rect(i).height());
                        break;
                    }
            }
        } else {
            for (int i = anchor + 1; i <= page.lastIndex; ++i)
                if (page.rects.contains(i) &&
                    allParts_.at(i)->sceneUUID() == allParts_.at(anchor)->sceneUUID())
                    entry.bottom = qint64(page.rect(i).y() + page.rect(i).height() - 19);
        }
    }
    if (entry.bottom == 10000)
        entry.bottom = lastAnchor >= 0 && page.rects.contains(lastAnchor)
                           ? qint64(page.rect(lastAnchor).y() + page.rect(lastAnchor).height())
                           : 0;
}

void ReportScriptPage::alignZones(QList<QList<int>> &slots, const std::vector<LineOnPage> &lines)
{
    const int n = int(slots.size());
    if (n == 0 || std::none_of(slots.cbegin(), slots.cend(), [](const auto &slot) { return slot.isEmpty(); }))
        return;
    const auto zoneOf = [&](int s) {
        return slots.at(s).isEmpty() ? 0 : lines[size_t(slots.at(s).first())].zone;
    };
    // Zone 5 to the right edge.
    int hand = n - 1;
    bool moved = false;
    while (hand >= 0 && slots.at(hand).isEmpty()) {
        int k = hand - 1;
        while (k >= 0 && slots.at(k).isEmpty())
            --k;
        if (k < 0 || zoneOf(k) != 5)
            break;
        slots[hand] = slots.at(k);
        slots[k].clear();
        moved = true;
        --hand;
    }
    int bound = n - 1;
    if (moved) {
        for (int s = 0; s < n; ++s)
            if (zoneOf(s) == 5) {
                bound = s - 1;
                break;
            }
    }
    // Zones 4, 3 and 2 towards their home slots, each as far as the zone to its right allows.
    for (const auto &[zone, home] : {std::pair<qint64, int>{4, 12}, {3, 8}, {2, 4}}) {
        int first = -1;
        int last = -1;
        for (int s = 0; s < n; ++s)
            if (zoneOf(s) == zone) {
                if (first < 0)
                    first = s;
                last = s;
            }
        if (first < 0)
            continue;
        if (first >= home)
            return;
        bool shifted = false;
        while (first != home && last < bound && last + 1 < n && slots.at(last + 1).isEmpty()) {
            for (int s = last; s >= first; --s)
                slots[s + 1] = slots.at(s);
            slots[first].clear();
            ++first;
            ++last;
            shifted = true;
        }
        if (shifted)
            bound = first - 1;
    }
}

void ReportScriptPage::addCameraLines(ReportLayoutPass &pass, PageContext &page, QList<int> &lines,
                                      bool notesLeft, bool changesLeft)
{
    const Band partBand = bandFor(notesLeft, changesLeft, paperSize().width());
    QList<QList<int>> slots;
    std::vector<LineOnPage> entries;
    const auto place = [&](int slotCount) {
        slots = QList<QList<int>>(slotCount);
        entries.clear();
        entries.reserve(size_t(lines.size()));
        for (int index : std::as_const(lines)) {
            LineOnPage entry;
            entry.line = index;
            entry.zone = lines_[size_t(index)].zone;
            // A line without a zone takes the production's; one whose zone lies outside the five lanes
            // takes the first, so that every line can be placed.
            if (entry.zone == 0)
                entry.zone = production_->firstZoneForShootLooks();
            if (entry.zone < 1 || entry.zone > 5)
                entry.zone = 1;
            entries.push_back(entry);
        }
        for (qint64 zone = 1; zone <= 5; ++zone) {
            for (LineOnPage &entry : entries) {
                if (entry.zone != zone)
                    continue;
                entry.top = -1;
                entry.bottom = 10000;
                entry.startsBeforeThisPage = false;
                entry.firstPartOnPage = -1;
                placeLineTop(page, entry);
                placeLineBottom(page, entry);
                // A line with nothing on this page takes no slot, and no page is repeated for it.
                if (entry.top == -1) {
                    entry.addedToReport = true;
                    continue;
                }
                const qint64 from = entry.top;
                const qint64 to = std::max(entry.top, entry.bottom);
                for (int s = 0; s < slots.size(); ++s) {
                    const bool refuses =
                        std::any_of(slots.at(s).cbegin(), slots.at(s).cend(), [&](int other) {
                            const LineOnPage &held = entries[size_t(other)];
                            if (held.zone < zone)
                                return true;
                            const qint64 heldTo = std::max(held.top, held.bottom);
                            return std::max(from, held.top) < std::min(to, heldTo);
                        });
                    if (refuses)
                        continue;
                    slots[s] << int(&entry - entries.data());
                    entry.slot = s;
                    entry.addedToReport = true;
                    break;
                }
            }
        }
    };
    const auto unplaced = [&] {
        return int(std::count_if(entries.cbegin(), entries.cend(),
                                 [](const LineOnPage &entry) { return !entry.addedToReport; }));
    };
    // The slots the lines take in the whole band tell how many must stand beside the text; a line the band
    // has no slot for needs one more.
    place(partBand.slots);
    const int leftInBand = unplaced();
    const int needed =
        int(std::count_if(slots.cbegin(), slots.cend(), [](const auto &slot) { return !slot.isEmpty(); })) +
        leftInBand;
    QList<std::pair<qreal, qreal>> spans;
    for (const LineOnPage &entry : entries)
        if (entry.top != -1)
            spans << std::pair<qreal, qreal>(qreal(entry.top), qreal(std::max(entry.top, entry.bottom)));
    // The lines stand beside the text, clear of its letters, while all of them fit there. A page that needs
    // more slots than that room holds is lined as by hand, in the whole band across the text, and repeats
    // its text only for what even the band cannot hold.
    Band band = bandClearOfText(partBand, page, notesLeft, needed, spans);
    if (band.slots != partBand.slots || band.at != partBand.at) {
        place(band.slots);
        if (unplaced() > leftInBand) {
            band = partBand;
            place(band.slots);
        }
    }
    if (page.record)
        page.record->band = band;
    alignZones(slots, entries);
    for (int s = 0; s < slots.size(); ++s)
        for (int index : std::as_const(slots.at(s))) {
            entries[size_t(index)].slot = s;
            entries[size_t(index)].lineAt = float(band.slotX(s));
        }
    // The action notes' boxes end short of the leftmost line drawn beside the text; beside the whole band
    // they keep their full width.
    page.noteColumnRight = 108;
    page.notesShown = notesLeft;
    page.changesShown = changesLeft;
    for (int s = 0; s < slots.size() && !band.at.isEmpty(); ++s)
        if (!slots.at(s).isEmpty()) {
            page.noteColumnRight = std::min<qreal>(108, band.slotX(s) - 10);
            break;
        }
    drawCameraLines(pass, page, slots, entries);
    if (page.record) {
        for (int s = 0; s < slots.size(); ++s)
            for (int index : std::as_const(slots.at(s))) {
                const LineOnPage &entry = entries[size_t(index)];
                page.record->lines << PlacedLine{lines_[size_t(entry.line)].cameraLineUUID,
                                                 s,
                                                 entry.lineAt,
                                                 entry.zone,
                                                 entry.top,
                                                 entry.bottom,
                                                 entry.startY,
                                                 entry.startsBeforeThisPage};
            }
    }
    QList<int> left;
    for (const LineOnPage &entry : entries)
        if (!entry.addedToReport)
            left << entry.line;
    lines = left;
}

void ReportScriptPage::drawCameraLines(ReportLayoutPass &pass, PageContext &page,
                                       const QList<QList<int>> &slots, std::vector<LineOnPage> &entries) const
{
    // The headings' places are worked out whether the page is drawn or not; only a drawn page paints.
    QPainter *painter = pass.painter();
    const qreal H = paperSize().height();
    if (painter && !pass.needsDrawing(QRectF(0, page.page * H, paperSize().width(), H)))
        painter = nullptr;
    if (painter)
        painter->save();
    QStringList keyTypes;
    qint64 spot = 96;
    struct Label {
        QRectF rect;
        QString text;
    };
    QList<Label> labels;
    const auto sceneIndex = [&](const QString &uuid) {
        for (qsizetype i = 0; i < scenesOnThisPage_.size(); ++i)
            if (scenesOnThisPage_.at(i)->sceneUUID() == uuid)
                return i;
        return qsizetype(-1);
    };
    const auto nextScene = [&](const QString &uuid) -> std::shared_ptr<Scene> {
        return neighbours_.value(uuid).second;
    };
    const auto lastOnPageOfScene = [&](const QString &sceneUUID) {
        for (int i = page.lastIndex; i >= page.firstIndex; --i)
            if (page.rects.contains(i) && allParts_.at(i)->sceneUUID() == sceneUUID)
                return i;
        return -1;
    };
    const auto bottomOf = [&](int index) {
        const QRectF rect = page.rect(index);
        return rect.y() + rect.height();
    };

    for (int s = 0; s < slots.size(); ++s) {
        bool dontUse = false;
        for (int index : std::as_const(slots.at(s))) {
            LineOnPage &entry = entries[size_t(index)];
            const Line &line = lines_[size_t(entry.line)];
            const float x = entry.lineAt;
            const QColor color = lineColor(line);
            bool segmentStartDue = true;
            bool startMarkDue = true;
            enum class Mark { None, EndLine, Pointer } markKind = Mark::None;
            for (qsizetype q = 0; q < line.parts.size(); ++q) {
                const auto &part = line.parts.at(q);
                const qint64 type = part->lineType();
                if (sceneIndex(part->sceneUUID()) < 0)
                    continue;
                const QString startUUID = part->scriptPartUUIDStart();
                QString endUUID = startUUID;
                if (isSegment(type)) {
                    endUUID.clear();
                    for (qsizetype r = q + 1; r < line.parts.size(); ++r)
                        if (line.parts.at(r)->sceneUUID() == part->sceneUUID() &&
                            isLinePart(line.parts.at(r)->lineType())) {
                            endUUID = line.parts.at(r)->scriptPartUUIDStart();
                            break;
                        }
                    if (endUUID.isEmpty()) {
                        const int last = lastPartOfScene(part->sceneUUID());
                        if (last >= 0)
                            endUUID = allParts_.at(last)->scriptPartUUID();
                    }
                }
                const int startIndex = partIndex_.value(startUUID, -1);
                const int endIndex = partIndex_.value(endUUID, std::numeric_limits<int>::max());
                const bool onPage =
                    startIndex >= 0 && ((startIndex >= page.firstIndex && startIndex <= page.lastIndex) ||
                                        (startIndex < page.firstIndex && endIndex >= page.firstIndex));
                if (!onPage)
                    continue;
                const int lastOnPage = lastOnPageOfScene(part->sceneUUID());
                const int lastScene = lastPartOfScene(part->sceneUUID());
                const bool sceneEndsHere = lastScene >= 0 && page.rects.contains(lastScene);
                bool spotFlag = false;
                if (!part->linkScriptPartUUID().isEmpty() && type != 9) {
                    const int link = partIndex_.value(part->linkScriptPartUUID(), -1);
                    if (link >= 0 && page.rects.contains(link)) {
                        ++spot;
                        spotFlag = true;
                    }
                }
                const auto next = nextScene(part->sceneUUID());
                const QRectF startRect = page.rects.contains(startIndex) ? page.rect(startIndex) : QRectF();
                float start = 0;
                float markTop = 0;
                if (segmentStartDue && isSegment(type)) {
                    if (int(q) == entry.firstPartOnPage && entry.startsBeforeThisPage) {
                        const int anchor = startIndex < page.firstIndex ? page.firstIndex : startIndex;
                        const QRectF rect = page.rect(anchor);
                        if (allParts_.at(anchor)->partType() == 1) {
                            start = float(rect.y() + 4);
                            markTop = float(rect.y() - 12);
                        } else {
                            start = float(rect.y());
                            markTop = float(rect.y() - 18);
                        }
                        markKind = Mark::Pointer;
                    } else if (part->extendedFromSceneUUID().isEmpty()) {
                        if (allParts_.at(startIndex)->partType() == 1) {
                            start = float(startRect.y() + 4);
                            markTop = float(startRect.y() - 12);
                        } else {
                            start = float(startRect.y() + part->scriptPartPercentage() * startRect.height());
                            markTop = float(startRect.y() - 14);
                        }
                        markKind = q == 0 ? Mark::EndLine : Mark::Pointer;
                        startMarkDue = true;
                    } else {
                        start = float(startRect.y());
                        const int above = startIndex - 1;
                        if (startIndex != page.firstIndex && above >= page.firstIndex &&
                            page.rects.contains(above) &&
                            allParts_.at(above)->sceneUUID() == part->extendedFromSceneUUID()) {
                            startMarkDue = false;
                            markKind = Mark::None;
                        } else {
                            markTop = start - 18;
                            markKind = Mark::Pointer;
                            startMarkDue = true;
                        }
                    }
                    if (!settings_.showShotLookOnCameraLines && !settings_.showCameraBodyOnCameraLines)
                        markTop += 5;
                    segmentStartDue = false;
                } else {
                    start = float(startRect.y() + part->scriptPartPercentage() * startRect.height());
                }
                // The heading stands where this page's first start mark puts it.
                if (startMarkDue) {
                    if (entry.startY == 0)
                        entry.startY = markTop;
                    // The mark at the line's top: no heading is written over it.
                    if (markKind != Mark::None) {
                        entry.startMarks << QRectF(x - 7, qint64(start) - 4.5, 14, 6);
                        entry.ink << entry.startMarks.last();
                    }
                    if (painter) {
                        if (markKind == Mark::EndLine)
                            drawEndLine(*painter, start, x, color, 0, false);
                        else if (markKind == Mark::Pointer)
                            drawPointer(*painter, start, x, color, 0, false);
                    }
                }
                switch (type) {
                case 4:
                    if (painter) {
                        if (q == line.parts.size() - 1)
                            drawEndLine(*painter, start, x, color, spot, spotFlag);
                        else
                            drawPointer(*painter, start, x, color, spot, spotFlag);
                    }
                    markKind = Mark::Pointer;
                    startMarkDue = true;
                    break;
                case 5:
                case 6:
                case 7:
                    if (painter)
                        drawPointMark(*painter, type, start, x, part->takeNumber(), color, spot, spotFlag);
                    break;
                case 11:
                case 12:
                case 14:
                case 15:
                case 16:
                case 17:
                    if (painter)
                        drawPointMark(*painter, type, start, x, line.takeNumber, color, spot, spotFlag);
                    break;
                case 8: {
                    const LinePart *closing = nullptr;
                    for (qsizetype r = q + 1; r < line.parts.size(); ++r)
                        if (line.parts.at(r)->lineType() == 9 &&
                            line.parts.at(r)->sceneUUID() == part->sceneUUID()) {
                            closing = line.parts.at(r);
                            break;
                        }
                    const int closeIndex =
                        closing ? partIndex_.value(closing->scriptPartUUIDStart(), -1) : -1;
                    const bool closesHere = closeIndex >= 0 && page.rects.contains(closeIndex);
                    const float end =
                        closesHere ? float(page.rect(closeIndex).y() +
                                           closing->scriptPartPercentage() * page.rect(closeIndex).height())
                                   : float(lastOnPage >= 0 ? bottomOf(lastOnPage) : start);
                    if (painter) {
                        if (spotFlag) {
                            painter->setPen(Qt::red);
                            setPainterFont(*painter, ReportPageFrame::systemFont(6));
                            painter->drawText(QRectF(part->linkAtX() * 0.842 + startRect.x() - 4,
                                                     part->linkAtY() * 0.667 + startRect.y() - 2, 10, 12),
                                              Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                                              QString(QChar(char16_t(spot & 0xff))));
                        }
                        drawDontUse(*painter, start, end, x, line.takeNumber, spot, spotFlag,
                                    closesHere ? spot + 1 : 0, closesHere && spotFlag);
                    }
                    if (closesHere && !closing->linkScriptPartUUID().isEmpty()) {
                        ++spot;
                        const int link = partIndex_.value(closing->linkScriptPartUUID(), -1);
                        if (painter && link >= 0 && page.rects.contains(link)) {
                            const QRectF linkRect = page.rect(link);
                            painter->setPen(Qt::red);
                            setPainterFont(*painter, ReportPageFrame::systemFont(6));
                            painter->drawText(QRectF(closing->linkAtX() * 0.842 + linkRect.x() - 4,
                                                     closing->linkAtY() * 0.667 + linkRect.y() - 2, 10, 12),
                                              Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                                              QString(QChar(char16_t(spot & 0xff))));
                        }
                    }
                    dontUse = true;
                    break;
                }
                case 9:
                    if (dontUse) {
                        dontUse = false;
                    } else if (painter && page.firstIndex >= 0) {
                        drawDontUse(*painter, float(page.rect(page.firstIndex).y()), start, x,
                                    line.takeNumber, spot, false, 0, false);
                    }
                    break;
                case 1:
                case 2:
                case 3:
                case 13: {
                    const LinePart *nextPart = nullptr;
                    for (qsizetype r = q + 1; r < line.parts.size(); ++r)
                        if (isLinePart(line.parts.at(r)->lineType())) {
                            nextPart = line.parts.at(r);
                            break;
                        }
                    float end = 0;
                    const float pageBottom = float(lastOnPage >= 0 ? bottomOf(lastOnPage) : start);
                    if (nextPart && nextPart->sceneUUID() == part->sceneUUID()) {
                        const int at = partIndex_.value(nextPart->scriptPartUUIDStart(), -1);
                        if (at >= 0 && page.rects.contains(at)) {
                            end = float(page.rect(at).y() +
                                        nextPart->scriptPartPercentage() * page.rect(at).height());
                        } else {
                            end = pageBottom - 8;
                            if (painter)
                                drawPointer(*painter, end, x, color, 0, false);
                            if (at < 0)
                                segmentStartDue = true;
                        }
                    } else {
                        end = pageBottom;
                        const bool runsOn = !part->extendedIntoSceneUUID().isEmpty();
                        const bool laterSegment =
                            std::any_of(line.parts.cbegin() + q + 1, line.parts.cend(),
                                        [](const auto &p) { return isSegment(p->lineType()); });
                        Mark endMark = Mark::None;
                        if (!runsOn && !sceneEndsHere) {
                            end -= 8;
                            endMark = Mark::Pointer;
                            if (lastOnPage != page.lastIndex)
                                segmentStartDue = true;
                        } else if (!runsOn && sceneEndsHere) {
                            if (!(nextPart && nextPart->extendedFromSceneUUID() == part->sceneUUID())) {
                                end -= 14;
                                endMark = laterSegment ? Mark::Pointer : Mark::EndLine;
                                if (laterSegment)
                                    segmentStartDue = true;
                            }
                        } else if (runsOn && !sceneEndsHere) {
                            end -= 8;
                            endMark = Mark::Pointer;
                            segmentStartDue = true;
                        } else if (!next || part->extendedIntoSceneUUID() != next->sceneUUID()) {
                            end -= 14;
                            endMark = Mark::Pointer;
                            segmentStartDue = true;
                        } else if (lastScene >= 0 &&
                                   allParts_.at(lastScene)->pageNumber() != next->scriptPageNumber()) {
                            end -= 16;
                            endMark = Mark::Pointer;
                        }
                        if (painter) {
                            if (endMark == Mark::Pointer)
                                drawPointer(*painter, end, x, color, 0, false);
                            else if (endMark == Mark::EndLine)
                                drawEndLine(*painter, end, x, color, 0, false);
                        }
                        if (endMark != Mark::None)
                            entry.ink << QRectF(x - 7, qint64(end) - 4.5, 14, 6);
                    }
                    // (a zigzag or a chain reaches 5 points either side of its line)
                    if (start < end)
                        entry.ink << QRectF(x - 5.5, qint64(start), 11, qint64(end) - qint64(start));
                    if (painter && start < end)
                        drawSpan(*painter, type, start, end, x, color, spot, spotFlag);
                    break;
                }
                default:
                    break;
                }
                if (type != 4)
                    startMarkDue = false;
                if (spotFlag && type != 8 && type != 9 && !part->linkScriptPartUUID().isEmpty()) {
                    labels << Label{QRectF(part->linkAtX() * 0.81 + startRect.x() - 4,
                                           part->linkAtY() * 0.667 + startRect.y() - 4, 30, 12),
                                    QString(QChar(char16_t(spot & 0xff)))};
                }
            }
            // Every camera type found goes in the key, a type without a name too (its swatch is its key).
            if (!line.isWildTrack && cameraTypes_.value(line.cameraTypeUUID) &&
                !keyTypes.contains(line.cameraTypeUUID))
                keyTypes << line.cameraTypeUUID;
        }
    }
    if (painter) {
        QList<QRectF> taken;
        drawSlateHeadings(*painter, page, slots, entries, taken);
        // The spot letters; letters whose places overlap are written as one text. Each is written by the
        // word its spot is at, where it covers no letter of the text, nor a heading or a letter before it.
        const QList<QRectF> words = textInk(page, true);
        const QFontMetricsF script(scriptTextFont(page.placed));
        const qreal baselineDrop = script.ascent() - glyphBand(QRectF(0, 0, 1, script.height())).top();
        const QFont letterFont = ReportPageFrame::systemFont(6);
        const QRectF letterGlyphs = QFontMetricsF(letterFont).tightBoundingRect(QStringLiteral("a"));
        while (!labels.isEmpty()) {
            Label first = labels.takeFirst();
            for (qsizetype i = 0; i < labels.size();) {
                if (labels.at(i).rect.intersects(first.rect)) {
                    first.text += QStringLiteral(",%1").arg(labels.at(i).text);
                    labels.removeAt(i);
                    i = 0;
                } else {
                    ++i;
                }
            }
            const QPointF at =
                spotLetterPlace(first.rect.topLeft() + QPointF(4, 4), first.text, words, taken, baselineDrop);
            painter->setPen(Qt::red);
            setPainterFont(*painter, letterFont);
            painter->drawText(at, first.text);
            const QRectF glyphs = QFontMetricsF(letterFont).tightBoundingRect(first.text);
            taken << glyphs.united(letterGlyphs).translated(at).adjusted(-0.5, -0.5, 0.5, 0.5);
        }
        drawCameraKey(*painter, keyTypes, page.page);
        painter->restore();
    }
}

QList<QRectF> ReportScriptPage::textInk(const PageContext &page, bool words, QList<QRectF> *numbers) const
{
    QList<QRectF> ink;
    const QFont font = scriptTextFont(page.placed);
    const qreal height = QFontMetricsF(font).height();
    // Room kept around a scene's number, about a letter of the text's.
    const qreal numberRoom = 3;
    forEachScriptText(page.placed, [&](const ScriptText &text) {
        // A cue line's leading spaces leave its start blank.
        const QString written = text.text.trimmed();
        if (written.isEmpty())
            return;
        const qreal width = ReportPageFrame::textAdvance(written, font);
        qreal x = text.box.x();
        if (text.alignment == Qt::AlignLeft) {
            if (const qsizetype lead = text.text.indexOf(written.front()); lead > 0)
                x += ReportPageFrame::textAdvance(text.text.left(lead), font);
        }
        if (text.alignment == Qt::AlignRight)
            x = text.box.right() - width;
        else if (text.alignment == Qt::AlignHCenter)
            x = text.box.center().x() - width / 2;
        const QRectF band = glyphBand(QRectF(x, text.box.y(), width, height));
        if (!words) {
            const QRectF room = band.adjusted(-numberRoom, -numberRoom, numberRoom, numberRoom);
            ink << (text.sceneNumber ? room : band);
            if (text.sceneNumber && numbers)
                *numbers << room;
            return;
        }
        // Word by word: the script's face sets every character in one advance.
        const qreal advance = width / qreal(written.size());
        qsizetype start = -1;
        for (qsizetype i = 0; i <= written.size(); ++i) {
            const bool blank = i == written.size() || written.at(i).isSpace();
            if (!blank && start < 0)
                start = i;
            if (blank && start >= 0) {
                ink << QRectF(x + start * advance, band.y(), (i - start) * advance, band.height());
                start = -1;
            }
        }
    });
    const qreal W = paperSize().width();
    ink << QRectF(W - 135, page.top + 20, 80, 12); // the page number
    return ink;
}

QPointF ReportScriptPage::spotLetterPlace(const QPointF &spot, const QString &text,
                                          const QList<QRectF> &words, const QList<QRectF> &taken,
                                          qreal baselineDrop) const
{
    const QFont font = ReportPageFrame::systemFont(6);
    const QFontMetricsF metrics(font);
    const QRectF glyphs = metrics.tightBoundingRect(text);
    // The word the spot is in, or failing that the nearest on the page.
    const QRectF *word = nullptr;
    qreal best = std::numeric_limits<qreal>::max();
    for (const QRectF &box : words) {
        const qreal dx = std::max({box.left() - spot.x(), 0.0, spot.x() - box.right()});
        const qreal dy = std::max({box.top() - spot.y(), 0.0, spot.y() - box.bottom()});
        // a word of the spot's line is nearer than any of the lines around it
        const qreal distance = dx + 4 * dy;
        if (distance < best) {
            best = distance;
            word = &box;
        }
    }
    const qreal baselineAbove = spot.y() + 4 - glyphs.top(); // where the letter stands with nothing to go by
    if (!word)
        return QPointF(spot.x(), baselineAbove);
    // On the word's line, on the word's baseline.
    const qreal baseline = word->top() + baselineDrop;
    const auto clear = [&](const QRectF &ink) {
        for (const QRectF &other : words)
            if (other.intersects(ink))
                return false;
        for (const QRectF &other : taken)
            if (other.intersects(ink))
                return false;
        return true;
    };
    const auto inkAt = [&](qreal x) { return glyphs.translated(x, baseline).adjusted(-0.5, -0.5, 0.5, 0.5); };
    const qreal gap = 0.8;
    const qreal before = word->left() - gap - glyphs.right();
    const qreal after = word->right() + gap - glyphs.left();
    for (qreal d = 0; d < paperSize().width(); d += 1) {
        if (before - d > 0 && clear(inkAt(before - d)))
            return QPointF(before - d, baseline);
        if (clear(inkAt(after + d)))
            return QPointF(after + d, baseline);
    }
    return QPointF(before, baseline);
}

void ReportScriptPage::drawSlateHeadings(QPainter &painter, const PageContext &page,
                                         const QList<QList<int>> &slots, std::vector<LineOnPage> &entries,
                                         QList<QRectF> &drawn) const
{
    // A heading stands where its line puts it, above the line's start, when nothing is written there.
    // Where the script's text or a heading drawn before it is (a line starting under a paragraph with no
    // room above it), it moves to the nearest place in its column that is clear: down towards its line's
    // start and on down the line as far as the line goes, or up the column, within the page's text.
    QList<QRectF> numbers;
    QList<QRectF> taken = textInk(page, false, &numbers);
    const qreal top = page.top + 20;
    const qreal bottom = page.top + paperSize().height() - 20 - footHeight();
    const auto clearAt = [&](const QList<QRectF> &ink, const QList<QRectF> &near, qreal dy) {
        for (const QRectF &box : ink) {
            const QRectF core = box.translated(0, dy);
            // (a text's box stands up to 2 points above its glyphs' band)
            if (core.top() < top + 2 || core.bottom() > bottom)
                return false;
            for (const QRectF &other : near)
                if (core.intersects(other))
                    return false;
        }
        return true;
    };
    // Where a heading is to stand: with `clearOnly`, none when it finds no place clear of its own lines
    // too. What else is drawn on the page (`others`: the other lines' strokes) it never stands on.
    const auto find = [&](const Heading &heading, qreal lowest, const QList<QRectF> &marks,
                          const QList<QRectF> &own, bool clearOnly = false,
                          const QList<QRectF> &others = {}) -> std::optional<Heading> {
        const QList<QRectF> ink = heading.ink();
        qreal inkTop = std::numeric_limits<qreal>::max();
        qreal left = std::numeric_limits<qreal>::max();
        qreal right = std::numeric_limits<qreal>::lowest();
        for (const QRectF &box : ink) {
            inkTop = std::min(inkTop, box.top());
            left = std::min(left, box.left());
            right = std::max(right, box.right());
        }
        // What is written in the heading's column.
        QList<QRectF> near;
        for (const QList<QRectF> *written : {static_cast<const QList<QRectF> *>(&taken), &others})
            for (const QRectF &other : *written)
                if (other.right() > left && other.left() < right)
                    near << other;
        // One that a scene's number moves keeps off the marks at its lines' tops too, where it would
        // otherwise come to stand.
        if (std::any_of(numbers.cbegin(), numbers.cend(), [&](const QRectF &number) {
                return std::any_of(ink.cbegin(), ink.cend(),
                                   [&](const QRectF &box) { return box.intersects(number); });
            }))
            near << marks;
        lowest = std::min(lowest, bottom);
        // Its own lines' strokes, which it stands on only where no other place in its reach is clear (a line
        // going on from the page before runs from the page's top).
        QList<QRectF> nearAndOwn = near;
        for (const QRectF &stroke : own)
            if (stroke.right() > left && stroke.left() < right)
                nearAndOwn << stroke;
        qreal shift = 0;
        bool clearOfOwn = true;
        // A heading its line puts above the page's text (a line going on from the page before) comes down
        // to the first clear place within it. One below the page's text is left where it is, and so is one
        // that finds no clear place in its reach.
        if (!ink.isEmpty() && inkTop < top) {
            // (The letters' box stands a point above their ink.)
            for (const QList<QRectF> *obstacles : {&nearAndOwn, &near}) {
                clearOfOwn = obstacles == &nearAndOwn;
                for (int d = int(std::ceil(top - inkTop)) + 1; inkTop + d <= lowest; ++d)
                    if (clearAt(ink, *obstacles, d)) {
                        shift = d;
                        break;
                    }
                if (shift != 0 || clearOnly)
                    break;
            }
            clearOfOwn = clearOfOwn && shift != 0;
        } else if (!ink.isEmpty() && inkTop < bottom && !clearAt(ink, nearAndOwn, 0)) {
            for (const QList<QRectF> *obstacles : {&nearAndOwn, &near}) {
                clearOfOwn = obstacles == &nearAndOwn;
                if (obstacles == &near && (clearOnly || clearAt(ink, near, 0)))
                    break;
                for (int d = 1; inkTop - d >= top || inkTop + d <= lowest; ++d) {
                    if (inkTop + d <= lowest && clearAt(ink, *obstacles, d)) {
                        shift = d;
                        break;
                    }
                    if (inkTop - d >= top && clearAt(ink, *obstacles, -d)) {
                        shift = -d;
                        break;
                    }
                }
                if (shift != 0)
                    break;
            }
            clearOfOwn = clearOfOwn && shift != 0;
        }
        if (clearOnly && !clearOfOwn)
            return std::nullopt;
        return shift == 0 ? heading : heading.shifted(shift);
    };
    // The headings placed, painted once all have their places.
    QList<Heading> placedHeadings;
    const auto commit = [&](const Heading &heading) {
        placedHeadings << heading;
        const QList<QRectF> ink = heading.ink();
        taken << ink;
        drawn << ink;
    };
    const auto draw = [&](const Heading &heading, qreal lowest, const QList<QRectF> &marks,
                          const QList<QRectF> &own, bool clearOnly = false,
                          const QList<QRectF> &others = {}) {
        const std::optional<Heading> placed = find(heading, lowest, marks, own, clearOnly, others);
        if (placed)
            commit(*placed);
        return placed.has_value();
    };
    const auto headingText = [&](const Line &line) {
        return line.takeNumber < 2 ? line.slate
                                   : QStringLiteral("%1:%2").arg(line.slate).arg(line.takeNumber);
    };
    // What a line's own heading keeps off besides the text and the headings: the other lines' strokes and
    // marks, and the margins' columns of action notes and dialogue changes, which are drawn afterwards.
    const qreal W = paperSize().width();
    QList<QRectF> columns;
    if (page.notesShown)
        columns << QRectF(17, page.top + 49, page.noteColumnRight - 16, paperSize().height());
    if (page.changesShown)
        columns << QRectF(W - 101, page.top + 19, 92, paperSize().height());
    const auto keptOff = [&](const LineOnPage &entry) {
        QList<QRectF> others = columns;
        for (const auto &slot : slots)
            for (int index : slot)
                if (&entries[size_t(index)] != &entry)
                    others << entries[size_t(index)].ink;
        return others;
    };
    // A heading whose shot look or camera body finds no room under its slate where the line puts it (a
    // line from the page's first paragraph, or beside neighbours standing close): the text wrapped in
    // another width, under its slate with the two moved as one, or beside its line's start, right or left
    // of it, from its slate down. The nearest clear place wins, its width as near the column's as may be.
    // With `withSlate` false the slate is where the line's own heading would stand, only to go by: the
    // line's text goes under a heading its line shares, and the place found holds that text alone.
    const auto labelApart = [&](const Heading &heading, const LineOnPage &entry, const QList<QRectF> &others,
                                bool withSlate = true) -> std::optional<Heading> {
        const HeadingText &slate = heading.texts.first();
        const HeadingText &label = heading.texts.last();
        const qreal x = entry.lineAt;
        const qreal reach = 130;
        QList<QRectF> obstacles;
        for (const QList<QRectF> *written : {static_cast<const QList<QRectF> *>(&taken), &others, &entry.ink})
            for (const QRectF &box : *written)
                if (box.right() > x - reach && box.left() < x + reach)
                    obstacles << box;
        const qreal lowest = std::min(qreal(entry.bottom), bottom);
        QList<qreal> columnsAt;
        for (const auto &slot : slots)
            for (int index : slot)
                columnsAt << qreal(entries[size_t(index)].lineAt);
        const auto clear = [&](const QList<QRectF> &ink) {
            for (const QRectF &box : ink) {
                if (box.top() < top + 2 || box.bottom() > bottom || box.left() < 20 || box.right() > W - 20)
                    return false;
                for (const QRectF &other : std::as_const(obstacles))
                    if (box.intersects(other))
                        return false;
            }
            return true;
        };
        Heading slateAlone;
        slateAlone.texts << slate;
        const std::optional<Heading> slatePlaced =
            withSlate ? find(slateAlone, qreal(entry.bottom), entry.startMarks, entry.ink, true, others)
                      : std::optional<Heading>(slateAlone);
        const qreal under = label.box.y() - slate.box.y();
        std::optional<Heading> best;
        qreal bestCost = std::numeric_limits<qreal>::max();
        const qreal room = label.box.width();
        for (const qreal width : {room, 16.0, 14.0, 12.0, 32.0, 40.0, 52.0, 64.0, 80.0, 100.0}) {
            HeadingText text = ReportScriptPage::headingText(QRectF(0, 0, width, 18), label.text,
                                                             fitText(label.text, 8, width).size);
            // (a width that breaks a word reads worse than a wider one)
            bool breaksAWord = false;
            for (qsizetype i = 0; i + 1 < text.lines.size(); ++i) {
                const QString &line = text.lines.at(i);
                const QString &next = text.lines.at(i + 1);
                if (!line.isEmpty() && !next.isEmpty() && !line.back().isSpace() &&
                    line.back() != QLatin1Char('-') && !next.front().isSpace())
                    breaksAWord = true;
            }
            const qreal widthCost = std::abs(width - room) / 4 + (breaksAWord ? 16 : 0);
            if (widthCost >= bestCost)
                continue;
            const qreal height = textHeight(text);
            qreal widest = 0;
            for (const qreal w : std::as_const(text.widths))
                widest = std::max(widest, w);
            const auto made = [&](const HeadingText &above, qreal left, qreal y) {
                Heading candidate;
                if (withSlate)
                    candidate.texts << above;
                candidate.texts << text;
                candidate.texts.last().box.moveTo(left, y);
                return candidate;
            };
            // Under the slate, centred on the line as far as the paper's clear edges let it, the two moved
            // up or down as one (within reach of the line's start: further down it stands on the line).
            const qreal centred =
                std::clamp(x - width / 2, 20 - (width - widest) / 2, W - 20 - widest - (width - widest) / 2);
            for (qreal d = 0; widthCost + d < bestCost && d <= 120; ++d) {
                bool within = false;
                for (const qreal dy : {-d, d}) {
                    HeadingText moved = slate;
                    moved.box.translate(0, dy);
                    if (moved.box.top() < top || moved.box.y() + under + height > lowest)
                        continue;
                    within = true;
                    const Heading candidate = made(moved, centred, moved.box.y() + under);
                    if (clear(candidate.ink())) {
                        best = candidate;
                        bestCost = widthCost + d;
                        break;
                    }
                }
                if (!within)
                    break;
            }
            // Beside the line's start, right or left of its strokes, from beside the slate where it stands
            // alone down, or as near it as the neighbouring lines let it; failing both, in its column under
            // the line's end.
            if (!slatePlaced)
                continue;
            for (qreal d = 0; 40 + widthCost + d < bestCost && entry.bottom + 5 + d + height <= bottom; ++d) {
                const Heading candidate =
                    made(slatePlaced->texts.first(), centred, qreal(entry.bottom) + 5 + d);
                if (clear(candidate.ink())) {
                    best = candidate;
                    bestCost = 40 + widthCost + d;
                    break;
                }
            }
            const HeadingText &placed = slatePlaced->texts.first();
            const QList<QRectF> slateInk = withSlate ? slatePlaced->ink() : QList<QRectF>();
            const qreal from = placed.box.y();
            for (qreal away = 0; away <= 60; away += 4)
                for (const qreal side : {1.0, -1.0}) {
                    const qreal cost = 6 + widthCost + away / 2;
                    if (cost >= bestCost)
                        break;
                    const qreal inkLeft = side > 0 ? x + 6.5 + away : x - 6.5 - away - widest;
                    if (inkLeft < 20 || inkLeft + widest > W - 20)
                        continue;
                    // Nearer its own line than any other: no other line's column between the two.
                    const qreal far = side > 0 ? inkLeft + widest : inkLeft;
                    if (std::any_of(columnsAt.cbegin(), columnsAt.cend(), [&](qreal other) {
                            return other != x && (other - x) * side > 0 && (far - other) * side > -6.5;
                        }))
                        continue;
                    const qreal left = inkLeft - (width - widest) / 2;
                    // (what stands in its way at its side of the line)
                    QList<QRectF> inWay;
                    for (const QList<QRectF> *in :
                         {static_cast<const QList<QRectF> *>(&obstacles), &slateInk})
                        for (const QRectF &box : *in)
                            if (box.right() > inkLeft && box.left() < inkLeft + widest)
                                inWay << box;
                    std::swap(obstacles, inWay);
                    for (qreal d = 0; cost + d < bestCost && from + d + height <= lowest; ++d) {
                        const Heading candidate = made(placed, left, from + d);
                        if (clear(candidate.ink())) {
                            best = candidate;
                            bestCost = cost + d;
                            break;
                        }
                    }
                    std::swap(obstacles, inWay);
                }
        }
        return best;
    };
    // The entries whose own heading found no place clear of everything, in the attempt being made.
    QList<const LineOnPage *> unplaced;
    const auto ownHeading = [&](LineOnPage &entry) {
        const Line &line = lines_[size_t(entry.line)];
        const Heading heading = slateHeading(headingText(line), line.shotLookDescription, entry.startY,
                                             entry.lineAt, line.cameraTypeDescription);
        const QList<QRectF> others = keptOff(entry);
        if (draw(heading, qreal(entry.bottom), entry.startMarks, entry.ink, true, others))
            return;
        if (heading.texts.size() == 2)
            if (const std::optional<Heading> apart = labelApart(heading, entry, others)) {
                commit(*apart);
                return;
            }
        unplaced << &entry;
        // Only where no place on the page holds the whole shot look or camera body, it keeps the lines
        // that fit in its column, the last ending in "…".
        if (heading.texts.size() == 2)
            for (qsizetype keep = heading.texts.last().lines.size() - 1; keep >= 1; --keep) {
                Heading cut = heading;
                HeadingText &text = cut.texts.last();
                const QFont font = ReportPageFrame::systemFont(text.size);
                text.lines = text.lines.mid(0, keep);
                text.widths = text.widths.mid(0, keep);
                text.lines.last() = QFontMetricsF(font).elidedText(text.lines.last() + QChar(0x2026),
                                                                   Qt::ElideRight, text.box.width() - 1);
                if (!text.lines.last().endsWith(QChar(0x2026)))
                    text.lines.last() += QChar(0x2026);
                text.widths.last() = ReportPageFrame::textAdvance(text.lines.last(), font);
                if (draw(cut, qreal(entry.bottom), entry.startMarks, entry.ink, true))
                    return;
            }
        draw(heading, qreal(entry.bottom), entry.startMarks, entry.ink);
    };
    // Places every line's heading, those of `first` before the others (each on its own then).
    const auto placeHeadings = [&](const QList<const LineOnPage *> &first) {
        for (const LineOnPage *entry : first)
            ownHeading(entries[size_t(entry - entries.data())]);
        const auto placedFirst = [&](int index) { return first.contains(&entries[size_t(index)]); };
        if (!settings_.camerasShareSlateHeading) {
            for (const auto &slot : slots)
                for (int index : slot)
                    if (!placedFirst(index))
                        ownHeading(entries[size_t(index)]);
            return;
        }
        // Lines share a heading when their headings read alike: a slate's take 3 and its take 1 do not.
        const auto headingOf = [&](int index) {
            return headingText(lines_[size_t(entries[size_t(index)].line)]);
        };
        QStringList slates;
        for (const auto &slot : slots)
            for (int index : slot)
                if (!slates.contains(headingOf(index)))
                    slates << headingOf(index);
        for (const QString &slate : std::as_const(slates)) {
            QList<int> group;
            int lastSlot = -2;
            for (int s = 0; s < slots.size(); ++s) {
                if (!group.isEmpty() && s != lastSlot + 1)
                    break;
                for (int index : slots.at(s))
                    if (headingOf(index) == slate && !placedFirst(index)) {
                        group << index;
                        lastSlot = s;
                        break;
                    }
            }
            if (group.size() >= 2) {
                // The shared heading and the texts under it move as one.
                const float fromX = entries[size_t(group.first())].lineAt - 4;
                const float toX = entries[size_t(group.last())].lineAt + 4;
                float y = 100000;
                qreal lowest = std::numeric_limits<qreal>::max();
                QList<QRectF> marks;
                QList<QRectF> own;
                Heading under;
                for (int index : std::as_const(group)) {
                    LineOnPage &entry = entries[size_t(index)];
                    y = std::min(y, entry.startY);
                    lowest = std::min(lowest, qreal(entry.bottom));
                    marks << entry.startMarks;
                    own << entry.ink;
                    entry.slateDrawn = true;
                    if (settings_.showShotLookOnCameraLines || settings_.showCameraBodyOnCameraLines) {
                        const Line &line = lines_[size_t(entry.line)];
                        under.texts << shotLookCameraBodyUnderSlate(line.shotLookDescription, entry.startY,
                                                                    entry.lineAt, line.cameraTypeDescription)
                                           .texts;
                    }
                }
                Heading shared = combinedSlateHeading(slate, y, fromX, toX);
                const Heading sharedAlone = shared;
                shared.texts = under.texts + shared.texts;
                // Kept off: the lines of the page not in the group, and the margins' columns.
                QList<QRectF> others = columns;
                for (const auto &slot : slots)
                    for (int index : slot)
                        if (!group.contains(index))
                            others << entries[size_t(index)].ink;
                // (texts of neighbouring lines wider than the lines stand apart meet)
                bool textsMeet = false;
                for (qsizetype i = 0; i < under.texts.size() && !textsMeet; ++i)
                    for (qsizetype j = i + 1; j < under.texts.size() && !textsMeet; ++j) {
                        Heading a;
                        a.texts << under.texts.at(i);
                        Heading b;
                        b.texts << under.texts.at(j);
                        for (const QRectF &one : a.ink())
                            for (const QRectF &other : b.ink())
                                textsMeet = textsMeet || one.intersects(other);
                    }
                if (textsMeet || !draw(shared, lowest, marks, own, true, others)) {
                    // Texts under the shared heading that find no room there (long camera bodies): the
                    // heading alone, and each line's text in a place of its own by its line.
                    if (under.texts.isEmpty() || !draw(sharedAlone, lowest, marks, own, true, others)) {
                        draw(shared, lowest, marks, own);
                    } else {
                        for (int index : std::as_const(group)) {
                            LineOnPage &entry = entries[size_t(index)];
                            const Line &line = lines_[size_t(entry.line)];
                            const Heading heading =
                                slateHeading(headingText(line), line.shotLookDescription, entry.startY,
                                             entry.lineAt, line.cameraTypeDescription);
                            if (heading.texts.size() < 2)
                                continue;
                            if (const std::optional<Heading> apart =
                                    labelApart(heading, entry, keptOff(entry), false)) {
                                commit(*apart);
                            } else {
                                unplaced << &entry;
                                Heading text;
                                text.texts << heading.texts.last();
                                draw(text, qreal(entry.bottom), entry.startMarks, entry.ink);
                            }
                        }
                    }
                }
            }
            for (const auto &slot : slots)
                for (int index : slot) {
                    LineOnPage &entry = entries[size_t(index)];
                    if (headingOf(index) == slate && !entry.slateDrawn && !placedFirst(index))
                        ownHeading(entry);
                }
        }
    };
    // The headings go in slot order. Where one finds no clear place after those before it took theirs (long
    // camera bodies of lines standing close), the page's headings are placed again with it first, as long
    // as that leaves fewer without a place.
    const QList<QRectF> takenBefore = taken;
    const QList<QRectF> drawnBefore = drawn;
    QList<const LineOnPage *> first;
    QList<Heading> best;
    QList<QRectF> bestTaken;
    qsizetype fewest = std::numeric_limits<qsizetype>::max();
    for (int attempt = 0; attempt < 4; ++attempt) {
        taken = takenBefore;
        drawn = drawnBefore;
        placedHeadings.clear();
        unplaced.clear();
        for (LineOnPage &entry : entries)
            entry.slateDrawn = false;
        placeHeadings(first);
        if (unplaced.size() < fewest) {
            fewest = unplaced.size();
            best = placedHeadings;
            bestTaken = drawn;
        }
        if (unplaced.isEmpty() || std::all_of(unplaced.cbegin(), unplaced.cend(),
                                              [&](const LineOnPage *e) { return first.contains(e); }))
            break;
        for (const LineOnPage *entry : std::as_const(unplaced))
            if (!first.contains(entry))
                first << entry;
    }
    drawn = bestTaken;
    for (const Heading &heading : std::as_const(best))
        drawHeading(painter, heading);
}

QList<QList<ReportScriptPage::CameraKeyEntry>>
ReportScriptPage::cameraKeyRows(const QStringList &cameraTypes) const
{
    RecordList<CameraType> types;
    for (const QString &uuid : cameraTypes)
        if (auto type = cameraTypes_.value(uuid))
            types << type;
    std::stable_sort(types.begin(), types.end(),
                     [](const auto &a, const auto &b) { return a->sortOrder() < b->sortOrder(); });
    const QFontMetricsF metrics(ReportPageFrame::systemFont(8));
    // Each entry is its label "title -" and a swatch 20 wide just right of it, entries 50 apart from the
    // title's end on. A label wider than the 14 points the swatch leaves it pushes its swatch and the entries
    // after it right, so no swatch is ever drawn over a name. Eight entries a row, fewer when their names
    // would take the row past the paper's 20 clear points at either side.
    QList<QList<CameraKeyEntry>> rows;
    qreal width = 0;
    for (const auto &type : std::as_const(types)) {
        CameraKeyEntry entry{QStringLiteral("%1 -").arg(type->title()), 0,
                             colorFromColorString(type->lineColor())};
        entry.labelWidth = std::max<qreal>(14, std::ceil(metrics.horizontalAdvance(entry.label)) + 1);
        if (!entry.fill.isValid())
            entry.fill = Qt::black;
        if (rows.isEmpty() || rows.last().size() == 8 ||
            (!rows.last().isEmpty() && width + entry.labelWidth + 36 > paperSize().width() - 40)) {
            rows.append(QList<CameraKeyEntry>());
            width = 75;
        }
        rows.last() << entry;
        width += entry.labelWidth + 36;
    }
    return rows;
}

void ReportScriptPage::drawCameraKey(QPainter &painter, const QStringList &cameraTypes, int page) const
{
    if (cameraTypes.isEmpty() || settings_.showCameraBodyOnCameraLines)
        return;
    const qreal H = paperSize().height();
    const qreal W = paperSize().width();
    const QFont font = ReportPageFrame::systemFont(8);
    const QList<QList<CameraKeyEntry>> rows = cameraKeyRows(cameraTypes);
    // The rows are centred as the widest of them.
    const auto rowWidth = [](const QList<CameraKeyEntry> &row) {
        qreal width = 75;
        for (const CameraKeyEntry &entry : row)
            width += entry.labelWidth + 36;
        return width;
    };
    qreal widest = 0;
    for (const auto &row : std::as_const(rows))
        widest = std::max(widest, rowWidth(row));
    // The key's rows stand above the production title, the last row 2 points clear of it.
    qreal y = (page + 1) * H - 20 - footTitleHeight() - kCameraKeyRow * qreal(rows.size());
    const qreal x0 = std::trunc(W * 0.5 - qint64(widest / 2));
    painter.save();
    setPainterFont(painter, font);
    painter.setPen(Qt::black);
    drawTextAtTopLeft(painter, QRectF(x0, y, 80, 12),
                      QStringLiteral("%1:").arg(localized(QStringLiteral("CAMERACOLORKEY"))));
    for (qsizetype r = 0; r < rows.size(); ++r, y += 14) {
        qreal x = x0 + 75;
        for (const CameraKeyEntry &entry : rows.at(r)) {
            painter.setPen(Qt::black);
            drawTextAtTopLeft(painter, QRectF(x, y, entry.labelWidth, 12), entry.label);
            const QRectF swatch(x + entry.labelWidth, y, 20, 12);
            painter.setPen(QPen(Qt::black, 1));
            painter.setBrush(entry.fill);
            painter.drawRect(swatch);
            painter.setBrush(Qt::NoBrush);
            x = swatch.right() + 16;
        }
    }
    painter.restore();
}
