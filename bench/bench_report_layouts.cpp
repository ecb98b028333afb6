// The second editor's log laid out from a take layout (12 fields on 2 lines) for a day of 500 and 2,000
// clips, and the editor's log from the same layout for a day of 3,000, with the day's notes, written as a PDF
// through PrintOperation, against a bare QPdfWriter pass that draws the same strings and rules, in the same
// run. Usage: bench_report_layouts [rounds]   (median of each
// measure over the rounds, 3 by default)

#include "BenchTiming.h"
#include "platform/appkit/PrintOperation.h"
#include "platform/data/Production.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraRoll.h"
#include "platform/data/records/CameraSetting.h"
#include "platform/data/records/CameraType.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/KorvaneReport.h"
#include "platform/data/records/KorvaneReportStyle.h"
#include "platform/data/records/KorvaneReportStyleField.h"
#include "platform/data/records/MasterReportSetting.h"
#include "platform/data/records/Note.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/data/records/StripBoardDayNote.h"
#include "platform/data/records/Take.h"
#include "platform/data/records/TakeCameraSetting.h"
#include "reports/ReportEditorLog3.h"
#include "reports/ReportEditorLogRed3.h"
#include "support/ProductionBuilder.h"
#include "support/ReportLayouts.h"
#include "support/TempDir.h"
#include "ui/GuardedApplication.h"

#include <QPainter>
#include <QPdfWriter>

#include <cstdio>

