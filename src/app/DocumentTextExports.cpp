// The document's two text exports: the episode's script laid out as a typed screenplay in a plain text file
// (fixed columns of a monospaced face, page numbers at the right, dual dialogue side by side), and the scene
// chronology, a small comma-separated list of the scenes' script days.

#include "app/DocumentReports.h"

#include "app/Document.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/Records.h"
#include "platform/util/StringUtil.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLocale>
#include <QRegularExpression>
#include <QTextLayout>
#include <QUrl>

#include <cmath>
#include <stdexcept>

namespace {

// The columns of the typed page, in characters from 0.
constexpr int centreColumn = 44;
// The scene number is repeated at this column on a heading line, and the page header is set to end
// in it.
constexpr int rightColumn = 80;
constexpr int maximumLines = 10000;

// A negative count gives an empty text, so padTo and centred can subtract lengths without checking
// first whether the text already fills the space.
QString spaces(qsizetype count)
{
    return QString(std::max<qsizetype>(count, 0), QLatin1Char(' '));
}

// `text` padded with blanks up to `column`; a text that reaches the column already is left as it is.
QString padTo(const QString &text, int column)
{
    return text + spaces(column - text.size());
}

// Half the length, rounded down, goes to the left of the centre column: "END OF ACT ONE" has 14
// characters and gets 44 - 7 = 37 blanks. A text of 88 characters or more starts at column 0.
QString centred(const QString &text)
{
    return spaces(centreColumn - text.size() / 2) + text;
}

// The layout of the typed page: Courier 12, a point a pixel, as the page is measured in points.
class TypedPage {
public:
    TypedPage()
    {
        font_.setFamily(QStringLiteral("Courier"));
        font_.setStyleHint(QFont::TypeWriter);
        font_.setFixedPitch(true);
        // The size is set in pixels, not points, so that measured widths do not depend on the
        // screen's resolution and can be compared with 72 units to the inch.
        font_.setPixelSize(12);
    }

    // The indent of a paragraph format: the fewest blanks, at least one, whose width reaches the format's
    // left indent (inches) in whole points; none for an indent of 0 or less.
    QString indentFor(const ScriptElement *element) const
    {
        // A null element counts as an indent of 0. For 1.4 inches the target is 100 points; with a
        // blank 7.2 wide, 13 blanks reach 93 and 14 reach 100, so 14 are returned.
        const qint64 target = element ? qint64(std::trunc(float(element->leftIndent()) * 72.0)) : 0;
        if (target <= 0)
            return {};
        const QFontMetricsF metrics(font_);
        QString indent(1, QLatin1Char(' '));
        // The limit of 1000 blanks ends the loop even where the measured width never reaches the
        // target.
        while (qint64(metrics.horizontalAdvance(indent)) < target && indent.size() < 1000)
            indent += QLatin1Char(' ');
        return indent;
    }

    // The lines of a paragraph wrapped at `width` points, each trimmed of its line ends; the paragraph ends
    // at its first empty line.
    QStringList wrap(const QString &text, qreal width) const
    {
        QStringList lines;
        // The pair \r\n stands first in the pattern so that it counts as one break. Were \r tried
        // first, the pair would leave an empty line between its halves, and the check below would
        // end the paragraph there.
        for (const QString &hardLine :
             text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n|\u2028|\u2029")))) {
            if (hardLine.trimmed().isEmpty())
                return lines;
            QTextLayout layout(hardLine, font_);
            QTextOption option;
            // A word wider than the column is broken inside instead of running over the edge.
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                // A line needs its width before its start and length are known. The floor of 1
                // matters for the dual columns, whose width is reduced by 20 and could otherwise
                // fall to 0 or less.
                line.setLineWidth(std::max<qreal>(width, 1));
                const QString piece = hardLine.mid(line.textStart(), line.textLength()).trimmed();
                if (piece.isEmpty() || lines.size() >= maximumLines) {
                    layout.endLayout();
                    return lines;
                }
                lines << piece;
            }
            layout.endLayout();
        }
        return lines;
    }

private:
    QFont font_;
};

