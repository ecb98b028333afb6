/*
 * Runs one account form in three modes: creating an account, signing in to edit one, and saving
 * the edits. The default button calls update(), which picks the step by mode_; setMode() sets the
 * first mode, and a successful signInForUpdate() fills the form and moves on to Update by itself.
 * Each step checks the fields, sends its request synchronously and ends the host dialog's session
 * only on success, so a refusal leaves the user's input in place. The account UUID kept at sign-in
 * identifies the account for the e-mail proof and for saving.
 */
#include "cloud/ScheduleSystemUserAccountViewController.h"

#include "cloud/AccountKeys.h"
#include "cloud/CredentialStore.h"
#include "cloud/EmailAddressProof.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/requests/QXScheduleRequests.h"
#include "ui/Alerts.h"
#include "ui/AppServices.h"

#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString kCreateAccount = QStringLiteral("Create Account");
const QString kAddEditAccount = QStringLiteral("Add/Edit Account");
const QString kUpdateAccount = QStringLiteral("Update Account");

// The object name lets the field be found by name; secure hides what is typed. The caller has to
// put the field in a layout, as it is created without a parent.
QLineEdit *field(const char *name, bool secure = false)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMinimumWidth(260);
    if (secure)
        edit->setEchoMode(QLineEdit::Password);
    return edit;
}

// One failing check of the form: its alert, then the focus goes to its field.
bool refuse(const QString &title, const QString &message, QLineEdit *focus)
{
    // The alert comes first, so that the focus set afterwards is not taken away by the alert's
    // window. The result is false throughout, which lets a check end with "return refuse(...)".
    Alerts::messageOnly(title, message);
    focus->setFocus();
    return false;
}
// What a new or changed address's owner reads: a code went to it, and where it goes.
QString codeSentNotice(const QString &address)
{
    return QStringLiteral("A verification code has been sent to %1. Enter it in Account > Update Account "
                          "Information... to prove the address: productions you are invited to under it "
                          "show in My Projects once it is proven.")
        .arg(address);
}
} // namespace

ScheduleSystemUserAccountViewController::ScheduleSystemUserAccountViewController(QObject *parent)
    : ViewController(QStringLiteral("ScheduleSystemUserAccountViewController"), parent)
{
}

AppServices *ScheduleSystemUserAccountViewController::appDelegate() const
{
    return AppServices::shared();
}

