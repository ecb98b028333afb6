// Process Daily Reports through its menu item: the e-mailed shoot-day groups listed, the reports of the
// ticked ones written once each into the day's reports folder, never over an earlier file, and one e-mail
// per ticked group handed to the mail program (recorded by the test runner, never sent).

#include "reports_layouts/LayoutsFixture.h"
#include "support/DailyPaperworkFixture.h"
#include "support/LocalHttpServer.h"
#include "support/PdfText.h"
#include "support/Screenshot.h"

#include "cloud/CredentialStore.h"
#include "dailies/MetadataUpload.h"
#include "dailies/ProcessDailyReportsWindowController.h"
#include "dailies/ReportFilesOfGroups.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/BuiltInReports.h"
#include "platform/data/Records.h"
#include "platform/data/records/MasterShutterAngleType.h"
#include "platform/data/records/MasterTakeType.h"
#include "shootdays/ShootDayListModel.h"
#include "shootdays/ShootDaysMainWindowController.h"
#include "shootdays/ShootDaysViewController.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QUuid>
#include <QXmlStreamReader>

#include <optional>

namespace {

class ProcessDailyReportsTest : public LayoutsTest {
protected:
    Document *openDay()
    {
        // The reports folders go beside the master data folder, inside the test's folder.
        app.masterFolder = dir.filePath(QStringLiteral("home/Master Data"));
        Document *document = openProduction(QStringLiteral("Alpha"), [&](ProductionBuilder &b) {
            b.signInFirstParticipant();
            day.emplace(b);
            const auto walter = person(b, "Walter", "walter@example.com");
            const auto dede = person(b, "Dede", "");
            const auto kathy = person(b, "Kathy", "kathy@example.com");
            group(b, "Editorial", {"0117", "0106"}, {walter, dede});
            group(b, "Producers", {"0117", "0124"}, {kathy, walter});
            group(b, "Sound", {"0123"}, {kathy});
        });
        if (!document)
            return nullptr;
        document->menuShootDays(nullptr);
        ShootDaysViewController *days =
            document->windowControllerOfType<ShootDaysMainWindowController>()->viewController();
        days->lstShootDays->setCurrentIndex(days->shootDayListModel()->index(
            days->shootDayListModel()->rowOfStripBoardDayUUID(day->day->stripBoardDayUUID())));
        QCoreApplication::processEvents();
        controller->updateMenusForFrontDocument();
        return document;
    }

    static std::shared_ptr<Participant> person(ProductionBuilder &b, const char *name, const char *address)
    {
        return b.insert<Participant>([&](Participant &p) {
            p.setFirstName(QString::fromLatin1(name));
            p.setLastName(QStringLiteral("Test"));
            p.setEmailAddress(QString::fromLatin1(address));
        });
    }

    static void group(ProductionBuilder &b, const char *title, const QStringList &reports,
                      const RecordList<Participant> &people)
    {
        auto g = b.insert<KorvaneReportGroup>([&](KorvaneReportGroup &r) {
            r.setTitle(QString::fromLatin1(title));
            r.setReportGroupType(2);
            r.setReportSection(2);
        });
        for (const QString &digits : reports)
            b.insert<KorvaneReportGroupReport>([&](KorvaneReportGroupReport &l) {
                l.setKorvaneReportGroupUUID(g->korvaneReportGroupUUID());
                l.setKorvaneReportUUID(BuiltInReports::uuidForDigits(digits));
            });
        for (const auto &p : people)
            b.insert<KorvaneReportGroupParticipant>([&](KorvaneReportGroupParticipant &l) {
                l.setKorvaneReportGroupUUID(g->korvaneReportGroupUUID());
                l.setParticipantUUID(p->participantUUID());
            });
    }