// menuRWFullScriptAsText:'s text of the scenes, in their order.
QString fullScriptText(Production &production, const RecordList<Scene> &scenes)
{
    const TypedPage page;
    const auto indent = [&](qint64 partType) {
        const auto element = production.scriptElementForPartType(partType);
        return page.indentFor(element.get());
    };
    // The numbers are the part types that the switch below also uses. Dual dialogue, type 5,
    // borrows its indents: the action indent when two speeches stand side by side, the dialogue
    // indent when one stands alone.
    const QString heading = indent(1), action = indent(2), dialogue = indent(3), transition = indent(4);
    const qreal actionWidth = qreal(production.widthForElement(QStringLiteral("Action")) + 18);
    const qreal dialogueWidth = qreal(production.widthForElement(QStringLiteral("Dialogue")) + 16);
    const qreal transitionWidth = qreal(production.widthForElement(QStringLiteral("Transition")));
    const qreal dualWidth = qreal(production.widthForElement(QStringLiteral("Dialogue")) - 20);
    const QString cueGap = spaces(11);

    QString out;
    // The closing blank line is written even when the text wraps to no lines, as after a cue
    // without a speech.
    const auto paragraph = [&](const QString &lead, const QString &text, qreal width) {
        for (const QString &line : page.wrap(text, width))
            out += lead + line + QLatin1Char('\n');
        out += QLatin1Char('\n');
    };
    QString previousAct;
    QString currentPage;
    bool actTitleDue = false;
    bool skipNext = false;
    RecordList<ScriptPart> parts;
    for (const auto &scene : scenes) {
        // This runs before the included check, so an excluded scene can close an act too. The new
        // act's title only becomes due here; it is written with the next printed part, below that
        // part's page header.
        if (!scene->act().isEmpty() && scene->act() != previousAct) {
            if (!previousAct.isEmpty())
                out += centred(QStringLiteral("END OF %1").arg(previousAct)) + QStringLiteral("\n\n");
            actTitleDue = true;
        }
        if (scene->includedFlag()) {
            production.retainScriptPartsForSceneUUID(parts, scene->sceneUUID());
            sortRecords(parts, sortByPageOrder<ScriptPart>);
            for (qsizetype i = 0; i < parts.size(); ++i) {
                const ScriptPart &part = *parts.at(i);
                if (part.pageNumber() != currentPage) {
                    // The header's size counts its two line breaks, so 83 leaves 81 visible
                    // characters and the final period falls in column 80. "Dawn - 12." is 12 long
                    // with its breaks and gets 71 blanks. Both values go in through one arg call,
                    // so a "%2" inside the title is left alone.
                    const QString header =
                        QStringLiteral("%1 - %2.\n\n").arg(production.title(), part.pageNumber());
                    out += spaces(83 - header.size()) + header;
                }
                if (actTitleDue) {
                    actTitleDue = false;
                    out += centred(scene->act()) + QStringLiteral("\n\n");
                }
                // This part was already printed as the right half of the pair before it. The flag
                // cannot reach another scene, because it is set only when the same list holds a
                // next part.
                if (skipNext) {
                    skipNext = false;
                    continue;
                }
                // Pairs are formed from the front: of three type 5 parts in a row, the first two
                // stand side by side and the third prints as ordinary dialogue.
                const ScriptPart *right =
                    part.partType() == 5 && i + 1 < parts.size() && parts.at(i + 1)->partType() == 5
                        ? parts.at(i + 1).get()
                        : nullptr;
                switch (part.partType()) {
                case 1: {
                    // The scene number sits inside the indent. With an indent of 10 and the number
                    // "12" the line is 5 blanks, "12", 3 blanks and the heading. The number comes
                    // again at column 80, or straight after a line that runs past it.
                    const QString line =
                        padTo(spaces(heading.size() / 2) + scene->sceneNumber(), int(heading.size())) +
                        scene->sceneHeading();
                    out += (line.size() <= rightColumn ? padTo(line, rightColumn) : line) +
                           scene->sceneNumber() + QStringLiteral("\n\n");
                    break;
                }
                case 2:
                    if (!part.scriptText().trimmed().isEmpty())
                        paragraph(action, part.scriptText(), actionWidth);
                    break;
                case 4:
                    if (!part.scriptText().trimmed().isEmpty())
                        paragraph(transition, part.scriptText(), transitionWidth);
                    break;
                case 3:
                case 5:
                    if (!right) {
                        out += dialogue + cueGap + part.character() + QLatin1Char('\n');
                        paragraph(dialogue, part.scriptText(), dialogueWidth);
                        break;
                    }
                    out += padTo(action + cueGap + part.character(), centreColumn) + cueGap +
                           right->character() + QLatin1Char('\n');
                    {
                        const QStringList left = page.wrap(part.scriptText(), dualWidth);
                        const QStringList other = page.wrap(right->scriptText(), dualWidth);
                        // Past the end of a list, value gives an empty text, so the shorter speech
                        // is filled up with blanks. With 2 lines on the left and 4 on the right,
                        // the last two lines are padding up to column 44 and then the right text.
                        for (qsizetype line = 0; line < std::max(left.size(), other.size()); ++line)
                            out += padTo(action + left.value(line), centreColumn) + other.value(line) +
                                   QLatin1Char('\n');
                    }
                    out += QLatin1Char('\n');
                    skipNext = true;
                    break;
                default:
                    break;
                }
                currentPage = part.pageNumber();
            }
            // One list serves the scenes in turn, so it is handed back and emptied before the next
            // scene's parts are fetched into it.
            production.releaseScriptPartsAlsoDeleting(parts, false);
            parts.clear();
        }
        previousAct = scene->act();
    }
    // The loop closes an act only when another one follows, so the last act is closed here.
    if (!previousAct.isEmpty())
        out += centred(QStringLiteral("END OF %1").arg(previousAct)) + QStringLiteral("\n\n");
    return out;
}