QWidget *ScheduleSystemUserAccountViewController::loadView()
{
    auto *view = new QWidget;
    view->setWindowTitle(localized(QStringLiteral("Korvane Account")));
    auto *outer = new QVBoxLayout(view);
    outer->setContentsMargins(20, 16, 20, 16);
    lblHeading = new QLabel(localized(QStringLiteral("Korvane Account")));
    QFont headingFont = lblHeading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.3);
    lblHeading->setFont(headingFont);
    outer->addWidget(lblHeading);

    // Shown while the user still has to sign in for an update; setMode() and signInForUpdate()
    // switch it.
    lblShield =
        new QLabel(localized(QStringLiteral("Log in to your account to see and update its details.")));
    lblShield->setObjectName(QStringLiteral("lblShield"));
    outer->addWidget(lblShield);

    bxBackground = new QGroupBox;
    bxBackground->setStyleSheet(QStringLiteral("QGroupBox { border: 1px solid lightgray; }"));
    auto *grid = new QGridLayout(bxBackground);
    tfUsername = field("tfUsername");
    tfPassword = field("tfPassword", true);
    // This label and the confirmation label are kept as members, unlike most others, because their
    // rows are hidden and shown together with their fields.
    lblNewPassword = new QLabel(localized(QStringLiteral("New Password:")));
    tfNewPassword = field("tfNewPassword", true);
    lblConfirmPasswordLabel = new QLabel(localized(QStringLiteral("Confirm Password:")));
    tfConfirmPassword = field("tfConfirmPassword", true);
    tfSecretHint = field("tfSecretHint");
    tfSecretWord = field("tfSecretWord");
    tfFirstName = field("tfFirstName");
    tfLastName = field("tfLastName");
    tfPhone = field("tfPhone");
    tfEmail = field("tfEmail");
    tfAddress1 = field("tfAddress1");
    tfAddress2 = field("tfAddress2");
    tfAddress3 = field("tfAddress3");
    tfCity = field("tfCity");
    tfState = field("tfState");
    tfPostalCode = field("tfPostalCode");
    cmbCountry = new QComboBox;
    cmbCountry->setObjectName(QStringLiteral("cmbCountry"));

    int row = 0;
    // Adds one row with its label on the left. If labelWidget is given the text is ignored, which
    // is why those calls pass {}; the second and third address lines use this to get an empty
    // label.
    auto add = [&](const QString &label, QWidget *w, QLabel *labelWidget = nullptr) {
        grid->addWidget(labelWidget ? labelWidget : new QLabel(localized(label)), row, 0);
        grid->addWidget(w, row, 1);
        ++row;
    };
    add(QStringLiteral("Username:"), tfUsername);
    add(QStringLiteral("Password:"), tfPassword);
    add({}, tfNewPassword, lblNewPassword);
    add({}, tfConfirmPassword, lblConfirmPasswordLabel);
    add(QStringLiteral("Secret Hint/Question:"), tfSecretHint);
    add(QStringLiteral("Secret Word:"), tfSecretWord);
    add(QStringLiteral("First Name:"), tfFirstName);
    add(QStringLiteral("Last Name:"), tfLastName);
    add(QStringLiteral("Phone:"), tfPhone);
    add(QStringLiteral("Email:"), tfEmail);
    add(QStringLiteral("Address:"), tfAddress1);
    add({}, tfAddress2, new QLabel);
    add({}, tfAddress3, new QLabel);
    add(QStringLiteral("City:"), tfCity);
    add(QStringLiteral("State:"), tfState);
    add(QStringLiteral("Postal Code:"), tfPostalCode);
    add(QStringLiteral("Country:"), cmbCountry);
    outer->addWidget(bxBackground);

    bxMethod = new QGroupBox(localized(QStringLiteral("Preferred way to reach you")));
    auto *methods = new QHBoxLayout(bxMethod);
    radPaper = new QRadioButton(localized(QStringLiteral("Paper")));
    radEmail = new QRadioButton(localized(QStringLiteral("Email")));
    radSchedulingApp = new QRadioButton(localized(QStringLiteral("Scheduling App")));
    for (QRadioButton *r : {radPaper, radEmail, radSchedulingApp}) {
        // Qt's automatic exclusion would not let a checked button be cleared again, but an account
        // may have no preferred method at all. communicationsMethodChanged() keeps the choice
        // single instead.
        r->setAutoExclusive(false);
        methods->addWidget(r);
        // clicked is emitted for user clicks and not for setChecked(), so the handler can set the
        // buttons without calling itself.
        connect(r, &QRadioButton::clicked, this, [this, r] { communicationsMethodChanged(r); });
    }
    outer->addWidget(bxMethod);

    bxVerification = new QWidget;
    bxVerification->setObjectName(QStringLiteral("bxVerification"));
    auto *proof = new QGridLayout(bxVerification);
    proof->setContentsMargins(0, 4, 0, 4);
    lblVerification = new QLabel;
    lblVerification->setObjectName(QStringLiteral("lblVerification"));
    lblVerification->setWordWrap(true);
    tfVerificationCode = field("tfVerificationCode");
    cmdVerify = new QPushButton(localized(QStringLiteral("Verify")));
    cmdVerify->setObjectName(QStringLiteral("cmdVerify"));
    // In a dialog, Enter goes to an autoDefault button that has the focus. With this off here and
    // on Send New Code and Cancel, Enter stays with cmdSave.
    cmdVerify->setAutoDefault(false);
    cmdSendCode = new QPushButton(localized(QStringLiteral("Send New Code")));
    cmdSendCode->setObjectName(QStringLiteral("cmdSendCode"));
    cmdSendCode->setAutoDefault(false);
    proof->addWidget(lblVerification, 0, 0, 1, 4);
    proof->addWidget(new QLabel(localized(QStringLiteral("Verification Code:"))), 1, 0);
    proof->addWidget(tfVerificationCode, 1, 1);
    proof->addWidget(cmdVerify, 1, 2);
    proof->addWidget(cmdSendCode, 1, 3);
    // Hidden until showAddressProof() finds that the signed-in account's address is unproven.
    bxVerification->hide();
    outer->addWidget(bxVerification);
    connect(cmdVerify, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("verify"), [this] { verifyAddress(cmdVerify); }); });
    connect(cmdSendCode, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("send code"), [this] { sendNewCode(cmdSendCode); }); });

    auto *buttons = new QHBoxLayout;
    cmdCancel = new QPushButton(localized(QStringLiteral("Cancel")));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    cmdSave = new QPushButton(localized(QStringLiteral("Create")));
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdSave);
    outer->addLayout(buttons);
    connect(cmdSave, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("update"), [this] { update(cmdSave); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cancel(cmdCancel); });
    return view;
}

