/*
 * Runs an AppController through first launch, sign-in, account creation, sign-out, menu set-up and
 * a failed master database, with scripted answers in place of a user. A test queues its answers in
 * the order the windows will ask for them, then calls the controller, which takes one answer for
 * each request. The fixture records the requests in modal().asked(), counts quits in terminations
 * instead of ending the process, and gives access to the defaults and the credential store. Those
 * three places are where the tests look for results, so an answer queued out of order shows up as
 * a wrong window or a wrong count.
 */
#include "app_startup/StartupFixture.h"

#include "app/OpenProductionDocument.h"
#include "cloud/KorvaneRequests.h"
#include "cloud/ScheduleSystemLoginViewController.h"
#include "cloud/ScheduleSystemUserAccountViewController.h"
#include "platform/appkit/Localized.h"
#include "platform/data/MasterData.h"
#include "platform/data/requests/ServiceKeys.h"
#include "support/DialogAnswers.h"
#include "ui/ProgressWindowController.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {
const QString kAccountMessageTitle = QStringLiteral("Korvane Account");

// Answers the login window: enters a login and password, clicks Log In, then gives the window's result.
std::function<int(const ModalRequest &)> signInWith(const QString &login, const QString &password)
{
    // Captures by value, because the answer runs later, when the window is asked for, and the
    // caller's temporary strings are gone by then.
    return [login, password](const ModalRequest &request) {
        auto *dialog = qobject_cast<QDialog *>(request.widget);
        EXPECT_EQ(request.name, QStringLiteral("scheduleSystemLoginWindowController"));
        child<QLineEdit>(request, "tfLogin")->setText(login);
        child<QLineEdit>(request, "tfPassword")->setText(password);
        // -1 is neither Accepted (1) nor Rejected (0), so the value returned below shows what the
        // click did: if the window is still open after it, -1 comes back.
        dialog->setResult(-1);
        QTest::mouseClick(child<QPushButton>(request, "cmdLogin"), Qt::LeftButton);
        return dialog->result();
    };
}

// Answers the account window: fills the form for a new account and clicks Create.
std::function<int(const ModalRequest &)> createAccount(const QString &login, const QString &password,
                                                       const QString &firstName, const QString &city = {})
{
    // Copies all the arguments for the same reason as signInWith. A city that is left out goes
    // into the form as empty text.
    return [=](const ModalRequest &request) {
        EXPECT_EQ(request.name, QStringLiteral("scheduleSystemUserAccountWindowController"));
        const QList<std::pair<const char *, QString>> entries{
            {"tfUsername", login},
            {"tfPassword", password},
            {"tfConfirmPassword", password},
            {"tfSecretHint", QStringLiteral("First camera?")},
            {"tfSecretWord", QStringLiteral("Arri")},
            {"tfFirstName", firstName},
            {"tfLastName", QStringLiteral("Lovelace")},
            {"tfEmail", login + QStringLiteral("@example.com")},
            {"tfPhone", QStringLiteral("555-0101")},
            {"tfCity", city},
        };
        for (const auto &[name, text] : entries)
            child<QLineEdit>(request, name)->setText(text);
        // A message raised by the form while it handles this click takes the next queued answer
        // before the click returns, so answers for such messages are queued after this one.
        return clickAndGiveResult(request, "cmdSave");
    };
}

// Records the titles of the windows that were shown.
class ShownWindows : public QObject {
public:
    // A filter on the application object sees the events of other objects in its thread, so it
    // also catches windows that the test has no pointer to.
    ShownWindows() { qApp->installEventFilter(this); }
    ~ShownWindows() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Child widgets get Show events as well when their window appears; isWindow() keeps them
        // out of the list. A window shown twice is listed twice.
        if (event->type() == QEvent::Show)
            if (auto *w = qobject_cast<QWidget *>(watched); w && w->isWindow())
                titles << w->windowTitle();
        // Returning false passes the event on to its receiver. Returning true would swallow it and
        // change the behaviour being watched.
        return false;
    }
    // Holds each title as it was at the moment of showing; a title set later is not seen.
    QStringList titles;
};

// Counts the requests to close and does nothing else. It does not take itself off the controller's
// list, so a test that needs the document gone calls removeDocument itself.
class StubDocument : public OpenProductionDocument {
public:
    QString documentFilePath() const override { return QStringLiteral("/tmp/Stub.korvaneqx"); }
    void closeMainWindow() override { ++closed; }
    int closed = 0;
};