namespace {

// The bare pass uses the second number as the offset from the left margin, the third as the offset
// down the row and the fourth as the width. {13, 152, 2, 50} is thus drawn 152 from the margin on
// the first line, while the entries with 16 make the second line. Entry i belongs to string i of
// each row in Day::strings, so both lists must be reordered together.
const QList<std::array<int, 4>> layoutFields = {{1, 0, 2, 40},    {2, 44, 2, 40},     {11, 88, 2, 60},
                                                {13, 152, 2, 50}, {17, 206, 2, 50},   {26, 260, 2, 30},
                                                {36, 294, 2, 40}, {42, 338, 2, 40},   {7, 382, 2, 349},
                                                {24, 0, 16, 300}, {20, 304, 16, 300}, {15, 608, 16, 60}};

struct Day {
    // What one case needs for both passes: the first two members go to the report, the strings to
    // writeBare.
    std::shared_ptr<StripBoardDay> day;
    std::shared_ptr<MasterReportSetting> settings;
    QList<QStringList> strings; // per clip, the twelve values the bare pass draws
};

Day makeDay(ProductionBuilder &b, int clips)
{
    Day d;
    d.day = b.addShootDay(1);
    // Every new production holds the built-in report.
    auto report = b.production()->getKorvaneReportForUUID(ReportEditorLogRed3::reportUUIDForSortOrder(1));
    // Looked up first, so the report is created only when the production has none under this key;
    // the title and the layout are set in either case.
    if (!report) {
        report = std::make_shared<KorvaneReport>();
        report->setKorvaneReportUUID(ReportEditorLogRed3::reportUUIDForSortOrder(1));
        report->setProductionUUID(b.production()->productionUUID());
        report->setAllowLayoutForReportType(2);
        report->insertIntoDatabase(b.db(), false);
    }
    report->setUserTitle(QStringLiteral("Second Editor's Log"));
    // A single layout of two lines is stored and linked by its key to both logs, so the cases
    // differ in the log and the number of clips but not in the fields.
    auto style = insertReportLayout(b, layoutFields, 2, QStringLiteral("Two lines"));
    report->setKorvaneReportStyleUUID(style->korvaneReportStyleUUID());
    report->save();
    // The editor's log prints from the same layout.
    if (auto log = b.production()->getKorvaneReportForUUID(ReportEditorLog3::reportUUIDForDaySortOrder(1))) {
        log->setKorvaneReportStyleUUID(style->korvaneReportStyleUUID());
        log->save();
    }
    auto type = b.insert<CameraType>([](CameraType &t) { t.setTitle(QStringLiteral("A")); });
    // Covers all inserts of the clips and notes down to the commit, so thousands of rows do not
    // each pay for a commit of their own.
    Transaction transaction(b.db());
    const int takesPerSlate = 5;
    // The header has no increment because the inner loop advances n. 500 clips make 100 shots of
    // five takes; with a count not divisible by five the last shot would simply get fewer.
    for (int n = 0; n < clips;) {
        auto shot = b.addShot(nullptr, d.day, QString::number(n / takesPerSlate + 1));
        // Camera and camera setting are made once for each shot and shared by its takes, which is
        // why the description carries the number of the shot's first clip.
        auto camera = b.insert<Camera>([&](Camera &c) {
            c.setShotUUID(shot->shotUUID());
            c.setCameraTypeUUID(type->cameraTypeUUID());
            c.setCameraTypeTitle(QStringLiteral("A"));
        });
        auto setting = b.insert<CameraSetting>([&](CameraSetting &cs) {
            cs.setCameraUUID(camera->cameraUUID());
            cs.setShotDescription(QStringLiteral("Wide on the pier, %1 crosses to the boat").arg(n));
            cs.setLens(QStringLiteral("35mm"));
        });
        for (int t = 1; t <= takesPerSlate && n < clips; ++t, ++n) {
            auto take = b.addTake(shot, t);
            // Each take gets its own roll record, but the number changes only every 40 clips: n =
            // 39 gives roll 1 and n = 40 gives roll 2.
            auto roll = b.insert<CameraRoll>([&](CameraRoll &r) {
                r.setCameraTypeUUID(type->cameraTypeUUID());
                r.setRollNumber(QString::number(n / 40 + 1));
            });
            // Joins the take to the shot's camera setting; the clip then stores the key of this
            // link, so the link has to exist before the clip is saved.
            auto link = b.insert<TakeCameraSetting>([&](TakeCameraSetting &l) {
                l.setTakeUUID(take->takeUUID());
                l.setCameraSettingUUID(setting->cameraSettingUUID());
            });
            auto clip =
                b.addClip(take, t == takesPerSlate ? QStringLiteral("Circle") : QStringLiteral("Active"));
            clip->setCameraUUID(camera->cameraUUID());
            clip->setTakeCameraSettingUUID(link->takeCameraSettingUUID());
            clip->setCameraRollUUID(roll->cameraRollUUID());
            clip->setSoundRoll(QStringLiteral("S%1").arg(n / 60 + 1));
            // Padded with zeros to four digits: the first clip is C0001, the clip at n = 499 is
            // C0500.
            clip->setClipNumber(QStringLiteral("C%1").arg(n + 1, 4, 10, QChar('0')));
            clip->setRecordedTime(30 + n % 90);
            // Every seventh clip has a long comment, starting with the first, so the rows mix
            // filled and empty fields.
            clip->setTechnicalComments(
                n % 7 == 0 ? QStringLiteral("Boom in frame at the end; keep the first half") : QString());
            // As each full shot takes five clips, n % 5 == 4 is its fifth take, the same clip that
            // was given the status Circle above.
            clip->setSelectComments(n % 5 == 4 ? QStringLiteral("Director's pick") : QString());
            clip->setTakeComplete(true);
            clip->save();
            // Twelve values in the order of layoutFields, because writeBare draws string i at
            // field i. They are collected now so that the bare pass reads no records while it is
            // timed.
            d.strings << QStringList{shot->slates(),
                                     QString::number(t),
                                     QStringLiteral("A-%1").arg(n / 40 + 1),
                                     clip->soundRoll(),
                                     QStringLiteral("0:%1.00").arg(30 + n % 90),
                                     QString::number(n / takesPerSlate + 1),
                                     QStringLiteral("A"),
                                     QStringLiteral("35mm"),
                                     setting->shotDescription(),
                                     clip->technicalComments(),
                                     clip->selectComments(),
                                     clip->clipNumber()};
        }
    }
    // Each note takes two records: the text itself, and a link that ties it to the day with its
    // type and position.
    for (int i = 0; i < 20; ++i) {
        auto note =
            b.insert<Note>([&](Note &n) { n.setNote(QStringLiteral("Note %1: lost light at six.").arg(i)); });
        b.insert<StripBoardDayNote>([&](StripBoardDayNote &n) {
            n.setStripBoardDayUUID(d.day->stripBoardDayUUID());
            n.setNoteUUID(note->noteUUID());
            n.setStripBoardNoteType(2);
            n.setSortOrder(i);
        });
    }
    transaction.commit();
    d.settings = std::make_shared<MasterReportSetting>();
    PrintInfo info;
    // The same paper size as in writeBare, so both PDFs are laid out on equal pages.
    info.setPaperSize(PrintInfo::letterPaperSize());
    d.settings->setPrinterSettings(info.archive());
    d.settings->setTopMargin(0.5);
    d.settings->setBottomMargin(0.5);
    d.settings->setLeftMargin(0.5);
    d.settings->setRightMargin(0.5);
    return d;
}

// The same strings at the layout's places and the same rules, straight into a PDF writer.
bool writeBare(const QString &path, const Day &d)
{
    PrintInfo info;
    info.setPaperSize(PrintInfo::letterPaperSize());
    QPdfWriter writer(path);
    // At 72 dots per inch one drawing unit is one point, so the layout's numbers can be used
    // without scaling and a letter page is 792 units high.
    writer.setResolution(72);
    writer.setPageLayout(info.pageLayout());
    // Declared after writer, so on the early return the painter is destroyed while its device
    // still exists.
    QPainter painter(&writer);
    QFont font(QStringLiteral("Helvetica"));
    font.setPixelSize(10);
    painter.setFont(font);
    // Rows may fill the space from 96 to 736. At 28 units each that is 22 rows to a page (616 of
    // 640), so 500 clips take 23 pages.
    const qreal L = 36, H = 792, top = 36 + 60, bottom = H - 36 - 20;
    qreal y = top;
    for (const QStringList &row : d.strings) {
        // Tested before anything of the row is drawn, so a row is never split over two pages.
        if (y + 28 > bottom) {
            if (!writer.newPage())
                return false;
            y = top;
        }
        painter.setPen(QPen(Qt::lightGray, 1.5));
        painter.drawLine(QPointF(L, y), QPointF(L + 540, y));
        // The row's rule is gray and wider; the pen must go back to black or the text and the
        // field rules would take that color.
        painter.setPen(Qt::black);
        for (int i = 0; i < 12; ++i) {
            const auto &f = layoutFields[i];
            // Fields at offset 2 start at the top of the row and those at 16 start 14 lower. With
            // a height of 12 the second line ends at 26, inside the row's 28.
            painter.drawText(QRectF(L + f[1], y + f[2] - 2, f[3], 12), Qt::AlignLeft | Qt::AlignTop,
                             row.at(i));
            painter.drawLine(QPointF(L + f[1], y + f[2] - 1.5), QPointF(L + f[1], y + f[2] + 12));
        }
        y += 28;
    }
    // Ending the painter finishes the PDF, so that work falls inside the timed call and not in a
    // destructor after it.
    return painter.end();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    GuardedApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    TempDir dir;
    int status = 0;
    std::printf("clips  layout-driven log to PDF  bare QPdfWriter  (median of %d rounds)\n", rounds);
    // The name labels the printed ratio, and editorLog picks the report class; both classes are
    // driven through ClipLayoutLog.
    const struct {
        int clips;
        bool editorLog;
        const char *name;
    } cases[] = {{500, false, "layouts-500"}, {2000, false, "layouts-2000"}, {3000, true, "editorlog3-3000"}};
    for (const auto &c : cases) {
        const int clips = c.clips;
        // Each case builds its own production, and does so before any timing, so the clips of one
        // case do not add to the next.
        ProductionBuilder b(QStringLiteral("Bench %1.korvaneqx").arg(clips));
        const Day d = makeDay(b, clips);
        const QString reportPath = dir.filePath(QStringLiteral("log-%1.pdf").arg(clips));
        const QString barePath = dir.filePath(QStringLiteral("bare-%1.pdf").arg(clips));
        std::vector<double> reportTimes, bareTimes;
        int pages = 0;
        for (int r = 0; r < rounds; ++r) {
            // One call is timed at a time, and the two passes alternate, so a slow spell of the
            // machine tends to touch both. The making of the log is inside the clock along with
            // the writing.
            reportTimes.push_back(bestOf(1, [&] {
                std::unique_ptr<ClipLayoutLog> log;
                if (c.editorLog)
                    log = std::make_unique<ReportEditorLog3>(b.production(), d.settings, d.day, 0, 1);
                else
                    log = std::make_unique<ReportEditorLogRed3>(b.production(), d.settings, d.day, 0, 1);
                const bool ok = PrintOperation::writePdf(*log, log->printInfo(), reportPath);
                pages = log->pageCount();
                return ok;
            }));
            bareTimes.push_back(bestOf(1, [&] { return writeBare(barePath, d); }));
        }
        const double report = median(reportTimes), bare = median(bareTimes);
        // A negative median is taken as a failed pass: the case prints no ratio and the exit
        // status becomes 1, but the remaining cases still run.
        if (report < 0 || bare < 0) {
            std::fprintf(stderr, "%d clips: a pass failed\n", clips);
            status = 1;
            continue;
        }
        std::printf("%5d  %10.1f ms (%d pages)  %10.1f ms\n", clips, report, pages, bare);
        printRatio(c.name, report / bare, 1.5);
        // Shows each case as soon as it is done, even when the output goes to a pipe or file and
        // would otherwise be buffered.
        std::fflush(stdout);
    }
    return status;
}
