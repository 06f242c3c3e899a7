/*
 * Reads and writes area files as one forward pass over a device: the header, then for each entry a
 * fixed-size record followed by the name and points whose lengths the record gives. The path
 * overloads open the file and hand it to the device overloads, and the polyline helpers wrap a
 * collection around a single line. Reading takes both record layouts and checks each length
 * against the bytes left before it is used; writing produces the newer layout only. The parse
 * functions and the byte builders must agree field by field, as nothing in the file names its
 * fields.
 */
#include "util/areas/AreaFile.h"

#include "util/ByteReader.h"
#include "util/ByteWriter.h"
#include "util/FileReplacement.h"
#include "util/IProgress.h"
#include "util/ReadFailure.h"
#include "util/TimeConversion.h"
#include "util/areas/TvlGeometryCollection.h"

#include <QCoreApplication>
#include <QFile>
#include <QIODevice>

#include <algorithm>

namespace Tvl::Util {

namespace {

// The length is given because the text ends in a NUL of its own, which belongs to the 8 bytes
// compared.
const QByteArray magic("TVLPOLY\0", 8);
constexpr qint64 headerSize = 65;
// Three doubles of 8 bytes: x, y, z.
constexpr qint64 pointSize = 24;
// The parser uses 4 + 256 + 1 + 8 + 4 = 273 of these bytes. The rest is passed over because the
// record is read whole.
constexpr qint64 recordSizeV1 = 313;
// The fields take 4 + 1 + 8 + 4 + 4 + 4 = 25 bytes; the writer fills the other 20 with zeros.
constexpr qint64 recordSizeV2 = 45;
constexpr qint64 nameFieldSizeV1 = 256;

bool readExactly(QIODevice &device, qint64 count, QByteArray &out)
{
    // When the read falls short, out keeps what did arrive; the header's error message gives its
    // size.
    out = device.read(count);
    return out.size() == count;
}

// Up to count bytes, no more than the device still holds, so that a size read from a corrupt
// file allocates nothing beyond it.
QByteArray readUpTo(QIODevice &device, qint64 count)
{
    // Lengths come straight from the file and can be negative.
    if (count <= 0)
        return QByteArray();
    return device.read(qMin(count, device.bytesAvailable()));
}

// What a record yields: the entry without its points, and the counts that tell how many bytes
// follow. nameLength stays 0 for version 1, whose name lies inside the record, so no name is read
// after it.
struct EntryHead
{
    GeometryEntry entry;
    qint32 pointCount = 0;
    qint32 nameLength = 0;
};

EntryHead parseRecordV1(const QByteArray &record)
{
    ByteReader reader(record);
    EntryHead head;
    head.entry.id = reader.i32();
    const QByteArray nameField = reader.bytes(nameFieldSizeV1);
    // The name ends at the first NUL; a name that fills the field has none and is taken whole.
    const int end = nameField.indexOf('\0');
    head.entry.name = QString::fromUtf8(end < 0 ? nameField : nameField.left(end));
    head.entry.selected = reader.u8() != 0;
    head.entry.time = qDateTimeFromSeconds(reader.f64());
    head.pointCount = reader.i32();
    // No colour is read from this layout, so each such area gets the same one.
    head.entry.color = QColor(Qt::yellow);
    return head;
}

EntryHead parseRecordV2(const QByteArray &record)
{
    ByteReader reader(record);
    EntryHead head;
    head.entry.id = reader.i32();
    head.entry.selected = reader.u8() != 0;
    head.entry.time = qDateTimeFromSeconds(reader.f64());
    head.pointCount = reader.i32();
    head.entry.color = QColor::fromRgba(reader.u32());
    head.nameLength = reader.i32();
    return head;
}

void parsePoints(const QByteArray &bytes, qint32 count, Math::PolyLine3D &line)
{
    ByteReader reader(bytes);
    // The caller passes a positive count whose bytes have all been read, so a damaged count cannot
    // drive this reservation.
    line.points().reserve(static_cast<std::size_t>(count));
    for (qint32 i = 0; i < count; ++i) {
        const double x = reader.f64();
        const double y = reader.f64();
        const double z = reader.f64();
        line.addPoint(Math::Point3D(x, y, z));
    }
}

QByteArray headerBytes(qint32 entryCount)
{
    QByteArray bytes;
    ByteWriter writer(bytes);
    writer.write(magic);
    writer.u8(2);
    writer.i32(static_cast<qint32>(headerSize));
    writer.i32(0);
    writer.i32(static_cast<qint32>(pointSize));
    writer.i32(static_cast<qint32>(recordSizeV2));
    writer.i32(entryCount);
    // The fields above end at 8 + 1 + 5 * 4 = 29, with the entry count at offset 25, where
    // readAreaFile seeks it. 36 zeros complete the 65 bytes.
    writer.zeros(headerSize - writer.position());
    return bytes;
}

QByteArray entryBytes(const GeometryEntry &entry)
{
    const QByteArray name = entry.name.toUtf8();
    const auto &points = entry.line.points();
    QByteArray bytes;
    bytes.reserve(
        static_cast<int>(recordSizeV2 + name.size()) + static_cast<int>(points.size() * pointSize));
    ByteWriter writer(bytes);
    writer.i32(entry.id);
    writer.u8(entry.selected ? 1 : 0);
    // Qt gives a time that was never set as the zone's offset from the epoch: such a line
    // (a hull, a track) holds 0 in every zone.
    writer.f64(entry.time.isValid() ? secondsFromQDateTime(entry.time) : 0.0);
    writer.i32(static_cast<qint32>(points.size()));
    writer.u32(entry.color.rgba());
    // The length is in UTF-8 bytes, not characters: a name of one "é" counts 2.
    writer.i32(name.size());
    // The padding must precede the name, since the reader takes a full record before it looks for
    // the name.
    writer.zeros(recordSizeV2 - writer.position());
    writer.write(name);
    for (const Math::Point3D &point : points) {
        writer.f64(point.x);
        writer.f64(point.y);
        writer.f64(point.z);
    }
    return bytes;
}

bool writeAll(QIODevice &device, const QByteArray &bytes)
{
    return device.write(bytes) == bytes.size();
}

} // namespace

bool readAreaFile(
    QIODevice &device, TvlGeometryCollection &collection, IProgress *progress, QString *error)
{
    const auto fail = [error](const QString &reason) {
        if (error != nullptr)
            *error = reason;
        return false;
    };
    // Areas read before a later failure stay in the collection, so it can be partly filled when
    // the answer is false.
    collection.clear();
    QByteArray header;
    if (!readExactly(device, headerSize, header)) {
        const QString failure = readFailure(device);
        return fail(!failure.isEmpty() ? failure
                                       : QCoreApplication::translate("AreaFile",
                                           "it holds %1 bytes, fewer than the %2 of an area "
                                           "file's header")
                                             .arg(header.size())
                                             .arg(headerSize));
    }
    ByteReader headerReader(header);
    const bool hasMagic = headerReader.bytes(magic.size()) == magic;
    const quint8 version = headerReader.u8();
    // Skips the sizes stored in the header; the constants above decide the layout.
    headerReader.seek(25);
    const qint32 count = headerReader.i32();
    // Without the magic, a count of 0 still passes as an empty collection.
    if (!hasMagic)
        return count == 0
            || fail(QCoreApplication::translate("AreaFile",
                "it does not begin as an area file (\"TVLPOLY\"), so none of its areas was read"));

    const qint64 recordSize = version == 1 ? recordSizeV1 : recordSizeV2;
    // The bytes the area the file's end cut into still lacks, and its number.
    qint64 missing = 0;
    qint32 cutArea = 0;
    for (qint32 index = 0; index < count; ++index) {
        QByteArray record;
        // Nothing can follow a record cut short by the end of the file.
        if (!readExactly(device, recordSize, record))
            break;
        EntryHead head = version == 1 ? parseRecordV1(record) : parseRecordV2(record);
        if (head.nameLength > 0) {
            const QByteArray name = readUpTo(device, head.nameLength);
            head.entry.name = QString::fromUtf8(name);
            // With a name of 10 bytes and two points but only 4 bytes left, the name lacks 6 and
            // the points 48, so missing ends at 54.
            missing += head.nameLength - name.size();
        }
        // Widened before multiplying: 100,000,000 points need 2,400,000,000 bytes, more than 32
        // signed bits hold.
        const qint64 pointBytes = qint64(head.pointCount) * pointSize;
        const QByteArray points = readUpTo(device, pointBytes);
        // An area cut short is not the area that was saved: it is left out, and the file with it.
        missing += std::max<qint64>(pointBytes, 0) - points.size();
        if (missing > 0) {
            cutArea = index + 1;
            break;
        }
        if (head.pointCount > 0)
            parsePoints(points, head.pointCount, head.entry.line);
        collection.append(head.entry);
        // A stop leaves the loop with fewer areas than counted, which the last check turns into
        // false; after the last area it changes nothing. Of 4 areas, the second reports 1 * 100 /
        // 4 = 25.
        if (version != 1 && progress != nullptr
            && progress->setProgress(static_cast<int>(qint64(index) * 100 / count)))
            break;
    }
    // A read that failed is no end of the file: the areas after it, or their points, are there.
    const QString failure = readFailure(device);
    if (!failure.isEmpty())
        return fail(failure);
    if (missing > 0)
        return fail(QCoreApplication::translate("AreaFile",
            "it is cut short or damaged: area %1 of the %2 it counts needs %3 bytes more than "
            "the file holds")
                        .arg(cutArea)
                        .arg(count)
                        .arg(missing));
    // A negative count skips the loop and must fail here, before the cast would make it a huge
    // number. A record cut short also ends up here, as it adds nothing to missing.
    if (count >= 0 && collection.count() == static_cast<std::size_t>(count))
        return true;
    return fail(QCoreApplication::translate("AreaFile", "%1 of the %2 areas it counts were read")
                    .arg(collection.count())
                    .arg(count));
}

bool readAreaFile(
    const QString &path, TvlGeometryCollection &collection, IProgress *progress, QString *error)
{
    // Needed here too, because a failed open never reaches the other overload.
    collection.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error != nullptr)
            *error = file.errorString();
        return false;
    }
    return readAreaFile(file, collection, progress, error);
}