// Joins name, title and message with colons, as in "messageOnly:Korvane Account:In order to
// insure...", so that one startsWith can check which window came, with which title and text. The
// same lines serve as failure output.
QStringList askedTitles(const QList<ModalRequest> &asked)
{
    QStringList titles;
    for (const ModalRequest &r : asked)
        titles << r.name + QLatin1Char(':') + r.title + QLatin1Char(':') + r.message;
    return titles;
}
} // namespace

// Follows a new user through five requests: the account message, the login window, the account
// form and two notices. It then checks what was kept in the defaults and the master database, and
// launches again on the same stored data.
TEST_F(StartupTest, FirstLaunchCreatesAnAccountSignsInAndMakesTheMasterDatabase)
{
    const QString password = QStringLiteral("Sl@te-42-secret");
    modal().answer(1); // the account-required message
    modal().answerWith(
        [](const ModalRequest &request) { return clickAndGiveResult(request, "cmdCreateNewAccount"); });
    // The city has a non-ASCII letter, so the check on the master participant further down also
    // proves that such text survives the way from the form to the database.
    modal().answerWith(createAccount(QStringLiteral("ada.lovelace"), password, QStringLiteral("Ada"),
                                     QStringLiteral("Zürich")));
    modal().answer(1); // "Your account has been successfully created."
    modal().answer(1); // "A verification code has been sent to …"

    AppController &controller = launchController();
    EXPECT_FALSE(controller.menuFileNew->isEnabled());
    // Must exist before applicationDidFinishLaunching is called, or the Show event of the progress
    // window would go unseen.
    ShownWindows shown;
    bool fileMenuEnabledWhileProgressShown = false;
    // QAction::changed is emitted at the moment the item is switched on, so the lambda catches an
    // enable that comes too early, which a check after the wait would miss. With shown as the
    // context object, the connection ends when shown is destroyed.
    QObject::connect(controller.menuFileNew, &QAction::changed, &shown, [&] {
        if (controller.menuFileNew->isEnabled() && controller.progressWindow())
            fileMenuEnabledWhileProgressShown = true;
    });
    controller.applicationDidFinishLaunching();

    // The master database is made behind the progress window, and the File menu waits for it.
    EXPECT_TRUE(shown.titles.contains(QStringLiteral("Configure Master Preferences")))
        << shown.titles.join(QLatin1Char(',')).toStdString();
    // Runs the event loop for up to three seconds until the progress window is gone. The menu
    // checks below mean something only after that, hence the ASSERT.
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller.progressWindow() == nullptr; }, 3000));
    EXPECT_FALSE(fileMenuEnabledWhileProgressShown);
    EXPECT_TRUE(controller.menuFileNew->isEnabled());
    EXPECT_TRUE(controller.menuFileOpen->isEnabled());
    // Save As stays off because no document is open, even though New and Open are now on.
    EXPECT_FALSE(controller.menuSaveAs->isEnabled());
    const QStringList asked = askedTitles(modal().asked());
    // An ASSERT, since the lines below index the list up to 4. The login window is entry 1 and the
    // account form entry 2; the form's name is checked inside createAccount.
    ASSERT_EQ(asked.size(), 5) << asked.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(asked[0].startsWith(QStringLiteral("messageOnly:Korvane Account:In order to insure")));
    EXPECT_TRUE(asked[1].startsWith(QStringLiteral("scheduleSystemLoginWindowController")));
    EXPECT_TRUE(asked[3].startsWith(QStringLiteral("messageOnly:Add Account:Your account has been")));
    // The new account is told where the code that proves its address went, and where it is entered.
    EXPECT_EQ(asked[4], QStringLiteral("messageOnly:Add Account:A verification code has been sent to "
                                       "ada.lovelace@example.com. Enter it in Account > Update Account "
                                       "Information... to prove the address: productions you are invited to "
                                       "under it show in My Projects once it is proven."));
    EXPECT_EQ(terminations, 0);

    const QString uuid = defaults().stringForKey(QXScheduleSystemUserUUID);
    EXPECT_FALSE(uuid.isEmpty());
    // Text equal to its own lower case holds no upper-case letters, which is the form in which the
    // id is kept and later compared.
    EXPECT_EQ(uuid, uuid.toLower());
    EXPECT_EQ(controller.currentUserScheduleSystemUserUUID(), uuid);
    EXPECT_FALSE(defaults().stringForKey(QXScheduleSystemDeviceID).isEmpty());
    EXPECT_EQ(defaults().stringForKey(QXScheduleSystemUserName), QStringLiteral("ada.lovelace"));
    // This "Y" is what keeps the account message from coming up again. Tests further down set it
    // beforehand so that their first request is the login window.
    EXPECT_EQ(defaults().stringForKey(QStringLiteral("ACCOUNTMESSGAEDISPLAYED")), QStringLiteral("Y"));
    EXPECT_EQ(controller.menuQXScheduleLoginLogOut->text(), QStringLiteral("Log Out: ada.lovelace"));
    EXPECT_EQ(credentials->count(), 0) << "the hand-over is taken once and removed";

    // One master participant for the user, filled from the account.
    const auto master = controller.masterData();
    ASSERT_NE(master, nullptr);
    RecordList<MasterParticipant> people;
    master->retainMasterParticipantsAll(people);
    // Exactly one: a second record for the same user would fail here, and the size must be known
    // before people[0] is read.
    ASSERT_EQ(people.size(), 1u);
    EXPECT_EQ(people[0]->scheduleSystemUserUUID(), uuid);
    EXPECT_EQ(people[0]->scheduleSystemUUID(), uuid);
    EXPECT_EQ(people[0]->firstName(), QStringLiteral("Ada"));
    EXPECT_EQ(people[0]->city(), QStringLiteral("Zürich"));
    // Pairs with the retain call above. The deleting argument is false, so handing the list back
    // is not meant to remove the participant.
    master->releaseMasterParticipantsAlsoDeleting(people, false);

    // The password is nowhere but with the service.
    EXPECT_FALSE(defaultsFileText().contains(password));
    // Searches the raw bytes of the file for the UTF-8 form of the password, so it would be found
    // in whatever table or column it had been written to.
    EXPECT_FALSE(masterDatabaseBytes().contains(password.toUtf8()));
    for (const QString &line : loggedMessages())
        EXPECT_FALSE(line.contains(password)) << line.toStdString();

    // A second launch with the stored account shows no login window and no message.
    modal().reset();
    // The recorded requests were cleared just before, so an empty list now speaks for this launch
    // alone. justLoggedIn() stays false because it tells of a sign-in made in this run, not of a
    // stored account.
    AppController &second = launchController();
    finishLaunching();
    EXPECT_TRUE(modal().asked().isEmpty())
        << askedTitles(modal().asked()).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(second.currentUserScheduleSystemUserUUID(), uuid);
    EXPECT_FALSE(second.justLoggedIn());
    EXPECT_EQ(second.progressWindow(), nullptr);
    EXPECT_TRUE(second.menuFileNew->isEnabled());
}

