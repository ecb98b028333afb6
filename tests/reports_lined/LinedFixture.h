/*
 * Builds the records behind a lined script page and prints that page to a PDF whose words and
 * strokes a test can check. Scenes and script parts come first, then the lines over them, then the
 * line parts, notes and clips, because the later helpers link by UUIDs read from the records
 * handed to them. The report is made last, written to its file and read back from there. Shot
 * looks and clip settings are cached so that repeated calls share a record, while counters keep
 * line parts and file names apart.
 */
#pragma once

// A production file with script pages, camera lines, action notes and dialogue changes, and the means to
// print a lined script page into a PDF and read it back: words through PdfText, strokes by rendering the page
// with Poppler at 144 dpi.

#include "support/DatabaseDump.h"
#include "support/PdfOverprint.h"
#include "support/PdfText.h"
#include "support/ProductionBuilder.h"

#include "platform/appkit/PrintInfo.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/ActionNote.h"
#include "platform/data/records/ActionNoteTake.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraLine.h"
#include "platform/data/records/CameraLinePart.h"
#include "platform/data/records/CameraSetting.h"
#include "platform/data/records/CameraType.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/DialogChange.h"
#include "platform/data/records/DialogChangeTake.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/ScriptElement.h"
#include "platform/data/records/ScriptPage.h"
#include "platform/data/records/ScriptPart.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/ShotLookType.h"
#include "platform/data/records/Take.h"
#include "platform/data/records/TakeCameraSetting.h"
#include "reports/ReportPrintPath.h"
#include "reports/ReportScriptPage.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <memory>
#include <poppler/qt6/poppler-qt6.h>

// GoogleTest constructs a new fixture for each test, so the caches and counters below start afresh
// every time.
class LinedFixture : public ::testing::Test {
protected:
    ProductionBuilder b{QStringLiteral("Night Shift.korvaneqx")};

    // A derived fixture that overrides this must call it before using cameraA or cameraB, which
    // are null until it has run. Letter is the starting paper; a test can change it with setting()
    // before it calls report().
    void SetUp() override
    {
        b.production()->setSettingValueForKey(QStringLiteral("LETTER"), QXPaperSize);
        cameraA = cameraType(QStringLiteral("A"), 1, QStringLiteral("#0000ff"));
        cameraB = cameraType(QStringLiteral("B"), 2, QStringLiteral("#ff0000"));
    }

    std::shared_ptr<CameraType> cameraType(const QString &title, qint64 order, const QString &color)
    {
        auto type = b.addCameraType(title, order);
        // The colour is set after the builder has returned the record, hence the save() that
        // follows.
        type->setLineColor(color);
        type->save();
        return type;
    }

    // A scene starting on script page `page`.
    std::shared_ptr<Scene> scene(const QString &number, const QString &page = QStringLiteral("12"))
    {
        auto s = b.addScene(number);
        s->setScriptPageNumber(page);
        s->save();
        return s;
    }

    // An empty `page` or `character` leaves the part as the builder made it. A speech can thus
    // name its character and pass QString() for the page.
    std::shared_ptr<ScriptPart> part(const std::shared_ptr<Scene> &s, qint64 type, const QString &text,
                                     const QString &page = QString(), const QString &character = QString())
    {
        auto p = b.addScriptPart(s, type, text);
        if (!page.isEmpty())
            p->setPageNumber(page);
        if (!character.isEmpty())
            p->setCharacter(character);
        p->save();
        return p;
    }

    // The records one camera's line hangs on, passed together to the helpers below. It is an
    // aggregate, so a test can also brace-initialise one in member order, for instance to put a
    // second camera on an existing shot and take.
    struct Lined {
        std::shared_ptr<Shot> shot;
        std::shared_ptr<Camera> camera;
        std::shared_ptr<CameraLine> line;
        std::shared_ptr<Take> take;
    };
    // A shot over the scene with one camera of `type` and a line of take `takeNumber`; `zone` > 0 gives its
    // camera a shot look of that zone.
    Lined line(const std::shared_ptr<Scene> &s, const QString &slate, const std::shared_ptr<CameraType> &type,
               qint64 zone = 1, qint64 takeNumber = 1, const QString &shotType = QStringLiteral("Regular"))
    {
        Lined l;
        // Every call adds a shot, even for a slate already used. Two cameras on one shot therefore
        // need the second Camera and CameraLine inserted by hand.
        l.shot = b.addShot(s, nullptr, slate, shotType);
        l.take = b.addTake(l.shot, takeNumber);
        l.camera = b.insert<Camera>([&](Camera &c) {
            c.setShotUUID(l.shot->shotUUID());
            c.setCameraTypeUUID(type->cameraTypeUUID());
        });
        l.line = b.insert<CameraLine>([&](CameraLine &cl) {
            cl.setCameraUUID(l.camera->cameraUUID());
            cl.setTakeUUID(l.take->takeUUID());
        });
        // This setting carries the look and is not entered in settings_. With `zone` at 0 or below
        // the camera gets no setting here.
        if (zone > 0) {
            auto look = lookOfZone(zone);
            b.insert<CameraSetting>([&](CameraSetting &c) {
                c.setCameraUUID(l.camera->cameraUUID());
                c.setShotLookTypeUUID(look->shotLookTypeUUID());
            });
        }
        return l;
    }

