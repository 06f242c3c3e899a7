// Start-up of the fuzz targets that include this file: the readers' debug lines and warnings
// for every rejected record would flood the fuzzer's output; worse messages still show.

#include <QString>
#include <QtGlobal>

#include <cstdio>

namespace {

void dropDebugLines(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg && type != QtWarningMsg)
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qInstallMessageHandler(dropDebugLines);
    return 0;
}