// Signs in to an account that already exists. Two requests are expected: the login window and the
// notice of success.
TEST_F(StartupTest, SignInStoresTheLowerCasedUserAndDevice)
{
    // Makes the account straight on the service, without the form, so that none of its windows
    // take up answers.
    const QString serviceUUID = createAccountOnService(QStringLiteral("grace"), QStringLiteral("hopper-1906"),
                                                       QStringLiteral("Grace"));
    defaults().setString(QStringLiteral("Y"), QStringLiteral("ACCOUNTMESSGAEDISPLAYED"));
    // A device id from some earlier sign-in, with no user id beside it. It does not count as being
    // signed in, and the new sign-in has to replace it, as checked below.
    defaults().setString(QStringLiteral("stale-device"), QXScheduleSystemDeviceID);
    modal().answerWith(signInWith(QStringLiteral("grace"), QStringLiteral("hopper-1906")));
    modal().answer(1); // "You have successfully logged in."

    AppController &controller = launchController();
    finishLaunching();

    // An ASSERT because the next line reads entry 1.
    ASSERT_EQ(modal().asked().size(), 2)
        << askedTitles(modal().asked()).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(modal().asked()[1].message, QStringLiteral("You have successfully logged in."));
    // Lower-cases the service's id before comparing, so the check holds whatever case the service
    // hands out.
    EXPECT_EQ(defaults().stringForKey(QXScheduleSystemUserUUID), serviceUUID.toLower());
    EXPECT_EQ(controller.currentUserScheduleSystemUserUUID(), serviceUUID.toLower());
    const QString device = defaults().stringForKey(QXScheduleSystemDeviceID);
    EXPECT_FALSE(device.isEmpty());
    EXPECT_NE(device, QStringLiteral("stale-device"));
    EXPECT_TRUE(controller.justLoggedIn());

    RecordList<MasterParticipant> people;
    controller.masterData()->retainMasterParticipantsAll(people);
    ASSERT_EQ(people.size(), 1u);
    EXPECT_EQ(people[0]->firstName(), QStringLiteral("Grace"));
    EXPECT_EQ(people[0]->dataMethod(), 2);
    controller.masterData()->releaseMasterParticipantsAlsoDeleting(people, false);
}