void ScheduleSystemUserAccountViewController::viewDidLoad()
{
    // The last user name is offered in each mode, and viewDidAppear() then puts the focus on the
    // password.
    const QString userName = UserDefaults::standard().stringForKey(QXScheduleSystemUserName);
    if (!userName.isEmpty())
        tfUsername->setText(userName);
    bxMethod->setStyleSheet(QStringLiteral("QGroupBox { border: 1px solid lightgray; margin-top: 1.2em; }"
                                           "QGroupBox::title { subcontrol-origin: margin; left: 8px; }"));
    // Without an AppServices the country list stays empty, and selectedCountryUUID() then returns
    // an empty string.
    if (AppServices *app = appDelegate()) {
        QList<Country> countries;
        for (const MasterCountry &country : app->countries())
            countries.append({country.countryName, country.masterCountryUUID});
        setCountries(countries);
    }
    // A zero timer runs once control is back in the event loop, so the focus is set after the view
    // has been loaded and not in the middle of it.
    QTimer::singleShot(0, this, [this] { viewDidAppear(); });
}

void ScheduleSystemUserAccountViewController::viewDidAppear()
{
    if (!tfUsername->text().isEmpty())
        tfPassword->setFocus();
}

// The combo box is filled in the order of countries_, because selectedCountryUUID() and
// signInForUpdate() use one index for both. Index -1 afterwards means that no country is
// preselected.
void ScheduleSystemUserAccountViewController::setCountries(const QList<Country> &countries)
{
    view();
    countries_ = countries;
    cmbCountry->clear();
    for (const Country &c : countries_)
        cmbCountry->addItem(c.countryName);
    cmbCountry->setCurrentIndex(-1);
}

// The match is exact, including case, and gives -1 if the name is unknown; that value is also what
// clears the combo box.
int ScheduleSystemUserAccountViewController::indexOfCountryName(const QString &name) const
{
    for (int i = 0; i < countries_.size(); ++i)
        if (countries_.at(i).countryName == name)
            return i;
    return -1;
}

// Prepares the form for Create or UpdateSignIn. Update has no branch here, since signInForUpdate()
// shows its widgets and sets mode_ itself once the account's data is in the form.
void ScheduleSystemUserAccountViewController::setMode(int mode)
{
    view();
    mode_ = mode;
    if (mode == Create) {
        cmdSave->setText(localized(QStringLiteral("Create")));
        // A new account has only one password, so the confirmation row stays visible and is
        // compared with tfPassword.
        lblNewPassword->hide();
        tfNewPassword->hide();
        lblShield->hide();
    } else if (mode == UpdateSignIn) {
        cmdSave->setText(localized(QStringLiteral("Log In")));
        lblShield->show();
        lblNewPassword->hide();
        tfNewPassword->hide();
        lblConfirmPasswordLabel->hide();
        tfConfirmPassword->hide();
    }
}

