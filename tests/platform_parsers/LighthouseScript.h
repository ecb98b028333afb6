#pragma once

#include "platform/util/parsers/PDFParsedScript.h"
#include "platform/util/parsers/ParsedScript.h"
#include "support/ScriptPdfWriter.h"

#include <QList>
#include <QString>

#include <gtest/gtest.h>

// "The Lighthouse Keeper", a two-page screenplay written for these tests. The same script is kept as
// screenplay XML (fixtures/scripts/lighthouse.fdx), as compressed screenplay XML (lighthouse.mmx, gzip of
// lighthouse-mmx.xml) and drawn as a PDF below; every format must give the values of this table, but that the
// PDF breaks Mara's speech in scene 2 over the page, and gives it as the page prints it (lighthousePdfParts).

struct ExpectedScene {
    QString number;
    QString heading;
    qint64 sortOrder;
    int includedFlag;
    qint64 page;
};

struct ExpectedPart {
    qint64 sceneID;
    qint64 page;
    int kind;
    QString character;
    QString text;
};

inline const QList<ExpectedScene> &lighthouseScenes()
{
    static const QList<ExpectedScene> scenes = {
        {"1", "INT. LIGHTHOUSE - NIGHT", 1, 1, 1},
        {"2", "EXT. LIGHTHOUSE GALLERY - CONTINUOUS", 2, 1, 1},
        {"3", "OMITTED", 3, 0, 2},
        {"4", "INT. KEEPER'S COTTAGE - DAY", 4, 1, 2},
    };
    return scenes;
}

inline const QList<ExpectedPart> &lighthouseParts()
{
    using namespace ScriptPartKind;
    static const QList<ExpectedPart> parts = {
        {0, 1, Action, "", "FADE IN:"},
        {1, 1, SceneHeading, "", "INT. LIGHTHOUSE - NIGHT"},
        {1, 1, Action, "", "Rain lashes the windows. MARA (60s) climbs the spiral stair, lantern in hand."},
        {1, 1, Dialogue, "MARA", "(breathless)\nForty-two steps. Every night forty-two steps."},
        {1, 1, Dialogue, "TOMAS (O.S.)", "You counted them again?"},
        {1, 1, Transition, "", "CUT TO:"},
        {2, 1, SceneHeading, "", "EXT. LIGHTHOUSE GALLERY - CONTINUOUS"},
        {2, 1, Action, "", "Wind. The lamp turns."},
        {2, 1, Dialogue, "MARA", "Tomas, the light is failing. Bring the spare wick."},
        {3, 2, SceneHeading, "", "OMITTED"},
        {4, 2, SceneHeading, "", "INT. KEEPER'S COTTAGE - DAY"},
        {4, 2, Action, "", "Tomas at the table."},
        {4, 2, DualDialogue, "TOMAS", "Now?"},
        {4, 2, DualDialogue, "MARA", "Now."},
        {4, 2, Transition, "", "FADE OUT."},
    };
    return parts;
}

// The parts as the PDF prints them: the speech that "(MORE)" breaks at the foot of page 1 goes on under
// "MARA (CONT'D)" at the head of page 2, a part of its own there.
inline const QList<ExpectedPart> &lighthousePdfParts()
{
    static const QList<ExpectedPart> parts = [] {
        QList<ExpectedPart> split = lighthouseParts();
        const qsizetype speech = 8;
        split[speech].text = QStringLiteral("Tomas, the light is failing.");
        split.insert(speech + 1,
                     ExpectedPart{2, 2, ScriptPartKind::Dialogue, "MARA (CONT'D)", "Bring the spare wick."});
        return split;
    }();
    return parts;
}

inline void expectScenes(const QList<ParsedScene> &scenes, const QList<ExpectedScene> &expected)
{
    ASSERT_EQ(scenes.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(scenes[i].sceneNumber, expected[i].number);
        EXPECT_EQ(scenes[i].slug, expected[i].heading);
        EXPECT_EQ(scenes[i].sortOrder, expected[i].sortOrder);
        EXPECT_EQ(scenes[i].sceneID, i + 1);
        EXPECT_EQ(scenes[i].includedFlag, expected[i].includedFlag);
        EXPECT_EQ(scenes[i].scriptPageNumber, expected[i].page);
        EXPECT_TRUE(scenes[i].hasHeading);
    }
}

