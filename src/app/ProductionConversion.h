#pragma once

// The menu command that converts a production kept by the previous version of the application into a current
// production file (the conversion itself is SchedulingDatabaseTables::convertProjectFileToProductionType).
class ProductionConversion {
public:
    // The menu command: choose a version 2 file, warn that it takes time, convert it, report the outcome and
    // open the converted production. `productionType` is the menu item's tag.
    // convertV2File:
    static void convertV2File(int productionType);
};
