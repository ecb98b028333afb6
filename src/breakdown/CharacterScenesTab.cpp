/*
 * Lists the scenes the character appears in, under episode headings unless the production is a
 * single one, and adds to each scene a text with its slug, tracking notes and elements. A refresh
 * works in a fixed order: old rows are given back, new rows are collected without text, the scene
 * texts are built from those rows, and only then is each row's text put together. The episodes and
 * scene links in the rows stay held until the next clean-up. Opening a row passes its scene to the
 * document.
 */
#include "breakdown/CharacterScenesTab.h"

#include "breakdown/ActorsWindowController.h"
#include "breakdown/CharacterListRows.h"
#include "breakdown/NoteRowDelegate.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/appkit/NamedColors.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Constants.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Actor.h"
#include "platform/data/records/Attachment.h"
#include "platform/data/records/Character.h"
#include "platform/data/records/CharacterElementDepartment.h"
#include "platform/data/records/CharacterInScene.h"
#include "platform/data/records/CharacterType.h"
#include "platform/data/records/Department.h"
#include "platform/data/records/Element.h"
#include "platform/data/records/ElementLink.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/MasterActor.h"
#include "platform/data/records/Note.h"
#include "platform/data/records/Participant.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/SceneNote.h"
#include "platform/data/records/StripDepartment.h"
#include "platform/data/records/StripDepartmentElement.h"
#include "platform/util/StringUtil.h"
#include "ui/AppServices.h"
#include "ui/ProductionDocument.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

CharacterScenesTab::CharacterScenesTab(CharacterViewController &owner) : owner_(owner) {}

CharacterScenesTab::~CharacterScenesTab() = default;

// A row holds either an episode or a scene link, and each kind goes back through its own release
// call. This must come before the clear, since the rows are the only record of what is held.
void CharacterScenesTab::cleanHouseCharacterScenes()
{
    RecordList<Episode> episodes;
    RecordList<CharacterInScene> links;
    for (const auto &r : std::as_const(characterInScenes_)) {
        if (r.episode)
            episodes.append(r.episode);
        if (r.characterInScene)
            links.append(r.characterInScene);
    }
    if (owner_.production_) {
        owner_.production_->releaseEpisodesAlsoDeleting(episodes, false);
        owner_.production_->releaseCharacterInScenesAlsoDeleting(links, false);
    }
    characterInScenes_.clear();
    owner_.reload(owner_.tvScenes);
}

void CharacterScenesTab::refreshCharacterScenes()
{
    // This also reloads the table, so the early return below leaves it properly empty.
    cleanHouseCharacterScenes();
    if (!owner_.character_)
        return;
    // A scene a revision kept may hold a second link to the character: it is listed once all the same.
    QSet<QString> listed;
    // Shared by both kinds of production. As `listed` lives outside the lambda, a scene already
    // shown under one episode isn't shown again under another.
    auto appendLinks = [this, &listed](RecordList<CharacterInScene> &links) {
        owner_.production_->sortBySceneSortOrder(links);
        for (const auto &link : std::as_const(links)) {
            // The versions a revision replaced keep their own links: the character's scenes are those of the
            // current script, each version listed once.
            const auto scene = owner_.sceneFor(link->sceneUUID());
            // A link that is passed over was still fetched and held. It will have no row for the
            // clean-up to find, so it is given back here.
            if (!scene || !scene->currentVersionFlag() || listed.contains(scene->sceneUUID())) {
                RecordList<CharacterInScene> replaced{link};
                owner_.production_->releaseCharacterInScenesAlsoDeleting(replaced, false);
                continue;
            }
            listed.insert(scene->sceneUUID());
            CharacterViewController::ListRow row;
            row.characterInScene = link;
            characterInScenes_.append(row);
        }
    };
    if (owner_.production_->productionType() == Production::SingleProduction) {
        RecordList<CharacterInScene> links;
        owner_.production_->retainCharacterInScenesForCharacterUUID(links, owner_.characterUUID_);
        appendLinks(links);
    } else {
        RecordList<Episode> episodes;
        owner_.production_->retainEpisodesAll(episodes);
        std::stable_sort(episodes.begin(), episodes.end(), sortBySortOrder<Episode>);
        // An episode gets its heading even if the character has no scenes in it. The episodes
        // aren't released here because the heading rows hold them until the clean-up.
        for (const auto &episode : std::as_const(episodes)) {
            CharacterViewController::ListRow header;
            header.episode = episode;
            header.text = localized(QStringLiteral("Episode: %@"))
                              .replace(QStringLiteral("%@"), episode->episodeNumber());
            characterInScenes_.append(header);
            RecordList<CharacterInScene> links;
            owner_.production_->retainCharacterInScenesForCharacterUUIDForEpisodeUUID(
                links, owner_.characterUUID_, episode->episodeUUID());
            appendLinks(links);
        }
    }
    // Needs the finished rows, because it builds a text for each scene listed in them; the loop
    // below then reads those texts. Neither step can be moved ahead of the one before it.
    addAllPropsOfCharacterWithScene();
    for (auto &r : characterInScenes_)
        if (r.characterInScene) {
            const auto scene = owner_.sceneFor(r.characterInScene->sceneUUID());
            const QString props = getPropsOfCharacterWithScene(r.characterInScene->sceneUUID());
            r.text = scene ? scene->sceneNumberWithHeading() : QString();
            // The built text ends with a line break, which trimmed() removes so that the row has
            // no empty last line.
            if (!props.isEmpty())
                r.text += QLatin1Char('\n') + props.trimmed();
        }
    owner_.reload(owner_.tvScenes);
}