// Uses one login window twice: a failed attempt, then Cancel. Neither step may leave an id, a user
// name or a device id in the defaults.
TEST_F(StartupTest, AWrongPasswordStoresNothingAndCancellingQuits)
{
    createAccountOnService(QStringLiteral("grace"), QStringLiteral("hopper-1906"), QStringLiteral("Grace"));
    defaults().setString(QStringLiteral("Y"), QStringLiteral("ACCOUNTMESSGAEDISPLAYED"));
    // This lambda captures nothing, so it reaches the modal runner and the defaults through their
    // global accessors instead of the fixture.
    modal().answerWith([](const ModalRequest &request) {
        child<QLineEdit>(request, "tfLogin")->setText(QStringLiteral("grace"));
        child<QLineEdit>(request, "tfPassword")->setText(QStringLiteral("not-her-password"));
        // "Log in failed." is raised while this click is being handled and takes the next queued
        // answer. It is therefore already the last request on the following line, with the login
        // window still open.
        QTest::mouseClick(child<QPushButton>(request, "cmdLogin"), Qt::LeftButton);
        EXPECT_EQ(ScriptedModalRunner::instance().lastAsked().message, QStringLiteral("Log in failed."));
        EXPECT_TRUE(UserDefaults::standard().stringForKey(QXScheduleSystemUserUUID).isEmpty());
        return clickAndGiveResult(request, "cmdCancel");
    });
    modal().answer(1); // "Log in failed."
    // Taken only after the login window has closed by Cancel, as the message that comes before the
    // quit.
    modal().answer(1); // "You must log in to your account."

    AppController &controller = launchController();
    controller.applicationDidFinishLaunching();

    // The quit is only counted, so the code after it really goes on running. The check on the
    // progress window below shows that start-up stopped at this point.
    EXPECT_EQ(terminations, 1);
    EXPECT_EQ(modal().lastAsked().title, kAccountMessageTitle);
    EXPECT_EQ(modal().lastAsked().message, QStringLiteral("You must log in to your account."));
    EXPECT_TRUE(defaults().stringForKey(QXScheduleSystemUserUUID).isEmpty());
    EXPECT_TRUE(defaults().stringForKey(QXScheduleSystemDeviceID).isEmpty());
    EXPECT_TRUE(defaults().stringForKey(QXScheduleSystemUserName).isEmpty());
    EXPECT_TRUE(controller.currentUserScheduleSystemUserUUID().isEmpty());
    EXPECT_EQ(controller.progressWindow(), nullptr) << "nothing after the quit";
}

TEST_F(StartupTest, CancellingAccountCreationShowsTheLoginWindowAgain)
{
    defaults().setString(QStringLiteral("Y"), QStringLiteral("ACCOUNTMESSGAEDISPLAYED"));
    modal().answerWith(
        [](const ModalRequest &request) { return clickAndGiveResult(request, "cmdCreateNewAccount"); });
    modal().answerWith([](const ModalRequest &request) { return clickAndGiveResult(request, "cmdCancel"); });
    // Reached by cancelling the account form. The name check proves that the login window came
    // back and that the first Cancel did not end the application.
    modal().answerWith([](const ModalRequest &request) {
        EXPECT_EQ(request.name, QStringLiteral("scheduleSystemLoginWindowController"));
        return clickAndGiveResult(request, "cmdCancel");
    });
    modal().answer(1);

    launchController().applicationDidFinishLaunching();
    // Login window, account form, login window again, then the message before the quit.
    EXPECT_EQ(modal().asked().size(), 4);
    EXPECT_EQ(terminations, 1);
}

