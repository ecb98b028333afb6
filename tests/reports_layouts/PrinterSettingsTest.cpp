// The printer settings kept per report in the master database: found or made, asked for or not, and a
// setting whose stored page set-up cannot be read back.

#include "support/Screenshot.h"
#include "support/ScriptedModalRunner.h"
#include "support/StubAppServices.h"
#include "support/TempDir.h"

#include "platform/appkit/PrintInfo.h"
#include "platform/data/MasterData.h"
#include "platform/data/records/MasterReportSetting.h"
#include "platform/util/PageMarginsViewController.h"
#include "reports/MasterReportSettings.h"

#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Runs the two functions that find or make a report's printer setting, with the page layout panel
// answered by a scripted closure instead of a person. The panel opens inside the call under test,
// so a test that expects it queues its answer first, makes the call, and then checks what came
// back. Results are read from three places: the returned setting, the records stored under the
// report's name, and the process-wide PrintInfo. That PrintInfo and the shared AppServices outlive
// a test, so the fixture swaps them in before each test and puts them back after.
class PrinterSettingsTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the master file starts without settings.
    // Two tests use the same report name and both expect exactly one record, which holds only
    // because nothing carries over.
    void SetUp() override
    {
        app.master = std::make_shared<MasterData>(app.account, dir.filePath(QStringLiteral("M.korvanemd")));
        AppServices::setShared(&app);
        // Kept by value, because the calls under test overwrite the shared page set-up with the
        // confirmed paper, margins and path.
        saved = PrintInfo::shared();
    }
    void TearDown() override
    {
        PrintInfo::setShared(saved);
        // The shared pointer refers to the member app, which dies with the fixture, so it is
        // cleared while app still exists.
        AppServices::setShared(nullptr);
    }
    ScriptedModalRunner &runner() { return ScriptedModalRunner::instance(); }
    int settingsOf(const QString &name)
    {
        // Counts what the master database returns for the name, so a record made and then left
        // behind by a cancelled panel is counted too.
        RecordList<MasterReportSetting> list;
        app.master->retainMasterReportSettingForReportName(list, name);
        return int(list.size());
    }
    // Answers the page layout panel: the paper, the four margins (inches), OK or Cancel; records what it
    // showed.
    void answerPanel(int paperIndex, QList<float> margins, bool ok, QList<float> *shown = nullptr)
    {
        // Captures by copy, since the closure runs after answerPanel has returned. Only the
        // pointer shown is copied, so the list it points to must outlive the modal call.
        runner().answerWith([=](const ModalRequest &request) {
            EXPECT_EQ(request.name, QStringLiteral("PageLayoutPanel"));
            auto *panel = qobject_cast<QDialog *>(request.widget);
            // This order gives the margins argument its meaning: top, bottom, left, right. So
            // {0.5, 0.25, 1.0, 0.75} puts 0.25 at the bottom and 1.0 on the left.
            const char *names[] = {"tfTop", "tfBottom", "tfLeft", "tfRight"};
            for (int i = 0; i < 4; ++i) {
                auto *field = panel->findChild<QLineEdit *>(QString::fromLatin1(names[i]));
                // Read before the field is overwritten below, so shown receives what the panel
                // offered and not what the test types.
                if (shown)
                    shown->append(PageMarginsViewController::floatValue(field));
                // QList::value gives 0 for an index past the end, so a list of fewer than four
                // margins fills the remaining fields with 0.
                field->setText(QString::number(double(margins.value(i))));
            }
            panel->findChild<QComboBox *>(QStringLiteral("cmbPaper"))->setCurrentIndex(paperIndex);
            // The fields are filled in either way, so a cancelled panel still holds changed values
            // that the caller has to ignore.
            return ok ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
    }

    TempDir dir;
    StubAppServices app;
    PrintInfo saved;
};

TEST_F(PrinterSettingsTest, TheFirstPrintoutMakesOneSettingThatKeepsWhatTheUserConfirmed)
{
    const QString name = QStringLiteral("KORVANEDRFacingLinedScriptFlag");
    QList<float> shown;
    answerPanel(0, {0.5f, 0.25f, 1.0f, 0.75f}, true, &shown);
    auto setting =
        masterReportSettingForReportToFileNameAskUser(name, dir.filePath(QStringLiteral("a.pdf")), true);
    // Stops the test here on null, because the setting is dereferenced in the checks that follow.
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(settingsOf(name), 1);
    EXPECT_FLOAT_EQ(float(setting->leftMargin()), 1.0f);
    EXPECT_FLOAT_EQ(float(setting->bottomMargin()), 0.25f);
    EXPECT_EQ(PrintInfo::shared().jobDisposition(), PrintInfo::JobDisposition::Save);
    EXPECT_EQ(PrintInfo::shared().savingPath(), dir.filePath(QStringLiteral("a.pdf")));
    EXPECT_EQ(PrintInfo::shared().paperSize(), PrintInfo::letterPaperSize());
    // The setting keeps inches and the page set-up keeps points: a left margin of 1.0 inch becomes
    // 1.0 x 72 = 72.
    EXPECT_DOUBLE_EQ(PrintInfo::shared().leftMargin(), 72.0);
    ASSERT_EQ(shown.size(), 4);

    // Later: the paper and margins last confirmed are offered again.
    shown.clear();
    // The closure appends to shown, so the list had to be emptied first; otherwise eight values
    // would be compared with four.
    answerPanel(0, {0.5f, 0.25f, 1.0f, 0.75f}, true, &shown);
    masterReportSettingForReportToFileNameAskUser(name, dir.filePath(QStringLiteral("b.pdf")), true);
    // An exact comparison of floats works here because 0.5, 0.25, 1.0 and 0.75 all have exact
    // binary forms.
    EXPECT_EQ(shown, (QList<float>{0.5f, 0.25f, 1.0f, 0.75f}));

    // Without asking: no panel, the same setting, stored again for the new file with its margins.
    const int asked = int(runner().asked().size());
    auto again =
        masterReportSettingForReportToFileNameAskUser(name, dir.filePath(QStringLiteral("c.pdf")), false);
    EXPECT_EQ(int(runner().asked().size()), asked);
    EXPECT_EQ(again, setting);
    EXPECT_FLOAT_EQ(float(again->leftMargin()), 1.0f);
    // Decodes the stored archive instead of looking at the shared page set-up, which proves that
    // the new path was written into the setting.
    EXPECT_EQ(PrintInfo::fromArchive(again->printerSettings())->savingPath(),
              dir.filePath(QStringLiteral("c.pdf")));
    EXPECT_EQ(settingsOf(name), 1);
}

TEST_F(PrinterSettingsTest, CancelReturnsNothingAndAnUnreadableSettingStaysTheOnlyOne)
{
    const QString name = QStringLiteral("KORVANEDREditorLogOrderShotFlag");
    answerPanel(1, {1, 1, 1, 1}, false);
    // The form without the ask argument opens the panel as well, so the queued Cancel reaches it
    // and the result is null.
    EXPECT_EQ(masterReportSettingForReportToFileName(name, dir.filePath(QStringLiteral("x.pdf"))), nullptr);
    EXPECT_EQ(settingsOf(name), 1) << "the new setting stays";

    RecordList<MasterReportSetting> list;
    app.master->retainMasterReportSettingForReportName(list, name);
    list.front()->setPrinterSettings(QByteArray("not a page set-up"));
    // Saved so that the unreadable bytes are in the database when the next call looks the setting
    // up by name.
    list.front()->save();
    answerPanel(1, {0.3f, 0.3f, 0.3f, 0.3f}, true);
    auto setting =
        masterReportSettingForReportToFileNameAskUser(name, dir.filePath(QStringLiteral("y.pdf")), true);
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(settingsOf(name), 1) << "no second setting that would never be found again";
    // Equal to the setting loaded before the call, so the damaged record was found and filled
    // again instead of being passed over.
    EXPECT_EQ(setting, list.front());
    EXPECT_TRUE(PrintInfo::fromArchive(setting->printerSettings()).has_value());
    EXPECT_FLOAT_EQ(float(setting->topMargin()), 0.3f);
}

// The panel offers the paper sizes the page set-up knows, the orientation and where the job goes (a PDF file
// or a printer); what the user confirms is kept for the report and shown again the next time.
TEST_F(PrinterSettingsTest, ThePanelKeepsAnyStandardPaperTheOrientationAndWhereTheJobGoes)
{
    const QString name = QStringLiteral("KORVANEDRFacingLinedScriptFlag");
    QStringList papers, orientations, printers;
    // Capturing by reference is fine here: the closure runs inside the call below, while the lists
    // are still in scope.
    runner().answerWith([&](const ModalRequest &request) {
        auto *panel = qobject_cast<QDialog *>(request.widget);
        auto *paper = panel->findChild<QComboBox *>(QStringLiteral("cmbPaper"));
        auto *orientation = panel->findChild<QComboBox *>(QStringLiteral("cmbOrientation"));
        auto *printer = panel->findChild<QComboBox *>(QStringLiteral("cmbPrinter"));
        EXPECT_TRUE(paper && orientation && printer);
        // The ASSERT macros return void and cannot be used in a closure that returns int, so a
        // missing control is reported by EXPECT and then left by this return.
        if (!paper || !orientation || !printer)
            return int(QDialog::Rejected);
        for (int i = 0; i < paper->count(); ++i)
            papers << paper->itemText(i);
        for (int i = 0; i < orientation->count(); ++i)
            orientations << orientation->itemText(i);
        for (int i = 0; i < printer->count(); ++i)
            printers << printer->itemText(i);
        // findText gives -1 when Legal is missing, which would clear the choice; the check for a
        // width of 1008 would then fail.
        paper->setCurrentIndex(paper->findText(QStringLiteral("Legal")));
        orientation->setCurrentIndex(1);
        printer->setCurrentIndex(0);
        saveScreenshot(panel, QStringLiteral("MasterReportSettings-PageLayoutPanel"));
        return int(QDialog::Accepted);
    });
    auto setting =
        masterReportSettingForReportToFileNameAskUser(name, dir.filePath(QStringLiteral("a.pdf")), true);
    ASSERT_NE(setting, nullptr);
    ASSERT_GE(papers.size(), 20) << papers.join('|').toStdString();
    // The order matters beyond looks, because answerPanel picks the paper by index: 0 is US Letter
    // and 1 is A4.
    EXPECT_EQ(papers.mid(0, 2), (QStringList{QStringLiteral("US Letter"), QStringLiteral("A4")}));
    for (const char *standard : {"Legal", "A3", "A5", "B5", "Envelope DL", "JIS B5"})
        EXPECT_TRUE(papers.contains(QString::fromLatin1(standard))) << standard;
    EXPECT_EQ(papers.count(QStringLiteral("A4")), 1) << "A4 once, as the reports print it";
    EXPECT_EQ(orientations, (QStringList{QStringLiteral("Portrait"), QStringLiteral("Landscape")}));
    ASSERT_FALSE(printers.isEmpty());
    EXPECT_EQ(printers.front(), QStringLiteral("PDF file"));

    // Legal turned: 1008 x 612 points, kept in the setting and in the shared page set-up.
    const auto stored = PrintInfo::fromArchive(setting->printerSettings());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->orientation(), PrintInfo::Orientation::Landscape);
    // The stored size is already turned. Legal is 8.5 x 14 inches, so landscape gives 14 x 72 =
    // 1008 wide and 8.5 x 72 = 612 high.
    EXPECT_NEAR(stored->paperSize().width(), 1008, 0.5);
    EXPECT_NEAR(stored->paperSize().height(), 612, 0.5);
    EXPECT_TRUE(stored->printerName().isEmpty()) << "a PDF file";
    EXPECT_EQ(PrintInfo::shared().paperSize(), stored->paperSize());

    // The next time the panel shows them chosen.
    QString paperShown, orientationShown;
    // This answer changes nothing and only accepts, so the width checked at the end comes from
    // what the panel offered by itself.
    runner().answerWith([&](const ModalRequest &request) {
        auto *panel = qobject_cast<QDialog *>(request.widget);
        paperShown = panel->findChild<QComboBox *>(QStringLiteral("cmbPaper"))->currentText();
        orientationShown = panel->findChild<QComboBox *>(QStringLiteral("cmbOrientation"))->currentText();
        return int(QDialog::Accepted);
    });
    auto again = masterReportSettingForReportToFileName(name, dir.filePath(QStringLiteral("b.pdf")));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(paperShown, QStringLiteral("Legal"));
    EXPECT_EQ(orientationShown, QStringLiteral("Landscape"));
    EXPECT_NEAR(PrintInfo::fromArchive(again->printerSettings())->paperSize().width(), 1008, 0.5);
    EXPECT_EQ(settingsOf(name), 1);
}

