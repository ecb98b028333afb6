// The weekday of a scene's chronology as the user meets it: empty until one is given, the day of a typed
// date, and chosen from its list; stored as the exports and reports read it (1 Sunday to 7 Saturday).

#include "SceneWindowFixture.h"

#include <QTableView>
#include <QTest>

namespace {

class SceneWeekday : public SceneWindowTest {
protected:
    // The scene's window, opened as the user opens it: a double click on its row of the main window's list.
    SceneWindowController *openByHand(Document *document, int row)
    {
        QTableView *list = document->mainWindow()->tvDetails;
        const QModelIndex at = list->model()->index(row, 0);
        list->scrollTo(at);
        const QPoint centre = list->visualRect(at).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
        const auto scene = document->scenes().value(row);
        return document->windowControllerOfType<SceneWindowController>([&](SceneWindowController *c) {
            return c->scene() && scene && c->scene()->sceneUUID() == scene->sceneUUID();
        });
    }
    // A date typed into the Date field and Return.
    static void typeDate(SceneWindowController *window, const QString &date)
    {
        QTest::mouseClick(window->tfScriptDate, Qt::LeftButton);
        QTest::keyClick(window->tfScriptDate, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(window->tfScriptDate, date);
        QTest::keyClick(window->tfScriptDate, Qt::Key_Return);
    }
    // What the Weekday box shows.
    static QString weekdayShown(SceneWindowController *window)
    {
        return window->cmbScriptDayOfWeek->lineEdit()->text();
    }
};

} // namespace

TEST_F(SceneWeekday, AWeekdayShowsOnlyOnceOneIsGiven)
{
    addScene(QStringLiteral("1"));
    auto dated = addScene(QStringLiteral("2"));
    dated->setScriptDate(QStringLiteral("10/14/2026"));
    dated->setScriptDayOfWeek(4);
    dated->save();
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    const QString weekdayOf = QStringLiteral("SELECT ScriptDayOfWeek FROM tblScene WHERE SceneUUID = ?");

    SceneWindowController *window = openByHand(document, 0);
    ASSERT_NE(window, nullptr);
    const QString sceneUUID = window->scene()->sceneUUID();
    EXPECT_TRUE(window->tfScriptDate->text().isEmpty());
    EXPECT_EQ(weekdayShown(window), QString()) << "a scene without a date or weekday";

    // A typed date gives its weekday, as the exports name it.
    struct Dated {
        const char *typed;
        const char *weekday;
        int stored;
    };
    for (const Dated &d : {Dated{"3/4/2026", "Wednesday", 4}, Dated{"10/11/2026", "Sunday", 1},
                           Dated{"10/17/2026", "Saturday", 7}}) {
        SCOPED_TRACE(d.typed);
        typeDate(window, QString::fromLatin1(d.typed));
        EXPECT_EQ(weekdayShown(window), QString::fromLatin1(d.weekday));
        EXPECT_EQ(stored(document, weekdayOf, {sceneUUID}), QString::number(d.stored));
    }

    // Chosen from the list with the arrow keys: the day before, then up to the empty item, which clears it.
    window->cmbScriptDayOfWeek->setFocus();
    QTest::keyClick(window->cmbScriptDayOfWeek, Qt::Key_Up);
    EXPECT_EQ(weekdayShown(window), QStringLiteral("Friday"));
    EXPECT_EQ(stored(document, weekdayOf, {sceneUUID}), QStringLiteral("6"));
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(window->cmbScriptDayOfWeek, Qt::Key_Up);
    EXPECT_EQ(weekdayShown(window), QString());
    EXPECT_EQ(stored(document, weekdayOf, {sceneUUID}), QStringLiteral("0"));

    // A scene given its date elsewhere shows its weekday.
    SceneWindowController *other = openByHand(document, 1);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(weekdayShown(other), QStringLiteral("Wednesday"));
}