inline void expectParts(const QList<ParsedScriptPart> &parts, const QList<ExpectedPart> &expected)
{
    ASSERT_EQ(parts.size(), expected.size());
    qint64 page = 0;
    qint64 order = 0;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(parts[i].sceneID, expected[i].sceneID);
        EXPECT_EQ(parts[i].pageNumber, expected[i].page);
        EXPECT_EQ(parts[i].partType, expected[i].kind);
        EXPECT_EQ(parts[i].character, expected[i].character);
        EXPECT_EQ(parts[i].scriptText, expected[i].text);
        EXPECT_EQ(parts[i].scriptPartID, i + 1) << "the paragraphs are keyed 1, 2, 3 ... in order";
        order = parts[i].pageNumber == page ? order + 1 : 1;
        page = parts[i].pageNumber;
        EXPECT_EQ(parts[i].pageOrder, order);
    }
}

// Paragraph formats, positions within the tolerance (points), spaces before exactly.
inline void expectElements(const QList<ParsedElement> &elements, const QList<ParsedElement> &expected,
                           double tolerance)
{
    ASSERT_EQ(elements.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(elements[i].elementType, expected[i].elementType);
        EXPECT_NEAR(elements[i].leftIndent, expected[i].leftIndent, tolerance);
        EXPECT_NEAR(elements[i].maxRightPosition, expected[i].maxRightPosition, tolerance);
        EXPECT_EQ(elements[i].spaceBefore, expected[i].spaceBefore);
    }
}

// The script as a screenwriting program prints it: scene numbers in both margins, a running header, the page
// number from page 2, "(MORE)" and "(CONT'D)" across the page break, "(CONTINUED)" and "CONTINUED:",
// revision marks, dual dialogue and a watermark.
inline ScriptPdfWriter lighthousePdf(bool withSceneNumbers = true)
{
    using namespace ScriptIndent;
    ScriptPdfWriter w;
    auto heading = [&](double row, const QString &number, const QString &text) {
        if (withSceneNumbers) {
            w.heading(row, number, text);
        } else {
            w.text(action, row, text);
        }
    };
    w.header(action, "Blue Revision").waterMark("MARA COPY");
    w.text(action, 0, "FADE IN:");
    heading(2, "1", "INT. LIGHTHOUSE - NIGHT");
    w.text(action, 4, "Rain lashes the windows. MARA (60s) climbs the spiral");
    w.text(action, 5, "stair, lantern in hand.");
    w.text(character, 7, "MARA").text(parenthetical, 8, "(breathless)");
    w.text(dialogue, 9, "Forty-two steps. Every night").text(dialogue, 10, "forty-two steps.");
    w.text(character, 12, "TOMAS (O.S.)").text(dialogue, 13, "You counted them again?");
    w.textRight(transitionRight, 15, "CUT TO:");
    heading(17, "2", "EXT. LIGHTHOUSE GALLERY - CONTINUOUS");
    w.text(action, 19, "Wind. The lamp turns.");
    w.text(character, 21, "MARA").text(dialogue, 22, "Tomas, the light is failing.");
    w.text(character, 23, "(MORE)");
    w.textRight(transitionRight, 54, "(CONTINUED)");

    w.newPage().header(action, "Blue Revision").pageNumber("2.").waterMark("MARA COPY");
    heading(0, "2", "CONTINUED:");
    w.text(character, 2, "MARA (CONT'D)").text(dialogue, 3, "Bring the spare wick.");
    heading(5, "3", "OMITTED");
    heading(7, "4", "INT. KEEPER'S COTTAGE - DAY");
    w.text(7.9, 7, "*");
    w.text(action, 9, "Tomas at the table.").text(7.9, 9, "*");
    w.text(2.6, 11, "TOMAS").text(5.4, 11, "MARA");
    w.text(1.7, 12, "Now?").text(4.5, 12, "Now.");
    w.textRight(transitionRight, 14, "FADE OUT.");
    return w;
}
