#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// A linear first look at an XML document's shape, fed in pieces as they arrive: counts start tags,
// attributes and nesting, and stops at the first piece that passes a bound. It checks no well-formedness
// (the real reader comes after it); it is there so that a document whose shape alone would cost a reader
// too much (QXmlStreamReader's work grows with the square of the attributes on one element) is refused before
// any reader sees it.
class XmlShapeCheck {
public:
    struct Limits {
        qint64 maxElements = 1024;
        int maxAttributesPerElement = 32;
        qint64 maxAttributes = 4096;
        int maxDepth = 32;
        // A document type declaration (and with it any entity declaration).
        bool allowDoctype = false;
    };

    explicit XmlShapeCheck(const Limits &limits) : limits_(limits) {}

    // False once the document has passed a bound; the rest is then not looked at.
    bool feed(QByteArrayView bytes);
    bool refused() const { return !refusal_.isEmpty(); }
    // What was passed, for a message: empty while within the bounds.
    QString refusal() const { return refusal_; }

    qint64 elements() const { return elements_; }
    qint64 attributes() const { return attributes_; }

    // The whole document at once.
    static QString refusalFor(QByteArrayView document, const Limits &limits);

    // How many characters the document's text comes to once every reference to an entity declared in its
    // internal subset is replaced by what it stands for, counted without expanding anything (a reader such as
    // QXmlStreamReader bounds each entity but not their sum: a few kilobytes of references can stand for
    // gigabytes). -1 when that cannot be told safely: an entity that refers to itself, a parameter entity.
    static qint64 expandedLength(QByteArrayView document);

private:
    enum class State {
        Text,
        Open,        // after '<'
        Bang,        // after "<!"
        BangDash,    // after "<!-"
        Comment,     // until "-->"
        Cdata,       // until "]]>"
        Instruction, // until "?>"
        StartTag,    // inside a start tag, outside any value
        Value,       // inside a quoted attribute value
        EndTag,      // until '>'
        Declaration, // "<!DOCTYPE" and the like, until '>'
    };

    void refuse(const QString &what);
    void startElement();

    Limits limits_;
    State state_ = State::Text;
    char quote_ = 0;
    char last_ = 0;
    char beforeLast_ = 0;
    int tagAttributes_ = 0;
    int depth_ = 0;
    qint64 elements_ = 0;
    qint64 attributes_ = 0;
    QString refusal_;
};