    // Ticks the groups of those titles and proceeds; the message at the end is answered.
    void answerWindow(const QStringList &ticked, QStringList *listed = nullptr)
    {
        runner().answerWith([=, this](const ModalRequest &request) {
            auto *list = request.widget->findChild<QListWidget *>(QStringLiteral("tvReports"));
            for (int i = 0; i < list->count(); ++i) {
                if (listed)
                    *listed << list->item(i)->text();
                list->item(i)->setCheckState(ticked.contains(list->item(i)->text()) ? Qt::Checked
                                                                                    : Qt::Unchecked);
            }
            saveScreenshot(request.widget, QStringLiteral("ProcessDailyReportsWindowController"));
            runner().answer(1); // "Emails are ready to send."
            QTest::mouseClick(request.widget->findChild<QPushButton *>(QStringLiteral("cmdProceed")),
                              Qt::LeftButton);
            return 1;
        });
    }

    QList<ModalRequest> mails() const
    {
        QList<ModalRequest> sent;
        for (const ModalRequest &r : ScriptedModalRunner::instance().asked())
            if (r.kind == ModalRequest::Kind::Process)
                sent << r;
        return sent;
    }

    static QStringList attached(const ModalRequest &mail)
    {
        QStringList names;
        for (int i = 0; i + 1 < mail.arguments.size(); ++i) {
            if (mail.arguments.at(i) == QLatin1String("--attach"))
                names << QFileInfo(mail.arguments.at(i + 1)).fileName();
        }
        return names;
    }

    static QStringList addressed(const ModalRequest &mail)
    {
        QStringList to;
        for (int i = 0; i + 1 < mail.arguments.size(); ++i) {
            if (mail.arguments.at(i) == QLatin1String("--to"))
                to << mail.arguments.at(i + 1);
        }
        return to;
    }

    QString reportsFolder() const
    {
        return dir.filePath(QStringLiteral("home/Alpha/Daily Reports/Day Day 12 - Main Unit"));
    }

    std::optional<DailyPaperworkFixture> day;
    // The desktop's credential store, in memory for the test: the upload's address is kept there.
    struct InstalledCredentials {
        InstalledCredentials()
        {
            auto memory = std::make_unique<MemoryCredentialStore>();
            store = memory.get();
            CredentialStore::install(std::move(memory));
        }
        ~InstalledCredentials() { CredentialStore::install(nullptr); }
        MemoryCredentialStore *store = nullptr;
    } credentials;
};

TEST_F(ProcessDailyReportsTest, EachTickedGroupGetsItsReportsWrittenOnce)
{
    ASSERT_NE(openDay(), nullptr);
    QStringList listed;
    answerWindow({QStringLiteral("Editorial"), QStringLiteral("Producers")}, &listed);
    menuItem(QStringLiteral("Process Daily Reports..."))->trigger();
    EXPECT_EQ(runner().pendingAnswers(), 0);
    // Only e-mailed shoot-day groups, by title: the notices' groups are not listed.
    EXPECT_EQ(listed, (QStringList{QStringLiteral("Editorial"), QStringLiteral("Producers"),
                                   QStringLiteral("Sound")}));
    const QStringList files = QDir(reportsFolder()).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(files, (QStringList{QStringLiteral("Alpha Daily Timecode Log By Camera Roll Day 12.pdf"),
                                  QStringLiteral("Alpha Editor Log Day 12.pdf"),
                                  QStringLiteral("Alpha Editor Log Day 12.xml")}))
        << "the editor's log once for both groups";
    for (const QString &name : files) {
        if (!name.endsWith(QLatin1String(".pdf")))
            continue;
        const PdfText pdf = PdfText::load(QDir(reportsFolder()).filePath(name));
        ASSERT_TRUE(pdf.isValid()) << name.toStdString();
        EXPECT_TRUE(pdf.page(pdf.pageCount() - 1)
                        .wordsJoined()
                        .contains(QStringLiteral("Page %1 of %1").arg(pdf.pageCount())));
    }
    const QList<ModalRequest> sent = mails();
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent.at(0).title, QStringLiteral("Alpha - Day 12 Reports"));
    EXPECT_TRUE(
        sent.at(0).message.startsWith(QStringLiteral("Alpha\nReports for Shoot Day: Day 12-Main Unit")));
    EXPECT_EQ(addressed(sent.at(0)), QStringList{QStringLiteral("walter@example.com")});
    EXPECT_EQ(attached(sent.at(0)), (QStringList{QStringLiteral("Alpha Editor Log Day 12.pdf"),
                                                 QStringLiteral("Alpha Editor Log Day 12.xml")}));
    EXPECT_EQ(addressed(sent.at(1)),
              (QStringList{QStringLiteral("kathy@example.com"), QStringLiteral("walter@example.com")}));
    EXPECT_EQ(attached(sent.at(1)),
              (QStringList{QStringLiteral("Alpha Editor Log Day 12.pdf"),
                           QStringLiteral("Alpha Daily Timecode Log By Camera Roll Day 12.pdf")}));
    // The one without an address is named, not left out in silence.
    EXPECT_EQ(runner().lastAsked().name, QStringLiteral("messageOnly"));
    EXPECT_TRUE(runner().lastAsked().message.contains(QStringLiteral("Dede Test")))
        << runner().lastAsked().message.toStdString();

