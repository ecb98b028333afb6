// The facing-page and detailed editor's log options, from the production's menu: the option strings they
// store and read back, the older 27-part form, the hidden first switch, and a title that cannot be stored.

#include "reports/ReportOptionsFacingPage.h"
#include "app/AppController.h"
#include "platform/data/Production.h"
#include "support/DocumentFixture.h"
#include "support/MenuItems.h"
#include "support/ProductionBuilder.h"
#include "support/Screenshot.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Works the option sheets through the main menu as a user would, then checks the one string the
// production stores for each. That string is a title and 27 switches of "0" or "1" joined by bars,
// the switch of tag n standing n places after the title. Where a sheet is used, any earlier
// setting is written first, openMenu opens the document, and run answers the sheet while its menu
// item is being triggered. The menu is looked up in the fixture's controller, so openMenu has to
// come before run.
class ReportOptionsFacingPageTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        made = std::make_unique<ProductionBuilder>(QStringLiteral("Night Shift.korvaneqx"), app.account);
        file = made->path();
    }
    void TearDown() override
    {
        // The document controller is shared rather than owned by the fixture, so documents are
        // closed explicitly, and while the builder that made their file still exists.
        documents().closeAllDocuments();
        made.reset();
        DocumentTest::TearDown();
    }
    DocumentController &documents() { return DocumentController::sharedDocumentController(); }

    // Callers check the returned document for null before they touch the menu or read a setting.
    Document *openMenu()
    {
        AppServices::setShared(&app);
        documents().installInApplication(&controller);
        return open(file);
    }
    // Runs the menu item with `act` working the sheet; returns what the window was titled.
    QString run(const QString &itemText, const std::function<int(QWidget *)> &act)
    {
        QAction *item = menuItem(controller.mainMenu(), itemText);
        EXPECT_NE(item, nullptr) << itemText.toStdString();
        // EXPECT_NE records the failure but lets the function go on, so this return keeps a
        // missing item from being dereferenced below.
        if (!item)
            return {};
        QString title;
        // Queued before the trigger because the sheet is answered from inside trigger(); that is
        // also why title can be captured by reference and is filled by the time it is returned.
        runner().answerWith([&](const ModalRequest &request) {
            title = request.widget->windowTitle();
            return act(request.widget);
        });
        item->trigger();
        // A count of zero shows that the sheet really opened and used up its answer; an item that
        // did nothing would leave it waiting.
        EXPECT_EQ(runner().pendingAnswers(), 0);
        return title;
    }
    static QCheckBox *box(QWidget *sheet, int tag)
    {
        return sheet->findChild<QCheckBox *>(QStringLiteral("chkOption%1").arg(tag));
    }
    // The click is handled before mouseClick returns, so result() already tells whether Save
    // accepted the sheet.
    static int clickSave(QWidget *sheet)
    {
        QTest::mouseClick(sheet->findChild<QPushButton *>(QStringLiteral("cmdSave")), Qt::LeftButton);
        return qobject_cast<QDialog *>(sheet)->result();
    }
    QString stored(const QString &key, Document *document)
    {
        return document->currentProduction()->settingValueForKey(key);
    }

    AppController controller;
    std::unique_ptr<ProductionBuilder> made;
    QString file;
};

TEST_F(ReportOptionsFacingPageTest, ANewProductionStartsWithTheDefaultTitleAndEverySwitchOff)
{
    // 28 parts in all: the title and 27 switches.
    const QString none = QStringLiteral("SCRIPT FACING PAGE") + QStringLiteral("|0").repeated(27);
    EXPECT_EQ(made->production()->settingValueForKey(KORVANEReportOptionsFacingPages), none);
    EXPECT_EQ(made->production()->settingValueForKey(KORVANEReportDetailedEditorsLog), none);
}

TEST_F(ReportOptionsFacingPageTest, SavingWritesTheTitleAndTheSwitchesInTagOrder)
{
    Document *document = openMenu();
    ASSERT_NE(document, nullptr);
    const QString title = run(QStringLiteral("Facing Page Options..."), [](QWidget *sheet) {
        // With the title field empty, Save falls back to the default title, as the expected string
        // below shows.
        sheet->findChild<QLineEdit *>(QStringLiteral("tfReportTitle"))->clear();
        for (int tag : {2, 6, 27})
            box(sheet, tag)->setChecked(true);
        return clickSave(sheet);
    });
    EXPECT_EQ(title, QStringLiteral("Night Shift - Facing Page Options"));
    EXPECT_EQ(stored(KORVANEReportOptionsFacingPages, document),
              QStringLiteral("SCRIPT FACING PAGE|0|1|0|0|0|1|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|1"));
    // Opened again, the sheet shows what was stored; a title of the user's own is kept as typed.
    run(QStringLiteral("Facing Page Options..."), [](QWidget *sheet) {
        EXPECT_TRUE(box(sheet, 2)->isChecked());
        EXPECT_FALSE(box(sheet, 3)->isChecked());
        EXPECT_TRUE(box(sheet, 27)->isChecked());
        sheet->findChild<QLineEdit *>(QStringLiteral("tfReportTitle"))
            ->setText(QStringLiteral("UNIT 2 FACING PAGES"));
        box(sheet, 27)->setChecked(false);
        for (int tag : {5, 8, 10, 13})
            box(sheet, tag)->setChecked(true);
        EXPECT_FALSE(
            saveScreenshot(sheet, QStringLiteral("ReportOptionsFacingPagesWindowController")).isEmpty());
        return clickSave(sheet);
    });
    // Tag 1 is still off and tag 2 still on from the first save, hence "|0|1|" straight after the
    // new title.
    EXPECT_TRUE(stored(KORVANEReportOptionsFacingPages, document)
                    .startsWith(QStringLiteral("UNIT 2 FACING PAGES|0|1|")));
    EXPECT_TRUE(stored(KORVANEReportOptionsFacingPages, document).endsWith(QStringLiteral("|0")));
}

