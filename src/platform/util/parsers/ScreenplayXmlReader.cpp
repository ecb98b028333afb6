/*
 * Reads a screenplay's XML in two passes. The first walks the token stream with a stack of open
 * elements and collects a flat list of paragraphs, the format settings, the watermark and the
 * root's name and type. The second goes over those paragraphs in order and builds scenes, script
 * parts and page numbers, carrying the current page, scene, act and open speech from one paragraph
 * to the next. It runs only when the first pass ended without an error, and the stop callback is
 * polled in the first pass alone.
 */
#include "platform/util/parsers/ScreenplayXmlReader.h"

#include "platform/util/XmlShapeCheck.h"

#include <QXmlStreamReader>

#include <limits>

namespace {

// Shared by the shape check and the reader's own stack, so both refuse the same nesting: 200 open
// elements pass, one more ends the read.
constexpr int maxDepth = 200;

struct XmlParagraph {
    QString type;
    QString number;
    QString text;
    // 0 when the file states no page. The second pass looks at it for headings only.
    qint64 scenePage = 0;
    bool startsNewPage = false;
    int dualGroup = 0; // 0 outside dual dialogue
};

// The order of the names is their priority: the first one present wins, even with an empty value.
// A missing attribute and an empty one both give an empty string.
QString attribute(const QXmlStreamAttributes &attributes, std::initializer_list<const char *> names)
{
    for (const char *name : names) {
        for (const QXmlStreamAttribute &a : attributes) {
            if (a.name().compare(QLatin1String(name), Qt::CaseInsensitive) == 0) {
                return a.value().toString();
            }
        }
    }
    return {};
}

bool isNamed(QStringView name, std::initializer_list<const char *> names)
{
    for (const char *n : names) {
        if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

// The leading whole number of a page label such as "12" or "12A"; 0 when there is none.
qint64 leadingNumber(const QString &text)
{
    qint64 value = 0;
    int digits = 0;
    for (QChar c : text.trimmed()) {
        // Stopping at nine digits keeps the value below a billion, so later page counting cannot
        // overflow. A label that starts with a letter, "A12", gives 0, which callers take as no
        // page.
        if (!c.isDigit() || digits >= 9) {
            break;
        }
        value = value * 10 + c.digitValue();
        ++digits;
    }
    return value;
}

// Types without a code give 0, and the caller still appends their format entry. This list is
// narrower than kindForType: "parenthetical" is 0 here but a speech line there.
int elementCodeForType(const QString &type)
{
    const QString t = type.trimmed().toLower();
    if (t == QLatin1String("scene heading")) {
        return ScriptElementCode::SceneHeading;
    }
    if (t == QLatin1String("action")) {
        return ScriptElementCode::Action;
    }
    if (t == QLatin1String("dialogue")) {
        return ScriptElementCode::Dialogue;
    }
    if (t == QLatin1String("transition")) {
        return ScriptElementCode::Transition;
    }
    if (t == QLatin1String("general")) {
        return ScriptElementCode::General;
    }
    if (t == QLatin1String("character")) {
        return ScriptElementCode::Character;
    }
    return 0;
}

// Cue opens a speech and SpeechLine fills it. NewAct and EndOfAct add no script part; they set the
// act of later scenes and the list of act-ending pages.
enum class Kind { Heading, Action, Cue, SpeechLine, Transition, General, NewAct, EndOfAct };

Kind kindForType(const QString &type)
{
    const QString t = type.trimmed().toLower();
    if (t == QLatin1String("scene heading") || t == QLatin1String("slugline") ||
        t == QLatin1String("scene heading (slug)")) {
        return Kind::Heading;
    }
    if (t == QLatin1String("action") || t == QLatin1String("shot")) {
        return Kind::Action;
    }
    if (t == QLatin1String("character") || t == QLatin1String("character name")) {
        return Kind::Cue;
    }
    if (t == QLatin1String("dialogue") || t == QLatin1String("parenthetical")) {
        return Kind::SpeechLine;
    }
    if (t == QLatin1String("transition")) {
        return Kind::Transition;
    }
    if (t == QLatin1String("new act") || t == QLatin1String("act break") || t == QLatin1String("act")) {
        return Kind::NewAct;
    }
    if (t == QLatin1String("end of act")) {
        return Kind::EndOfAct;
    }
    // An unknown or empty type becomes General, so its text stays in the script instead of being
    // dropped.
    return Kind::General;
}

// Every early return leaves ok false, so paragraphs collected before a stop or an error are not
// turned into a script. The root's name and type are handed on even then.
struct Reading {
    QList<XmlParagraph> paragraphs;
    QList<ParsedElement> elements;
    QString waterMark;
    QString rootName;
    QString documentType;
    bool ok = false;
};

// What a screenplay may be before it is read: its entities may come to no more text than four times the
// file (or 16 M characters), and no element carries more attributes than a screenplay's have.
bool withinReadingBudget(const QByteArray &data, const std::function<bool()> &stop)
{
    const qint64 expanded = XmlShapeCheck::expandedLength(data);
    // A negative length counts as a refusal. The 16 M floor governs files up to 4 MiB: a 1 MiB
    // file may expand to 16 M characters, a 10 MiB file to 40 M.
    if (expanded < 0 || expanded > std::max<qint64>(4 * qint64(data.size()), 16 * 1024 * 1024)) {
        return false;
    }
    XmlShapeCheck::Limits limits;
    // Total counts grow with the length of a script, so they are left open; depth and the
    // attributes of a single element do not, and are bounded.
    limits.maxElements = std::numeric_limits<qint64>::max();
    limits.maxAttributes = std::numeric_limits<qint64>::max();
    limits.maxAttributesPerElement = 256;
    limits.maxDepth = maxDepth;
    limits.allowDoctype = true;
    XmlShapeCheck shape(limits);
    constexpr qsizetype piece = 256 * 1024;
    // Feeding in pieces lets stop be polled between them. An empty file skips the loop and passes
    // here, then fails in the reader for want of a root element.
    for (qsizetype at = 0; at < data.size(); at += piece) {
        if ((stop && stop()) ||
            !shape.feed(QByteArrayView(data).sliced(at, std::min(piece, data.size() - at)))) {
            return false;
        }
    }
    return true;
}

Reading readParagraphs(const QByteArray &data, const std::function<bool()> &stop)
{
    Reading reading;
    if (!withinReadingBudget(data, stop)) {
        return reading;
    }
    QXmlStreamReader xml(data);
    xml.setNamespaceProcessing(false);
    xml.setEntityExpansionLimit(4096);

    struct Frame {
        QString name;
        // An index rather than a pointer, since the paragraph list may move its storage as it
        // grows.
        int paragraph = -1; // index of the paragraph this element opens
        bool excluded = false;
    };
    QList<Frame> stack;
    int dualGroups = 0;
    int currentDual = 0;
    bool pendingPageBreak = false;
    // -1 outside a format, which makes the ParagraphSpec of ordinary paragraphs pass without
    // effect.
    qsizetype currentElement = -1; // index in reading.elements of the open format
    bool inWatermark = false;

    auto nearestParagraph = [&]() -> int {
        // Searches from the innermost element outwards, so text and scene properties go to the
        // closest open paragraph; -1 when none is open.
        for (qsizetype i = stack.size() - 1; i >= 0; --i) {
            if (stack[i].paragraph >= 0) {
                return stack[i].paragraph;
            }
        }
        return -1;
    };

    // A paragraph inside another one counts only as part of dual dialogue.
    auto nestedOutsideDualDialogue = [&]() {
        // Whichever is met first on the way out decides. In Paragraph > DualDialogue > Paragraph
        // the inner one meets DualDialogue first and is kept; in Paragraph > SceneProperties >
        // Paragraph it meets the outer paragraph and is excluded.
        for (qsizetype i = stack.size() - 1; i >= 0; --i) {
            if (isNamed(stack[i].name, {"DualDialogue"})) {
                return false;
            }
            if (stack[i].paragraph >= 0) {
                return true;
            }
        }
        return false;
    };

    qint64 tokens = 0;
    while (!xml.atEnd()) {
        if (stop && ++tokens % 256 == 0 && stop()) {
            return reading;
        }
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (stack.size() >= maxDepth) {
                return reading;
            }
            const QStringView name = xml.name();
            Frame frame{name.toString()};
            // Exclusion passes down to everything inside, so a paragraph in a title page or a note
            // is skipped however deep it sits.
            frame.excluded = !stack.isEmpty() && stack.last().excluded;
            if (stack.isEmpty()) {
                reading.rootName = frame.name;
                reading.documentType = attribute(xml.attributes(), {"DocumentType"});
            } else if (isNamed(name, {"TitlePage", "HeaderAndFooter", "Header", "Footer", "ScriptNotes",
                                      "ScriptNote", "SmartType", "Notes", "Note", "Revisions"})) {
                frame.excluded = true;
            }
            if (!frame.excluded && isNamed(name, {"Paragraph", "Para"}) && nestedOutsideDualDialogue()) {
                frame.excluded = true; // e.g. the paragraphs of a heading's scene properties
            }
            if (!frame.excluded) {
                if (isNamed(name, {"Paragraph", "Para"})) {
                    XmlParagraph p;
                    p.type = attribute(xml.attributes(), {"Type", "Element", "Style"});
                    p.number = attribute(xml.attributes(), {"Number", "SceneNumber"}).trimmed();
                    // A page break is remembered until the next paragraph that is kept. The
                    // attribute and a pending break together, or several breaks in a row, still
                    // start one page.
                    p.startsNewPage =
                        attribute(xml.attributes(), {"StartsNewPage"}).compare("Yes", Qt::CaseInsensitive) ==
                            0 ||
                        pendingPageBreak;
                    p.scenePage = leadingNumber(attribute(xml.attributes(), {"Page"}));
                    p.dualGroup = currentDual;
                    pendingPageBreak = false;
                    frame.paragraph = int(reading.paragraphs.size());
                    reading.paragraphs.append(p);
                } else if (isNamed(name, {"DualDialogue"})) {
                    // Numbers start at 1, leaving 0 for no group, and are not reused, so two dual
                    // dialogues in succession stay apart.
                    currentDual = ++dualGroups;
                } else if (isNamed(name, {"PageBreak"})) {
                    pendingPageBreak = true;
                } else if (isNamed(name, {"SceneProperties"})) {
                    const int p = nearestParagraph();
                    const qint64 page = leadingNumber(attribute(xml.attributes(), {"Page"}));
                    // A page given here replaces the one from the paragraph's own attribute; a
                    // missing or unreadable one leaves that in place.
                    if (p >= 0 && page > 0) {
                        reading.paragraphs[p].scenePage = page;
                    }
                } else if (isNamed(name, {"ElementSettings"})) {
                    reading.elements.append(
                        ParsedElement{elementCodeForType(attribute(xml.attributes(), {"Type"}))});
                    currentElement = reading.elements.size() - 1;
                } else if (isNamed(name, {"ParagraphSpec"}) && currentElement >= 0) {
                    const QXmlStreamAttributes a = xml.attributes();
                    ParsedElement &element = reading.elements[currentElement];
                    // Indents in inches become points: 1.5 gives 108. A missing attribute reads as
                    // 0, and the space before is kept unscaled.
                    element.leftIndent = attribute(a, {"LeftIndent"}).toDouble() * 72.0;
                    element.maxRightPosition = attribute(a, {"RightIndent"}).toDouble() * 72.0;
                    element.spaceBefore = attribute(a, {"SpaceBefore"}).toDouble();
                } else if (isNamed(name, {"Watermarking", "Watermark"})) {
                    const QString text = attribute(xml.attributes(), {"Text"});
                    if (!text.isEmpty()) {
                        reading.waterMark = text;
                    }
                    inWatermark = true;
                }
            }
            // Excluded elements are pushed too, because each end tag takes one frame off; skipping
            // them would pair later end tags with the wrong frames.
            stack.append(frame);
        } else if (token == QXmlStreamReader::EndElement) {
            if (stack.isEmpty()) {
                return reading;
            }
            const Frame frame = stack.takeLast();
            if (isNamed(frame.name, {"DualDialogue"})) {
                currentDual = 0;
            } else if (isNamed(frame.name, {"ElementSettings"})) {
                currentElement = -1;
            } else if (isNamed(frame.name, {"Watermarking", "Watermark"})) {
                inWatermark = false;
            }
        } else if (token == QXmlStreamReader::Characters && !stack.isEmpty() && !stack.last().excluded) {
            // Text inside the element is added after what its Text attribute gave, and does not
            // reach a paragraph.
            if (inWatermark) {
                if (!xml.isWhitespace()) {
                    reading.waterMark += xml.text().toString().trimmed();
                }
                continue;
            }
            const int p = nearestParagraph();
            if (p < 0) {
                continue;
            }
            const Frame &top = stack.last();
            // Whitespace counts inside a Text element but not directly in the paragraph, where it
            // is the indentation between tags. Runs "He", " " and "runs" thus join as "He runs".
            // Text in deeper elements is passed over.
            const bool inText =
                isNamed(top.name, {"Text"}) && stack.size() >= 2 && stack[stack.size() - 2].paragraph == p;
            const bool ownText = top.paragraph == p && !xml.isWhitespace();
            if (inText || ownText) {
                reading.paragraphs[p].text += xml.text();
            }
        } else if (token == QXmlStreamReader::DTD) {
            // Entities declared here expand within the limit above; external ones are never fetched.
            continue;
        }
    }
    // The loop also ends on a parse error, so reaching the end does not by itself mean the
    // document was read whole.
    reading.ok = !xml.hasError() && !reading.rootName.isEmpty();
    return reading;
}

} // namespace

ScreenplayXml readScreenplayXml(const QByteArray &data,
                                const std::function<void(const QString &sceneNumber)> &willParseScene,
                                const std::function<bool()> &stop)
{
    ScreenplayXml out;
    Reading reading = readParagraphs(data, stop);
    out.rootName = reading.rootName;
    out.documentType = reading.documentType;
    if (!reading.ok) {
        return out;
    }
    ParsedScript &result = out.result;
    result.elements = reading.elements;
    result.waterMark = reading.waterMark;

    qint64 page = 1;
    qint64 pageOrder = 0;
    qint64 sceneID = 0;
    QString act;
    bool missingNumber = false;
    qsizetype speech = -1;       // index of the open speech part, -1 when none
    int speechDualGroup = 0;     // dual-dialogue group of the open speech
    bool speechHasLines = false; // the open speech has text after its cue

    // The offset is taken before the append, so it is the index of the page's first part. Parts on
    // pages 1, 1, 2 give offsets 0 and 2 and orders 1, 2, 1. Parts ahead of the first heading
    // carry scene 0.
    auto addPart = [&](int partType, const QString &text, const QString &character) {
        if (result.scriptParts.isEmpty() || result.scriptParts.last().pageNumber != page) {
            out.pageOffsets.append(result.scriptParts.size());
            pageOrder = 0;
        }
        result.scriptParts.append(ParsedScriptPart{sceneID, page, ++pageOrder, partType, text, character});
        out.originalPagesCount = std::max(out.originalPagesCount, page);
    };

    for (const XmlParagraph &p : std::as_const(reading.paragraphs)) {
        if (p.type.isEmpty() && p.text.trimmed().isEmpty()) {
            continue; // a container such as the one holding dual dialogue
        }
        // A page start before any part is ignored, or a script whose first paragraph asks for a
        // new page would begin on page 2.
        if (p.startsNewPage && !result.scriptParts.isEmpty()) {
            ++page;
        }
        const QString text = p.text.trimmed();
        const Kind kind = kindForType(p.type);
        if (kind != Kind::SpeechLine) {
            speech = -1;
        }
        switch (kind) {
        case Kind::Heading: {
            // The stated page replaces the running count, and later page starts go on from it:
            // counted 4, stated 6, next 7. It must come before the scene and its part are added,
            // as both take the page.
            if (p.scenePage > 0) {
                page = p.scenePage;
            }
            ++sceneID;
            // One heading without a number is enough to change the result code, though the scenes
            // and parts are still filled in.
            if (p.number.isEmpty()) {
                missingNumber = true;
            }
            if (willParseScene) {
                willParseScene(p.number);
            }
            const bool omitted = text.startsWith(QLatin1String("OMIT"), Qt::CaseInsensitive);
            result.scenes.append(
                ParsedScene{p.number, sceneID, sceneID, act, page, omitted ? 0 : 1, text, true});
            addPart(ScriptPartKind::SceneHeading, text, {});
            break;
        }
        case Kind::Action:
            addPart(ScriptPartKind::Action, text, {});
            break;
        case Kind::Transition:
            addPart(ScriptPartKind::Transition, text, {});
            break;
        case Kind::General:
            addPart(ScriptPartKind::General, text, {});
            break;
        case Kind::Cue:
            // The part starts with the speaker and no text; the speech lines that follow fill it,
            // and a cue without any stays as an empty speech.
            addPart(p.dualGroup ? ScriptPartKind::DualDialogue : ScriptPartKind::Dialogue, {}, text);
            speech = result.scriptParts.size() - 1;
            speechDualGroup = p.dualGroup;
            speechHasLines = false;
            break;
        case Kind::SpeechLine:
            // A line joins the open speech only within the same dual group and on the same page.
            // With cue "ANNA" on page 3 and the next line starting page 4, that line opens a new
            // part on page 4.
            if (speech < 0 || speechDualGroup != p.dualGroup ||
                result.scriptParts[speech].pageNumber != page) {
                // Dialogue without a cue of its own, or continued on a new page: a part of its own that keeps
                // the speaker of the speech it continues; the rest of a speech the page broke stands under
                // its speaker's cue with "(CONT'D)", as in a printed script.
                QString character = speech >= 0 ? result.scriptParts[speech].character : QString();
                if (speech >= 0 && result.scriptParts[speech].pageNumber != page && !character.isEmpty()) {
                    character = ScriptPartKind::continuedCue(character);
                }
                addPart(p.dualGroup ? ScriptPartKind::DualDialogue : ScriptPartKind::Dialogue, text,
                        character);
                // The new part becomes the open speech, so further lines on this page join it
                // instead of each making a part.
                speech = result.scriptParts.size() - 1;
                speechDualGroup = p.dualGroup;
            } else {
                QString &speechText = result.scriptParts[speech].scriptText;
                // Lines are parted by a newline, with none before the first: "(beat)" and "Hello."
                // become two lines of one text.
                speechText += (speechHasLines ? QStringLiteral("\n") : QString()) + text;
            }
            speechHasLines = true;
            break;
        case Kind::NewAct:
            // Holds for the scenes that follow until the next act replaces it; an end of act does
            // not clear it.
            act = text;
            break;
        case Kind::EndOfAct:
            if (result.endOfActPages.isEmpty() || result.endOfActPages.last() != page) {
                result.endOfActPages.append(page);
            }
            break;
        }
    }
    numberParsedScriptParts(result.scriptParts);
    // The highest page that holds a part, so page breaks after the last part add nothing.
    result.fullPagesCount = out.originalPagesCount;
    out.code = (missingNumber || result.scenes.isEmpty()) ? ParseResultCode::NoSceneNumbers
                                                          : ParseResultCode::Success;
    return out;
}
