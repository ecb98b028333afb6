// A take lined in the shot window by the user's clicks, printed on the lined script page and read back from
// the PDF: the slate's heading stands clear of the scene's number and reads in dark grey, and each letter
// that ties a mark to a word of the script stands by that word without covering any letter of the text.

#include "LiningFixture.h"

#include "platform/appkit/PrintInfo.h"
#include "platform/data/records/ScriptPage.h"
#include "reports/ReportPrintPath.h"
#include "reports/ReportScriptPage.h"
#include "support/PdfPagePicture.h"
#include "support/PdfText.h"
#include <functional>

#include <QLineEdit>
#include <QTextCursor>
#include <QTextDocument>

namespace {

class LinedPageMarks : public LiningFixture {
protected:
    std::shared_ptr<ScriptPart> heading, action, speech, after;
    void SetUp() override
    {
        LiningFixture::SetUp();
        auto one = scene(QStringLiteral("1"));
        part(one, 1, QStringLiteral("EXT. QUAYSIDE - NIGHT"));
        part(one, 2,
             QStringLiteral("Rain drives across the harbour. A ferry horn sounds twice, somewhere out in "
                            "the fog, and the lamps along the quay swing on their chains."));
        auto two = scene(QStringLiteral("2"));
        scenes.removeFirst(); // the slate covers scene 2 only
        heading = part(two, 1, QStringLiteral("INT. ENGINE ROOM - CONTINUOUS"));
        action = part(two, 2,
                      QStringLiteral("The engines hammer. Oil runs along every rail, and Marguerite "
                                     "wipes her hands on a rag before she takes the wheel."));
        speech = part(two, 3, QStringLiteral("Hold it steady. Steady now, or we lose the mooring."),
                      QStringLiteral("MARGUERITE"));
        after = part(two, 2, QStringLiteral("She lets go of the wheel and listens."));
        openWindow();
        // The slate as the user types it.
        w->tfSHSlates->setFocus();
        QTest::mouseDClick(w->tfSHSlates, Qt::LeftButton);
        w->tfSHSlates->selectAll();
        QTest::keyClicks(w->tfSHSlates, QStringLiteral("2A"));
        QTest::keyClick(w->tfSHSlates, Qt::Key_Return);
    }
    // A click in the lane at `y`; in the palette the user clicks in the middle of `word` of the shown text,
    // then on `code`.
    void clickLinked(int y, int code, const QString &word)
    {
        ScriptedModalRunner::instance().answerWith([code, word](const ModalRequest &request) {
            auto *palette = qobject_cast<CameraLineSelectorWindowController *>(request.widget);
            EXPECT_TRUE(palette);
            if (!palette)
                return 99;
            palette->show(); // as the user sees it: laid out at its size
            QTest::qWait(20);
            QTextEdit *text = palette->tvScriptPart;
            const qsizetype at = text->toPlainText().indexOf(word);
            EXPECT_GE(at, 0) << word.toStdString();
            QTextCursor cursor(text->document());
            cursor.setPosition(int(at + word.size() / 2));
            const QRect caret = text->cursorRect(cursor);
            QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, caret.center());
            return code;
        });
        QTest::mouseClick(column()->view(), Qt::LeftButton, {}, QPoint(5, y));
    }
};

bool isRed(const QColor &c)
{
    return c.red() > 150 && c.red() - c.green() > 80 && c.red() - c.blue() > 80;
}

} // namespace

