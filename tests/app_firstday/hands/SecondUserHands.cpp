// The second user's hands. Loaded into a real korvane process (LD_PRELOAD) by the first-day walk, they work
// that process's windows as the second user would: through the buttons, fields and menu items the windows
// show, each alert answered with its first button, each save panel with the file the walk names. They touch
// nothing of the app but its widgets, and write what the user is told and sees, line by line, to the file in
// KORVANE_HANDS_LOG ("SAID title | message", "STEP name", "SEES what", "STUCK why"). Where the first user
// has work to do first, they wait for its name in the file KORVANE_HANDS_GO.
//
// The second user's day: an account made at start-up (the address proven with the code the service sent),
// then, once invited, My Projects: the production downloaded, which takes the invitation; once the creator
// has taken the acceptance in and published anew, downloaded again and opened; then, once the creator has
// published a change, Publish on the production's main window, and the crew list as it then reads.

#include "support/MenuItems.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <vector>

namespace {

QString setting(const char *name)
{
    return qEnvironmentVariable(name);
}

void note(const QString &line)
{
    QFile log(setting("KORVANE_HANDS_LOG"));
    if (log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        log.write((QString(line).replace(QLatin1Char('\n'), QLatin1Char(' ')) + QLatin1Char('\n')).toUtf8());
}

bool shown(const QWidget *w)
{
    return w && w->isVisible();
}

// The visible top-level window holding a visible child with that name.
template <typename T = QWidget> T *visible(const char *name)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        if (auto *found = window->findChild<T *>(QString::fromLatin1(name)); shown(found))
            return found;
    }
    return nullptr;
}

// Chooses the item of the app's menu bar reached through `path` of visible texts, as a click on it does.
bool choose(const QStringList &path)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        auto *bar = window->findChild<QMenuBar *>(QStringLiteral("applicationMenuBar"));
        if (!bar)
            bar = window->findChild<QMenuBar *>();
        QAction *item = menuItemAsShown(bar, path);
        if (!item)
            continue;
        if (!item->isEnabled())
            return false;
        QTimer::singleShot(0, item, [item] { item->trigger(); });
        return true;
    }
    return false;
}

// Clicks later, from the event loop, so that a modal run the click starts does not hold up the hands.
void clickSoon(QAbstractButton *button)
{
    QPointer<QAbstractButton> target(button);
    QTimer::singleShot(0, [target] {
        if (target && target->isVisible() && target->isEnabled())
            QTest::mouseClick(target, Qt::LeftButton);
    });
}

void type(QLineEdit *field, const QString &text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
}

bool goAhead(const QString &word)
{
    QFile go(setting("KORVANE_HANDS_GO"));
    return go.open(QIODevice::ReadOnly) &&
           QString::fromUtf8(go.readAll()).split(QLatin1Char('\n')).contains(word);
}

