// Times the day's package of a busy day (3,000 clips, 20 script pages) into a folder: the editor's log, the
// timecode log, the progress report, the facing pages with the lined script, the editor-log and SIM MetaBanq
// XML, the clip-bin text and the backup copy, as the package makes them, and with them the day's Technicolor
// XML and editor-log CSV as their menu items write them. In the same run the baseline does the least
// the same files need: every word of each PDF drawn at its place by a bare QPdfWriter pass (in bold where the
// package prints it bold) with the PDF's rules, frames, circles and shading, the XML's values
// written again through QXmlStreamWriter, and the texts and the copy written as plain bytes. One round of
// each to warm up (the baseline's words are read back, untimed, from the first package's files), then the
// rounds in turn, so that a change in the machine's load weighs on both alike. Prints "median package ms",
// "bare package ms" and "ratio package X" (the median of the rounds' ratios). Usage: bench_daily_package
// [rounds]   (5 rounds by default)

#include "BenchBarePdf.h"
#include "BenchPairs.h"
#include "BenchTiming.h"
#include "dailies/DailyExports.h"
#include "dailies/DailyReportPackage.h"
#include "platform/data/Constants.h"
#include "platform/data/Records.h"
#include "support/PdfText.h"
#include "support/ProductionBuilder.h"
#include "ui/GuardedApplication.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cstdio>

namespace {

struct Fixture {
    ProductionBuilder made{QStringLiteral("Bench Day.korvaneqx")};
    std::shared_ptr<StripBoardDay> day;

