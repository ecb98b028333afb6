// The document's openers of the script revisions window and of the full script.

#include "RevisionsFixture.h"

#include "lining/FullScriptWindowController.h"
#include "support/PaintRecorder.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {

// The texts the script view draws in its page-number places, with how often each: those starting at the
// left edge, and those ending against the right one.
std::pair<QHash<QString, int>, QHash<QString, int>> pageNumbersDrawn(FullScriptWindowController *script)
{
    QWidget *view = script->scriptView();
    PaintRecorder drawn(QSizeF(view->size()));
    {
        QPainter painter(&drawn);
        view->render(&painter);
    }
    QHash<QString, int> left, right;
    for (const PaintRecorder::Op &op : drawn.ops()) {
        if (op.kind != PaintRecorder::Op::Kind::Text)
            continue;
        const qreal x = op.bounds.left();
        const qreal end = x + QFontMetricsF(op.font).horizontalAdvance(op.text);
        if (x >= 11 && x < 14)
            ++left[op.text];
        else if (x > 580 && end <= 601)
            ++right[op.text];
    }
    return {left, right};
}

class FullScript : public RevisionsTest {
protected:
    void SetUp() override
    {
        RevisionsTest::SetUp();
        auto white = addRevision(1, QStringLiteral("WHITE"), QStringLiteral("01/02/2026"));
        for (int i = 1; i <= 12; ++i) {
            auto scene = addScene(QString::number(i), 8, white->scriptRevisionUUID());
            scene->setScriptPageNumber(QString::number((i + 1) / 2));
            scene->save();
            b().addScriptPart(scene, 1, QStringLiteral("INT. HARBOUR OFFICE %1 - NIGHT").arg(i));
            b().addScriptPart(scene, 2, QStringLiteral("Rain against the window. A kettle starts to sing."));
            auto line = b().addScriptPart(scene, 3, QStringLiteral("You said the ferry runs at six."));
            line->setCharacter(QStringLiteral("NELL"));
            line->save();
            sceneUUIDs << scene->sceneUUID();
        }
    }
    QStringList sceneUUIDs;
};

TEST_F(FullScript, ShowsTheEpisodesScenesPageByPageAndReusesItsWindow)
{
    openBuilt();
    FullScriptWindowController *first = document->showFullScript();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->sceneKeys(), sceneUUIDs);
    EXPECT_EQ(first->pageBreaks(), 5);
    EXPECT_FALSE(first->isPreview());
    EXPECT_FALSE(first->cmdProceed->isVisibleTo(first->window()));
    EXPECT_EQ(first->window()->windowTitle(), QStringLiteral("Harbour - Script"));
    EXPECT_EQ(document->showFullScript(), first);
    EXPECT_EQ(document->jumpToSceneIDInScript(sceneUUIDs.at(8)), first);
    QScrollBar *bar = first->scrScript->verticalScrollBar();
    // the ninth scene's heading
    int y = -1;
    for (const FullScriptPageView::Field &field : first->scriptFields())
        if (field.text == QStringLiteral("INT. HARBOUR OFFICE 9 - NIGHT"))
            y = field.rect.y();
    EXPECT_GT(y, 0);
    EXPECT_EQ(first->sceneTop(sceneUUIDs.at(8)), y);
    EXPECT_EQ(bar->value(), std::min(y, bar->maximum()));
}

// Each page break reads its page's number in both margins: once at the left edge, once against the right.
TEST_F(FullScript, EachPageBreakShowsItsNumberInBothMargins)
{
    openBuilt();
    FullScriptWindowController *script = document->showFullScript();
    ASSERT_NE(script, nullptr);
    const auto [left, right] = pageNumbersDrawn(script);
    for (const char *page : {"2", "3", "4", "5", "6"}) {
        SCOPED_TRACE(page);
        EXPECT_EQ(left.value(QString::fromLatin1(page)), 1);
        EXPECT_EQ(right.value(QString::fromLatin1(page)), 1);
    }
    EXPECT_EQ(left.size(), 5) << QStringList(left.keys()).join(' ').toStdString();
    EXPECT_EQ(right.size(), 5) << QStringList(right.keys()).join(' ').toStdString();
}

