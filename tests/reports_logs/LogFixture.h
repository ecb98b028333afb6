#pragma once

#include "platform/appkit/ReportView.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraRoll.h"
#include "platform/data/records/CameraSetting.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/Note.h"
#include "platform/data/records/StripBoardDayNote.h"
#include "platform/data/records/TakeCameraSetting.h"
#include "platform/data/records/TakePhoto.h"
#include "reports/ReportPrintPath.h"
#include "support/DatabaseDump.h"
#include "support/PdfText.h"
#include "support/ProductionBuilder.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

// What a logged clip carries.
struct LogClip {
    QString status = QStringLiteral("Active");
    double recordedTime = 65;
    QString soundRoll = QStringLiteral("7");
    QString description;
    QString comments;
    QString lens;
    bool vfx = false;
    bool complete = true;
    std::shared_ptr<CameraRoll> roll;
};

// A production file with shots, cameras and clips logged on set, and the log reports written to PDF files
// in its folder and read back.
class LogReportTest : public ::testing::Test {
protected:
    std::shared_ptr<Camera> addCamera(const std::shared_ptr<Shot> &shot,
                                      const QString &title = QStringLiteral("A"),
                                      const QString &setupUUID = QString(),
                                      const std::shared_ptr<CameraType> &type = nullptr)
    {
        return made.insert<Camera>([&](Camera &c) {
            c.setShotUUID(shot->shotUUID());
            c.setCameraTypeTitle(title);
            c.setSetupUUID(setupUUID);
            c.setCameraTypeUUID(type ? type->cameraTypeUUID() : QString());
        });
    }
    std::shared_ptr<CameraRoll> addRoll(const QString &number, const QString &cameraTypeUUID = QString())
    {
        return made.insert<CameraRoll>([&](CameraRoll &r) {
            r.setRollNumber(number);
            r.setCameraTypeUUID(cameraTypeUUID);
        });
    }
    std::shared_ptr<Clip> addClip(const std::shared_ptr<Take> &take, const std::shared_ptr<Camera> &camera,
                                  const LogClip &fields = {})
    {
        auto setting = made.insert<CameraSetting>([&](CameraSetting &s) {
            s.setCameraUUID(camera->cameraUUID());
            s.setEditorDescription(fields.description);
            s.setLens(fields.lens);
            s.setVFXFlag(fields.vfx);
        });
        auto link = made.insert<TakeCameraSetting>([&](TakeCameraSetting &l) {
            l.setTakeUUID(take->takeUUID());
            l.setCameraSettingUUID(setting->cameraSettingUUID());
        });
        return made.insert<Clip>([&](Clip &c) {
            c.setTakeUUID(take->takeUUID());
            c.setCameraUUID(camera->cameraUUID());
            c.setTakeCameraSettingUUID(link->takeCameraSettingUUID());
            c.setClipStatus(fields.status);
            c.setRecordedTime(fields.recordedTime);
            c.setSoundRoll(fields.soundRoll);
            c.setSelectComments(fields.comments);
            c.setTakeComplete(fields.complete);
            c.setCameraRollUUID(fields.roll ? fields.roll->cameraRollUUID() : QString());
            c.setStartDateTime(take->startDateTime());
        });
    }
    // An editor note of the day (kind 2).
    std::shared_ptr<Note> addDayNote(const std::shared_ptr<StripBoardDay> &day, const QString &text,
                                     bool isPrivate = false, qint64 order = 1)
    {
        auto note = made.insert<Note>([&](Note &n) {
            n.setNote(text);
            n.setPrivateFlag(isPrivate);
        });
        made.insert<StripBoardDayNote>([&](StripBoardDayNote &link) {
            link.setStripBoardDayUUID(day->stripBoardDayUUID());
            link.setNoteUUID(note->noteUUID());
            link.setStripBoardNoteType(2);
            link.setSortOrder(order);
        });
        return note;
    }
    // `count` photos of the take, each a picture of that colour.
    void addPhotos(const std::shared_ptr<Take> &take, int count, const QColor &colour = Qt::darkCyan)
    {
        QImage image(160, 120, QImage::Format_RGB32);
        image.fill(colour);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG");
        for (int i = 0; i < count; ++i)
            made.insert<TakePhoto>([&](TakePhoto &photo) {
                photo.setTakeUUID(take->takeUUID());
                photo.setPhoto(bytes);
            });
    }
    PrintInfo setUp(const QString &name, ReportMargins margins = {20, 10, 45, 35})
    {
        return ReportPrintPath::fileSetUp(*made.production(), margins,
                                          made.folder() + QLatin1Char('/') + name);
    }
    PdfText write(ReportView &report)
    {
        ReportPrintPath::writeFile(report, report.printInfo(), QStringLiteral("log"));
        PdfText pdf = PdfText::load(report.printInfo().savingPath());
        EXPECT_TRUE(pdf.isValid()) << pdf.error().toStdString();
        for (int page = 0; page < pdf.pageCount(); ++page)
            EXPECT_TRUE(
                pdf.page(page).findPhrase(QStringLiteral("Page %1 of %2").arg(page + 1).arg(pdf.pageCount())))
                << "page " << page + 1;
        return pdf;
    }
    // Page `page` of `report` drawn on its own, or after the pages before it, as an image of a letter page:
    // a page drawn alone must be the page printed.
    static QImage drawnPage(ReportView &report, int page, bool afterThePagesBefore)
    {
        QImage image(612, 792, QImage::Format_RGB32);
        for (int before = afterThePagesBefore ? 0 : page; before <= page; ++before) {
            image.fill(Qt::white);
            QPainter painter(&image);
            report.drawPage(painter, before);
        }
        return image;
    }
    // A shot of a 40-character slate whose second of three takes carries a 3,000-character comment, and a
    // 600-word note of the day: what a daily log must print whole.
    struct LongTexts {
        QString slate;
        QStringList comment;
        QStringList note;
    };
    LongTexts addLongTexts(const std::shared_ptr<Scene> &scene, const std::shared_ptr<StripBoardDay> &day)
    {
        LongTexts texts;
        texts.slate = QStringLiteral("S") + QString(39, QLatin1Char('7'));
        for (int i = 0; texts.comment.join(QLatin1Char(' ')).size() < 3000; ++i)
            texts.comment << QStringLiteral("c%1").arg(i);
        for (int i = 0; i < 600; ++i)
            texts.note << QStringLiteral("n%1").arg(i);
        auto shot = made.addShot(scene, day, texts.slate);
        auto camera = addCamera(shot);
        for (int take = 1; take <= 3; ++take)
            addClip(made.addTake(shot, take), camera,
                    {.comments = take == 2 ? texts.comment.join(QLatin1Char(' ')) : QStringLiteral("fine")});
        addDayNote(day, texts.note.join(QLatin1Char(' ')));
        return texts;
    }
    // Every word of the long texts read back from the report, and none of them in the footer of a letter
    // page with a bottom margin of 10.
    static void expectPrintedWhole(const PdfText &pdf, const LongTexts &texts)
    {
        QString all;
        for (const PdfPage &page : pdf.pages())
            all += page.wordsJoined() + QLatin1Char(' ');
        const QStringList read = all.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QStringList *words : {&texts.comment, &texts.note})
            for (const QString &word : *words)
                EXPECT_TRUE(read.contains(word)) << word.toStdString();
        EXPECT_TRUE(all.remove(QLatin1Char(' ')).contains(texts.slate));
        for (const PdfPage &page : pdf.pages())
            for (const PdfWord &word : page.words)
                if (word.text.startsWith(QLatin1Char('n')) || word.text.startsWith(QLatin1Char('c'))) {
                    EXPECT_LT(word.box.bottom(), 792 - 10 - 30 + 1) << word.text.toStdString();
                }
    }
    // Every row of every table, and the change log, as text: what a report must leave as it found it.
    QString everything() { return everyRowOf(*made.db()); }

    ProductionBuilder made{QStringLiteral("Night Shift.korvaneqx")};
};