    // A second run on the same day writes revisions beside the first files.
    answerWindow({QStringLiteral("Sound"), QStringLiteral("Editorial")});
    menuItem(QStringLiteral("Process Daily Reports..."))->trigger();
    const QStringList again = QDir(reportsFolder()).entryList(QDir::Files, QDir::Name);
    EXPECT_TRUE(again.contains(QStringLiteral("Alpha Editor Log Day 12 REV 001.pdf")))
        << again.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(again.contains(QStringLiteral("Alpha Editor Log Day 12 REV 001.xml")));
    EXPECT_TRUE(again.contains(QStringLiteral("Alpha Daily Timecode Log Day 12.pdf")));
    EXPECT_EQ(again.size(), 6);
    const PdfText revised =
        PdfText::load(QDir(reportsFolder()).filePath(QStringLiteral("Alpha Editor Log Day 12 REV 001.pdf")));
    EXPECT_TRUE(revised.isValid());
}

TEST_F(ProcessDailyReportsTest, CancelWritesNothingAndAReportThatFailsIsNamed)
{
    Document *document = openDay();
    ASSERT_NE(document, nullptr);
    runner().answerWith([](const ModalRequest &request) {
        auto *list = request.widget->findChild<QListWidget *>(QStringLiteral("tvReports"));
        list->item(0)->setCheckState(Qt::Checked);
        QTest::mouseClick(request.widget->findChild<QPushButton *>(QStringLiteral("cmdCancel")),
                          Qt::LeftButton);
        return 0;
    });
    menuItem(QStringLiteral("Process Daily Reports..."))->trigger();
    EXPECT_FALSE(QDir(reportsFolder()).exists());
    EXPECT_TRUE(mails().isEmpty());

    // A group holding a report that cannot be made (a progress style the production cannot have): the others
    // are still written, the Technicolor XML with its folder of photos beside it, and the message says which
    // could not be.
    ProductionBuilder &b = day->b;
    document->currentProduction()->setSettingValueForKey(QStringLiteral("7"),
                                                         QStringLiteral("KORVANEProgressReportStyle"));
    group(b, "Lab", {"0108", "0116", "0123"}, {});
    answerWindow({QStringLiteral("Lab")});
    menuItem(QStringLiteral("Process Daily Reports..."))->trigger();
    EXPECT_EQ(QDir(reportsFolder()).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("Alpha Daily Timecode Log Day 12.pdf"),
                           QStringLiteral("Alpha Technicolor Day 12.xml")}));
    EXPECT_TRUE(QDir(QDir(reportsFolder()).filePath(QStringLiteral("Alpha Technicolor Day 12"))).exists());
    {
        QFile xml(QDir(reportsFolder()).filePath(QStringLiteral("Alpha Technicolor Day 12.xml")));
        ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
        QXmlStreamReader reader(&xml);
        ASSERT_TRUE(reader.readNextStartElement());
        EXPECT_EQ(reader.name(), QStringLiteral("KorvaneTechnicolor"));
        int shots = 0;
        while (!reader.atEnd())
            shots += reader.readNext() == QXmlStreamReader::StartElement &&
                     reader.name() == QLatin1String("ShotProperties");
        EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
        EXPECT_EQ(shots, 5);
    }
    EXPECT_TRUE(runner().lastAsked().message.contains(QStringLiteral("Daily Progress Report")))
        << runner().lastAsked().message.toStdString();
    EXPECT_FALSE(runner().lastAsked().message.contains(QStringLiteral("Technicolor")))
        << runner().lastAsked().message.toStdString();
    ASSERT_EQ(mails().size(), 1);
    EXPECT_TRUE(addressed(mails().front()).isEmpty()) << "handed over even without recipients";
}

