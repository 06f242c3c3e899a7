#pragma once

#include <QtGlobal>

#include <memory>

namespace Tvl::Util {

// Reads and writes numbers at a byte pointer in one byte order. The caller checks that the
// bytes are there.
class BinaryDecoder
{
public:
    enum Order : qint32
    {
        LittleEndian = 0,
        BigEndian = 1
    };

    explicit BinaryDecoder(bool bigEndian = false);

    void setOrder(qint32 order) { m_order = order == BigEndian ? BigEndian : LittleEndian; }
    qint32 order() const { return m_order; }

    quint16 toUInt16(const quint8 *p) const;
    qint16 toInt16(const quint8 *p) const;
    // Three bytes; the signed form extends the sign of the top byte.
    qint32 toInt24(const quint8 *p) const;
    quint32 toUInt24(const quint8 *p) const;
    qint32 toInt32(const quint8 *p) const;
    quint32 toUInt32(const quint8 *p) const;
    quint64 toUInt64(const quint8 *p) const;
    float toFloat(const quint8 *p) const;
    double toDouble(const quint8 *p) const;

    void putInt16(quint8 *p, qint16 value) const;
    void putInt32(quint8 *p, qint32 value) const;
    void putFloat(quint8 *p, float value) const;
    void putDouble(quint8 *p, double value) const;

private:
    quint64 read(const quint8 *p, int size) const;
    void write(quint8 *p, quint64 value, int size) const;

    qint32 m_order = LittleEndian;
};

using BinaryDecoder_Ptr = std::shared_ptr<BinaryDecoder>;

} // namespace Tvl::Util