// The verification code the service last sent to this address, from the outbox of its data folder.
QString verificationCode(const QString &address)
{
    const QDir outbox(setting("KORVANE_SERVICE_DATA") + QStringLiteral("/outbox"));
    QString code;
    for (const QString &name : outbox.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
        QFile message(outbox.filePath(name));
        if (!message.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(message.readAll());
        const auto found = QRegularExpression(QStringLiteral("verification code is (\\S+)")).match(text);
        if (text.startsWith(QStringLiteral("To: ") + address) && found.hasMatch())
            code = found.captured(1);
    }
    return code.endsWith(QLatin1Char('.')) ? code.chopped(1) : code;
}

// One thing the user does once what it needs is on the screen: true once done.
struct Step {
    QString name;
    std::function<bool()> act;
};

class Hands : public QObject {
public:
    Hands()
    {
        const QString login = setting("KORVANE_HANDS_LOGIN");
        const QString password = setting("KORVANE_HANDS_PASSWORD");
        const QString email = setting("KORVANE_HANDS_EMAIL");
        const auto signIn = [password] {
            // The sign-in asked again before a download or a publication: the login is the account's.
            auto *field = visible<QLineEdit>("tfPassword");
            auto *logIn = visible<QPushButton>("cmdLogin");
            if (!field || !logIn || !field->window()->findChild<QLineEdit *>(QStringLiteral("tfLogin")))
                return false;
            type(field, password);
            clickSoon(logIn);
            return true;
        };
        const auto download = [this, signIn](const QString &stage) {
            steps_.push_back({stage + QStringLiteral(": My Projects"), [] {
                                  return QApplication::activeModalWidget() == nullptr &&
                                         choose(
                                             {QStringLiteral("Account"), QStringLiteral("My Projects...")});
                              }});
            steps_.push_back({stage + QStringLiteral(": the project chosen"), [] {
                                  auto *list = visible<QTableView>("tvProjects");
                                  auto *button = visible<QPushButton>("cmdDownload");
                                  if (!list || !button || list->model()->rowCount() == 0)
                                      return false;
                                  for (int row = 0; row < list->model()->rowCount(); ++row)
                                      note(QStringLiteral("SEES project %1")
                                               .arg(list->model()->index(row, 0).data().toString()));
                                  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                                    list->visualRect(list->model()->index(0, 0)).center());
                                  clickSoon(button);
                                  return true;
                              }});
            steps_.push_back(
                {stage + QStringLiteral(": where to keep it"), [] {
                     for (QWidget *w : QApplication::topLevelWidgets()) {
                         auto *panel = qobject_cast<QFileDialog *>(w);
                         if (!panel || !panel->isVisible())
                             continue;
                         note(QStringLiteral("SEES panel %1 in %2")
                                  .arg(panel->selectedFiles().value(0), panel->directory().absolutePath()));
                         panel->selectFile(setting("KORVANE_HANDS_FILE"));
                         QPointer<QFileDialog> self(panel);
                         QTimer::singleShot(0, [self] {
                             if (self)
                                 QMetaObject::invokeMethod(self, "accept"); // its Save button
                         });
                         return true;
                     }
                     return false;
                 }});
            steps_.push_back({stage + QStringLiteral(": signed in again"), signIn});
            steps_.push_back({stage + QStringLiteral(": told"), [this] {
                                  if (!said_.contains(QStringLiteral("Download File")))
                                      return false;
                                  said_.clear();
                                  return true;
                              }});
            steps_.push_back({stage + QStringLiteral(": My Projects closed"), [stage] {
                                  // Once the last alert is gone, the projects window is the one asking.
                                  QWidget *asking = QApplication::activeModalWidget();
                                  if (!asking ||
                                      !asking->findChild<QTableView *>(QStringLiteral("tvProjects")))
                                      return false;
                                  clickSoon(asking->findChild<QPushButton *>(QStringLiteral("cmdDone")));
                                  note(QStringLiteral("STEP ") + stage);
                                  return true;
                              }});
        };

        // Start-up with no account: one is made.
        steps_.push_back({QStringLiteral("Create Account"), [] {
                              auto *create = visible<QPushButton>("cmdCreateNewAccount");
                              if (!create)
                                  return false;
                              clickSoon(create);
                              return true;
                          }});
        steps_.push_back({QStringLiteral("the account's details"), [=] {
                              auto *name = visible<QLineEdit>("tfUsername");
                              auto *confirm = visible<QLineEdit>("tfConfirmPassword");
                              auto *save = visible<QPushButton>("cmdSave");
                              if (!name || !confirm || !save)
                                  return false;
                              QWidget *window = name->window();
                              const QList<std::pair<const char *, QString>> entries{
                                  {"tfUsername", login},
                                  {"tfPassword", password},
                                  {"tfConfirmPassword", password},
                                  {"tfSecretHint", QStringLiteral("First camera?")},
                                  {"tfSecretWord", QStringLiteral("Panaflex")},
                                  {"tfFirstName", setting("KORVANE_HANDS_FIRST_NAME")},
                                  {"tfLastName", setting("KORVANE_HANDS_LAST_NAME")},
                                  {"tfEmail", email},
                                  {"tfPhone", QStringLiteral("555-0199")},
                              };
                              for (const auto &[field, text] : entries)
                                  if (auto *edit = window->findChild<QLineEdit *>(QString::fromLatin1(field)))
                                      type(edit, text);
                              clickSoon(save);
                              return true;
                          }});
        steps_.push_back(
            {QStringLiteral("the app ready"), [] {
                 if (QApplication::activeModalWidget() ||
                     !choose({QStringLiteral("Account"), QStringLiteral("Update Account Information...")}))
                     return false;
                 note(QStringLiteral("STEP signed up"));
                 return true;
             }});
        steps_.push_back({QStringLiteral("signed in to the account window"), [password] {
                              auto *field = visible<QLineEdit>("tfPassword");
                              auto *save = visible<QPushButton>("cmdSave");
                              if (!field || !save ||
                                  !field->window()->findChild<QLineEdit *>(QStringLiteral("tfUsername")))
                                  return false;
                              type(field, password);
                              clickSoon(save);
                              return true;
                          }});
        steps_.push_back({QStringLiteral("the address proven"), [email] {
                              auto *box = visible("bxVerification");
                              auto *code = visible<QLineEdit>("tfVerificationCode");
                              auto *verify = visible<QPushButton>("cmdVerify");
                              const QString sent = verificationCode(email);
                              if (!box || !code || !verify || sent.isEmpty())
                                  return false;
                              type(code, sent);
                              clickSoon(verify);
                              return true;
                          }});
        steps_.push_back({QStringLiteral("the account window closed"), [this] {
                              if (!said_.contains(QStringLiteral("Update Account")) ||
                                  visible("bxVerification"))
                                  return false;
                              said_.clear();
                              auto *cancel = visible<QPushButton>("cmdCancel");
                              if (!cancel)
                                  return false;
                              clickSoon(cancel);
                              note(QStringLiteral("STEP proven"));
                              return true;
                          }});
        steps_.push_back({QStringLiteral("invited"), [] { return goAhead(QStringLiteral("invited")); }});
        download(QStringLiteral("accepted"));
        steps_.push_back(
            {QStringLiteral("published anew"), [] { return goAhead(QStringLiteral("republished")); }});
        download(QStringLiteral("downloaded"));
        steps_.push_back({QStringLiteral("the production open"), [] {
                              auto *publish = visible<QPushButton>("cmdPublish");
                              if (!publish || QApplication::activeModalWidget())
                                  return false;
                              note(QStringLiteral("STEP opened"));
                              return true;
                          }});
        steps_.push_back(
            {QStringLiteral("a change published"), [] { return goAhead(QStringLiteral("changed")); }});
        steps_.push_back({QStringLiteral("Publish"), [this] {
                              auto *publish = visible<QPushButton>("cmdPublish");
                              if (!publish || !publish->isEnabled())
                                  return false;
                              said_.clear();
                              clickSoon(publish);
                              return true;
                          }});
        steps_.push_back({QStringLiteral("signed in to publish"), signIn});
        // The production is opened anew with the changes taken in.
        steps_.push_back({QStringLiteral("the changes taken in"), [this] {
                              auto *publish = visible<QPushButton>("cmdPublish");
                              if (!said_.contains(QStringLiteral("Download Changes")) || !publish ||
                                  !publish->isEnabled() || QApplication::activeModalWidget())
                                  return false;
                              note(QStringLiteral("STEP published"));
                              return choose({QStringLiteral("Production"), QStringLiteral("Crew...")});
                          }});
        steps_.push_back({QStringLiteral("the crew as it reads"), [] {
                              auto *crew = visible<QTableWidget>("tvParticipants");
                              if (!crew || crew->rowCount() == 0)
                                  return false;
                              for (int row = 0; row < crew->rowCount(); ++row)
                                  note(QStringLiteral("SEES crew %1, %2")
                                           .arg(crew->item(row, 0) ? crew->item(row, 0)->text() : QString(),
                                                crew->item(row, 1) ? crew->item(row, 1)->text() : QString()));
                              note(QStringLiteral("STEP done"));
                              return true;
                          }});

        timer_.setInterval(150);
        connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
        timer_.start();
        started_ = QDateTime::currentDateTime();
    }

private:
    void tick()
    {
        answerAlerts();
        if (next_ >= steps_.size())
            return;
        if (steps_.at(next_).act()) {
            ++next_;
            started_ = QDateTime::currentDateTime();
        } else if (started_.secsTo(QDateTime::currentDateTime()) > 30 && !stuckSaid_) {
            stuckSaid_ = true;
            QStringList windows;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->isVisible())
                    windows << w->objectName() + QStringLiteral(" \"") + w->windowTitle() + QLatin1Char('"');
            const QWidget *asking = QApplication::activeModalWidget();
            note(QStringLiteral("STUCK at %1; shown: %2; asking: %3")
                     .arg(steps_.at(next_).name, windows.join(QStringLiteral(", ")),
                          asking ? asking->objectName() : QStringLiteral("none")));
        }
    }

    // Every alert is read and answered with its first button (OK, YES); a question of Qt's own (replace the
    // file?) with Yes.
    void answerAlerts()
    {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (!window->isVisible() || answered_.contains(QPointer<QWidget>(window)))
                continue;
            auto *message = window->findChild<QLabel *>(QStringLiteral("lblMessage"));
            auto *first = window->findChild<QPushButton *>(QStringLiteral("cmdButton1"));
            if (message && shown(first)) {
                auto *title = window->findChild<QLabel *>(QStringLiteral("lblTitle"));
                const QString heading =
                    title && !title->text().isEmpty() ? title->text() : window->windowTitle();
                note(QStringLiteral("SAID %1 | %2").arg(heading, message->text()));
                said_ << heading;
                answered_.append(window);
                clickSoon(first);
            } else if (auto *box = qobject_cast<QMessageBox *>(window)) {
                note(QStringLiteral("SAID %1 | %2").arg(box->windowTitle(), box->text()));
                answered_.append(window);
                if (QAbstractButton *yes = box->button(QMessageBox::Yes))
                    clickSoon(yes);
            }
        }
        // A window once answered may be shown again for another alert.
        answered_.removeIf([](const QPointer<QWidget> &w) { return !w || !w->isVisible(); });
    }

    QTimer timer_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    QDateTime started_;
    bool stuckSaid_ = false;
    QStringList said_;
    QList<QPointer<QWidget>> answered_;
};

void startHands()
{
    // Only the app's windows: not the helper programs it starts, which inherit the loading.
    if (setting("KORVANE_HANDS_LOG").isEmpty() || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    // Once the app's event loop runs.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { new Hands; }, Qt::QueuedConnection);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startHands)
