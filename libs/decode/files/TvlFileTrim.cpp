#include "decode/files/TvlFileTrim.h"

#include "decode/files/CodecTvlResult.h"
#include "decode/files/FileWriterTvl.h"
#include "decode/files/TvlFileHeader.h"
#include "decode/files/TvlRecords.h"
#include "decode/files/TvlResultRecords.h"
#include "util/MappedFile.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace Tvl::Decode {

namespace {

// The end of the last whole record, walking from the header on as the raw reader does: it
// stops at the first frame that does not fit.
qint64 endOfRecords(const char *data, qint64 size)
{
    qint64 end = TvlFileHeader::size;
    TvlRecordFrame frame;
    while (readCompleteTvlRecordFrame(data + end, size - end, frame))
        end += frame.length;
    return end;
}

// The same as the result reader walks: it steps over damage to the next record that checks
// out, so whole records may follow a broken one and must stay.
qint64 endOfResultRecords(const char *data, qint64 size)
{
    qint64 at = TvlFileHeader::size;
    qint64 end = at;
    bool afterDamage = false;
    while (size - at >= tvlPingHeaderSize) {
        const qint64 step = tvlResultRecordStep(data + at, size - at, afterDamage);
        afterDamage = step < 0;
        if (step > size - at)
            break; // cut short
        at += afterDamage ? -step : step;
        if (!afterDamage)
            end = at;
    }
    return end;
}

bool isResultFile(const char *data)
{
    const QByteArray tag = TvlFileHeader::tagOf(TvlFileKind::Result);
    return std::memcmp(data, tag.constData(), size_t(tag.size())) == 0;
}

// The end of the bytes before the run of zeros the file ends with, at least from.
qint64 endOfNonZero(const char *data, qint64 from, qint64 size)
{
    qint64 end = size;
    while (end > from && data[end - 1] == '\0')
        --end;
    return end;
}

// Whether the first used of the remaining bytes can only be the start of one record that its
// writer had not finished.
bool isUnfinishedRecord(const char *record, qint64 used, qint64 remaining)
{
    TvlRecordFrame frame;
    if (!readTvlRecordFrame(record, remaining, frame))
        return true; // a frame cut short
    if (frame.length == 0)
        return used < FileWriterTvl::writtenRecordSize;
    // A write cut off at the end of the file, with a frame a writer could have made.
    return frame.length > remaining && frame.headerSize >= tvlRecordFrameSize
        && frame.headerSize <= frame.length
        && frame.length >= quint32(tvlMinimumRecordSize(frame.type));
}

} // namespace

qint64 tvlTrimmedSize(const char *data, qint64 size)
{
    if (data == nullptr || TvlFileHeader::decode(data, size).formatVersion == 0)
        return size;
    const qint64 records
        = isResultFile(data) ? endOfResultRecords(data, size) : endOfRecords(data, size);
    const qint64 used = endOfNonZero(data, records, size);
    if (used == records || isUnfinishedRecord(data + records, used - records, size - records))
        return records;
    return size;
}

TvlTrimResult trimTvlFile(const QString &path)
{
    TvlTrimResult result;
    if (QFileInfo(path).size() == 0) {
        result.ok = QFileInfo::exists(path);
        if (!result.ok)
            result.error = QStringLiteral("The file \"%1\" does not exist.").arg(path);
        return result;
    }
    Util::MappedFile file;
    if (!file.openMappedOrRead(path)) {
        result.error = QStringLiteral("The file \"%1\" cannot be read.").arg(path);
        return result;
    }
    return trimTvlFile(path, file);
}

TvlTrimResult trimTvlFile(const QString &path, Util::MappedFile &file)
{
    TvlTrimResult result;
    result.sizeBefore = file.size();
    const qint64 kept = tvlTrimmedSize(reinterpret_cast<const char *>(file.begin()), file.size());
    // Bytes lost or cut off under the mapping read as zeros: the size found is not the file's,
    // and a cut to it could grow the file back with zeros.
    const bool lost = file.endNow() < file.size();
    file.close();
    if (lost) {
        result.error = QStringLiteral("The file \"%1\" changed while it was read: another "
                                      "program cut it shorter, or its disk went away. It was left "
                                      "as it is.")
                           .arg(path);
        return result;
    }
    result.sizeAfter = result.sizeBefore;
    if (kept < result.sizeBefore) {
        QFile target(path);
        if (!target.resize(kept)) {
            result.error = QStringLiteral("The file \"%1\" cannot be cut to %2 bytes: %3.")
                               .arg(path)
                               .arg(kept)
                               .arg(target.errorString());
            return result;
        }
        result.sizeAfter = kept;
    }
    result.ok = true;
    return result;
}

} // namespace Tvl::Decode
