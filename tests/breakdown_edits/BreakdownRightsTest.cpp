/*
 * Builds a small production through the shared fixture, opens it as a document and checks the
 * breakdown against a table of users and rights. The parameterised test runs once per table row:
 * the row's label picks the user and the strip to create, and its flags say which buttons must
 * show and which handlers must open something. Each handler is then called directly, so a hidden
 * button is not taken as proof that its action is refused. A separate test builds the breakdown
 * controller by itself with one scene and checks the button lists there.
 */
#include "BreakdownEditsFixture.h"

#include <QRegularExpression>

// Who sees which button of the breakdown, and whether each handler acts when asked without the button: by
// user (the file owner with and without a department owning the strip, the strip's owner, a department head,
// a holder of unit role 5 in the strip's department, holders of roles 4 and 1 in the strip's unit, anyone
// else).
struct RightsCase {
    // Serves both as the test's name and as the key that the test body compares to choose the
    // setup. A label that matches no branch runs as the file's creator with no strip, which is
    // what the first row relies on, so reword a label in both places.
    const char *who;
    // What each user sees and may do.
    bool headerAdd;
    // Separate from headerAdd because two users split them: the department head may add but not
    // delete, and role 5 in the strip's department may delete but not add.
    bool headerDelete;
    bool manage; // element edit and delete, the divider's add, a character's remove, copy, add department
};

class BreakdownRightsTest : public BreakdownEditsTest, public ::testing::WithParamInterface<RightsCase> {};

INSTANTIATE_TEST_SUITE_P(
    Users, BreakdownRightsTest,
    ::testing::Values(RightsCase{"file owner, strip of no department", true, true, true},
                      RightsCase{"file owner, strip of a department", false, false, false},
                      RightsCase{"strip owner", true, true, true},
                      RightsCase{"department head of another department", true, false, false},
                      RightsCase{"role 5 in the strip's department", false, true, true},
                      RightsCase{"role 4 in the strip's unit", false, false, true},
                      RightsCase{"role 1 in the strip's unit", false, false, true},
                      RightsCase{"anyone else", false, false, false}),
    [](const ::testing::TestParamInfo<RightsCase> &info) {
        // GoogleTest accepts only letters, digits and underscores in these names and needs them
        // unique. Each run of other characters becomes one underscore, so "role 5 in the strip's
        // department" gives "role_5_in_the_strip_s_department".
        QString name = QString::fromLatin1(info.param.who);
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
        return name.toStdString();
    });

