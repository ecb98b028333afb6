#pragma once

#include "platform/util/parsers/ParsedScript.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

// Reads screenplay XML into a parse result. One reader serves both screenplay XML and the compressed
// screenplay XML (once gunzipped): both are a root element holding a body of paragraphs, each with a kind
// (scene heading, action, character, parenthetical, dialogue, transition, shot, general, act markers), a
// scene number on headings, and text.
//
// Names accepted:
//   paragraph     <Paragraph> or <Para>; kind in Type=, Element= or Style=; scene number in Number= or
//                 SceneNumber=; StartsNewPage="Yes" begins a page
//   text          the paragraph's <Text> children, or its own character data
//   scene page    <SceneProperties Page="12"> inside a heading paragraph, or Page= on the paragraph
//   page break    <PageBreak/> between paragraphs
//   dual dialogue paragraphs inside <DualDialogue>
//   formats       <ElementSettings Type="Action"><ParagraphSpec LeftIndent= RightIndent= SpaceBefore=/>
//                 (indents in inches, space in points)
//   watermark     <Watermarking Text="..."/> or <Watermark>text</Watermark>
// Paragraphs of title pages, headers and footers, notes and format settings are not script paragraphs.
//
// The reader never resolves external entities, limits internal entity expansion and element depth, and ends
// with UnreadableFile on any XML error: a truncated or hostile file cannot hang it or make it grow without
// bound.
struct ScreenplayXml {
    qint64 code = ParseResultCode::UnreadableFile;
    ParsedScript result;
    QString rootName;
    QString documentType;      // DocumentType= of the root
    QList<qint64> pageOffsets; // index in result.scriptParts of the first paragraph of each page
    qint64 originalPagesCount = 0;
};

// `stop`, when given, is asked now and then while reading (between elements); once it answers true the
// reading ends with UnreadableFile.
ScreenplayXml readScreenplayXml(const QByteArray &data,
                                const std::function<void(const QString &sceneNumber)> &willParseScene,
                                const std::function<bool()> &stop = {});
