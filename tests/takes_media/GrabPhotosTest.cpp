// Photo import, reached through "Grab Photos...": each chosen file matched to the take it was taken during,
// the take choices carried down the list, Rep and Discard, and Save copying into the take folders, recording
// representative photos and deleting sources only once their bytes are safe in a take folder.

#include "photos/PhotosFixture.h"
#include "support/MenuItems.h"
#include "support/Screenshot.h"

#include "platform/appkit/NotificationCenter.h"
#include "platform/data/records/Episode.h"
#include "takes/AfterTakeNotesViewController.h"
#include "takes/GrabPhotosWindowController.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

class GrabPhotosTest : public PhotosTest {
protected:
    void SetUp() override
    {
        PhotosTest::SetUp();
        QDir().mkpath(dir.filePath(QStringLiteral("Card")));
        NotificationCenter::defaultCenter().addObserver(
            &observer, RepPhotosChanged, [this](const Notification &n) {
                for (const auto &take : n.objectAs<RecordList<Take>>())
                    postedTakes << take->takeNumber();
            });
    }
    void TearDown() override
    {
        NotificationCenter::defaultCenter().removeObserver(&observer);
        PhotosTest::TearDown();
    }

    // Shot 7 with takes 1 (09:00:00 to 09:01:00), 2 (09:01:00 to 09:02:00), 3 (09:02:00 to 09:03:00) and 4
    // (no end).
    Document *openHarbour()
    {
        Document *document = openProduction(QStringLiteral("Harbour"), [&](ProductionBuilder &b) {
            shot = b.addShot(b.addScene(QStringLiteral("12")), nullptr, QStringLiteral("7"));
            for (int n = 1; n <= 4; ++n) {
                auto take = b.addTake(shot, n, QStringLiteral("01/05/2026 09:0%1:00").arg(n - 1));
                if (n < 4)
                    take->setEndDateTime(QStringLiteral("01/05/2026 09:0%1:00").arg(n));
                take->save();
            }
        });
        if (document)
            production = document->currentProduction();
        return document;
    }
    // A JPEG on the card, dated as the camera took it.
    QString cardPhoto(const QString &name, const QTime &taken, QColor color = Qt::darkCyan)
    {
        const QString path = dir.filePath(QStringLiteral("Card/") + name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(jpegOf(still(640, 480, color)));
        file.close();
        EXPECT_TRUE(file.open(QIODevice::ReadWrite));
        file.setFileTime(QDateTime(QDate(2026, 1, 5), taken), QFileDevice::FileModificationTime);
        return path;
    }
    GrabPhotosWindowController *grab(Document *document, const QStringList &paths)
    {
        controller->updateMenusForFrontDocument();
        QAction *item = menuItem(controller->mainMenu(), QStringLiteral("Grab Photos..."));
        EXPECT_NE(item, nullptr);
        if (!item)
            return nullptr;
        runner().answerPanel(paths);
        choose(item);
        return document->windowControllerOfType<GrabPhotosWindowController>();
    }
    QStringList takeColumn(GrabPhotosWindowController *window)
    {
        QStringList texts;
        for (int row = 0; row < window->lstPhotos->model()->rowCount(); ++row)
            texts << window->lstPhotos->model()->index(row, 0).data().toString();
        return texts;
    }
    void check(GrabPhotosWindowController *window, int row, int column)
    {
        const QModelIndex index = window->lstPhotos->model()->index(row, column);
        const bool on = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        window->lstPhotos->model()->setData(index, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    }
    // Chooses the take in the row's take box as the user does.
    void chooseTake(GrabPhotosWindowController *window, int row, const QString &label)
    {
        const QModelIndex index = window->lstPhotos->model()->index(row, 0);
        window->lstPhotos->setCurrentIndex(index); // a cell edits on being entered
        auto *box = qobject_cast<QComboBox *>(window->lstPhotos->indexWidget(index));
        ASSERT_NE(box, nullptr);
        const int at = box->findText(label);
        ASSERT_GE(at, 0) << label.toStdString();
        box->setCurrentIndex(at);
        Q_EMIT box->activated(at);
        QCoreApplication::processEvents();
    }
    QStringList recorded()
    {
        QStringList names;
        Statement st = production->database()->prepare(QStringLiteral(
            "SELECT p.FileName, t.TakeNumber FROM tblTakePhoto p JOIN tblTake t ON t.TakeUUID = "
            "p.TakeUUID WHERE p.DeletedFlag = 0 ORDER BY p.FileName"));
        while (st.step())
            names << st.text(0) + QLatin1Char('@') + st.text(1);
        return names;
    }
    static QString label(int take) { return QStringLiteral("7 Take %1").arg(take); }

    std::shared_ptr<Production> production;
    std::shared_ptr<Shot> shot;
    QObject observer;
    QList<qint64> postedTakes;
};

} // namespace

TEST_F(GrabPhotosTest, EachFileGetsTheTakeItWasTakenDuring)
{
    Document *document = openHarbour();
    ASSERT_NE(document, nullptr);
    const QStringList files = {cardPhoto(QStringLiteral("a.jpg"), QTime(9, 0, 30)),
                               cardPhoto(QStringLiteral("b.jpg"), QTime(9, 1, 30)),
                               cardPhoto(QStringLiteral("c.jpg"), QTime(9, 3, 30)),
                               cardPhoto(QStringLiteral("d.JPEG"), QTime(9, 1, 0)),
                               dir.filePath(QStringLiteral("Card/gone.jpg"))};
    GrabPhotosWindowController *window = grab(document, files);
    ASSERT_NE(window, nullptr);
    // One episode: listed at once, without the episode box; a file that is gone is left out. 09:03:30 lies in
    // no take (take 4 has no end); 09:01:00 is the end of take 1 and the start of take 2: the first wins.
    EXPECT_FALSE(window->cmbEpisode->isVisibleTo(window->window()));
    EXPECT_EQ(takeColumn(window), (QStringList{label(1), label(2), QString(), label(1)}));
    EXPECT_EQ(window->takes().size(), 4);
    EXPECT_FALSE(window->photoFiles().at(0).photo.isNull());
    EXPECT_EQ(window->photoFiles().at(0).photo.width(), 80);
    window->lstPhotos->selectRow(1);
    EXPECT_FALSE(window->imgPhoto->pixmap().isNull());
    EXPECT_FALSE(saveScreenshot(window->window(), QStringLiteral("GrabPhotosWindowController")).isEmpty());

    // Rep and Discard never hold together.
    check(window, 0, 1);
    check(window, 0, 2);
    EXPECT_FALSE(window->photoFiles().at(0).flagIt);
    EXPECT_TRUE(window->photoFiles().at(0).discard);
    check(window, 0, 1);
    EXPECT_TRUE(window->photoFiles().at(0).flagIt);
    EXPECT_FALSE(window->photoFiles().at(0).discard);
}

TEST_F(GrabPhotosTest, AChosenTakeCarriesDownToTheFirstRowOfAnotherTake)
{
    Document *document = openHarbour();
    ASSERT_NE(document, nullptr);
    // Rows: take 1, none, take 1, take 2, none.
    const QStringList files = {cardPhoto(QStringLiteral("1.jpg"), QTime(9, 0, 10)),
                               cardPhoto(QStringLiteral("2.jpg"), QTime(9, 5, 0)),
                               cardPhoto(QStringLiteral("3.jpg"), QTime(9, 0, 20)),
                               cardPhoto(QStringLiteral("4.jpg"), QTime(9, 1, 20)),
                               cardPhoto(QStringLiteral("5.jpg"), QTime(9, 6, 0))};
    const struct {
        int row;
        QStringList after;
    } cases[] = {
        {0, {label(3), label(3), label(3), label(2), QString()}},
        {3, {label(1), QString(), label(1), label(3), label(3)}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.row);
        GrabPhotosWindowController *window = grab(document, files);
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(takeColumn(window), (QStringList{label(1), QString(), label(1), label(2), QString()}));
        // Opening a row's box to show its take chooses nothing.
        window->lstPhotos->setCurrentIndex(window->lstPhotos->model()->index(1, 0));
        commitOpenEdit(window->lstPhotos);
        EXPECT_EQ(takeColumn(window).value(1), QString());
        chooseTake(window, c.row, label(3));
        EXPECT_EQ(takeColumn(window), c.after);
        window->close();
    }
}

TEST_F(GrabPhotosTest, SaveCopiesRecordsAndDeletesOnlySourcesSafeInATakeFolder)
{
    Document *document = openHarbour();
    ASSERT_NE(document, nullptr);
    const QString rep1 = cardPhoto(QStringLiteral("r1.jpg"), QTime(9, 0, 10));
    const QString rep2 = cardPhoto(QStringLiteral("r2.jpg"), QTime(9, 0, 20));
    const QString plain = cardPhoto(QStringLiteral("p.jpeg"), QTime(9, 1, 20));
    const QString discarded = cardPhoto(QStringLiteral("x.jpg"), QTime(9, 1, 30));
    const QString same = cardPhoto(QStringLiteral("IMG_0001.JPG"), QTime(9, 2, 10), Qt::darkRed);
    const QString clash = cardPhoto(QStringLiteral("IMG_0002.JPG"), QTime(9, 2, 20), Qt::darkBlue);
    const QString loose = cardPhoto(QStringLiteral("none.jpg"), QTime(9, 9, 0));
    // Take 3's folder already holds IMG_0001.JPG with the same bytes and a different IMG_0002.JPG.
    const QString take3 = takeFolder(*production, shot, 3);
    ASSERT_TRUE(QDir().mkpath(take3));
    ASSERT_TRUE(QFile::copy(same, take3 + QStringLiteral("/IMG_0001.JPG")));
    writeStill(*production, shot, 3, QStringLiteral("IMG_0002.JPG"), still(320, 240, Qt::yellow));
    QFile theirs(take3 + QStringLiteral("/IMG_0002.JPG"));
    ASSERT_TRUE(theirs.open(QIODevice::ReadOnly));
    const QByteArray theirBytes = theirs.readAll();
    theirs.close();

    GrabPhotosWindowController *window = grab(document, {rep1, rep2, plain, discarded, same, clash, loose});
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(takeColumn(window),
              (QStringList{label(1), label(1), label(2), label(2), label(3), label(3), QString()}));
    for (int row : {0, 1, 4, 5})
        check(window, row, 1); // Rep
    check(window, 3, 2);       // Discard
    window->chkDeleteSourcePhotos->setChecked(true);
    QPointer<GrabPhotosWindowController> alive(window);
    runner().answer(1); // the alert naming what could not be done
    QTest::mouseClick(window->cmdSave, Qt::LeftButton);

    // The clash is named; its row stays, its source and the folder's own file are untouched.
    ASSERT_EQ(runner().asked().size(), 2);
    EXPECT_TRUE(runner().asked().last().message.contains(QStringLiteral("IMG_0002.JPG")))
        << runner().asked().last().message.toStdString();
    ASSERT_TRUE(alive) << "the window stays for the rows left";
    EXPECT_EQ(window->photoFiles().size(), 2);
    EXPECT_EQ(QFileInfo(window->photoFiles().at(0).fileName).fileName(), QStringLiteral("IMG_0002.JPG"));
    EXPECT_EQ(QFileInfo(window->photoFiles().at(1).fileName).fileName(), QStringLiteral("none.jpg"));
    EXPECT_TRUE(QFileInfo::exists(clash));
    ASSERT_TRUE(theirs.open(QIODevice::ReadOnly));
    EXPECT_EQ(theirs.readAll(), theirBytes);
    theirs.close();

    // The rest: copied under their own names (a .jpeg too), two records for take 1, the same-bytes file
    // recorded without a second copy, sources deleted once safe or discarded; a row without a take keeps its
    // source.
    EXPECT_TRUE(QFileInfo::exists(takeFolder(*production, shot, 1) + QStringLiteral("/r1.jpg")));
    EXPECT_TRUE(QFileInfo::exists(takeFolder(*production, shot, 1) + QStringLiteral("/r2.jpg")));
    EXPECT_TRUE(QFileInfo::exists(takeFolder(*production, shot, 2) + QStringLiteral("/p.jpeg")));
    EXPECT_FALSE(QFileInfo::exists(takeFolder(*production, shot, 2) + QStringLiteral("/x.jpg")));
    EXPECT_EQ(recorded(), (QStringList{QStringLiteral("IMG_0001.JPG@3"), QStringLiteral("r1.jpg@1"),
                                       QStringLiteral("r2.jpg@1")}));
    EXPECT_EQ(postedTakes, (QList<qint64>{1, 1, 3}));
    for (const QString &gone : {rep1, rep2, plain, discarded, same})
        EXPECT_FALSE(QFileInfo::exists(gone)) << gone.toStdString();
    EXPECT_TRUE(QFileInfo::exists(loose));

    // Without the delete box a discarded file stays on the card; a Save with nothing left to fail closes.
    window->chkDeleteSourcePhotos->setChecked(false);
    check(window, 0, 2);
    QTest::mouseClick(window->cmdSave, Qt::LeftButton);
    EXPECT_FALSE(alive && alive->window()->isVisible());
    EXPECT_TRUE(QFileInfo::exists(clash));
    EXPECT_EQ(runner().asked().size(), 2) << "nothing more to report";
}
