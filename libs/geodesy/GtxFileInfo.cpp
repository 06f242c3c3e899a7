/*
 * Reads the fixed header of a big-endian GTX grid from a mapped file and, on request, scans the
 * values behind it for range and coverage. Both public functions go through readHeader and differ
 * in the smallest file they accept and in whether statistics can be taken. One reader runs through
 * header and values, so the order of the reads is the file's layout.
 */
#include "geodesy/GtxFileInfo.h"

#include "util/ByteReader.h"
#include "util/MappedFile.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tvl {
namespace GDALWrapper {

namespace {

// Four 8-byte doubles and two 4-byte integers: 32 + 8 = 40.
constexpr qint32 gtxHeaderSize = 40;
constexpr float gtxNoData = -88.8888f;
constexpr float plausibleLimit = 1000.0f;

bool isMissing(float value)
{
    // Not a number counts as missing too: it would spoil the minimum and maximum.
    return value == gtxNoData || !(value >= -plausibleLimit && value <= plausibleLimit);
}

void readStatistics(Util::ByteReader &reader, GtxFileInfo &info)
{
    // Both start at the opposite extreme so that the first present value replaces them. If every
    // value is missing, they keep these starting numbers.
    info.minimum = std::numeric_limits<double>::max();
    info.maximum = std::numeric_limits<double>::lowest();
    qint64 missing = 0;
    while (reader.canRead(4)) {
        const float value = reader.f32();
        if (isMissing(value)) {
            ++missing;
            continue;
        }
        info.minimum = std::min(info.minimum, static_cast<double>(value));
        info.maximum = std::max(info.maximum, static_cast<double>(value));
    }
    const double cells = static_cast<double>(info.rows) * static_cast<double>(info.columns);
    // A grid of 2 rows and 5 columns with 3 missing values gives 100 - 300 / 10 = 70.
    info.coveragePercent = 100.0 - static_cast<double>(missing) * 100.0 / cells;
}

} // namespace

namespace {

// The header fields from a file of at least minimumSize bytes; invalid otherwise.
GtxFileInfo readHeader(const QString &path, qint64 minimumSize, bool withStatistics)
{
    GtxFileInfo info;
    const QFileInfo fileInfo(path);
    if (!fileInfo.exists() || !fileInfo.isFile())
        return info;

    const Util::MappedFile file = Util::MappedFile::fromFileMapped(path, false);
    if (!file.isOpen() || file.size() < minimumSize)
        return info;

    Util::ByteReader reader(
        reinterpret_cast<const char *>(file.begin()), file.size(), QSysInfo::BigEndian);
    info.lowerLeftLatitude = reader.f64();
    info.lowerLeftLongitude = reader.f64();
    info.deltaLatitude = reader.f64();
    info.deltaLongitude = reader.f64();
    info.rows = reader.i32();
    info.columns = reader.i32();
    info.valid = true;
    info.headerSize = gtxHeaderSize;
    info.noDataValue = gtxNoData;
    info.fileName = fileInfo.fileName();

    if (withStatistics)
        readStatistics(reader, info);
    // The zeros after a cut read as values without a fault.
    if (file.endNow() < file.size())
        return GtxFileInfo();
    return info;
}

} // namespace

GtxFileInfo readGtxFileInfo(const QString &path, bool withStatistics)
{
    // One byte more than the header, so a file that ends right after its header is refused here
    // but accepted by readGtxHeaderOnly.
    return readHeader(path, gtxHeaderSize + 1, withStatistics);
}

GtxFileInfo readGtxHeaderOnly(const QString &path)
{
    return readHeader(path, gtxHeaderSize, false);
}

} // namespace GDALWrapper
} // namespace Tvl
