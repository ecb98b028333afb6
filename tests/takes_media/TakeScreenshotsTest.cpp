// Pictures of the take detail windows on realistic data: the take clip editor, the roll window, a scene's
// attachments and the attachment sheet.

#include "shot_tables/TakeFixture.h"
#include "support/Screenshot.h"
#include "support/ScriptedModalRunner.h"

#include "platform/data/records/Attachment.h"
#include "platform/data/records/CameraModeType.h"
#include "platform/data/records/CameraType.h"
#include "platform/data/records/FrameRateType.h"
#include "platform/data/records/Participant.h"
#include "platform/data/records/ShotLookType.h"
#include "platform/util/Thumbnail.h"
#include "takes/AddAttachmentViewController.h"
#include "takes/AttachmentsViewController.h"
#include "takes/CameraReloadWindowController.h"
#include "takes/CompleteClipEditWindowController.h"

#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

// Returns PNG bytes of a two-coloured picture with a slanting white line. Both fills are height /
// 2 tall, so an even height is covered completely: 300 gives two halves of 150.
QByteArray picture(QSize size, QColor sky, QColor ground)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(QRect(0, 0, size.width(), size.height() / 2), sky);
    painter.fillRect(QRect(0, size.height() / 2, size.width(), size.height() / 2), ground);
    painter.setPen(Qt::white);
    painter.drawLine(0, size.height() / 2, size.width(), size.height() / 3);
    // Painting is ended before the image is encoded, so everything drawn is in the saved bytes.
    painter.end();
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

} // namespace

