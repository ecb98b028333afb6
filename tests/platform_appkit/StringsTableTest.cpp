// The strings table against the code that reads it: every key the source tree hands to the table or to an
// alert has an entry, a text the code fills in has the place its value goes, and an alert that shows its
// texts as it is given them is given them localised.

#include "platform/appkit/Localized.h"
#include "support/SourcePaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// C++ source as the scan reads it: string literals, names, parentheses and dots, each with its line.
// Comments, character literals, numbers and everything else are passed over.
struct Token {
    enum Kind { Literal, Name, Open, Close, Dot } kind;
    QString text;
    int line;
};

QList<Token> tokenize(const QString &source)
{
    QList<Token> tokens;
    const qsizetype n = source.size();
    int line = 1;
    const auto skipTo = [&](qsizetype from, qsizetype to) {
        line += int(QStringView(source).mid(from, to - from).count(QLatin1Char('\n')));
        return to;
    };
    const auto isNameChar = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
    for (qsizetype i = 0; i < n;) {
        const QChar c = source.at(i);
        const QChar next = i + 1 < n ? source.at(i + 1) : QChar();
        if (c == QLatin1Char('/') && next == QLatin1Char('/')) {
            const qsizetype end = source.indexOf(QLatin1Char('\n'), i);
            i = end < 0 ? n : end;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const qsizetype end = source.indexOf(QLatin1String("*/"), i + 2);
            i = skipTo(i, end < 0 ? n : end + 2);
        } else if (c == QLatin1Char('"')) {
            qsizetype end = i + 1;
            while (end < n && source.at(end) != QLatin1Char('"') && source.at(end) != QLatin1Char('\n'))
                end += source.at(end) == QLatin1Char('\\') ? 2 : 1;
            tokens.append({Token::Literal, source.mid(i + 1, end - i - 1), line});
            i = end + 1;
        } else if (c == QLatin1Char('\'')) {
            qsizetype end = i + 1;
            while (end < n && source.at(end) != QLatin1Char('\'') && source.at(end) != QLatin1Char('\n'))
                end += source.at(end) == QLatin1Char('\\') ? 2 : 1;
            i = end + 1;
        } else if (c.isDigit()) {
            // a number, with its digit separators (1'000) and suffixes
            while (i < n && (isNameChar(source.at(i)) || source.at(i) == QLatin1Char('.') ||
                             source.at(i) == QLatin1Char('\'')))
                ++i;
        } else if (isNameChar(c)) {
            qsizetype end = i;
            while (end < n && isNameChar(source.at(end)))
                ++end;
            const QString name = source.mid(i, end - i);
            static const QStringList rawPrefixes{QStringLiteral("R"), QStringLiteral("u8R"),
                                                 QStringLiteral("uR"), QStringLiteral("UR"),
                                                 QStringLiteral("LR")};
            if (end < n && source.at(end) == QLatin1Char('"') && rawPrefixes.contains(name)) {
                // R"delimiter( ... )delimiter"
                const qsizetype open = source.indexOf(QLatin1Char('('), end);
                const QString close =
                    QLatin1Char(')') + source.mid(end + 1, open - end - 1) + QLatin1Char('"');
                const qsizetype stop = source.indexOf(close, open);
                const qsizetype after = stop < 0 ? n : stop + close.size();
                tokens.append({Token::Literal, source.mid(open + 1, (stop < 0 ? n : stop) - open - 1), line});
                i = skipTo(i, after);
            } else {
                tokens.append({Token::Name, name, line});
                i = end;
            }
        } else {
            if (c == QLatin1Char('\n'))
                ++line;
            else if (c == QLatin1Char('('))
                tokens.append({Token::Open, {}, line});
            else if (c == QLatin1Char(')'))
                tokens.append({Token::Close, {}, line});
            else if (c == QLatin1Char('.'))
                tokens.append({Token::Dot, {}, line});
            ++i;
        }
    }
    return tokens;
}

// One key of the table as the code uses it.
struct KeyUse {
    QString key;
    QString where;       // file:line
    QString call;        // the call it is passed to; empty for a message key found by its form alone
    QString fills;       // "%@" or "%1" when the code fills the text in, else empty
    bool shownAsGiven{}; // passed, not localised, to an alert that shows its texts as it is given them
};

// The calls that read their texts from the table ...
const QSet<QString> &localisingCalls()
{
    static const QSet<QString> names{QStringLiteral("localized"),   QStringLiteral("alert"),
                                     QStringLiteral("messageOnly"), QStringLiteral("systemAlert"),
                                     QStringLiteral("slateAlert"),  QStringLiteral("confirm"),
                                     QStringLiteral("refuse"),      QStringLiteral("nameWord")};
    return names;
}
// ... and the alerts that show them as they are given them.
const QSet<QString> &showingCalls()
{
    static const QSet<QString> names{QStringLiteral("runAlert"), QStringLiteral("AlertWindowController"),
                                     QStringLiteral("AlertViewController")};
    return names;
}