TEST_P(BreakdownRightsTest, ButtonsAndHandlers)
{
    const RightsCase &c = GetParam();
    {
        const QString who = QString::fromLatin1(c.who);
        auto scene = addScene(QStringLiteral("12"));
        auto props = addDepartment(QStringLiteral("Props"));
        auto camera = addDepartment(QStringLiteral("Camera"));
        auto sceneProps = addToScene(scene, props, 1);
        place(sceneProps, addElement(props, QStringLiteral("Lantern")));
        auto mary = addCharacter(QStringLiteral("MARY"), QStringLiteral("1"));
        putInScene(mary, scene);
        const QString unit = b().production()->mainUnitUUID();
        QString user = creatorUUID();
        if (who == "file owner, strip of a department") {
            // The empty second argument leaves the strip without an owner; the "strip owner" case
            // passes its user there.
            addStrip(scene, QString(), camera->departmentUUID());
        } else if (who == "strip owner") {
            // Sam gets no role, so the rights expected here have to come from owning the strip.
            user = addParticipant(QStringLiteral("Sam"), camera->departmentUUID())->participantUUID();
            addStrip(scene, user, camera->departmentUUID());
        } else if (who == "department head of another department") {
            // Hal belongs to Props, the department whose header is row 0, while the strip is
            // Camera's. That is why adding under the header is expected and the rest is not.
            auto head = addParticipant(QStringLiteral("Hal"), props->departmentUUID());
            giveRole(head, 5, unit, camera->departmentUUID());
            user = head->participantUUID();
            addStrip(scene, QString(), camera->departmentUUID());
        } else if (who == "role 5 in the strip's department") {
            auto chief = addParticipant(QStringLiteral("Cleo"), camera->departmentUUID());
            // Unlike Hal's, this role is given without a department argument, and Cleo's own
            // department is the strip's.
            giveRole(chief, 5, unit);
            user = chief->participantUUID();
            addStrip(scene, QString(), camera->departmentUUID());
        } else if (who == "role 4 in the strip's unit" || who == "role 1 in the strip's unit") {
            auto pa = addParticipant(QStringLiteral("Pat"), camera->departmentUUID());
            // Both roles share this setup: a label containing "role 4" gives 4, the other gives 1.
            giveRole(pa, who.contains(QLatin1String("role 4")) ? 4 : 1, unit);
            user = pa->participantUUID();
            // The strip goes to Props while Pat is in Camera, so a match of departments cannot
            // explain the rights; only the role in the unit can.
            addStrip(scene, QString(), props->departmentUUID());
        } else if (who == "anyone else") {
            user = addParticipant(QStringLiteral("Otto"), camera->departmentUUID())->participantUUID();
        }
        Document *document = openBuilt();
        auto *window = openRow(document, 0);
        ASSERT_NE(window, nullptr);
        signIn(document, user);
        auto *breakdown = breakdownOf(window);
        ASSERT_NE(breakdown, nullptr);
        // The checks below address rows by number: 0 is the Props header, 1 Lantern, 2 the
        // Characters divider, 3 MARY. Stopping here keeps a changed layout from testing the wrong
        // rows.
        ASSERT_EQ(rowTexts(breakdown), QStringList({"Props", "Lantern", "Characters", "1 MARY"}));

        // The buttons.
        const QStringList header = breakdown->buttonsOfRow(0);
        EXPECT_EQ(header.contains(QStringLiteral("cmdAddElement")), c.headerAdd);
        EXPECT_EQ(header.contains(QStringLiteral("cmdDeleteDepartment")), c.headerDelete);
        // Expected for every user in the table, whatever the flags say.
        EXPECT_TRUE(header.contains(QStringLiteral("cmdAddNote")));
        const QStringList element = breakdown->buttonsOfRow(1);
        EXPECT_EQ(element.contains(QStringLiteral("cmdEditElement")), c.manage);
        EXPECT_EQ(element.contains(QStringLiteral("cmdDeleteElement")), c.manage);
        EXPECT_EQ(breakdown->buttonsOfRow(2).contains(QStringLiteral("cmdAdd")), c.manage);
        EXPECT_EQ(breakdown->buttonsOfRow(3).contains(QStringLiteral("cmdDelete")), c.manage);
        EXPECT_TRUE(breakdown->buttonsOfRow(3).contains(QStringLiteral("cmdEditCharacter")));
        // isVisibleTo asks whether the button would show if the view did, so the result does not
        // depend on the window being on screen.
        EXPECT_EQ(breakdown->cmdCopyFromScene->isVisibleTo(breakdown->view()), c.manage);
        EXPECT_EQ(breakdown->cmdAddDepartment->isVisibleTo(breakdown->view()), c.manage);

        // The handlers, asked directly: each one that may act opens its sheet or question (answered with
        // cancel), the others ask nothing (a question nobody scripted fails the test).
        const auto askedBy = [&](bool expected, const std::function<void()> &handler) {
            QStringList asked;
            if (expected)
                runner().answerWith([&](const ModalRequest &request) {
                    asked << request.name;
                    if (request.widget)
                        if (auto *cancel =
                                request.widget->findChild<QPushButton *>(QStringLiteral("cmdCancel")))
                            cancel->click();
                    // A sheet is closed through its own cancel button and returns 0; a request
                    // without a widget is a plain question and gets 2.
                    return request.widget ? 0 : 2;
                });
            handler();
            // Objects released with deleteLater stay alive until this event is delivered, so it is
            // sent here to clear one handler's sheet before the next handler runs.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // Catches the opposite failure: a handler that should have asked but left its scripted
            // answer unused.
            EXPECT_EQ(runner().pendingAnswers(), 0);
            return asked;
        };
        // Only the number of requests is compared here, not the name of what opened.
        EXPECT_EQ(askedBy(c.manage, [&] { breakdown->editSomething(1); }).size(), c.manage ? 1 : 0)
            << "double click";
        EXPECT_EQ(
            askedBy(c.manage, [&] { breakdown->stripDepartmentElementWantsToEditElementForCellView(1); }),
            c.manage ? QStringList({"EditElementViewController"}) : QStringList())
            << "edit";
        EXPECT_EQ(
            askedBy(c.manage, [&] { breakdown->stripDepartmentElementWantsToDeleteElementForCellView(1); }),
            c.manage ? QStringList({"deleteElement"}) : QStringList());
        EXPECT_EQ(askedBy(c.headerAdd, [&] { breakdown->addElementForRow(0); }),
                  c.headerAdd ? QStringList({"addElementViewController"}) : QStringList());
        EXPECT_EQ(askedBy(c.headerDelete,
                          [&] { breakdown->stripDepartmentWantsToDeleteStripDepartmentForCellView(0); }),
                  c.headerDelete ? QStringList({"deleteDepartment"}) : QStringList());
        EXPECT_EQ(askedBy(c.manage, [&] { breakdown->removeCharacterAtRow(3); }),
                  c.manage ? QStringList({"deleteCharacter"}) : QStringList());
        EXPECT_EQ(askedBy(c.manage, [&] { breakdown->copyFromScene(); }),
                  c.manage ? QStringList({"SelectScenesViewController"}) : QStringList());
        EXPECT_EQ(askedBy(c.manage, [&] { breakdown->selectDepartments(); }),
                  c.manage ? QStringList({"SelectDepartmentsViewController"}) : QStringList());
        // Nothing was written by any of them.
        EXPECT_EQ(stored<StripDepartmentElement>(document).size(), 1);
        EXPECT_EQ(stored<StripDepartment>(document).size(), 1);
        EXPECT_EQ(stored<CharacterInScene>(document).size(), 1);
    }
}

