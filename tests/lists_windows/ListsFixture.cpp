/*
 * Gives each test its own master database, defaults file and production file, and drives the list
 * windows as a user would. SetUp installs the shared services and TearDown takes them away again
 * after the documents are closed. The production is first built by the builder and later reopened
 * through a document, on the first openProduction at the latest. Dialog helpers queue their answer
 * with the modal runner before the action that opens the dialog.
 */
#include "ListsFixture.h"

#include <QApplication>

void ListsTest::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    // The storage file is switched before the first write, so the account lands in the temp
    // folder's defaults.
    UserDefaults::standard().setStorageFile(dir.filePath(QStringLiteral("defaults.ini")));
    UserDefaults::standard().setString(app.account, QXScheduleSystemUserUUID);
    app.master = std::make_shared<MasterData>(app.account, dir.filePath(QStringLiteral("Master.korvanemd")));
    AppServices::setShared(&app);
    builder = std::make_unique<ProductionBuilder>(QStringLiteral("Prod.korvaneqx"), app.account);
}

void ListsTest::TearDown()
{
    // The observer goes first, so closing documents no longer reaches the counters. Deferred
    // deletes are then flushed while the shared services are still set.
    NotificationCenter::defaultCenter().removeObserver(&observer);
    DocumentController::sharedDocumentController().closeAllDocuments();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    AppServices::setShared(nullptr);
    UserDefaults::standard().setStorageFile({});
}

Document *ListsTest::openDocument()
{
    builder->production()->removeAllObjects();
    // SQLite does not fully close a connection with unfinalized statements, so they go before the
    // close.
    builder->production()->finalizeAllProductionStatements();
    builder->db()->close();
    document = new Document;
    DocumentController::sharedDocumentController().addDocument(document);
    QString error;
    EXPECT_TRUE(document->readFromURL(builder->path(), Document::productionDocumentType, &error))
        << error.toStdString();
    EXPECT_TRUE(document->currentProduction() && document->currentProduction()->currentUser());
    return document;
}

LookupListWindowController *ListsTest::openProduction(const LookupListDeclaration &d)
{
    if (!document)
        openDocument();
    return LookupListRegistry::openProductionList(document, d.storyboard, d.identifier);
}

LookupListWindowController *ListsTest::openMaster(const LookupListDeclaration &d)
{
    LookupListWindowController *c = LookupListRegistry::factory(d.storyboard, d.identifier)();
    // The parent deletes the window controller together with the fixture.
    c->setParent(&observer);
    // Set before refreshView, so that the fill is already for the master list.
    list(c)->setManagingMaster(true);
    list(c)->refreshView();
    return c;
}

namespace {
void typeTitle(AddEditLookupItemViewController *edit, const QString &typed)
{
    edit->tfTitle->selectAll();
    // Typing nothing would leave the selected old title in place, so an empty title is made with
    // Backspace.
    if (typed.isEmpty()) {
        QTest::keyClick(edit->tfTitle, Qt::Key_Backspace);
        return;
    }
    QTest::keyClicks(edit->tfTitle, typed);
}
} // namespace

void ListsTest::add(LookupListViewController *vc, const QString &typed,
                    const std::function<void(AddEditLookupItemViewController *)> &fill)
{
    // A null title leaves the field as it is, while an empty one clears it. fill runs before Save
    // is clicked, so it can queue the answer to an alert that Save raises.
    runner().answerWith([vc, typed, fill](const ModalRequest &request) {
        EXPECT_EQ(request.name, vc->declaration().addEditName);
        AddEditLookupItemViewController *edit = vc->presentedAddEdit();
        if (!typed.isNull())
            typeTitle(edit, typed);
        if (fill)
            fill(edit);
        QTest::mouseClick(edit->cmdSave, Qt::LeftButton);
        return 1;
    });
    QTest::mouseClick(vc->cmdAdd, Qt::LeftButton);
}

void ListsTest::rename(LookupListViewController *vc, int row, const QString &typed,
                       const std::function<void(AddEditLookupItemViewController *)> &fill)
{
    runner().answerWith([vc, typed, fill](const ModalRequest &) {
        AddEditLookupItemViewController *edit = vc->presentedAddEdit();
        if (!typed.isNull())
            typeTitle(edit, typed);
        if (fill)
            fill(edit);
        QTest::mouseClick(edit->cmdSave, Qt::LeftButton);
        return 1;
    });
    vc->editItem(row);
}

void ListsTest::deleteRow(LookupListViewController *vc, int row, int button)
{
    vc->selectRow(row);
    // Queued before the click, which asks for the confirmation.
    runner().answer(button);
    QTest::mouseClick(vc->cmdDelete, Qt::LeftButton);
}

QStringList ListsTest::titles(const LookupListViewController *vc)
{
    QStringList t;
    // Keeps the order of the items, so rowOf can use the index as the row.
    for (const auto &r : vc->items())
        t << LookupListRecordFields::text(r, LookupListRecordFields::Title);
    return t;
}

void ListsTest::setFileOwner(bool owner)
{
    production()->currentUser()->setFileOwnerFlag(owner);
}

int &ListsTest::observe(const QString &name)
{
    posts[name] = 0;
    NotificationCenter::defaultCenter().addObserver(&observer, name,
                                                    [this, name](const Notification &) { ++posts[name]; });
    // References into a std::map stay valid when other names are added, so a test can keep this
    // one and reset it to 0.
    return posts[name];
}
