// The photo navigator, opened from "Photo Navigator..." on a production whose take folders hold real JPEG
// stills: every take listed by slate and take, green rows where a folder holds photos, each pane's photos
// oldest first with its count, the panes independent, and the window's smallest size.

#include "photos/PhotosFixture.h"
#include "support/MenuItems.h"
#include "support/Screenshot.h"

#include "platform/appkit/NamedColors.h"
#include "takes/PhotoNavigatorWindowController.h"

#include <QLabel>
#include <QTableView>
#include <QTest>

namespace {

// Each test opens a production, writes stills into its take folders, and only then opens the
// navigator. The static helpers turn what the lists hold into plain values that can be compared
// whole.
class PhotoNavigatorTest : public PhotosTest {
protected:
    // Slates 2 (takes 1, 2, 3), 10 (take 1) and 2A (take 1), inserted out of order.
    Document *openHarbour()
    {
        // The lambda runs with this fixture's members in reach and fills ten, two and twoA, which
        // later name the take folders to write to. Sorting the slates as text would give 10, 2,
        // 2A, so the expected order 2, 2A, 10 shows that they are compared by number.
        Document *document = openProduction(QStringLiteral("Harbour"), [&](ProductionBuilder &b) {
            auto scene = b.addScene(QStringLiteral("12"));
            ten = b.addShot(scene, nullptr, QStringLiteral("10"));
            b.addTake(ten, 1);
            two = b.addShot(scene, nullptr, QStringLiteral("2"));
            for (qint64 take : {3, 1, 2})
                b.addTake(two, take);
            twoA = b.addShot(scene, nullptr, QStringLiteral("2A"));
            b.addTake(twoA, 1);
        });
        // If opening failed, production stays empty, so a test has to assert the document before
        // it dereferences production.
        if (document)
            production = document->currentProduction();
        return document;
    }

    // Goes through the real menu item rather than constructing the window. Returns null after
    // recording a failure, so callers assert the result before using it.
    PhotoNavigatorWindowController *openNavigator(Document *document)
    {
        controller->updateMenusForFrontDocument();
        QAction *item = menuItem(controller->mainMenu(), QStringLiteral("Photo Navigator..."));
        // A fatal ASSERT is only allowed in a function returning void, so the check is an EXPECT
        // followed by an explicit return.
        EXPECT_NE(item, nullptr);
        if (!item)
            return nullptr;
        // The controllers that exist beforehand are remembered, so that a second call returns the
        // newly opened navigator and not the first one.
        const QList<WindowController *> before = document->windowControllers();
        choose(item);
        for (WindowController *c : document->windowControllers())
            if (!before.contains(c))
                if (auto *navigator = qobject_cast<PhotoNavigatorWindowController *>(c))
                    return navigator;
        ADD_FAILURE() << "no navigator opened";
        return nullptr;
    }

    // Joins the first two columns of each row as "slate|take". A row with an empty slate cell
    // therefore reads "|2".
    static QStringList rows(QTableView *table)
    {
        QStringList texts;
        for (int row = 0; row < table->model()->rowCount(); ++row)
            texts << table->model()->index(row, 0).data().toString() + QLatin1Char('|') +
                         table->model()->index(row, 1).data().toString();
        return texts;
    }
    // Looks at the background of the first column only. A row with no background, or another
    // colour, counts as false.
    static QList<bool> greenRows(QTableView *table)
    {
        QList<bool> green;
        for (int row = 0; row < table->model()->rowCount(); ++row)
            green << (table->model()->index(row, 0).data(Qt::BackgroundRole).value<QColor>() ==
                      namedColor(QStringLiteral("korvaneGreen")));
        return green;
    }
    // Drops the directory, so the expected lists don't depend on where the take folders lie.
    static QStringList names(const QList<PhotoGrab> &photos)
    {
        QStringList found;
        for (const PhotoGrab &grab : photos)
            found << QFileInfo(grab.fileName).fileName();
        return found;
    }

    std::shared_ptr<Production> production;
    std::shared_ptr<Shot> ten, two, twoA;
};

} // namespace

