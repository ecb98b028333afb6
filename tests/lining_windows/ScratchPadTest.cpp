// The scratch pad, opened from its menu item as a user does: topics added (names compared without case, a
// blank one refused), notes stored as they are typed, two windows never on one topic, deleting, printing.

#include "support/DocumentFixture.h"
#include "support/MenuItems.h"
#include "support/PdfText.h"
#include "support/Screenshot.h"

#include "app/AppController.h"
#include "lining/ScratchPadWindowController.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/ScratchPad.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

namespace {

// Each test starts with a new production in front and opens pads through the main menu, so the
// menu has to be brought up to date whenever the front document changes. The helpers work the
// pad's own widgets with mouse clicks, while storedNotes reads the database directly to show what
// was really saved. Alerts are answered by the scripted runner, whose answer must be queued before
// the click that raises the alert.
class ScratchPadTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        // The print settings are shared by the whole process, so they are copied here and put back
        // in TearDown. Otherwise the paper chosen by the printing test could reach later tests.
        kept_ = PrintInfo::shared();
        DocumentController::sharedDocumentController().installInApplication(&controller);
        path_ = dir.filePath(QStringLiteral("Harbour.korvaneqx"));
        document = newProduction(path_);
        ASSERT_NE(document, nullptr);
        controller.updateMenusForFrontDocument();
    }
    void TearDown() override
    {
        // Restored before the base class takes its own part down.
        PrintInfo::setShared(kept_);
        DocumentTest::TearDown();
    }
    // Production ▸ Scratch Pad...: the window it opened.
    ScratchPadWindowController *openPad()
    {
        QAction *item = menuItem(controller.mainMenu(), QStringLiteral("Scratch Pad..."));
        EXPECT_TRUE(item);
        // A gtest ASSERT can't be used in a function that returns a value, so a failure is
        // recorded and null returned. Callers therefore check the pointer with ASSERT_TRUE before
        // using it.
        if (!item)
            return nullptr;
        // Triggering the item returns no window, and a production can have several pads open. The
        // new one is found as the pad that wasn't in the list before.
        const auto before = pads();
        item->trigger();
        for (ScratchPadWindowController *pad : pads())
            if (!before.contains(pad))
                return pad;
        ADD_FAILURE() << "no new scratch pad window";
        return nullptr;
    }
    QList<ScratchPadWindowController *> pads()
    {
        // The list is built afresh on each call from the document's window controllers, keeping
        // those that are scratch pads.
        QList<ScratchPadWindowController *> found;
        for (WindowController *c : document->windowControllers())
            if (auto *pad = qobject_cast<ScratchPadWindowController *>(c))
                found << pad;
        return found;
    }
    // Add Topic, the name typed, Save; the alert (when one comes) is answered OK.
    void addTopic(ScratchPadWindowController *pad, const QString &name)
    {
        // The form stays open when the name is refused, so a caller that expects an alert has to
        // cancel it before adding another topic.
        QTest::mouseClick(pad->cmdAddTopic, Qt::LeftButton);
        pad->tfNewTopic->setText(name);
        QTest::mouseClick(pad->cmdSave, Qt::LeftButton);
    }
    QStringList topics(ScratchPadWindowController *pad)
    {
        QStringList t;
        for (int i = 0; i < pad->cmbTopics->count(); ++i)
            t << pad->cmbTopics->itemText(i);
        return t;
    }
    QString storedNotes(const QString &topic)
    {
        // Only rows not flagged as deleted are read, and the topic is bound as a parameter,
        // spelled as it was stored.
        return document->currentProduction()
            ->database()
            ->scalar(QStringLiteral("SELECT Notes FROM tblScratchPad WHERE DeletedFlag = 0 AND Topic = ?"),
                     {topic})
            .toString();
    }

    AppController controller;
    Document *document = nullptr;
    // Kept so that a test can close the document and open the same file again.
    QString path_;

private:
    PrintInfo kept_;
};

} // namespace

