/*
 * Exercises the log in, account and forgotten password windows against a service whose outbox lies
 * in the test's temporary folder, with no user present. Answers to modal windows and alerts are
 * queued on modal() before the action that raises them; an answer is either a result code or a
 * handler that works the window while it is open. The length of asked() then shows which alerts
 * appeared and which did not. Sign-in state is kept in the stored defaults and accounts on the
 * service, so several tests check those directly as well as the widgets.
 */
#include "app_startup/StartupFixture.h"

#include "cloud/ScheduleSystemForgotPasswordViewController.h"
#include "cloud/ScheduleSystemLoginWindowController.h"
#include "cloud/ScheduleSystemUserAccountWindowController.h"
#include "platform/data/MasterCountries.h"
#include "platform/data/requests/QXScheduleRequests.h"
#include "platform/util/StringCipher.h"
#include "support/MenuItems.h"
#include "support/Screenshot.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

namespace {
using AccountView = ScheduleSystemUserAccountViewController;

// Gives a form that passes the checks in AccountFormChecksRunInOrder, so a test can spoil one
// field and know which message to expect. The login and password are longer than the minimums of
// four and six characters. The country and the new password are left untouched.
void fillValidForm(AccountView *view)
{
    view->tfUsername->setText(QStringLiteral("marlowe"));
    view->tfPassword->setText(QStringLiteral("bigsleep"));
    view->tfConfirmPassword->setText(QStringLiteral("bigsleep"));
    view->tfSecretHint->setText(QStringLiteral("Pet's name?"));
    view->tfSecretWord->setText(QStringLiteral("Rex"));
    view->tfFirstName->setText(QStringLiteral("Philip"));
    view->tfLastName->setText(QStringLiteral("Marlowe"));
    view->tfEmail->setText(QStringLiteral("pm@example.com"));
    view->tfPhone->setText(QStringLiteral("555-0199"));
}
} // namespace

class AccountWindowsTest : public StartupTest {
protected:
    void SetUp() override
    {
        StartupTest::SetUp();
        // The key has to be set before the controller is launched and before a test sends a
        // request; without it no request can be built, as
        // NoReadableReplyIsAFailedLogInTheUserIsToldOf shows.
        setCipherKey(cipherKey);
        launchController();
    }
};