TEST_F(ReportOptionsFacingPageTest, TheOlderFormGainsTheClipNumberSwitchEvenWhenCancelled)
{
    // One switch on and 25 off make 26, one short of the present 27.
    const QString older = QStringLiteral("DAILIES|1") + QStringLiteral("|0").repeated(25);
    made->production()->setSettingValueForKey(older, KORVANEReportOptionsFacingPages);
    Document *document = openMenu();
    ASSERT_NE(document, nullptr);
    run(QStringLiteral("Facing Page Options..."), [](QWidget *sheet) {
        EXPECT_EQ(sheet->findChild<QLineEdit *>(QStringLiteral("tfReportTitle"))->text(),
                  QStringLiteral("DAILIES"));
        EXPECT_TRUE(box(sheet, 1)->isChecked());
        EXPECT_FALSE(box(sheet, 27)->isChecked());
        QTest::mouseClick(sheet->findChild<QPushButton *>(QStringLiteral("cmdCancel")), Qt::LeftButton);
        return qobject_cast<QDialog *>(sheet)->result();
    });
    // Cancel was pressed, so the added "|0" comes from opening the sheet and not from saving it.
    EXPECT_EQ(stored(KORVANEReportOptionsFacingPages, document), older + QStringLiteral("|0"));
}

TEST_F(ReportOptionsFacingPageTest, TheDetailedLogHidesTheFirstSwitchAndKeepsIt)
{
    struct Case {
        QString setting; // what is stored before
        QString saved;   // what Save stores
    };
    // Only 26, because the strings built with it bring their own first switch. "LOG|1|1" already
    // has two and is filled up with 25.
    const QString zeros = QStringLiteral("|0").repeated(26);
    for (const Case &c :
         {Case{QStringLiteral("LOG|1") + zeros, QStringLiteral("LOG|1") + zeros},
          // A short or missing string shows its missing switches off.
          Case{QStringLiteral("LOG|1|1"), QStringLiteral("LOG|1|1") + QStringLiteral("|0").repeated(25)},
          Case{QString(), QStringLiteral("SCRIPT FACING PAGE|0") + zeros}}) {
        SCOPED_TRACE(c.setting.toStdString());
        made->production()->setSettingValueForKey(c.setting, KORVANEReportDetailedEditorsLog);
        Document *document = openMenu();
        ASSERT_NE(document, nullptr);
        const QString title = run(QStringLiteral("Detailed Editor's Log Options..."), [](QWidget *sheet) {
            // isHidden() reports that the box itself was hidden, whether or not the sheet is on
            // screen. Its stored "1" must still survive the save.
            EXPECT_TRUE(box(sheet, 1)->isHidden());
            return clickSave(sheet);
        });
        EXPECT_EQ(title, QStringLiteral("Night Shift - Detailed Editor's Log Options"));
        EXPECT_EQ(stored(KORVANEReportDetailedEditorsLog, document), c.saved);
        // Closed here so that the next case opens the file afresh with its own setting.
        documents().closeAllDocuments();
    }
}

TEST_F(ReportOptionsFacingPageTest, ATitleWithABarIsRefused)
{
    Document *document = openMenu();
    ASSERT_NE(document, nullptr);
    const QString before = stored(KORVANEReportOptionsFacingPages, document);
    QString message;
    run(QStringLiteral("Facing Page Options..."), [&](QWidget *sheet) {
        // Stored as it is, "A|B" would read back as two parts and push every switch one place
        // along.
        sheet->findChild<QLineEdit *>(QStringLiteral("tfReportTitle"))->setText(QStringLiteral("A|B"));
        // A second answer, queued while the sheet's own is still running, for the message that
        // Save raises. The check for pending answers in run then also fails if no message appears.
        runner().answerWith([&](const ModalRequest &request) {
            message = request.message;
            return 1;
        });
        const int result = clickSave(sheet);
        // The sheet stays open for the title to be mended.
        EXPECT_NE(result, int(QDialog::Accepted));
        // Ends the sheet with a result other than Accepted, so the stored string has to equal the
        // one read before.
        return 0;
    });
    EXPECT_TRUE(message.contains(QStringLiteral("|"))) << message.toStdString();
    EXPECT_EQ(stored(KORVANEReportOptionsFacingPages, document), before);
}

} // namespace