// Every take of the day still not ticked Complete: a group's facing pages (alone) have no page. No empty file
// is filed or mailed; the message at the end names the report, why, and the takes left out. The group's
// lined pages are written as ever.
TEST_F(ProcessDailyReportsTest, FacingPagesWithEveryTakeLeftOutAreNamedAndNotSent)
{
    Document *document = openDay();
    ASSERT_NE(document, nullptr);
    document->database()->exec(QStringLiteral("UPDATE tblClip SET TakeComplete = 0"));
    group(day->b, "Continuity", {"0128", "0129"}, {});
    answerWindow({QStringLiteral("Continuity")});
    menuItem(QStringLiteral("Process Daily Reports..."))->trigger();
    EXPECT_EQ(runner().pendingAnswers(), 0);
    const QStringList files = QDir(reportsFolder()).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(files.size(), 1) << files.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(files.front().contains(QStringLiteral("Lined"))) << files.front().toStdString();
    ASSERT_EQ(mails().size(), 1);
    EXPECT_EQ(attached(mails().front()), files);
    const QString message = runner().lastAsked().message;
    EXPECT_TRUE(message.contains(QStringLiteral("These reports could not be made:")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("5 of the day's take clips are not marked Complete")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("Not marked Complete: scenes 12 and 14A, slate 12A take 1 "
                                                "(cameras A and B);")))
        << message.toStdString();
}

TEST_F(ProcessDailyReportsTest, NamesNeverReplaceAFileOrAFolder)
{
    TempDir folder;
    QDir(folder.path()).mkdir(QStringLiteral("Alpha Editor Log Day 12.pdf"));
    QFile taken(folder.filePath(QStringLiteral("Alpha Editor Log Day 12 REV 001.pdf")));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.close();
    qint64 version = -1;
    const QString path = ReportFilesOfGroups::freePath(
        folder.path(),
        [](qint64 v) {
            return v == 0
                       ? QStringLiteral("Alpha Editor Log Day 12.pdf")
                       : QStringLiteral("Alpha Editor Log Day 12 REV %1.pdf").arg(v, 3, 10, QLatin1Char('0'));
        },
        &version);
    EXPECT_EQ(version, 2);
    EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("Alpha Editor Log Day 12 REV 002.pdf"));

    // Titles that read as paths stay single folder names below the master data's parent.
    ProductionBuilder b;
    b.production()->setTitle(QStringLiteral("../../Escape"));
    auto d = b.addShootDay(3);
    d->setTitle(QStringLiteral("../Day 3"));
    const QString master = folder.filePath(QStringLiteral("home/Master Data"));
    const QString reports = ReportFilesOfGroups::reportsPath(master, *b.production(), *d);
    EXPECT_TRUE(reports.startsWith(folder.filePath(QStringLiteral("home/")))) << reports.toStdString();
    EXPECT_TRUE(QDir(reports).exists());
    EXPECT_TRUE(reports.endsWith(QStringLiteral("/Daily Reports/Day Day 3 - Main Unit")))
        << reports.toStdString();
    EXPECT_THROW(ReportFilesOfGroups::reportsPath(QString(), *b.production(), *d), std::runtime_error);
}

