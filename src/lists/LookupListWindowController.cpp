/*
 * Builds the dialog around one lookup list's view controller and passes window events on to it.
 * The declaration supplies the object name and titles, while the production is fetched from the
 * window's document whenever the content asks. On closing, the content is asked first, then stores
 * its pending number and cleans up.
 */
#include "lists/LookupListWindowController.h"

#include "lists/LookupListViewController.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/NamedColors.h"
#include "ui/Alerts.h"
#include "ui/ProductionDocument.h"

#include <QDialog>
#include <QVBoxLayout>

LookupListWindowController::LookupListWindowController(const LookupListDeclaration &declaration,
                                                       QObject *parent)
    : WindowController(declaration.windowControllerName, parent), declaration_(declaration),
      content_(new LookupListViewController(declaration, this))
{
    // Looked up on each call, so a change of document or production is picked up; without a
    // ProductionDocument the list gets null.
    content_->setProductionSource([this]() -> std::shared_ptr<Production> {
        auto *document = qobject_cast<ProductionDocument *>(this->document());
        return document ? document->currentProduction() : nullptr;
    });
}

QWidget *LookupListWindowController::loadWindow()
{
    auto *window = new QDialog;
    window->setObjectName(declaration_.windowControllerName);
    window->setSizeGripEnabled(true);
    auto *layout = new QVBoxLayout(window);
    layout->addWidget(content_->view());
    window->resize(380, 420);
    return window;
}

void LookupListWindowController::windowDidLoad()
{
    QPalette palette = window()->palette();
    palette.setColor(QPalette::Window, namedColor(QStringLiteral("windowColor")));
    window()->setPalette(palette);
    window()->setAutoFillBackground(true);
    window()->setWindowTitle(declaration_.masterWindowTitleIsLiteral
                                 ? declaration_.masterWindowTitle
                                 : localized(declaration_.masterWindowTitle));
}

QString LookupListWindowController::windowTitleForDocumentDisplayName(const QString &baseFileName) const
{
    // Two places take file name and list name: "%1 - %2" with "Film" and "Lenses" gives "Film -
    // Lenses". Both go into one arg() call, so a "%2" inside the file name stays as text.
    if (declaration_.productionTitleFormat.count(QStringLiteral("%")) >= 2)
        return declaration_.productionTitleFormat.arg(baseFileName,
                                                      localized(declaration_.productionTitlePart));
    return declaration_.productionTitleFormat.arg(baseFileName);
}

bool LookupListWindowController::windowShouldClose()
{
    // Stays true if the guarded step ends before assigning it.
    bool answer = true;
    guarded(QStringLiteral("windowShouldClose: - step 1"), [&] { answer = content_->windowShouldClose(); });
    if (runningModally_) {
        if (auto *dialog = qobject_cast<QDialog *>(window()))
            dialog->done(0);
    }
    return answer;
}

void LookupListWindowController::windowWillClose()
{
    guarded(QStringLiteral("windowWillClose: - step 1"), [&] {
        // Stored before cleanHouse(), while the content is still filled.
        content_->storeStartingEpisodeCharacterNumber();
        content_->cleanHouse();
    });
}
