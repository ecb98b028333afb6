#pragma once

// The data-sharing writers: a record's columns as they travel in a change batch.
// One family of the operations of Production (Production.h), which derives from it.

#include "platform/data/Record.h"
#include "platform/data/production/ProductionFamily.h"

class Production;

class ProductionSharing : public ProductionFamily<ProductionSharing> {
public:
    // ---- data-sharing writers ----
    // The text of one column of a record as it travels in a change batch (appended to out); nothing when the
    // table, column or record is unknown. Blob columns travel as blobs, not here.
    void columnValueFor(const QString &table, QString &out, const QString &columnName,
                        const QString &recordUUID);
    // The insert payload of a record: columns from 1 upward, each "<number><v sep>value", joined by "<c
    // sep>".
    void dataSharingInsertFor(const QString &table, QString &out, const QString &separator,
                              const QString &recordUUID);

protected:
    ~ProductionSharing() = default;
};