// A field reads on the page in its box, and its text is selected with the mouse as from a label: reached
// by the mouse first, or pressed in at once.
TEST_F(FullScript, AFieldReadsInItsBoxAndItsTextIsSelectedWithTheMouse)
{
    openBuilt();
    FullScriptWindowController *script = document->showFullScript();
    ASSERT_NE(script, nullptr);
    QWidget *view = script->scriptView();
    const QString action = QStringLiteral("Rain against the window. A kettle starts to sing.");
    const QString speech = QStringLiteral("           NELL\nYou said the ferry runs at six.");
    QList<QRect> actions, speeches;
    for (const FullScriptPageView::Field &field : script->scriptFields()) {
        if (field.text == action)
            actions << field.rect;
        if (field.text == speech)
            speeches << field.rect;
    }
    ASSERT_EQ(actions.size(), 12);
    ASSERT_EQ(speeches.size(), 12);

    // what the page draws inside the first action's box is its text, whole
    PaintRecorder drawn(QSizeF(view->size()));
    {
        QPainter painter(&drawn);
        view->render(&painter);
    }
    QStringList words;
    for (const PaintRecorder::Op &op : drawn.ops())
        if (op.kind == PaintRecorder::Op::Kind::Text &&
            actions.front().contains(op.bounds.topLeft().toPoint()))
            words << op.text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    EXPECT_EQ(words.join(QLatin1Char(' ')), action);

    // the mouse comes over the action: a label of its text stands in its box, and a drag selects
    const QRect box = actions.front();
    QTest::mouseMove(view, box.center());
    auto *label = qobject_cast<QLabel *>(view->childAt(box.center()));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), action);
    EXPECT_EQ(label->geometry(), box);
    EXPECT_TRUE(label->textInteractionFlags() & Qt::TextSelectableByMouse);
    QTest::mousePress(label, Qt::LeftButton, {}, QPoint(1, 6));
    QTest::mouseMove(label, QPoint(box.width() / 2, 6));
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(box.width() / 2, 6));
    EXPECT_TRUE(label->hasSelectedText());
    EXPECT_TRUE(action.startsWith(label->selectedText())) << label->selectedText().toStdString();

    // a press on a speech the mouse had not come over before selects from where it fell
    const QRect other = speeches.at(3);
    const QPoint start = other.topLeft() + QPoint(1, 6), end = other.topLeft() + QPoint(other.width() - 2, 6);
    QTest::mousePress(view, Qt::LeftButton, {}, start);
    QTest::mouseMove(view, end);
    QTest::mouseRelease(view, Qt::LeftButton, {}, end);
    auto *pressed = qobject_cast<QLabel *>(view->childAt(start));
    ASSERT_NE(pressed, nullptr);
    EXPECT_NE(pressed, label);
    EXPECT_EQ(pressed->text(), speech);
    EXPECT_TRUE(pressed->hasSelectedText());
    EXPECT_TRUE(speech.startsWith(pressed->selectedText())) << pressed->selectedText().toStdString();
    EXPECT_EQ(view->childAt(box.center()), label) << "the first field's label stays in its place";
}

TEST_F(FullScript, AnOpenWindowKeepsItsEpisode)
{
    auto second = makeSeries(QStringLiteral("2"));
    openBuilt();
    FullScriptWindowController *open = document->showFullScript();
    const QString episode = open->episodeUUID();
    rememberEpisode(second->episodeUUID());
    EXPECT_EQ(document->jumpToSceneIDInScript(sceneUUIDs.front()), open);
    EXPECT_EQ(open->episodeUUID(), episode);
}

TEST_F(FullScript, AnImportClosesTheFullScript)
{
    addRevision(2, QStringLiteral("BLUE"));
    openBuilt();
    QPointer<FullScriptWindowController> script = document->showFullScript();
    openWindow();
    window->selectRow(1);
    runner().answerPanel(QStringList{});
    window->importDriver().importScript();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(script.isNull() || !document->windowControllers().contains(script.data()));
}

} // namespace

