#pragma once

#include "service/ServiceStore.h"

// Gives a korvane-service's store `count` change batches of 1,000 other productions, numbered after every
// batch it holds: the history of a service that has served many crews for a while. For the binaries that
// build the service's store code in (test_service, bench_sharing_poll).
inline void addOtherProductionsBatches(StoreConnection &store, qint64 count)
{
    store.execute(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1)"
                       " INSERT INTO change_batches (production_uuid, participant_uuid, user_uuid,"
                       " batch_uuid, container, blob_name, created)"
                       " SELECT 'elsewhere-' || (i % 1000), 'participant-' || (i % 20000),"
                       " 'account-' || (i % 20000), 'batch-' || i, 'container', 'blob',"
                       " '2026-12-01T09:00:00Z' FROM n"),
        {count});
}
