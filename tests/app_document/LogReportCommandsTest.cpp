// The production's log report commands, chosen from the Reports menu: the editor's log by scene of the
// episode in use, printed through the print panel on the production's paper with the log's margins.

#include "app/AppController.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraSetting.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/ShotScene.h"
#include "platform/data/records/Take.h"
#include "platform/data/records/TakeCameraSetting.h"
#include "support/DocumentFixture.h"
#include "support/PdfText.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>

namespace {

QAction *reportsItem(QMenuBar *bar, const QString &text)
{
    QList<QMenu *> menus;
    for (QAction *top : bar->actions())
        if (top->menu())
            menus << top->menu();
    while (!menus.isEmpty()) {
        QMenu *menu = menus.takeFirst();
        for (QAction *action : menu->actions()) {
            if (action->menu())
                menus << action->menu();
            else if (action->text() == text)
                return action;
        }
    }
    return nullptr;
}

template <class T, class Fill> std::shared_ptr<T> add(Production &production, Fill fill)
{
    auto record = std::make_shared<T>();
    fill(*record);
    record->insertIntoDatabase(production.database(), true);
    return record;
}

} // namespace

// Two scenes whose shot covers both list its clip once, under the first scene; the job runs on the
// production's letter paper with a 45-point left margin, which the shared set-up keeps afterwards.
TEST_F(DocumentTest, EditorsLogBySceneFromTheReportsMenu)
{
    AppController controller;
    AppServices::setShared(&app);
    DocumentController &documents = DocumentController::sharedDocumentController();
    documents.installInApplication(&controller);
    Document *document = newProduction(dir.filePath(QStringLiteral("Night Shift.korvaneqx")));
    ASSERT_NE(document, nullptr);
    Production &production = *document->currentProduction();
    production.setSettingValueForKey(QStringLiteral("LETTER"), QXPaperSize);
    const QString episode = production.episodes().front()->episodeUUID();
    UserDefaults::standard().setString(
        episode, QStringLiteral("QXLastSelectedEpisode%1").arg(production.productionUUID()));
    auto scene = [&](const QString &number, qint64 order) {
        return add<Scene>(production, [&](Scene &s) {
            s.setEpisodeUUID(episode);
            s.setSceneNumber(number);
            s.setSortOrder(order);
            s.setCurrentVersionFlag(true);
            s.setIncludedFlag(true);
        });
    };
    auto first = scene(QStringLiteral("7"), 1);
    auto second = scene(QStringLiteral("8"), 2);
    auto shot = add<Shot>(production, [&](Shot &s) {
        s.setEpisodeUUID(episode);
        s.setSceneUUID(first->sceneUUID());
        s.setSlates(QStringLiteral("31"));
        s.setShotType(QStringLiteral("Regular"));
    });
    for (const auto &covered : {first, second})
        add<ShotScene>(production, [&](ShotScene &link) {
            link.setShotUUID(shot->shotUUID());
            link.setSceneUUID(covered->sceneUUID());
        });
    auto camera = add<Camera>(production, [&](Camera &c) {
        c.setShotUUID(shot->shotUUID());
        c.setCameraTypeTitle(QStringLiteral("A"));
    });
    auto take = add<Take>(production, [&](Take &t) {
        t.setShotUUID(shot->shotUUID());
        t.setTakeNumber(1);
        t.setDisplayTakeNumber(QStringLiteral("1"));
    });
    auto setting = add<CameraSetting>(production, [&](CameraSetting &s) {
        s.setCameraUUID(camera->cameraUUID());
        s.setEditorDescription(QStringLiteral("Both doors open"));
    });
    auto link = add<TakeCameraSetting>(production, [&](TakeCameraSetting &l) {
        l.setTakeUUID(take->takeUUID());
        l.setCameraSettingUUID(setting->cameraSettingUUID());
    });
    add<Clip>(production, [&](Clip &c) {
        c.setTakeUUID(take->takeUUID());
        c.setCameraUUID(camera->cameraUUID());
        c.setTakeCameraSettingUUID(link->takeCameraSettingUUID());
        c.setClipStatus(QStringLiteral("Circle"));
        c.setTakeComplete(true);
    });

    const QString path = dir.filePath(QStringLiteral("by scene.pdf"));
    QMarginsF margins;
    runner().reset();
    runner().answerWith([&](const ModalRequest &request) {
        auto *printer = request.extra.value(QStringLiteral("printer")).value<QPrinter *>();
        if (!printer)
            return 0;
        const PrintInfo &shared = PrintInfo::shared();
        margins =
            QMarginsF(shared.leftMargin(), shared.topMargin(), shared.rightMargin(), shared.bottomMargin());
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
        return 1;
    });
    QAction *item = reportsItem(controller.mainMenu(), QStringLiteral("Editor's Log by Scene..."));
    ASSERT_NE(item, nullptr);
    item->trigger();
    EXPECT_EQ(margins, QMarginsF(45, 20, 35, 10));
    EXPECT_EQ(PrintInfo::shared().leftMargin(), 45);
    EXPECT_EQ(PrintInfo::shared().paperSize(), QSizeF(612, 792));
    const PdfText pdf = PdfText::load(path);
    ASSERT_TRUE(pdf.isValid()) << pdf.error().toStdString();
    ASSERT_EQ(pdf.pageCount(), 1);
    const PdfPage page = pdf.page(0);
    EXPECT_TRUE(page.findPhrase(QStringLiteral("EDITOR'S LOG BY SCENE")));
    EXPECT_TRUE(page.findPhrase(QStringLiteral("Page 1 of 1")));
    EXPECT_EQ(page.findAllWords(QStringLiteral("31")).size(), 1) << page.wordsJoined().toStdString();
    EXPECT_TRUE(page.findPhrase(QStringLiteral("Both doors open")));
    EXPECT_FALSE(page.findWord(QStringLiteral("SU"))) << "no setup column by scene";
    documents.installInApplication(nullptr);
}
