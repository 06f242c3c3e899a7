#include "decode/parsers/WitMotionParser.h"

#include "util/ByteReader.h"

namespace Tvl::Decode {

namespace {

constexpr qint32 frameLength = 11;
constexpr char frameStart = 0x55;
constexpr double fullScale = 1.0 / 32768.0;
constexpr double accelerationRangeG = 16.0;
constexpr double angularRateRange = 2000.0;
constexpr double angleRange = 180.0;

} // namespace

WitMotionParser::WitMotionParser() = default;

int WitMotionParser::parseFrame(const char *bytes, qint32 length)
{
    if (!bytes || length < frameLength || bytes[0] != frameStart)
        return 0;
    const int type = static_cast<uchar>(bytes[1]);
    if (type < firstType || type >= firstType + typeCount)
        return 0;
    Util::ByteReader reader(bytes + 2, 8);
    for (qint16 &value : m_slots[type - firstType])
        value = reader.i16();
    return type;
}

WitMotionParser::Acceleration WitMotionParser::acceleration() const
{
    const Slot &s = slot(accelerationFrame);
    const double scale = fullScale * accelerationRangeG * m_gravity;
    return { { s[0] * scale, s[1] * scale, s[2] * scale }, s[3] * 0.01 };
}

WitMotionParser::Vector WitMotionParser::angularRate() const
{
    const Slot &s = slot(angularRateFrame);
    const double scale = fullScale * angularRateRange;
    return { s[0] * scale, s[1] * scale, s[2] * scale };
}

WitMotionParser::Angles WitMotionParser::angles() const
{
    const Slot &s = slot(angleFrame);
    const double scale = fullScale * angleRange;
    return { s[0] * scale, s[1] * scale, s[2] * scale };
}

WitMotionParser::RawValues WitMotionParser::rawValues() const
{
    const Slot &s = slot(rawValuesFrame);
    return { s[0], s[1], s[2] };
}

WitMotionParser::Quaternion WitMotionParser::quaternion() const
{
    const Slot &s = slot(quaternionFrame);
    return { s[0] * fullScale, s[1] * fullScale, s[2] * fullScale, s[3] * fullScale };
}

const WitMotionParser::Slot &WitMotionParser::slot(int type) const
{
    return m_slots[type - firstType];
}

} // namespace Tvl::Decode
