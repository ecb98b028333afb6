// The Preferences items are the user's own values of the production options: a new production takes them,
// and a production that has no value of its own follows them, in its menu ticks and in what it prints. Each
// menu says which it changes. Walked through the menus of the running app, as the first day is.

#include "app_firstday/FirstDayFixture.h"

#include "app/AppController.h"
#include "app/Document.h"
#include "app/DocumentController.h"
#include "app/MainWindow.h"
#include "platform/data/Constants.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/UserOptions.h"
#include "platform/util/StringCipher.h"
#include "support/DialogAnswers.h"
#include "support/ProductionBuilder.h"

#include <QAbstractItemView>
#include <QAction>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

namespace {

// Whether the production's file holds a value of its own under the key.
bool ownValue(Production &production, const QString &key)
{
    return production.database()
               ->scalar(QStringLiteral("SELECT count(*) FROM tblProductionSetting WHERE SettingKey = ?"),
                        {key})
               .toLongLong() > 0;
}

} // namespace

TEST_F(FirstDayTest, PreferencesAreWhatNewProductionsTakeAndWhatProductionsWithoutTheirOwnPrint)
{
    // ---- start-up: an account is made ----
    modal().answer(1); // the account-required message
    modal().answerWith(
        [](const ModalRequest &request) { return clickAndGiveResult(request, "cmdCreateNewAccount"); });
    modal().answerWith([](const ModalRequest &request) {
        const QList<std::pair<const char *, QString>> entries{
            {"tfUsername", QStringLiteral("ines.varga")},
            {"tfPassword", QStringLiteral("Cl@pper-77-prefs")},
            {"tfConfirmPassword", QStringLiteral("Cl@pper-77-prefs")},
            {"tfSecretHint", QStringLiteral("First lens?")},
            {"tfSecretWord", QStringLiteral("Cooke")},
            {"tfFirstName", QStringLiteral("Ines")},
            {"tfLastName", QStringLiteral("Varga")},
            {"tfEmail", QStringLiteral("ines.varga@example.com")},
            {"tfPhone", QStringLiteral("555-0177")},
        };
        for (const auto &[name, text] : entries)
            child<QLineEdit>(request, name)->setText(text);
        return clickAndGiveResult(request, "cmdSave");
    });
    modal().answer(1); // "Your account has been successfully created."
    modal().answer(1); // "A verification code has been sent to …"
    setCipherKey(cipherKey);
    app = std::make_unique<AppController>();
    app->setTerminateHandler([] { ADD_FAILURE() << "the app quit"; });
    DocumentController::sharedDocumentController().installInApplication(app.get());
    app->applicationDidFinishLaunching();
    ASSERT_TRUE(waitFor([&] { return app->progressWindow() == nullptr; })) << askedLines().toStdString();
    app->menuWindow()->show();
    ASSERT_EQ(modal().pendingAnswers(), 0) << askedLines().toStdString();

    // ---- a production of this account made before any preference was set: no option of its own ----
    ProductionBuilder made(QStringLiteral("Harbour Days.korvaneqx"),
                           app->currentUserScheduleSystemUserUUID());
    {
        auto scene = made.addScene(QStringLiteral("1"));
        made.addScriptPart(scene, 1, QStringLiteral("INT. HARBOUR OFFICE - DAY"));
        made.addScriptPart(scene, 2, QStringLiteral("Rain on the windows. Gulls."));
        made.givePhase(made.mainBoard(), QDate::currentDate());
        auto day = made.addShootDay(1);
        made.addTake(made.addShot(scene, day, QStringLiteral("1A")), 1);
    }
    for (const QString &key : UserOptions::keys())
        ASSERT_FALSE(ownValue(*made.production(), key)) << key.toStdString();
    modal().reset();
    modal().answerPanel(made.path());
    choose(app->menuWindow(), {QStringLiteral("File"), QStringLiteral("Open...")});
    Document *document = nullptr;
    ASSERT_TRUE(waitFor([&] {
        const auto documents = DocumentController::sharedDocumentController().documents();
        document = documents.isEmpty() ? nullptr : documents.front();
        return document && document->currentProduction() && document->mainWindow() &&
               document->mainWindow()->isVisible();
    })) << askedLines().toStdString();
    QWidget *mainWindow = document->mainWindow();
    const auto production = document->currentProduction();

    // ---- each menu says which it changes ----
    auto *preferencesScope = app->menuWindow()->findChild<QAction *>(QStringLiteral("menuPreferencesScope"));
    ASSERT_NE(preferencesScope, nullptr);
    EXPECT_EQ(preferencesScope->text(),
              QStringLiteral("Defaults: new productions, and productions without their own"));
    EXPECT_TRUE(preferencesScope->isVisible());
    auto *productionScope =
        app->menuWindow()->findChild<QAction *>(QStringLiteral("menuProductionOptionsScope"));
    ASSERT_NE(productionScope, nullptr);
    EXPECT_EQ(productionScope->text(),
              QStringLiteral("This production only (Preferences holds the defaults)"));
    // lines that say what the items change, not items themselves
    EXPECT_FALSE(preferencesScope->isEnabled());
    EXPECT_FALSE(productionScope->isEnabled());

    mainWindow->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(mainWindow));
    // ---- with nothing stored the editor's description is the one the reports use: both menus tick it ----
    EXPECT_TRUE(app->menuUseEditorDescription->isChecked());
    EXPECT_TRUE(app->menuProductionUseEditorDescription->isChecked());
    // ---- with no style stored anywhere both menus tick the Style 1 that prints ----
    EXPECT_TRUE(app->menuProgressReportStyle1->isChecked());
    EXPECT_TRUE(app->menuProductionProgressReportStyle1->isChecked());

    choose(mainWindow, {QStringLiteral("Production"), QStringLiteral("Shoot Days...")});
    QWidget *days = waitForWindow(QStringLiteral("ShootDaysWindow"));
    ASSERT_NE(days, nullptr);
    // the day whose progress prints, chosen in the list
    auto *dayList = days->findChild<QAbstractItemView *>(QStringLiteral("lstShootDays"));
    ASSERT_NE(dayList, nullptr);
    ASSERT_TRUE(waitFor([&] { return dayList->model() && dayList->model()->rowCount() > 0; }));
    {
        QModelIndex first = dayList->model()->index(0, 0);
        for (int r = 0; r < dayList->model()->rowCount() && !(first.flags() & Qt::ItemIsSelectable); ++r)
            first = dayList->model()->index(r, 0);
        QTest::mouseClick(dayList->viewport(), Qt::LeftButton, {}, dayList->visualRect(first).center());
    }
    QStringList printed;
    {
        const PdfText report = printDailyProgressReport(days, mainWindow, QStringLiteral("Style 1.pdf"));
        ASSERT_TRUE(report.isValid());
        printed << report.page(0).wordsJoined();
    }
    // ---- Preferences > Progress Report Style: the production without its own style prints the chosen one
    // ----
    for (const char *style : {"Style 2", "Style 3"}) {
        SCOPED_TRACE(style);
        mainWindow->raise();
        mainWindow->activateWindow();
        choose(mainWindow, {QStringLiteral("Preferences"), QStringLiteral("Progress Report Style"),
                            QString::fromLatin1(style)});
        EXPECT_FALSE(ownValue(*production, KORVANEProgressReportStyle));
        QAction *ticked = QString::fromLatin1(style) == QLatin1String("Style 2")
                              ? app->menuProductionProgressReportStyle2
                              : app->menuProductionProgressReportStyle3;
        EXPECT_TRUE(ticked->isChecked()) << "the production's menu shows the style it now prints";
        const PdfText report = printDailyProgressReport(
            days, mainWindow, QStringLiteral("%1.pdf").arg(QString::fromLatin1(style)));
        ASSERT_TRUE(report.isValid());
        printed << report.page(0).wordsJoined();
    }
    ASSERT_EQ(printed.size(), 3);
    EXPECT_NE(printed.at(0), printed.at(1)) << "Style 2 printed as Style 1";
    EXPECT_NE(printed.at(1), printed.at(2)) << "Style 3 printed as Style 2";
    EXPECT_NE(printed.at(0), printed.at(2)) << "Style 3 printed as Style 1";

    // ---- the lined script's options follow the same way ----
    for (const auto &[text, key, item] :
         {std::tuple{"Show Action Notes on Lined Script", KORVANEShowActionNotesOnLinedScriptFlag,
                     app->menuProductionShowActionNotesOnLinedScript},
          std::tuple{"Show Dialogue Changes on Lined Script", KORVANEShowDialogueChangesOnLinedScriptFlag,
                     app->menuProductionShowDialogueChangesOnLinedScript}}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(item->isChecked());
        choose(mainWindow, {QStringLiteral("Preferences"), QString::fromLatin1(text)});
        EXPECT_EQ(production->settingValueForKey(key), QStringLiteral("1"));
        EXPECT_FALSE(ownValue(*production, key));
        EXPECT_TRUE(item->isChecked()) << "Production Options shows what the production now reads";
    }

    // ---- the production's own choice holds against the user's ----
    choose(mainWindow, {QStringLiteral("Production"), QStringLiteral("Production Options"),
                        QStringLiteral("Progress Report Style"), QStringLiteral("Style 1")});
    EXPECT_EQ(production->settingValueForKey(KORVANEProgressReportStyle), QStringLiteral("1"));
    choose(mainWindow, {QStringLiteral("Preferences"), QStringLiteral("Progress Report Style"),
                        QStringLiteral("Style 2")});
    EXPECT_TRUE(app->menuProductionProgressReportStyle1->isChecked());
    EXPECT_TRUE(app->menuProgressReportStyle2->isChecked());
    {
        const PdfText report = printDailyProgressReport(days, mainWindow, QStringLiteral("Own Style 1.pdf"));
        ASSERT_TRUE(report.isValid());
        EXPECT_EQ(report.page(0).wordsJoined(), printed.at(0)) << "the production's own Style 1 printed";
    }

    // ---- File > New Production: the new production takes the user's values as its own ----
    const QString newPath = temp.filePath(QStringLiteral("home/Documents/Second Unit.korvaneqx"));
    modal().reset();
    modal().answerPanel(newPath);
    modal().answerWith([](const ModalRequest &request) {
        child<QLineEdit>(request, "tfFirstName")->setText(QStringLiteral("Ines"));
        child<QLineEdit>(request, "tfLastName")->setText(QStringLiteral("Varga"));
        return clickAndGiveResult(request, "cmdDone");
    });
    choose(app->menuWindow(), {QStringLiteral("File"), QStringLiteral("New Production")});
    Document *fresh = nullptr;
    ASSERT_TRUE(waitFor([&] {
        for (Document *d : DocumentController::sharedDocumentController().documents())
            if (d != document && d->currentProduction())
                fresh = d;
        return fresh && modal().pendingAnswers() == 0;
    })) << askedLines().toStdString();
    const auto second = fresh->currentProduction();
    for (const QString &key : {KORVANEShowActionNotesOnLinedScriptFlag,
                               KORVANEShowDialogueChangesOnLinedScriptFlag, KORVANEProgressReportStyle}) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_TRUE(ownValue(*second, key));
    }
    EXPECT_EQ(second->settingValueForKey(KORVANEShowActionNotesOnLinedScriptFlag), QStringLiteral("1"));
    EXPECT_EQ(second->settingValueForKey(KORVANEProgressReportStyle), QStringLiteral("2"));
}