    // A clip of take `take` on the shot's camera, complete.
    std::shared_ptr<Clip> clip(const Lined &l, const std::shared_ptr<Take> &take,
                               const QString &status = QStringLiteral("Active"),
                               const QString &comments = QString())
    {
        // The take's link to the camera's setting, as logging makes it, and the clip on it.
        auto &setting = settings_[l.camera->cameraUUID()];
        // The map's [] adds a null entry for a camera not seen before, and the reference lets the
        // new setting be stored straight into it. Later clips on that camera find it and share the
        // setting.
        if (!setting)
            setting =
                b.insert<CameraSetting>([&](CameraSetting &cs) { cs.setCameraUUID(l.camera->cameraUUID()); });
        // The link joins the take passed in, which need not be l.take, to the camera of `l`; the
        // clip below must point at the same take and camera.
        auto link = b.insert<TakeCameraSetting>([&](TakeCameraSetting &t) {
            t.setTakeUUID(take->takeUUID());
            t.setCameraSettingUUID(setting->cameraSettingUUID());
        });
        auto c = b.addClip(take, status);
        c->setCameraUUID(l.camera->cameraUUID());
        c->setTakeCameraSettingUUID(link->takeCameraSettingUUID());
        c->setTakeComplete(true);
        c->setSelectComments(comments);
        c->setRecordedTime(75);
        c->setSoundRoll(QStringLiteral("S1"));
        c->save();
        return c;
    }
    std::shared_ptr<ShotLookType> lookOfZone(qint64 zone)
    {
        // One look per zone: cameras lined with the same zone share its UUID instead of getting
        // look-alike records.
        if (auto it = looks_.find(zone); it != looks_.end())
            return it->second;
        auto look = b.insert<ShotLookType>([&](ShotLookType &t) {
            t.setTitle(QStringLiteral("LOOK%1").arg(zone));
            t.setZone(zone);
            // Zone 1 gets 9 and zone 3 gets 7, so zone 3 sorts ahead of zone 1.
            t.setSortOrder(10 - zone); // the higher zones first in the list
        });
        looks_[zone] = look;
        return look;
    }

    // Adds one step of a line at the script part `at`. `fraction` is a share such as 0.5, not 50,
    // despite the setter's name. The scene comes from the script part and the take number from the
    // line's take.
    std::shared_ptr<CameraLinePart> linePart(const Lined &l, const std::shared_ptr<ScriptPart> &at,
                                             qint64 type, double fraction = 0, qint64 yStart = 0)
    {
        auto p = b.insert<CameraLinePart>([&](CameraLinePart &cp) {
            cp.setCameraLineUUID(l.line->cameraLineUUID());
            cp.setScriptPartUUIDStart(at->scriptPartUUID());
            cp.setScriptPartPercentage(fraction);
            cp.setLineType(type);
            // Zero means not given, so parts are numbered 1, 2, 3 in the order of the calls,
            // across all lines of the test. An explicit value does not advance the counter.
            cp.setYStart(yStart ? yStart : nextY_++);
            cp.setSceneUUID(at->sceneUUID());
            cp.setTakeNumber(l.take->takeNumber());
        });
        return p;
    }

    // The note is inserted first because the take link needs its UUID. The flag marks this one
    // note; tests that expect it in print also turn on the production's setting for action notes.
    std::shared_ptr<ActionNote> actionNote(const std::shared_ptr<ScriptPart> &at, const Lined &l,
                                           const QString &text)
    {
        auto note = b.insert<ActionNote>([&](ActionNote &n) {
            n.setScriptPartUUID(at->scriptPartUUID());
            n.setChangeType(1);
            n.setNote(text);
            n.setIncludeOnLinedScriptFlag(1);
        });
        b.insert<ActionNoteTake>([&](ActionNoteTake &t) {
            t.setActionNoteUUID(note->actionNoteUUID());
            t.setTakeUUID(l.take->takeUUID());
        });
        return note;
    }

