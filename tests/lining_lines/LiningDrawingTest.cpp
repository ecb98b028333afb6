// The drawing of a lining column and of the coverage, checked on rendered images: black pixels on the strokes
// the glyphs make, none beside them; red marks and letters; coverage at its place in its colour.

#include "LiningFixture.h"

#include "lining/ShotScriptView.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/data/records/CameraType.h"
#include "platform/data/records/ScriptPage.h"
#include "platform/data/records/ShotLookType.h"
#include "reports/ReportPrintPath.h"
#include "reports/ReportScriptPage.h"
#include "support/PaintRecorder.h"
#include "support/PdfPagePicture.h"
#include "support/Screenshot.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <cstdlib>

namespace {

class LiningDrawing : public LiningFixture {
protected:
    std::shared_ptr<ScriptPart> action;
    void SetUp() override
    {
        LiningFixture::SetUp();
        auto s = scene(QStringLiteral("1"));
        action =
            part(s, 2,
                 QStringLiteral("He runs to the door. He stops. He turns round and looks back at the hall "
                                "where the others wait in silence for a word from him."));
        openWindow();
    }
    // A part of the column's line at a column y in the action's text view.
    std::shared_ptr<CameraLinePart> add(qint64 type, int y, qint64 take = 1)
    {
        const QRect f = frameOf(action);
        line()->cameraLineParts(); // read before the part is stored behind its back
        auto p = b.insert<CameraLinePart>([&](CameraLinePart &part) {
            part.setCameraLineUUID(line()->cameraLineUUID());
            part.setScriptPartUUIDStart(action->scriptPartUUID());
            part.setScriptPartPercentage(double(y + 15 - f.y()) / f.height());
            part.setLineType(type);
            part.setYStart(y);
            part.setTakeNumber(take);
        });
        line()->cameraLineParts() << p;
        return p;
    }
    static bool dark(const QImage &image, int x, int y)
    {
        const QColor c = image.pixelColor(x, y);
        return c.red() < 100 && c.green() < 100 && c.blue() < 100;
    }
    // The light grey of the empty lane's rails: neither the white page nor a drawn line.
    static bool rail(const QImage &image, int x, int y)
    {
        const QColor c = image.pixelColor(x, y);
        return c.red() > 150 && c.red() < 235 && std::abs(c.red() - c.blue()) < 10;
    }
    static bool red(const QImage &image, int x, int y)
    {
        const QColor c = image.pixelColor(x, y);
        return c.red() > 180 && c.green() < 90 && c.blue() < 90;
    }
    static bool redAround(const QImage &image, const QRect &box)
    {
        for (int x = box.left(); x <= box.right(); ++x)
            for (int y = box.top(); y <= box.bottom(); ++y)
                if (x >= 0 && y >= 0 && x < image.width() && y < image.height() && red(image, x, y))
                    return true;
        return false;
    }
};

} // namespace

TEST_F(LiningDrawing, AnEmptyLaneShowsItsHeaderTickAndRails)
{
    const QImage image = render();
    const int H = image.height();
    ASSERT_GT(H, 60);
    // the rails of a lane with no line are light: nothing in it looks lined
    for (int y : {20, H / 2, H - 2}) {
        EXPECT_TRUE(rail(image, 0, y)) << y;
        EXPECT_TRUE(rail(image, 9, y)) << y;
        EXPECT_FALSE(dark(image, 0, y)) << y;
        EXPECT_FALSE(dark(image, 5, y)) << y;
        EXPECT_FALSE(dark(image, 4, y)) << y;
    }
    EXPECT_TRUE(dark(image, 5, H - 1)); // the bottom tick
    // the header: "A" is one letter, so the box is 20 wide
    EXPECT_TRUE(dark(image, 20, 7));
    EXPECT_FALSE(dark(image, 26, 7));
    EXPECT_TRUE(dark(image, 10, 0));
    EXPECT_TRUE(dark(image, 10, 14));
}

