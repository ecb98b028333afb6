// The full script shown before an import: the parse's paragraphs become unsaved part records keyed by their
// place in the parse, with what the parser found of them, and nothing of it reaches the file.

#include "support/LighthouseParse.h"
#include "support/ProductionBuilder.h"

#include "lining/FullScriptWindowController.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/ScriptPart.h"

#include <QSet>

#include <gtest/gtest.h>

TEST(FullScriptPreview, PartsAreKeyedByTheParsesNumbersAndKeepWhatTheParserFound)
{
    ProductionBuilder b;
    ParsedScript script = lighthouseParse();
    ASSERT_GE(script.scriptParts.size(), 4);
    // a speech the parser found numbered and measured
    qsizetype speech = -1;
    for (qsizetype i = 0; i < script.scriptParts.size() && speech < 0; ++i)
        if (script.scriptParts[i].partType == ScriptPartKind::Dialogue)
            speech = i;
    ASSERT_GE(speech, 0);
    ParsedScriptPart &numbered = script.scriptParts[speech];
    numbered.dialogueNumber = QStringLiteral("12A");
    numbered.lines = 3;
    numbered.height = 45;
    numbered.reportRect = QRectF(180, 300, 252, 45);
    const qint64 partsBefore = countRecords<ScriptPart>(b.db());

    FullScriptWindowController preview(QStringLiteral("FullScriptWindowController"), nullptr, b.production(),
                                       script.scenes, script.scriptParts, script.elements);
    ASSERT_TRUE(preview.isPreview());
    const RecordList<ScriptPart> &parts = preview.previewScriptParts();
    ASSERT_EQ(parts.size(), script.scriptParts.size());
    QSet<QString> keys;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(parts[i]->scriptPartUUID(), QString::number(script.scriptParts[i].scriptPartID));
        EXPECT_EQ(parts[i]->sceneUUID(), QString::number(script.scriptParts[i].sceneID));
        keys.insert(parts[i]->scriptPartUUID());
    }
    EXPECT_EQ(keys.size(), parts.size()) << "one key per paragraph";
    const auto &shown = parts[speech];
    EXPECT_EQ(shown->dialogueNumber(), QStringLiteral("12A"));
    EXPECT_EQ(shown->height(), 45.0);
    EXPECT_EQ(shown->reportRect(), QRectF(180, 300, 252, 45));
    // the layout counts the lines again for its own page and shows the number after the cue
    EXPECT_EQ(shown->lines(), preview.determineScriptPartLines(shown));
    const QString cue =
        QStringLiteral("           %1  (12A)\n%2").arg(numbered.character, numbered.scriptText);
    int found = 0;
    for (const FullScriptPageView::Field &field : preview.scriptFields())
        found += field.text == cue ? 1 : 0;
    EXPECT_EQ(found, 1);
    EXPECT_EQ(countRecords<ScriptPart>(b.db()), partsBefore) << "a preview stores nothing";
}
