#pragma once

#include "platform/data/Record.h"
#include "platform/util/parsers/ParsedScript.h"

#include <QRectF>

// One paragraph of a scene's script. partType: 1 scene heading, 2 action, 3 dialogue, 4 transition, 5
// dialogue set side by side, 8 general. dialogueNumber is text ("12A" is a number); the older whole-number
// column DialogueNumber is kept for older files and no longer written (its numbers are copied into the text
// once, when such a file is first opened).
#define SCRIPTPART_FIELDS(F)                                                                                 \
    F(Text, productionUUID, ProductionUUID)                                                                  \
    F(Text, sceneUUID, SceneUUID)                                                                            \
    F(Text, pageNumber, PageNumber)                                                                          \
    F(Integer, pageOrder, PageOrder)                                                                         \
    F(Integer, partType, PartType)                                                                           \
    F(Text, scriptText, ScriptText)                                                                          \
    F(Text, character, Character)                                                                            \
    F(Text, characterOnly, CharacterOnly)                                                                    \
    F(Real, leftIndent, LeftIndent)                                                                          \
    F(Real, rightIndent, RightIndent)                                                                        \
    F(Integer, lines, Lines)                                                                                 \
    F(RetiredInteger, wholeDialogueNumber, DialogueNumber)                                                   \
    F(Text, dialogueNumberText, DialogueNumberText)

class ScriptPart : public Record {
    KORVANE_RECORD(ScriptPart, scriptPartUUID, ScriptPartUUID, SCRIPTPART_FIELDS)
public:
    // The dialogue number as text, empty when the part has none.
    QString dialogueNumber() const { return dialogueNumberText(); }
    void setDialogueNumber(const QString &number) { setDialogueNumberText(number); }
    // Set on a new part once it has taken over a predecessor's UUID (kept in memory only).
    bool matchFound = false;
    // Where a parse found the paragraph on its printed page (points), for a part not yet stored; kept in
    // memory only.
    double height() const { return height_; }
    void setHeight(double height) { height_ = height; }
    QRectF reportRect() const { return reportRect_; }
    void setReportRect(const QRectF &rect) { reportRect_ = rect; }
    // Whether this speech is the rest of `before`'s, which the page broke: `before` is the part just before
    // it in its scene, a speech on an earlier page, and both are of the same speaker (the cues without their
    // extensions, "(CONT'D)" among them).
    bool continuesSpeechOf(const ScriptPart &before) const
    {
        const auto speaker = [](const QString &cue) { return ScriptPartKind::speakerOf(cue).toUpper(); };
        return partType() == 3 && before.partType() == 3 && sceneUUID() == before.sceneUUID() &&
               pageNumber() != before.pageNumber() && !speaker(before.character()).isEmpty() &&
               speaker(character()) == speaker(before.character());
    }
    // Whether this part is the rest of the paragraph `before`, the part just before it in its scene, which
    // the page broke: the rest of a speech, or action at the head of a page that goes on from action at the
    // foot of the page before. (Two paragraphs of action on either side of a page break read so too: the
    // import then counts no blank line between them, and reads them as one when it compares two versions
    // of a scene.)
    bool continuesPartOf(const ScriptPart &before) const
    {
        return continuesSpeechOf(before) ||
               (partType() == ScriptPartKind::Action && before.partType() == ScriptPartKind::Action &&
                sceneUUID() == before.sceneUUID() && pageNumber() != before.pageNumber());
    }
    // Copies this part's fields into another part (the part of a new scene version).
    void copyFromScriptPart(const std::shared_ptr<ScriptPart> &target) const { copyFieldsTo(*target); }

private:
    double height_ = 0;
    QRectF reportRect_;
};
