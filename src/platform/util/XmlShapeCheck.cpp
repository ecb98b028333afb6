#include "platform/util/XmlShapeCheck.h"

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
                ++attributes_;
                if (++tagAttributes_ > limits_.maxAttributesPerElement)
                    refuse(QStringLiteral("more than %1 attributes on one element")
                               .arg(limits_.maxAttributesPerElement));
                else if (attributes_ > limits_.maxAttributes)
                    refuse(QStringLiteral("more than %1 attributes").arg(limits_.maxAttributes));
            } else if (c == '>') {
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
                if (depth_ > 0)
                    --depth_;
                state_ = State::Text;
            }
            break;
        }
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
