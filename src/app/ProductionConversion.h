#pragma once

#include <QString>
#include <memory>

class MasterData;

// Conversion of productions kept by the previous version of the application into current production files.
//
// The previous version's production file (extension "korvane", format version 2) is defined here:
//   - an SQLite 3 database with PRAGMA user_version = 2 (and no application id);
//   - the tables of the current production file under the same names, each with the columns it had then:
//     later versions only added tables and columns, so a version 2 file is the current layout less some of
//     both;
//   - tblProduction has no ProductionType column: the previous version knew only single productions, so the
//     type of the converted production is chosen by the user's menu command (1 single, 2 episodic series);
//   - the production settings are rows of tblPreferences (PreferenceKey TEXT PRIMARY KEY, PreferenceValue
//     TEXT), which the current file keeps in its settings table;
//   - there is no change log: the previous version did not share data.
//
// The converted file is written beside the old one under the same name with the extension "korvaneqx". It is
// built in a file of its own and put in place only when complete, and never over an existing file; the old
// file is only read.
class ProductionConversion {
public:
    enum Result {
        Converted = 0,
        AlreadyExists = 1,      // a current file of that name exists: nothing was converted
        NotPreviousVersion = 2, // the chosen file is not a version 2 production (nothing written)
        Failed = 3,             // the conversion failed; nothing was left behind
    };

    // Converts the file at `path`; `error`, when given, receives the reason of a refusal or failure.
    static int convertProjectFileToProductionType(const QString &path, int productionType,
                                                  const std::shared_ptr<MasterData> &masterData,
                                                  QString *error = nullptr);
    // The converted file's path: the old path with the extension "korvaneqx".
    static QString convertedPath(const QString &path);

    // The menu command: choose a version 2 file, warn that it takes time, convert it, report the outcome and
    // open the converted production. `productionType` is the menu item's tag.
    static void convertV2File(int productionType);
};
