/*
 * Fills lookup lists with fixed sample values and saves a picture of each window, failing the test
 * when a picture is not saved. Production lists are emptied and refilled through replaceValues,
 * while the master camera list gets its records inserted directly. Small factories turn sample
 * values into closures that set the fields of a new record just before it is stored. The records
 * go straight to the database, so refreshView runs before a picture is taken. The last picture is
 * made inside a modal answer, while the add view is still open.
 */
#include "ListsFixture.h"

#include "platform/data/records/CameraType.h"
#include "platform/data/records/CharacterType.h"
#include "platform/data/records/ISOType.h"
#include "platform/data/records/ShotLookType.h"
#include "platform/util/StringUtil.h"
#include "support/Screenshot.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>

namespace {
// Empties the production's list of that kind and adds the values in order.
void replaceValues(LookupListViewController *vc,
                   const QList<std::function<void(const LookupRecord &)>> &values)
{
    const LookupListDeclaration &d = vc->declaration();
    auto production = vc->production();
    // Loops over a copy of the items, so it does not depend on the controller's own list staying
    // unchanged during the deletes.
    for (const LookupRecord &r : LookupRecords(vc->items()))
        r->deleteFromDatabaseWithGroupUUID(QString());
    int order = 0;
    for (const auto &fill : values) {
        LookupRecord r = d.store.make();
        LookupListRecordFields::setText(r, LookupListRecordFields::ProductionUUID,
                                        production->productionUUID());
        // Numbers the records from 1 in argument order; fill runs afterwards and adds the fields
        // particular to the list.
        LookupListRecordFields::setInteger(r, LookupListRecordFields::SortOrder, ++order);
        fill(r);
        r->insertIntoDatabase(production->database(), true);
    }
    vc->refreshView();
}

std::function<void(const LookupRecord &)> titled(const QString &title)
{
    // Captures the title by value, since the closure runs later, when the argument may be gone.
    return [title](const LookupRecord &r) {
        LookupListRecordFields::setText(r, LookupListRecordFields::Title, title);
    };
}

void shoot(LookupListWindowController *window)
{
    window->window()->resize(420, 360);
    // Pending resize and layout events are handled here, so the picture gets the new size.
    QApplication::processEvents();
    EXPECT_FALSE(saveScreenshot(window->window(), window->declaration().windowControllerName).isEmpty());
}
} // namespace

// Pictures of the list windows with the values a production has, for the documentation.
TEST_F(ListsTest, ScreenshotsOfTheListWindows)
{
    using F = LookupListRecordFields;
    openDocument();
    LookupListWindowController *iso = openProduction(LookupLists::isoTypes());
    replaceValues(list(iso), {titled("100"), titled("200"), titled("400"), titled("800"), titled("1280"),
                              titled("3200")});
    // Rows count from 0 and sort orders from 1: row 3 is the record with sort order 4, "800".
    list(iso)->selectRow(3);
    shoot(iso);

    const auto body = [](const QString &title, int style, const QColor &color) {
        return [=](const LookupRecord &r) {
            F::setText(r, F::Title, title);
            F::setInteger(r, F::LineStyle, style);
            F::setText(r, F::LineColor, stringFromColor(color));
        };
    };
    LookupListWindowController *bodies = openMaster(LookupLists::cameraTypes());
    {
        MasterData &m = master();
        int order = 0;
        for (const auto &fill :
             {body("ARRI ALEXA 35", 0, QColor(200, 30, 40)), body("SONY VENICE 2", 0, QColor(30, 90, 200)),
              body("RED V-RAPTOR", 0, QColor(20, 150, 60)),
              body("MULTICAM STUDIO", 1, QColor(230, 140, 20))}) {
            // A master record carries the account's user UUID where a production record carries
            // the production's UUID. Existing master records are not deleted first.
            LookupRecord r = LookupLists::cameraTypes().store.makeMaster();
            F::setText(r, F::ScheduleSystemUserUUID, app.account);
            F::setInteger(r, F::SortOrder, ++order);
            fill(r);
            r->insertIntoDatabase(m.database(), true);
        }
        list(bodies)->refreshView();
    }
    shoot(bodies);

    const auto look = [](const QString &title, int zone) {
        return [=](const LookupRecord &r) {
            F::setText(r, F::Title, title);
            F::setInteger(r, F::Zone, zone);
        };
    };
    LookupListWindowController *looks = openProduction(LookupLists::shotLookTypes());
    replaceValues(list(looks),
                  {look("Wide", 1), look("Medium Wide", 2), look("Medium", 2), look("Medium Close-up", 3),
                   look("Close-up", 4), look("Extreme Close-up", 5)});
    shoot(looks);

    const auto type = [](const QString &title, int first, const QString &suffix) {
        return [=](const LookupRecord &r) {
            F::setText(r, F::Title, title);
            F::setInteger(r, F::FirstNumber, first);
            F::setText(r, F::Suffix, suffix);
        };
    };
    LookupListWindowController *types = openProduction(LookupLists::characterTypes());
    replaceValues(list(types),
                  {type("Lead", 1, ""), type("Supporting", 100, ""), type("Day Player", 200, "D"),
                   type("Stunt", 400, "S"), type("Background", 500, "B")});
    list(types)->tfStartingEpisodeCharacterNumber->setText(QStringLiteral("30"));
    shoot(types);

    // The DAY/NIGHT add view with its alert beside the title.
    LookupListViewController *dn = list(openProduction(LookupLists::dayNights()));
    // Queued before addItem, because the handler runs while addItem has the add view open. Saving
    // with a cleared title raises the alert that the picture needs.
    runner().answerWith([&](const ModalRequest &request) {
        AddEditLookupItemViewController *edit = dn->presentedAddEdit();
        edit->tfTitle->clear();
        QTest::mouseClick(edit->cmdSave, Qt::LeftButton);
        AlertViewController *alert = dn->popover();
        // EXPECT with an early return, because ASSERT cannot be used in a lambda that returns a
        // value.
        EXPECT_NE(alert, nullptr);
        if (!alert)
            return 0;
        QWidget *sheet = request.widget;
        sheet->adjustSize();
        QWidget *popup = alert->parentPopover() ? alert->parentPopover() : alert->view();
        popup->adjustSize();
        const QPixmap left = sheet->grab();
        const QPixmap right = popup->grab();
        // Both grabs sit side by side with an 8 pixel gap: 300x200 and 180x120 give 488x200, with
        // the alert drawn from x = 308.
        QPixmap both(left.width() + right.width() + 8, std::max(left.height(), right.height()));
        both.fill(QColor(236, 236, 236));
        QPainter painter(&both);
        painter.drawPixmap(0, 0, left);
        painter.drawPixmap(left.width() + 8, 0, right);
        // Painting has to end before the pixmap is handed to the label.
        painter.end();
        QLabel picture;
        picture.setPixmap(both);
        picture.resize(both.size());
        EXPECT_FALSE(saveScreenshot(&picture, QStringLiteral("AddEditDayNightViewController")).isEmpty());
        return 0;
    });
    dn->addItem();
}
