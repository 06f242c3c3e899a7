#include "PicoMBRegisterWord.h"

#include <algorithm>

namespace {

constexpr quint32 valueMask = 0x0FFFFFFFu;
constexpr quint32 rangeMask = 0x3FFFu;
constexpr quint32 tvgMask = 0xFFFu;
constexpr qint32 familyModel = 0x120;
constexpr qint32 longPulseUs = 5000;

} // namespace

quint32 PicoMBRegisterWord::make(quint32 registerNumber, quint32 value)
{
    return value | (registerNumber << 28);
}

quint32 PicoMBRegisterWord::value(quint32 word)
{
    return word & valueMask;
}

quint32 PicoMBRegisterWord::rangeWord(quint32 registerNumber, quint32 a, quint32 b)
{
    const quint32 high = std::max(a, b) & rangeMask;
    const quint32 low = std::min(a, b) & rangeMask;
    return make(registerNumber, (high << 14) | low);
}

std::pair<quint32, quint32> PicoMBRegisterWord::rangeFields(quint32 word)
{
    return { word & rangeMask, (word >> 14) & rangeMask };
}

quint32 PicoMBRegisterWord::gainWord(quint32 registerNumber, quint32 pgaCode, quint32 a, quint32 b)
{
    const quint32 high = std::max(a, b) & tvgMask;
    const quint32 low = std::min(a, b) & tvgMask;
    return make(registerNumber, ((pgaCode & 3u) << 24) | (high << 12) | low);
}

PicoMBRegisterWord::GainFields PicoMBRegisterWord::gainFields(quint32 word)
{
    return { (word >> 24) & 3u, word & tvgMask, (word >> 12) & tvgMask };
}

quint32 PicoMBRegisterWord::frequencyCode(qint32 frequencyKHz, qint32 pulseLengthUs, qint32 model)
{
    quint32 offset = 0;
    switch (frequencyKHz) {
    case 337:
        offset = 0;
        break;
    case 360:
        offset = 2;
        break;
    case 380:
        offset = 4;
        break;
    case 450:
        if (model != familyModel) {
            return 0;
        }
        offset = 6;
        break;
    default:
        return 0;
    }
    return offset + (pulseLengthUs != longPulseUs ? 1u : 0u);
}
