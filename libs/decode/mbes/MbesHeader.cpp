/*
 * Holds the file header as one array of exactly 476 bytes, which the accessors read and write
 * directly at the given offsets. Both constructors establish that length and the setters keep it,
 * so bytes() can be written out as it stands. An offset plus the width of its value must stay
 * inside the array.
 */
#include "decode/mbes/MbesHeader.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace Tvl::Decode::WsvMbes {

MbesHeader::MbesHeader()
    : m_bytes(size, '\0')
{
    // Copied without a terminator; bytes 16 to 19 stay zero.
    std::memcpy(m_bytes.data(), "MBES-Binary-File", 16);
    setInt(PositionStatus, 150);
    setInt(HeightStatus, 160);
    // A code stored as a double: the field takes the 8 bytes up to PositioningMethod at 380.
    setDouble(TransducerFrequency, 4130.0);
    setInt(PositioningMethod, 3);
    setInt(ReductionMethod, 4);
    setInt(Fixed388, 1);
    setInt(Fixed392, 0);
}

MbesHeader::MbesHeader(const QByteArray &bytes)
    : m_bytes(bytes.left(size))
{
    // Short input is filled up with zeros, so missing fields read as 0 or as empty text.
    if (m_bytes.size() < size)
        m_bytes.append(QByteArray(size - m_bytes.size(), '\0'));
}

int MbesHeader::fieldWidth(int offset)
{
    switch (offset) {
    case Vessel:
    case OrderName:
        return 40;
    case ProjectName:
    case SubDistrict:
    case MetadataFileName:
        return 80;
    case Operator:
        return 20;
    // Offsets that hold no text have no width here.
    default:
        return 0;
    }
}

void MbesHeader::setText(int offset, int width, const QString &text)
{
    // Cut to leave room for the terminator.
    const QByteArray latin1 = text.toLatin1().left(width - 1);
    // The whole field is cleared, so that a shorter text leaves no rest of a longer one.
    std::memset(m_bytes.data() + offset, 0, size_t(width));
    std::memcpy(m_bytes.data() + offset, latin1.constData(), size_t(latin1.size()));
}

QString MbesHeader::text(int offset, int width) const
{
    const char *start = m_bytes.constData() + offset;
    const auto *end = static_cast<const char *>(std::memchr(start, 0, size_t(width)));
    // Without a terminator the text fills the whole field.
    return QString::fromLatin1(start, end ? int(end - start) : width);
}

void MbesHeader::setInt(int offset, qint32 value)
{
    qToLittleEndian(value, m_bytes.data() + offset);
}

qint32 MbesHeader::intAt(int offset) const
{
    return qFromLittleEndian<qint32>(m_bytes.constData() + offset);
}

void MbesHeader::setDouble(int offset, double value)
{
    qToLittleEndian(value, m_bytes.data() + offset);
}

void MbesHeader::setStart(const QDateTime &time)
{
    const int fields[] = { time.date().year(), time.date().month(), time.date().day(),
        time.time().hour(), time.time().minute(), time.time().second() };
    // Six fields of 4 bytes from 188 to 208, ending just before Operator at 212.
    for (int i = 0; i < 6; ++i)
        setInt(StartYear + 4 * i, fields[i]);
}

double MbesHeader::doubleAt(int offset) const
{
    return qFromLittleEndian<double>(m_bytes.constData() + offset);
}

} // namespace Tvl::Decode::WsvMbes
