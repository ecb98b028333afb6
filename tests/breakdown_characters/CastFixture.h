/*
 * Sets up a master database in a temporary folder, stub services and a production, then lets tests
 * insert linked records and read them back. SetUp publishes the services before it signs in the
 * first participant, and TearDown withdraws them while the fixture's members still exist. The
 * adding helpers return the record they inserted, whereas `stored` and `numberOf` ask the
 * production again by UUID and `rows` asks the database. Popover alerts are answered through the
 * scripted runner, and NoticeLog turns notifications into strings a test can compare.
 */
#pragma once

// A production file with the cast of a test: character types, characters, episodes, scenes, actors and the
// users who look at them; and the small steps a user takes in the cast's windows.

#include "support/ProductionBuilder.h"
#include "support/ScriptedModalRunner.h"
#include "support/StubAppServices.h"
#include "support/TempDir.h"

#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Constants.h"
#include "platform/data/MasterData.h"
#include "platform/data/Records.h"
#include "ui/AppServices.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

class CastTest : public ::testing::Test {
protected:
    // Declared first and so destroyed last: the services that hold the master database in this
    // folder go before it does.
    TempDir dir;
    StubAppServices app;
    ProductionBuilder b;
    std::shared_ptr<Participant> owner;

    void SetUp() override
    {
        app.master = std::make_shared<MasterData>(QStringLiteral("test-user"),
                                                  dir.filePath(QStringLiteral("M.korvanemd")));
        AppServices::setShared(&app);
        owner = b.signInFirstParticipant();
    }
    // The shared pointer refers to a member of this fixture, so it must not outlive the test.
    void TearDown() override { AppServices::setShared(nullptr); }

    Production &p() { return *b.production(); }

    // The built-in type "Cast" (first number 1, no suffix), or a type of its own.
    std::shared_ptr<CharacterType> castType()
    {
        return p().getCharacterTypeForUUID(BuiltInCharacterTypeUUID);
    }
    std::shared_ptr<CharacterType> addType(const QString &title, qint64 order, qint64 first,
                                           const QString &suffix)
    {
        return b.insert<CharacterType>([&](CharacterType &t) {
            t.setTitle(title);
            t.setSortOrder(order);
            t.setFirstNumber(first);
            t.setSuffix(suffix);
        });
    }
    std::shared_ptr<Character> addCharacter(const QString &number, const QString &name,
                                            const std::shared_ptr<CharacterType> &type = nullptr,
                                            const QString &episodeUUID = {})
    {
        // No type given means the built-in one. If the production lacks that too, the character is
        // stored with an empty type UUID instead of a null pointer being followed.
        const auto t = type ? type : castType();
        return b.insert<Character>([&](Character &c) {
            c.setCharacterNumber(number);
            c.setCharacterName(name);
            c.setCharacterTypeUUID(t ? t->characterTypeUUID() : QString());
            c.setEpisodeUUID(episodeUUID);
        });
    }
    std::shared_ptr<Episode> addEpisode(const QString &number, qint64 order)
    {
        return b.insert<Episode>([&](Episode &e) {
            e.setEpisodeNumber(number);
            e.setSortOrder(order);
        });
    }
    // An episodic series: the file's episode is episode 1.
    void makeEpisodic()
    {
        p().setProductionType(Production::EpisodicSeries);
        p().save();
    }
    // The link holds only the two UUIDs, so the character and the scene have to be inserted first.
    std::shared_ptr<CharacterInScene> link(const std::shared_ptr<Character> &c,
                                           const std::shared_ptr<Scene> &s, qint64 type = 1)
    {
        return b.insert<CharacterInScene>([&](CharacterInScene &l) {
            l.setCharacterUUID(c->characterUUID());
            l.setSceneUUID(s->sceneUUID());
            l.setCharacterInSceneType(type);
        });
    }
    // Another participant, signed in: `manager` makes them the script manager of the episode.
    std::shared_ptr<Participant> signInOther(const std::shared_ptr<Episode> &managedEpisode = nullptr)
    {
        auto other = b.insert<Participant>([](Participant &pa) {
            pa.setFirstName(QStringLiteral("Ola"));
            pa.setLastName(QStringLiteral("Other"));
        });
        // The episode is saved with its new manager before the user changes, so the role is
        // already in place when the participant becomes current. `owner` keeps pointing to the
        // first participant.
        if (managedEpisode) {
            managedEpisode->setScriptManagerParticipantUUID(other->participantUUID());
            managedEpisode->save();
        }
        p().setCurrentUser(other);
        return other;
    }
    std::shared_ptr<Character> stored(const QString &uuid) { return p().getCharacterForUUID(uuid); }
    QString numberOf(const std::shared_ptr<Character> &c)
    {
        // The lookup result is used without a null check, so the character must still be in the
        // production; for one that may have been deleted, call `stored` and test the pointer.
        return stored(c->characterUUID())->characterNumber();
    }
    qint64 rows(const QString &sql, const QVariantList &values = {})
    {
        // Meant for queries that yield one number, such as a count. A null or non-numeric value
        // also comes out as 0.
        return b.db()->scalar(sql, values).toLongLong();
    }

    // Clicks button `n` of the popover alert shown last.
    static void answerPopover(int n)
    {
        const ModalRequest asked = ScriptedModalRunner::instance().lastAsked();
        // A failed assertion leaves only this helper, so the test itself continues with the
        // popover unanswered.
        ASSERT_EQ(asked.kind, ModalRequest::Kind::Popover);
        // Buttons are found by object name: n = 1 looks for "cmdButton1".
        auto *button = asked.widget->findChild<QPushButton *>(QStringLiteral("cmdButton%1").arg(n));
        ASSERT_TRUE(button);
        button->click();
    }
    static QString lastPopoverName() { return ScriptedModalRunner::instance().lastAsked().name; }
};

// Records the notifications of the given names in the order they come.
class NoticeLog : public QObject {
public:
    explicit NoticeLog(const QStringList &names)
    {
        for (const QString &name : names)
            NotificationCenter::defaultCenter().addObserver(this, name, [this](const Notification &n) {
                // An entry reads name, colon, object. A string object is taken as it is and a
                // character is represented by its UUID, so a notice X about character u1 becomes
                // "X:u1".
                QString object = n.objectAs<QString>();
                if (auto c = n.objectAs<std::shared_ptr<Character>>())
                    object = c->characterUUID();
                seen << n.name + QLatin1Char(':') + object;
            });
    }
    // The callbacks capture this log while the notification center is shared, so the registrations
    // have to end with it.
    ~NoticeLog() override { NotificationCenter::defaultCenter().removeObserver(this); }
    QStringList seen;
};