bool writeAreaFile(QIODevice &device, const TvlGeometryCollection &collection, IProgress *progress)
{
    const auto &entries = collection.entries();
    const qint64 count = static_cast<qint64>(entries.size());
    if (!writeAll(device, headerBytes(static_cast<qint32>(count))))
        return false;
    for (qint64 index = 0; index < count; ++index) {
        if (!writeAll(device, entryBytes(entries[static_cast<std::size_t>(index)])))
            return false;
        // A stop answers false even after the last entry, and the path overload then drops the
        // finished content.
        if (progress != nullptr && progress->setProgress(static_cast<int>(index * 100 / count)))
            return false;
    }
    return true;
}

bool writeAreaFile(const QString &path, const TvlGeometryCollection &collection,
    IProgress *progress, QString *error)
{
    FileReplacement file(path);
    // Not committed: the temporary file goes and the old file stays.
    if (file.open() && !writeAreaFile(file, collection, progress))
        file.cancelWriting();
    // Each path ends in commit, so the answer after a failed open or a cancelled write comes from
    // it as well.
    return file.commit(error);
}

bool loadPolyLineFromAreaFile(const QString &path, Math::PolyLine3D &line)
{
    TvlGeometryCollection collection;
    // A file that fails part way is refused even if some areas were read, since its last entry
    // would not be the one saved last.
    if (!readAreaFile(path, collection) || collection.isEmpty())
        return false;
    line = collection.entries().back().line;
    return true;
}

bool savePolyLineToAreaFile(const QString &path, const Math::PolyLine3D &line)
{
    TvlGeometryCollection collection;
    GeometryEntry entry;
    entry.line = line;
    collection.add(entry, true, false);
    return writeAreaFile(path, collection);
}

} // namespace Tvl::Util