// Tries to sign out three times: refused while a document is open, declined by the user, then
// confirmed. The stored account must survive the first two.
TEST_F(StartupTest, SignOutIsRefusedWhileADocumentIsOpen)
{
    const QString uuid = createAccountOnService(QStringLiteral("grace"), QStringLiteral("hopper-1906"),
                                                QStringLiteral("Grace"));
    // Stored in upper case on purpose: the controller must still give the id in lower case after
    // launch.
    defaults().setString(uuid.toUpper(), QXScheduleSystemUserUUID);
    defaults().setString(QStringLiteral("grace"), QXScheduleSystemUserName);
    defaults().setString(QStringLiteral("device-7"), QXScheduleSystemDeviceID);
    AppController &controller = launchController();
    finishLaunching();
    EXPECT_EQ(controller.currentUserScheduleSystemUserUUID(), uuid.toLower());

    StubDocument document;
    controller.addDocument(&document);
    modal().answer(1);
    // Triggers the menu item itself, which also proves that it is connected to its handler. The
    // later attempts call the handler directly.
    controller.menuQXScheduleLoginLogOut->trigger();
    // Nothing has been cleared since the test began, so a count of 1 also shows that start-up with
    // a stored account asked nothing.
    ASSERT_EQ(modal().asked().size(), 1);
    EXPECT_EQ(modal().lastAsked().title, QStringLiteral("Log Out"));
    EXPECT_EQ(modal().lastAsked().message,
              QStringLiteral("You must close your open production files first."));
    EXPECT_EQ(terminations, 0);
    EXPECT_FALSE(defaults().stringForKey(QXScheduleSystemUserUUID).isEmpty());

    // With no document open, "NO" keeps everything and "YES" signs out and quits.
    controller.removeDocument(&document);
    // 2 picks "NO" in the confirmation; 1, used further down, picks "YES".
    modal().answer(2);
    controller.menuLoginLogOutClicked();
    EXPECT_EQ(terminations, 0);
    EXPECT_FALSE(defaults().stringForKey(QXScheduleSystemUserUUID).isEmpty());

    // The first answer confirms the sign-out, the second closes the notice that follows it.
    modal().answer(1);
    modal().answer(1);
    controller.menuLoginLogOutClicked();
    EXPECT_EQ(modal().lastAsked().message, QStringLiteral("You have been logged out of the System."));
    EXPECT_EQ(terminations, 1);
    EXPECT_TRUE(defaults().stringForKey(QXScheduleSystemUserUUID).isEmpty());
    EXPECT_TRUE(defaults().stringForKey(QXScheduleSystemDeviceID).isEmpty());
    // Signing out removes the ids but keeps the user name. Cancelling the login in
    // loginToScheduleSystem removes the name too, as LoginOfferedByADocument checks.
    EXPECT_EQ(defaults().stringForKey(QXScheduleSystemUserName), QStringLiteral("grace"));
    EXPECT_TRUE(controller.currentUserScheduleSystemUserUUID().isEmpty());
}

TEST_F(StartupTest, MasterSettingsSetTheCheckMarks)
{
    // Pairs the raw text of three settings with the check marks expected from it. The settings are
    // strings so that the cases can include text that is empty or not a number.
    struct Case {
        QString flag;  // KORVANENumberDialogueFlag
        QString style; // KORVANEProgressReportStyle
        QString slate; // KORVANESlateNumberingMethod
        bool numberDialogue;
        // Counts menu items from 1, so 2 means the second item is checked and 0 means none is.
        int styleOn; // 0 none
        int slateOn;
    };
    // Values outside the three items check nothing: style "4" and "-1" both expect 0, as does
    // slate "x", which is no number. An empty flag counts as off.
    const QList<Case> cases{
        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), true, 2, 3},
        {QStringLiteral("0"), QStringLiteral("4"), QStringLiteral("0"), false, 0, 0},
        {QString(), QStringLiteral("1"), QStringLiteral("x"), false, 1, 0},
        {QStringLiteral("1"), QStringLiteral("-1"), QStringLiteral("2"), true, 0, 2},
    };
    // With a user id stored, start-up takes the account as signed in and needs no scripted
    // answers.
    defaults().setString(QStringLiteral("4d5e6f70-aaaa-bbbb-cccc-000000000001"), QXScheduleSystemUserUUID);
    for (const Case &c : cases) {
        // The style text differs in the four cases, so it is enough to tell in a failure which one
        // was running.
        SCOPED_TRACE(c.style.toStdString());
        {
            // This launch only writes the settings. The block ends before the next launch, so the
            // master handle is dropped by the time the values are read back.
            AppController &controller = launchController();
            const auto master = controller.masterData();
            ASSERT_NE(master, nullptr);
            if (!c.flag.isEmpty())
                master->setSettingValueForKey(c.flag, QStringLiteral("KORVANENumberDialogueFlag"));
            else
                master->setSettingValueForKey(QString(), QStringLiteral("KORVANENumberDialogueFlag"));
            // The settings outlive a launch, so each case writes the same keys again; otherwise a
            // value from the case before would show through.
            master->setSettingValueForKey(c.style, QStringLiteral("KORVANEProgressReportStyle"));
            master->setSettingValueForKey(c.slate, QStringLiteral("KORVANESlateNumberingMethod"));
            master->setSettingValueForKey(QStringLiteral("1"), QStringLiteral("KORVANEHideClipNumbers"));
        }
        AppController &controller = launchController();
        finishLaunching();
        EXPECT_EQ(controller.menuNumberDialogue->isChecked(), c.numberDialogue);
        EXPECT_TRUE(controller.menuHideClipNumbers->isChecked());
        // Its setting is not written anywhere in this test, so this checks that the mark is off by
        // default.
        EXPECT_FALSE(controller.menuShowShootDayOnReports->isChecked());
        const QList<QAction *> styles{controller.menuProgressReportStyle1,
                                      controller.menuProgressReportStyle2,
                                      controller.menuProgressReportStyle3};
        const QList<QAction *> slates{controller.menuSlateNumberingMethod1,
                                      controller.menuSlateNumberingMethod2,
                                      controller.menuSlateNumberingMethod3};
        // Items are indexed from 0 but the cases count from 1: styleOn 2 expects only styles[1]
        // checked, and 0 matches no item because i + 1 runs from 1 to 3.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(styles[i]->isChecked(), c.styleOn == i + 1) << "style item " << i + 1;
            EXPECT_EQ(slates[i]->isChecked(), c.slateOn == i + 1) << "slate item " << i + 1;
        }
    }
}

