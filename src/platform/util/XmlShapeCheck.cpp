/*
 * Scans XML one byte at a time to bound its shape, and separately works out how long a document
 * grows once its entities are replaced. The scan is a small state machine that keeps no text, only
 * counters, the state and the last two bytes, so its memory does not grow with the document. The
 * first bound passed sets a refusal, which stops this and all later feeding. The length count does
 * not use the scan's state; it reads the whole document and sums lengths through the entities'
 * references to one another.
 */
#include "platform/util/XmlShapeCheck.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <functional>

// Keeps the first reason, so the message names the bound that was passed first.
void XmlShapeCheck::refuse(const QString &what)
{
    if (refusal_.isEmpty())
        refusal_ = what;
}

void XmlShapeCheck::startElement()
{
    ++elements_;
    tagAttributes_ = 0;
    if (elements_ > limits_.maxElements)
        refuse(QStringLiteral("more than %1 elements").arg(limits_.maxElements));
}

// Pieces may be cut anywhere, even inside a tag or a value, since everything the scan needs stays
// in members. An element a with b="1=2" and c='3' that closes itself counts as one element and two
// attributes, and depth_ ends where it began.
bool XmlShapeCheck::feed(QByteArrayView bytes)
{
    for (qsizetype i = 0; i < bytes.size() && refusal_.isEmpty(); ++i) {
        const char c = bytes[i];
        switch (state_) {
        case State::Text:
            if (c == '<')
                state_ = State::Open;
            break;
        case State::Open:
            if (c == '!') {
                state_ = State::Bang;
            } else if (c == '?') {
                state_ = State::Instruction;
            } else if (c == '/') {
                state_ = State::EndTag;
            } else {
                startElement();
                state_ = State::StartTag;
                // Counted before it is known whether the element is empty, so an empty element one
                // level too deep is refused as well.
                if (++depth_ > limits_.maxDepth)
                    refuse(QStringLiteral("nesting deeper than %1").arg(limits_.maxDepth));
            }
            break;
        case State::Bang:
            if (c == '-') {
                state_ = State::BangDash;
            } else if (c == '[') {
                state_ = State::Cdata;
            } else if (!limits_.allowDoctype) {
                refuse(QStringLiteral("a document type declaration"));
            } else {
                // A declaration, up to its first '>' (each declaration of an internal subset is met
                // the same way; the real reader judges the rest).
                state_ = State::Declaration;
            }
            break;
        case State::BangDash:
            state_ = c == '-' ? State::Comment : State::Text;
            break;
        case State::Comment:
            if (c == '>' && last_ == '-' && beforeLast_ == '-')
                state_ = State::Text;
            break;
        case State::Cdata:
            if (c == '>' && last_ == ']' && beforeLast_ == ']')
                state_ = State::Text;
            break;
        case State::Instruction:
            if (c == '>' && last_ == '?')
                state_ = State::Text;
            break;
        case State::StartTag:
            if (c == '"' || c == '\'') {
                quote_ = c;
                state_ = State::Value;
            } else if (c == '=') {
                // Each equals sign outside quotes stands for one attribute; those inside a value
                // are passed over in the Value state. The count is checked here, so a tag with too
                // many attributes is refused before its end is reached.
                ++attributes_;
                if (++tagAttributes_ > limits_.maxAttributesPerElement)
                    refuse(QStringLiteral("more than %1 attributes on one element")
                               .arg(limits_.maxAttributesPerElement));
                else if (attributes_ > limits_.maxAttributes)
                    refuse(QStringLiteral("more than %1 attributes").arg(limits_.maxAttributes));
            } else if (c == '>') {
                // The byte just before decides, so a slash inside a quoted value cannot close the
                // element: the closing quote comes after it.
                if (last_ == '/')
                    --depth_; // empty element: opens and closes
                state_ = State::Text;
            }
            break;
        case State::Value:
            if (c == quote_)
                state_ = State::StartTag;
            break;
        case State::Declaration:
            if (c == '>')
                state_ = State::Text;
            break;
        case State::EndTag:
            if (c == '>') {
                // A stray end tag leaves the depth at 0; a negative depth would let later nesting
                // go deeper than the bound.
                if (depth_ > 0)
                    --depth_;
                state_ = State::Text;
            }
            break;
        }
        // Carried over to the next call, so that an ending such as "]]>" split between two pieces
        // is still found.
        beforeLast_ = last_;
        last_ = c;
    }
    return refusal_.isEmpty();
}

