#pragma once

#include <QtGlobal>

#include <utility>

namespace Tvl::Platform {
class IPdsKit;
}

namespace Tvl::Decode::PDS {

// Typed reads and writes of the data elements of one data source's current block. Array
// pointers are valid only while that block is current.
class BlockIO
{
public:
    template <typename T> struct Array
    {
        const T *values = nullptr;
        qint64 count = 0;
        bool holds(qint64 n) const { return values && count == n; }
        bool holdsAtLeast(qint64 n) const { return values && count >= n; }
    };

    BlockIO(Platform::IPdsKit &kit, quint64 dataHandle);
    virtual ~BlockIO();

    // Each sets valid; 0 when the element is absent or of another type or size.
    double getDouble(int element);
    float getFloat(int element);
    qint32 getInt(int element);
    quint32 getUInt(int element);
    quint16 getUShort(int element);
    bool valid() const { return m_valid; }

    Array<float> getFloatArray(int element);
    Array<double> getDoubleArray(int element);
    Array<quint32> getUIntArray(int element);
    Array<quint16> getUShortArray(int element);

    bool setDouble(int element, double value);
    bool setArray(const float *values, qint64 count, int element);
    bool updateBlock(int a, int b, int c);

private:
    template <typename T> T scalar(int element, quint16 type);
    template <typename T> Array<T> array(int element, quint16 type);

    Platform::IPdsKit &m_kit;
    quint64 m_data = 0;
    bool m_valid = false;
};

} // namespace Tvl::Decode::PDS