TEST_F(PhotoNavigatorTest, ListsEveryTakeBySlateAndMarksTheTakesWithPhotos)
{
    Document *document = openHarbour();
    ASSERT_NE(document, nullptr);
    // Take 2/1 has stills (its first row goes green too), 2/3 only a .jpeg, 10/1 one still in capitals.
    writeStill(*production, two, 1, QStringLiteral("2001b.jpg"), still(640, 480, Qt::darkCyan), 30);
    // A larger last argument means an older file: 2001a.jpg with 60 is expected ahead of 2001b.jpg
    // with 30, although it is written second.
    writeStill(*production, two, 1, QStringLiteral("2001a.jpg"), still(640, 480, Qt::darkYellow), 60);
    writeStill(*production, two, 3, QStringLiteral("2003.jpeg"), still(640, 480, Qt::gray));
    writeStill(*production, ten, 1, QStringLiteral("IMG_0001.JPG"), still(480, 640, Qt::darkGreen));

    PhotoNavigatorWindowController *navigator = openNavigator(document);
    ASSERT_NE(navigator, nullptr);
    EXPECT_TRUE(navigator->window()->isVisible());
    EXPECT_EQ(navigator->window()->windowTitle(), QStringLiteral("Harbour - Photo Navigator"));
    // The slate is shown only on the first row of its takes, so slate 2 gives "2|1", "|2", "|3".
    EXPECT_EQ(rows(navigator->lstSlatesTakes),
              (QStringList{QStringLiteral("2|1"), QStringLiteral("|2"), QStringLiteral("|3"),
                           QStringLiteral("2A|1"), QStringLiteral("10|1")}));
    EXPECT_EQ(rows(navigator->lstBottomSlatesTakes), rows(navigator->lstSlatesTakes));
    // Row 2 is take 2/3, whose .jpeg doesn't count as a photo, while row 4 is 10/1, whose .JPG in
    // capitals does. Row 3 is 2A/1, where nothing was written.
    EXPECT_EQ(greenRows(navigator->lstSlatesTakes), (QList<bool>{true, false, false, false, true}));

    // Both panes start on the first take: its photos oldest first, the first shown large.
    EXPECT_EQ(names(navigator->allPhotos()),
              (QStringList{QStringLiteral("2001a.jpg"), QStringLiteral("2001b.jpg")}));
    EXPECT_EQ(names(navigator->bottomAllPhotos()), names(navigator->allPhotos()));
    EXPECT_EQ(navigator->lblPhotoCount->text(), QStringLiteral("2 Photos"));
    // Fatal, because the next lines read a pixel out of this pixmap.
    ASSERT_FALSE(navigator->imgPhoto->pixmap().isNull());
    const QColor shown =
        navigator->imgPhoto->pixmap().toImage().pixelColor(navigator->imgPhoto->pixmap().width() / 2, 2);
    const QColor oldest(Qt::darkYellow);
    // JPEG is lossy, so the colour may be off by a little. The other still could not slip through:
    // dark yellow (128, 128, 0) and dark cyan (0, 128, 128) differ by 256 in this sum.
    EXPECT_LT(std::abs(shown.red() - oldest.red()) + std::abs(shown.green() - oldest.green()) +
                  std::abs(shown.blue() - oldest.blue()),
              24)
        << "the oldest photo is shown large";
    // A photo row is read at cell size.
    const QPixmap cell =
        navigator->lstAllPhotos->model()->index(0, 0).data(Qt::DecorationRole).value<QPixmap>();
    EXPECT_LE(cell.width(), PhotoNavigatorWindowController::photoCellSize().width());
    EXPECT_LE(cell.height(), PhotoNavigatorWindowController::photoCellSize().height());
    // A null pixmap has width and height 0 and would pass both upper bounds, so they mean
    // something only together with this check.
    EXPECT_FALSE(cell.isNull());

    EXPECT_FALSE(
        saveScreenshot(navigator->window(), QStringLiteral("PhotoNavigatorWindowController")).isEmpty());

    // The counts: none (a folder of .jpeg files only), exactly one, and a missing folder.
    const struct {
        // Row in the upper list, in the order checked above: 2 is take 2/3, 4 is 10/1 and 3 is
        // 2A/1.
        int row;
        const char *count;
        QStringList photos;
    } cases[] = {
        {2, "0 Photos", {}},
        {4, "1 Photo", {QStringLiteral("IMG_0001.JPG")}},
        {3, "0 Photos", {}},
    };
    // The order of the cases matters. Row 4 lies between two takes without photos, so its count
    // and picture must be cleared again, and row 3 comes last because the title checked after the
    // loop names it.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.row);
        navigator->lstSlatesTakes->selectRow(c.row);
        EXPECT_EQ(navigator->lblPhotoCount->text(), QString::fromLatin1(c.count));
        EXPECT_EQ(names(navigator->allPhotos()), c.photos);
        // The large picture is empty exactly when the take has no photos, so a picture from the
        // previous take must not linger.
        EXPECT_EQ(navigator->imgPhoto->pixmap().isNull(), c.photos.isEmpty());
    }
    EXPECT_EQ(navigator->window()->windowTitle(), QStringLiteral("Harbour - Photo Navigator - 2A: 1"));
    EXPECT_EQ(navigator->lblBottomPhotoCount->text(), QStringLiteral("2 Photos"))
        << "the lower pane is its own";

    // A second navigator opens beside the first.
    PhotoNavigatorWindowController *second = openNavigator(document);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, navigator);
}

