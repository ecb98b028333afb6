// A scene's attachments list and the attachment sheet on a real production file: who may see, edit and delete
// which attachment, what a drop adds, an edit that re-reads its file, and the temporary copy an attachment is
// opened from.

#include "platform/appkit/ModalRunner.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Attachment.h"
#include "platform/data/records/Participant.h"
#include "platform/data/records/Scene.h"
#include "platform/util/Thumbnail.h"
#include "support/ProductionBuilder.h"
#include "support/ScriptedModalRunner.h"
#include "takes/AddAttachmentViewController.h"
#include "takes/AttachmentCellView.h"
#include "takes/AttachmentsViewController.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QTableView>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Drives the attachments list controller on a production database, as different current users, and
// checks both what the list shows and what the database stores. A test sets the user and builds a
// list through listAs, then acts on its widgets or sends it drop events. Sheets, file panels and
// messages go through one shared scripted runner. Its answers have to be queued before the click
// that asks for them, because the sheet runs inside that click. The fixture's builder holds the
// production that lists and records share, so a change of current user also reaches lists made
// earlier.
ScriptedModalRunner &runner()
{
    return ScriptedModalRunner::instance();
}

class AttachmentsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene = b.addScene(QStringLiteral("12"));
        // Read before Alice and Bob are inserted, so the front of the list cannot be one of them.
        RecordList<Participant> all;
        b.production()->retainParticipantsAll(all);
        owner = all.front(); // the file's creator owns the file
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // wrong owner.
        ASSERT_TRUE(owner->fileOwnerFlag());
        alice = b.insert<Participant>([](Participant &p) {
            p.setFirstName(QStringLiteral("Alice"));
            p.setLastName(QStringLiteral("Grip"));
        });
        bob = b.insert<Participant>([](Participant &p) {
            p.setFirstName(QStringLiteral("Bob"));
            p.setLastName(QStringLiteral("Props"));
        });
    }

    // Stores a text attachment of the scene directly, past the sheet and its checks. The content
    // is the description itself: "Plan" gives the file name "Plan.txt" and the four bytes "Plan",
    // which the open test compares with the written copy.
    std::shared_ptr<Attachment> addAttachment(const std::shared_ptr<Participant> &by,
                                              const QString &description, bool isPrivate = false)
    {
        return b.insert<Attachment>([&](Attachment &a) {
            a.setEntityUUID(scene->sceneUUID());
            a.setAttachmentDescription(description);
            a.setFileName(description + QStringLiteral(".txt"));
            a.setAttachmentData(description.toUtf8());
            a.setAttachmentOwnerUUID(by->participantUUID());
            a.setPrivateFlag(isPrivate);
        });
    }

    // Returns the full path inside the test's temporary folder. The local QFile closes and flushes
    // as it goes out of scope, so the bytes are on disk before a caller uses the path. The check
    // is an EXPECT because an ASSERT cannot stand in a function that returns a value.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // The format is given explicitly, so the content is a PNG whatever the name says. The default
    // of 40 by 30 stays below the 96 pixels that larger thumbnails are scaled to.
    QString writePicture(const QString &name, QSize size = QSize(40, 30))
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        const QString path = dir.filePath(name);
        EXPECT_TRUE(picture.save(path, "PNG"));
        return path;
    }

    // Makes a new controller for the given user. The user is set first and the scene last, so the
    // list is filled when production and user are both known. The production stays switched to
    // this user after the list is gone.
    std::unique_ptr<AttachmentsViewController> listAs(const std::shared_ptr<Participant> &user)
    {
        b.production()->setCurrentUser(user);
        auto list = std::make_unique<AttachmentsViewController>();
        list->setProduction(b.production());
        list->view()->resize(420, 300);
        list->setScene(scene);
        return list;
    }

    // Reads the controller's records rather than the table's cells. The texts keep the list's
    // order, so comparing them also checks the sorting.
    static QStringList descriptions(const AttachmentsViewController &list)
    {
        QStringList texts;
        for (const auto &a : list.attachments())
            texts << a->attachmentDescription();
        return texts;
    }

    // Plays a drag entering the table and the drop that follows, both sent to the viewport, which
    // is where an item view receives them. sendEvent returns after the event is handled, so the
    // events can live on the stack and the caller may check the list at once.
    static bool drop(AttachmentsViewController &list, QMimeData &mime)
    {
        QWidget *target = list.tvAttachments->viewport();
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
        // What the enter event promises, the drop has to keep: a drag accepted on entry and then
        // refused, or the reverse, fails here for whichever case is running.
        EXPECT_EQ(enter.isAccepted(), dropped.isAccepted());
        return dropped.isAccepted();
    }

    // Presses the confirmation's button by its visible caption and records a failure if there is
    // none. The ASSERT leaves this helper alone; the calling test continues after it.
    static void clickPopover(AttachmentsViewController &list, const QString &caption)
    {
        ASSERT_NE(list.popover(), nullptr);
        for (auto *button : list.popover()->view()->findChildren<QPushButton *>())
            if (button->text() == caption) {
                // Returns straight after the click, so the loop touches no button once the click
                // has had its effect on the popover.
                button->click();
                return;
            }
        ADD_FAILURE() << "no button " << caption.toStdString();
    }

    // Counts rows in the database, independently of what a list has loaded.
    qint64 storedCount() { return countRecords<Attachment>(b.db()); }

    // Members are destroyed in reverse order, so the record pointers are released before the
    // temporary folder and the builder with its database.
    ProductionBuilder b;
    TempDir dir;
    std::shared_ptr<Scene> scene;
    std::shared_ptr<Participant> owner, alice, bob;
};

} // namespace