QString XmlShapeCheck::refusalFor(QByteArrayView document, const Limits &limits)
{
    XmlShapeCheck check(limits);
    check.feed(document);
    return check.refusal();
}

namespace {

// The entity references in `text` ("&name;"), character references and the predefined five left out.
QList<QByteArray> entityReferences(QByteArrayView text)
{
    static const QSet<QByteArray> predefined{"amp", "lt", "gt", "quot", "apos"};
    QList<QByteArray> names;
    for (qsizetype at = text.indexOf('&'); at >= 0; at = text.indexOf('&', at + 1)) {
        qsizetype end = at + 1;
        while (end < text.size() && end - at <= 256 && text[end] != ';' && text[end] != '&' &&
               text[end] != '<')
            ++end;
        if (end >= text.size() || text[end] != ';' || end == at + 1 || text[at + 1] == '#')
            continue;
        const QByteArray name = text.sliced(at + 1, end - at - 1).toByteArray();
        if (!predefined.contains(name))
            names.append(name);
    }
    return names;
}

} // namespace

// Starts from the document's own size, declarations included, and for each reference after the
// internal subset adds the entity's full length and takes away the reference itself, which is the
// name plus 2 for '&' and ';'.
qint64 XmlShapeCheck::expandedLength(QByteArrayView document)
{
    const qsizetype doctype = document.indexOf("<!DOCTYPE");
    if (doctype < 0)
        return document.size();
    const qsizetype open = document.indexOf('[', doctype);
    const qsizetype declarationEnd = document.indexOf('>', doctype);
    // A '[' that comes after the first '>' belongs to the content, not to the declaration.
    if (open < 0 || (declarationEnd >= 0 && declarationEnd < open))
        return document.size(); // no internal subset: nothing declared to expand
    const qsizetype close = document.indexOf("]", open);
    if (close < 0)
        return -1;
    const QByteArray subset = document.sliced(open, close - open).toByteArray();
    if (subset.contains("<!ENTITY %"))
        return -1;
    // General entities with a literal value; an external one (SYSTEM, PUBLIC) is never fetched, so stands for
    // nothing.
    static const QRegularExpression declaration(
        QStringLiteral("<!ENTITY\\s+([^\\s%\"']+)\\s+(?:\"([^\"]*)\"|'([^']*)')"));
    // Names with their values as written, references inside them not yet replaced.
    QHash<QByteArray, QByteArray> values;
    for (auto it = declaration.globalMatch(QString::fromUtf8(subset)); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QByteArray name = m.captured(1).toUtf8();
        // Only one of the two quoted forms takes part in a match. An empty second group therefore
        // means a value in single quotes or an empty one, and the third group gives the right
        // result for both.
        if (!values.contains(name)) // the first declaration of a name holds
            values.insert(name, (m.capturedLength(2) > 0 ? m.captured(2) : m.captured(3)).toUtf8());
    }
    QHash<QByteArray, qint64> lengths;
    QSet<QByteArray> expanding;
    bool cyclic = false;
    constexpr qint64 Huge = qint64(1) << 50;
    // The full length of one entity, found by recursion through its value and remembered in
    // lengths, so that an entity referred to many times is worked out once. With a as "xxxx" and b
    // as "&a;&a;", b starts at 6 and each reference adds 4 - 1 - 2 = 1, which gives 8. An
    // undeclared name counts as 0.
    const std::function<qint64(const QByteArray &)> length = [&](const QByteArray &name) -> qint64 {
        if (const auto known = lengths.constFind(name); known != lengths.cend())
            return *known;
        const auto value = values.constFind(name);
        if (value == values.cend())
            return 0;
        // Meeting a name whose own count is still under way means it refers to itself, directly or
        // through others. The lengths remembered after that are too small, but cyclic makes the
        // final result -1 whatever they are.
        if (expanding.contains(name)) {
            cyclic = true;
            return 0;
        }
        expanding.insert(name);
        qint64 total = value->size();
        // The cap keeps the sum far from overflowing when each entity multiplies the one before; a
        // total that reaches it is a ceiling, not an exact length.
        for (const QByteArray &inner : entityReferences(*value))
            total = std::min(Huge, total + length(inner) - inner.size() - 2);
        expanding.remove(name);
        lengths.insert(name, total);
        return total;
    };
    qint64 total = document.size();
    for (const QByteArray &name : entityReferences(document.sliced(close)))
        total = std::min(Huge, total + length(name) - name.size() - 2);
    return cyclic ? -1 : total;
}