    Fixture()
    {
        Production &p = *made.production();
        p.setSettingValueForKey(QStringLiteral("LETTER"), QXPaperSize);
        made.signInFirstParticipant();
        made.db()->exec(QStringLiteral("BEGIN"));
        auto typeA = made.addCameraType(QStringLiteral("A"), 1);
        auto typeB = made.addCameraType(QStringLiteral("B"), 2);
        day = made.addShootDay(1);
        auto rollA = made.insert<CameraRoll>([&](CameraRoll &r) { r.setRollNumber(QStringLiteral("A001")); });
        auto rollB = made.insert<CameraRoll>([&](CameraRoll &r) { r.setRollNumber(QStringLiteral("B001")); });
        int clips = 0;
        for (int page = 1; page <= 20; ++page) {
            auto scene = made.addScene(QString::number(page));
            scene->setScriptPageNumber(QString::number(page));
            scene->save();
            made.addScriptPart(scene, 1, QStringLiteral("INT. HARBOUR OFFICE - NIGHT"));
            for (int line = 0; line < 12; ++line)
                made.addScriptPart(scene, 2,
                                   QStringLiteral("The lamp swings over the charts while the harbour "
                                                  "master counts the boats coming in."));
            for (int s = 0; s < 15; ++s) {
                auto shot = made.addShot(scene, day, QStringLiteral("%1%2").arg(page).arg(QChar(u'A' + s)));
                QList<std::shared_ptr<Camera>> cameras;
                for (const auto &type : {typeA, typeB})
                    cameras << made.insert<Camera>([&](Camera &c) {
                        c.setShotUUID(shot->shotUUID());
                        c.setCameraTypeUUID(type->cameraTypeUUID());
                        c.setCameraTypeTitle(type->title());
                    });
                for (int t = 1; t <= 5; ++t) {
                    auto take = made.addTake(shot, t,
                                             QStringLiteral("01/05/2026 %1:%2:00")
                                                 .arg(8 + (page * 15 + s) / 60, 2, 10, QLatin1Char('0'))
                                                 .arg((page * 15 + s) % 60, 2, 10, QLatin1Char('0')));
                    for (const auto &camera : std::as_const(cameras)) {
                        auto setting = made.insert<CameraSetting>([&](CameraSetting &cs) {
                            cs.setCameraUUID(camera->cameraUUID());
                            cs.setShotDescription(QStringLiteral("MS of the harbour master, dolly left"));
                            cs.setLens(QStringLiteral("50mm"));
                        });
                        auto link = made.insert<TakeCameraSetting>([&](TakeCameraSetting &l) {
                            l.setTakeUUID(take->takeUUID());
                            l.setCameraSettingUUID(setting->cameraSettingUUID());
                        });
                        made.insert<Clip>([&](Clip &c) {
                            c.setTakeUUID(take->takeUUID());
                            c.setCameraUUID(camera->cameraUUID());
                            c.setTakeCameraSettingUUID(link->takeCameraSettingUUID());
                            c.setClipStatus(t == 5 ? QStringLiteral("Circle") : QStringLiteral("Active"));
                            c.setRecordedTime(30 + t * 11);
                            c.setSoundRoll(QStringLiteral("S01"));
                            c.setSelectComments(QStringLiteral("Good, \"clean\" <&> take\nplane at the end"));
                            c.setTakeComplete(true);
                            c.setCameraRollUUID(camera->cameraTypeUUID() == typeA->cameraTypeUUID()
                                                    ? rollA->cameraRollUUID()
                                                    : rollB->cameraRollUUID());
                            c.setStartDateTime(take->startDateTime());
                            c.setTimecodeIn(QStringLiteral("01:00:00:00"));
                            c.setTimecodeOut(QStringLiteral("01:00:41:00"));
                        });
                        ++clips;
                    }
                }
            }
        }
        made.db()->exec(QStringLiteral("COMMIT"));
        for (const char *key :
             {"KORVANEDREditorLogOrderShotFlag", "KORVANEDRTimeCodeOrderShotFlag",
              "KORVANEDRProgressReportFlag", "KORVANEDRFacingLinedScriptFlag", "KORVANEDREditorLogXMLFlag",
              "KORVANEDRSIMMMetaBanqFlag", "KORVANEDRClipBinFileFlag", "KORVANEDRBackupFileFlag"})
            p.setSettingValueForKey(QStringLiteral("1"), QString::fromLatin1(key));
        std::printf("fixture: one day, %d clips, 20 script pages\n", clips);
    }
};

// The elements of an XML file: name and text, in order (a name with an empty text opens or closes a group).
QList<std::pair<QString, QString>> xmlValues(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    QXmlStreamReader reader(&file);
    QList<std::pair<QString, QString>> values;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement())
            values.append({reader.name().toString(), QString()});
        else if (reader.isCharacters() && !reader.isWhitespace() && !values.isEmpty())
            values.last().second = reader.text().toString();
    }
    return values;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    GuardedApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    Fixture fixture;
    DailyReportPackage::Day day{fixture.made.production(), fixture.day, fixture.made.path(), {}};
    const QString out = fixture.made.folder() + QStringLiteral("/package");
    const QString bareFolder = out + QStringLiteral("-bare");
    QDir().mkpath(bareFolder);
    // Each package run makes a folder of its own and writes into it, as the package's e-mail run does, so
    // that no round pays for clearing the last one's files.
    int run = 0;
    DailyReportPackage::Result result;
    auto package = [&] {
        const QString folder = out + QStringLiteral("/%1").arg(run++);
        QDir().mkpath(folder);
        result = DailyReportPackage::produce(day, folder);
        // The day's other exports, as their menu items write them.
        Production &p = *fixture.made.production();
        RecordList<CompleteClip> clips;
        DailyExports::retainDayClips(p, clips, fixture.day->stripBoardDayUUID());
        const QString technicolor = folder + QStringLiteral("/Technicolor.xml");
        DailyExports::writeTechnicolorXmlFile(p, clips, technicolor);
        const QString csv = folder + QStringLiteral("/Editor Log.csv");
        DailyExports::writeFile(csv, DailyExports::editorLogCsv(p, clips).toUtf8());
        p.releaseCompleteClipsAlsoDeleting(clips, false);
        result.files << technicolor << csv;
        if (!result.failures.isEmpty()) {
            std::printf("failed: %s\n", qPrintable(result.failures.join(QStringLiteral("; "))));
            return false;
        }
        return true;
    };
    // What the baseline writes, read once from the first package's own files, in its warm-up round (untimed).
    QList<PdfText> pdfs;
    QList<BoldWords> bolds;
    QList<PageDrawings> drawings;
    QList<QList<std::pair<QString, QString>>> xmls;
    QList<QByteArray> plain;
    bool read = false;
    auto readPackage = [&] {
        for (const QString &path : std::as_const(result.files)) {
            if (path.endsWith(QLatin1String(".pdf"))) {
                pdfs << PdfText::load(path);
                bolds << boldWordsOf(pdfs.last(), path);
                drawings << drawingOfPages(path);
            } else if (path.endsWith(QLatin1String(".xml")))
                xmls << xmlValues(path);
            else {
                QFile file(path);
                file.open(QIODevice::ReadOnly);
                plain << file.readAll();
            }
        }
        int pages = 0;
        for (const PdfText &pdf : std::as_const(pdfs))
            pages += pdf.pageCount();
        std::printf("files %lld, pdf pages %d\n", static_cast<long long>(result.files.size()), pages);
        read = true;
    };
    auto bare = [&] {
        if (!read)
            readPackage();
        int n = 0;
        for (qsizetype i = 0; i < pdfs.size(); ++i)
            writeBare(pdfs.at(i), bareFolder + QStringLiteral("/%1.pdf").arg(n++),
                      QStringLiteral("Helvetica"), 10, {}, bolds.at(i), drawings.at(i));
        for (const auto &values : std::as_const(xmls)) {
            QFile file(bareFolder + QStringLiteral("/%1.xml").arg(n++));
            file.open(QIODevice::WriteOnly);
            QXmlStreamWriter xml(&file);
            xml.writeStartDocument();
            xml.writeStartElement(QStringLiteral("root"));
            for (const auto &[name, text] : values)
                xml.writeTextElement(name, text);
            xml.writeEndDocument();
        }
        for (const QByteArray &bytes : std::as_const(plain)) {
            QFile file(bareFolder + QStringLiteral("/%1.bin").arg(n++));
            file.open(QIODevice::WriteOnly);
            file.write(bytes);
        }
        return true;
    };
    const BenchPairs pairs = interleaved(rounds, package, bare);
    if (!pairs.ok)
        return 1;
    std::printf("median package %.1f ms\nbare package %.1f ms\n", median(pairs.window), median(pairs.raw));
    printRatio("package", median(pairs.ratio), 1.5);
    return 0;
}
