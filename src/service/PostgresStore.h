#pragma once

#include "service/ServiceStore.h"

// The service's store in a PostgreSQL database (libpq), for several service processes on one address. The
// schema and the statements are those of the SQLite store, written in PostgreSQL's dialect here: parameters
// ?N become $N, and a schema text's SQLite types and collations become their PostgreSQL equals. A write
// transaction holds one advisory lock of the database until it ends, so writes are taken one at a time over
// every process, as SQLite takes them.
std::unique_ptr<ServiceStore> openPostgresStore(const QString &location);

namespace PostgresDialect {
// A statement with ?N (or ?) parameters as PostgreSQL's $N; quoted texts and names are left as they are.
QString statement(const QString &sql);
// A schema text written for SQLite in PostgreSQL's words.
QString schema(const QString &sql);
} // namespace PostgresDialect