TEST_F(LiningDrawing, ATitleOfThreeLettersWidensTheHeader)
{
    openWindow(3); // a new slate with cameras A, B and CAM C
    auto *v = pane()->cameraLineViews().at(2)->columnView();
    QImage image(v->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    v->drawCameraLine(painter);
    EXPECT_TRUE(dark(image, 26, 7));
    EXPECT_FALSE(dark(image, 20, 7));
}

// A body's title wider than the header box is set smaller, whole, inside the box: never clipped to "A MI".
TEST_F(LiningDrawing, ATitleWiderThanItsBoxIsDrawnWholeInsideIt)
{
    for (const QString &title : {QStringLiteral("A MINI"), QStringLiteral("B CAM"), QStringLiteral("A")}) {
        SCOPED_TRACE(title.toStdString());
        auto type = b.production()->getCameraTypeForUUID(column()->camera()->cameraTypeUUID());
        ASSERT_NE(type, nullptr);
        type->setTitle(title);
        type->save();
        auto *v = column()->columnView();
        PaintRecorder page(QSizeF(v->size()));
        {
            QPainter painter(&page);
            v->drawCameraLine(painter);
        }
        const double box = title.size() < 3 ? 20 : 26;
        QString drawn;
        for (const PaintRecorder::Op &op : page.ops()) {
            if (op.kind != PaintRecorder::Op::Kind::Text)
                continue;
            drawn += op.text;
            const double width = QFontMetricsF(op.font).horizontalAdvance(op.text);
            EXPECT_GT(op.bounds.left(), 0.0);
            EXPECT_LT(op.bounds.left() + width, box)
                << op.font.pixelSize() << " points, " << width << " wide";
            EXPECT_GE(op.font.pixelSize(), 6);
        }
        EXPECT_EQ(drawn, title);
    }
}

TEST_F(LiningDrawing, AnOnCameraLineRunsDownTheMiddleBetweenRailsAndTicks)
{
    add(1, 30);
    add(4, 60);
    const QImage image = render();
    ASSERT_GT(image.height(), 70);
    // nothing above the line, where it has no part: no rails that read as a line
    EXPECT_FALSE(rail(image, 0, 22));
    EXPECT_FALSE(rail(image, 9, 22));
    EXPECT_FALSE(dark(image, 0, 22));
    EXPECT_FALSE(dark(image, 5, 22));
    for (int y : {35, 45, 55}) {
        EXPECT_TRUE(dark(image, 5, y)) << y;
        EXPECT_FALSE(dark(image, 0, y)) << y;
        EXPECT_FALSE(dark(image, 9, y)) << y;
        EXPECT_FALSE(dark(image, 6, y)) << y;
    }
    EXPECT_TRUE(dark(image, 2, 30));  // the opening tick
    EXPECT_TRUE(dark(image, 8, 60));  // the end line
    EXPECT_FALSE(rail(image, 0, 65)); // nor below its end
    EXPECT_FALSE(rail(image, 9, 65));
    EXPECT_FALSE(dark(image, 5, 65));
}

TEST_F(LiningDrawing, AnOffCameraSquigglePeaksAtSevenAndTwo)
{
    add(2, 40);
    add(4, 80);
    const QImage image = render();
    EXPECT_TRUE(dark(image, 7, 42));
    EXPECT_TRUE(dark(image, 2, 46));
    EXPECT_TRUE(dark(image, 7, 50));
    EXPECT_FALSE(dark(image, 8, 42));
    EXPECT_FALSE(dark(image, 1, 46));
    EXPECT_FALSE(dark(image, 0, 60)); // no rails beside a line
    EXPECT_FALSE(rail(image, 0, 60));
}

TEST_F(LiningDrawing, AnXAxisIsRedAndALinkGetsItsRedLetterBesideTheGlyphAndTheSpot)
{
    auto x = add(5, 60, 2);
    x->setLinkScriptPartUUID(action->scriptPartUUID());
    x->setLinkAtX(100);
    x->setLinkAtY(8);
    x->save();
    const QImage image = render();
    EXPECT_TRUE(red(image, 0, 56));
    EXPECT_TRUE(red(image, 9, 56));
    EXPECT_TRUE(red(image, 4, 60));
    EXPECT_FALSE(red(image, 4, 66));
    // the letter "a" beside the glyph, at (11, y) ...
    EXPECT_TRUE(redAround(image, QRect(11, 60, 12, 12)));
    // ... and beside the spot in the text
    const QRect f = frameOf(action);
    const int lx = f.x() + 100 - column()->view()->x() - 5, ly = f.y() + 8 - 15 - 7;
    EXPECT_TRUE(redAround(image, QRect(lx, ly, 10, 12)));
    ASSERT_EQ(pane()->cameraLinePartsWithLink().size(), 1);
    EXPECT_EQ(pane()->cameraLinePartsWithLink().front(), x);
}

TEST_F(LiningDrawing, LettersAfterZGoOnTwoLetters)
{
    EXPECT_EQ(CameraLineViewView::spotLetter(0), QStringLiteral("a"));
    EXPECT_EQ(CameraLineViewView::spotLetter(25), QStringLiteral("z"));
    EXPECT_EQ(CameraLineViewView::spotLetter(26), QStringLiteral("aa"));
    EXPECT_EQ(CameraLineViewView::spotLetter(27), QStringLiteral("ab"));
    EXPECT_EQ(CameraLineViewView::spotLetter(52), QStringLiteral("ba"));
    EXPECT_EQ(CameraLineViewView::spotLetter(701), QStringLiteral("zz"));
    EXPECT_EQ(CameraLineViewView::spotLetter(702), QStringLiteral("aaa"));
}

TEST_F(LiningDrawing, DrawingNeverTakesTheFocus)
{
    w->window()->show();
    QWidget *field = w->tfSHSlates;
    field->setFocus();
    add(1, 40);
    column()->view()->repaint();
    QApplication::processEvents();
    EXPECT_FALSE(column()->view()->hasFocus());
    EXPECT_EQ(column()->view()->focusPolicy(), Qt::NoFocus);
}

// ---- coverage ----

namespace {
class Coverage : public LiningFixture {
protected:
    std::shared_ptr<Scene> s;
    std::shared_ptr<ScriptPart> a1, a2;
    std::shared_ptr<CameraType> type;
    void SetUp() override
    {
        LiningFixture::SetUp();
        s = scene(QStringLiteral("1"));
        a1 = part(s, 2, QStringLiteral("He runs to the door. He stops. He turns round and looks back."));
        a2 = part(s, 2, QStringLiteral("She waits."));
        RecordList<CameraType> types;
        type = b.production()->getCameraTypeForUUID(
            b.db()
                ->scalar(QStringLiteral("SELECT CameraTypeUUID FROM tblCameraType WHERE Title = 'A'"))
                .toString());
        type->setLineColor(QStringLiteral("#0000ff"));
        type->save();
    }
    // Another shot over the scene with one camera whose line runs over the whole action, in the zone given.
    void otherShot(const QString &slate, qint64 zone)
    {
        auto shot = b.addShot(s, day, slate);
        auto camera = b.insert<Camera>([&](Camera &c) {
            c.setShotUUID(shot->shotUUID());
            c.setCameraTypeUUID(type->cameraTypeUUID());
        });
        auto line = b.insert<CameraLine>([&](CameraLine &l) { l.setCameraUUID(camera->cameraUUID()); });
        if (zone > 0) {
            auto look = b.insert<ShotLookType>([&](ShotLookType &t) {
                t.setTitle(QStringLiteral("LOOK%1").arg(zone));
                t.setZone(zone);
            });
            b.insert<CameraSetting>([&](CameraSetting &c) {
                c.setCameraUUID(camera->cameraUUID());
                c.setShotLookTypeUUID(look->shotLookTypeUUID());
            });
        }
        b.insert<CameraLinePart>([&](CameraLinePart &p) {
            p.setCameraLineUUID(line->cameraLineUUID());
            p.setScriptPartUUIDStart(a1->scriptPartUUID());
            p.setSceneUUID(s->sceneUUID());
            p.setLineType(1);
        });
    }
    // The coverage view as it draws itself, on white.
    static QImage drawn(ShotScriptView *v)
    {
        QImage image(v->size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        v->drawRect(painter, image.rect());
        return image;
    }
    QList<float> places()
    {
        QList<float> at;
        for (const auto &r : pane()->shotScriptView()->coverage())
            at << r->lineAt;
        return at;
    }
};
} // namespace

TEST_F(Coverage, OverlappingLinesOfAZoneTakeSlotsFortyApart)
{
    otherShot(QStringLiteral("2"), 1);
    otherShot(QStringLiteral("3"), 1);
    otherShot(QStringLiteral("4"), 0); // no zone: zone 1
    openWindow();
    EXPECT_TRUE(pane()->shotScriptView()->coverage().isEmpty());
    QTest::mouseClick(w->cmdShowCoverage, Qt::LeftButton);
    ASSERT_TRUE(pane()->showCoverage());
    EXPECT_EQ(places(), (QList<float>{10, 50, 90}));
}

TEST_F(Coverage, AZoneMovesRightBehindTheLinesOfTheZonesBeforeIt)
{
    for (int i = 0; i < 4; ++i)
        otherShot(QString::number(10 + i), 1);
    otherShot(QStringLiteral("20"), 2);
    openWindow();
    QTest::mouseClick(w->cmdShowCoverage, Qt::LeftButton);
    EXPECT_EQ(places(), (QList<float>{10, 50, 90, 130, 170}));
}

TEST_F(Coverage, AFullFifthZoneMovesLeftToEndAtItsLimit)
{
    for (int i = 0; i < 4; ++i)
        otherShot(QString::number(10 + i), 5);
    openWindow();
    QTest::mouseClick(w->cmdShowCoverage, Qt::LeftButton);
    EXPECT_EQ(places(), (QList<float>{350, 390, 430, 470}));
}

TEST_F(Coverage, ALineIsDrawnAtItsPlaceInItsCameraColourAndRollingHidesIt)
{
    otherShot(QStringLiteral("2"), 1);
    openWindow();
    QTest::mouseClick(w->cmdShowCoverage, Qt::LeftButton);
    ShotScriptView *v = pane()->shotScriptView();
    ASSERT_EQ(v->coverage().size(), 1);
    const auto &r = v->coverage().front();
    const QRect area = v->areaOf(*r);
    const int x = int(r->lineAt + float(area.x()));
    const QImage image = drawn(v);
    const int y = area.y() + area.height() / 2;
    const QColor on = image.pixelColor(x, y);
    EXPECT_GT(on.blue(), 200);
    EXPECT_GT(on.blue(), on.red() + 100);
    EXPECT_EQ(image.pixelColor(x + 2, y), QColor(Qt::white));
    // a roll switches the coverage off
    w->rollCamera(ShotWindowController::RollTake);
    EXPECT_FALSE(pane()->showCoverage());
    EXPECT_TRUE(v->coverage().isEmpty());
}

// Off Camera chosen first, at a speech in the middle of the scene, then On Camera at the next action: above
// the speech the camera line has nothing, and the lane shows nothing there, not even the rails of an empty
// lane, which read as a line; the squiggle and the line follow where they were chosen, as the lined script
// prints them.
class LiningOffCameraFirst : public LiningDrawing {
protected:
    std::shared_ptr<ScriptPart> speech, after;
    void SetUp() override
    {
        LiningFixture::SetUp();
        auto s = scene(QStringLiteral("2"));
        part(s, 1, QStringLiteral("INT. ENGINE ROOM - NIGHT"));
        action = part(s, 2, QStringLiteral("The engines hammer. Oil on every rail."));
        speech = part(s, 3, QStringLiteral("Hold it steady. Steady."), QStringLiteral("MARGUERITE"));
        after = part(s, 2, QStringLiteral("She lets go of the wheel."));
        openWindow();
    }
};

TEST_F(LiningOffCameraFirst, OffCameraChosenFirstLeavesTheLaneAboveItUnlined)
{
    const int off = yIn(speech, 4);
    const int on = yIn(after, 4);
    click(5, off, 2);
    click(5, on, 1);
    const QList<qint64> chosen = types(line());
    ASSERT_GE(chosen.size(), 2);
    EXPECT_EQ(chosen.at(0), 2);
    EXPECT_EQ(chosen.at(1), 1);
    const QImage image = render();
    for (int y = 17; y < off - 6; y += 3) {
        SCOPED_TRACE(y);
        EXPECT_FALSE(dark(image, 5, y)) << "the lane looks lined where the line has no part";
        EXPECT_FALSE(dark(image, 0, y));
        EXPECT_FALSE(dark(image, 9, y));
        EXPECT_FALSE(rail(image, 0, y)) << "the lane's rails read as a line where it has no part";
        EXPECT_FALSE(rail(image, 9, y));
        EXPECT_FALSE(rail(image, 5, y));
    }
    bool squiggle = false;
    for (int y = off + 1; y < on - 1; ++y)
        squiggle = squiggle || dark(image, 7, y) || dark(image, 2, y);
    EXPECT_TRUE(squiggle) << "off camera from where it was chosen";
    // The window as the display shows it: nothing in the lane above the speech either.
    const QImage shown = grabFromScreen(w->window());
    ASSERT_FALSE(shown.isNull());
    QWidget *lane = column()->view();
    const qreal ratio = shown.devicePixelRatio();
    for (int y = 17; y < off - 6; y += 3)
        for (const int x : {0, 5, 9}) {
            const QPoint at = lane->mapTo(w->window(), QPoint(x, y)) * ratio;
            ASSERT_TRUE(shown.rect().contains(at));
            EXPECT_FALSE(rail(shown, at.x(), at.y()) || dark(shown, at.x(), at.y()))
                << "the window shows the lane lined at " << x << ", " << y;
        }
    EXPECT_FALSE(
        saveScreenshot(w->window(), QStringLiteral("ShotScriptViewController-offCameraFirst")).isEmpty());
    for (int y = on + 3; y < on + 10; ++y)
        EXPECT_TRUE(dark(image, 5, y)) << y;

    // The lined script page prints the same: nothing in the line's column above the speech, the squiggle
    // from it down.
    const PrintInfo info = linedPrintInfo();
    const auto page = linedPageOne(info);
    ReportScriptPage &lined = *page;
    const ReportScriptPage::PaperPage laid = lined.paperPage(0);
    ASSERT_EQ(laid.lines.size(), 1);
    QRectF headingRect, speechRect, afterRect;
    for (const auto &placed : laid.parts) {
        if (placed.scriptPartUUID == speech->scriptPartUUID())
            speechRect = placed.rect;
        else if (placed.scriptPartUUID == after->scriptPartUUID())
            afterRect = placed.rect;
        else if (headingRect.isNull())
            headingRect = placed.rect;
    }
    ASSERT_FALSE(speechRect.isNull());
    ReportPrintPath::writeFile(lined, info, QStringLiteral("lined"));
    const QImage printed = renderedPdfPage(info.savingPath(), 0, 72);
    ASSERT_FALSE(printed.isNull());
    const int x = int(laid.lines.first().lineAt);
    const auto inkAt = [&](int y) {
        for (int dx = -3; dx <= 3; ++dx)
            if (printed.pixelColor(x + dx, y).lightness() < 160)
                return true;
        return false;
    };
    for (int y = int(headingRect.top()); y < int(speechRect.top()) - 30; ++y)
        EXPECT_FALSE(inkAt(y)) << "ink above the first part, at " << y;
    int inked = 0;
    for (int y = int(speechRect.top()) + 2; y < int(afterRect.top()); ++y)
        inked += inkAt(y) ? 1 : 0;
    EXPECT_GT(inked, int(afterRect.top() - speechRect.top()) / 2) << "the squiggle from the speech down";
}

// A coverage line of one part is drawn down the whole scene: unbroken from its head, at least 25 points
// below the top of the area, to 1 point above the area's bottom, where an end line crosses it; nothing
// beside it in between.
TEST_F(Coverage, AOnePartLineRunsDownTheSceneToItsEndLine)
{
    otherShot(QStringLiteral("2"), 1);
    openWindow();
    QTest::mouseClick(w->cmdShowCoverage, Qt::LeftButton);
    ShotScriptView *v = pane()->shotScriptView();
    ASSERT_EQ(v->coverage().size(), 1);
    const auto &r = v->coverage().front();
    const QRect area = v->areaOf(*r);
    const int x = int(r->lineAt + float(area.x()));
    const QImage image = drawn(v);
    const auto blue = [&](int px, int py) {
        const QColor c = image.pixelColor(px, py);
        return c.blue() > 200 && c.blue() > c.red() + 100;
    };
    const int bottom = area.y() + area.height() - 1;
    ASSERT_TRUE(blue(x, bottom));
    int head = bottom;
    while (head > area.y() && blue(x, head - 1))
        --head;
    EXPECT_GE(head - area.y(), 25) << "the head stays clear of the area's top";
    EXPECT_GE(bottom - head, 20) << "a line, not a dot";
    for (int y = head + 1; y < bottom; ++y)
        EXPECT_FALSE(blue(x - 3, y) || blue(x + 3, y)) << "beside the line at " << y - area.y();
    for (int dx = -4; dx <= 3; ++dx)
        EXPECT_TRUE(blue(x + dx, bottom)) << "the end line at " << dx;
    for (int dx = -3; dx <= 3; ++dx)
        EXPECT_FALSE(blue(x + dx, bottom + 2)) << "nothing below the end line at " << dx;
}