// Writes `text` as the whole of the file at `path`, an older file of that name removed first.
void replaceFile(const QString &path, const QString &text)
{
    QFile::remove(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(
            QStringLiteral("%1 could not be written: %2").arg(path, file.errorString()).toStdString());
    const QByteArray bytes = text.toUtf8();
    // The count written is in bytes and is compared with the UTF-8 length; "é" takes two bytes, so
    // the text's own size would not do.
    if (file.write(bytes) != bytes.size())
        throw std::runtime_error(
            QStringLiteral("%1 could not be written: %2").arg(path, file.errorString()).toStdString());
}

// A field of the chronology: as it stands, or quoted (a quote inside doubled) where a comma, a quote or a
// line break would otherwise end it.
QString chronologyField(const QString &text)
{
    static const QRegularExpression special(QStringLiteral("[,\"\r\n]"));
    return text.contains(special) ? QLatin1Char('"') + markInternalQuotes(text) + QLatin1Char('"') : text;
}

} // namespace

void DocumentReports::menuRWFullScriptAsText(QObject *)
{
    if (!currentProduction())
        return;
    Production &p = *currentProduction();
    const QString episodeUUID = document_.lastSelectedEpisodeUUID();
    const auto episode = p.getEpisodeForUUID(episodeUUID);
    const QString name =
        p.totalEpisodes() >= 2
            ? QStringLiteral("%1 Ep %2.txt").arg(p.title(), episode ? episode->episodeNumber() : QString())
            : QStringLiteral("%1.txt").arg(p.title());
    const PanelResult chosen =
        ModalRunner::current().savePanel(localized(QStringLiteral("SAVEREPORTSSELECTLOCATION")), name, {},
                                         QFileInfo(document_.fileURL()).absolutePath());
    if (!chosen.accepted || chosen.path().isEmpty())
        return;
    QString path = chosen.path();
    if (QFileInfo(path).suffix() != QLatin1String("txt"))
        path += QStringLiteral(".txt");
    RecordList<Scene> scenes;
    p.retainScenesCurrentForEpisodeUUID(scenes, episodeUUID);
    sortRecords(scenes, sortBySortOrder<Scene>);
    const QString text = fullScriptText(p, scenes);
    // The text no longer needs the records, and releasing them before the file is written means
    // that a write that throws leaves none of these scenes retained.
    p.releaseScenesAlsoDeleting(scenes, false);
    replaceFile(path, text);
}

void DocumentReports::exportSceneChronology(QObject *)
{
    if (!currentProduction())
        return;
    Production &p = *currentProduction();
    const PanelResult chosen = ModalRunner::current().savePanel(
        localized(QStringLiteral("Export Scene Chronology")),
        QStringLiteral("%1 Scene Chronology.csv").arg(stringByStrippingIllegalFileNameCharacters(p.title())),
        {}, QFileInfo(document_.fileURL()).absolutePath());
    if (!chosen.accepted || chosen.path().isEmpty())
        return;
    QString text = QStringLiteral("Scene Number,Script Day,Script Date,Weekday,Time\n");
    for (const auto &scene : document_.scenes()) {
        if (!scene->includedFlag())
            continue;
        // Script dates are read in a fixed month-first form, "03/09/2021" being 9 March, and
        // written in the default locale's short form. An empty or unreadable date gives an empty
        // field, so the row keeps its five columns.
        const QDate date = QDate::fromString(scene->scriptDate(), QStringLiteral("MM/dd/yyyy"));
        const QStringList fields{
            scene->sceneNumber(),
            scene->scriptDay(),
            date.isValid() ? QLocale().toString(date, QLocale::ShortFormat) : QString(),
            weekdayNameForWeekDay(scene->scriptDayOfWeek()),
            scene->scriptTime(),
        };
        QStringList written;
        for (const QString &field : fields)
            written << chronologyField(field);
        text += written.join(QLatin1Char(',')) + QLatin1Char('\n');
    }
    replaceFile(chosen.path(), text);
    ModalRunner::current().openUrl(QUrl::fromLocalFile(QFileInfo(chosen.path()).absolutePath()));
}
