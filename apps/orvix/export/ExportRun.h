#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace Tvl::Util {
class IProgress;
} // namespace Tvl::Util

namespace GenericExport {

class ExportJob;

struct ExportResult
{
    qint64 exportedRecords = 0;
    QStringList errors; // in the order they arose
    bool cancelled = false;
};

// The result file recorded beside a raw file.
QString resultFileName(const QString &rawFilePath);

// Reads the job's input files record by record and feeds its exporter; progress may be null.
ExportResult runExport(ExportJob &job, Tvl::Util::IProgress *progress);

} // namespace GenericExport