// Makes three logins in a row on one controller, without finishing the launch: cancelled, signed
// in, and signed in through a new account. Unlike at start-up, cancelling here does not quit.
TEST_F(StartupTest, LoginOfferedByADocument)
{
    defaults().setString(QStringLiteral("grace"), QXScheduleSystemUserName);
    defaults().setString(QStringLiteral("device-7"), QXScheduleSystemDeviceID);
    AppController &controller = launchController();

    // Cancelled: the stored account is forgotten.
    modal().answerWith([](const ModalRequest &request) { return clickAndGiveResult(request, "cmdCancel"); });
    controller.loginToScheduleSystem();
    EXPECT_TRUE(defaults().stringForKey(QXScheduleSystemUserName).isEmpty());
    EXPECT_TRUE(defaults().stringForKey(QXScheduleSystemDeviceID).isEmpty());
    EXPECT_FALSE(controller.justLoggedIn());
    EXPECT_EQ(terminations, 0);

    // Signed in: the application knows it was just logged in.
    createAccountOnService(QStringLiteral("grace"), QStringLiteral("hopper-1906"), QStringLiteral("Grace"));
    // Works only because the account was created on the service just above; the cancelled attempt
    // before it needed none.
    modal().answerWith(signInWith(QStringLiteral("grace"), QStringLiteral("hopper-1906")));
    modal().answer(1);
    controller.loginToScheduleSystem();
    EXPECT_TRUE(controller.justLoggedIn());
    EXPECT_FALSE(controller.currentUserScheduleSystemUserUUID().isEmpty());

    // A new account made from here: signed in, and its password is not left in the credential store.
    modal().reset();
    modal().answerWith(
        [](const ModalRequest &request) { return clickAndGiveResult(request, "cmdCreateNewAccount"); });
    modal().answerWith(
        createAccount(QStringLiteral("hedy"), QStringLiteral("spread-spectrum"), QStringLiteral("Hedy")));
    modal().answer(1); // "Your account has been successfully created."
    modal().answer(1); // "A verification code has been sent to …"
    controller.loginToScheduleSystem();
    // Counted since the reset: login window, account form and two notices. The stored name changes
    // from "grace" to "hedy", so the new account replaces the one signed in before.
    EXPECT_EQ(modal().asked().size(), 4);
    EXPECT_EQ(defaults().stringForKey(QXScheduleSystemUserName), QStringLiteral("hedy"));
    EXPECT_EQ(controller.currentUserScheduleSystemUserUUID(),
              defaults().stringForKey(QXScheduleSystemUserUUID));
    EXPECT_EQ(credentials->count(), 0);
}

