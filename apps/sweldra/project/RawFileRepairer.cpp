#include "project/RawFileRepairer.h"

#include "decode/files/CodecTvlResult.h"
#include "decode/files/ConfigurationBlock.h"
#include "decode/files/FileTypes.h"
#include "decode/files/PlannedLine.h"
#include "decode/files/TvlFileHeader.h"
#include "decode/files/TvlRecords.h"
#include "decode/registry/ResultFileReader.h"
#include "decode/tvlraw/ReaderTvlRaw.h"
#include "math/StationedLine.h"
#include "project/RawFileRepairAnalyser.h"
#include "util/MappedFile.h"

#include <QFile>

#include <algorithm>
#include <cstring>

namespace {

constexpr char rawTag[] = "TVL RAW";
constexpr int rawTagSize = 7;

// Type and header size of a state record; the version byte between them is 1 in the files
// this suite writes and 0 in older ones, so either is taken.
bool isStateMarker(const char *at)
{
    return quint8(at[0]) == Tvl::Decode::TvlRecordType::State && quint8(at[1]) <= 1
        && quint8(at[2]) == Tvl::Decode::tvlStateRecordSize && at[3] == 0;
}

} // namespace

RawFileRepairer::RawFileRepairer(const QString &referencePath)
    : m_referencePath(referencePath)
{ }

RawFileRepairer::BlockOffsets RawFileRepairer::locateBlocks(const char *data, qint64 size)
{
    BlockOffsets found;
    for (qint64 at = 0; at < size && (found.tag < 0 || found.state < 0); ++at) {
        if (found.tag < 0 && at + rawTagSize <= size
            && std::memcmp(data + at, rawTag, rawTagSize) == 0)
            found.tag = at;
        // The length field before the marker must lie inside the bytes too.
        if (found.state < 0 && at >= 4 && at + 4 <= size && isStateMarker(data + at))
            found.state = at - 4;
    }
    return found;
}

QByteArray RawFileRepairer::configurationRecord(const QString &referencePath)
{
    Tvl::Decode::ReaderTvlRaw reader;
    if (referencePath.isEmpty() || !reader.open(referencePath)
        || reader.header().formatVersion == 0)
        return QByteArray();
    QByteArray xml;
    if (!reader.configuration().saveToByteArray(xml))
        return QByteArray();
    reader.close();
    const QByteArray payload = Tvl::Decode::compressConfigurationBlock(xml);
    Tvl::Decode::TvlDataBlockHeader header;
    header.blockId = -1;
    QByteArray record;
    Tvl::Decode::encodeTvlDataBlockHeader(record, header, payload.size());
    return record + payload;
}

int RawFileRepairer::repair(const QString &rawPath)
{
    if (!m_configurationBuilt) {
        m_configuration = configurationRecord(m_referencePath);
        m_configurationBuilt = true;
    }
    if (m_configuration.isEmpty())
        return NoConfiguration;
    m_rawPath = rawPath;
    m_resultPath = RawFileRepairAnalyser::resultPathOf(rawPath);
    const QString backupPath = rawPath + QStringLiteral(".bak");
    const QString partPath = rawPath + QStringLiteral(".repairing");

    // The new file is written under a temporary name; the raw file keeps its name until the
    // new one is complete, so a failed repair leaves it where the project looks for it.
    {
        Tvl::Util::MappedFile damaged(rawPath, Tvl::Util::MappedFile::defaultThreshold);
        if (!damaged.isOpen())
            return ReadFailed;
        const char *bytes = reinterpret_cast<const char *>(damaged.begin());
        const BlockOffsets blocks = locateBlocks(bytes, damaged.size());
        if (blocks.tag < 0)
            return NoHeaderTag;
        if (blocks.state < 0)
            return NoStateRecord;

        Tvl::Decode::PlannedLine line;
        {
            Tvl::Decode::ResultFileReader reader(Tvl::Decode::FileType::TvlResult, false);
            Tvl::Math::StationedLine stationed;
            if (reader.open(m_resultPath) && reader.plannedLine(stationed))
                line.setStationedLine(stationed);
            reader.close();
        }
        QByteArray lineRecord;
        Tvl::Decode::CodecTvlResult().encodeLineRecord(lineRecord, 0.0, line);

        // A header cut off by the end of the file is written as far as it goes.
        const qint64 headerBytes
            = std::min<qint64>(Tvl::Decode::TvlFileHeader::size, damaged.size() - blocks.tag);
        QFile out(partPath);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return WriteFailed;
        // Another program that cuts the file while it is mapped leaves zeros in the mapping,
        // read without a fault: the repair copies none of them, and the file stays as it is.
        const auto cut = [&damaged] { return damaged.endNow() < damaged.size(); };
        const qint64 tailBytes = damaged.size() - blocks.state;
        const bool written = !cut() && out.write(bytes + blocks.tag, headerBytes) == headerBytes
            && out.write(m_configuration) == m_configuration.size()
            && out.write(lineRecord) == lineRecord.size()
            && out.write(bytes + blocks.state, tailBytes) == tailBytes && out.flush();
        out.close();
        if (cut()) {
            QFile::remove(partPath);
            return ReadFailed;
        }
        if (!written || out.error() != QFileDevice::NoError) {
            QFile::remove(partPath);
            return WriteFailed;
        }
    }
    if (!QFile::rename(rawPath, backupPath)) {
        QFile::remove(partPath);
        return RenameFailed;
    }
    if (!QFile::rename(partPath, rawPath)) {
        // Put the file back as it was rather than leave the project without it.
        QFile::rename(backupPath, rawPath);
        QFile::remove(partPath);
        return RenameFailed;
    }
    return Repaired;
}