// Clicking the button that is already checked would switch it off, as automatic exclusion is
// disabled; setting each button anew turns it back on. A user can therefore change the method but
// not return to none.
void ScheduleSystemUserAccountViewController::communicationsMethodChanged(QRadioButton *pressed)
{
    for (QRadioButton *r : {radPaper, radEmail, radSchedulingApp})
        r->setChecked(r == pressed);
}

// Used for sign-in as well as for the full form. Lengths are taken from the text as typed, blanks
// included: "abc" is refused as a user name and "abcd" passes.
bool ScheduleSystemUserAccountViewController::checkLoginAndPassword()
{
    if (tfUsername->text().size() < 4)
        return refuse(kCreateAccount,
                      QStringLiteral("The Username cannot be blank and must be at least four characters."),
                      tfUsername);
    if (tfPassword->text().size() < 6)
        return refuse(kCreateAccount,
                      QStringLiteral("The Password cannot be blank and must be at least six characters."),
                      tfPassword);
    return true;
}

// Stops at the first failing field, so the user sees one alert at a time. confirmAgainst is read
// only when checkConfirmation is true: create() compares with the password, saveUpdate() with the
// new password, and only if one was typed.
bool ScheduleSystemUserAccountViewController::checkForm(bool checkConfirmation,
                                                        const QLineEdit *confirmAgainst)
{
    if (!checkLoginAndPassword())
        return false;
    if (checkConfirmation && tfConfirmPassword->text() != confirmAgainst->text())
        return refuse(kCreateAccount, QStringLiteral("The Confirmation password doesn't match the password."),
                      tfConfirmPassword);
    if (tfSecretHint->text().isEmpty())
        return refuse(kCreateAccount, QStringLiteral("The secret word hint/question cannot be blank."),
                      tfSecretHint);
    if (tfSecretWord->text().isEmpty())
        return refuse(kAddEditAccount, QStringLiteral("The secret word cannot be blank."), tfSecretWord);
    if (tfFirstName->text().isEmpty() || tfLastName->text().isEmpty())
        return refuse(kCreateAccount, QStringLiteral("Both the first and last names cannot be blank."),
                      tfFirstName);
    if (tfEmail->text().isEmpty())
        return refuse(kCreateAccount, QStringLiteral("The email address cannot be blank."), tfEmail);
    if (tfPhone->text().isEmpty())
        return refuse(kCreateAccount, QStringLiteral("The phone number cannot be blank."), tfPhone);
    return true;
}

// An empty string when nothing is selected, that is when the index is -1.
QString ScheduleSystemUserAccountViewController::selectedCountryUUID() const
{
    const int i = cmbCountry->currentIndex();
    return i >= 0 && i < countries_.size() ? countries_.at(i).masterCountryUUID : QString();
}

// The codes are one more than the button's position, the same numbering signInForUpdate() reads
// back: Email is the second button and gives "2". "0" stands for no choice.
QString ScheduleSystemUserAccountViewController::methodCode() const
{
    if (radPaper->isChecked())
        return QStringLiteral("1");
    if (radEmail->isChecked())
        return QStringLiteral("2");
    if (radSchedulingApp->isChecked())
        return QStringLiteral("3");
    return QStringLiteral("0");
}