// A key of the table: all capitals and digits ("MESSAGE137A", "SHOTUSEDONPREVDAY", "OK"), or, wherever it
// stands, a message key.
const QRegularExpression capitalKey(QStringLiteral(R"(^[A-Z][A-Z0-9]+$)"));
const QRegularExpression messageKey(QStringLiteral(R"(^MESSAGE[0-9]+[A-Z]*$)"));

QList<KeyUse> keysUsedIn(const QString &file, const QString &source)
{
    QList<KeyUse> uses;
    const QList<Token> tokens = tokenize(source);
    const auto where = [&](const Token &t) { return QStringLiteral("%1:%2").arg(file).arg(t.line); };
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const Token &t = tokens.at(i);
        if (t.kind == Token::Literal && messageKey.match(t.text).hasMatch())
            uses.append({t.text, where(t), {}, {}, false});
        const bool localising = localisingCalls().contains(t.text);
        if (t.kind != Token::Name || !(localising || showingCalls().contains(t.text)) ||
            i + 1 >= tokens.size() || tokens.at(i + 1).kind != Token::Open)
            continue;
        // the call's arguments, to its closing parenthesis, and the calls they stand in
        QStringList calls;
        qsizetype end = i + 1;
        QList<KeyUse> inCall;
        for (; end < tokens.size(); ++end) {
            const Token &a = tokens.at(end);
            if (a.kind == Token::Open) {
                const Token &before = tokens.at(end - 1);
                calls.append(before.kind == Token::Name ? before.text : QString());
            } else if (a.kind == Token::Close) {
                calls.removeLast();
                if (calls.isEmpty())
                    break;
            } else if (a.kind == Token::Literal && capitalKey.match(a.text).hasMatch()) {
                inCall.append({a.text, where(a), t.text, {}, !localising && !calls.contains(u"localized")});
            }
        }
        // localized(key).replace("%@", value) and localized(key).arg(value) fill the text in
        const auto at = [&](qsizetype k) {
            return k < tokens.size() ? tokens.at(k) : Token{Token::Open, {}, 0};
        };
        if (t.text == u"localized" && at(end + 1).kind == Token::Dot && at(end + 2).kind == Token::Name) {
            QString fills;
            if (at(end + 2).text == u"arg")
                fills = QStringLiteral("%1");
            else if (at(end + 2).text == u"replace") // replace("%@", …) or replace(QStringLiteral("%@"), …)
                fills = at(end + 4).kind == Token::Literal ? at(end + 4).text : at(end + 6).text;
            for (KeyUse &use : inCall)
                use.fills = fills;
        }
        uses.append(inCall);
    }
    return uses;
}

// Every key the source tree uses, read from src/.
QList<KeyUse> keysUsedInTheSourceTree()
{
    QList<KeyUse> uses;
    const QDir tree(sourceTreePath(QString()));
    QDirIterator it(sourceTreePath(QStringLiteral("src")), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        uses.append(keysUsedIn(tree.relativeFilePath(path), QString::fromUtf8(file.readAll())));
    }
    return uses;
}

std::string listed(const QStringList &lines)
{
    QStringList sorted = lines;
    sorted.removeDuplicates();
    sorted.sort();
    return sorted.join(QLatin1Char('\n')).toStdString();
}

} // namespace