// A second user on this machine whose key file is not there: Create Account says the account was not made and
// why, and the form stays open to cancel.
TEST_F(StartupTest, CreateAccountWithoutTheServicesCipherKeySaysWhy)
{
    // Nothing creates this path under the temporary folder, so the key file cannot be read.
    const QString missing =
        temp.filePath(QStringLiteral("second-home/.local/share/Korvane/service/cipher.key"));
    // The environment belongs to the whole process, so the variable is removed right after the
    // login call. An ASSERT placed between the two would leave the test with it still set, and
    // later tests would see it.
    qputenv("KORVANE_CIPHER_KEY_FILE", missing.toUtf8());
    defaults().setString(QString(), QStringLiteral("KORVANECipherKey"));
    AppController &controller = launchController();
    modal().answerWith(
        [](const ModalRequest &request) { return clickAndGiveResult(request, "cmdCreateNewAccount"); });
    QString said;
    modal().answerWith([&](const ModalRequest &request) {
        // Builds the usual form answer and calls it at once to fill the form and click. Its result
        // is dropped because the form is still open after the failure.
        createAccount(QStringLiteral("second.user"), QStringLiteral("second-pass"),
                      QStringLiteral("Ben"))(request);
        // Read while the form is still open, when the message raised by the click is the last
        // request.
        said = modal().lastAsked().title + QLatin1Char('|') + modal().lastAsked().message;
        return clickAndGiveResult(request, "cmdCancel");
    });
    // Queued third, but taken while the second answer is still running.
    modal().answer(1); // the message
    controller.loginToScheduleSystem();
    qunsetenv("KORVANE_CIPHER_KEY_FILE");
    EXPECT_EQ(said, QStringLiteral("Create Account|Your account could not be created. No cipher key for the "
                                   "service is set, so nothing was sent: KORVANE_CIPHER_KEY_FILE names %1, "
                                   "which cannot be read.")
                        .arg(missing));
    EXPECT_TRUE(defaults().stringForKey(QXScheduleSystemUserUUID).isEmpty());
    // No answers are left over, so the message really was shown and took its own.
    EXPECT_EQ(modal().pendingAnswers(), 0);
}

TEST_F(StartupTest, NewAndReopenGoThroughTheDocumentSide)
{
    AppController &controller = launchController();
    QList<int> made;
    QStringList opened;
    controller.setNewDocumentHandler([&](int type) { made << type; });
    controller.setOpenFileHandler([&](const QString &path) { opened << path; });
    // newDocument gets the type from the menu item it is handed: 2 for the series item, 1 for File
    // New.
    controller.newDocument(controller.menuFNewSeriesProduction);
    controller.newDocument(controller.menuFileNew);
    EXPECT_EQ(made, (QList<int>{2, 1}));
    // Keeps the type of the latest request, here the 1 from File New.
    EXPECT_EQ(controller.startingNewProjectOfType(), 1);

    StubDocument document;
    controller.addDocument(&document);
    modal().answer(1);
    // With a document open the call is refused before a login window or form appears, so the
    // refusal is the single request.
    EXPECT_FALSE(controller.addScheduleSystemUserAccount());
    ASSERT_EQ(modal().asked().size(), 1);
    EXPECT_EQ(modal().lastAsked().title, QStringLiteral("Create Account"));
    EXPECT_EQ(modal().lastAsked().message,
              QStringLiteral("You must close your open production files first."));
    // This path is not the open document's, so it goes to the open handler and the stub is left
    // alone. Giving the stub's own path below closes it once, and that path still reaches the
    // handler.
    controller.reopenFileWithFileName(QStringLiteral("/tmp/Other.korvaneqx"));
    EXPECT_EQ(document.closed, 0);
    controller.reopenFileWithFileName(document.documentFilePath());
    EXPECT_EQ(document.closed, 1);
    EXPECT_EQ(opened, (QStringList{QStringLiteral("/tmp/Other.korvaneqx"), document.documentFilePath()}));
}

TEST_F(StartupTest, ConvertMenuItemsAskForAPreviousVersionFile)
{
    AppController &controller = launchController();
    for (QAction *item : {controller.menuFConvertV2Production, controller.menuFConvertV2Series}) {
        modal().answerPanel(QStringList{}); // the user cancels the open panel
        item->trigger();
        EXPECT_EQ(modal().lastAsked().kind, ModalRequest::Kind::OpenPanel);
        // The panel offers only the "korvane" extension, not the "korvaneqx" that documents have
        // elsewhere in these tests.
        EXPECT_EQ(modal().lastAsked().fileTypes, QStringList{QStringLiteral("korvane")});
    }
    // The same numbers as the new-document handler gets: 1 for a single production, 2 for a
    // series.
    EXPECT_EQ(controller.menuFConvertV2Production->data().toInt(), 1);
    EXPECT_EQ(controller.menuFConvertV2Series->data().toInt(), 2);
}

