#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Rebuilds one own raw file whose header is not at its start: the bytes before the header are
// dropped, and what lay between the header and the first state record is replaced by the
// survey configuration of a sound reference file and the line of the file's result file.
// The damaged file stays beside the new one with ".bak" appended; a repair that fails leaves it
// under its own name, unchanged.
class RawFileRepairer
{
public:
    enum Result
    {
        Repaired = 0,
        RenameFailed = 1,
        ReadFailed = 2,
        NoHeaderTag = 3,
        NoStateRecord = 4,
        WriteFailed = 5,
        NoConfiguration = 6,
    };

    struct BlockOffsets
    {
        qint64 tag = -1;
        qint64 state = -1;
    };

    explicit RawFileRepairer(const QString &referencePath);

    // ReadFailed too when another program cut the file while it was repaired.
    int repair(const QString &rawPath);

    // The first header tag and the first state record (its length field) in the bytes.
    static BlockOffsets locateBlocks(const char *data, qint64 size);
    // The reference's survey configuration as a compressed data-block record; empty when the
    // reference cannot be opened.
    static QByteArray configurationRecord(const QString &referencePath);

private:
    QString m_rawPath;
    QString m_resultPath;
    QString m_referencePath;
    QByteArray m_configuration;
    bool m_configurationBuilt = false;
};
