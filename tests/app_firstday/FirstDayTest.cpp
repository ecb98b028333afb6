// A script supervisor's first day, walked as a user walks it on a real X display: an account, a new
// production and its file owner, a screenplay PDF imported through the revisions window, the scene list read
// against the screenplay, a shoot day, Start Shooting, a scene and a camera on the slate, three takes rolled
// and cut with their after-take notes and a circle, the scene credited to the day, and the editor's log
// printed and read back; at the end a second user, the real app in a home of their own, joins the shared
// production and takes in a change the first user publishes. Every window is reached through a menu item or a
// button, and each is grabbed from the X server on the way to see that it is drawn.

#include "app_firstday/FirstDayFixture.h"
#include "app_firstday/SecondUserApp.h"

#include "app/AppController.h"
#include "app/Document.h"
#include "app/DocumentController.h"
#include "app/MainWindow.h"
#include "breakdown/CharactersViewController.h"
#include "breakdown/CharactersWindowController.h"
#include "cloud/ScheduleSystemLoginViewController.h"
#include "crew/ParticipantsViewController.h"
#include "lining/CameraLineViewController.h"
#include "lining/ScriptTextView.h"
#include "lining/ShotScriptViewController.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/data/Constants.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/records/CameraLine.h"
#include "platform/data/records/CameraLinePart.h"
#include "platform/data/records/CompleteClip.h"
#include "platform/data/records/KorvaneReport.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/SceneCredited.h"
#include "platform/util/StringCipher.h"
#include "platform/util/StringUtil.h"
#include "reports/ReportLayoutField.h"
#include "reports/ReportLayoutViewResponder.h"
#include "reports/ReportStylesViewController.h"
#include "reports/ReportStylesWindowController.h"
#include "script/ScriptRevisionsWindowController.h"
#include "shootdays/ShootDayClipRowsModel.h"
#include "shootdays/ShootDaysViewController.h"
#include "shot/ShotWindowController.h"
#include "support/DialogAnswers.h"
#include "support/ListRows.h"
#include "support/PdfPagePicture.h"
#include "support/PdfText.h"
#include "support/PrintPanelAnswer.h"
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
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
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

// The window on the screen and active, as it is while the user types and clicks in it.
void showForInput(QWidget *window)
{
    if (!window->isVisible())
        window->show();
    window->raise();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window)) << window->objectName().toStdString();
}

// Types into a field as the user does: a click into it, its text selected whole, then the keys.
void typeIn(QLineEdit *field, const QString &text)
{
    ASSERT_NE(field, nullptr);
    showForInput(field->window());
    QTest::mouseClick(field, Qt::LeftButton);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Delete);
    else
        QTest::keyClicks(field, text);
    EXPECT_EQ(field->text(), text) << qPrintable(field->objectName());
}