TEST_F(StartupTest, SignInLoopHandsTheKeptStatusToANewAccount)
{
    // Set before any account exists, so the new account can only get this status from what is kept
    // on this computer.
    defaults().setString(QStringLiteral("CERTIFIED"), QNBKorvaneUserStatus);
    const QString password = QStringLiteral("script-sup-7");
    modal().answerWith(
        [](const ModalRequest &request) { return clickAndGiveResult(request, "cmdCreateNewAccount"); });
    modal().answerWith(createAccount(QStringLiteral("meta.lens"), password, QStringLiteral("Meta")));
    modal().answer(1); // "Your account has been successfully created."
    modal().answer(1); // "A verification code has been sent to …"

    AppController &controller = launchController();
    // Enters the sign-in loop directly, so the account message of a first launch does not come up
    // and needs no answer.
    controller.loginToScheduleSystemAccount();
    EXPECT_EQ(terminations, 0);
    const QString uuid = defaults().stringForKey(QXScheduleSystemUserUUID);
    ASSERT_FALSE(uuid.isEmpty());
    EXPECT_EQ(credentials->count(), 0) << "no password is left in the credential store";

    // The service took over the status kept on this computer, and the fetch reads it back.
    const ServiceReply status = KorvaneRequests::sendSynchronously(
        KorvaneRequests::getUserKorvaneStatus(
            {{QXScheduleSystemUserUUID, uuid}, {QStringLiteral("PRODUCT"), QStringLiteral("KORVANE")}}),
        KorvaneRequests::getUserKorvaneStatusResult);
    // Asks the service itself, because the local default held the same text from the start and
    // would prove nothing.
    EXPECT_EQ(status.field(1), QStringLiteral("CERTIFIED")) << status.text().toStdString();

    // Closing the login window from its title bar is a cancel: the message, and the application quits.
    modal().reset();
    modal().answerWith([](const ModalRequest &request) {
        auto *dialog = qobject_cast<QDialog *>(request.widget);
        dialog->setResult(-1);
        // QDialog turns a close into a reject only while it is visible. Without this show() the
        // result would stay -1 instead of becoming Rejected.
        dialog->show();
        dialog->close();
        return dialog->result();
    });
    modal().answer(1);
    controller.loginToScheduleSystemAccount();
    EXPECT_EQ(modal().lastAsked().message, QStringLiteral("You must log in to your account."));
    EXPECT_EQ(terminations, 1);
    // The sign-in in the first half of the test stored a device id; cancelling this login clears
    // it.
    EXPECT_TRUE(defaults().stringForKey(QXScheduleSystemDeviceID).isEmpty());
}

TEST_F(StartupTest, AMasterDatabaseThatCannotBeMadeIsReportedOnceAndItsCommandsStayOff)
{
    defaults().setString(QStringLiteral("4d5e6f70-aaaa-bbbb-cccc-000000000002"), QXScheduleSystemUserUUID);
    // A file where the master data folder must be made: nobody, not even root, can put the database there.
    const QString folder = QFileInfo(MasterData::defaultPath()).path();
    // Makes the folders above the master data folder but not that folder itself, which leaves its
    // name free for the blocking file.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(folder).path()));
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.write("not a folder");
    blocker.close();

    modal().answer(1); // the one "Error" alert
    AppController &controller = launchController();
    finishLaunching();
    EXPECT_EQ(controller.masterData(), nullptr);
    // Setting the check marks needs the master database, so this gives the failure a second chance
    // to be reported. The count of errors below must still be 1.
    controller.setMasterOptionCheckMarks();
    EXPECT_EQ(controller.masterData(), nullptr);

    // Picks out the alerts by title, so that other messages during start-up do not disturb the
    // count.
    QList<ModalRequest> errors;
    for (const ModalRequest &request : modal().asked())
        if (request.title == QStringLiteral("Error"))
            errors << request;
    ASSERT_EQ(errors.size(), 1) << askedTitles(modal().asked()).join(QLatin1Char('\n')).toStdString();
    const QString message = errors.first().message;
    EXPECT_TRUE(message.startsWith(QStringLiteral(
        "App Controller, masterData - opening the master database\n\nname:DatabaseError\nreason:")))
        << message.toStdString();
    // The message gives the folder with the separators of the platform, so the path is converted
    // before the search.
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(folder))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("start it again"))) << message.toStdString();

    // These commands start, open or convert a production, so they stay off for as long as there is
    // no master database.
    for (QAction *item :
         {controller.menuFileNew, controller.menuFNewSeriesProduction, controller.menuFileOpen,
          controller.menuFConvertV2Production, controller.menuFConvertV2Series})
        EXPECT_FALSE(item->isEnabled()) << item->objectName().toStdString();
    EXPECT_FALSE(controller.menuOpenRecent->isEnabled());
    EXPECT_EQ(terminations, 0);

    // The rest of the application carries on.
    modal().answer(1);
    controller.menuKorvaneDataLocation();
    EXPECT_EQ(modal().lastAsked().title, localized(QStringLiteral("LOCATIONOFPICKLISTS")));
}
