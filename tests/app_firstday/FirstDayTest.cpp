// A script supervisor's first day, walked as a user walks it on a real X display: an account, a new
// production and its file owner, a screenplay PDF imported through the revisions window, the scene list read
// against the screenplay, a shoot day, Start Shooting, a scene and a camera on the slate, three takes rolled
// and cut with their after-take notes and a circle, the scene credited to the day, and the editor's log
// printed and read back. Every window is reached through a menu item or a button, and each is grabbed from
// the X server on the way to see that it is drawn.

#include "app_firstday/FirstDayFixture.h"

#include "app/AppController.h"
#include "app/Document.h"
#include "app/DocumentController.h"
#include "app/MainWindow.h"
#include "breakdown/CharactersViewController.h"
#include "breakdown/CharactersWindowController.h"
#include "cloud/ScheduleSystemLoginViewController.h"
#include "lining/CameraLineViewController.h"
#include "lining/ScriptTextView.h"
#include "lining/ShotScriptViewController.h"
#include "platform/appkit/Localized.h"
#include "platform/data/Production.h"
#include "platform/data/records/CameraLine.h"
#include "platform/data/records/CameraLinePart.h"
#include "platform/data/records/CompleteClip.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/SceneCredited.h"
#include "platform/util/StringCipher.h"
#include "platform/util/StringUtil.h"
#include "script/ScriptRevisionsWindowController.h"
#include "shootdays/ShootDayClipRowsModel.h"
#include "shootdays/ShootDaysViewController.h"
#include "shot/ShotWindowController.h"
#include "support/PdfText.h"
#include "support/Screenshot.h"

#include <QAbstractItemModel>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>
#include <iostream>
#include <poppler/qt6/poppler-qt6.h>

namespace {

template <typename T> T *child(const ModalRequest &request, const char *name)
{
    return request.widget ? request.widget->findChild<T *>(QString::fromLatin1(name)) : nullptr;
}

int clickAndGiveResult(const ModalRequest &request, const char *button)
{
    auto *dialog = qobject_cast<QDialog *>(request.widget);
    if (!dialog)
        return 0;
    dialog->setResult(-1);
    auto *b = child<QPushButton>(request, button);
    EXPECT_NE(b, nullptr) << button;
    if (b)
        QTest::mouseClick(b, Qt::LeftButton);
    return dialog->result();
}

// A dialog as the user sees it: shown modally on the X display, drawn, wholly on the screen's available area
// and without a menu bar of its own.
void showAndCheck(const ModalRequest &request, const QString &name)
{
    auto *dialog = qobject_cast<QDialog *>(request.widget);
    ASSERT_NE(dialog, nullptr) << name.toStdString();
    dialog->setWindowModality(Qt::ApplicationModal);
    const QImage picture = grabFromScreen(dialog);
    EXPECT_FALSE(isSingleColour(picture)) << name.toStdString() << " is a single colour";
    const QRect area = dialog->screen()->availableGeometry();
    EXPECT_TRUE(area.contains(dialog->frameGeometry()))
        << name.toStdString() << " stands off the screen's available area";
    EXPECT_EQ(dialog->findChild<QMenuBar *>(), nullptr) << name.toStdString() << " carries a menu bar";
}

// Clicks the tab of `tabs` whose page has that name, as the user clicks its title.
// Clicks `button` and chooses the item `itemText` of the menu it pops up; false when there was none.
bool chooseFromButtonMenu(QPushButton *button, const QString &itemText)
{
    bool chosen = false;
    QTimer::singleShot(300, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *a : menu->actions())
            if (a->text() == itemText) {
                chosen = true;
                menu->setActiveAction(a);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
        menu->close();
    });
    QTest::mouseClick(button, Qt::LeftButton);
    return chosen;
}

// The longest run of rows, in points, where the column at x (points) of `page` is not white.
int longestStrokeInColumn(const QImage &page, qreal x)
{
    int longest = 0;
    int run = 0;
    for (int row = 0; row < page.height(); ++row) {
        const QColor c = page.pixelColor(int(x * page.width() / 612.0), row);
        run = c.lightness() < 200 ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest * 612 / page.width();
}

// Scene window > Reports > "Facing and Lined Script for Scene <number>": the page set-up is accepted, the PDF
// is handed to the desktop, and a lined page of it carries a camera line down one of its columns.
void printLinedScriptOfScene(QWidget *sceneWindow, const QString &number)
{
    ScriptedModalRunner &modal = ScriptedModalRunner::instance();
    modal.answerWith([](const ModalRequest &) { return int(QDialog::Accepted); });
    const qsizetype asked = modal.asked().size();
    auto *reports = sceneWindow->findChild<QPushButton *>(QStringLiteral("cmdReports"));
    ASSERT_NE(reports, nullptr);
    const QString itemText = QStringLiteral("Facing and Lined Script for Scene %1").arg(number);
    ASSERT_TRUE(chooseFromButtonMenu(reports, itemText)) << "no item " << itemText.toStdString();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return modal.asked().size() > asked && modal.lastAsked().kind == ModalRequest::Kind::OpenUrl; },
        10000));
    const QString path = modal.lastAsked().url.toLocalFile();
    const PdfText pdf = PdfText::load(path);
    ASSERT_TRUE(pdf.isValid()) << pdf.error().toStdString();
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
    ASSERT_TRUE(document);
    int longest = 0;
    for (int index = 0; index < document->numPages(); ++index) {
        const QImage page = document->page(index)->renderToImage(144, 144);
        for (int slot = 0; slot < 25; ++slot)
            longest = std::max(longest, longestStrokeInColumn(page, 56 + 20 * slot));
    }
    EXPECT_GE(longest, 10) << "no camera line on the lined pages of " << path.toStdString();
}

