/*
 * Runs the script import against a real production file and lets tests write the parse results
 * that go into it. ScriptBuilder fills a ParsedScript, and ImportFixture runs the import to its
 * end on the calling thread, keeping the outcome in lastSucceeded and lastFailure while a
 * recording delegate collects what was reported. importScript adds no revision, so call
 * addRevision first or use importIntoNewRevision, which does both. rowCount and allRows query the
 * database directly, bypassing the production's record objects.
 */
#pragma once

#include "platform/appkit/UserDefaults.h"
#include "platform/data/Constants.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Character.h"
#include "platform/data/records/CharacterInScene.h"
#include "platform/data/records/ScriptRevision.h"
#include "script/ImportParsedScript.h"
#include "support/ProductionBuilder.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>

// Texts in test messages.
inline std::ostream &operator<<(std::ostream &os, const QString &text)
{
    return os << text.toStdString();
}
// GoogleTest finds this by argument-dependent lookup, so it must stay in QString's own namespace,
// the global one. The quotes make an empty text or a trailing space visible in a failed
// comparison.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

// Records what the import tells its driver.
struct RecordingImportDelegate : ImportParsedScriptDelegate {
    QStringList statusMessages;
    // A failed or cancelled run reports its finish too, so tests expect 1 here even then.
    int finishedCount = 0;
    QStringList scenesNotInScript;
    QStringList allCharacters;
    QStringList startedWithCharacters;
    QStringList skippedScenes;

    void importParsedScriptSendsStatusMessage(ImportParsedScript *, const QString &message) override
    {
        statusMessages << message;
    }
    void importParsedScriptDidFinishWithScenesNotInScript(ImportParsedScript *,
                                                          const RecordList<Scene> &notInScript,
                                                          const RecordList<Character> &all,
                                                          const RecordList<Character> &startedWith,
                                                          const QStringList &skipped) override
    {
        // The lists below are appended to, so a delegate reused for a second run would mix both
        // results; importScript makes a new one each time.
        ++finishedCount;
        for (const auto &scene : notInScript)
            scenesNotInScript << scene->sceneNumber();
        for (const auto &character : all)
            allCharacters << character->characterName();
        for (const auto &character : startedWith)
            startedWithCharacters << character->characterName();
        skippedScenes = skipped;
    }
};

// The import run on the test's thread.
class DirectImport : public ImportParsedScript {
public:
    using ImportParsedScript::ImportParsedScript;
    void runNow() { main(); }
};

// A production file with one episode, remembered as the last selected one, and its revisions.
class ImportFixture : public ::testing::Test {
protected:
    ImportFixture()
    {
        UserDefaults::standard().setStorageFile(QDir(b.folder()).filePath(QStringLiteral("defaults.ini")));
        // The value comes first, then the key: the constant with its %@ replaced by the
        // production's UUID.
        UserDefaults::standard().setString(
            b.episodeUUID(),
            QString(QXLastSelectedEpisode).replace(QStringLiteral("%@"), b.production()->productionUUID()));
    }
    // This body runs before b is destroyed, so the process-wide defaults stop pointing into b's
    // folder first.
    ~ImportFixture() override { UserDefaults::standard().setStorageFile(QString()); }

    std::shared_ptr<Production> production() const { return b.production(); }

    // A new, empty revision at the end of the episode's revisions.
    std::shared_ptr<ScriptRevision> addRevision(const QString &title = QStringLiteral("White"))
    {
        auto revision = b.insert<ScriptRevision>([&](ScriptRevision &r) {
            r.setEpisodeUUID(b.episodeUUID());
            r.setTitle(title);
            r.setImportOrder(production()->maxScriptRevisionImportOrder() + 1);
        });
        // The production's list is kept in step with the inserted row; tests take its back() as
        // the newest revision.
        production()->scriptRevisions().append(revision);
        return revision;
    }

    // Imports into a new revision; returns the delegate's record of it.
    std::shared_ptr<RecordingImportDelegate>
    importIntoNewRevision(const ParsedScript &script, std::shared_ptr<StripBoardDay> day = nullptr)
    {
        // The title is built before the insert, so it matches the new order: with a highest order
        // of 2, both become 3.
        addRevision(QStringLiteral("Revision %1").arg(production()->maxScriptRevisionImportOrder() + 1));
        return importScript(script, std::move(day));
    }

    std::shared_ptr<RecordingImportDelegate> importScript(const ParsedScript &script,
                                                          std::shared_ptr<StripBoardDay> day = nullptr)
    {
        auto delegate = std::make_shared<RecordingImportDelegate>();
        DirectImport import(script, production(), std::move(day));
        import.setDelegate(delegate);
        import.runNow();
        // The import object ends with this call, so its outcome is copied out; the next run
        // overwrites it.
        lastSucceeded = import.succeeded();
        lastFailure = import.failureReason();
        return delegate;
    }

    // Rows of a table, read straight from the file.
    qint64 rowCount(const QString &table) const
    {
        // Rows flagged as deleted are not counted. The table name is spliced in because SQL cannot
        // bind an identifier.
        return b.db()
            ->scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE DeletedFlag = 0").arg(table))
            .toLongLong();
    }
    // Every row of every production table, as text, for before/after comparisons.
    QStringList allRows() const
    {
        QStringList rows;
        Statement tables = b.db()->prepare(QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'tbl%' ORDER BY name"));
        QStringList names;
        while (tables.step())
            names << tables.text(0);
        for (const QString &name : names) {
            // Unlike rowCount, this includes rows flagged as deleted. Sorting on the first column
            // keeps two snapshots comparable line by line.
            Statement st = b.db()->prepare(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(name));
            while (st.step()) {
                QStringList values;
                for (int c = 0; c < st.columnCount(); ++c)
                    values << st.text(c);
                rows << name + QLatin1Char('|') + values.join(QLatin1Char('|'));
            }
        }
        return rows;
    }

    ProductionBuilder b;
    // Set by importScript alone; a test that runs DirectImport itself must ask that object.
    bool lastSucceeded = false;
    QString lastFailure;
};

// Small parse results written in the test.
struct ScriptBuilder {
    ParsedScript script;
    // Stamped on whatever is added next; raise it between calls to set a page break inside a
    // scene.
    qint64 page = 1;

    ScriptBuilder &scene(const QString &number, const QString &heading, int included = 1)
    {
        ParsedScene s;
        s.sceneNumber = number;
        // Taken before the append, so IDs run 1, 2, 3.
        s.sceneID = script.scenes.size() + 1;
        s.sortOrder = s.sceneID;
        s.scriptPageNumber = page;
        s.includedFlag = included;
        s.slug = heading;
        script.scenes << s;
        // Must follow the append, because part() takes the scene count as its scene ID.
        return part(ScriptPartKind::SceneHeading, heading);
    }
    ScriptBuilder &part(int kind, const QString &text, const QString &character = {})
    {
        // The part joins the last scene added. Its pageOrder counts through the whole script:
        // after a scene of two parts, the next heading gets 3.
        ParsedScriptPart p;
        p.sceneID = script.scenes.size();
        p.pageNumber = page;
        p.pageOrder = script.scriptParts.size() + 1;
        p.partType = kind;
        p.scriptText = text;
        p.character = character;
        script.scriptParts << p;
        return *this;
    }
    ScriptBuilder &action(const QString &text) { return part(ScriptPartKind::Action, text); }
    ScriptBuilder &dialogue(const QString &character, const QString &text)
    {
        return part(ScriptPartKind::Dialogue, text, character);
    }
};
