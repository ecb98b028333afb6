#pragma once

#include "platform/data/Record.h"

class KorvaneReportStyleField;

// The built-in layouts (resources/layouts/): the rows a report prints when it names no layout of its own.
namespace ReportLayoutDefaults {
// The fields of the built-in take-row layout, as records kept in memory only.
RecordList<KorvaneReportStyleField> takeRowFields();
} // namespace ReportLayoutDefaults
