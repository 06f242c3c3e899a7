#include "decode/las/LasFilePointSource.h"

#include "util/ByteReader.h"

namespace Tvl::Decode {

namespace {

// Where the time and the colour of a record start; -1 when the format has none.
int timeOffset(int format)
{
    switch (format) {
    case 1:
    case 3:
    case 4:
    case 5:
        return 20;
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
        return 22;
    default:
        return -1;
    }
}

int colourOffset(int format)
{
    switch (format) {
    case 2:
        return 20;
    case 3:
    case 5:
        return 28;
    case 7:
    case 8:
    case 10:
        return 30;
    default:
        return -1;
    }
}

} // namespace

LasFilePointSource::~LasFilePointSource() = default;

bool LasFilePointSource::open(const QString &path, const LasHeader &header, QString &error)
{
    close();
    if (!m_file.open(path)) {
        // Lack of memory for the points is said as such.
        error = QStringLiteral("LAS file cannot be read");
        if (!m_file.openError().isEmpty())
            error += QStringLiteral(": ") + m_file.openError();
        return false;
    }
    m_header = header;
    return true;
}

void LasFilePointSource::close()
{
    m_file.close();
}

bool LasFilePointSource::readPoint(quint64 index, LasPoint &point)
{
    const qint64 length = m_header.pointRecordLength;
    const qint64 start = qint64(m_header.pointDataOffset);
    const qint64 available = m_file.size() - start;
    if (!m_file.isOpen() || length <= 0 || available < length
        || index >= quint64(available / length))
        return false;
    const qint64 position = start + qint64(index) * length;
    if (position < 0 || position + length > m_file.size())
        return false;
    Util::ByteReader reader(reinterpret_cast<const char *>(m_file.begin()) + position, length);
    point.x = reader.i32();
    point.y = reader.i32();
    point.z = reader.i32();
    point.intensity = reader.u16();
    const int format = m_header.pointFormat;
    if (format >= 6) {
        reader.skip(1); // returns
        const quint8 flags = reader.u8();
        point.withheld = flags & 0x04;
        point.classification = reader.u8();
    } else {
        reader.skip(1); // returns, scan direction and edge
        const quint8 classification = reader.u8();
        point.withheld = classification & 0x80;
        point.classification = classification & 0x1F;
    }
    const int time = timeOffset(format);
    point.gpsTime = 0.0;
    if (time >= 0) {
        reader.seek(time);
        point.gpsTime = reader.f64();
    }
    const int colour = colourOffset(format);
    point.red = point.green = point.blue = 0;
    if (colour >= 0) {
        reader.seek(colour);
        point.red = reader.u16();
        point.green = reader.u16();
        point.blue = reader.u16();
    }
    // Another program cut the mapped file shorter, or its disk went away: from the lost pages on
    // the record reads zeros, no point.
    const qint64 lost = m_file.lostAt();
    return reader.ok() && (lost < 0 || position + length <= lost);
}

} // namespace Tvl::Decode
