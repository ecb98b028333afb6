#include "scenes/SceneWindowController.h"

#include "app/Document.h"
#include "platform/appkit/Localized.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/ScriptPart.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>

// initWithWindowNibName:isWishList:document:
SceneWindowController::SceneWindowController(const QString &windowNibName, bool isWishList,
                                             Document *document)
    : WindowController(windowNibName), isWishList_(isWishList), document_(document)
{
    window();
}

SceneWindowController::~SceneWindowController()
{
    releaseScene();
}

QWidget *SceneWindowController::loadWindow()
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("SceneWindow"));
    w->resize(640, 520);
    auto *layout = new QVBoxLayout(w);
    auto *form = new QFormLayout;
    tfSceneNumber = new QLineEdit(w);
    tfSceneNumber->setObjectName(QStringLiteral("tfSceneNumber"));
    // A wish-list scene has no number to type.
    tfSceneNumber->setReadOnly(isWishList_);
    tfHeading = new QLineEdit(w);
    tfHeading->setObjectName(QStringLiteral("tfHeading"));
    form->addRow(localized(QStringLiteral("Scene:")), tfSceneNumber);
    form->addRow(localized(QStringLiteral("Heading:")), tfHeading);
    layout->addLayout(form);
    txtScript = new QTextEdit(w);
    txtScript->setObjectName(QStringLiteral("txtScript"));
    txtScript->setReadOnly(true);
    txtScript->setFontFamily(QStringLiteral("Courier"));
    layout->addWidget(txtScript, 1);
    return w;
}

void SceneWindowController::releaseScene()
{
    if (!scene_)
        return;
    auto production = document_ ? document_->currentProduction() : nullptr;
    scene_->setUserCount(std::max(0, scene_->userCount() - 1));
    if (production)
        production->scenes().removeOne(scene_);
    scene_.reset();
}

void SceneWindowController::setScene(const std::shared_ptr<Scene> &scene)
{
    auto production = document_ ? document_->currentProduction() : nullptr;
    if (scene != scene_) {
        releaseScene();
        scene_ = scene;
        if (scene_) {
            scene_->setUserCount(scene_->userCount() + 1);
            if (production)
                production->scenes().append(scene_);
        }
    }
    window();
    if (!scene_) {
        tfSceneNumber->clear();
        tfHeading->clear();
        txtScript->clear();
        return;
    }
    tfSceneNumber->setText(scene_->sceneNumber());
    tfHeading->setText(scene_->sceneHeading());
    QStringList paragraphs;
    if (production) {
        RecordList<ScriptPart> parts;
        production->retainScriptPartsForSceneUUID(parts, scene_->sceneUUID());
        std::stable_sort(parts.begin(), parts.end(), sortByPageOrder<ScriptPart>);
        for (const auto &part : std::as_const(parts))
            paragraphs << part->scriptText();
        production->releaseScriptPartsAlsoDeleting(parts, false);
    }
    txtScript->setPlainText(paragraphs.join(QStringLiteral("\n\n")));
    window()->setWindowTitle(scene_->sceneNumber().isEmpty()
                                 ? localized(QStringLiteral("Wish List Scene"))
                                 : localized(QStringLiteral("Scene %1")).arg(scene_->sceneNumber()));
}

void SceneWindowController::windowWillClose()
{
    releaseScene();
}
