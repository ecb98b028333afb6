/*
 * Builds a production file through a builder, closes it, then opens it in the application so that
 * a test works on a real document and main window. Records go in through b() first; openBuilt()
 * ends that stage by closing the builder's database, and later reads go through the document.
 * Records kept from the building stage remain useful for their UUIDs and for the values they had.
 */
#pragma once

#include "app/Document.h"
#include "app/MainWindow.h"
#include "app/SceneListModel.h"
#include "platform/data/Production.h"
#include "platform/data/records/EighthsChanged.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/ScriptRevision.h"
#include "support/DocumentFixture.h"
#include "support/ProductionBuilder.h"

#include <QTableView>
#include <memory>

// A production file built for the scene-list tests and opened as the user opens it.
class SceneListsTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        // The base set-up has to run first, because the builder is made from app.account.
        builder = std::make_unique<ProductionBuilder>(QStringLiteral("Lists.korvaneqx"), app.account);
    }
    void TearDown() override
    {
        // The reverse of SetUp(): the base is torn down while the builder still exists.
        DocumentTest::TearDown();
        builder.reset();
    }

    ProductionBuilder &b() { return *builder; }

    // Makes the production a series with a second episode; returns the second episode's UUID.
    QString makeSeries()
    {
        b().production()->setProductionType(Production::EpisodicSeries);
        b().production()->save();
        auto second = b().insert<Episode>([](Episode &e) {
            e.setEpisodeNumber(QStringLiteral("2"));
            e.setSortOrder(2);
        });
        return second->episodeUUID();
    }

    std::shared_ptr<ScriptRevision> addRevision(const QString &episodeUUID, qint64 importOrder,
                                                const QString &title = QStringLiteral("White"))
    {
        return b().insert<ScriptRevision>([&](ScriptRevision &r) {
            r.setEpisodeUUID(episodeUUID);
            r.setImportOrder(importOrder);
            r.setTitle(title);
        });
    }

    // A scene of an episode (current or not) with the fields a test cares about.
    std::shared_ptr<Scene> addSceneTo(const QString &episodeUUID, const QString &number, qint64 eighths,
                                      const QString &revisionUUID, bool current = true)
    {
        return b().insert<Scene>([&](Scene &s) {
            s.setEpisodeUUID(episodeUUID);
            s.setSceneNumber(number);
            // One above the highest sort order so far, so scenes list in the order they are added:
            // three scenes in a new file get 1, 2 and 3.
            s.setSortOrder(b().production()->maxSceneSortOrder() + 1);
            s.setCurrentVersionFlag(current);
            s.setIncludedFlag(true);
            s.setHasHeadingFlag(true);
            s.setScriptPageNumber(QStringLiteral("1"));
            s.setScriptedEighths(eighths);
            s.setScriptRevisionUUID(revisionUUID);
        });
    }

    Document *openBuilt()
    {
        // An SQLite connection cannot close completely while prepared statements are open on it,
        // so they are finalised first.
        b().production()->finalizeAllProductionStatements();
        b().db()->close();
        Document *document = open(b().path());
        // An ASSERT cannot be used in a function that returns a value, so callers check for null
        // themselves.
        EXPECT_NE(document, nullptr);
        return document;
    }

    static MainWindow *window(Document *document) { return document->mainWindow(); }
    static SceneListModel *details(Document *document)
    {
        return document->modelForTable(document->mainWindow()->tvDetails);
    }
    static QStringList listedNumbers(Document *document)
    {
        QStringList numbers;
        // scenes() brings in the whole list, even when only its first rows have been read.
        for (const auto &scene : document->scenes())
            numbers << scene->sceneNumber();
        return numbers;
    }
    // The rows of the eighths log, read back from the file.
    static QList<std::shared_ptr<EighthsChanged>> logRows(Document *document)
    {
        RecordList<EighthsChanged> rows;
        // No episode is named, so the rows of a second episode come back too.
        document->currentProduction()->retainEighthsChangedsForEpisodeUUID(rows, QString());
        return rows;
    }

    std::unique_ptr<ProductionBuilder> builder;
};