// The multipart parts of a body: each part's header lines and its content.
struct Part {
    QList<QByteArray> headers;
    QByteArray content;
};
QList<Part> multipartParts(const QByteArray &body, const QByteArray &boundary)
{
    QList<Part> parts;
    const QByteArray delimiter = "--" + boundary;
    QList<QByteArray> pieces;
    qsizetype at = body.indexOf(delimiter);
    while (at >= 0) {
        const qsizetype next = body.indexOf("\r\n" + delimiter, at + delimiter.size());
        if (next < 0)
            break;
        pieces << body.mid(at + delimiter.size() + 2, next - at - delimiter.size() - 2);
        at = next + 2;
    }
    EXPECT_TRUE(body.endsWith("\r\n" + delimiter + "--\r\n")) << "the closing delimiter";
    for (const QByteArray &piece : pieces) {
        const qsizetype end = piece.indexOf("\r\n\r\n");
        Part part;
        part.headers = piece.left(end).split('\n');
        for (QByteArray &h : part.headers)
            h = h.trimmed();
        part.content = piece.mid(end + 4);
        parts << part;
    }
    return parts;
}

// The one request of an upload: a POST to the address of the token, of one form part holding the day's SIM
// MetaBanq file from the temporary folder, as written.
void expectTheDaysFileSent(const HttpRequestRecord &r, const QString &token)
{
    EXPECT_EQ(r.method, QByteArray("POST"));
    EXPECT_EQ(r.path, QStringLiteral("/uploads/metadata/") + token);
    EXPECT_EQ(r.header("Content-Type"), "multipart/form-data; boundary=" + MetadataUpload::boundary);
    EXPECT_EQ(r.header("Content-Length").toLongLong(), r.body.size());
    const QList<Part> parts = multipartParts(r.body, MetadataUpload::boundary);
    ASSERT_EQ(parts.size(), 1);
    const QString path = QDir(QDir::tempPath()).filePath(QStringLiteral("Alpha DAY Day 12 Main Unit.xml"));
    EXPECT_EQ(parts.front().headers.value(0),
              "Content-Disposition: form-data; name=\"files[]\"; filename=\"" + path.toUtf8() + "\"");
    EXPECT_EQ(parts.front().headers.value(1), QByteArray("Content-Type: text/xml"));
    // The content begins with an empty line, then the SIM file as written.
    ASSERT_TRUE(parts.front().content.startsWith("\r\n"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(parts.front().content.mid(2), file.readAll());
    QXmlStreamReader xml(parts.front().content.mid(2));
    xml.readNextStartElement();
    EXPECT_EQ(xml.name().toString(), QStringLiteral("KorvaneSIMMetabanq"));
}

// The upload command through its menu item, the service answering `reply`: one request of the day's file, and
// the alert saying `message`.
void expectUploadAnswered(LocalHttpServer &service, QAction *upload, const HttpReply &reply,
                          const char *message, const QString &token)
{
    ScriptedModalRunner &runner = ScriptedModalRunner::instance();
    service.clearRequests();
    service.enqueue(reply);
    runner.answer(1);
    ASSERT_NE(upload, nullptr);
    upload->trigger();
    EXPECT_EQ(runner.lastAsked().title, QStringLiteral("5th Kind Upload"));
    EXPECT_EQ(runner.lastAsked().message, QString::fromLatin1(message));
    ASSERT_EQ(service.requestCount(), 1);
    expectTheDaysFileSent(service.lastRequest(), token);
}

TEST_F(ProcessDailyReportsTest, TheMetadataUploadSendsTheSimFileAsOneFormPart)
{
    LocalHttpServer service;
    ASSERT_TRUE(service.isListening());
    const QString token = QStringLiteral("0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef");
    UserDefaults::standard().setString(service.url(QStringLiteral("/uploads/metadata/") + token).toString(),
                                       MetadataUpload::urlSettingKey);
    ASSERT_NE(openDay(), nullptr);
    struct Case {
        HttpReply reply;
        const char *message;
    };
    const Case cases[] = {
        {HttpReply::text("1 file uploaded"), "Your file uploaded successfully."},
        {HttpReply::text("Uploaded"), "There was a problem uploading the file."},
        {HttpReply::text("", 200), "There was a problem uploading the file."},
        {HttpReply::withStatus(500, "refused"), "There was a problem uploading the file."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        expectUploadAnswered(service, menuItem(QStringLiteral("Daily 5th Kind Upload")), c.reply, c.message,
                             token);
    }
    // An address left in the user defaults (by the installation or an earlier version) has moved into the
    // credential store: the token is no longer kept in the clear.
    EXPECT_FALSE(UserDefaults::standard().hasStoredValue(MetadataUpload::urlSettingKey));
    EXPECT_EQ(credentials.store->password(MetadataUpload::urlSettingKey),
              service.url(QStringLiteral("/uploads/metadata/") + token).toString());
    // No service at the address: a failure, said so.
    UserDefaults::standard().setString(QStringLiteral("http://127.0.0.1:9/uploads/metadata/") + token,
                                       MetadataUpload::urlSettingKey);
    runner().answer(1);
    menuItem(QStringLiteral("Daily 5th Kind Upload"))->trigger();
    EXPECT_EQ(runner().lastAsked().message, QStringLiteral("There was a problem uploading the file."));
    // An address off this machine that is not https carries the token in the clear: nothing is sent.
    UserDefaults::standard().setString(QStringLiteral("http://metadata.example.com/uploads/metadata/") +
                                           token,
                                       MetadataUpload::urlSettingKey);
    EXPECT_TRUE(MetadataUpload::uploadUrl().isEmpty());
}

// A desktop without a keychain (no session bus to reach one): the address the installation left in the user
// defaults stays there, so the uploads still find it after the app was quit and started again.
TEST_F(ProcessDailyReportsTest, WithNoKeychainTheUploadAddressOutlastsTheRun)
{
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/korvane-test-bus");
    const QString keychainService = QStringLiteral("Korvane test ") + QUuid::createUuid().toString();
    CredentialStore::install(std::make_unique<KeychainCredentialStore>(keychainService));
    EXPECT_FALSE(CredentialStore::current().setPassword(QStringLiteral("probe"), QStringLiteral("value")))
        << "an item kept only until the process ends is not kept";
    EXPECT_EQ(CredentialStore::current().password(QStringLiteral("probe")), QStringLiteral("value"))
        << "but it serves this run";

    LocalHttpServer service;
    ASSERT_TRUE(service.isListening());
    const QString token = QStringLiteral("aa55aa55aa55aa55aa55aa55aa55aa55aa55aa55aa55aa55aa55aa55aa55aa55");
    UserDefaults::standard().setString(service.url(QStringLiteral("/uploads/metadata/") + token).toString(),
                                       MetadataUpload::urlSettingKey);
    ASSERT_NE(openDay(), nullptr);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "first run" : "after a restart");
        // A new process: a new store, whose memory holds nothing of the last run.
        CredentialStore::install(std::make_unique<KeychainCredentialStore>(keychainService));
        expectUploadAnswered(service, menuItem(QStringLiteral("Daily 5th Kind Upload")),
                             HttpReply::text("1 file uploaded"), "Your file uploaded successfully.", token);
    }
}

// The upload's address is set where the other defaults are: Master Defaults... The field refuses an address
// that would send the token in the clear; once an address is kept, the upload command sends the day's file
// there, and a service that refuses it is said to have failed.
TEST_F(ProcessDailyReportsTest, TheUploadAddressIsSetInTheMasterDefaultsAndTheUploadSendsThere)
{
    LocalHttpServer service;
    ASSERT_TRUE(service.isListening());
    UserDefaults::standard().removeObjectForKey(MetadataUpload::urlSettingKey);
    ASSERT_NE(openDay(), nullptr);
    // No address yet: nothing is sent, and the upload says it failed.
    runner().answer(1);
    menuItem(QStringLiteral("Daily 5th Kind Upload"))->trigger();
    EXPECT_EQ(runner().lastAsked().message, QStringLiteral("There was a problem uploading the file."));
    EXPECT_EQ(service.requestCount(), 0);

    // The master lists the other defaults choose from.
    for (const char *title : {"Regular", "Pick Up"}) {
        auto type = std::make_shared<MasterTakeType>();
        type->setTitle(QString::fromLatin1(title));
        type->insertIntoDatabase(app.master->database(), true);
    }
    auto angle = std::make_shared<MasterShutterAngleType>();
    angle->setTitle(QStringLiteral("180"));
    angle->insertIntoDatabase(app.master->database(), true);
    const QString token = QStringLiteral("3f9a6c0e1b2d4f5a6b7c8d9e0f1a2b3c4d5e6f708192a3b4c5d6e7f8091a2b3c");
    const QString address = service.url(QStringLiteral("/uploads/metadata/") + token).toString();
    QString refused;
    runner().answerWith([&](const ModalRequest &request) {
        auto *field = request.widget->findChild<QLineEdit *>(QStringLiteral("txtMetadataUploadURL"));
        auto *done = request.widget->findChild<QPushButton *>(QStringLiteral("cmdDone"));
        EXPECT_TRUE(field && done);
        if (!field || !done)
            return 0;
        QTest::keyClicks(field, QStringLiteral("http://metadata.example.com/uploads/metadata/") + token);
        runner().answer(1); // the address is refused
        QTest::mouseClick(done, Qt::LeftButton);
        refused = runner().lastAsked().message;
        EXPECT_TRUE(MetadataUpload::storedUrlText().isEmpty())
            << "the window stays open to put the address right, nothing kept";
        field->selectAll();
        QTest::keyClicks(field, address);
        field->setCursorPosition(0);
        for (const auto &[name, title] :
             {std::pair{"cmbDefaultTakeType", "Regular"}, std::pair{"cmbPickupTakeType", "Pick Up"},
              std::pair{"cmbDefaultShutterAngle", "180"}})
            if (auto *combo = request.widget->findChild<QComboBox *>(QString::fromLatin1(name)))
                combo->setCurrentIndex(combo->findText(QString::fromLatin1(title)));
        EXPECT_FALSE(
            saveScreenshot(request.widget, QStringLiteral("DefaultsWindowController-master")).isEmpty());
        QTest::mouseClick(done, Qt::LeftButton);
        return int(QDialog::Accepted);
    });
    menuItem(QStringLiteral("Master Defaults..."))->trigger();
    EXPECT_EQ(runner().pendingAnswers(), 0);
    EXPECT_EQ(refused,
              QStringLiteral("The metadata upload URL must be an https address with the service's host, "
                             "such as https://host/uploads/metadata/ followed by the access token."));
    // Kept in the credential store, not in the user defaults in the clear.
    EXPECT_EQ(credentials.store->password(MetadataUpload::urlSettingKey), address);
    EXPECT_FALSE(UserDefaults::standard().hasStoredValue(MetadataUpload::urlSettingKey));

    const struct {
        HttpReply reply;
        const char *message;
    } cases[] = {
        {HttpReply::text("1 file uploaded"), "Your file uploaded successfully."},
        {HttpReply::withStatus(403, "refused"), "There was a problem uploading the file."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        expectUploadAnswered(service, menuItem(QStringLiteral("Daily 5th Kind Upload")), c.reply, c.message,
                             token);
    }
    UserDefaults::standard().removeObjectForKey(MetadataUpload::urlSettingKey);
}

} // namespace
