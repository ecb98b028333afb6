/*
 * Turns a parsed script into JSON and back, and wraps that JSON as encrypted text for a file.
 * Writing goes from toJson through compact JSON to stringWithEncryption, and reading takes the
 * same steps in reverse. A format name and a version head the JSON and are checked before anything
 * else is read. Reading is all or nothing: one missing or mistyped field gives std::nullopt rather
 * than a script with gaps.
 */
#include "platform/util/parsers/KorvaneEncryptedScript.h"

#include "platform/util/StringCipher.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <cmath>

namespace {

const QString formatName = QStringLiteral("korvanees");
constexpr int formatVersion = 1;
// Doubles hold every integer up to this size exactly; beyond it neighbouring integers start to
// share one double. integerOf uses it as the bound on either side of zero.
constexpr double largestInteger = 9007199254740992.0; // 2^53

QJsonArray integers(const QList<qint64> &values)
{
    QJsonArray array;
    for (qint64 v : values) {
        array.append(v);
    }
    return array;
}

// The keys here must match those fromJson asks for, letter for letter, since a key it cannot find
// makes the whole file unreadable. A field added to both would also shut out files written before
// it, unless the reader tests for it with has, as it does for scriptPartID.
QJsonObject toJson(const ParsedScript &script)
{
    QJsonArray scenes;
    for (const ParsedScene &s : script.scenes) {
        scenes.append(QJsonObject{{"sceneNumber", s.sceneNumber},
                                  {"sceneID", s.sceneID},
                                  {"sortOrder", s.sortOrder},
                                  {"act", s.act},
                                  {"scriptPageNumber", s.scriptPageNumber},
                                  {"includedFlag", s.includedFlag},
                                  {"slug", s.slug},
                                  {"hasHeading", s.hasHeading}});
    }
    QJsonArray parts;
    for (const ParsedScriptPart &p : script.scriptParts) {
        parts.append(QJsonObject{{"sceneID", p.sceneID},
                                 {"pageNumber", p.pageNumber},
                                 {"pageOrder", p.pageOrder},
                                 {"partType", p.partType},
                                 {"scriptText", p.scriptText},
                                 {"character", p.character},
                                 {"scriptPartID", p.scriptPartID}});
    }
    QJsonArray elements;
    for (const ParsedElement &e : script.elements) {
        elements.append(QJsonObject{{"elementType", e.elementType},
                                    {"leftIndent", e.leftIndent},
                                    {"maxRightPosition", e.maxRightPosition},
                                    {"spaceBefore", e.spaceBefore}});
    }
    return QJsonObject{{"format", formatName},
                       {"version", formatVersion},
                       {"waterMark", script.waterMark},
                       {"fullPagesCount", script.fullPagesCount},
                       {"endOfActPages", integers(script.endOfActPages)},
                       {"scenes", scenes},
                       {"scriptParts", parts},
                       {"elements", elements}};
}

// Strict field readers: each clears ok when the field is missing or of another type.
class Fields {
public:
    // Keeps references to both arguments, so the object and the flag must outlive the reader. The
    // flag is only ever cleared here, never set, so one failure lasts through all later reads.
    explicit Fields(const QJsonObject &object, bool &ok) : object_(object), ok_(ok) {}

    QString text(const char *name) const
    {
        const QJsonValue v = object_.value(QLatin1String(name));
        if (!v.isString()) {
            ok_ = false;
        }
        return v.toString();
    }
    // A missing key gives an undefined value, which integerOf refuses like any other that is not a
    // number.
    qint64 integer(const char *name) const { return integerOf(object_.value(QLatin1String(name)), ok_); }
    bool has(const char *name) const { return object_.contains(QLatin1String(name)); }
    double number(const char *name) const
    {
        const QJsonValue v = object_.value(QLatin1String(name));
        if (!v.isDouble() || !std::isfinite(v.toDouble())) {
            ok_ = false;
        }
        return v.toDouble();
    }
    bool flag(const char *name) const
    {
        const QJsonValue v = object_.value(QLatin1String(name));
        if (!v.isBool()) {
            ok_ = false;
        }
        return v.toBool();
    }
    QJsonArray array(const char *name) const
    {
        const QJsonValue v = object_.value(QLatin1String(name));
        if (!v.isArray()) {
            ok_ = false;
        }
        return v.toArray();
    }

