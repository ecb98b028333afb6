// Pictures of the cast's windows with a production's worth of data (KORVANE_SCREENSHOTS=1 on the X display
// refreshes the committed ones). Each picture must show something drawn.

#include "breakdown_characters/CastFixture.h"

#include "breakdown/ActorsViewController.h"
#include "breakdown/AddActorViewController.h"
#include "breakdown/AddCharacterViewController.h"
#include "breakdown/CharacterViewController.h"
#include "breakdown/CharactersViewController.h"
#include "breakdown/SelectMergeCharacterViewController.h"
#include "support/Screenshot.h"

#include <QDialog>
#include <QLineEdit>
#include <QTabBar>
#include <QTableView>

namespace {

// Fills one production with a small cast and renders the cast's windows from it at fixed sizes.
// SetUp makes the records in dependency order: characters and their actors first, then departments
// and elements, then three scenes that tie them together. The test gives each controller that
// production, puts it in a state worth showing and passes its view or dialog to shoot, which fails
// on an unsaved or single-coloured picture. Only mara is kept as a member, because the test opens
// her window and leaves her out of the merge list; the other records reach the windows through the
// production.
class CastScreenshots : public CastTest {
protected:
    std::shared_ptr<Character> mara;

    void SetUp() override
    {
        // GoogleTest calls only this override, so the base set-up has to be called by hand. It
        // goes first because the builder and the add helpers used below belong to the base
        // fixture.
        CastTest::SetUp();
        // The last two arguments are a type's first number and its suffix. Day players start at 50
        // and background at 1 with a B, which is why the characters below are numbered 50, 51 and
        // 1B.
        auto day = addType(QStringLiteral("Day Player"), 2, 50, QString());
        auto background = addType(QStringLiteral("Background"), 3, 1, QStringLiteral("B"));
        auto actor = [&](const QString &first, const QString &last) {
            return b.insert<Actor>([&](Actor &a) {
                a.setFirstName(first);
                a.setLastName(last);
                a.setActorType(1);
            });
        };
        mara = addCharacter(QStringLiteral("1"), QStringLiteral("MARA VOSS"));
        mara->setAKA(QStringLiteral("THE CAPTAIN"));
        mara->setGender(QStringLiteral("F"));
        // The actor is inserted inside the argument, so its UUID exists by the time Mara's record
        // refers to it.
        mara->setActorUUID(actor(QStringLiteral("Ingrid"), QStringLiteral("Halvorsen"))->actorUUID());
        mara->setDialogColor(QStringLiteral("#ffd966"));
        // The setters above change a record that addCharacter has already made, so it has to be
        // saved again.
        mara->save();
        auto tomas = addCharacter(QStringLiteral("2"), QStringLiteral("TOMAS REYES"));
        tomas->setGender(QStringLiteral("M"));
        tomas->setActorUUID(actor(QStringLiteral("Daniel"), QStringLiteral("Okafor"))->actorUUID());
        tomas->save();
        // June gets no actor, so the cast also has a character whose part is open.
        auto june = addCharacter(QStringLiteral("3"), QStringLiteral("JUNE PARK"));
        june->setGender(QStringLiteral("F"));
        june->save();
        addCharacter(QStringLiteral("50"), QStringLiteral("HARBOUR MASTER"), day);
        addCharacter(QStringLiteral("51"), QStringLiteral("CUSTOMS OFFICER"), day);
        addCharacter(QStringLiteral("1B"), QStringLiteral("DOCK WORKER"), background);
        // Priya Raman is linked to no character, which gives the actors list someone without a
        // part.
        actor(QStringLiteral("Priya"), QStringLiteral("Raman"));
        // The two arrays are read with the same index: slug i belongs to scene number i. A scene
        // added here needs an entry in both and a higher loop limit.
        const char *slugs[] = {"EXT. HARBOUR - DAWN", "INT. WHEELHOUSE - DAY", "EXT. PIER - NIGHT"};
        const char *numbers[] = {"4", "12", "27"};
        auto props = b.insert<Department>([](Department &d) {
            d.setTitle(QStringLiteral("PROPS"));
            d.setSortOrder(1);
        });
        auto wardrobe = b.insert<Department>([](Department &d) {
            d.setTitle(QStringLiteral("WARDROBE"));
            d.setSortOrder(2);
        });
        auto element = [&](const std::shared_ptr<Department> &d, const QString &title,
                           const QString &description) {
            return b.insert<Element>([&](Element &e) {
                e.setTitle(title);
                e.setDescription(description);
                e.setDepartmentUUID(d->departmentUUID());
            });
        };
        auto binoculars = element(props, QStringLiteral("BINOCULARS"), QStringLiteral("Brass, worn strap"));
        auto flare = element(props, QStringLiteral("FLARE GUN"), QStringLiteral("Orange, loaded"));
        auto coat =
            element(wardrobe, QStringLiteral("OILSKIN COAT"), QStringLiteral("Yellow, torn left sleeve"));
        // The link runs from the flare gun to its cartridges. Nothing else needs the cartridges,
        // so they are made in place.
        b.insert<ElementLink>([&](ElementLink &l) {
            l.setLinkedFromElementUUID(flare->elementUUID());
            l.setLinkedElementUUID(element(props, QStringLiteral("CARTRIDGES"), QString())->elementUUID());
        });
        // Scene 4 gets Mara, Tomas and three lines, scene 12 gets Mara alone and two lines, and
        // scene 27 gets both and one line.
        for (int i = 0; i < 3; ++i) {
            auto scene = b.addScene(QString::fromLatin1(numbers[i]));
            scene->setSlug(QString::fromLatin1(slugs[i]));
            scene->save();
            link(mara, scene);
            if (i != 1)
                link(tomas, scene);
            for (int line = 0; line < 3 - i; ++line) {
                auto part = b.addScriptPart(scene, 3, QStringLiteral("Line."));
                // This holds only for the single line of scene 27, so Tomas speaks once and Mara
                // has the five lines of the other two scenes.
                part->setCharacterOnly(i == 2 && line == 0 ? QStringLiteral("TOMAS REYES")
                                                           : QStringLiteral("MARA VOSS"));
                part->save();
            }
            // The scene's UUID serves as the strip's UUID. This row must exist before the element
            // row below, which hangs on it by stripDepartmentUUID.
            auto strip = b.insert<StripDepartment>([&](StripDepartment &s) {
                s.setStripUUID(scene->sceneUUID());
                s.setDepartmentUUID(props->departmentUUID());
            });
            b.insert<StripDepartmentElement>([&](StripDepartmentElement &e) {
                e.setStripDepartmentUUID(strip->stripDepartmentUUID());
                e.setElementUUID(i == 2 ? flare->elementUUID() : binoculars->elementUUID());
                e.setCharacterUUID(mara->characterUUID());
                e.setSceneUUID(scene->sceneUUID());
                e.setNotes(i == 2 ? QStringLiteral("Fired at the end of the scene")
                                  : QStringLiteral("Around her neck"));
            });
        }
        // The coat is tied to Mara herself and names no scene, unlike the props above, which are
        // tied to her scene by scene.
        b.insert<CharacterElementDepartment>([&](CharacterElementDepartment &e) {
            e.setCharacterUUID(mara->characterUUID());
            e.setElementUUID(coat->elementUUID());
            e.setDepartmentUUID(wardrobe->departmentUUID());
            e.setNotes(QStringLiteral("Every exterior"));
        });
        b.insert<Note>([&](Note &n) {
            n.setEntityUUID(mara->characterUUID());
            n.setNote(QStringLiteral("Scar over the right eyebrow from sc. 4 on."));
            n.setNoteOwnerUUID(owner->participantUUID());
        });
    }
    // Both checks are EXPECTs, so a failing window does not keep the later ones from being
    // pictured. The grab is checked apart from the save because a file can be written and still
    // show nothing.
    static void shoot(QWidget *widget, const QString &name, const QSize &size)
    {
        widget->resize(size);
        EXPECT_FALSE(saveScreenshot(widget, name).isEmpty()) << name.toStdString();
        EXPECT_FALSE(isSingleColour(grabFromScreen(widget))) << name.toStdString();
    }
};

} // namespace