// The values that creating and updating have in common; each caller adds its own keys. The
// signature font has no field in this form, so it goes out as an empty name and size "0".
QVariantMap ScheduleSystemUserAccountViewController::contactValues() const
{
    return {
        {QXSOAPLogin, tfUsername->text()},
        {QXSOAPPassword, tfPassword->text()},
        {QXSOAPFirstName, tfFirstName->text()},
        {QXSOAPLastName, tfLastName->text()},
        {QXSOAPPhone, tfPhone->text()},
        {QXSOAPEmailAddress, tfEmail->text()},
        {QXSOAPAddress1, tfAddress1->text()},
        {QXSOAPAddress2, tfAddress2->text()},
        {QXSOAPAddress3, tfAddress3->text()},
        {QXSOAPCity, tfCity->text()},
        {QXSOAPState, tfState->text()},
        {QXSOAPPostalCode, tfPostalCode->text()},
        {QXSOAPMasterCountryUUID, selectedCountryUUID()},
        {QXSOAPDataMethod, methodCode()},
        {QXSOAPSecretHint, tfSecretHint->text()},
        {QXSOAPSecretHintResponse, tfSecretWord->text()},
        {QXSOAPSignatureFontName, QString()},
        {QXSOAPSignatureFontSize, QStringLiteral("0")},
    };
}

// The only entry from the default button. The mode decides which request is sent, so mode_ and the
// button's caption have to be changed together.
void ScheduleSystemUserAccountViewController::update(QObject *)
{
    switch (mode_) {
    case Create:
        create();
        break;
    case UpdateSignIn:
        signInForUpdate();
        break;
    case Update:
        saveUpdate();
        break;
    default:
        break;
    }
}

// Creates the account, makes it the signed-in one on this computer and closes the form. Nothing is
// stored until the reply has been checked completely.
void ScheduleSystemUserAccountViewController::create()
{
    if (!checkForm(true, tfPassword))
        return;
    QVariantMap values = contactValues();
    values.insert(QXSOAPNameForSignature, QString());
    const ServiceReply reply =
        QXScheduleRequests::sendSynchronously(QXScheduleRequests::addScheduleSystemAccount(values),
                                              QXScheduleRequests::addScheduleSystemAccountResult);
    // Field 1 of a refusal is a code. Two codes have a text that tells the user what to do; others
    // are shown as they came.
    if (reply.isFailure()) {
        const QString code = reply.field(1);
        if (code == QLatin1String("-60024"))
            Alerts::messageOnly(kAddEditAccount,
                                QStringLiteral("The username you have entered is already in use. If you "
                                               "can't remember your password, use the Forgot My Password "
                                               "option on the login screen."));
        else if (code == QLatin1String("-60067"))
            Alerts::messageOnly(kAddEditAccount,
                                QStringLiteral("An account already exists for that email address."));
        else
            Alerts::messageOnly(kAddEditAccount,
                                localized(QStringLiteral("Error: %@")).replace(QStringLiteral("%@"), code));
        return;
    }
    // A success must name the new account and its device; a shorter reply is no success. No answer at all
    // is said, so the user knows the account was not made.
    if (!reply.readable()) {
        Alerts::messageOnly(kCreateAccount,
                            QStringLiteral("Your account could not be created. %1").arg(reply.problem()));
        return;
    }
    if (!reply.isSuccess() || reply.fieldCount() < 3 || reply.field(1).isEmpty())
        return;
    UserDefaults &defaults = UserDefaults::standard();
    // Lower-cased once and used for both the defaults and the running application, so the two
    // places hold the same spelling. The projects view asks the application first and falls back
    // to the defaults.
    const QString uuid = reply.field(1).toLower();
    defaults.setString(uuid, QXScheduleSystemUserUUID);
    defaults.setString(reply.field(2), QXScheduleSystemDeviceID);
    defaults.setString(tfUsername->text(), QXScheduleSystemUserName);
    defaults.synchronize();
    // Filed under the user name just written to the defaults, so the name and its password belong
    // together.
    CredentialStore::current().setPassword(tfUsername->text(), tfPassword->text());
    if (AppServices *app = appDelegate())
        app->setCurrentUserScheduleSystemUserUUID(uuid);
    Alerts::messageOnly(QStringLiteral("Add Account"),
                        QStringLiteral("Your account has been successfully created. Return here if you "
                                       "need to update your contact information."));
    Alerts::messageOnly(QStringLiteral("Add Account"), codeSentNotice(tfEmail->text().trimmed()));
    // Last, after both notices, because this closes the dialog they are shown from.
    endModalSession(Created);
}