// In a shot's breakdown no header, element or divider button shows, whoever looks; the characters keep
// only their type box (no Open, delete or add button), the elements their on-call-sheet box.
TEST_F(BreakdownEditsTest, ShotBreakdownShowsNoEditButtons)
{
    auto scene = addScene(QStringLiteral("12"));
    auto props = addDepartment(QStringLiteral("Props"));
    auto sceneProps = addToScene(scene, props, 1);
    place(sceneProps, addElement(props, QStringLiteral("Lantern")));
    auto mary = addCharacter(QStringLiteral("MARY"), QStringLiteral("1"));
    putInScene(mary, scene);
    Document *document = openBuilt();
    DepartmentBreakdownViewController breakdown;
    breakdown.setProduction(document->currentProduction());
    // The scene is looked up by UUID in the opened document, so the controller works on that
    // document's own object.
    breakdown.setScenes({document->currentProduction()->getSceneForUUID(scene->sceneUUID())});
    // Characters come before the departments here, unlike in the test above, so MARY is row 3,
    // Props row 4 and Lantern row 5.
    ASSERT_EQ(rowTexts(&breakdown), QStringList({"Scene Chronology", "12  INT. BARN - DAY", "Characters",
                                                 "1 MARY", "Props", "Lantern"}));
    EXPECT_TRUE(breakdown.buttonsOfRow(4).isEmpty());
    // Comparing the whole list, not just looking for one name, makes any additional button fail
    // the test.
    EXPECT_EQ(breakdown.buttonsOfRow(5), QStringList({"chkOnCallSheet"}));
    EXPECT_TRUE(breakdown.buttonsOfRow(2).isEmpty());
    EXPECT_EQ(breakdown.buttonsOfRow(3), QStringList({"cmbInSceneType"})) << "no Open button either";
}