// Rebuilds both stores from nothing, so a scene that has dropped out of the rows leaves no text
// behind.
void CharacterScenesTab::addAllPropsOfCharacterWithScene()
{
    characterElements_.clear();
    propsByScene_.clear();
    // The character's scene elements by scene and department: "PROPS: GUN, HOLSTER".
    RecordList<StripDepartmentElement> tied;
    owner_.production_->retainStripDepartmentElementsForCharacterUUID(tied, owner_.characterUUID_);
    // Grouping the records once spares a search through all of them for each scene. The key is the
    // record's own sceneUUID.
    QHash<QString, RecordList<StripDepartmentElement>> tiedByScene;
    for (const auto &element : std::as_const(tied))
        tiedByScene[element->sceneUUID()].append(element);
    for (const auto &r : std::as_const(characterInScenes_)) {
        if (!r.characterInScene)
            continue;
        const QString sceneUUID = r.characterInScene->sceneUUID();
        const auto scene = owner_.sceneFor(sceneUUID);
        if (!scene)
            continue;
        // A slug of two or more characters gets a label and its own line: "Chase" becomes "Slug:
        // Chase". A shorter one is taken over as it is.
        QString text = scene->slug().size() >= 2
                           ? QStringLiteral("Slug: ") + scene->slug() + QLatin1Char('\n')
                           : scene->slug();
        RecordList<SceneNote> tracking;
        owner_.production_->retainPublicSceneNotesForSceneUUIDForSceneNoteType(tracking, sceneUUID, 4);
        if (!tracking.isEmpty()) {
            text += QStringLiteral("Tracking Notes: ");
            // A comma follows each note, so "wet hair" and "limp" give "Tracking Notes: wet
            // hair,limp,". Scene notes whose note can't be found add nothing.
            for (const auto &sceneNote : std::as_const(tracking))
                if (const auto note = owner_.production_->getNoteForUUID(sceneNote->noteUUID()))
                    text += note->note() + QLatin1Char(',');
            text += QLatin1Char('\n');
        }
        owner_.production_->releaseSceneNotesAlsoDeleting(tracking, false);
        // QHash keeps no order, so this list remembers the departments in the order they first
        // appear and decides the order of the lines.
        QStringList departments;
        QHash<QString, QStringList> elementsByDepartment;
        for (const auto &element : tiedByScene.value(sceneUUID)) {
            const auto stripDepartment = owner_.stripDepartmentFor(element->stripDepartmentUUID());
            const auto department = owner_.departmentFor(stripDepartment ? stripDepartment->departmentUUID()
                                                                         : element->departmentUUID());
            // The title is the key, so departments with the same title share one line, and those
            // not found are gathered under an empty title.
            const QString title = department ? department->title() : QString();
            if (!departments.contains(title))
                departments << title;
            if (const auto e = owner_.elementFor(element->elementUUID()))
                elementsByDepartment[title] << e->title();
        }
        for (const QString &department : std::as_const(departments))
            text += QStringLiteral("%1: %2\n")
                        .arg(department, elementsByDepartment.value(department).join(QStringLiteral(", ")));
        // A text of fewer than two characters is not stored, and the scene's row then shows its
        // heading alone.
        if (text.size() >= 2) {
            characterElements_.append(
                {{QStringLiteral("sceneUUID"), sceneUUID}, {QStringLiteral("wholeTxt"), text}});
            // The refresh lists a scene only once, so an insert never replaces the text of an
            // earlier row.
            propsByScene_.insert(sceneUUID, text);
        }
    }
    // Only titles were copied into the texts, so none of these records is needed any longer.
    owner_.production_->releaseStripDepartmentElementsAlsoDeleting(tied, false);
}

// A scene without a stored text gives an empty string, which the refresh tests for before it adds
// a line.
QString CharacterScenesTab::getPropsOfCharacterWithScene(const QString &sceneUUID) const
{
    // The first entry of characterElements for the scene: one entry per scene, kept by scene too.
    return propsByScene_.value(sceneUUID);
}

// The range is tested before the row is read. Episode headings have no scene link, so choosing one
// does nothing, and the same holds while there is no document.
void CharacterScenesTab::openScene(int row)
{
    if (row < 0 || row >= characterInScenes_.size() || !characterInScenes_.at(row).characterInScene ||
        !owner_.document_)
        return;
    owner_.document_->showScene(characterInScenes_.at(row).characterInScene->sceneUUID());
}
