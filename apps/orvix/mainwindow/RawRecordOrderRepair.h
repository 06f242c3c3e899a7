#pragma once

#include <QString>
#include <QStringList>

// Rewrites own raw files whose records were written with each 30-byte record header behind
// its payload: the file header, the survey configuration record (its devices set to time
// tagging method 1) and then the raw packet records, each header before its payload. The
// repaired file goes into another folder under the same name; the source is never written.
class RawRecordOrderRepair
{
public:
    static constexpr int FileHeaderSize = 256;
    static constexpr int RecordHeaderSize = 30;

    // One file; false with the reason in error when it was not written.
    static bool repairFile(const QString &sourcePath, const QString &targetFolder, QString &error);
    // Every file; the reasons of those not written, in order.
    static QStringList repairFiles(const QStringList &sourcePaths, const QString &targetFolder);
};