// A dialog as the user sees it: shown modally on the X display, drawn, wholly on the screen's available area
// and without a menu bar of its own.
void showAndCheck(const ModalRequest &request, const QString &name, bool placedFresh = true)
{
    auto *dialog = qobject_cast<QDialog *>(request.widget);
    ASSERT_NE(dialog, nullptr) << name.toStdString();
    dialog->setWindowModality(Qt::ApplicationModal);
    const QImage picture = grabFromScreen(dialog);
    EXPECT_FALSE(isSingleColour(picture)) << name.toStdString() << " is a single colour";
    const QRect area = dialog->screen()->availableGeometry();
    EXPECT_TRUE(area.contains(dialog->frameGeometry()))
        << name.toStdString() << " stands off the screen's available area";
    // Over the middle of the window it was asked from (its parent's, else one of the app's windows), or of
    // the screen: not in a corner.
    const QRect frame = dialog->frameGeometry();
    const auto overTheMiddleOf = [&](const QRect &r) {
        return (frame.center() - r.center()).manhattanLength() <= 4;
    };
    bool overTheMiddle = false;
    if (const QWidget *parent = dialog->parentWidget()) {
        overTheMiddle = overTheMiddleOf(parent->window()->frameGeometry());
    } else {
        overTheMiddle = overTheMiddleOf(area);
        for (const QWidget *w : QApplication::topLevelWidgets())
            if (w != dialog && w->isVisible() && overTheMiddleOf(w->frameGeometry()))
                overTheMiddle = true;
    }
    // A dialog that grew while the user worked in it stays where it was put.
    EXPECT_TRUE(overTheMiddle || !placedFresh) << name.toStdString() << " at " << frame.x() << ","
                                               << frame.y() << " " << frame.width() << "x" << frame.height();
    EXPECT_EQ(dialog->findChild<QMenuBar *>(), nullptr) << name.toStdString() << " carries a menu bar";
    // It stays on the screen for the user to work in, as its modal run keeps it.
    showForInput(dialog);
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

// Whether the page, rendered at 144 dpi, is dark at (x, y) in points.
bool darkAt(const QImage &page, qreal x, qreal y)
{
    return page.pixelColor(int(x * 2), int(y * 2)).lightness() < 160;
}

// Scene window > Reports > "Facing and Lined Script for Scene <number>": the page set-up is accepted and the
// PDF handed to the desktop. What the supervisor checks of it: the script's one page gives one lined page
// labelled "1" with no overflow page, faced by a page of the slate's three takes; the take's line is headed
// by its slate at 10 points, runs straight down its column over the lines seen on camera and zigzags over
// the lines played off camera; the action note and the changed line stand in the margins.
void printLinedScriptOfScene(QWidget *sceneWindow, const QString &number, const QString &cameraNote,
                             const QString &changedLine)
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
    ASSERT_EQ(pdf.pageCount(), 2) << "a facing page and the script's one page";
    const PdfPage facing = pdf.page(0);
    const PdfPage lined = pdf.page(1);
    ASSERT_TRUE(facing.findPhrase(QStringLiteral("SCRIPT FACING PAGE")))
        << facing.wordsJoined().toStdString();
    // the takes' rows, one under the other, each with its comments
    qreal rowTop = 0;
    for (const char *comments : {"boom in frame", "soft focus at the end", "good for both"}) {
        const auto row = facing.findPhrase(QString::fromLatin1(comments));
        ASSERT_TRUE(row) << comments << ": " << facing.wordsJoined().toStdString();
        EXPECT_GT(row->box.top(), rowTop) << comments;
        rowTop = row->box.top();
    }

    // The lined page: the script's page 1, headed "1" at the top right, not continued.
    const auto heading = lined.findPhrase(QStringLiteral("EXT. HARBOUR - NIGHT"));
    ASSERT_TRUE(heading) << lined.wordsJoined().toStdString();
    bool pageLabel = false;
    std::optional<PdfWord> slate;
    for (const PdfWord &word : lined.findAllWords(QStringLiteral("1"))) {
        pageLabel = pageLabel || (word.box.top() < 40 && word.box.left() > 450);
        if (word.box.bottom() <= heading->box.top() + 2 && word.box.top() > 25 && word.box.left() > 35 &&
            word.box.right() < heading->box.left())
            slate = word;
    }
    EXPECT_TRUE(pageLabel) << "the page is not labelled 1";
    EXPECT_FALSE(lined.text.contains(QStringLiteral("(cont)")) ||
                 lined.text.contains(QStringLiteral("(dup)")));
    ASSERT_TRUE(slate) << "no slate heading above the line: " << lined.wordsJoined().toStdString();
    // 10-point Helvetica, whole: not shrunk to a dot
    EXPECT_GE(slate->box.height(), 9) << "slate heading " << slate->box.height() << " points high";
    const qreal column = slate->box.center().x();
    // The line stands beside the text, left of it, as the lining pane shows it.
    EXPECT_LT(column, heading->box.left() - 4);

    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
    ASSERT_TRUE(document);
    int longest = 0;
    for (int index = 0; index < document->numPages(); ++index) {
        const QImage sheet = document->page(index)->renderToImage(144, 144);
        for (int slot = 0; slot < 25; ++slot)
            longest = std::max(longest, longestStrokeInColumn(sheet, 56 + 20 * slot));
    }
    EXPECT_GE(longest, 10) << "no camera line on the lined pages of " << path.toStdString();
    // The facing page and the lined page as printed.
    EXPECT_FALSE(savePdfFirstPage(path, QStringLiteral("ReportFacingPage-firstday"), 0).isEmpty());
    EXPECT_FALSE(savePdfFirstPage(path, QStringLiteral("ReportScriptPage-firstday"), 1).isEmpty());
    const QImage page = document->page(1)->renderToImage(144, 144);
    // On camera for Jonas's speech: the line straight down its column over every line of it.
    const auto spoken = lined.findPhrase(QStringLiteral("Is anyone there?"));
    ASSERT_TRUE(spoken);
    const auto cue = lined.findWord(QStringLiteral("JONAS"));
    ASSERT_TRUE(cue);
    for (qreal y = cue->box.top(); y <= spoken->box.bottom(); y += 1) {
        EXPECT_TRUE(darkAt(page, column, y)) << "no line at " << column << ", " << y;
        EXPECT_FALSE(darkAt(page, column - 3, y) || darkAt(page, column + 3, y))
            << "the on-camera line is not straight at " << y;
    }
    // Off camera for the action and for Nell's speech: a zigzag about the column, no straight line.
    for (const char *offCamera : {"Fog rolls over the quay.", "Over here, by the ropes."}) {
        const auto lines = lined.findPhrase(QString::fromLatin1(offCamera));
        ASSERT_TRUE(lines) << offCamera;
        int beside = 0, onColumn = 0, rows = 0;
        for (qreal y = lines->box.top(); y <= lines->box.bottom(); y += 0.5, ++rows) {
            onColumn += darkAt(page, column, y) ? 1 : 0;
            beside += darkAt(page, column - 2.5, y) || darkAt(page, column + 2.5, y) ? 1 : 0;
        }
        EXPECT_GT(beside, 0) << "no squiggle over " << offCamera;
        EXPECT_LT(onColumn, rows) << "a straight line over " << offCamera;
    }
    // The action note in the left margin, the changed line in the right one, each under its slate and take.
    const auto note = lined.findPhrase(cameraNote);
    ASSERT_TRUE(note) << lined.wordsJoined().toStdString();
    EXPECT_LT(note->box.right(), column - 4) << "the note's box reaches the line";
    const auto change = lined.findPhrase(changedLine);
    ASSERT_TRUE(change) << lined.wordsJoined().toStdString();
    EXPECT_GT(change->box.left(), 450);
    EXPECT_EQ(lined.findAllWords(QStringLiteral("1:")).size(), 2)
        << "slate 1 (take 3) over the note and the change";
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

// The figure printed in the grid row labelled by `row`, in the column headed `column`: the word on the row's
// line whose right edge lies within that column (from its heading's left edge to the next heading's), the
// figures being set flush right in their cells. Empty when there is none.
QString figureInGrid(const PdfPage &page, const PdfWord &row, const QString &column)
{
    // The column headings: the words on the line of the first heading above the row named so.
    std::optional<PdfWord> heading;
    for (const PdfWord &word : page.findAllWords(column))
        if (word.box.bottom() <= row.box.top() && (!heading || word.box.top() > heading->box.top()))
            heading = word;
    if (!heading)
        return {};
    qreal next = page.size.width();
    for (const PdfWord &word : page.words)
        if (std::abs(word.box.center().y() - heading->box.center().y()) < 3 &&
            word.box.left() > heading->box.right() && word.box.left() < next)
            next = word.box.left();
    QString figure;
    for (const PdfWord &word : page.words)
        if (std::abs(word.box.center().y() - row.box.center().y()) < 3 && word.box.left() > row.box.right() &&
            word.box.right() > heading->box.left() && word.box.right() <= next)
            figure += figure.isEmpty() ? word.text : QStringLiteral(" ") + word.text;
    return figure;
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

// What `view` draws, as the user reads it: the widget painted onto a PDF page of its own size at one point a
// pixel and read back, each word in the view's own coordinates.
PdfPage drawnWords(QWidget *view, const QString &path)
{
    {
        QPdfWriter writer(path);
        writer.setResolution(72);
        writer.setPageSize(QPageSize(QSizeF(view->size()), QPageSize::Point));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        view->render(&painter);
    }
    const PdfText pdf = PdfText::load(path);
    EXPECT_TRUE(pdf.isValid()) << pdf.error().toStdString();
    return pdf.page(0);
}

// The words of `page` whose boxes meet `area`, in reading order.
QStringList wordsWithin(const PdfPage &page, const QRectF &area)
{
    QStringList words;
    for (const PdfWord &word : page.words)
        if (word.box.intersects(area))
            words << word.text;
    return words;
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
        showAndCheck(request, QStringLiteral("account"));
        for (const auto &[name, text] : entries)
            typeIn(child<QLineEdit>(request, name), text);
        return clickAndGiveResult(request, "cmdSave");
    });
    modal().answer(1); // "Your account has been successfully created."
    modal().answer(1); // "A verification code has been sent to …"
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
        showAndCheck(request, QStringLiteral("file-owner"));
        typeIn(child<QLineEdit>(request, "tfFirstName"), QStringLiteral("Mara"));
        typeIn(child<QLineEdit>(request, "tfLastName"), QStringLiteral("Quill"));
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
        const QPoint at = cell.center() - QPoint(cell.width() / 4, 0);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    QWidget *characterWindow = waitForWindow(QStringLiteral("CharacterWindowController"));
    ASSERT_NE(characterWindow, nullptr);
    modal().answerWith([](const ModalRequest &request) {
        showAndCheck(request, QStringLiteral("add-character-element"));
        // The department ticked with a click on its box, the element typed into its field.
        auto *departments = child<QListWidget>(request, "tvDepartments");
        for (int i = 0; departments && i < departments->count(); ++i)
            if (departments->item(i)->text() == QStringLiteral("Continuity")) {
                const QModelIndex index = departments->model()->index(i, 0);
                QTest::mouseClick(departments->viewport(), Qt::LeftButton, {},
                                  checkBoxPoint(departments, index));
                EXPECT_EQ(departments->item(i)->checkState(), Qt::Checked)
                    << "the box did not take the click";
            }
        auto *element = child<QLineEdit>(request, "tfElement");
        QTest::mouseClick(element, Qt::LeftButton);
        QTest::keyClicks(element, QStringLiteral("Grandfather's pocket watch"));
        return clickAndGiveResult(request, "cmdSave");
    });
    {
        // its Character Elements tab, clicked as the user clicks its title
        auto *tabsOfCharacter = characterWindow->findChild<QTabBar *>(QStringLiteral("segTab"));
        ASSERT_NE(tabsOfCharacter, nullptr);
        for (int i = 0; i < tabsOfCharacter->count(); ++i)
            if (tabsOfCharacter->tabText(i) == localized(QStringLiteral("Character Elements")))
                QTest::mouseClick(tabsOfCharacter, Qt::LeftButton, {}, tabsOfCharacter->tabRect(i).center());
    }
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

    // ---- Production > Characters...: the screenplay's characters, then one character's window, each wholly
    // on the screen ----
    {
        choose(mainWindow, {QStringLiteral("Production"), QStringLiteral("Characters...")});
        QWidget *characters = waitForWindow(QStringLiteral("CharactersWindowController"));
        ASSERT_NE(characters, nullptr);
        checkDrawn(characters, QStringLiteral("characters"));
        auto *table = characters->findChild<QTableView *>(QStringLiteral("tvCharacters"));
        ASSERT_NE(table, nullptr);
        QWidget *character = nullptr;
        for (int row = 0; row < table->model()->rowCount() && !character; ++row) {
            const QModelIndex index = table->model()->index(row, 0);
            table->scrollTo(index);
            const QPoint at = table->visualRect(index).center();
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
            character = waitForWindow(QStringLiteral("CharacterWindowController"), 500);
        }
        ASSERT_NE(character, nullptr)
            << "no character opened from the list of " << table->model()->rowCount() << " rows";
        checkDrawn(character, QStringLiteral("character"));
        character->close();
        characters->close();
    }

    // ---- Lists > Production Lists > Camera Bodies...: the camera that shoots the day ----
    modal().reset();
    choose(mainWindow,
           {QStringLiteral("Lists"), QStringLiteral("Production Lists"), QStringLiteral("Camera Bodies...")});
    QWidget *bodies = waitForWindow(QStringLiteral("CameraTypesWindowController"), 3000);
    ASSERT_NE(bodies, nullptr);
    QString bodySheetTitle, bodyHeading;
    modal().answerWith([&](const ModalRequest &request) {
        showAndCheck(request, QStringLiteral("add-camera-body"));
        auto *dialog = qobject_cast<QDialog *>(request.widget);
        bodySheetTitle = dialog->windowTitle();
        bodyHeading = child<QLabel>(request, "lblTitle")->text();
        // The proposed title typed over, then Return, as the user ends the entry.
        auto *title = child<QLineEdit>(request, "tfTitle");
        QTest::mouseClick(title, Qt::LeftButton);
        QTest::keyClick(title, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(title, QStringLiteral("a"));
        dialog->setResult(-1);
        QTest::keyClick(title, Qt::Key_Return);
        return dialog->result();
    });
    click(bodies, "cmdAdd");
    ASSERT_EQ(modal().pendingAnswers(), 0) << askedLines().toStdString();
    EXPECT_EQ(bodyHeading, QStringLiteral("Adding Camera Type"));
    EXPECT_TRUE(bodySheetTitle.contains(QStringLiteral("Camera Bodies"))) << bodySheetTitle.toStdString();
    {
        // Return saved the body typed, in capitals, in the list the user reads.
        auto *table = bodies->findChild<QTableView *>(QStringLiteral("tvTableView"));
        ASSERT_NE(table, nullptr);
        const QStringList shown =
            wordsWithin(drawnWords(table->viewport(), temp.filePath(QStringLiteral("camera-bodies.pdf"))),
                        QRectF(table->viewport()->rect()));
        EXPECT_TRUE(shown.contains(QStringLiteral("A"))) << shown.join(QLatin1Char('|')).toStdString();
    }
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
            // ---- the lined take's changes: off camera over the action, on again for Jonas's speech; an
            // action note on the bell and Nell's line said another way ----
            for (const auto &[index, button] : {std::pair{3, "cmdOffCamera"}, std::pair{4, "cmdOnCamera"}}) {
                const ScriptTextView *at = lining->scriptTextViews().at(index);
                modal().answerWith(
                    [&](const ModalRequest &request) { return clickAndGiveResult(request, button); });
                QTest::mouseClick(column->view(), Qt::LeftButton, {}, QPoint(5, at->geometry().y() - 15 + 4));
            }
            ASSERT_GE(line->cameraLineParts().size(), 3) << askedLines().toStdString();
            const auto viewWith = [&](const QString &words) -> ScriptTextView * {
                for (ScriptTextView *view : lining->scriptTextViews())
                    if (view->string().contains(words))
                        return view;
                return nullptr;
            };
            const auto typeIntoFocus = [](const QString &text) {
                QTest::qWait(100);
                QWidget *focus = QApplication::focusWidget();
                ASSERT_NE(focus, nullptr);
                QTest::keyClicks(focus, text);
                QTest::qWait(100);
            };
            ScriptTextView *action = viewWith(QStringLiteral("A bell rings twice."));
            ASSERT_NE(action, nullptr);
            action->setSelectedRange(action->string().indexOf(QStringLiteral("bell")), 4);
            QTest::mouseClick(shotWindow->cmdActionNote, Qt::LeftButton);
            typeIntoFocus(QStringLiteral("Bell rings once only"));
            ScriptTextView *speech = viewWith(QStringLiteral("Over here, by the ropes."));
            ASSERT_NE(speech, nullptr);
            speech->setSelectedRange(speech->string().indexOf(QStringLiteral("Over here")), 9);
            QTest::mouseClick(shotWindow->cmdAlternateDialogue, Qt::LeftButton);
            typeIntoFocus(QStringLiteral("Down here"));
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
    QStringList historyShown;
    modal().answerWith([&](const ModalRequest &request) {
        showAndCheck(request, QStringLiteral("scene-credit-empty"));
        auto *history = child<QTableView>(request, "tvCreditedHistory");
        EXPECT_TRUE(shownTableRows(history).isEmpty());
        ScriptedModalRunner::instance().answer(2); // YES: fully credited on this day
        QTest::mouseClick(child<QPushButton>(request, "cmdAdd"), Qt::LeftButton);
        // What the history table shows, and what the user reads of it drawn.
        historyRows = int(shownTableRows(history).size());
        historyShown =
            wordsWithin(drawnWords(history->viewport(), temp.filePath(QStringLiteral("history.pdf"))),
                        QRectF(history->viewport()->rect()));
        showAndCheck(request, QStringLiteral("scene-credit"));
        return clickAndGiveResult(request, "cmdDone");
    });
    click(days, "cmdCreditScene");
    ASSERT_EQ(modal().pendingAnswers(), 0) << askedLines().toStdString();
    EXPECT_EQ(historyRows, 1) << "the new credit is listed in the history";
    EXPECT_TRUE(historyShown.contains(QStringLiteral("Day")))
        << historyShown.join(QLatin1Char(' ')).toStdString();
    // The pages credited to the day shown.
    const int credited = columnTitled(scenesTable->model(), QStringLiteral("Today"));
    ASSERT_GE(credited, 0);
    EXPECT_NE(scenesTable->model()->index(0, credited).data().toString(), stringWithPages(0))
        << "the credit shows on the day's Scenes tab";
    checkDrawn(days, QStringLiteral("shoot-days-scenes"));

    // A credit made in error is deleted from the history, and the day's tab follows.
    modal().answerWith([&](const ModalRequest &request) {
        showAndCheck(request, QStringLiteral("scene-credit-reopened"));
        auto *history = child<QTableView>(request, "tvCreditedHistory");
        EXPECT_EQ(shownTableRows(history).size(), 1);
        // The row chosen with a click, then Delete.
        QTest::mouseClick(history->viewport(), Qt::LeftButton, {},
                          history->visualRect(history->model()->index(0, 0)).center());
        QTest::mouseClick(child<QPushButton>(request, "cmdDelete"), Qt::LeftButton);
        historyRows = int(shownTableRows(history).size());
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
        showAndCheck(request, QStringLiteral("scene-credit-from-scene"));
        auto *history = child<QTableView>(request, "tvCreditedHistory");
        EXPECT_TRUE(shownTableRows(history).isEmpty());
        ScriptedModalRunner::instance().answer(1); // NO: not fully credited yet
        QTest::mouseClick(child<QPushButton>(request, "cmdAdd"), Qt::LeftButton);
        historyRows = int(shownTableRows(history).size());
        return clickAndGiveResult(request, "cmdDone");
    });
    click(sceneWindow, "cmdCreditScene");
    ASSERT_EQ(modal().pendingAnswers(), 0) << askedLines().toStdString();
    EXPECT_EQ(historyRows, 1);
    EXPECT_TRUE(waitFor(
        [&] { return scenesTable->model()->index(0, credited).data().toString() != stringWithPages(0); },
        3000))
        << "a credit from the scene window shows on the day's Scenes tab";

    // ---- the credit kept: listed again when the credit window opens anew, and counted on the day ----
    {
        const QString dayText = QStringLiteral("Day 1 - Main Unit");
        QString shownDay, shownPages;
        modal().answerWith([&](const ModalRequest &request) {
            showAndCheck(request, QStringLiteral("scene-credit-kept"));
            auto *history = child<QTableView>(request, "tvCreditedHistory");
            const QList<QStringList> rows = shownTableRows(history);
            historyRows = int(rows.size());
            if (historyRows != 1)
                return clickAndGiveResult(request, "cmdDone");
            shownDay = rows.front().value(0);
            shownPages = rows.front().value(2);
            return clickAndGiveResult(request, "cmdDone");
        });
        click(sceneWindow, "cmdCreditScene");
        ASSERT_EQ(modal().pendingAnswers(), 0) << askedLines().toStdString();
        EXPECT_EQ(historyRows, 1) << "the credit is gone from the history when the window opens again";
        EXPECT_EQ(shownDay, dayText);
        EXPECT_EQ(shownPages, stringWithPages(document->scenes().front()->scriptedEighths()));
        auto *scenesCredited = days->findChild<QLabel *>(QStringLiteral("lblTotalScenesCredited"));
        ASSERT_NE(scenesCredited, nullptr);
        EXPECT_TRUE(
            waitFor([&] { return scenesCredited->text() == QStringLiteral("Scenes Credited: 1"); }, 3000))
            << scenesCredited->text().toStdString();
    }

    const QString log = temp.filePath(QStringLiteral("Editors Log Scene 1.pdf"));
    answerPrintPanelToFile(log);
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

    // ---- Production > Production Options: the action notes and dialogue changes shown on the lined script
    // ----
    for (const char *option : {"Show Action Notes on Lined Script", "Show Dialogue Changes on Lined Script"})
        choose(mainWindow, {QStringLiteral("Production"), QStringLiteral("Production Options"),
                            QString::fromLatin1(option)});
    EXPECT_EQ(document->currentProduction()->settingValueForKey(KORVANEShowActionNotesOnLinedScriptFlag),
              QStringLiteral("1"));
    EXPECT_EQ(document->currentProduction()->settingValueForKey(KORVANEShowDialogueChangesOnLinedScriptFlag),
              QStringLiteral("1"));

    // ---- the lined script of the scene lined in the walk, from the scene window's Reports menu ----
    printLinedScriptOfScene(sceneWindow, source.front().number, QStringLiteral("Bell rings once only"),
                            QStringLiteral("Down here"));

    // ---- Reports > Full Facing and Lined Script...: the whole script, its page faced by the day's takes
    // ----
    {
        const PdfText full = printFullLinedScript(mainWindow, QStringLiteral("Full Script"));
        ASSERT_TRUE(full.isValid());
        // the script's one page, lined, faced by the slate's three takes
        ASSERT_EQ(full.pageCount(), 2);
        EXPECT_TRUE(full.page(0).findPhrase(QStringLiteral("SCRIPT FACING PAGE")));
        for (const QString &comments : notes)
            EXPECT_TRUE(full.page(0).findPhrase(comments)) << comments.toStdString();
        EXPECT_TRUE(full.page(1).findPhrase(QStringLiteral("Bell rings once only")));
    }

    // ---- Reports > Daily Progress Report...: the day's progress, printed to a file ----
    {
        // The report is of the day the shoot-day window shows.
        const PdfText report =
            printDailyProgressReport(days, mainWindow, QStringLiteral("Daily Progress Report.pdf"));
        ASSERT_TRUE(report.isValid());
        ASSERT_EQ(report.pageCount(), 1);
        const PdfPage page = report.page(0);
        EXPECT_TRUE(page.findPhrase(QStringLiteral("DAILY PROGRESS REPORT")));
        EXPECT_TRUE(page.findPhrase(QStringLiteral("Page 1 of 1")));
        // The scene credited in part today stands in the day's partial list.
        EXPECT_TRUE(page.findWord(source.front().number + QLatin1Char(':')))
            << page.wordsJoined().toStdString();
    }

    // ---- the scene marked fully credited in its credit history, and the day's progress printed again ----
    {
        modal().reset();
        bool ticked = false;
        modal().answerWith([&](const ModalRequest &request) {
            showAndCheck(request, QStringLiteral("scene-credit-to-tick"));
            auto *history = child<QTableView>(request, "tvCreditedHistory");
            EXPECT_EQ(shownTableRows(history).size(), 1);
            // The user ticks the row's Fully Credited box with a click on it.
            if (shownTableRows(history).size() == 1) {
                const QModelIndex box = history->model()->index(0, 1);
                QTest::mouseClick(history->viewport(), Qt::LeftButton, {}, checkBoxPoint(history, box));
                ticked = waitFor([&] { return box.data(Qt::CheckStateRole).toInt() == Qt::Checked; }, 2000);
            }
            return clickAndGiveResult(request, "cmdDone");
        });
        click(sceneWindow, "cmdCreditScene");
        ASSERT_EQ(modal().pendingAnswers(), 0) << askedLines().toStdString();
        EXPECT_TRUE(ticked) << "the Fully Credited box did not take the click";
        // The scene window names the day the scene was fully credited on.
        auto *dayCredited = sceneWindow->findChild<QLineEdit *>(QStringLiteral("tfShootDayCredited"));
        ASSERT_NE(dayCredited, nullptr);
        EXPECT_EQ(dayCredited->text(), QStringLiteral("Day 1-Main Unit"));

        const PdfText report =
            printDailyProgressReport(days, mainWindow, QStringLiteral("Daily Progress Report Credited.pdf"));
        ASSERT_TRUE(report.isValid());
        ASSERT_EQ(report.pageCount(), 1);
        const PdfPage page = report.page(0);
        // What was shot and credited today, read in the grid's TODAY and TO DATE rows under their columns:
        // the scene fully credited with its pages and times, the one setup of slate 1.
        {
            const auto scene = document->scenes().front();
            const QString pages = stringWithPages(scene->scriptedEighths());
            const QString time = stringWithMinSec(scene->estimatedRunningTime());
            const QList<std::pair<QString, QString>> expected{{QStringLiteral("PAGES"), pages},
                                                              {QStringLiteral("Scenes"), QStringLiteral("1")},
                                                              {QStringLiteral("SETUPS"), QStringLiteral("1")},
                                                              {QStringLiteral("ERT"), time},
                                                              {QStringLiteral("ART"), time}};
            for (const QString &row : {QStringLiteral("TODAY"), QStringLiteral("TO DATE")}) {
                SCOPED_TRACE(row.toStdString());
                const auto label = page.findPhrase(row);
                ASSERT_TRUE(label);
                for (const auto &[column, value] : expected) {
                    SCOPED_TRACE(column.toStdString());
                    EXPECT_EQ(figureInGrid(page, *label, column), value) << page.wordsJoined().toStdString();
                }
            }
        }
        EXPECT_FALSE(savePdfFirstPage(temp.filePath(QStringLiteral("Daily Progress Report Credited.pdf")),
                                      QStringLiteral("ReportProgressReportStyle1-firstDay"))
                         .isEmpty());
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

    // ---- Production > Report Layouts...: a layout of three fields linked to the editor's log; the day's
    // editor's log printed from the menu carries them in their columns, and unlinked it prints its fixed
    // columns again ----
    {
        days->raise();
        days->activateWindow();
        mainWindow->raise();
        mainWindow->activateWindow();
        Production &p = *document->currentProduction();
        const QString logItem = QStringLiteral("Daily Editor's Log...");
        const auto printLog = [&](const QString &name) {
            const QString path = temp.filePath(name);
            modal().reset();
            answerPrintPanelToFile(path);
            app->updateMenusForFrontDocument();
            choose(mainWindow, {QStringLiteral("Reports"), QStringLiteral("Daily Reports"), logItem});
            EXPECT_TRUE(waitFor([&] { return QFile::exists(path) && modal().pendingAnswers() == 0; }))
                << askedLines().toStdString();
            return PdfText::load(path);
        };
        const PdfText fixedLog = printLog(QStringLiteral("Editors Log Fixed.pdf"));
        ASSERT_TRUE(fixedLog.isValid()) << fixedLog.error().toStdString();

        // The layout: slate, take number and the comments, the comments reaching the printable width (the
        // day's logs print with 45 points left and 35 right), so the columns stand where they were placed.
        const qreal paperWidth = PrintInfo::paperSizeForSetting(p.settingValueForKey(QXPaperSize)).width();
        const int printable = int(paperWidth - 45 - 35);
        const struct {
            int type, left, width;
        } placedFields[] = {{1, 2, 100}, {2, 106, 40}, {20, 150, printable - 4 - 150}};
        choose(mainWindow, {QStringLiteral("Production"), QStringLiteral("Report Layouts...")});
        auto *designerWindow = document->windowControllerOfType<ReportStylesWindowController>();
        ASSERT_NE(designerWindow, nullptr);
        QTest::qWait(200); // the layouts load a moment after the window opens
        ReportStylesViewController *designer = designerWindow->contentViewController();
        designer->cmbReportType->setCurrentIndex(1);
        Q_EMIT designer->cmbReportType->activated(1);
        clickButton(designer->cmdAdd, "cmdAdd");
        designer->tfTitle->setText(QStringLiteral("Night Ferry Day Log"));
        for (const auto &f : placedFields) {
            QMimeData data;
            data.setText(QStringLiteral("KorvaneReportCompleteClipField:%1:0.000000:0.000000").arg(f.type));
            const QPointF at(f.left + 2, 4);
            QDragEnterEvent enter(at.toPoint(), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(designer->vLayout, &enter);
            QDropEvent drop(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(designer->vLayout, &drop);
        }
        ASSERT_EQ(designer->usedFields().size(), 3);
        for (const auto &f : placedFields)
            for (const auto &chip : designer->usedFields())
                if (chip && chip->fieldType() == f.type)
                    chip->setGeometry(QRect(f.left, 2, f.width, 12));
        QCheckBox *editorsLog = nullptr;
        for (int r = 0; r < designer->tvReports->rowCount(); ++r)
            if (auto *check = qobject_cast<QCheckBox *>(designer->tvReports->cellWidget(r, 0));
                check && check->text() == QStringLiteral("Editor's Log"))
                editorsLog = check;
        ASSERT_NE(editorsLog, nullptr);
        QTest::mouseClick(editorsLog, Qt::LeftButton, Qt::NoModifier, QPoint(5, editorsLog->height() / 2));
        EXPECT_TRUE(designer->lblReportsChanged->text().contains(QStringLiteral("Editor's Log")))
            << designer->lblReportsChanged->text().toStdString();
        checkDrawn(designerWindow->window(), QStringLiteral("report-layouts"));
        clickButton(designer->cmdSave, "cmdSave");
        designerWindow->close();

        const PdfText fromLayout = printLog(QStringLiteral("Editors Log From Layout.pdf"));
        ASSERT_TRUE(fromLayout.isValid()) << fromLayout.error().toStdString();
        const PdfPage page = fromLayout.page(0);
        // The three takes' numbers under "Take #", their comments under "Comments", the slate at the left.
        for (int take = 0; take < notes.size(); ++take) {
            SCOPED_TRACE(take + 1);
            const QString first = notes.at(take).split(QLatin1Char(' ')).front();
            std::optional<PdfWord> number, comment;
            for (const PdfWord &w : page.words) {
                if (w.text == QString::number(take + 1) && w.box.left() >= 45 + 106 - 1 &&
                    w.box.right() <= 45 + 146 + 1)
                    number = w;
                if (w.text == first && w.box.left() >= 45 + 150 - 1 && w.box.right() <= 45 + printable + 1)
                    comment = comment ? comment : w;
            }
            ASSERT_TRUE(number) << page.wordsJoined().toStdString();
            ASSERT_TRUE(comment) << page.wordsJoined().toStdString();
            EXPECT_NEAR(number->box.center().y(), comment->box.center().y(), 2) << "one row";
        }
        std::optional<PdfWord> slate;
        for (const PdfWord &w : page.words)
            if (w.box.left() >= 45 + 2 - 1 && w.box.right() <= 45 + 102 + 1 && w.box.top() > 80 &&
                w.box.top() < 100)
                slate = w;
        EXPECT_TRUE(slate) << "the slate at the left of the first row: " << page.wordsJoined().toStdString();
        for (const char *heading : {"Slate", "Take #", "Comments"})
            EXPECT_TRUE(page.findPhrase(QString::fromLatin1(heading))) << heading;
        // Under the title of the report the layout is linked to, where the fixed columns print their own.
        EXPECT_TRUE(page.findPhrase(QStringLiteral("Editor's Log"))) << page.wordsJoined().toStdString();
        EXPECT_FALSE(fixedLog.page(0).findPhrase(QStringLiteral("Editor's Log")))
            << fixedLog.page(0).wordsJoined().toStdString();

        // Unlinked, the log prints its fixed columns again, word for word.
        auto report = p.getKorvaneReportForUUID(QStringLiteral("KORVANE0-0000-0117-94c3-4d5f896b19e9"));
        ASSERT_TRUE(report);
        report->setKorvaneReportStyleUUID(QString());
        report->save();
        const PdfText again = printLog(QStringLiteral("Editors Log Again.pdf"));
        ASSERT_TRUE(again.isValid());
        ASSERT_EQ(again.pageCount(), fixedLog.pageCount());
        EXPECT_EQ(again.page(0).wordsJoined(), fixedLog.page(0).wordsJoined());
    }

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
            EXPECT_TRUE(name.startsWith(QStringLiteral("The Night Ferry Editor Log ")));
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
        // The account's password, asked once: the publish that goes on after the registration uses it.
        modal().answerWith([](const ModalRequest &request) {
            showAndCheck(request, QStringLiteral("publish-password"));
            typeIn(child<QLineEdit>(request, "tfPassword"), QStringLiteral("Sl@te-42-first-day"));
            return int(ScheduleSystemLoginViewController::LoggedIn);
        });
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
        // The main window says the publication finished.
        auto *published = mainWindow->findChild<QLabel *>(QStringLiteral("lblPublished"));
        ASSERT_NE(published, nullptr);
        EXPECT_TRUE(waitFor([&] { return published->isVisible(); }, 10000));
        EXPECT_TRUE(published->text().startsWith(QStringLiteral("Published at ")))
            << published->text().toStdString();
    }

    // ---- Account > Update Account Information...: the address is proven with the code sent to it ----
    {
        QString code;
        const QDir outbox(temp.filePath(QStringLiteral("service/outbox")));
        for (const QString &name : outbox.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
            QFile message(outbox.filePath(name));
            const auto found =
                QRegularExpression(QStringLiteral("verification code is (\\S+)"))
                    .match(message.open(QIODevice::ReadOnly) ? QString::fromUtf8(message.readAll())
                                                             : QString());
            if (found.hasMatch()) {
                code = found.captured(1);
                // The message names the menu item where the code goes.
                message.seek(0);
                EXPECT_TRUE(QString::fromUtf8(message.readAll())
                                .contains(QStringLiteral("Account > Update Account Information...")));
            }
        }
        ASSERT_FALSE(code.isEmpty());
        modal().reset();
        QString notice;
        QString verified;
        bool rowGone = false;
        modal().answerWith([&](const ModalRequest &request) {
            showAndCheck(request, QStringLiteral("account-update"));
            typeIn(child<QLineEdit>(request, "tfPassword"), QStringLiteral("Sl@te-42-first-day"));
            QTest::mouseClick(child<QPushButton>(request, "cmdSave"), Qt::LeftButton);
            notice = child<QLabel>(request, "lblVerification")->text();
            showAndCheck(request, QStringLiteral("account-verification"), false);
            typeIn(child<QLineEdit>(request, "tfVerificationCode"), code);
            modal().answer(1);
            QTest::mouseClick(child<QPushButton>(request, "cmdVerify"), Qt::LeftButton);
            verified = modal().lastAsked().message;
            rowGone = !child<QWidget>(request, "bxVerification")->isVisible();
            return 0;
        });
        choose(mainWindow, {QStringLiteral("Account"), QStringLiteral("Update Account Information...")});
        ASSERT_EQ(modal().pendingAnswers(), 0) << askedLines().toStdString();
        EXPECT_EQ(notice,
                  QStringLiteral("Your e-mail address mara.quill@example.com is not proven yet: productions "
                                 "you are invited to under it stay out of My Projects until it is. Enter "
                                 "the verification code sent to it."));
        EXPECT_EQ(verified,
                  QStringLiteral("Your e-mail address is proven. Productions you were invited to under "
                                 "it are now in My Projects."));
        EXPECT_TRUE(rowGone);
    }

    // ---- File > Close, then File > Open...: the day's credit is still in the history and on the day ----
    {
        modal().reset();
        modal().answer(2); // YES: close the production
        mainWindow->raise();
        mainWindow->activateWindow();
        choose(mainWindow, {QStringLiteral("File"), QStringLiteral("Close")});
        ASSERT_TRUE(waitFor([] {
            return DocumentController::sharedDocumentController().documents().isEmpty();
        })) << askedLines().toStdString();
        modal().reset();
        modal().answerPanel(productionPath);
        choose(app->menuWindow(), {QStringLiteral("File"), QStringLiteral("Open...")});
        Document *reopened = nullptr;
        ASSERT_TRUE(waitFor([&] {
            const auto documents = DocumentController::sharedDocumentController().documents();
            reopened = documents.isEmpty() ? nullptr : documents.front();
            return reopened && reopened->currentProduction() && reopened->mainWindow() &&
                   reopened->mainWindow()->isVisible();
        })) << askedLines().toStdString();
        QWidget *window = reopened->mainWindow();
        const QString pages = stringWithPages(reopened->scenes().front()->scriptedEighths());

        choose(window, {QStringLiteral("Production"), QStringLiteral("Shoot Days...")});
        QWidget *daysAgain = waitForWindow(QStringLiteral("ShootDaysWindow"));
        ASSERT_NE(daysAgain, nullptr);
        auto *dayList = daysAgain->findChild<QAbstractItemView *>(QStringLiteral("lstShootDays"));
        ASSERT_NE(dayList, nullptr);
        ASSERT_EQ(dayList->model()->rowCount(), 2); // the report group's header, then Day 1
        QTest::mouseClick(dayList->viewport(), Qt::LeftButton, {},
                          dayList->visualRect(dayList->model()->index(1, 0)).center());
        clickTab(daysAgain->findChild<QTabWidget *>(QStringLiteral("tbTabs")), "scenesTab");
        auto *scenesAgain = daysAgain->findChild<QTableView *>(QStringLiteral("lstScenesFixed"));
        ASSERT_TRUE(waitFor([&] { return scenesAgain->model()->rowCount() == 1; }));
        EXPECT_EQ(daysAgain->findChild<QLabel *>(QStringLiteral("lblTotalScenesCredited"))->text(),
                  QStringLiteral("Scenes Credited: 1"));
        EXPECT_EQ(daysAgain->findChild<QLabel *>(QStringLiteral("lblTotalPagesCredited"))->text(),
                  QStringLiteral("Pages Credited: %1").arg(pages));
        const int today = columnTitled(scenesAgain->model(), QStringLiteral("Today"));
        ASSERT_GE(today, 0);
        EXPECT_EQ(scenesAgain->model()->index(0, today).data().toString(), pages);

        // The credit window of the day's scene lists the credit, ticked as the day that credited it fully.
        int rows = -1;
        QString day;
        bool fully = false;
        modal().answerWith([&](const ModalRequest &request) {
            QAbstractItemModel *history = child<QTableView>(request, "tvCreditedHistory")->model();
            rows = history->rowCount();
            if (rows == 1) {
                day = history->index(0, 0).data().toString();
                fully = history->index(0, 1).data(Qt::CheckStateRole).toInt() == Qt::Checked;
            }
            return clickAndGiveResult(request, "cmdDone");
        });
        QTest::mouseClick(scenesAgain->viewport(), Qt::LeftButton, {},
                          scenesAgain->visualRect(scenesAgain->model()->index(0, 0)).center());
        click(daysAgain, "cmdCreditScene");
        ASSERT_EQ(modal().pendingAnswers(), 0) << askedLines().toStdString();
        EXPECT_EQ(rows, 1) << "the credit is gone from the history after the production was reopened";
        EXPECT_EQ(day, QStringLiteral("Day 1 - Main Unit"));
        EXPECT_TRUE(fully);

        // ---- a slate renumbered after lining (the mark shows the new number): on a second day, a slate's
        // take 1 is lined on camera from the scene's top and marked Take Starts on Jonas's speech; the slate
        // is then typed as the first day's slate 1, continued, so its take becomes take 4, and the mark reads
        // 4 in the lane and on the lined page ----
        {
            const QString continued = QStringLiteral("1"); // the first day's slate
            modal().reset();
            modal().answerWith([](const ModalRequest &request) {
                auto *dialog = qobject_cast<QDialog *>(request.widget);
                QTest::mouseClick(child<QPushButton>(request, "cmdSelectDate"), Qt::LeftButton);
                const ModalRequest popover = ScriptedModalRunner::instance().lastAsked();
                if (auto *calendar = popover.widget ? popover.widget->findChild<QCalendarWidget *>(
                                                          QStringLiteral("calendar"))
                                                    : nullptr) {
                    const QDate tomorrow = QDate::currentDate().addDays(1);
                    calendar->setSelectedDate(tomorrow);
                    Q_EMIT calendar->clicked(tomorrow);
                }
                dialog->setResult(-1);
                QTest::mouseClick(child<QPushButton>(request, "cmdSave"), Qt::LeftButton);
                return dialog->result();
            });
            click(daysAgain, "cmdShootDayAdd");
            ASSERT_EQ(modal().pendingAnswers(), 0) << askedLines().toStdString();
            ASSERT_TRUE(waitFor([&] { return dayList->model()->rowCount() > 2; }));
            clickTab(daysAgain->findChild<QTabWidget *>(QStringLiteral("tbTabs")), "slatesTab");
            modal().answerWith([](const ModalRequest &) { return 1; }); // YES: add a shot
            click(daysAgain, "cmdStartShooting");
            ShotWindowController *slate = nullptr;
            ASSERT_TRUE(waitFor([&] {
                slate = reopened->windowControllerOfType<ShotWindowController>();
                return slate && slate->window()->isVisible();
            })) << askedLines().toStdString();
            QWidget *slateWindow = slate->window();
            EXPECT_NE(slate->tfSHSlates->text(), continued) << "the second day proposes a slate of its own";
            QTest::keyClick(slate->tfSHSlates, Qt::Key_Return);
            QTest::keyClicks(slate->tfSHSceneNumber, source.front().number);
            QTest::keyClick(slate->tfSHSceneNumber, Qt::Key_Return);
            ASSERT_EQ(slate->scenesInShot().size(), 1) << askedLines().toStdString();
            click(slateWindow, "cmdAddCameraToShot");
            ASSERT_EQ(modal().pendingAnswers(), 0) << askedLines().toStdString();

            click(slateWindow, "cmdRollTake");
            QTest::qWait(200);
            ShotScriptViewController *lining = slate->shotScriptViewController();
            ASSERT_EQ(lining->cameraLineViews().size(), 1);
            CameraLineViewController *column = lining->cameraLineViews().front();
            ScriptTextView *speech = nullptr;
            for (ScriptTextView *view : lining->scriptTextViews())
                if (!speech && view->string().contains(QStringLiteral("Is anyone there?")))
                    speech = view;
            ASSERT_NE(speech, nullptr);
            const int y = speech->geometry().y() - 15 + 4;
            slateWindow->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(slateWindow));
            const int top = lining->scriptTextViews().front()->geometry().y() - 15 + 4;
            for (const auto &[at, button] : {std::pair{top, "cmdOnCamera"}, std::pair{y, "cmdTakeStarts"}}) {
                modal().answerWith(
                    [&](const ModalRequest &request) { return clickAndGiveResult(request, button); });
                QTest::mouseClick(column->view(), Qt::LeftButton, {}, QPoint(5, at));
                ASSERT_EQ(modal().pendingAnswers(), 0) << button << askedLines().toStdString();
            }
            ASSERT_EQ(column->cameraLine()->cameraLineParts().size(), 2);
            modal().answerWith(
                [](const ModalRequest &request) { return clickAndGiveResult(request, "cmdDone"); });
            click(slateWindow, "cmdRollTake");
            ASSERT_EQ(modal().pendingAnswers(), 0) << askedLines().toStdString();
            // the mark's take number stands just above and right of its stroke
            const QRectF number(8, y - 12, 24, 14);
            const PdfPage taken =
                drawnWords(column->view(), temp.filePath(QStringLiteral("lane-take-1.pdf")));
            EXPECT_EQ(wordsWithin(taken, number), QStringList{QStringLiteral("1")})
                << taken.wordsJoined().toStdString();

            modal().answer(2); // YES: change the slate
            modal().answer(2); // YES: continue the slate shot on an earlier day
            slate->tfSHSlates->setFocus();
            slate->tfSHSlates->selectAll();
            QTest::keyClicks(slate->tfSHSlates, continued);
            QTest::keyClick(slate->tfSHSlates, Qt::Key_Return);
            ASSERT_EQ(modal().pendingAnswers(), 0) << askedLines().toStdString();
            EXPECT_EQ(slate->tfSHSlates->text(), continued);
            EXPECT_EQ(slate->tfSHTake->text(), QStringLiteral("4"));
            const PdfPage renumbered =
                drawnWords(column->view(), temp.filePath(QStringLiteral("lane-take-4.pdf")));
            EXPECT_EQ(wordsWithin(renumbered, number), QStringList{QStringLiteral("4")})
                << renumbered.wordsJoined().toStdString();

            // Reports > Full Facing and Lined Script...: on the lined page the mark by Jonas's cue reads 4.
            const PdfText full = printFullLinedScript(window, QStringLiteral("Renumbered Script"));
            ASSERT_TRUE(full.isValid());
            std::optional<PdfPage> lined;
            for (const PdfPage &page : full.pages())
                if (!lined && !page.findPhrase(QStringLiteral("SCRIPT FACING PAGE")) &&
                    page.findPhrase(QStringLiteral("Is anyone there?")))
                    lined = page;
            ASSERT_TRUE(lined);
            const auto cue = lined->findWord(QStringLiteral("JONAS"));
            ASSERT_TRUE(cue);
            // the lining lanes left of the cue, level with it
            const QStringList marked =
                wordsWithin(*lined, QRectF(0, cue->box.top() - 14, cue->box.left() - 2, 16));
            EXPECT_TRUE(marked.contains(QStringLiteral("4")) && !marked.contains(QStringLiteral("1")))
                << marked.join(QLatin1Char(' ')).toStdString() << " | " << lined->wordsJoined().toStdString();
        }
    }

    // ---- a second user, on a second HOME and started as the README says, receives a change the first user
    // publishes ----
    {
        Document *production = DocumentController::sharedDocumentController().documents().front();
        QWidget *window = production->mainWindow();
        auto *publish = window->findChild<QPushButton *>(QStringLiteral("cmdPublish"));
        ASSERT_NE(publish, nullptr);
        // The first user's service folder holds its key where tools/run keeps it.
        const QString serviceData = temp.filePath(QStringLiteral("service"));
        ASSERT_TRUE(QFile::copy(serviceData + QStringLiteral("/cipher-key"),
                                serviceData + QStringLiteral("/cipher.key")));
        const SecondUserApp::Person ben{QStringLiteral("ben.okafor-lindqvist"),
                                        QStringLiteral("F0cus-pull3r-2nd"), QStringLiteral("Benedikt"),
                                        QStringLiteral("Okafor-Lindqvist"),
                                        QStringLiteral("ben.okafor-lindqvist@example.com")};
        SecondUserApp second(serviceData, quint16(service->baseUrl().section(QLatin1Char(':'), -1).toUInt()),
                             blobs->port(), ben, QStringLiteral("The Night Ferry.korvaneqx"));
        ASSERT_TRUE(second.start()) << second.story().toStdString();
        // Their account made on the first user's service, its address proven with the code sent to it.
        ASSERT_TRUE(second.waitForStep(QStringLiteral("proven"), 120000)) << second.story().toStdString();

        // The first user adds them to the crew, marked for sharing, and invites them.
        choose(window, {QStringLiteral("Production"), QStringLiteral("Crew...")});
        QTableWidget *crew = nullptr;
        ASSERT_TRUE(waitFor([&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *table = w->isVisible()
                                      ? w->findChild<QTableWidget *>(QStringLiteral("tvParticipants"))
                                      : nullptr)
                    crew = table;
            return crew != nullptr;
        }));
        QWidget *crewWindow = crew->window();
        const auto addPerson = [&](const QString &first, const QString &last, const QString &email) {
            modal().reset();
            modal().answerWith([&](const ModalRequest &request) {
                showAndCheck(request, QStringLiteral("crew-member"));
                typeIn(child<QLineEdit>(request, "tfFirstName"), first);
                typeIn(child<QLineEdit>(request, "tfLastName"), last);
                typeIn(child<QLineEdit>(request, "tfEmail"), email);
                if (!email.isEmpty()) {
                    auto *share = child<QCheckBox>(request, "chkShareProjectData");
                    EXPECT_TRUE(share->isEnabled()) << share->toolTip().toStdString();
                    // On the box itself, as the user clicks it: the field is wider than its label.
                    QStyleOptionButton box;
                    box.initFrom(share);
                    box.text = share->text();
                    const QRect indicator =
                        share->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &box, share);
                    QTest::mouseClick(share, Qt::LeftButton, {}, indicator.center());
                    EXPECT_TRUE(share->isChecked()) << askedLines().toStdString();
                }
                return clickAndGiveResult(request, "cmdSave");
            });
            click(crewWindow, "cmdNew");
            ASSERT_EQ(modal().pendingAnswers(), 0) << askedLines().toStdString();
        };
        addPerson(ben.firstName, ben.lastName, ben.email);
        modal().reset();
        modal().answer(1); // "The invitations have been sent."
        click(crewWindow, "cmdInvite");
        ASSERT_TRUE(waitFor([&] { return modal().pendingAnswers() == 0; }, 30000))
            << askedLines().toStdString();
        EXPECT_EQ(modal().lastAsked().message, QStringLiteral("The invitations have been sent."));
        // The open crew list says so at once, without being opened again.
        const auto statusOf = [&](const QString &lastName) {
            for (int row = 0; row < crew->rowCount(); ++row)
                if (crew->item(row, 0) && crew->item(row, 0)->text() == lastName) {
                    const QModelIndex index = crew->model()->index(row, ParticipantsViewController::Status);
                    if (auto *label = qobject_cast<QLabel *>(crew->indexWidget(index)))
                        return label->text();
                    return index.data().toString();
                }
            return QString();
        };
        EXPECT_EQ(statusOf(ben.lastName), QStringLiteral("Invited"));
        second.goAhead(QStringLiteral("invited"));

        // Their first download takes the invitation; the copy on the server does not know them yet, so
        // nothing is written and they are told what happens next, not that they are no user of it.
        ASSERT_TRUE(second.waitForStep(QStringLiteral("accepted"), 120000)) << second.story().toStdString();
        {
            const QStringList told = second.lines();
            EXPECT_TRUE(told.contains(QStringLiteral(
                "SAID Download File | You have joined \u201cThe Night Ferry\u201d. Nothing was downloaded "
                "yet: "
                "its creator has to take your acceptance in and publish the project (Check Accepted in "
                "Production > Crew...). Once they have, download it again here and it opens as yours.")))
                << second.story().toStdString();
            for (const QString &line : told)
                EXPECT_FALSE(line.contains(QStringLiteral("not a user")) ||
                             line.contains(QStringLiteral("successfully downloaded")))
                    << line.toStdString();
        }
        // The first user takes the acceptance in, which publishes the production anew for them.
        modal().reset();
        modal().answerWith([](const ModalRequest &request) {
            typeIn(child<QLineEdit>(request, "tfPassword"), QStringLiteral("Sl@te-42-first-day"));
            return int(ScheduleSystemLoginViewController::LoggedIn);
        });
        // The buttons follow the row chosen: the invited second user's.
        int invitedRow = -1;
        for (int row = 0; row < crew->rowCount(); ++row)
            if (crew->item(row, 0) && crew->item(row, 0)->text() == ben.lastName)
                invitedRow = row;
        ASSERT_GE(invitedRow, 0);
        QTest::mouseClick(crew->viewport(), Qt::LeftButton, {},
                          crew->visualRect(crew->model()->index(invitedRow, 1)).center());
        click(crewWindow, "cmdCheckAccepted");
        ASSERT_TRUE(waitFor([&] { return modal().pendingAnswers() == 0 && publish->isEnabled(); }, 90000))
            << askedLines().toStdString();
        // Taken in and published for them: the crew list follows, and the main window says when.
        EXPECT_TRUE(waitFor([&] { return statusOf(ben.lastName) == QStringLiteral("Sharing Data"); }, 10000))
            << statusOf(ben.lastName).toStdString();
        auto *published = window->findChild<QLabel *>(QStringLiteral("lblPublished"));
        ASSERT_NE(published, nullptr);
        EXPECT_TRUE(published->isVisible() && published->text().startsWith(QStringLiteral("Published at ")))
            << published->text().toStdString();
        second.goAhead(QStringLiteral("republished"));

        // Downloaded again, the production opens on their machine as theirs.
        ASSERT_TRUE(second.waitForStep(QStringLiteral("opened"), 120000)) << second.story().toStdString();
        const QStringList opened = second.lines();
        EXPECT_TRUE(opened.contains(
            QStringLiteral("SAID Download File | Your file has been successfully downloaded.")))
            << second.story().toStdString();
        EXPECT_TRUE(opened.contains(
            QStringLiteral("SEES panel %1/Documents/The Night Ferry.korvaneqx in %1/Documents")
                .arg(second.home())))
            << second.story().toStdString();

        // The change: a grip joins the crew, and the first user publishes.
        addPerson(QStringLiteral("Ines"), QStringLiteral("Castellanos-Whitfield"), QString());
        modal().reset();
        modal().answer(1); // "Are you sure you want to upload your changes and download updates?": YES
        modal().answerWith([](const ModalRequest &request) {
            typeIn(child<QLineEdit>(request, "tfPassword"), QStringLiteral("Sl@te-42-first-day"));
            return int(ScheduleSystemLoginViewController::LoggedIn);
        });
        QTest::mouseClick(publish, Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return modal().pendingAnswers() == 0 && publish->isEnabled(); }, 90000))
            << askedLines().toStdString();
        second.goAhead(QStringLiteral("changed"));

        // The second user publishes in turn, which brings the change down: the grip is on their crew list and
        // in their production file.
        ASSERT_TRUE(second.waitForStep(QStringLiteral("done"), 180000)) << second.story().toStdString();
        EXPECT_TRUE(second.lines().contains(QStringLiteral(
            "SAID Download Changes | Updates have been downloaded. The file will be reopened.")))
            << second.story().toStdString();
        EXPECT_TRUE(second.lines().contains(QStringLiteral("SEES crew Castellanos-Whitfield, Ines")))
            << second.story().toStdString();
        auto theirs = Database::open(second.productionPath());
        ASSERT_TRUE(theirs);
        EXPECT_EQ(
            theirs
                ->scalar(QStringLiteral(
                             "SELECT count(*) FROM tblParticipant WHERE FirstName = ? AND LastName = ?"),
                         {QStringLiteral("Ines"), QStringLiteral("Castellanos-Whitfield")})
                .toInt(),
            1);
    }
}
