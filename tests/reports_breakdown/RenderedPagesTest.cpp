// The first pages of the breakdown and of a character's element breakdown, rendered as pictures with
// realistic data (docs/screenshots/ReportBreakdown.png, ReportElementBreakdown-character.png when
// KORVANE_SCREENSHOTS is set; the build folder's screenshots/ otherwise).

#include "BreakdownFixture.h"

#include "support/Screenshot.h"
#include "support/SourcePaths.h"

#include "reports/ReportBreakdown.h"
#include "reports/ReportElementBreakdown.h"

#include <QDir>
#include <QImage>
#include <QPainter>

namespace {

// Draws the first page of two reports into images, saves them as PNG files and checks that
// something was drawn. The test calls fill first, which writes a small production and keeps one
// character in adaCharacter; only then can the reports be built, as the second one is about that
// character. Each report then goes to render, which paints page 0, saves the picture and returns
// it for the check. The check only tells a blank page from a drawn one, so the look of the pages
// is left to whoever opens the pictures.
class RenderedPagesTest : public BreakdownFixture {
protected:
    // Page 1 of the report drawn at twice its size on white, saved under `name`.
    QImage render(ReportView &report, const QString &name)
    {
        const QSizeF paperSize = report.paperSize();
        // A Letter page of 612 by 792 points becomes an image of 1224 by 1584 pixels.
        QImage image(int(paperSize.width() * 2), int(paperSize.height() * 2), QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            // The block ends the painter before the image is saved and returned; an image should
            // not be used elsewhere while a painter is still active on it.
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::TextAntialiasing);
            // The report goes on drawing in its own points, and the painter doubles them to fill
            // the larger image.
            painter.scale(2, 2);
            report.drawPage(painter, 0);
        }
        // Only the presence of the variable counts: set to an empty value, it still selects the
        // source tree.
        const QString folder = qEnvironmentVariableIsSet("KORVANE_SCREENSHOTS")
                                   ? sourceTreePath(QStringLiteral("docs/screenshots"))
                                   : buildTreePath(QStringLiteral("screenshots"));
        // Saving an image doesn't create folders, so the path is made first; mkpath also succeeds
        // when it is already there.
        QDir().mkpath(folder);
        // An EXPECT, because the ASSERT macros return without a value and can't be used in a
        // function that returns an image.
        EXPECT_TRUE(image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
        return image;
    }
    void fill()
    {
        production()->setTitle(QStringLiteral("Harbour Lights"));
        // The value comes first and the key second, and a flag is stored as the text "1" or "0".
        production()->setSettingValueForKey(QStringLiteral("1"),
                                            QStringLiteral("KORVANELongFormShowTimesFlag"));
        me->setFirstName(QStringLiteral("Ada"));
        me->setLastName(QStringLiteral("Lovelace"));
        me->setEmailAddress(QStringLiteral("ada@harbourlights.example"));
        auto blue = revision(QStringLiteral("Blue Revision"), 2);
        auto ada = character(QStringLiteral("1"), QStringLiteral("ADA"));
        auto ben = character(QStringLiteral("2"), QStringLiteral("BEN"));
        auto props = department(QStringLiteral("Props"), 1);
        auto wardrobe = department(QStringLiteral("Wardrobe"), 2);
        auto lantern =
            element(props, QStringLiteral("Storm lantern"), QStringLiteral("Brass, with a cracked glass"));
        auto coat =
            element(wardrobe, QStringLiteral("Oilskin coat"), QStringLiteral("Yellow, worn at the cuffs"));
        auto rope = element(props, QStringLiteral("Mooring rope"));
        // The dates and weekdays must agree: 03/14/2026 is a Saturday, given as 7, and 03/15/2026
        // a Sunday, given as 1. The credits cover three cases: scenes 1 and 5 are credited in
        // full, scene 2 has 6 of its 14 eighths, and scenes 3 and 4 have none.
        const struct {
            const char *number, *heading, *slug, *act, *day, *date;
            int dayOfWeek, eighths, credited;
            bool latest;
        } scenes[] = {
            {"1", "EXT. HARBOUR WALL - NIGHT", "Ada watches the boats come in through the rain.", "ACT ONE",
             "D1", "03/14/2026", 7, 10, 10, false},
            {"2", "INT. HARBOUR MASTER'S OFFICE - NIGHT", "Ben refuses to light the beacon.", "ACT ONE", "D1",
             "03/14/2026", 7, 14, 6, true},
            {"3", "EXT. PIER - DAWN", "The lantern is found, still burning.", "ACT ONE", "D2", "03/15/2026",
             1, 6, 0, false},
            {"4", "INT. ADA'S COTTAGE - DAY", "Ada dries the coat by the fire and reads the log.", "ACT TWO",
             "D2", "03/15/2026", 1, 12, 0, true},
            {"5", "EXT. CLIFF PATH - DAY", "They argue all the way up to the lighthouse.", "ACT TWO", "D2",
             "03/15/2026", 1, 9, 9, false},
        };
        for (const auto &s : scenes) {
            // Scenes 2 and 4 belong to the later revision and the others to the first draft, so
            // the page shows both kinds.
            auto row = scene(QString::fromLatin1(s.number), QString::fromLatin1(s.heading),
                             QString::fromLatin1(s.slug), s.latest ? blue : firstDraft);
            row->setAct(QString::fromLatin1(s.act));
            row->setScriptDay(QString::fromLatin1(s.day));
            row->setScriptDate(QString::fromLatin1(s.date));
            row->setScriptDayOfWeek(s.dayOfWeek);
            row->setScriptTime(QStringLiteral("NIGHT"));
            row->setScriptedEighths(s.eighths);
            row->setTotalEighthsCredited(s.credited);
            // The time follows the scene's length: 10 eighths give 70 and 14 give 98.
            row->setEstimatedRunningTime(s.eighths * 7);
            row->save();
            cast(ada, row);
            // Scene 3 has Ada alone. Comparing the first character is enough while the numbers
            // have one digit; a scene 30 would match too.
            if (s.number[0] != '3')
                cast(ben, row);
            auto sdProps = breakdown(row, props);
            auto sdWardrobe = breakdown(row, wardrobe);
            // The lantern and the coat are tied to Ada, while the rope has neither a note nor a
            // character, so entries of both sorts are printed.
            entry(sdProps, lantern, QStringLiteral("Lit for the whole scene"), ada);
            entry(sdWardrobe, coat, {}, ada);
            entry(sdProps, rope);
            if (s.number[0] == '2') {
                sceneNote(row, 7, QStringLiteral("Two fishermen at the counter"));
                sceneNote(row, 2, QStringLiteral("Rain on the window, wind in the shutters"));
            }
        }
        // A note belongs to whatever its entity UUID names; here that is the character and not a
        // scene.
        b.insert<Note>([&](Note &n) {
            n.setEntityUUID(ada->characterUUID());
            n.setNote(QStringLiteral("Left-handed; keeps the lantern in her left hand throughout."));
            n.setCreatedDate(QStringLiteral("03/01/2026 09:00:00"));
        });
        adaCharacter = ada;
    }
    // Null until fill has run.
    std::shared_ptr<Character> adaCharacter;
};

TEST_F(RenderedPagesTest, LongFormAndCharacterBreakdownFirstPages)
{
    fill();
    ReportBreakdown longForm(production(), firstDraft, ReportBreakdown::LongForm, 1, paper(true));
    // The image starts out all white, so a page on which nothing was drawn would be of a single
    // colour and fail.
    EXPECT_FALSE(isSingleColour(render(longForm, QStringLiteral("ReportBreakdown"))));
    ReportElementBreakdown character(production(), adaCharacter, paper(true, 45));
    EXPECT_FALSE(isSingleColour(render(character, QStringLiteral("ReportElementBreakdown-character"))));
}

} // namespace
