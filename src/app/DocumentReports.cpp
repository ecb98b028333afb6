// The document's report commands, made with the document and reading its production. The commands are in
// DocumentLogReports.cpp, DocumentBreakdownReports.cpp, DocumentDailyReports.cpp, DocumentFullLinedScript.cpp
// and DocumentTextExports.cpp.

#include "app/DocumentReports.h"

#include "app/Document.h"

DocumentReports::DocumentReports(Document &document) : document_(document) {}

DocumentReports::~DocumentReports() = default;

std::shared_ptr<Production> DocumentReports::currentProduction() const
{
    return document_.currentProduction();
}
