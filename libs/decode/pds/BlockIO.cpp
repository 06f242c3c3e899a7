#include "decode/pds/BlockIO.h"

#include "platform/pds/IPdsKit.h"

#include <cstring>

namespace Tvl::Decode::PDS {

namespace {

constexpr quint16 int32Type = 101;
constexpr quint16 uint32Type = 102;
constexpr quint16 doubleType = 103;
constexpr quint16 floatType = 109;
constexpr quint16 uint16Type = 111;
constexpr quint16 floatArrayType = 606;
constexpr quint16 doubleArrayType = 607;
constexpr quint16 uintArrayType = 609;
constexpr quint16 ushortArrayType = 610;

} // namespace

BlockIO::BlockIO(Platform::IPdsKit &kit, quint64 dataHandle)
    : m_kit(kit)
    , m_data(dataHandle)
{ }

BlockIO::~BlockIO() = default;

template <typename T> T BlockIO::scalar(int element, quint16 type)
{
    Platform::IPdsKit::Element found;
    m_valid = m_kit.getDataElem(m_data, element, found) && found.type == type
        && found.size == sizeof(T) && found.value;
    if (!m_valid)
        return T(0);
    T value;
    std::memcpy(&value, found.value, sizeof(T));
    return value;
}

template <typename T> BlockIO::Array<T> BlockIO::array(int element, quint16 type)
{
    Platform::IPdsKit::Element found;
    Array<T> out;
    if (!m_kit.getDataElem(m_data, element, found) || found.type != type || !found.value)
        return out;
    out.values = static_cast<const T *>(found.value);
    out.count = qint64(found.size / sizeof(T));
    return out;
}

double BlockIO::getDouble(int element)
{
    return scalar<double>(element, doubleType);
}

float BlockIO::getFloat(int element)
{
    return scalar<float>(element, floatType);
}

qint32 BlockIO::getInt(int element)
{
    return scalar<qint32>(element, int32Type);
}

quint32 BlockIO::getUInt(int element)
{
    return scalar<quint32>(element, uint32Type);
}

quint16 BlockIO::getUShort(int element)
{
    return scalar<quint16>(element, uint16Type);
}

BlockIO::Array<float> BlockIO::getFloatArray(int element)
{
    return array<float>(element, floatArrayType);
}

BlockIO::Array<double> BlockIO::getDoubleArray(int element)
{
    return array<double>(element, doubleArrayType);
}

BlockIO::Array<quint32> BlockIO::getUIntArray(int element)
{
    return array<quint32>(element, uintArrayType);
}

BlockIO::Array<quint16> BlockIO::getUShortArray(int element)
{
    return array<quint16>(element, ushortArrayType);
}

bool BlockIO::setDouble(int element, double value)
{
    m_valid = m_kit.setDataElemFromDouble(m_data, element, value, 0);
    return m_valid;
}

bool BlockIO::setArray(const float *values, qint64 count, int element)
{
    if (count < 0)
        return false;
    return m_kit.setDataElem(m_data, element, values, quint32(count * 4), 0);
}

bool BlockIO::updateBlock(int a, int b, int c)
{
    return m_kit.updateBlock(m_data, a, b, c);
}

} // namespace Tvl::Decode::PDS