TEST_F(AccountWindowsTest, LoginFormPrefillAndButtonState)
{
    // Stored before the window is constructed, because the login field is expected to be filled as
    // soon as the window exists.
    defaults().setString(QStringLiteral("rosalind"), QXScheduleSystemUserName);
    ScheduleSystemLoginWindowController window;
    ScheduleSystemLoginViewController *view = window.loginView();
    EXPECT_EQ(view->tfLogin->text(), QStringLiteral("rosalind"));
    EXPECT_EQ(view->tfPassword->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(view->cmdLogin->isEnabled());
    view->tfPassword->setText(QStringLiteral("x"));
    // The button needs both fields: it turns on when the password joins the prefilled login and
    // off again when the login is cleared.
    EXPECT_TRUE(view->cmdLogin->isEnabled());
    view->tfLogin->clear();
    EXPECT_FALSE(view->cmdLogin->isEnabled());

    // Forgot password with no login: the message, and no sheet.
    modal().answer(1);
    QTest::mouseClick(view->cmdForgotPassword, Qt::LeftButton);
    // One entry means the alert alone was raised; a forgotten password sheet would have added a
    // second.
    ASSERT_EQ(modal().asked().size(), 1);
    EXPECT_EQ(modal().lastAsked().title, QStringLiteral("Forgot Password"));
    EXPECT_EQ(modal().lastAsked().message, QStringLiteral("Please enter your login."));
}

TEST_F(AccountWindowsTest, VerifyOnlyConfirmsThePasswordAndStoresNothing)
{
    const QString uuid = createAccountOnService(QStringLiteral("rosalind"), QStringLiteral("helix-1953"),
                                                QStringLiteral("Rosalind"));
    defaults().setString(QStringLiteral("rosalind"), QXScheduleSystemUserName);
    ScheduleSystemLoginWindowController window;
    ScheduleSystemLoginViewController *view = window.loginView();
    // In this mode the login is fixed to the stored user and no account can be created, so the
    // password is the one thing left to enter.
    view->setVerifyOnly(true);
    EXPECT_FALSE(view->tfLogin->isEnabled());
    EXPECT_TRUE(view->cmdCreateNewAccount->isHidden());
    EXPECT_TRUE(view->lblCreateNewAccount->isHidden());

    // The handler runs while runModal() has the window open. The click is expected to close the
    // dialog, and the handler hands the dialog's own result back as the outcome of the modal run.
    modal().answerWith([view](const ModalRequest &request) {
        view->tfPassword->setText(QStringLiteral("helix-1953"));
        QTest::mouseClick(view->cmdLogin, Qt::LeftButton);
        return qobject_cast<QDialog *>(request.widget)->result();
    });
    EXPECT_EQ(window.runModal(), 1);
    // The login window itself is the one entry counted here, so a success alert would make it two.
    EXPECT_EQ(modal().asked().size(), 1) << "no success alert in verify-only mode";
    // An ordinary login would leave the user's UUID in the defaults; its absence shows that the
    // password was only confirmed.
    EXPECT_TRUE(defaults().stringForKey(QXScheduleSystemUserUUID).isEmpty());
    EXPECT_FALSE(uuid.isEmpty());
}

TEST_F(AccountWindowsTest, NoReadableReplyIsAFailedLogInTheUserIsToldOf)
{
    ScheduleSystemLoginWindowController window;
    ScheduleSystemLoginViewController *view = window.loginView();
    view->tfLogin->setText(QStringLiteral("rosalind"));
    view->tfPassword->setText(QStringLiteral("helix-1953"));
    // Cleared only after the window is built and filled, so the failure falls on the request sent
    // by the click.
    setCipherKey({}); // no request can be built, as when the app has no key setting
    modal().answer(1);
    QTest::mouseClick(view->cmdLogin, Qt::LeftButton);
    // Put back before the first ASSERT, since a failing ASSERT leaves the test at once and would
    // skip any later restore.
    setCipherKey(cipherKey);
    // The window was never run modally here, so the failure alert is the only entry.
    ASSERT_EQ(modal().asked().size(), 1);
    EXPECT_EQ(modal().lastAsked().message, QStringLiteral("Log in failed."));
    EXPECT_TRUE(defaults().stringForKey(QXScheduleSystemUserUUID).isEmpty());
}

TEST_F(AccountWindowsTest, AccountFormChecksRunInOrder)
{
    // Each case starts from a valid form, spoils it, and names the message and the field that
    // should take the focus. Where two fields are spoiled, the message shows which check comes
    // first. A missing last name is expected to focus tfFirstName, because one check covers both
    // names.
    struct Case {
        const char *what;
        std::function<void(AccountView *)> spoil;
        QString message;
        const char *focus;
    };
    const QList<Case> cases{
        {"three-letter login", [](AccountView *v) { v->tfUsername->setText(QStringLiteral("abc")); },
         QStringLiteral("The Username cannot be blank and must be at least four characters."), "tfUsername"},
        {"short password",
         [](AccountView *v) {
             // Five characters, one below the minimum. The confirmation is changed to match, so
             // the length is the only thing wrong.
             v->tfPassword->setText(QStringLiteral("12345"));
             v->tfConfirmPassword->setText(QStringLiteral("12345"));
         },
         QStringLiteral("The Password cannot be blank and must be at least six characters."), "tfPassword"},
        {"confirmation before question",
         [](AccountView *v) {
             // Both the confirmation and the secret question are wrong here, and the expected
             // message belongs to the confirmation, so that check must run first.
             v->tfConfirmPassword->setText(QStringLiteral("bigsleeq"));
             v->tfSecretHint->clear();
         },
         QStringLiteral("The Confirmation password doesn't match the password."), "tfConfirmPassword"},
        {"no answer", [](AccountView *v) { v->tfSecretWord->clear(); },
         QStringLiteral("The secret word cannot be blank."), "tfSecretWord"},
        {"no last name", [](AccountView *v) { v->tfLastName->clear(); },
         QStringLiteral("Both the first and last names cannot be blank."), "tfFirstName"},
        {"no e-mail before no phone",
         [](AccountView *v) {
             // With the phone empty as well, the e-mail message shows that the address is checked
             // before the phone.
             v->tfEmail->clear();
             v->tfPhone->clear();
         },
         QStringLiteral("The email address cannot be blank."), "tfEmail"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case with an empty record, so the count of one below refers to this case
        // alone.
        modal().reset();
        ScheduleSystemUserAccountWindowController window;
        AccountView *view = window.accountView();
        view->setMode(AccountView::Create);
        window.dialog()->show();
        fillValidForm(view);
        c.spoil(view);
        modal().answer(1);
        // This submits the form; what that means depends on the mode. In Create it validates the
        // fields and then asks the service for a new account.
        view->update();
        ASSERT_EQ(modal().asked().size(), 1);
        EXPECT_EQ(modal().lastAsked().message, c.message);
        // focusWidget() reports the child that last took the focus within the dialog even if the
        // window is not active, so the check does not depend on the desktop activating it.
        EXPECT_EQ(window.dialog()->focusWidget() ? window.dialog()->focusWidget()->objectName() : QString(),
                  QString::fromLatin1(c.focus));
    }
}

TEST_F(AccountWindowsTest, ALoginOrEmailInUseIsRefusedByTheService)
{
    createAccountOnService(QStringLiteral("marlowe"), QStringLiteral("bigsleep"), QStringLiteral("Philip"));
    struct Case {
        QString login;
        QString email;
        QString message;
    };
    const QList<Case> cases{
        {QStringLiteral("marlowe"), QStringLiteral("another@example.com"),
         QStringLiteral(
             "The username you have entered is already in use. If you can't remember your password, "
             "use the Forgot My Password option on the login screen.")},
        {QStringLiteral("vivian"), QStringLiteral("MARLOWE@example.com"),
         QStringLiteral("An account already exists for that email address.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.login.toStdString());
        modal().reset();
        ScheduleSystemUserAccountWindowController window;
        AccountView *view = window.accountView();
        view->setMode(AccountView::Create);
        fillValidForm(view);
        // Replaces the two values after the form is filled, so the rest stays valid and the
        // refusal has to come from the service.
        view->tfUsername->setText(c.login);
        view->tfEmail->setText(c.email);
        modal().answer(1);
        view->update();
        ASSERT_EQ(modal().asked().size(), 1);
        EXPECT_EQ(modal().lastAsked().title, QStringLiteral("Add/Edit Account"));
        EXPECT_EQ(modal().lastAsked().message, c.message);
        // A refused account must leave no trace on this computer: no stored user UUID and no saved
        // credentials.
        EXPECT_TRUE(defaults().stringForKey(QXScheduleSystemUserUUID).isEmpty());
        EXPECT_EQ(credentials->count(), 0);
    }
}

TEST_F(AccountWindowsTest, TheChosenCountryIsKeptWithTheAccount)
{
    // A country's UUID is the same everywhere: the service and other computers hold it.
    EXPECT_EQ(masterCountryUUIDForCode(QStringLiteral("ca")), masterCountryUUIDForCode(QStringLiteral("CA")));
    EXPECT_NE(masterCountryUUIDForCode(QStringLiteral("CA")), masterCountryUUIDForCode(QStringLiteral("US")));
    // Codes match in either letter case but must be known two-letter ones; a three-letter code
    // gives an empty string, not a near match.
    EXPECT_TRUE(masterCountryUUIDForCode(QStringLiteral("CAN")).isEmpty());

    QString canada;
    {
        // Both answers are queued up front, because update() raises the two alerts one after the
        // other before it returns.
        modal().answer(1); // "Your account has been successfully created."
        modal().answer(1); // "A verification code has been sent to …"
        ScheduleSystemUserAccountWindowController window;
        AccountView *view = window.accountView();
        view->setMode(AccountView::Create);
        ASSERT_GT(view->cmbCountry->count(), 200);
        EXPECT_EQ(view->cmbCountry->currentIndex(), -1) << "no country until one is chosen";
        const int index = view->indexOfCountryName(QStringLiteral("Canada"));
        ASSERT_GE(index, 0);
        EXPECT_EQ(view->cmbCountry->itemText(index), QStringLiteral("Canada"));
        // Unlike the code lookup, the name lookup is sensitive to letter case and returns -1 when
        // nothing matches.
        EXPECT_EQ(view->indexOfCountryName(QStringLiteral("canada")), -1);
        view->cmbCountry->setCurrentIndex(index);
        // The combo box and countries() share the same order, so one index serves both. Sorting
        // one without the other would store the wrong country.
        canada = view->countries().at(index).masterCountryUUID;
        EXPECT_EQ(canada, masterCountryUUIDForCode(QStringLiteral("CA")));
        fillValidForm(view);
        view->update();
        ASSERT_EQ(modal().asked().size(), 2);
        EXPECT_EQ(modal().lastAsked().title, QStringLiteral("Add Account"));
    }

    // Signing in to update the account selects the stored country again.
    ScheduleSystemUserAccountWindowController window;
    // A new window, built after the first has been destroyed at the end of the block, so the
    // country can't be left over from the earlier combo box.
    AccountView *view = window.accountView();
    view->setMode(AccountView::UpdateSignIn);
    view->tfUsername->setText(QStringLiteral("marlowe"));
    view->tfPassword->setText(QStringLiteral("bigsleep"));
    view->update();
    // Signing in moves the same form from UpdateSignIn to Update. Asserted first, because the
    // country is only filled in after a successful sign-in.
    ASSERT_EQ(view->mode(), AccountView::Update);
    EXPECT_EQ(view->cmbCountry->currentText(), QStringLiteral("Canada"));
}

TEST_F(AccountWindowsTest, UpdateModeSignsInFillsTheFormAndSaves)
{
    createAccountOnService(QStringLiteral("marlowe"), QStringLiteral("bigsleep"), QStringLiteral("Philip"));
    ScheduleSystemUserAccountWindowController window;
    AccountView *view = window.accountView();
    // In this mode the form acts as a login: the save button reads Log In and the new password
    // field stays hidden until the service accepts the password.
    view->setMode(AccountView::UpdateSignIn);
    EXPECT_EQ(view->cmdSave->text(), QStringLiteral("Log In"));
    EXPECT_TRUE(view->tfNewPassword->isHidden());

    view->tfUsername->setText(QStringLiteral("marlowe"));
    view->tfPassword->setText(QStringLiteral("wrong-one"));
    modal().answer(1);
    view->update();
    EXPECT_EQ(modal().lastAsked().message, QStringLiteral("Log in failed."));
    // A refused login must leave the form where it was, so the user can try again in the same
    // window.
    EXPECT_EQ(view->mode(), AccountView::UpdateSignIn);

    view->tfPassword->setText(QStringLiteral("bigsleep"));
    // No answer is queued for this call, since a successful sign-in is expected to raise no alert.
    view->update();
    ASSERT_EQ(view->mode(), AccountView::Update);
    EXPECT_EQ(view->tfFirstName->text(), QStringLiteral("Philip"));
    EXPECT_EQ(view->tfCity->text(), QStringLiteral("Burbank"));
    EXPECT_TRUE(view->radEmail->isChecked());
    EXPECT_FALSE(view->radPaper->isChecked());
    EXPECT_EQ(view->tfSecretWord->text(), QStringLiteral("********")); // the service keeps only its hash
    EXPECT_EQ(view->cmdSave->text(), QStringLiteral("Update"));

    // An empty new password skips the confirmation; the change reaches the service.
    view->tfConfirmPassword->setText(QStringLiteral("anything"));
    // The confirmation above would not match any password, so reaching the success message shows
    // that it was not compared.
    view->tfPhone->setText(QStringLiteral("555-0123"));
    modal().answer(1);
    view->update();
    EXPECT_EQ(modal().lastAsked().message, QStringLiteral("Your contact information has been updated."));
    // Reads the account back from the service with a separate request, so the check does not rely
    // on what the form still shows.
    const ServiceReply reply = QXScheduleRequests::sendSynchronously(
        QXScheduleRequests::getScheduleSystemAccountInfo({{QXSOAPLogin, QStringLiteral("marlowe")},
                                                          {QXSOAPPassword, QStringLiteral("bigsleep")},
                                                          {QXSOAPScheduleSystemUserUUID, QString()}}),
        QXScheduleRequests::getScheduleSystemAccountInfoResult);
    EXPECT_EQ(reply.field(6), QStringLiteral("555-0123"));
}

// The code the service sent to the account's address is entered in the account window, reached from the
// Account menu: a wrong one is refused saying so, the right one proves the address and the row goes.
TEST_F(AccountWindowsTest, AnUnprovenAddressIsProvenInTheAccountWindow)
{
    const QString uuid = createAccountOnService(QStringLiteral("marlowe"), QStringLiteral("bigsleep"),
                                                QStringLiteral("Philip"));
    // Signs in by a direct request to obtain a device ID, which is field 2 of the reply and is
    // needed both in the defaults and for the status request at the end.
    const ServiceReply signedIn = QXScheduleRequests::sendSynchronously(
        QXScheduleRequests::validateLogin({{QXSOAPLogin, QStringLiteral("marlowe")},
                                           {QXSOAPPassword, QStringLiteral("bigsleep")},
                                           {QXSOAPScheduleSystemUserUUID, QString()},
                                           {QXSOAPDeviceID, QString()},
                                           {QXSOAPAppNumber, QStringLiteral("3")},
                                           {QXSOAPDeviceType, QStringLiteral("1")}}),
        QXScheduleRequests::validateLoginResult);
    ASSERT_TRUE(signedIn.isSuccess());
    // The defaults and the application's current user are set by hand to stand for a finished
    // login. The menus are then refreshed, so that the account item can be found and triggered.
    defaults().setString(uuid.toLower(), QXScheduleSystemUserUUID);
    defaults().setString(signedIn.field(2), QXScheduleSystemDeviceID);
    defaults().setString(QStringLiteral("marlowe"), QXScheduleSystemUserName);
    app->setCurrentUserScheduleSystemUserUUID(uuid.toLower());
    app->updateMenusForFrontDocument();
    QAction *item = menuItem(app->mainMenu(), QStringLiteral("Update Account Information..."));
    ASSERT_NE(item, nullptr);

    // The code in the outbox message to the account's address.
    const auto sentCode = [&] {
        QString code;
        const QDir outbox(temp.filePath(QStringLiteral("service/outbox")));
        // Files are read in name order and a later match replaces an earlier one, so the last
        // message with a code wins. A file that can't be opened counts as empty text, and with no
        // match at all the result is an empty string.
        for (const QString &name : outbox.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
            QFile file(outbox.filePath(name));
            const auto match =
                QRegularExpression(QStringLiteral("verification code is (\\S+)"))
                    .match(file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString());
            if (match.hasMatch())
                code = match.captured(1);
        }
        return code;
    };
    ASSERT_FALSE(sentCode().isEmpty());
    // The checks inside the handler count only if it runs. The flag is set at its end, so a menu
    // item that opened no window would fail the test.
    bool shown = false;
    // The handler returns a value, so it uses EXPECT throughout: the ASSERT macros only work in
    // functions returning void.
    modal().answerWith([&](const ModalRequest &request) {
        auto *view = request.widget;
        view->findChild<QLineEdit *>(QStringLiteral("tfPassword"))->setText(QStringLiteral("bigsleep"));
        // The window opens asking for a sign-in, and the verification row is looked at only after
        // this click has completed it.
        QTest::mouseClick(view->findChild<QPushButton *>(QStringLiteral("cmdSave")), Qt::LeftButton);
        auto *row = view->findChild<QWidget *>(QStringLiteral("bxVerification"));
        EXPECT_TRUE(row->isVisibleTo(view));
        EXPECT_EQ(view->findChild<QLabel *>(QStringLiteral("lblVerification"))->text(),
                  QStringLiteral("Your e-mail address marlowe@example.com is not proven yet: productions you "
                                 "are invited to under it stay out of My Projects until it is. Enter the "
                                 "verification code sent to it."));
        saveScreenshot(view, QStringLiteral("ScheduleSystemUserAccountWindowControllerVerification"));
        auto *code = view->findChild<QLineEdit *>(QStringLiteral("tfVerificationCode"));
        auto *verify = view->findChild<QPushButton *>(QStringLiteral("cmdVerify"));
        code->setText(QStringLiteral("WRONG123"));
        // Queued from inside the handler, just before the click, because the alert is raised on
        // top of the account window that is still open.
        modal().answer(1);
        QTest::mouseClick(verify, Qt::LeftButton);
        EXPECT_EQ(modal().lastAsked().message,
                  QStringLiteral("The verification code is not the one sent to the address."));
        // A wrong code must leave the row in place, so the right one can be entered without
        // reopening the window.
        EXPECT_TRUE(row->isVisibleTo(view));
        code->setText(sentCode());
        modal().answer(1);
        QTest::mouseClick(verify, Qt::LeftButton);
        EXPECT_EQ(
            modal().lastAsked().message,
            QStringLiteral("Your e-mail address is proven. Productions you were invited to under it are "
                           "now in My Projects."));
        EXPECT_FALSE(row->isVisibleTo(view));
        shown = true;
        return 0;
    });
    // trigger() returns only after the modal window has finished, so the flag can be tested on the
    // next line.
    item->trigger();
    EXPECT_TRUE(shown);
    const ServiceReply status = QXScheduleRequests::sendSynchronously(
        QXScheduleRequests::getEmailAddressStatus(
            {{QXSOAPScheduleSystemUserUUID, uuid}, {QXSOAPDeviceID, signedIn.field(2)}}),
        QXScheduleRequests::getEmailAddressStatusResult);
    // Asks the service itself, so the proof is known to be recorded there and not just shown in
    // the window.
    EXPECT_EQ(status.field(1), QStringLiteral("1"));
}

TEST_F(AccountWindowsTest, ForgottenPassword)
{
    createAccountOnService(QStringLiteral("marlowe"), QStringLiteral("bigsleep"), QStringLiteral("Philip"));

    // An unknown login is told nothing a known one is not: it is asked a question, the same each time, and an
    // answer is wrong as any wrong answer is.
    QStringList unknownHints;
    // Two separate sheets for the same unknown login: a question that changed between rounds would
    // reveal that the account does not exist.
    for (int round = 0; round < 2; ++round) {
        modal().reset();
        ScheduleSystemForgotPasswordViewController sheet;
        sheet.setUsername(QStringLiteral("nobody-here"));
        modal().answerWith([&sheet, &unknownHints](const ModalRequest &request) {
            unknownHints << sheet.lblSecretHint->text();
            sheet.tfSecretAnswer->setText(QStringLiteral("Arri"));
            QTest::mouseClick(sheet.cmdProceed, Qt::LeftButton);
            EXPECT_EQ(ScriptedModalRunner::instance().lastAsked().message,
                      QStringLiteral("Your answer to the secret question was incorrect."));
            return qobject_cast<QDialog *>(request.widget)->result();
        });
        // Queued after the handler, because answers are used in the order the modals are raised:
        // first the sheet, then the alert its click causes.
        modal().answer(1);
        sheet.present(nullptr);
        // The sheet and the wrong-answer alert. A separate alert about an unknown login would make
        // it three.
        EXPECT_EQ(modal().asked().size(), 2);
    }
    ASSERT_EQ(unknownHints.size(), 2);
    EXPECT_FALSE(unknownHints.first().isEmpty());
    EXPECT_EQ(unknownHints.first(), unknownHints.last());
    modal().reset();
    ScheduleSystemForgotPasswordViewController sheet;
    sheet.setUsername(QStringLiteral("marlowe"));
    // Gives a wrong answer and then the right one in the same open sheet. The runner is reached
    // through instance(), since the handler captures only the sheet.
    modal().answerWith([&sheet](const ModalRequest &request) {
        EXPECT_EQ(sheet.lblSecretHint->text(), QStringLiteral("First camera?"));
        EXPECT_FALSE(sheet.cmdProceed->isEnabled());
        sheet.tfSecretAnswer->setText(QStringLiteral("Panavision"));
        EXPECT_TRUE(sheet.cmdProceed->isEnabled());
        QTest::mouseClick(sheet.cmdProceed, Qt::LeftButton);
        EXPECT_EQ(ScriptedModalRunner::instance().lastAsked().message,
                  QStringLiteral("Your answer to the secret question was incorrect."));
        // The wrong answer must not close the sheet, or the second attempt below would have
        // nothing to work on.
        EXPECT_TRUE(request.widget->isVisible() || !sheet.isDismissed());
        sheet.tfSecretAnswer->setText(QStringLiteral("Arri"));
        QTest::mouseClick(sheet.cmdProceed, Qt::LeftButton);
        // Only the start of the message is compared, so its remaining text can vary without
        // failing the test.
        EXPECT_TRUE(ScriptedModalRunner::instance().lastAsked().message.startsWith(
            QStringLiteral("If you registered your phone number")));
        return qobject_cast<QDialog *>(request.widget)->result();
    });
    modal().answer(1);
    modal().answer(1);
    sheet.present(nullptr);
    EXPECT_TRUE(sheet.isDismissed());
    // The sheet, the alert for the wrong answer and the closing message, matching the three
    // answers queued.
    EXPECT_EQ(modal().asked().size(), 3);
}

TEST_F(AccountWindowsTest, Screenshots)
{
    defaults().setString(QStringLiteral("ada.lovelace"), QXScheduleSystemUserName);
    ScheduleSystemLoginWindowController login;
    login.loginView()->tfPassword->setText(QStringLiteral("password"));
    // Fixes the width and takes the height from the layout, so the picture neither cuts off nor
    // pads the contents.
    login.dialog()->resize(420, login.dialog()->sizeHint().height());
    EXPECT_FALSE(
        saveScreenshot(login.dialog(), QStringLiteral("ScheduleSystemLoginWindowController")).isEmpty());

    ScheduleSystemUserAccountWindowController account;
    account.accountView()->setMode(ScheduleSystemUserAccountViewController::Create);
    fillValidForm(account.accountView());
    EXPECT_FALSE(saveScreenshot(account.dialog(), QStringLiteral("ScheduleSystemUserAccountWindowController"))
                     .isEmpty());

    // The main menu after sign-in: the application window with its Account menu open.
    app->setCurrentUserScheduleSystemUserUUID(QStringLiteral("0f0e0d0c-1111-2222-3333-444455556666"));
    QMainWindow *window = app->menuWindow();
    window->resize(640, 360);
    window->show();
    // The menu is found through the action it contains. An action in no menu, or one whose first
    // associated object is not a QMenu, gives null, which the assertion below catches.
    QMenu *accountMenu =
        app->menuQXScheduleLoginLogOut->associatedObjects().isEmpty()
            ? nullptr
            : qobject_cast<QMenu *>(app->menuQXScheduleLoginLogOut->associatedObjects().first());
    ASSERT_NE(accountMenu, nullptr);
    // The menu is never popped up, so it has to be given its natural size before it can be
    // rendered.
    accountMenu->adjustSize();
    QPixmap shot(window->size());
    window->render(&shot);
    QPainter painter(&shot);
    // The place of the menu's title in the menu bar. Painting the menu at its left edge, one bar
    // height down, puts it where it would drop open.
    const QRect titleRect = app->mainMenu()->actionGeometry(accountMenu->menuAction());
    accountMenu->render(&painter, QPoint(titleRect.left(), app->mainMenu()->height()));
    // Drawing has to be finished before the pixmap is handed to the label.
    painter.end();
    // saveScreenshot() takes a widget, so the combined picture is put in a label of exactly its
    // size.
    QLabel composite;
    composite.setPixmap(shot);
    composite.resize(shot.size());
    EXPECT_FALSE(saveScreenshot(&composite, QStringLiteral("MainMenuAfterSignIn")).isEmpty());
    // The window belongs to the application and not to this test, so it is hidden again here.
    window->hide();
}