TEST_F(AttachmentsTest, OthersPrivateAttachmentsAreLeftOut)
{
    addAttachment(alice, QStringLiteral("Alice public"));
    addAttachment(alice, QStringLiteral("Alice private"), true);
    addAttachment(bob, QStringLiteral("Bob private"), true);
    // Alice's private attachment was added second but comes first, since the list is sorted by
    // description and "pr" precedes "pu".
    EXPECT_EQ(descriptions(*listAs(alice)), QStringList({"Alice private", "Alice public"}));
    EXPECT_EQ(descriptions(*listAs(bob)), QStringList({"Alice public", "Bob private"}));
    // Owning the file opens no view of other people's private attachments.
    EXPECT_EQ(descriptions(*listAs(owner)), QStringList({"Alice public"}));
}

// Rights × actions: the delete button and the delete itself for the file owner and the attachment's owner,
// never for another participant; the edit button, the double click and the edit itself for its owner alone.
TEST_F(AttachmentsTest, RightsOfEachParticipantForEachAction)
{
    // Public, so that the file owner and Bob have a row to act on as well.
    addAttachment(alice, QStringLiteral("Plan"));
    const struct Case {
        const char *who;
        std::shared_ptr<Participant> user;
        bool mayDelete, mayEdit;
    } cases[] = {{"file owner", owner, true, false},
                 {"attachment owner", alice, true, true},
                 {"another", bob, false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.who);
        // A new list for each user starts without a selection, which the first check on the delete
        // button relies on.
        auto list = listAs(c.user);
        ASSERT_EQ(list->attachments().size(), 1);
        // The list is never shown here, so isVisible would be false for all its widgets.
        // isVisibleTo tells whether the button would appear if the view were shown.
        EXPECT_FALSE(list->cmdDeleteAttachments->isVisibleTo(list->view())) << "no selection";
        list->tvAttachments->selectRow(0);
        EXPECT_EQ(list->cmdDeleteAttachments->isVisibleTo(list->view()), c.mayDelete);
        EXPECT_EQ(list->cellAtRow(0)->cmdEditAttachment->isVisibleTo(list->cellAtRow(0)), c.mayEdit);
        EXPECT_EQ(list->cellAtRow(0)->lblOwner->text(), QStringLiteral("Alice Grip"));

        // A double click edits for the owner only: the sheet comes up, Cancel leaves it.
        runner().reset();
        // Clears the questions of the previous round, so the count below covers this user's edit
        // alone.
        if (c.mayEdit)
            runner().answerWith([](const ModalRequest &r) {
                // Runs while the sheet is up and finds its button by object name. The answer is
                // queued just for the user who may edit; for the others no sheet is expected to
                // ask for one.
                auto *cancel = r.widget->findChild<QPushButton *>(QStringLiteral("cmdCancel"));
                cancel->click();
                return 0;
            });
        // Called directly rather than through the edit button, so the right is tested in the
        // command itself and not merely in the button's visibility.
        list->editAttachment(0);
        EXPECT_EQ(runner().asked().size(), c.mayEdit ? 1 : 0);

        // The delete command checks the right itself, whatever the button shows.
        list->deleteAttachment();
        if (c.mayDelete) {
            // Answering No keeps the attachment for the next rounds, which expect the same single
            // row.
            clickPopover(*list, QStringLiteral("No"));
            EXPECT_EQ(storedCount(), 1);
        } else {
            EXPECT_EQ(list->popover(), nullptr);
        }
    }
    // A confirmation asked for the owner is answered after the user changed: nothing goes.
    auto list = listAs(alice);
    list->tvAttachments->selectRow(0);
    list->deleteAttachment();
    // The question was put to Alice, but Yes is pressed as Bob. The right therefore has to be
    // checked again at the answer, not just when the popover opens.
    b.production()->setCurrentUser(bob);
    clickPopover(*list, QStringLiteral("Yes"));
    EXPECT_EQ(storedCount(), 1);
    // With Alice back, the row is selected and the question asked anew; the Yes given as Bob must
    // not take effect later.
    b.production()->setCurrentUser(alice);
    list->tvAttachments->selectRow(0);
    list->deleteAttachment();
    clickPopover(*list, QStringLiteral("Yes"));
    EXPECT_EQ(storedCount(), 0);
    EXPECT_TRUE(list->attachments().isEmpty());
}