    // Built like actionNote(), with its own link record and its own production setting, but the
    // change type can be chosen.
    std::shared_ptr<DialogChange> dialogChange(const std::shared_ptr<ScriptPart> &at, const Lined &l,
                                               const QString &text, qint64 type = 1)
    {
        auto change = b.insert<DialogChange>([&](DialogChange &c) {
            c.setScriptPartUUID(at->scriptPartUUID());
            c.setChangeType(type);
            c.setDialog(text);
            c.setIncludeOnLinedScriptFlag(1);
        });
        b.insert<DialogChangeTake>([&](DialogChangeTake &t) {
            t.setDialogChangeUUID(change->dialogChangeUUID());
            t.setTakeUUID(l.take->takeUUID());
        });
        return change;
    }

    void setting(const QString &key, const QString &value)
    {
        // The production takes the value first and the key second, the reverse of this helper.
        b.production()->setSettingValueForKey(value, key);
    }

    // Made in memory and not saved here; it carries just the episode and the page number.
    std::shared_ptr<ScriptPage> page(const QString &number = QStringLiteral("12"))
    {
        auto p = std::make_shared<ScriptPage>();
        p->setEpisodeUUID(b.episodeUUID());
        p->setPageNumber(number);
        return p;
    }

    PrintInfo printInfo(const QString &name = QStringLiteral("page"))
    {
        PrintInfo info = ReportPrintPath::fileSetUp(
            *b.production(), {20, 25, 35, 35}, b.folder() + QLatin1Char('/') + name + QStringLiteral(".pdf"));
        return info;
    }

    std::unique_ptr<ReportScriptPage> report(const QString &number = QStringLiteral("12"), bool lined = true)
    {
        // The counter goes up before use, so the first report writes page1.pdf and the second
        // page2.pdf, and one test can print on several papers without reusing a file.
        return std::make_unique<ReportScriptPage>(b.production(), nullptr, page(number), QString(), lined, 0,
                                                  printInfo(QStringLiteral("page%1").arg(++printed_)),
                                                  QString());
    }

    PdfText write(ReportView &view)
    {
        ReportPrintPath::writeFile(view, view.printInfo(), QStringLiteral("lined script page"));
        // Loaded from the path just written, so the words checked are those in the file, not the
        // view's own state.
        return PdfText::load(view.printInfo().savingPath());
    }

    // Page `page` of the view drawn on its own on a Letter sheet, at a point a pixel.
    static QImage drawnAlone(ReportView &view, int page)
    {
        // 8.5 by 11 inches at 72 points an inch. A new QImage holds undefined pixels, hence the
        // white fill.
        QImage image(612, 792, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        view.drawPage(painter, page);
        return image;
    }

    // What the overprint check finds on the lined page at `path`, 20 points clear at each edge of the paper;
    // where its camera lines stand beside the text no stroke may cross a letter.
    static QList<OverprintFinding> findingsOnLinedPage(const QString &path)
    {
        return findOverprints(path, {.margins = QMarginsF(20, 20, 20, 20), .linedPages = true});
    }

    // Page `index` of the PDF rendered at 144 dpi (two pixels a point).
    static QImage render(const QString &path, int index)
    {
        const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
        // A file that does not load, like an index with no page, gives a null image.
        if (!document)
            return {};
        const std::unique_ptr<Poppler::Page> p = document->page(index);
        return p ? p->renderToImage(144, 144) : QImage();
    }

    // The rows (in points, top down) where column x (in points) has a pixel close to `color`.
    static QList<int> rowsOfColour(const QImage &image, qreal x, const QColor &color, int tolerance = 60)
    {
        QList<int> rows;
        // Two pixels a point, so the image must come from render(), not drawnAlone(). For x = 118
        // the columns looked at are 235 to 237, which allows for a stroke lying slightly to one
        // side.
        const int px = int(x * 2);
        for (int row = 0; row < image.height(); ++row) {
            for (int dx = -1; dx <= 1; ++dx) {
                const QColor c = image.pixelColor(px + dx, row);
                // The three channel differences are summed and must stay under the tolerance:
                // against pure blue, (20, 20, 240) is 55 away and matches, while (20, 20, 235) is
                // 60 away and does not.
                if (std::abs(c.red() - color.red()) + std::abs(c.green() - color.green()) +
                        std::abs(c.blue() - color.blue()) <
                    tolerance) {
                    // Pixel rows 200 and 201 are both point 100, which is listed once.
                    if (rows.isEmpty() || rows.last() != row / 2)
                        rows << row / 2;
                    break;
                }
            }
        }
        return rows;
    }

    std::shared_ptr<CameraType> cameraA;
    std::shared_ptr<CameraType> cameraB;
    std::map<QString, std::shared_ptr<CameraSetting>> settings_; // by camera, of the clips made by clip()

private:
    std::map<qint64, std::shared_ptr<ShotLookType>> looks_;
    // Starts at 1 because linePart() reads 0 as not given.
    qint64 nextY_ = 1;
    int printed_ = 0;
};
