#pragma once

#include "app_windows/WindowsFixture.h"

#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraSetting.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/Take.h"
#include "platform/data/records/TakeCameraSetting.h"
#include "platform/data/records/TakePhoto.h"
#include "takes/RepPhotosWindowController.h"
#include "takes/TakePhotoFolders.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

// Productions with scenes, slates and takes whose clips carry a status, take folders holding real JPEG
// stills, and representative-photo records, for the photo windows and the shot window's stills.
class PhotosTest : public WindowsTest {
protected:
    // The take folders go under this test's own folder: the master data folder is where the user defaults
    // say the master database lies.
    void SetUp() override
    {
        WindowsTest::SetUp();
        QDir().mkpath(dir.filePath(QStringLiteral("Master Data")));
        UserDefaults::standard().setString(dir.filePath(QStringLiteral("Master Data/Master.korvanemd")),
                                           MasterData::fileLocationDefaultsKey());
        ASSERT_EQ(controller->masterDataFolder(), dir.filePath(QStringLiteral("Master Data")));
    }

    // A still of that size: a coloured ground with a darker band, so pictures of one take differ.
    static QImage still(int width, int height, QColor color)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(color);
        QPainter painter(&image);
        painter.fillRect(QRect(0, height / 3, width, height / 3), color.darker(160));
        painter.setPen(Qt::white);
        painter.drawLine(0, 0, width - 1, height - 1);
        return image;
    }
    static QByteArray jpegOf(const QImage &image)
    {
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG");
        return data;
    }

    QString masterFolder() const { return controller->masterDataFolder(); }
    QString takeFolder(Production &production, const std::shared_ptr<Shot> &shot, qint64 takeNumber) const
    {
        return TakePhotoFolders::takeFolder(
            TakePhotoFolders::productionFolder(masterFolder(), production.title()), shot->slates(),
            takeNumber);
    }
    // Writes a still into the take's folder (made when missing) and dates it `age` seconds back.
    QString writeStill(Production &production, const std::shared_ptr<Shot> &shot, qint64 takeNumber,
                       const QString &name, const QImage &image, int age = 0)
    {
        const QString folder = takeFolder(production, shot, takeNumber);
        EXPECT_TRUE(QDir().mkpath(folder));
        const QString path = folder + QLatin1Char('/') + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(jpegOf(image));
        file.close();
        if (age) {
            EXPECT_TRUE(file.open(QIODevice::ReadWrite));
            file.setFileTime(QDateTime::currentDateTime().addSecs(-age), QFileDevice::FileModificationTime);
        }
        return path;
    }

    // One camera's complete clip of the take, with that status.
    static std::shared_ptr<Clip> addClip(ProductionBuilder &b, const std::shared_ptr<Shot> &shot,
                                         const std::shared_ptr<Take> &take, const QString &status)
    {
        const auto cameraType = b.addCameraType(QStringLiteral("A"), 1);
        auto camera = b.insert<Camera>([&](Camera &c) {
            c.setShotUUID(shot->shotUUID());
            c.setCameraTypeUUID(cameraType->cameraTypeUUID());
            c.setCameraTypeTitle(QStringLiteral("A"));
        });
        auto setting =
            b.insert<CameraSetting>([&](CameraSetting &s) { s.setCameraUUID(camera->cameraUUID()); });
        auto link = b.insert<TakeCameraSetting>([&](TakeCameraSetting &l) {
            l.setTakeUUID(take->takeUUID());
            l.setCameraSettingUUID(setting->cameraSettingUUID());
        });
        return b.insert<Clip>([&](Clip &c) {
            c.setTakeUUID(take->takeUUID());
            c.setCameraUUID(camera->cameraUUID());
            c.setTakeCameraSettingUUID(link->takeCameraSettingUUID());
            c.setClipStatus(status);
            c.setTakeComplete(true);
            c.setStartDateTime(take->startDateTime());
        });
    }
    static std::shared_ptr<TakePhoto> addRepPhoto(ProductionBuilder &b, const std::shared_ptr<Take> &take,
                                                  const QString &fileName, const QImage &image)
    {
        return b.insert<TakePhoto>([&](TakePhoto &p) {
            p.setTakeUUID(take->takeUUID());
            p.setFileName(fileName);
            p.setPhoto(jpegOf(RepPhotosWindowController::reducedToWidth(image, 432)));
        });
    }

    // The photo windows the document holds, in the order they opened.
    static QList<RepPhotosWindowController *> photoWindows(Document *document)
    {
        QList<RepPhotosWindowController *> found;
        for (WindowController *c : document->windowControllers())
            if (auto *w = dynamic_cast<RepPhotosWindowController *>(c))
                found << w;
        return found;
    }
    static QStringList repFileNames(const RepPhotosWindowController &w)
    {
        QStringList names;
        for (const auto &p : w.repPhotos())
            names << p->fileName();
        return names;
    }
    static QStringList otherFileNames(const RepPhotosWindowController &w)
    {
        QStringList names;
        for (const auto &p : w.allPhotos())
            names << QFileInfo(p.fileName).fileName();
        return names;
    }
};