// Drops: files of any kind (a folder and an application bundle passed over), a picture, a text.
TEST_F(AttachmentsTest, DropsAddFilesPicturesAndTexts)
{
    // Has to be stored before the drops: it limits the longer side of a dropped picture, which the
    // last case runs into.
    b.production()->setSettingValueForKey(QStringLiteral("100"),
                                          QStringLiteral("QXMaxDroppedPhotoDimension"));
    auto list = listAs(alice);
    const QString notes = writeFile(QStringLiteral("Call notes.txt"), "Rain cover at 6");
    const QString plan = writePicture(QStringLiteral("Barn plan.png"));
    const QString sheet = writeFile(QStringLiteral("Budget.xlsx"), "PK\x03\x04");
    QDir(dir.path()).mkdir(QStringLiteral("Folder"));
    QDir(dir.path()).mkdir(QStringLiteral("Player.app"));
    // A plain file with the application suffix, next to the folder of that kind above, so that
    // both forms are refused.
    const QString app = writeFile(QStringLiteral("Tool.app"), "bundle");

    // The cases build on one another: they share one list, and "after" is its whole content so
    // far, giving 0, 0, 3, 4 and 5 attachments. Reordering them breaks the expectations.
    const struct Case {
        const char *what;
        std::function<void(QMimeData &)> fill;
        bool accepted;
        QStringList after;
    } cases[] = {
        {"a folder",
         [&](QMimeData &m) { m.setUrls({QUrl::fromLocalFile(dir.filePath("Folder"))}); },
         false,
         {}},
        {"applications",
         [&](QMimeData &m) {
             m.setUrls({QUrl::fromLocalFile(dir.filePath("Player.app")), QUrl::fromLocalFile(app)});
         },
         false,
         {}},
        {"three files and a folder",
         [&](QMimeData &m) {
             // One usable file is enough for the drop to be accepted; the folder among them is
             // skipped without spoiling the rest. Descriptions are the file names without suffix.
             m.setUrls({QUrl::fromLocalFile(notes), QUrl::fromLocalFile(plan), QUrl::fromLocalFile(sheet),
                        QUrl::fromLocalFile(dir.filePath("Folder"))});
         },
         true,
         {"Barn plan", "Budget", "Call notes"}},
        {"a text",
         [](QMimeData &m) { m.setText(QStringLiteral("Hero's jacket: torn {left} sleeve\nSecond line")); },
         true,
         {"Barn plan", "Budget", "Call notes", "Hero's jacket: torn left sleeve"}},
        {"a picture",
         [](QMimeData &m) {
             // Twice as wide as high and four times the limit of 100, so the stored size shows
             // both the scaling and the kept proportion.
             QImage big(400, 200, QImage::Format_RGB32);
             big.fill(Qt::red);
             m.setImageData(big);
         },
         true,
         {"Barn plan", "Budget", "Call notes", "Hero's jacket: torn left sleeve", "Picture"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QMimeData mime;
        c.fill(mime);
        EXPECT_EQ(drop(*list, mime), c.accepted);
        EXPECT_EQ(descriptions(*list), c.after);
        // The database has to agree with the list: a refused drop leaves no row behind, and an
        // accepted one stores a row per item.
        EXPECT_EQ(storedCount(), c.after.size());
    }
    for (const auto &a : list->attachments()) {
        EXPECT_EQ(a->attachmentOwnerUUID(), alice->participantUUID());
        EXPECT_FALSE(a->getThumbnail().isEmpty()) << a->attachmentDescription().toStdString();
    }
    // Position 3 follows from the sorted order: Barn plan, Budget, Call notes, the jacket text,
    // Picture.
    const auto text = list->attachments().at(3);
    EXPECT_TRUE(text->attachmentData().startsWith("{\\rtf1"));
    // Braces delimit groups in RTF, so those in the text must be stored with a backslash, and the
    // line break becomes a paragraph mark. The description instead drops the braces and keeps just
    // the first line.
    EXPECT_TRUE(text->attachmentData().contains("torn \\{left\\} sleeve\\par"));
    QImage stored;
    ASSERT_TRUE(stored.loadFromData(list->attachments().at(4)->attachmentData()));
    EXPECT_EQ(stored.size(), QSize(100, 50)) << "scaled to the production's largest dropped dimension";
    QImage thumb;
    ASSERT_TRUE(thumb.loadFromData(list->attachments().at(0)->getThumbnail()));
    EXPECT_EQ(thumb.size(), QSize(40, 30)) << "a small picture is its own thumbnail";
}

// The sheet: a blank description, then a missing file, each stopped with its alert; a new attachment is
// stored with its content, owner and private flag; an edit re-reads content only from a readable file.
TEST_F(AttachmentsTest, SheetChecksAddsAndEdits)
{
    auto list = listAs(alice);
    const QString plan = writePicture(QStringLiteral("Barn plan.png"));
    // The whole dialogue with the sheet happens in this answer, which runs inside the click on the
    // add button further down.
    runner().answerWith([&](const ModalRequest &r) {
        auto *sheet = r.widget;
        auto *save = sheet->findChild<QPushButton *>(QStringLiteral("cmdSave"));
        save->click(); // both empty: only the description alert
        EXPECT_EQ(runner().lastAsked().kind, ModalRequest::Kind::Popover);
        EXPECT_EQ(runner().lastAsked().widget->findChild<QObject *>() != nullptr, true);
        sheet->findChild<QLineEdit *>(QStringLiteral("tfDescription"))->setText(QStringLiteral("Barn"));
        // Queued before the second Save, because the file chooser opens during that click.
        runner().answerPanel(plan); // the missing file alert opens the chooser at once
        save->click();
        EXPECT_EQ(sheet->findChild<QLineEdit *>(QStringLiteral("tfFileName"))->text(), plan);
        // The chosen path is merely filled into the field; another Save is needed to store the
        // attachment.
        EXPECT_EQ(storedCount(), 0) << "choosing the file saves nothing";
        sheet->findChild<QCheckBox *>(QStringLiteral("chkPrivate"))->setChecked(true);
        save->click();
        return 1;
    });
    list->cmdAddAttachments->click();
    // Nothing left in the queue means that the sheet and the file chooser were both really opened.
    EXPECT_EQ(runner().pendingAnswers(), 0);
    ASSERT_EQ(list->attachments().size(), 1);
    const auto added = list->attachments().front();
    EXPECT_EQ(added->attachmentDescription(), QStringLiteral("Barn"));
    // The sheet keeps the full path as the file name, unlike the bare names that addAttachment
    // gives.
    EXPECT_EQ(added->fileName(), plan);
    EXPECT_TRUE(added->privateFlag());
    EXPECT_EQ(added->attachmentOwnerUUID(), alice->participantUUID());
    QFile planFile(plan);
    ASSERT_TRUE(planFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(added->attachmentData(), planFile.readAll());
    EXPECT_TRUE(list->cellAtRow(0)->imgPrivate->isVisibleTo(list->cellAtRow(0)));

    // An edit whose file is gone keeps the stored content, says so and still stores the description.
    const QByteArray before = added->attachmentData();
    runner().answerWith([&](const ModalRequest &r) {
        // The sheet must open filled with the record's values, or saving an edit would overwrite
        // fields the user never touched.
        EXPECT_EQ(r.widget->findChild<QLineEdit *>(QStringLiteral("tfDescription"))->text(),
                  QStringLiteral("Barn"));
        EXPECT_TRUE(r.widget->findChild<QCheckBox *>(QStringLiteral("chkPrivate"))->isChecked());
        r.widget->findChild<QLineEdit *>(QStringLiteral("tfDescription"))
            ->setText(QStringLiteral("Barn, east"));
        r.widget->findChild<QLineEdit *>(QStringLiteral("tfFileName"))->setText(dir.filePath("gone.png"));
        // Queued before Save, as the message appears while that click is being handled.
        runner().answer(1); // the message that the content stays
        r.widget->findChild<QPushButton *>(QStringLiteral("cmdSave"))->click();
        return 1;
    });
    list->editAttachment(0);
    EXPECT_EQ(runner().pendingAnswers(), 0);
    EXPECT_EQ(runner().lastAsked().message,
              QStringLiteral("The file cannot be read: the attachment keeps its stored content."));
    // The record was fetched before the edit, so seeing the new text here shows that the edit
    // changed the same object the list holds.
    EXPECT_EQ(added->attachmentDescription(), QStringLiteral("Barn, east"));
    EXPECT_EQ(added->attachmentData(), before);

    // A readable file replaces the content and the thumbnail.
    const QString wide = writePicture(QStringLiteral("Wide.png"), QSize(300, 100));
    runner().answerWith([&](const ModalRequest &r) {
        r.widget->findChild<QLineEdit *>(QStringLiteral("tfFileName"))->setText(wide);
        r.widget->findChild<QPushButton *>(QStringLiteral("cmdSave"))->click();
        return 1;
    });
    list->editAttachment(0);
    QImage thumb;
    ASSERT_TRUE(thumb.loadFromData(added->getThumbnail()));
    // 300 by 100 is reduced by 3.125 to fit 96, which gives a height of 32.
    EXPECT_EQ(thumb.size(), QSize(96, 32));
    // Reopens the production and reads the records afresh, so the checks below see what was stored
    // and not values still held in memory.
    b.reopen();
    RecordList<Attachment> stored;
    retainRecords(b.db(), stored);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.front()->attachmentDescription(), QStringLiteral("Barn, east"));
    QImage content;
    ASSERT_TRUE(content.loadFromData(stored.front()->attachmentData()));
    // The content keeps its full size; the reduction to 96 applies to the thumbnail alone.
    EXPECT_EQ(content.size(), QSize(300, 100));
}

// Opening writes a copy into a folder of its own under the file's plain name, whatever path the record
// holds, names the copy in the record and hands it to the desktop; a copy that cannot be written is shown
// and changes nothing.
TEST_F(AttachmentsTest, OpenWritesAPlainTemporaryCopy)
{
    // Backslashes count as separators on any platform, and the part after the last separator is
    // kept. A name made of dots alone leaves nothing, so "Attachment" stands in, and ".hidden"
    // loses its leading dot.
    const struct Case {
        const char *stored;
        const char *copied;
    } cases[] = {{"C:\\Production\\Plans\\plan.pdf", "plan.pdf"},
                 {"../../etc/passwd", "passwd"},
                 {"..", "Attachment"},
                 {"notes/..\\..\\.hidden", "hidden"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        auto a = addAttachment(alice, QStringLiteral("Plan"));
        // Replaces the harmless name from addAttachment and saves it, so that the list loads the
        // record with the path under test.
        a->setFileName(QString::fromLatin1(c.stored));
        a->save();
        auto list = listAs(alice);
        runner().reset();
        list->cellAtRow(0)->cmdOpenFile->click();
        ASSERT_EQ(runner().lastAsked().kind, ModalRequest::Kind::OpenUrl);
        const QString copy = runner().lastAsked().url.toLocalFile();
        EXPECT_EQ(QFileInfo(copy).fileName(), QString::fromLatin1(c.copied));
        // Going up two levels from the copy must reach the temporary directory, so exactly one
        // folder lies between: temp/folder/plan.pdf.
        EXPECT_EQ(QFileInfo(QFileInfo(copy).path()).path(), QDir::tempPath()) << "a folder of its own";
        QFile written(copy);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(written.readAll(), QByteArray("Plan"));
        // From now on the record names the copy, not the path it was stored with.
        EXPECT_EQ(list->attachments().front()->fileName(), copy);
        // The copy lies outside the fixture's own temporary folder, so it has to be removed here.
        QDir(QFileInfo(copy).path()).removeRecursively();
        // The next round expects its own attachment at row 0.
        a->deleteFromDatabaseWithGroupUUID(QString());
    }
}

TEST_F(AttachmentsTest, ThumbnailsOfPicturesPdfsAndOtherFiles)
{
    QImage thumb;
    ASSERT_TRUE(
        thumb.loadFromData(thumbnailFromFile(writePicture(QStringLiteral("p.png"), QSize(400, 200)))));
    // The longer side becomes 96 and the other follows: 400 by 200 gives 96 by 48.
    EXPECT_EQ(thumb.size(), QSize(96, 48));
    ASSERT_TRUE(thumb.loadFromData(thumbnailFromFile(writeFile(QStringLiteral("x.doc"), "words"))));
    EXPECT_EQ(thumb.height(), 96) << "a document's icon";
    ASSERT_TRUE(thumb.loadFromData(thumbnailFromFile(dir.filePath(QStringLiteral("none.pdf")))));
    EXPECT_FALSE(thumb.isNull()) << "a file that is gone gets the icon";
    const QString pdf = dir.filePath(QStringLiteral("plan.pdf"));
    {
        // The inner block ends the painter first and then the writer, in reverse order of
        // declaration. This completes the PDF before it is read for the thumbnail.
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        QPainter painter(&writer);
        painter.fillRect(QRect(0, 0, 2000, 2000), Qt::black);
    }
    ASSERT_TRUE(thumb.loadFromData(thumbnailFromFile(pdf)));
    EXPECT_EQ(thumb.height(), 96);
    // A letter page is 612 by 792 points, so at a height of 96 its width is 96 * 612 / 792, about
    // 74.2; the tolerance covers the rounding.
    EXPECT_NEAR(thumb.width(), 74, 1) << "the first page, in proportion";
    EXPECT_EQ(QColor(thumb.pixel(5, 5)), QColor(Qt::black));
    // The row is not simply the label plus a fixed margin: 34 gets 26 more, 50 gets 30 more.
    EXPECT_EQ(AttachmentCellView::rowHeightForLabelHeight(34), 60);
    EXPECT_EQ(AttachmentCellView::rowHeightForLabelHeight(50), 80);
}