// Fetches the account by login and password and turns the sign-in form into the edit form.
// tfPassword keeps its text, since contactValues() sends it again when the edits are saved.
void ScheduleSystemUserAccountViewController::signInForUpdate()
{
    if (!checkLoginAndPassword())
        return;
    // The UUID goes out empty because it is not known yet; it comes back in field 1.
    const ServiceReply reply =
        QXScheduleRequests::sendSynchronously(QXScheduleRequests::getScheduleSystemAccountInfo({
                                                  {QXSOAPLogin, tfUsername->text()},
                                                  {QXSOAPPassword, tfPassword->text()},
                                                  {QXSOAPScheduleSystemUserUUID, QString()},
                                              }),
                                              QXScheduleRequests::getScheduleSystemAccountInfoResult);
    if (reply.isFailure()) {
        Alerts::messageOnly(QStringLiteral("Login"), QStringLiteral("Log in failed."));
        return;
    }
    // The highest field read below is 17, and counting starts at 0, so a complete reply has at
    // least 18 fields. Nothing in the form is touched before this has been established.
    if (!reply.isSuccess() || reply.fieldCount() < 18)
        return;
    // Has to be stored before showAddressProof() below, which asks about this account;
    // saveUpdate() sends it too.
    editingScheduleSystemUserUUID_ = reply.field(1);
    // The order must match fields 4 to 13 of the reply. For example, i = 3 puts field 7 into
    // tfEmail; moving an entry would fill the form with another field's data.
    QLineEdit *const fields[] = {tfFirstName, tfLastName, tfPhone, tfEmail, tfAddress1,
                                 tfAddress2,  tfAddress3, tfCity,  tfState, tfPostalCode};
    for (int i = 0; i < 10; ++i)
        fields[i]->setText(reply.field(4 + i));
    // An empty or unknown country UUID leaves the combo box as it is.
    if (const QString country = reply.field(14); !country.isEmpty()) {
        for (int i = 0; i < countries_.size(); ++i)
            if (countries_.at(i).masterCountryUUID == country) {
                cmbCountry->setCurrentIndex(i);
                break;
            }
    }
    // The reverse of methodCode(): 3 checks only the third button. 0, or text that is not a number
    // and so converts to 0, clears them all.
    const int method = reply.field(15).toInt();
    QRadioButton *const radios[] = {radPaper, radEmail, radSchedulingApp};
    for (int i = 0; i < 3; ++i)
        radios[i]->setChecked(method == i + 1);
    tfSecretHint->setText(reply.field(16));
    tfSecretWord->setText(reply.field(17));
    lblShield->hide();
    lblNewPassword->show();
    tfNewPassword->show();
    lblConfirmPasswordLabel->show();
    tfConfirmPassword->show();
    cmdSave->setText(localized(QStringLiteral("Update")));
    // From here on the same button runs saveUpdate() instead of signing in again.
    mode_ = Update;
    showAddressProof();
}

// One request serves two purposes: with a code it asks the service to check it, and with an empty
// code it asks for a new one to be sent.
ServiceReply ScheduleSystemUserAccountViewController::askAddressProof(const QString &code)
{
    return QXScheduleRequests::sendSynchronously(
        QXScheduleRequests::verifyEmailAddress(
            withSignedInDevice({{QXSOAPScheduleSystemUserUUID, editingScheduleSystemUserUUID_},
                                {QXSOAPEmailVerificationCode, code}})),
        QXScheduleRequests::verifyEmailAddressResult);
}