// Each margin's stepper is its two arrows only: the number stands in the field beside it, never as a sliver
// of digits in the stepper, and a click on an arrow moves the field by a twentieth of an inch.
TEST_F(PrinterSettingsTest, TheMarginSteppersShowOnlyTheirArrowsAndMoveTheirFields)
{
    const QString name = QStringLiteral("KORVANEDREditorLogOrderShotFlag");
    QStringList stepperTexts;
    QString leftAfterClick;
    runner().answerWith([&](const ModalRequest &request) {
        auto *panel = qobject_cast<QDialog *>(request.widget);
        // The arrow's position and the mouse click need a window that is laid out and exposed, so
        // the panel is shown before anything is measured.
        panel->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(panel));
        for (const char *stepperName : {"stpTop", "stpBottom", "stpLeft", "stpRight"}) {
            auto *stepper = panel->findChild<QDoubleSpinBox *>(QString::fromLatin1(stepperName));
            EXPECT_NE(stepper, nullptr) << stepperName;
            if (stepper)
                stepperTexts << stepper->text();
        }
        auto *left = panel->findChild<QLineEdit *>(QStringLiteral("tfLeft"));
        auto *stepper = panel->findChild<QDoubleSpinBox *>(QStringLiteral("stpLeft"));
        if (!left || !stepper)
            return int(QDialog::Rejected);
        left->setText(QStringLiteral("0.50"));
        // setText does not emit textEdited, while a key press does. End puts the cursor last, so
        // the typed 0 makes 0.500 and the value stays half an inch.
        QTest::keyClick(left, Qt::Key_End); // typed, so the stepper follows the field
        QTest::keyClicks(left, QStringLiteral("0"));
        // The spin box's own initStyleOption is protected, so the option is filled by hand.
        // Symbols and frame must match the widget, or the style would place the up arrow
        // elsewhere.
        QStyleOptionSpinBox option;
        option.initFrom(stepper);
        option.subControls = QStyle::SC_All;
        option.buttonSymbols = stepper->buttonSymbols();
        option.frame = stepper->hasFrame();
        const QRect up =
            stepper->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, stepper);
        QTest::mouseClick(stepper, Qt::LeftButton, {}, up.center());
        // Read while the panel is still up and copied into a local, so the check after the call
        // does not touch the panel.
        leftAfterClick = left->text();
        saveScreenshot(panel, QStringLiteral("MasterReportSettings-PageLayoutPanel-margins"));
        return int(QDialog::Accepted);
    });
    auto setting =
        masterReportSettingForReportToFileNameAskUser(name, dir.filePath(QStringLiteral("a.pdf")), true);
    ASSERT_NE(setting, nullptr);
    // Four entries also prove that all four steppers were found, since a missing one adds nothing
    // to the list.
    EXPECT_EQ(stepperTexts, (QStringList{QString(), QString(), QString(), QString()}));
    // One click adds a twentieth of an inch: 0.50 + 0.05 = 0.55, shown with two decimals again.
    EXPECT_EQ(leftAfterClick, QStringLiteral("0.55"));
    EXPECT_FLOAT_EQ(float(setting->leftMargin()), 0.55f);
}

} // namespace