void clickTab(QTabWidget *tabs, const char *page)
{
    ASSERT_NE(tabs, nullptr);
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->widget(i)->objectName() == QLatin1String(page)) {
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
            EXPECT_EQ(tabs->currentIndex(), i) << page;
            return;
        }
    }
    ADD_FAILURE() << "no tab " << page;
}

// The scenes of the screenplay's source, in order: the scene number and the heading's three parts.
struct SourceScene {
    QString number, intExt, set, dayNight;
};

QList<SourceScene> scenesOfFountain(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    static const QRegularExpression heading(
        QStringLiteral("^(INT|EXT|INT/EXT)\\. (.+) - ([A-Z ]+) #([0-9A-Z]+)#$"));
    QList<SourceScene> scenes;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const auto match = heading.match(line.trimmed());
        if (match.hasMatch())
            scenes.append({match.captured(4), match.captured(1), match.captured(2), match.captured(3)});
    }
    return scenes;
}

// The column of a table's model whose header reads `title`; -1 when there is none.
int columnTitled(const QAbstractItemModel *model, const QString &title)
{
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->headerData(c, Qt::Horizontal).toString() == title)
            return c;
    return -1;
}

// Whether the picture is a page with text on it: mostly light, with some dark pixels (the letters).
bool showsTextOnAPage(const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    qint64 dark = 0, light = 0;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) {
            const int grey = qGray(rgb.pixel(x, y));
            dark += grey < 100 ? 1 : 0;
            light += grey > 200 ? 1 : 0;
        }
    const qint64 all = qint64(rgb.width()) * rgb.height();
    return all > 0 && light * 2 > all && dark > 200;
}

} // namespace