// One production is built up step by step and each window is pictured once its data is in place.
// The later pictures reuse the earlier records, so the order of the blocks matters.
TEST(TakeScreenshots, ClipEditorRollsAndAttachments)
{
    TakeFixture f;
    // The participant signed in here comes back from currentUser() below as the owner of two
    // attachments.
    f.b.signInFirstParticipant();
    f.scene->setSceneHeading(QStringLiteral("EXT. HARBOUR WALL - DAWN"));
    f.scene->save();
    auto aCam = f.b.insert<CameraType>([](CameraType &t) {
        t.setTitle(QStringLiteral("A"));
        // In ascending order -2 puts camera A ahead of B at -1, and both ahead of any type
        // numbered 0 or higher.
        t.setSortOrder(-2);
        t.setLineColor(QStringLiteral("#d62728"));
    });
    auto bCam = f.b.insert<CameraType>([](CameraType &t) {
        t.setTitle(QStringLiteral("B"));
        t.setSortOrder(-1);
        t.setLineColor(QStringLiteral("#1f77b4"));
    });
    auto handheld =
        f.b.insert<CameraModeType>([](CameraModeType &m) { m.setTitle(QStringLiteral("Handheld")); });
    auto wide = f.b.insert<ShotLookType>([](ShotLookType &l) {
        l.setTitle(QStringLiteral("Wide"));
        l.setSortOrder(1);
    });
    auto rate = f.b.insert<FrameRateType>([](FrameRateType &r) { r.setTitle(QStringLiteral("23.976")); });
    auto shot = f.shot(QStringLiteral("42A"));
    auto camA = f.camera(shot, aCam->cameraTypeUUID(), QStringLiteral("A"));
    camA->setCameraModeTypeUUID(handheld->cameraModeTypeUUID());
    camA->save();
    auto camB = f.camera(shot, bCam->cameraTypeUUID(), QStringLiteral("B"));
    // Camera A's setting is filled in completely because the editor is opened on one of its clips.
    // Camera B's gets only its lens text.
    auto setting = f.setting(camA, QStringLiteral("32mm Cooke S4"));
    setting->setShotLookTypeUUID(wide->shotLookTypeUUID());
    setting->setFrameRateTypeUUID(rate->frameRateTypeUUID());
    setting->setShotDescription(QStringLiteral("Handheld - Wide: Maggie along the harbour wall"));
    setting->setEditorDescription(QStringLiteral("WS Maggie walks the wall"));
    setting->setFilter(QStringLiteral("ND.6"));
    setting->setLensHeight(QStringLiteral("1.4m"));
    setting->setCharacterDistance(QStringLiteral("6m"));
    setting->save();
    auto settingB = f.setting(camB, QStringLiteral("85mm"));
    auto a014 = f.roll(aCam->cameraTypeUUID(), QStringLiteral("A014"));
    auto b009 = f.roll(bCam->cameraTypeUUID(), QStringLiteral("B009"));
    RecordList<CompleteClip> rows;
    // The take number is also the last digit of the minute, so takes 1 to 3 run from 06:41 to
    // 06:43. It has to stay a single digit: 10 would give "06:410".
    for (int n = 1; n <= 3; ++n) {
        auto take = f.b.addTake(shot, n, QStringLiteral("03/09/2026 06:4%1:00").arg(n));
        // Both cameras get the same figure for a take: 47, 54 and 61 for takes 1, 2 and 3.
        rows << f.clip(shot, take, camA, setting, 40 + 7 * n, a014);
        // rows.back() is camera A's clip only until camera B's is appended at the end of the loop
        // body, so all these fields must be set before that.
        rows.back()->clip->setSoundRoll(QStringLiteral("SR12"));
        rows.back()->clip->setStartDateTime(QStringLiteral("03/09/2026 06:4%1:05").arg(n));
        rows.back()->clip->setEndDateTime(QStringLiteral("03/09/2026 06:4%1:52").arg(n));
        rows.back()->clip->setTimecodeIn(QStringLiteral("06:4%1:05:00").arg(n));
        rows.back()->clip->setTimecodeOut(QStringLiteral("06:4%1:52:12").arg(n));
        rows.back()->clip->setClipNumber(QString::number(100 + n));
        // Take 2 is the circled one and carries the select comment, while take 3 carries the
        // technical one, so the rows differ visibly.
        rows.back()->clip->setClipStatus(n == 2 ? QStringLiteral("Circle") : QStringLiteral("Active"));
        rows.back()->clip->setSelectComments(n == 2 ? QStringLiteral("Best for performance") : QString());
        rows.back()->clip->setTechnicalComments(n == 3 ? QStringLiteral("Soft at the end") : QString());
        rows.back()->clip->setTakeComplete(true);
        rows.back()->clip->save();
        // Camera B's clip keeps what the fixture gave it. Appending it here makes the list
        // alternate A, B for each take.
        rows << f.clip(shot, take, camB, settingB, 40 + 7 * n, b009);
    }
    // Set before the windows are built, because the default applies to QLocale objects created
    // afterwards. Dates and numbers then look the same whatever the machine's own locale is.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    // The list holds A1, B1, A2, B2, A3, B3, so index 2 is camera A's clip of take 2, the circled
    // one with all its fields filled in.
    CompleteClipEditWindowController editor(QStringLiteral("CompleteClipEditWindowController"),
                                            f.b.production(), rows.at(2), rows);
    EXPECT_FALSE(
        saveScreenshot(editor.window(), QStringLiteral("CompleteClipEditWindowController")).isEmpty());

    // The value comes first and the key second. It is the same sound roll as on the clips, and it
    // is stored before the reload window is constructed.
    f.production()->setSettingValueForKey(QStringLiteral("SR12"), QStringLiteral("KORVANELastSoundRoll"));
    CameraReloadWindowController reload(QStringLiteral("CameraReloadWindowController"), nullptr,
                                        f.b.production());
    reload.window()->resize(720, 360);
    EXPECT_FALSE(saveScreenshot(reload.window(), QStringLiteral("CameraReloadWindowController")).isEmpty());

    // A scene's attachments: a plan, a reference still, a private note.
    auto user = f.b.production()->currentUser();
    // A second participant, so that the attachments don't all have the same owner.
    auto crew = f.b.insert<Participant>([](Participant &p) {
        p.setFirstName(QStringLiteral("Jonas"));
        p.setLastName(QStringLiteral("Berg"));
    });
    // The order of these entries counts: the sheet at the end takes the third attachment in the
    // list, which requires all three to be listed.
    const struct {
        const char *description, *file;
        QByteArray data;
        std::shared_ptr<Participant> by;
        bool isPrivate;
    } files[] = {
        {"Harbour wall plan, camera positions", "wall-plan.png",
         picture({400, 300}, QColor(220, 225, 230), QColor(90, 110, 140)), user, false},
        {"Dawn reference from the recce, 06:40", "recce.jpg",
         picture({400, 260}, QColor(245, 180, 120), QColor(60, 70, 90)), crew, false},
        {"Continuity: Maggie's scarf knotted left, coat open two buttons", "scarf.rtf",
         ProductionAttachments::rtfFromPlainText(QStringLiteral("Scarf knotted left")).toUtf8(), user, true},
    };
    for (const auto &file : files)
        f.b.insert<Attachment>([&](Attachment &a) {
            // The scene's UUID ties the attachment to the scene that the list is given below.
            a.setEntityUUID(f.scene->sceneUUID());
            a.setAttachmentDescription(QString::fromLatin1(file.description));
            a.setFileName(QString::fromLatin1(file.file));
            a.setAttachmentData(file.data);
            // The thumbnail is made from the same bytes and file name that the record stores. The
            // third entry passes RTF text here instead of a picture.
            a.setThumbnailData(thumbnailFromData(file.data, QString::fromLatin1(file.file)));
            a.setAttachmentOwnerUUID(file.by->participantUUID());
            a.setPrivateFlag(file.isPrivate);
        });
    AttachmentsViewController list;
    // The production and the size are in place before the scene is set, and the row is selected
    // last, once there are rows to select.
    list.setProduction(f.b.production());
    list.view()->resize(460, 260);
    list.setScene(f.scene);
    list.tvAttachments->selectRow(0);
    EXPECT_FALSE(saveScreenshot(list.view(), QStringLiteral("AttachmentsViewController")).isEmpty());

    AddAttachmentViewController sheet;
    // The sheet shows a record taken from the list controller, so the list must have been given
    // its scene first.
    sheet.setAttachment(list.attachments().at(2));
    sheet.view()->resize(460, 150);
    EXPECT_FALSE(saveScreenshot(sheet.view(), QStringLiteral("AddAttachmentViewController")).isEmpty());
}
