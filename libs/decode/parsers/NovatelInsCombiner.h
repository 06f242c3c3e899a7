#pragma once

#include "decode/parsers/ParsedSentence.h"

#include <QtGlobal>

namespace Tvl::Decode {

// Pairs an ASCII INS position/attitude log with the standard-deviation or covariance log of
// the same epoch, and keeps the last ASCII heave for the pairs.
class NovatelInsCombiner
{
public:
    enum Answer : qint32
    {
        NotPaired = 0,
        Held = 1,
        Complete = 2
    };

    // Complete: the record now carries the pair and should become items.
    qint32 combine(ParsedSentence &record);

private:
    void takeHeave(ParsedSentence &record) const;

    double m_lastHeave = 0.0;
    bool m_heaveSeen = false;
    ParsedSentence m_pendingPva;
    ParsedSentence m_pendingStdDev;
    quint64 m_pvaCount = 0;
    quint64 m_stdDevCount = 0;
};

} // namespace Tvl::Decode