TEST_F(FirstDayTest, AScriptSupervisorsFirstDayThroughTheMenus)
{
    const QString fountain = fixturePath(QStringLiteral("scripts/afterwriting/ferry.fountain"));
    const QString screenplay = fixturePath(QStringLiteral("scripts/afterwriting/ferry.pdf"));
    const QList<SourceScene> source = scenesOfFountain(fountain);
    ASSERT_EQ(source.size(), 3);

    // ---- start-up: no account yet, so one is made ----
    modal().answer(1); // the account-required message
    modal().answerWith([](const ModalRequest &request) {
        showAndCheck(request, QStringLiteral("login"));
        return clickAndGiveResult(request, "cmdCreateNewAccount");
    });
    modal().answerWith([](const ModalRequest &request) {
        const QList<std::pair<const char *, QString>> entries{
            {"tfUsername", QStringLiteral("mara.quill")},
            {"tfPassword", QStringLiteral("Sl@te-42-first-day")},
            {"tfConfirmPassword", QStringLiteral("Sl@te-42-first-day")},
            {"tfSecretHint", QStringLiteral("First camera?")},
            {"tfSecretWord", QStringLiteral("Arri")},
            {"tfFirstName", QStringLiteral("Mara")},
            {"tfLastName", QStringLiteral("Quill")},
            {"tfEmail", QStringLiteral("mara.quill@example.com")},
            {"tfPhone", QStringLiteral("555-0142")},
        };
        for (const auto &[name, text] : entries)
            child<QLineEdit>(request, name)->setText(text);
        showAndCheck(request, QStringLiteral("account"));
        return clickAndGiveResult(request, "cmdSave");
    });
    modal().answer(1); // "Your account has been successfully created."
    setCipherKey(cipherKey);
    app = std::make_unique<AppController>();
    app->setTerminateHandler([] { ADD_FAILURE() << "the app quit"; });
    DocumentController::sharedDocumentController().installInApplication(app.get());
    app->applicationDidFinishLaunching();
    ASSERT_TRUE(waitFor([&] { return app->progressWindow() == nullptr; })) << askedLines().toStdString();
    app->menuWindow()->show();
    checkDrawn(app->menuWindow(), QStringLiteral("menu-window"));
    ASSERT_EQ(modal().pendingAnswers(), 0) << askedLines().toStdString();

    // ---- File > New: where to keep the production, then its owner ----
    const QString productionPath = temp.filePath(QStringLiteral("home/Documents/The Night Ferry.korvaneqx"));
    modal().reset();
    modal().answerPanel(productionPath);
    modal().answerWith([](const ModalRequest &request) {
        child<QLineEdit>(request, "tfFirstName")->setText(QStringLiteral("Mara"));
        child<QLineEdit>(request, "tfLastName")->setText(QStringLiteral("Quill"));
        showAndCheck(request, QStringLiteral("file-owner"));
        return clickAndGiveResult(request, "cmdDone");
    });
    choose(app->menuWindow(), {QStringLiteral("File"), QStringLiteral("New Production")});
    Document *document = nullptr;
    ASSERT_TRUE(waitFor([&] {
        const auto documents = DocumentController::sharedDocumentController().documents();
        document = documents.isEmpty() ? nullptr : documents.front();
        return document && document->currentProduction() && modal().pendingAnswers() == 0;
    })) << askedLines().toStdString();
    ASSERT_TRUE(QFile::exists(productionPath));
    QWidget *mainWindow = document->mainWindow();
    ASSERT_NE(mainWindow, nullptr);
    checkDrawn(mainWindow, QStringLiteral("main-window"));

    // ---- Production > Script Revisions...: a revision, and the screenplay imported into it ----
    modal().reset();
    choose(mainWindow, {QStringLiteral("Production"), QStringLiteral("Script Revisions...")});
    QWidget *revisions = waitForWindow(QStringLiteral("ScriptRevisionsWindowController"));
    ASSERT_NE(revisions, nullptr);
    EXPECT_TRUE(revisions->screen()->availableGeometry().contains(revisions->frameGeometry()));
    checkDrawn(revisions, QStringLiteral("revisions"));
    click(revisions, "cmdRevisionAdd");
    ASSERT_TRUE(waitFor([&] { return modal().pendingAnswers() == 0; })) << askedLines().toStdString();
    modal().answerPanel(screenplay);
    modal().answerWith([](const ModalRequest &request) { // from which page
        showAndCheck(request, QStringLiteral("pdf-import"));
        return clickAndGiveResult(request, "cmdProceed");
    });
    modal().answerWith([](const ModalRequest &request) { // the preview
        showAndCheck(request, QStringLiteral("preview"));
        return clickAndGiveResult(request, "cmdProceed");
    });
    click(revisions, "cmdRevisionImport");
    ASSERT_TRUE(waitFor(
        [&] {
            RecordList<Scene> scenes;
            document->currentProduction()->retainScenesCurrent(scenes);
            const bool imported = scenes.size() == 3;
            document->currentProduction()->releaseScenesAlsoDeleting(scenes, false);
            return imported && modal().pendingAnswers() == 0;
        },
        30000))
        << askedLines().toStdString();
    // The import ends with its own closing step.
    auto *revisionsWindow = document->windowControllerOfType<ScriptRevisionsWindowController>();
    ASSERT_NE(revisionsWindow, nullptr);
    QSignalSpy importEnded(revisionsWindow, &ScriptRevisionsWindowController::importFinished);
    waitFor([&] { return importEnded.count() > 0; }, 2000);
    std::cout << askedLines().toStdString() << std::endl;

    // ---- the scene list: heading, set, I/E and D/N as the screenplay has them ----
    auto *main = qobject_cast<MainWindow *>(mainWindow);
    ASSERT_NE(main, nullptr);
    const QAbstractItemModel *list = main->tvDetails->model();
    ASSERT_TRUE(waitFor([&] { return list->rowCount() == int(source.size()); }))
        << list->rowCount() << " rows";
    const int heading = columnTitled(list, QStringLiteral("Heading"));
    const int set = columnTitled(list, QStringLiteral("Set"));
    const int intExt = columnTitled(list, QStringLiteral("I/E"));
    const int dayNight = columnTitled(list, QStringLiteral("D/N"));
    ASSERT_TRUE(heading >= 0 && set >= 0 && intExt >= 0 && dayNight >= 0);
    for (int row = 0; row < source.size(); ++row) {
        const SourceScene &s = source.at(row);
        SCOPED_TRACE(s.number.toStdString());
        const auto cell = [&](int column) { return list->index(row, column).data().toString(); };
        EXPECT_EQ(cell(heading), QStringLiteral("%1. %2 - %3").arg(s.intExt, s.set, s.dayNight));
        EXPECT_EQ(cell(set), s.set);
        EXPECT_EQ(cell(intExt), s.intExt);
        EXPECT_EQ(cell(dayNight), s.dayNight);
    }
    checkDrawn(mainWindow, QStringLiteral("scene-list"));
    click(revisions, "cmdDone");

    // ---- the main window's Scripts button: the script revisions again, with the imported revision ----
    ASSERT_TRUE(waitFor([&] { return !revisions->isVisible(); }));
    click(mainWindow, "cmdScripts");
    revisions = waitForWindow(QStringLiteral("ScriptRevisionsWindowController"));
    ASSERT_NE(revisions, nullptr);
    EXPECT_EQ(document->windowControllerOfType<ScriptRevisionsWindowController>()->window(), revisions);
    checkDrawn(revisions, QStringLiteral("revisions-from-scripts-button"));
    click(revisions, "cmdDone");

    // ---- Production > Characters...: a character of the screenplay opened, and an element added to it ----
    choose(mainWindow, {QStringLiteral("Production"), QStringLiteral("Characters...")});
    QWidget *charactersWindow = waitForWindow(QStringLiteral("CharactersWindowController"));
    ASSERT_NE(charactersWindow, nullptr);
    {
        auto *list = charactersWindow->findChild<QTableView *>(QStringLiteral("tvCharacters"));
        ASSERT_NE(list, nullptr);
        auto *listController = document->windowControllerOfType<CharactersWindowController>();
        ASSERT_NE(listController, nullptr);
        int row = -1;
        for (int r = 0; r < listController->contentViewController()->numberOfRowsInTableView() && row < 0;
             ++r)
            if (listController->contentViewController()->rowAt(r).kind == CharacterListRow::Kind::Character)
                row = r;
        ASSERT_GE(row, 0) << "the import gave the production no character";
        const QRect cell = list->visualRect(list->model()->index(row, 0));
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center() - QPoint(cell.width() / 4, 0));
    }
    QWidget *characterWindow = waitForWindow(QStringLiteral("CharacterWindowController"));
    ASSERT_NE(characterWindow, nullptr);
    modal().answerWith([](const ModalRequest &request) {
        auto *departments = child<QListWidget>(request, "tvDepartments");
        for (int i = 0; departments && i < departments->count(); ++i)
            if (departments->item(i)->text() == QStringLiteral("Continuity"))
                departments->item(i)->setCheckState(Qt::Checked);
        child<QLineEdit>(request, "tfElement")->setText(QStringLiteral("Grandfather's pocket watch"));
        showAndCheck(request, QStringLiteral("add-character-element"));
        return clickAndGiveResult(request, "cmdSave");
    });
    click(characterWindow, "cmdAddCharacterElement");
    ASSERT_EQ(modal().pendingAnswers(), 0) << askedLines().toStdString();
    {
        auto *elements = characterWindow->findChild<QTableView *>(QStringLiteral("tvCharacterElements"));
        ASSERT_NE(elements, nullptr);
        QStringList shown;
        for (int r = 0; r < elements->model()->rowCount(); ++r)
            shown << elements->model()->index(r, 0).data().toString();
        EXPECT_EQ(shown,
                  QStringList({QStringLiteral("Continuity"), QStringLiteral("Grandfather's pocket watch")}));
    }
    checkDrawn(characterWindow, QStringLiteral("character-with-element"));
    characterWindow->close();
    charactersWindow->close();

    // ---- Lists > Production Lists > Camera Bodies...: the camera that shoots the day ----
    modal().reset();
    choose(mainWindow,
           {QStringLiteral("Lists"), QStringLiteral("Production Lists"), QStringLiteral("Camera Bodies...")});
    QWidget *bodies = waitForWindow(QStringLiteral("CameraTypesWindowController"), 3000);
    ASSERT_NE(bodies, nullptr);
    modal().answerWith([](const ModalRequest &request) {
        child<QLineEdit>(request, "tfTitle")->setText(QStringLiteral("A"));
        return clickAndGiveResult(request, "cmdSave");
    });
    click(bodies, "cmdAdd");
    ASSERT_EQ(modal().pendingAnswers(), 0) << askedLines().toStdString();
    checkDrawn(bodies, QStringLiteral("camera-bodies"));
    bodies->close();

    // ---- Production > Shoot Days...: the first day of the main unit ----
    modal().reset();
    {
        // The Production menu as the user opens it, with the shoot-day and locations items.
        auto *bar = mainWindow->findChild<QMenuBar *>(QStringLiteral("applicationMenuBar"));
        QAction *production = menuItem(bar, {QStringLiteral("Production")});
        ASSERT_TRUE(production && production->menu());
        QMenu *menu = production->menu();
        menu->popup(bar->mapToGlobal(bar->actionGeometry(production).bottomLeft()));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        EXPECT_FALSE(saveScreenshot(menu, QStringLiteral("ProductionMenu-windows")).isEmpty());
        menu->close();
    }
    choose(mainWindow, {QStringLiteral("Production"), QStringLiteral("Shoot Days...")});
    QWidget *days = waitForWindow(QStringLiteral("ShootDaysWindow"));
    ASSERT_NE(days, nullptr);
    EXPECT_TRUE(days->screen()->availableGeometry().contains(days->frameGeometry()));
    checkDrawn(days, QStringLiteral("shoot-days-empty"));
    const QDate today = QDate::currentDate();
    modal().answerWith([today](const ModalRequest &request) {
        auto *dialog = qobject_cast<QDialog *>(request.widget);
        if (auto *block = child<QComboBox>(request, "cmbBlock"); block && block->count() == 0)
            QTest::mouseClick(child<QPushButton>(request, "cmdAddBlock"), Qt::LeftButton);
        // The date is chosen on the calendar that Select Date shows beside the field.
        QTest::mouseClick(child<QPushButton>(request, "cmdSelectDate"), Qt::LeftButton);
        const ModalRequest popover = ScriptedModalRunner::instance().lastAsked();
        EXPECT_EQ(popover.kind, ModalRequest::Kind::Popover);
        if (auto *calendar = popover.widget
                                 ? popover.widget->findChild<QCalendarWidget *>(QStringLiteral("calendar"))
                                 : nullptr) {
            calendar->setSelectedDate(today);
            Q_EMIT calendar->clicked(today);
        }
        EXPECT_FALSE(child<QLineEdit>(request, "tfDate")->text().isEmpty());
        showAndCheck(request, QStringLiteral("add-shoot-day"));
        dialog->setResult(-1);
        QTest::mouseClick(child<QPushButton>(request, "cmdSave"), Qt::LeftButton);
        return dialog->result();
    });
    click(days, "cmdShootDayAdd");
    ASSERT_EQ(modal().pendingAnswers(), 0) << askedLines().toStdString();
    auto *daysView = days->findChild<QWidget *>(QStringLiteral("vShootDayBackground"));
    ASSERT_TRUE(waitFor([&] { return daysView && daysView->isVisible(); })) << askedLines().toStdString();
    checkDrawn(days, QStringLiteral("shoot-days-day"));

    // ---- Start Shooting: the day's first slate, in a shot window ----
    auto *tabs = days->findChild<QTabWidget *>(QStringLiteral("tbTabs"));
    clickTab(tabs, "slatesTab");
    EXPECT_FALSE(
        saveScreenshot(days, QStringLiteral("ShootDaysMainWindowController-startShooting")).isEmpty());
    modal().answerWith([](const ModalRequest &request) {
        EXPECT_TRUE(request.message.startsWith(QStringLiteral("Are you sure you want to add a shot")))
            << request.message.toStdString();
        return 1; // YES
    });
    click(days, "cmdStartShooting");
    QWidget *shot = waitForWindow(QStringLiteral("ShotWindow"));
    ASSERT_NE(shot, nullptr) << askedLines().toStdString();
    EXPECT_TRUE(days->findChild<QPushButton *>(QStringLiteral("cmdStartShooting"))->isHidden());
    EXPECT_TRUE(shot->screen()->availableGeometry().contains(shot->frameGeometry()));

    // A scene and a camera: the proposed slate is taken as it stands, then the scene is typed.
    auto *shotWindow = document->windowControllerOfType<ShotWindowController>();
    ASSERT_NE(shotWindow, nullptr);
    ASSERT_EQ(shotWindow->window(), shot);
    ASSERT_EQ(shot->findChild<QLineEdit *>(QStringLiteral("tfSHSceneNumber")), shotWindow->tfSHSceneNumber);
    EXPECT_FALSE(shotWindow->tfSHSlates->text().isEmpty());
    QTest::keyClick(shotWindow->tfSHSlates, Qt::Key_Return);
    ASSERT_TRUE(shotWindow->tfSHSceneNumber->isEnabled()) << askedLines().toStdString();
    QTest::keyClicks(shotWindow->tfSHSceneNumber, source.front().number);
    QTest::keyClick(shotWindow->tfSHSceneNumber, Qt::Key_Return);
    ASSERT_EQ(shotWindow->scenesInShot().size(), 1)
        << askedLines().toStdString() << " text [" << shotWindow->tfSHSceneNumber->text().toStdString()
        << "] readOnly " << shotWindow->tfSHSceneNumber->isReadOnly() << " enabled "
        << shotWindow->tfSHSceneNumber->isEnabled() << " visible "
        << shotWindow->tfSHSceneNumber->isVisible();
    click(shot, "cmdAddCameraToShot");
    ASSERT_EQ(modal().pendingAnswers(), 0) << askedLines().toStdString();
    QWidget *scriptPane = shot->findChild<QWidget *>(QStringLiteral("ShotScriptView"));
    ASSERT_NE(scriptPane, nullptr);
    // What the user sees of the pane: the part of the script its scroll area shows.
    QWidget *paneShown = scriptPane->parentWidget() ? scriptPane->parentWidget() : scriptPane;
    const QImage pane = checkDrawn(paneShown, QStringLiteral("shot-script-pane"));
    EXPECT_TRUE(showsTextOnAPage(pane)) << "the script pane does not show the scene's text on a light page";
    checkDrawn(shot, QStringLiteral("shot-window"));
    // Scrolled down and back, the pane is drawn afresh: what it shows then is what it showed before.
    auto *paneScroll = qobject_cast<QAbstractScrollArea *>(paneShown->parentWidget());
    ASSERT_NE(paneScroll, nullptr);
    int scriptBottom = 0;
    for (ScriptTextView *text : shotWindow->shotScriptViewController()->scriptTextViews())
        scriptBottom = std::max(scriptBottom, text->geometry().bottom());
    for (const int step : {120, 240, 0}) {
        paneScroll->verticalScrollBar()->setValue(step);
        const QImage scrolled = grabFromScreen(paneShown);
        // below a short scene's script the page is rightly all white
        if (paneScroll->verticalScrollBar()->value() < scriptBottom) {
            EXPECT_FALSE(isSingleColour(scrolled)) << step;
        }
        if (step == 0) {
            EXPECT_TRUE(scrolled == pane) << "the pane smeared while it scrolled";
        }
    }

    // Three takes, rolled and cut; the after-take notes of each, and the third circled.
    const QStringList notes{QStringLiteral("boom in frame"), QStringLiteral("soft focus at the end"),
                            QStringLiteral("good for both")};
    for (int take = 0; take < notes.size(); ++take) {
        SCOPED_TRACE(take + 1);
        click(shot, "cmdRollTake");
        QTest::qWait(200);
        if (take == 2) {
            // ---- the take lined while it rolls: camera A on camera from the scene's top ----
            ShotScriptViewController *lining = shotWindow->shotScriptViewController();
            ASSERT_EQ(lining->cameraLineViews().size(), 1);
            CameraLineViewController *column = lining->cameraLineViews().front();
            ScriptTextView *top = lining->scriptTextViews().front();
            const int y = top->geometry().y() - 15 + 4;
            // the user's click in the lane brings the shot window to the front first
            shot->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(shot));
            modal().answerWith(
                [&](const ModalRequest &request) { return clickAndGiveResult(request, "cmdOnCamera"); });
            QTest::mouseClick(column->view(), Qt::LeftButton, {}, QPoint(5, y));
            ASSERT_EQ(modal().pendingAnswers(), 0) << askedLines().toStdString();
            const auto line = column->cameraLine();
            ASSERT_EQ(line->cameraLineParts().size(), 1);
            EXPECT_EQ(line->cameraLineParts().front()->lineType(), 1);
            choose(shot, {QStringLiteral("Edit"), QStringLiteral("Undo Line Changes")});
            EXPECT_TRUE(line->cameraLineParts().isEmpty());
            choose(shot, {QStringLiteral("Edit"), QStringLiteral("Redo Line Changes")});
            ASSERT_EQ(line->cameraLineParts().size(), 1);
            // drawn on the X display: the line down the middle of the lane, the page white beside it
            const QImage lined = grabFromScreen(paneShown);
            const QPoint on = column->view()->mapTo(paneShown, QPoint(5, y + 30));
            const QColor stroke = lined.pixelColor(on), beside = lined.pixelColor(on + QPoint(3, 0));
            EXPECT_LT(stroke.lightness(), 100) << "no line drawn in the lane";
            EXPECT_GT(beside.lightness(), 200) << "the lane is not on a white page";
            checkDrawn(shot, QStringLiteral("shot-window-lined"));
        }
        modal().answerWith([&, take](const ModalRequest &request) {
            auto *clips = child<QTableView>(request, "lstCameras");
            EXPECT_NE(clips, nullptr);
            if (!clips)
                return 0;
            // Each cell stores what it is given at once: the comments, the take complete (only complete takes
            // go to the editor's log) and, for the third take, the status.
            QAbstractItemModel *rows = clips->model();
            const auto columnOf = [rows](const char *title) {
                for (int c = 0; c < rows->columnCount(); ++c)
                    if (rows->headerData(c, Qt::Horizontal).toString() == QLatin1String(title))
                        return c;
                return -1;
            };
            rows->setData(rows->index(0, columnOf("Comments")), notes.at(take));
            rows->setData(rows->index(0, columnOf("Complete")), Qt::Checked, Qt::CheckStateRole);
            if (take == 2)
                rows->setData(rows->index(0, columnOf("Status")), 1);
            if (take == 0)
                showAndCheck(request, QStringLiteral("after-take-notes"));
            return clickAndGiveResult(request, "cmdDone");
        });
        click(shot, "cmdRollTake");
        ASSERT_EQ(modal().pendingAnswers(), 0) << askedLines().toStdString();
    }
    ASSERT_EQ(shotWindow->takesThisSlate().size(), 3);
    for (int take = 0; take < 3; ++take) {
        const auto &clip = shotWindow->takesThisSlate().at(take);
        ASSERT_TRUE(clip->clip);
        EXPECT_EQ(clip->clip->selectComments(), notes.at(take));
        EXPECT_TRUE(clip->clip->takeComplete());
        EXPECT_EQ(clip->clip->clipStatus(), take == 2 ? QStringLiteral("Circle") : QStringLiteral("Active"));
    }
    checkDrawn(shot, QStringLiteral("shot-window-takes"));

    // ---- the day log: a take's start typed so that it cannot be read is refused with its message ----
    days->raise();
    clickTab(tabs, "slatesTab");
    {
        auto *slates = days->findChild<QTableView *>(QStringLiteral("lstSlates"));
        auto *slatesFixed = days->findChild<QTableView *>(QStringLiteral("lstSlatesFixed"));
        ASSERT_TRUE(slates && slatesFixed);
        ASSERT_TRUE(waitFor([&] { return slates->model()->rowCount() >= 4; })) << "the day's three takes";
        const QModelIndex start =
            slates->model()->index(1, ShootDayClipRowsModel::columnOf(QStringLiteral("startDateTime")));
        QTableView *table = slates->isColumnHidden(start.column()) ? slatesFixed : slates;
        const QString stored = start.data().toString();
        ASSERT_FALSE(stored.isEmpty());
        days->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(days));
        table->scrollTo(start);
        table->setFocus();
        table->setCurrentIndex(start);
        QTest::keyClick(table, Qt::Key_F2);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("half past nine"));
        modal().reset();
        modal().answer(1); // OK
        QTest::keyClick(editor, Qt::Key_Return);
        ASSERT_TRUE(waitFor([&] { return modal().pendingAnswers() == 0; })) << askedLines().toStdString();
        EXPECT_EQ(modal().lastAsked().message, localized(QStringLiteral("MESSAGE141")));
        EXPECT_EQ(start.data().toString(), stored);
    }

    // ---- the day's Scenes tab: the scene credited, then listed in the history and on the tab ----
    days->raise();
    clickTab(tabs, "scenesTab");
    auto *scenesTable = days->findChild<QTableView *>(QStringLiteral("lstScenesFixed"));
    ASSERT_TRUE(waitFor([&] { return scenesTable->model()->rowCount() == 1; }))
        << scenesTable->model()->rowCount();
    QTest::mouseClick(scenesTable->viewport(), Qt::LeftButton, {},
                      scenesTable->visualRect(scenesTable->model()->index(0, 0)).center());
    int historyRows = -1;
    modal().answerWith([&](const ModalRequest &request) {
        auto *history = child<QTableView>(request, "tvCreditedHistory");
        EXPECT_EQ(history->model()->rowCount(), 0);
        ScriptedModalRunner::instance().answer(2); // YES: fully credited on this day
        QTest::mouseClick(child<QPushButton>(request, "cmdAdd"), Qt::LeftButton);
        historyRows = history->model()->rowCount();
        showAndCheck(request, QStringLiteral("scene-credit"));
        return clickAndGiveResult(request, "cmdDone");
    });
    click(days, "cmdCreditScene");
    ASSERT_EQ(modal().pendingAnswers(), 0) << askedLines().toStdString();
    EXPECT_EQ(historyRows, 1) << "the new credit is listed in the history";
    // The pages credited to the day shown.
    const int credited = columnTitled(scenesTable->model(), QStringLiteral("Today"));
    ASSERT_GE(credited, 0);
    EXPECT_NE(scenesTable->model()->index(0, credited).data().toString(), stringWithPages(0))
        << "the credit shows on the day's Scenes tab";
    checkDrawn(days, QStringLiteral("shoot-days-scenes"));

    // A credit made in error is deleted from the history, and the day's tab follows.
    modal().answerWith([&](const ModalRequest &request) {
        auto *history = child<QTableView>(request, "tvCreditedHistory");
        EXPECT_EQ(history->model()->rowCount(), 1);
        history->selectRow(0);
        QTest::mouseClick(child<QPushButton>(request, "cmdDelete"), Qt::LeftButton);
        historyRows = history->model()->rowCount();
        return clickAndGiveResult(request, "cmdDone");
    });
    QTest::mouseClick(scenesTable->viewport(), Qt::LeftButton, {},
                      scenesTable->visualRect(scenesTable->model()->index(0, 0)).center());
    click(days, "cmdCreditScene");
    ASSERT_EQ(modal().pendingAnswers(), 0) << askedLines().toStdString();
    EXPECT_EQ(historyRows, 0);
    EXPECT_EQ(scenesTable->model()->index(0, credited).data().toString(), stringWithPages(0));

    // ---- the scene's editor's log, from the scene window's Reports menu, printed to a file ----
    mainWindow->raise();
    mainWindow->activateWindow();
    const QModelIndex firstScene = main->tvDetails->model()->index(0, heading);
    main->tvDetails->scrollTo(firstScene);
    const QPoint at = main->tvDetails->visualRect(firstScene).center();
    QTest::mouseClick(main->tvDetails->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(main->tvDetails->viewport(), Qt::LeftButton, {}, at);
    QWidget *sceneWindow = waitForWindow(QStringLiteral("SceneWindow"));
    ASSERT_NE(sceneWindow, nullptr) << askedLines().toStdString();
    EXPECT_TRUE(sceneWindow->screen()->availableGeometry().contains(sceneWindow->frameGeometry()));
    checkDrawn(sceneWindow, QStringLiteral("scene-window"));
    // The scene credited again from its own window: the history lists it, and so does the day.
    historyRows = -1;
    modal().answerWith([&](const ModalRequest &request) {
        auto *history = child<QTableView>(request, "tvCreditedHistory");
        EXPECT_EQ(history->model()->rowCount(), 0);
        ScriptedModalRunner::instance().answer(1); // NO: not fully credited yet
        QTest::mouseClick(child<QPushButton>(request, "cmdAdd"), Qt::LeftButton);
        historyRows = history->model()->rowCount();
        return clickAndGiveResult(request, "cmdDone");
    });
    click(sceneWindow, "cmdCreditScene");
    ASSERT_EQ(modal().pendingAnswers(), 0) << askedLines().toStdString();
    EXPECT_EQ(historyRows, 1);
    EXPECT_TRUE(waitFor(
        [&] { return scenesTable->model()->index(0, credited).data().toString() != stringWithPages(0); },
        3000))
        << "a credit from the scene window shows on the day's Scenes tab";

    const QString log = temp.filePath(QStringLiteral("Editors Log Scene 1.pdf"));
    modal().answerWith([log](const ModalRequest &request) {
        auto *printer = request.extra.value(QStringLiteral("printer")).value<QPrinter *>();
        if (!printer)
            return 0;
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(log);
        return 1;
    });
    auto *reports = sceneWindow->findChild<QPushButton *>(QStringLiteral("cmdReports"));
    ASSERT_NE(reports, nullptr);
    // The button's menu stays up until an item is chosen: its Editor's Log item is chosen from it.
    const QString itemText = QStringLiteral("Editor's Log for Scene %1").arg(source.front().number);
    ASSERT_TRUE(chooseFromButtonMenu(reports, itemText)) << "no item " << itemText.toStdString();
    ASSERT_TRUE(waitFor([&] { return QFile::exists(log) && modal().pendingAnswers() == 0; }))
        << askedLines().toStdString();
    const PdfText pdf = PdfText::load(log);
    ASSERT_TRUE(pdf.isValid()) << pdf.error().toStdString();
    ASSERT_GE(pdf.pageCount(), 1);
    const QString words = pdf.page(0).wordsJoined();
    for (const QString &note : notes)
        EXPECT_TRUE(words.contains(note)) << note.toStdString() << " not in: " << words.toStdString();

    // ---- the lined script of the scene lined in the walk, from the scene window's Reports menu ----
    printLinedScriptOfScene(sceneWindow, source.front().number);

    // ---- Reports > Daily Progress Report...: the day's progress, printed to a file ----
    {
        // The report is of the day the shoot-day window shows.
        days->raise();
        days->activateWindow();
        const QString progress = temp.filePath(QStringLiteral("Daily Progress Report.pdf"));
        modal().reset();
        modal().answerWith([progress](const ModalRequest &request) {
            auto *printer = request.extra.value(QStringLiteral("printer")).value<QPrinter *>();
            if (!printer)
                return 0;
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(progress);
            return 1;
        });
        choose(mainWindow, {QStringLiteral("Reports"), QStringLiteral("Daily Progress Report...")});
        ASSERT_TRUE(waitFor([&] { return QFile::exists(progress) && modal().pendingAnswers() == 0; }))
            << askedLines().toStdString();
        const PdfText report = PdfText::load(progress);
        ASSERT_TRUE(report.isValid()) << report.error().toStdString();
        ASSERT_EQ(report.pageCount(), 1);
        const PdfPage page = report.page(0);
        EXPECT_TRUE(page.findPhrase(QStringLiteral("DAILY PROGRESS REPORT")));
        EXPECT_TRUE(page.findPhrase(QStringLiteral("Page 1 of 1")));
        // The scene credited in part today stands in the day's partial list.
        EXPECT_TRUE(page.findWord(source.front().number + QLatin1Char(':')))
            << page.wordsJoined().toStdString();
    }

    // ---- Production > Korvane Backup: the day's file goes to the cloud, and Account > Korvane Backups...
    // lists it ----
    modal().reset();
    modal().answer(1); // "Backup sent successfully."
    choose(mainWindow, {QStringLiteral("Production"), QStringLiteral("Korvane Backup")});
    ASSERT_TRUE(waitFor([&] { return modal().pendingAnswers() == 0; }, 60000)) << askedLines().toStdString();
    EXPECT_EQ(modal().lastAsked().message, QStringLiteral("Backup sent successfully."))
        << askedLines().toStdString();
    modal().answerWith([](const ModalRequest &request) {
        auto *list = child<QTableView>(request, "tvBackups");
        EXPECT_TRUE(waitFor([&] { return list && list->model()->rowCount() == 1; }, 30000));
        if (list && list->model()->rowCount() == 1) {
            EXPECT_EQ(list->model()->index(0, 0).data().toString(), QStringLiteral("The Night Ferry"));
        }
        showAndCheck(request, QStringLiteral("cloud-backups"));
        QTest::mouseClick(child<QPushButton>(request, "cmdDone"), Qt::LeftButton);
        return 0;
    });
    choose(mainWindow, {QStringLiteral("Account"), QStringLiteral("Korvane Backups...")});
    ASSERT_EQ(modal().pendingAnswers(), 0) << askedLines().toStdString();

    // ---- Reports > Daily Reports > Daily Reports to Folder or Email...: the day's package,
    // the editor's log, its XML and a copy of the file, into a folder ----
    modal().reset();
    const QString package = temp.filePath(QStringLiteral("Day Package"));
    ASSERT_TRUE(QDir().mkpath(package));
    modal().answerWith([](const ModalRequest &request) {
        auto *dialog = qobject_cast<QDialog *>(request.widget);
        for (QCheckBox *box : dialog->findChildren<QCheckBox *>())
            box->setChecked(box->objectName() == QLatin1String("chkEditorLogOrderShot") ||
                            box->objectName() == QLatin1String("chkEditorLogXML") ||
                            box->objectName() == QLatin1String("chkBackupFile"));
        showAndCheck(request, QStringLiteral("select-daily-reports"));
        dialog->setResult(-1);
        QTest::mouseClick(child<QPushButton>(request, "cmdProceed"), Qt::LeftButton);
        return dialog->result();
    });
    modal().answerPanel(QDir(package).filePath(QStringLiteral("DailyReports.txt")));
    mainWindow->raise();
    mainWindow->activateWindow();
    app->updateMenusForFrontDocument();
    choose(mainWindow, {QStringLiteral("Reports"), QStringLiteral("Daily Reports"),
                        QStringLiteral("Daily Reports to Folder or Email...")});
    ASSERT_EQ(modal().pendingAnswers(), 0) << askedLines().toStdString();
    const QStringList packed = QDir(package).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(packed.size(), 3) << packed.join(QLatin1Char('|')).toStdString();
    for (const QString &name : packed) {
        SCOPED_TRACE(name.toStdString());
        if (name.endsWith(QLatin1String(".pdf"))) {
            EXPECT_TRUE(name.startsWith(QStringLiteral("The Night Ferry EDITORLOG ")));
            const PdfText log = PdfText::load(QDir(package).filePath(name));
            ASSERT_TRUE(log.isValid()) << log.error().toStdString();
            EXPECT_TRUE(
                log.page(0).wordsJoined().contains(QStringLiteral("Page 1 of %1").arg(log.pageCount())));
        } else if (name.endsWith(QLatin1String(".xml"))) {
            QFile file(QDir(package).filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            QXmlStreamReader xml(&file);
            int clips = 0;
            while (!xml.atEnd()) {
                xml.readNext();
                clips += xml.isStartElement() && xml.name() == QLatin1String("ShotProperties") ? 1 : 0;
            }
            EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
            EXPECT_GE(clips, 1);
        } else {
            EXPECT_TRUE(name.endsWith(QLatin1String(".korvaneqx")));
        }
    }

    // ---- Publish: the production is registered with the service and published whole for the crew ----
    {
        modal().reset();
        modal().answer(1); // "Are you sure you want to upload this project?"
        for (int prompt = 0; prompt < 2; ++prompt) {
            // The account's password, asked again once the registration is in.
            modal().answerWith([](const ModalRequest &request) {
                child<QLineEdit>(request, "tfPassword")->setText(QStringLiteral("Sl@te-42-first-day"));
                showAndCheck(request, QStringLiteral("publish-password"));
                return int(ScheduleSystemLoginViewController::LoggedIn);
            });
        }
        auto *publish = mainWindow->findChild<QPushButton *>(QStringLiteral("cmdPublish"));
        ASSERT_NE(publish, nullptr);
        QTest::mouseClick(publish, Qt::LeftButton);
        Document *production = document;
        ASSERT_TRUE(waitFor(
            [&] {
                return modal().pendingAnswers() == 0 && publish->isEnabled() && production &&
                       !production->currentProduction()->publishedDate().isEmpty();
            },
            90000))
            << askedLines().toStdString();
        EXPECT_GT(production->currentProduction()->lastDataSharingBatchIDDownloaded(), 0);
    }
}