TEST_F(ScratchPadTest, TopicsAreKeptInOrderAndANameIsNeverTakenTwiceOrLeftBlank)
{
    ScratchPadWindowController *pad = openPad();
    ASSERT_TRUE(pad);
    // With no topic there is nothing to choose, write to or print, so all three controls are off.
    EXPECT_FALSE(pad->cmbTopics->isEnabled()) << "no topic yet";
    EXPECT_TRUE(pad->txtNotes->isReadOnly());
    EXPECT_FALSE(pad->cmdPrint->isEnabled());
    EXPECT_EQ(pad->window()->windowTitle(), QStringLiteral("Scratch Pad"));
    // cancelling the form gives the combo box back even with no topic
    QTest::mouseClick(pad->cmdAddTopic, Qt::LeftButton);
    // The form takes the place of the notes while a name is being typed.
    EXPECT_FALSE(pad->txtNotes->isVisibleTo(pad->window()));
    QTest::mouseClick(pad->cmdCancel, Qt::LeftButton);
    EXPECT_TRUE(pad->cmbTopics->isEnabled());
    EXPECT_TRUE(pad->txtNotes->isVisibleTo(pad->window()));

    // The rows run in order on one pad, so each list of topics is the state after that row and
    // builds on the rows before it. Continuity is added second but listed first, as the topics are
    // sorted by name.
    struct Case {
        QString name;
        QString alert; // the message asked, "" for none
        QStringList topics;
    } cases[] = {
        {QStringLiteral("Wardrobe"), {}, {QStringLiteral("Wardrobe")}},
        {QStringLiteral("Continuity"), {}, {QStringLiteral("Continuity"), QStringLiteral("Wardrobe")}},
        {QStringLiteral("wardrobe"),
         QStringLiteral("You already have that topic."),
         {QStringLiteral("Continuity"), QStringLiteral("Wardrobe")}},
        {QStringLiteral("   "),
         QStringLiteral("Please type a name for the topic."),
         {QStringLiteral("Continuity"), QStringLiteral("Wardrobe")}},
    };
    for (const Case &c : cases) {
        // An answer is queued only where an alert is expected.
        if (!c.alert.isEmpty())
            runner().answer(1);
        // The count taken before adding shows, when it hasn't moved afterwards, that no question
        // was asked.
        const qsizetype asked = runner().asked().size();
        addTopic(pad, c.name);
        EXPECT_EQ(topics(pad), c.topics) << c.name.toStdString();
        if (c.alert.isEmpty()) {
            EXPECT_EQ(runner().asked().size(), asked) << c.name.toStdString();
            EXPECT_EQ(pad->selectedTopic(), c.name) << "the new topic is shown";
            EXPECT_TRUE(pad->txtNotes->toPlainText().isEmpty());
            EXPECT_EQ(pad->window()->windowTitle(), QStringLiteral("Scratch Pad - %1").arg(c.name));
        } else {
            EXPECT_EQ(runner().lastAsked().message, c.alert);
            EXPECT_TRUE(pad->tfNewTopic->isVisibleTo(pad->window())) << "the form stays open";
            EXPECT_EQ(pad->tfNewTopic->text(), c.name) << "as typed";
            // Closes the form the refused name left open, so the next row starts from the Add
            // Topic button again.
            QTest::mouseClick(pad->cmdCancel, Qt::LeftButton);
        }
    }
}

TEST_F(ScratchPadTest, NotesAreStoredAsTypedAndReadBackAfterReopening)
{
    ScratchPadWindowController *pad = openPad();
    ASSERT_TRUE(pad);
    addTopic(pad, QStringLiteral("Props"));
    // The keys go in one at a time and nothing is pressed to save, so the query below sees what
    // typing alone has stored.
    QTest::keyClicks(pad->txtNotes, QStringLiteral("Cup in left hand"));
    EXPECT_EQ(storedNotes(QStringLiteral("Props")), QStringLiteral("Cup in left hand"))
        << "each key is stored";
    // Puts the caret behind the stored text so that the addition follows it.
    pad->txtNotes->moveCursor(QTextCursor::End);
    QTest::keyClicks(pad->txtNotes, QStringLiteral(", Case Matters"));
    // Closing right after the last key shows that the ending of the notes was stored as well. The
    // old document and pad pointers are not used after this, and both are assigned anew.
    document->close();
    document = open(path_);
    ASSERT_TRUE(document);
    // The menu has to follow the reopened document before the pad can be opened from it.
    controller.updateMenusForFrontDocument();
    pad = openPad();
    ASSERT_TRUE(pad);
    // Props is the only topic, so it is at index 0. The test chooses it itself before reading the
    // notes.
    pad->cmbTopics->setCurrentIndex(0);
    EXPECT_EQ(pad->txtNotes->toPlainText(), QStringLiteral("Cup in left hand, Case Matters"));
    EXPECT_FALSE(pad->txtNotes->isReadOnly());
}

