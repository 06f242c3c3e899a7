#pragma once

#include <QtGlobal>

#include <utility>

// A sonar register word: the register number in the top four bits, its value
// in the other 28.
class PicoMBRegisterWord
{
public:
    struct GainFields
    {
        quint32 pgaCode = 0;
        quint32 low = 0;
        quint32 high = 0;
    };

    static quint32 make(quint32 registerNumber, quint32 value);
    static quint32 value(quint32 word);
    // The larger count in bits 14 to 27, the smaller in bits 0 to 13.
    static quint32 rangeWord(quint32 registerNumber, quint32 a, quint32 b);
    // (bits 0 to 13, bits 14 to 27)
    static std::pair<quint32, quint32> rangeFields(quint32 word);
    // The PGA code in bits 24 and 25, the larger count in bits 12 to 23, the smaller in 0 to 11.
    static quint32 gainWord(quint32 registerNumber, quint32 pgaCode, quint32 a, quint32 b);
    static GainFields gainFields(quint32 word);
    // Frequency and pulse code; 450 kHz exists only on the 0x120 family.
    static quint32 frequencyCode(qint32 frequencyKHz, qint32 pulseLengthUs, qint32 model);
};