// Shows the code row only when the service positively says the address is unproven. If the status
// could not be had, the row is hidden, just as for a proven address.
void ScheduleSystemUserAccountViewController::showAddressProof()
{
    const auto status = EmailAddressProof::signedInStatus(editingScheduleSystemUserUUID_);
    const bool unproven = status && !status->proven;
    if (unproven)
        lblVerification->setText(
            QStringLiteral(
                "Your e-mail address %1 is not proven yet: productions you are invited to under it "
                "stay out of My Projects until it is. Enter the verification code sent to it.")
                .arg(status->address));
    bxVerification->setVisible(unproven);
}

void ScheduleSystemUserAccountViewController::verifyAddress(QObject *)
{
    const QString code = tfVerificationCode->text().trimmed();
    // An empty code must not be sent from here, because askAddressProof() would take it as a wish
    // for a new code.
    if (code.isEmpty()) {
        refuse(kUpdateAccount, QStringLiteral("Enter the verification code sent to your e-mail address."),
               tfVerificationCode);
        return;
    }
    const ServiceReply reply = askAddressProof(code);
    // Only "1" in field 1 counts as proof; any other reply ends in the refusal below, with the
    // typed code left for correction.
    if (reply.field(1) == QLatin1String("1")) {
        Alerts::messageOnly(
            kUpdateAccount,
            QStringLiteral("Your e-mail address is proven. Productions you were invited to under "
                           "it are now in My Projects."));
        tfVerificationCode->clear();
        // Asks the service again instead of simply hiding the row, so what is shown follows its
        // record of the address.
        showAddressProof();
        return;
    }
    // A refusal brings its reason in field 2. Any other reply means the check did not take place,
    // and a general text says so.
    refuse(kUpdateAccount,
           reply.isFailure() ? reply.field(2)
                             : QStringLiteral("The verification code could not be checked at this time."),
           tfVerificationCode);
}

void ScheduleSystemUserAccountViewController::sendNewCode(QObject *)
{
    // The empty code is what makes this a request for a new one.
    const ServiceReply reply = askAddressProof(QString());
    Alerts::messageOnly(kUpdateAccount,
                        reply.isSuccess()
                            ? QStringLiteral("A new verification code has been sent to your e-mail address.")
                            : QStringLiteral("Unable to send a new verification code at this time."));
}

// Sends the whole form, not only what changed, together with the account's UUID. The confirmation
// is compared only if a new password was typed; otherwise the new password goes out empty.
void ScheduleSystemUserAccountViewController::saveUpdate()
{
    if (!checkForm(!tfNewPassword->text().isEmpty(), tfNewPassword))
        return;
    QVariantMap values = contactValues();
    values.insert(QXSOAPScheduleSystemUserUUID, editingScheduleSystemUserUUID_);
    values.insert(QXSOAPNewPassword, tfNewPassword->text());
    const ServiceReply reply =
        QXScheduleRequests::sendSynchronously(QXScheduleRequests::updateScheduleSystemAccountInfo(values),
                                              QXScheduleRequests::updateScheduleSystemAccountInfoResult);
    if (reply.isFailure()) {
        Alerts::messageOnly(kUpdateAccount, QStringLiteral("Unable to update your account at this time."));
        return;
    }
    if (reply.isSuccess()) {
        Alerts::messageOnly(kUpdateAccount, QStringLiteral("Your contact information has been updated."));
        // A changed address has to be proven again.
        const auto status = EmailAddressProof::signedInStatus(editingScheduleSystemUserUUID_);
        // The notice names the address the service reports, not the text in the form. It is
        // skipped when the address is proven or its status could not be had.
        if (status && !status->proven)
            Alerts::messageOnly(kUpdateAccount, codeSentNotice(status->address));
        endModalSession(Updated);
    }
}

void ScheduleSystemUserAccountViewController::cancel(QObject *)
{
    endModalSession(Cancelled);
}

// Ends the host dialog with one of the response values, which its caller receives as the result.
// Without a host, or after the host has been deleted, the guarded pointer is null and nothing
// happens.
void ScheduleSystemUserAccountViewController::endModalSession(int response)
{
    if (hostDialog_)
        hostDialog_->done(response);
}