TEST_F(ScratchPadTest, TwoWindowsNeverShowOneTopicAndADeletedTopicLeavesNone)
{
    ScratchPadWindowController *first = openPad();
    ASSERT_TRUE(first);
    addTopic(first, QStringLiteral("Props"));
    // Cast is added last, so the first window shows it. In the sorted list it is index 0 and Props
    // index 1, which the indexes below rely on.
    addTopic(first, QStringLiteral("Cast"));
    ScratchPadWindowController *second = openPad();
    ASSERT_TRUE(second);
    EXPECT_EQ(topics(second), (QStringList{QStringLiteral("Cast"), QStringLiteral("Props")}));
    // A second window lists the topics but starts with none chosen.
    EXPECT_TRUE(second->selectedTopic().isEmpty());
    // the first shows Cast: choosing it in the second changes nothing there
    second->cmbTopics->setCurrentIndex(0);
    EXPECT_TRUE(second->selectedTopic().isEmpty());
    // A refused choice puts the box back to what the window showed before. That was nothing here,
    // so the index is -1; further down it was Props, so the index returns to 1.
    EXPECT_EQ(second->cmbTopics->currentIndex(), -1);
    second->cmbTopics->setCurrentIndex(1);
    EXPECT_EQ(second->selectedTopic(), QStringLiteral("Props"));
    second->cmbTopics->setCurrentIndex(0);
    EXPECT_EQ(second->selectedTopic(), QStringLiteral("Props")) << "back on its own topic";
    EXPECT_EQ(second->cmbTopics->currentIndex(), 1);

    // the first deletes Cast, then offers Props, which the second shows: the first shows none
    runner().answer(1); // YES
    QTest::mouseClick(first->cmdDeleteTopic, Qt::LeftButton);
    EXPECT_EQ(topics(first), QStringList{QStringLiteral("Props")});
    // Props is the only topic left to move on to, but the second window holds it, so the first
    // ends with no selection.
    EXPECT_TRUE(first->selectedTopic().isEmpty());
    EXPECT_EQ(second->selectedTopic(), QStringLiteral("Props"));
    // the second deletes Props: the first has nothing to write to
    runner().answer(1);
    QTest::mouseClick(second->cmdDeleteTopic, Qt::LeftButton);
    // The deletion has to reach both windows, not only the one where it was made.
    for (ScratchPadWindowController *pad : {first, second}) {
        EXPECT_TRUE(topics(pad).isEmpty());
        EXPECT_TRUE(pad->selectedTopic().isEmpty());
        EXPECT_TRUE(pad->txtNotes->isReadOnly());
        EXPECT_FALSE(pad->cmdPrint->isEnabled());
    }
    EXPECT_EQ(countRecords<ScratchPad>(document->currentProduction()->database()), 0);
    // NO keeps a topic
    addTopic(first, QStringLiteral("Sound"));
    // The second button of the question is NO.
    runner().answer(2);
    QTest::mouseClick(first->cmdDeleteTopic, Qt::LeftButton);
    EXPECT_EQ(topics(first), QStringList{QStringLiteral("Sound")});
}

TEST_F(ScratchPadTest, PrintingUsesThePaperOfTheSettingAndPrintsTheNotes)
{
    ScratchPadWindowController *pad = openPad();
    ASSERT_TRUE(pad);
    addTopic(pad, QStringLiteral("Camera"));
    QTest::keyClicks(pad->txtNotes, QStringLiteral("Lens change after scene 12"));
    // The sizes are in points, 72 to the inch: LETTER is 8.5 by 11 inches, or 612 by 792, and A4
    // is taken as 8.27 by 11.69 inches, or 595.44 by 841.68. The row without a setting expects A4.
    struct Case {
        QString setting;
        QSizeF points;
    } cases[] = {{QStringLiteral("LETTER"), {612, 792}},
                 {QStringLiteral("A4"), {595.44, 841.68}},
                 {QString(), {595.44, 841.68}}};
    for (const Case &c : cases) {
        document->currentProduction()->setSettingValueForKey(c.setting, QStringLiteral("QXPaperSize"));
        // The setting is part of the file name, so each row reads its own PDF and can't pass on
        // the one printed before it.
        const QString file = dir.filePath(QStringLiteral("pad %1.pdf").arg(c.setting));
        // Stands in for the print dialog: it takes the printer out of the request and turns it to
        // a PDF file, then returns 1 to go on. Without a printer it returns 0 and no file is
        // named. The path is captured by value because the callback runs later, during the click.
        runner().answerWith([file](const ModalRequest &request) {
            auto *printer = request.extra.value(QStringLiteral("printer")).value<QPrinter *>();
            if (!printer)
                return 0;
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(file);
            return 1;
        });
        QTest::mouseClick(pad->cmdPrint, Qt::LeftButton);
        const PdfText pdf = PdfText::load(file);
        ASSERT_TRUE(pdf.isValid()) << pdf.error().toStdString();
        ASSERT_GE(pdf.pageCount(), 1);
        // A difference of up to one point is allowed for rounding of the page size.
        EXPECT_NEAR(pdf.page(0).size.width(), c.points.width(), 1) << c.setting.toStdString();
        EXPECT_NEAR(pdf.page(0).size.height(), c.points.height(), 1) << c.setting.toStdString();
        EXPECT_TRUE(pdf.page(0).findPhrase(QStringLiteral("Lens change after scene 12")).has_value());
        EXPECT_TRUE(pdf.page(0).findPhrase(QStringLiteral("Camera")).has_value());
        // Goes through all the questions asked so far, so an error alert from an earlier row would
        // also be found.
        for (const auto &asked : runner().asked())
            EXPECT_NE(asked.title, QStringLiteral("Error")) << asked.message.toStdString();
    }
}

TEST_F(ScratchPadTest, Screenshot)
{
    ScratchPadWindowController *pad = openPad();
    ASSERT_TRUE(pad);
    addTopic(pad, QStringLiteral("Wardrobe"));
    addTopic(pad, QStringLiteral("Continuity"));
    pad->txtNotes->setPlainText(
        QStringLiteral("Sc 12: John's cup in his left hand on the wide, right hand on the close-up. Ask "
                       "props for a second cup.\nSc 14: rain on the window from take 3 on.\nSc 21: Ann's "
                       "scarf off before she sits."));
    // An empty result from saveScreenshot counts as a failure.
    EXPECT_FALSE(saveScreenshot(pad->window(), QStringLiteral("ScratchPadWindowController")).isEmpty());
}
