// korvane-pdf-reader: reads one screenplay PDF for the app, in a process the app can stop at any moment
// (platform/util/parsers/PdfReaderProcess.h).
#include "platform/util/parsers/PdfReaderProcess.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    return PdfReaderProcess::runReader();
}