TEST_F(LinedPageMarks, SlateHeadingAndLinkLettersPrintClearOfTheText)
{
    // On camera from the action under the heading, tied to "hammer"; off camera for the speech, tied to
    // "Steady"; the end of the line in the last action.
    clickLinked(yIn(action, 4), 1, QStringLiteral("hammer"));
    clickLinked(yIn(speech, 20), 2, QStringLiteral("Steady"));
    click(5, yIn(after, 8), 4);
    ASSERT_EQ(ScriptedModalRunner::instance().pendingAnswers(), 0);
    qsizetype linked = 0;
    for (const auto &p : line()->cameraLineParts())
        linked += p->linkScriptPartUUID().isEmpty() ? 0 : 1;
    ASSERT_EQ(linked, 2) << "the palette's clicks tie two parts to their words";

    const PrintInfo info = linedPrintInfo();
    const auto page1 = linedPageOne(info);
    ReportScriptPage &lined = *page1;
    ASSERT_EQ(lined.paperPage(0).lines.size(), 1);
    ReportPrintPath::writeFile(lined, info, QStringLiteral("lined"));
    const PdfText pdf = PdfText::load(info.savingPath());
    ASSERT_TRUE(pdf.isValid()) << pdf.error().toStdString();
    const PdfPage page = pdf.page(0);
    EXPECT_FALSE(
        savePdfFirstPage(info.savingPath(), QStringLiteral("ReportScriptPage-linkLetters"), 0).isEmpty());
    const QImage image = renderedPdfPage(info.savingPath(), 0, 144);
    ASSERT_FALSE(image.isNull());
    const auto px = [](qreal points) { return int(std::lround(points * 2)); };
    const auto inkIn = [&](const QRectF &box, const std::function<bool(const QColor &)> &test) {
        int count = 0;
        for (int x = px(box.left()); x < px(box.right()); ++x)
            for (int y = px(box.top()); y < px(box.bottom()); ++y)
                if (x >= 0 && y >= 0 && x < image.width() && y < image.height() &&
                    test(image.pixelColor(x, y)))
                    ++count;
        return count;
    };
    const qreal lineAt = lined.paperPage(0).lines.first().lineAt;

    // The slate's heading "2A": by its line, dark grey, whole, and clear of scene 2's number beside the
    // heading, so that the two never read as one: its line starts a line under the heading, where the
    // heading would stand against the number.
    const auto title = page.findPhrase(QStringLiteral("INT. ENGINE ROOM - CONTINUOUS"));
    ASSERT_TRUE(title) << page.wordsJoined().toStdString();
    std::optional<PdfWord> number, slate;
    for (const PdfWord &word : page.words) {
        if (word.text == QStringLiteral("2") &&
            std::abs(word.box.center().y() - title->box.center().y()) < 3 &&
            word.box.right() < title->box.left())
            number = word;
        if (word.text == QStringLiteral("2A") && std::abs(word.box.center().x() - lineAt) < 6 &&
            word.box.top() < title->box.bottom() + 30 && word.box.top() > 30)
            slate = word;
    }
    ASSERT_TRUE(number) << "scene 2's number: " << page.wordsJoined().toStdString();
    ASSERT_TRUE(slate) << "no slate heading by the line at " << lineAt << ": "
                       << page.wordsJoined().toStdString();
    EXPECT_GE(slate->box.height(), 9) << "the heading is set at its ten points";
    EXPECT_FALSE(number->box.intersects(slate->box))
        << "slate heading at " << slate->box.x() << "," << slate->box.y() << " against the scene number at "
        << number->box.x() << "," << number->box.y();
    int darkest = 255;
    for (int x = px(slate->box.left()); x < px(slate->box.right()); ++x)
        for (int y = px(slate->box.top()); y < px(slate->box.bottom()); ++y)
            darkest = std::min(darkest, image.pixelColor(x, y).lightness());
    EXPECT_LT(darkest, 110) << "the heading prints a light grey";

    // The letters a and b: red, each by its word, over no letter of the script's text.
    const auto hammer = page.findWord(QStringLiteral("hammer."));
    const auto steady = page.findWord(QStringLiteral("Steady"));
    ASSERT_TRUE(hammer && steady) << page.wordsJoined().toStdString();
    for (const auto &[letter, word] :
         {std::pair{QStringLiteral("a"), *hammer}, std::pair{QStringLiteral("b"), *steady}}) {
        SCOPED_TRACE(letter.toStdString());
        // (the nearest of its letters: the line's mark has one too, in the margin)
        std::optional<PdfWord> found;
        const auto distance = [&](const PdfWord &w) {
            return QLineF(w.box.center(), word.box.center()).length();
        };
        for (const PdfWord &w : page.words)
            if (w.text == letter && w.box.height() < 9 && (!found || distance(w) < distance(*found)))
                found = w;
        ASSERT_TRUE(found) << page.wordsJoined().toStdString();
        EXPECT_GT(inkIn(found->box, isRed), 0) << "the letter is not red";
        // By its word: on the word's line or just above it, and no further than a letter's width from it.
        const QRectF near = word.box.adjusted(-9, -9, 9, 2);
        EXPECT_TRUE(near.contains(found->box.center()))
            << "letter at " << found->box.x() << "," << found->box.y() << ", word at " << word.box.x() << ","
            << word.box.y();
    }
    // No red on the ink of any letter of the page's text, the headings' included: the ink a word's letters
    // make, found on the page, and the letters' own.
    const auto inkBox = [&](const QRectF &box, const std::function<bool(const QColor &)> &test) {
        QRect found;
        for (int x = px(box.left()); x < px(box.right()); ++x)
            for (int y = px(box.top()); y < px(box.bottom()); ++y)
                if (x >= 0 && y >= 0 && x < image.width() && y < image.height() &&
                    test(image.pixelColor(x, y)))
                    found |= QRect(x, y, 1, 1);
        return found;
    };
    const auto black = [](const QColor &c) { return c.lightness() < 160 && !isRed(c); };
    QList<QRect> letters;
    for (const PdfWord &w : page.words)
        if (w.box.height() < 9)
            letters << inkBox(w.box, isRed);
    for (const PdfWord &word : page.words) {
        if (word.box.height() < 9)
            continue;
        const QRect ink = inkBox(word.box, black);
        for (const QRect &letter : std::as_const(letters))
            EXPECT_FALSE(ink.intersects(letter)) << "a red letter on \"" << word.text.toStdString() << "\"";
    }
}