namespace {

// The layout's rules on a small script: act markers, an omitted scene, a dialogue number, a page break, a
// scene without a heading and side-by-side dialogue.
TEST_F(RevisionsTest, FullScriptLayout)
{
    auto white = addRevision(1, QStringLiteral("WHITE"), QStringLiteral("01/02/2026"));
    const auto scene = [&](const QString &number, const QString &act, bool included, bool heading,
                           const QString &page) {
        auto s = addScene(number, 8, white->scriptRevisionUUID(), true, 60, included);
        s->setAct(act);
        s->setHasHeadingFlag(heading);
        s->setScriptPageNumber(page);
        s->save();
        return s;
    };
    const auto part = [&](const std::shared_ptr<Scene> &s, qint64 type, const QString &text,
                          const QString &character = {}, qint64 number = 0) {
        auto p = b().addScriptPart(s, type, text);
        p->setCharacter(character);
        p->setDialogueNumber(number != 0 ? QString::number(number) : QString());
        p->save();
    };
    auto first = scene(QStringLiteral("1"), QStringLiteral("ACT ONE"), true, true, QStringLiteral("1"));
    part(first, 1, QStringLiteral("INT. QUAY OFFICE - NIGHT"));
    part(first, 3, QStringLiteral("Hello."), QStringLiteral("NELL"), 12);
    auto omitted = scene(QStringLiteral("2"), QStringLiteral("ACT ONE"), false, true, QStringLiteral("1"));
    part(omitted, 1, QStringLiteral("INT. CELLAR - NIGHT"));
    auto third = scene(QStringLiteral("3"), QStringLiteral("ACT TWO"), true, false, QStringLiteral("2"));
    part(third, 2, QStringLiteral("Fog over the water."));
    part(third, 5, QStringLiteral("Left."), QStringLiteral("ANNA"));
    part(third, 5, QStringLiteral("Right."), QStringLiteral("BORIS"));
    openBuilt();
    FullScriptWindowController *script = document->showFullScript();
    ASSERT_NE(script, nullptr);

    QHash<QString, QList<QRect>> byText;
    for (const FullScriptPageView::Field &field : script->scriptFields())
        byText[field.text] << field.rect;
    EXPECT_EQ(byText.value(QStringLiteral("ACT ONE")).size(), 1);
    EXPECT_EQ(byText.value(QStringLiteral("ACT TWO")).size(), 1);
    EXPECT_EQ(byText.value(QStringLiteral("OMITTED")).size(), 1);
    EXPECT_TRUE(byText.value(QStringLiteral("INT. CELLAR - NIGHT")).isEmpty());
    EXPECT_EQ(byText.value(QStringLiteral("           NELL  (12)\nHello.")).size(), 1);
    // Both margins carry the scene numbers: 60 wide beside a heading, 40 beside a first action.
    ASSERT_EQ(byText.value(QStringLiteral("1")).size(), 2);
    EXPECT_EQ(byText.value(QStringLiteral("1")).front().width(), 60);
    ASSERT_EQ(byText.value(QStringLiteral("3")).size(), 2);
    EXPECT_EQ(byText.value(QStringLiteral("3")).front().width(), 40);
    // One page break, with the page number in both margins.
    EXPECT_EQ(script->pageBreaks(), 1);
    EXPECT_EQ(byText.value(QStringLiteral("2")).size(), 2); // scene 2's numbers
    const auto [pageLeft, pageRight] = pageNumbersDrawn(script);
    EXPECT_EQ(pageLeft, (QHash<QString, int>{{QStringLiteral("2"), 1}}));
    EXPECT_EQ(pageRight, (QHash<QString, int>{{QStringLiteral("2"), 1}}));
    // Side-by-side dialogue at one height.
    const auto left = byText.value(QStringLiteral("           ANNA\nLeft."));
    const auto right = byText.value(QStringLiteral("           BORIS\nRight."));
    ASSERT_EQ(left.size(), 1);
    ASSERT_EQ(right.size(), 1);
    EXPECT_EQ(left.front().y(), right.front().y());
    EXPECT_GT(right.front().x(), left.front().x());
    EXPECT_EQ(left.front().height(), right.front().height());
    // A scene without a heading has nothing to jump to.
    EXPECT_EQ(script->sceneTop(third->sceneUUID()), -1);
    EXPECT_EQ(script->sceneTop(omitted->sceneUUID()), byText.value(QStringLiteral("OMITTED")).front().y());
}

} // namespace