TEST_F(PhotoNavigatorTest, EachPaneLoadsItsOwnTakeAndReadsTheFolderAgain)
{
    Document *document = openHarbour();
    ASSERT_NE(document, nullptr);
    // The path is kept because this file gets a new date further down.
    const QString older =
        writeStill(*production, two, 2, QStringLiteral("a.jpg"), still(320, 240, Qt::red), 90);
    writeStill(*production, two, 2, QStringLiteral("b.jpg"), still(320, 240, Qt::blue), 60);
    PhotoNavigatorWindowController *navigator = openNavigator(document);
    ASSERT_NE(navigator, nullptr);

    // Row 1 is take 2/2, the only take with stills in this test. The upper pane stays on row 0,
    // take 2/1, which has none.
    navigator->lstBottomSlatesTakes->selectRow(1);
    EXPECT_EQ(names(navigator->bottomAllPhotos()),
              (QStringList{QStringLiteral("a.jpg"), QStringLiteral("b.jpg")}));
    // The title follows the latest selection in either pane, here the lower one.
    EXPECT_EQ(navigator->window()->windowTitle(), QStringLiteral("Harbour - Photo Navigator - 2: 2"));
    EXPECT_TRUE(navigator->allPhotos().isEmpty()) << "the upper pane keeps its own take";
    EXPECT_EQ(navigator->lblPhotoCount->text(), QStringLiteral("0 Photos"));

    // Deselecting keeps what the pane shows.
    navigator->lstBottomSlatesTakes->clearSelection();
    EXPECT_EQ(navigator->bottomAllPhotos().size(), 2);

    // A rewritten photo moves to the end, a file that is no picture still counts, a new one is found.
    QFile rewritten(older);
    // setFileTime needs an open file, and ReadWrite opens it without truncating, so the picture
    // itself survives.
    ASSERT_TRUE(rewritten.open(QIODevice::ReadWrite));
    rewritten.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
    rewritten.close();
    const QString folder = takeFolder(*production, two, 2);
    QFile broken(folder + QStringLiteral("/c.jpg"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    // The file is opened a second time to set its date, since closing it after the write flushes
    // the bytes and would stamp it with the current time.
    ASSERT_TRUE(broken.open(QIODevice::ReadWrite));
    broken.setFileTime(QDateTime::currentDateTime().addSecs(-30), QFileDevice::FileModificationTime);
    broken.close();
    // The lower pane still shows take 2/2, so it is sent to another take and back to make it load
    // that folder again.
    navigator->lstBottomSlatesTakes->selectRow(0);
    navigator->lstBottomSlatesTakes->selectRow(1);
    // b.jpg keeps its old date, c.jpg is dated 30 seconds ago and a.jpg now, which gives b, c, a.
    // Sorting by name would give a, b, c.
    EXPECT_EQ(names(navigator->bottomAllPhotos()),
              (QStringList{QStringLiteral("b.jpg"), QStringLiteral("c.jpg"), QStringLiteral("a.jpg")}));
    EXPECT_EQ(navigator->lblBottomPhotoCount->text(), QStringLiteral("3 Photos"));
    // Row 1 is now c.jpg, the file that holds text.
    navigator->lstBottomAllPhotos->selectRow(1);
    EXPECT_TRUE(navigator->imgBottomPhoto->pixmap().isNull()) << "a file that is no picture shows nothing";
    EXPECT_TRUE(navigator->lstBottomAllPhotos->model()
                    ->index(1, 0)
                    .data(Qt::DecorationRole)
                    .value<QPixmap>()
                    .isNull());
    // The upper list is checked although only the lower one selected this take. value(1) gives
    // false rather than failing if the list is too short.
    EXPECT_EQ(greenRows(navigator->lstSlatesTakes).value(1), true) << "the row's colour follows its folder";
}

TEST_F(PhotoNavigatorTest, TheWindowKeepsItsSmallestSizeAndAProductionWithoutTakesShowsNothing)
{
    Document *document = openProduction(QStringLiteral("Empty"));
    ASSERT_NE(document, nullptr);
    PhotoNavigatorWindowController *navigator = openNavigator(document);
    ASSERT_NE(navigator, nullptr);
    EXPECT_EQ(navigator->lstSlatesTakes->model()->rowCount(), 0);
    EXPECT_EQ(navigator->lblPhotoCount->text(), QStringLiteral("Photos")) << "the layout's text stays";
    // Resizing is followed by processEvents so that pending resize and layout events are handled
    // before any size is read.
    navigator->window()->resize(500, 300);
    QCoreApplication::processEvents();
    EXPECT_GE(navigator->window()->width(), PhotoNavigatorWindowController::kMinimumContentWidth);
    EXPECT_GE(navigator->window()->height(), PhotoNavigatorWindowController::kMinimumFrameHeight);
    navigator->window()->resize(900, 700);
    QCoreApplication::processEvents();
    // QRect::bottom() and right() name the last pixel inside the rectangle, hence the extra 1
    // subtracted from each distance below. A pane at top 20 with height 100 has bottom 119, and a
    // lower pane starting at 134 leaves 134 - 119 - 1 = 14.
    const QRect top = navigator->vTopPhotos->geometry(), bottom = navigator->vBottomPhotos->geometry();
    EXPECT_EQ(top.left(), 20);
    EXPECT_EQ(bottom.top() - top.bottom() - 1, 14);
    EXPECT_EQ(navigator->window()->height() - bottom.bottom() - 1, 20);
    EXPECT_EQ(navigator->window()->width() - top.right() - 1, 20);
    // Both panes share the height equally after the resize.
    EXPECT_EQ(top.height(), bottom.height());
}