// Six controllers give seven pictures, as the character window is taken on two of its tabs. All of
// them live until the test ends.
TEST_F(CastScreenshots, TheCastsWindows)
{
    CharactersViewController list;
    list.setProduction(b.production());
    list.refreshView();
    list.selectRow(1);
    shoot(list.view(), QStringLiteral("CharactersWindowController"), QSize(560, 560));

    AddCharacterViewController add;
    add.setProduction(b.production());
    add.setCharacterType(castType());
    // The returned widget is not needed here; the call is made for its effect, ahead of the first
    // use of tfName.
    add.view();
    add.tfName->setText(QStringLiteral("ANSEL BRIGHT"));
    shoot(add.dialog(), QStringLiteral("AddCharacterViewController"), QSize(380, 150));

    CharacterViewController window;
    window.setProduction(b.production());
    window.setCharactersFrom(QStringLiteral("Characters List"));
    // A list holding Mara alone leaves nothing to step to, so the previous and next buttons stay
    // out of the picture.
    window.setCharactersList({mara->characterUUID()});
    window.setCharacterUUID(mara->characterUUID());
    shoot(window.view(), QStringLiteral("CharacterWindowController"), QSize(760, 560));
    window.segTab->setCurrentIndex(1);
    shoot(window.view(), QStringLiteral("CharacterWindowController-elements"), QSize(760, 560));

    SelectMergeCharacterViewController merge;
    merge.setProduction(b.production());
    // Mara is the one being merged, so she must not appear among the characters to merge with.
    merge.setExceptForCharacter(mara);
    shoot(merge.dialog(), QStringLiteral("SelectMergeCharacterViewController"), QSize(460, 480));

    ActorsViewController actors;
    actors.setProduction(b.production());
    actors.setMasterData(app.master);
    actors.refreshView();
    shoot(actors.view(), QStringLiteral("ActorsWindowController"), QSize(420, 420));

    AddActorViewController addActor;
    addActor.setProduction(b.production());
    addActor.view();
    addActor.tfFirstName->setText(QStringLiteral("Priya"));
    addActor.tfLastName->setText(QStringLiteral("Raman"));
    shoot(addActor.dialog(), QStringLiteral("AddActorViewController"), QSize(360, 140));
}
