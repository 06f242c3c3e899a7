#pragma once

#include "decode/parsers/BitBuffer.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace Tvl::Decode {

// Reads most-significant-first fields of a BitBuffer. Holds the buffer by pointer; the
// buffer must outlive the reader and is never changed by it.
class BitReader
{
public:
    enum class Error
    {
        None,
        // More bits requested than the read can return.
        WidthTooLarge,
        // The field reaches past the valid bits.
        OutOfRange
    };

    // A field as read: the value when error is None, else 0 and a readable message.
    struct Field
    {
        quint32 value = 0;
        Error error = Error::None;
        QString message;

        bool ok() const { return error == Error::None; }
    };

    explicit BitReader(const BitBuffer &buffer);

    // Up to 32 bits from the bit offset; n = 0 reads 0 wherever the offset is.
    Field readUnsigned(quint64 offset, quint32 n) const;
    // The same for up to 8 bits.
    Field readSmall(quint64 offset, quint32 n) const;
    // readUnsigned, 0 on any error.
    quint32 readOrZero(quint64 offset, quint32 n) const;
    // count six-bit characters up to the first "@"; empty when any of them lies past the end.
    QByteArray readSixBitText(quint64 offset, quint32 count) const;

private:
    Field read(quint64 offset, quint32 n, quint32 limit) const;

    const BitBuffer *m_buffer;
};

// Two's-complement reading of an n-bit field.
qint32 signExtend(quint32 value, quint32 n);
// Signed coordinate in degrees; resolution 0, 1 and 2 give 1/10, 1/1000 and 1/10000 minute,
// any other resolution whole minutes.
double minutesToDegrees(quint32 value, quint32 n, qint32 resolution);
// minutesToDegrees rounded half away from zero to six decimals.
double toDegreesRounded(quint32 value, quint32 n, qint32 resolution);

} // namespace Tvl::Decode