    // Takes a JSON number only when it is whole: 3 and 3.0 both give 3, while 3.5 or the string
    // "3" clears ok and gives 0. It is static so that the bare numbers of an array, which have no
    // key, can be read by the same rule.
    static qint64 integerOf(const QJsonValue &v, bool &ok)
    {
        const double d = v.toDouble();
        if (!v.isDouble() || !std::isfinite(d) || d != std::trunc(d) || std::abs(d) > largestInteger) {
            ok = false;
            return 0;
        }
        return qint64(d);
    }

private:
    const QJsonObject &object_;
    bool &ok_;
};

// After the header check, reading goes on past a bad field with default values and ok is looked at
// once at the end, so the readers below need no error paths of their own.
std::optional<ParsedScript> fromJson(const QJsonObject &root)
{
    bool ok = true;
    const Fields top(root, ok);
    // The version must match exactly, so a file with a higher number is refused as well as one
    // with a lower. Testing ok last also catches a header field of the wrong type.
    if (top.text("format") != formatName || top.integer("version") != formatVersion || !ok) {
        return std::nullopt;
    }
    ParsedScript script;
    script.waterMark = top.text("waterMark");
    script.fullPagesCount = top.integer("fullPagesCount");
    for (const QJsonValue &v : top.array("endOfActPages")) {
        script.endOfActPages.append(Fields::integerOf(v, ok));
    }
    // Each list is an array of objects; anything else in it makes the whole file unreadable.
    auto readObjects = [&](const char *name, auto &list, auto read) {
        for (const QJsonValue &v : top.array(name)) {
            // Joined with the earlier value so that a good entry cannot hide a bad one before it.
            ok = ok && v.isObject();
            // A named object, because the Fields made from it only refers to it while read runs.
            const QJsonObject o = v.toObject();
            list.append(read(Fields(o, ok)));
        }
    };
    readObjects("scenes", script.scenes, [](const Fields &f) {
        ParsedScene s;
        s.sceneNumber = f.text("sceneNumber");
        s.sceneID = f.integer("sceneID");
        s.sortOrder = f.integer("sortOrder");
        s.act = f.text("act");
        s.scriptPageNumber = f.integer("scriptPageNumber");
        s.includedFlag = int(f.integer("includedFlag"));
        s.slug = f.text("slug");
        s.hasHeading = f.flag("hasHeading");
        return s;
    });
    // Takes script by reference for the length of the list so far. Each part is read before it is
    // appended, so without a stored key the first part gets 1 and the third gets 3. A key that is
    // there but is not a whole number still fails the file.
    readObjects("scriptParts", script.scriptParts, [&script](const Fields &f) {
        ParsedScriptPart p;
        p.sceneID = f.integer("sceneID");
        p.pageNumber = f.integer("pageNumber");
        p.pageOrder = f.integer("pageOrder");
        p.partType = int(f.integer("partType"));
        p.scriptText = f.text("scriptText");
        p.character = f.text("character");
        // files written before paragraphs carried their key number them in order
        p.scriptPartID = f.has("scriptPartID") ? f.integer("scriptPartID") : script.scriptParts.size() + 1;
        return p;
    });
    readObjects("elements", script.elements, [](const Fields &f) {
        ParsedElement e;
        e.elementType = int(f.integer("elementType"));
        e.leftIndent = f.number("leftIndent");
        e.maxRightPosition = f.number("maxRightPosition");
        e.spaceBefore = f.number("spaceBefore");
        return e;
    });
    if (!ok) {
        return std::nullopt;
    }
    return script;
}

} // namespace

QByteArray parsedScriptJson(const ParsedScript &script)
{
    return QJsonDocument(toJson(script)).toJson(QJsonDocument::Compact);
}

std::optional<ParsedScript> parsedScriptFromJson(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // JSON that parses but has an array at its top is refused too.
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return std::nullopt;
    }
    return fromJson(document.object());
}

QString korvaneEncryptedTextForParsedScript(const ParsedScript &script)
{
    return stringWithEncryption(QString::fromUtf8(parsedScriptJson(script)));
}

std::optional<ParsedScript> parsedScriptFromKorvaneEncryptedText(const QString &text)
{
    // Trimming removes the line end that writeKorvaneEncryptedFile adds after the text, which is
    // not part of what was encrypted.
    const std::optional<QString> plain = stringWithDecryption(text.trimmed());
    if (!plain) {
        return std::nullopt;
    }
    return parsedScriptFromJson(plain->toUtf8());
}

// On failure the reason goes to error, which must point to a string; on success it is left as it
// was.
bool writeKorvaneEncryptedFile(const ParsedScript &script, const QString &path, QString *error)
{
    // QSaveFile writes to a temporary file and puts it in place of the target at commit, so a
    // failed save leaves an existing file at path as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    file.write(korvaneEncryptedTextForParsedScript(script).toUtf8());
    file.write("\n");
    // Also reports a failure of the writes above, whose own results are not looked at: QSaveFile
    // remembers a write error and then refuses to commit.
    if (!file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}
