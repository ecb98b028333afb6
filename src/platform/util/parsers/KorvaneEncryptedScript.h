#pragma once

#include "platform/util/parsers/ParsedScript.h"

#include <QString>

#include <optional>

// Our enciphered script format ("korvanees"): a parse result kept as a file that only this program reads.
//
// The file is UTF-8 text holding the string cipher's text form (platform/util/StringCipher.h: "K1" and
// base64url, AES-256-GCM under the cipher key of the settings) of one compact JSON object, optionally
// followed by a line end:
//
//   { "format": "korvanees", "version": 1,
//     "waterMark": text, "fullPagesCount": integer, "endOfActPages": [integer, ...],
//     "scenes": [ { "sceneNumber": text, "sceneID": integer, "sortOrder": integer, "act": text,
//                   "scriptPageNumber": integer, "includedFlag": integer, "slug": text,
//                   "hasHeading": true|false }, ... ],
//     "scriptParts": [ { "sceneID": integer, "pageNumber": integer, "pageOrder": integer,
//                        "partType": integer, "scriptText": text, "character": text }, ... ],
//     "elements": [ { "elementType": integer, "leftIndent": number, "maxRightPosition": number,
//                     "spaceBefore": number }, ... ] }
//
// Integers are whole JSON numbers within +/-2^53; the other numbers are written in their shortest exact form,
// so a result read back equals the one written. Reading is strict: a text that does not decipher, a JSON
// error, another format or version, or any field missing or of the wrong type gives no result.

// Throws CipherKeyMissing when no cipher key is set.
QString korvaneEncryptedTextForParsedScript(const ParsedScript &script);

std::optional<ParsedScript> parsedScriptFromKorvaneEncryptedText(const QString &text);

// The JSON object alone, not enciphered: how the PDF reader process hands its result back.
QByteArray parsedScriptJson(const ParsedScript &script);
std::optional<ParsedScript> parsedScriptFromJson(const QByteArray &json);

// Writes the format to a file; false with *error set when it cannot be written.
[[nodiscard]] bool writeKorvaneEncryptedFile(const ParsedScript &script, const QString &path, QString *error);
