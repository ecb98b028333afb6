#pragma once

#include <QList>
#include <QRectF>
#include <QString>

// The parse result every screenplay parser produces, free of widgets and records: the import writes it into
// the production, the preview shows it.

// Paragraph kinds of a parsed script, as the import stores them in ScriptPart.partType.
namespace ScriptPartKind {
constexpr int SceneHeading = 1;
constexpr int Action = 2;
constexpr int Dialogue = 3;
constexpr int Transition = 4;
constexpr int DualDialogue = 5; // dialogue set side by side with the neighbouring kind-5 part
constexpr int ActMarker = 6;
constexpr int General = 8;
// A speech: dialogue, alone or set side by side.
constexpr bool isSpeech(qint64 kind)
{
    return kind == Dialogue || kind == DualDialogue;
}
// The speaker of a cue: the cue without its extensions, e.g. "JOHN" of "JOHN (CONT'D)".
inline QString speakerOf(const QString &cue)
{
    const qsizetype paren = cue.indexOf(u'(');
    return (paren >= 0 ? cue.left(paren) : cue).trimmed();
}
// The cue over the rest of a speech that a page broke, as writers' programs print it: "JOHN (CONT'D)" of
// "JOHN" or "JOHN (V.O.)".
inline QString continuedCue(const QString &cue)
{
    return speakerOf(cue) + QStringLiteral(" (CONT'D)");
}
} // namespace ScriptPartKind

// Paragraph format codes of ParsedElement.elementType: the part kinds above, and the character cue.
namespace ScriptElementCode {
constexpr int SceneHeading = 1;
constexpr int Action = 2;
constexpr int Dialogue = 3;
constexpr int Transition = 4;
constexpr int General = 8;
constexpr int Character = 13;
} // namespace ScriptElementCode

struct ParsedScene {
    QString sceneNumber;
    qint64 sceneID = 0; // links the scene's paragraphs (ParsedScriptPart.sceneID)
    qint64 sortOrder = 0;
    QString act;
    qint64 scriptPageNumber = 0;
    int includedFlag = 1; // 0 for an omitted scene
    QString slug;
    bool hasHeading = true;

    bool operator==(const ParsedScene &) const = default;
};

struct ParsedScriptPart {
    qint64 sceneID = 0; // 0: before the first scene heading
    qint64 pageNumber = 0;
    qint64 pageOrder = 0;    // 1, 2, 3 ... within its page
    int partType = 0;        // ScriptPartKind
    QString scriptText;      // lines of a speech (parentheticals, dialogue) are separated by "\n"
    QString character;       // the cue of a dialogue part, extensions included
    qint64 scriptPartID = 0; // the paragraph's place in the parse, 1, 2, 3 ...: its key until it is stored
    QString dialogueNumber;  // a speech's number as printed; empty when it has none
    qint64 lines = 0;        // the lines it took on its page, where the parser measured them
    qint64 height = 0;       // points
    QRectF reportRect;       // where it was printed on its page, in points

    bool operator==(const ParsedScriptPart &) const = default;
};

// Gives the paragraphs of a finished parse their keys, 1, 2, 3 ... in order.
inline void numberParsedScriptParts(QList<ParsedScriptPart> &parts)
{
    qint64 id = 0;
    for (ParsedScriptPart &part : parts) {
        part.scriptPartID = ++id;
    }
}

// One paragraph format of the screenplay; positions in points from the left page edge.
struct ParsedElement {
    int elementType = 0; // ScriptElementCode
    double leftIndent = 0;
    double maxRightPosition = 0;
    double spaceBefore = 0; // points

    bool operator==(const ParsedElement &) const = default;
};

struct ParsedScript {
    QList<ParsedScene> scenes;
    QList<ParsedScriptPart> scriptParts;
    QList<ParsedElement> elements;
    QString waterMark;
    qint64 fullPagesCount = 0;
    QList<qint64> endOfActPages;

    bool operator==(const ParsedScript &) const = default;
};

// Result codes the parsers report at their end.
// The longest a parser reads before it gives up on a file (UnreadableFile): far longer than any screenplay
// takes, so only a file built to be slow reaches it.
constexpr qint64 ParseTimeBudgetMs = 120000;

namespace ParseResultCode {
constexpr qint64 Success = 0;
constexpr qint64 UnreadableFile = -10000; // not readable as a screenplay of the kind
constexpr qint64 NotAPDF = -10001;
constexpr qint64 PDFLocked = -10002;        // a password is needed and none was given
constexpr qint64 NoPages = -10003;          // no page to read from the starting page on
constexpr qint64 NoSceneNumbers = -10004;   // scene headings without numbers
constexpr qint64 PDFWrongPassword = -10005; // a password was given and does not open it
constexpr qint64 NoText = -10006;           // the pages hold no text
} // namespace ParseResultCode
