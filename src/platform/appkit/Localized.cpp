#include "platform/appkit/Localized.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>

// The resources are linked from a static library, so they are registered by hand before first use.
static void initKorvaneResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace {
// Parses entries of the form  "KEY" = "text";  with \" \n \t \\ escapes. Text from // to the end of its line
// and text between /* and */ are comments, outside the quotes of an entry.
QHash<QString, QString> parseStrings(const QString &path)
{
    QHash<QString, QString> table;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return table;
    const QString text = QString::fromUtf8(file.readAll());
    // A comment is matched as a whole, so an entry inside it is never read; an entry is matched from its
    // opening quote, so a "//" inside its text is part of the text.
    static const QRegularExpression entry(
        QStringLiteral(R"re(//[^\n]*|/\*.*?\*/|"((?:[^"\\]|\\.)*)"\s*=\s*"((?:[^"\\]|\\.)*)"\s*;)re"),
        QRegularExpression::DotMatchesEverythingOption);
    auto unescape = [](const QString &s) {
        QString out;
        out.reserve(s.size());
        for (qsizetype i = 0; i < s.size(); ++i) {
            const QChar c = s.at(i);
            if (c == QLatin1Char('\\') && i + 1 < s.size()) {
                const QChar n = s.at(++i);
                out += n == QLatin1Char('n')   ? QChar(QLatin1Char('\n'))
                       : n == QLatin1Char('t') ? QChar(QLatin1Char('\t'))
                                               : n;
            } else {
                out += c;
            }
        }
        return out;
    };
    auto it = entry.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        if (!m.hasCaptured(1))
            continue; // a comment
        table.insert(unescape(m.captured(1)), unescape(m.captured(2)));
    }
    return table;
}

// The built-in table: every resources/strings/*.strings file, so each part of the app keeps its texts apart.
QHash<QString, QString> builtInTable()
{
    initKorvaneResources();
    QHash<QString, QString> strings;
    const QDir dir(QStringLiteral(":/strings"));
    for (const QString &name : dir.entryList({QStringLiteral("*.strings")}, QDir::Files, QDir::Name))
        strings.insert(parseStrings(dir.filePath(name)));
    return strings;
}

QHash<QString, QString> &table()
{
    static QHash<QString, QString> strings = builtInTable();
    return strings;
}
} // namespace

QString localized(const QString &key)
{
    const auto &strings = table();
    auto it = strings.constFind(key);
    return it == strings.constEnd() ? key : it.value();
}

bool hasLocalizedString(const QString &key)
{
    return table().contains(key);
}

void loadLocalizedStrings(const QString &path)
{
    table() = path.isEmpty() ? builtInTable() : parseStrings(path);
}