TEST(StringsTable, TheScanFindsTheKeysInEachFormTheCodePassesThem)
{
    const QString source = QStringLiteral(R"src(// localized(QStringLiteral("INACOMMENT"))
/* Alerts::alert(name, QStringLiteral("INABLOCK"),
   QStringLiteral("MESSAGE1")) */
const QString key = including ? QStringLiteral("MESSAGE92A") : QStringLiteral("MESSAGE92");
Alerts::alert(AlertWindowController::messageOnly, QStringLiteral("MESSAGE92TITLE"), key,
              {QStringLiteral("NO"), QStringLiteral("YES")});
slateAlert("SHOTUSEDONPREVDAY", {QStringLiteral("NO")});
const int million = 1'000'000; const char quote = '"'; const char *raw = R"(localized("INARAW"))";
lblCapturePhoto->setText(localized(QStringLiteral("PHOTO")));
setSettingValueForKey(QStringLiteral("LETTER"), QXPaperSize); db.execute(QStringLiteral("VACUUM"));
text = localized(QStringLiteral("NEWLOCATIONMESSAGE")).replace(QStringLiteral("%@"), typed);
text = localized(minutes ? QStringLiteral("MINUTES") : QStringLiteral("SECONDS")).arg(count);
AlertWindowController::runAlert(name, QStringLiteral("MESSAGE28TITLE"), localized(QStringLiteral("MESSAGE28")),
                                QStringLiteral("OK"));
)src");
    struct Case {
        const char *key;
        bool found;
        const char *fills;
        bool shownAsGiven;
    } cases[] = {
        {"INACOMMENT", false, "", false},
        {"INABLOCK", false, "", false},
        {"MESSAGE1", false, "", false},
        {"MESSAGE92A", true, "", false}, // a message key held in a name before it is passed
        {"MESSAGE92", true, "", false},
        {"MESSAGE92TITLE", true, "", false},
        {"YES", true, "", false},
        {"SHOTUSEDONPREVDAY", true, "", false},
        {"INARAW", false, "", false},
        {"PHOTO", true, "", false},
        {"LETTER", false, "", false}, // a setting's value, not a key
        {"VACUUM", false, "", false},
        {"NEWLOCATIONMESSAGE", true, "%@", false},
        {"MINUTES", true, "%1", false},
        {"SECONDS", true, "%1", false},
        {"MESSAGE28TITLE", true, "", true},
        {"MESSAGE28", true, "", false},
        {"OK", true, "", true},
    };
    const QList<KeyUse> uses = keysUsedIn(QStringLiteral("planted.cpp"), source);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        QList<KeyUse> of;
        for (const KeyUse &use : uses)
            if (use.key == QLatin1String(c.key))
                of.append(use);
        ASSERT_EQ(!of.isEmpty(), c.found);
        for (const KeyUse &use : of) {
            EXPECT_EQ(use.fills, QLatin1String(c.fills)) << use.where.toStdString();
            if (!use.call.isEmpty()) {
                EXPECT_EQ(use.shownAsGiven, c.shownAsGiven) << use.where.toStdString();
            }
        }
    }
    // NO is passed twice, on lines 6 and 7: the lines after a block comment are counted
    QStringList noAt;
    for (const KeyUse &use : uses)
        if (use.key == u"NO")
            noAt.append(use.where);
    noAt.removeDuplicates();
    EXPECT_EQ(noAt, (QStringList{QStringLiteral("planted.cpp:6"), QStringLiteral("planted.cpp:7")}));
}

TEST(StringsTable, EveryKeyTheCodePassesHasAnEntry)
{
    const QList<KeyUse> uses = keysUsedInTheSourceTree();
    QSet<QString> keys;
    QStringList missing;
    for (const KeyUse &use : uses) {
        keys.insert(use.key);
        if (!hasLocalizedString(use.key))
            missing.append(use.key + QStringLiteral(" (") + use.where + QLatin1Char(')'));
        // a message's text is words, never the key again
        else if (messageKey.match(use.key).hasMatch() && localized(use.key) == use.key)
            missing.append(use.key + QStringLiteral(" reads as its key (") + use.where + QLatin1Char(')'));
    }
    // the scan reads the tree: the slate questions of the shot window are among what it finds
    for (const char *key : {"MESSAGE137", "MESSAGE137A", "MESSAGE138", "SHOTUSEDONPREVDAY", "SLATE"})
        EXPECT_TRUE(keys.contains(QString::fromLatin1(key))) << key;
    EXPECT_GT(keys.size(), 150);
    EXPECT_TRUE(missing.isEmpty()) << "keys with no entry in resources/strings:\n" << listed(missing);
}

TEST(StringsTable, ATextTheCodeFillsInHasThePlaceOfItsValue)
{
    QStringList wrong;
    int filled = 0;
    for (const KeyUse &use : keysUsedInTheSourceTree()) {
        if (use.fills.isEmpty())
            continue;
        ++filled;
        if (!localized(use.key).contains(use.fills))
            wrong.append(QStringLiteral("%1 has no %2 (%3)").arg(use.key, use.fills, use.where));
    }
    EXPECT_GT(filled, 10);
    EXPECT_TRUE(wrong.isEmpty()) << listed(wrong);
}

TEST(StringsTable, AnAlertThatShowsItsTextsAsGivenIsGivenThemLocalised)
{
    QStringList raw;
    for (const KeyUse &use : keysUsedInTheSourceTree())
        if (use.shownAsGiven)
            raw.append(QStringLiteral("%1 to %2 (%3)").arg(use.key, use.call, use.where));
    EXPECT_TRUE(raw.isEmpty()) << "keys an alert would show as they stand:\n" << listed(raw);
}
