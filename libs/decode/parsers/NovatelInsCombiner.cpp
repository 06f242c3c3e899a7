#include "decode/parsers/NovatelInsCombiner.h"

#include "decode/parsers/NovatelLogParser.h"

namespace Tvl::Decode {

namespace {

// Above this share of deviation logs per position log, a position log waits for its partner.
constexpr double denseStdDevShare = 0.9;

} // namespace

void NovatelInsCombiner::takeHeave(ParsedSentence &record) const
{
    record.heave = m_lastHeave;
    // Without the flag the motion fill would overwrite the heave with 0.
    if (m_heaveSeen)
        record.heaveValid = true;
}

qint32 NovatelInsCombiner::combine(ParsedSentence &record)
{
    switch (record.sentenceId) {
    case NovatelLogParser::InsPvaAscii: {
        ++m_pvaCount;
        m_pendingPva = record;
        const bool dense
            = m_pvaCount > 0 && double(m_stdDevCount) / double(m_pvaCount) > denseStdDevShare;
        if (m_pendingStdDev.time != m_pendingPva.time && dense)
            return Held;
        const ParsedSentence &errors = m_pendingStdDev;
        record.errorsValid = errors.errorsValid;
        record.errorX = errors.errorX;
        record.errorY = errors.errorY;
        record.errorZ = errors.errorZ;
        record.accuraciesValid = errors.accuraciesValid;
        record.pitchError = errors.pitchError;
        record.rollError = errors.rollError;
        record.headingError = errors.headingError;
        record.heaveError = errors.heaveError;
        takeHeave(record);
        m_pendingPva.clear();
        return Complete;
    }
    case NovatelLogParser::InsStdDevAscii:
    case NovatelLogParser::InsCovAscii: {
        ++m_stdDevCount;
        m_pendingStdDev = record;
        if (record.time != m_pendingPva.time)
            return Held;
        const ParsedSentence &pva = m_pendingPva;
        record.positionValid = pva.positionValid;
        record.x = pva.x;
        record.y = pva.y;
        record.height = pva.height;
        record.heightValid = pva.heightValid;
        record.isGeographic = pva.isGeographic;
        record.satellites = pva.satellites;
        record.quality = pva.quality;
        record.diffAge = pva.diffAge;
        record.attitudeValid = pva.attitudeValid;
        record.heaveValid = pva.heaveValid;
        record.headingValid = pva.headingValid;
        record.pitch = pva.pitch;
        record.roll = pva.roll;
        record.heading = pva.heading;
        takeHeave(record);
        m_pendingPva.clear();
        return Complete;
    }
    case NovatelLogParser::HeaveAscii:
        m_lastHeave = record.heave;
        m_heaveSeen = true;
        return Held;
    default:
        return NotPaired;
    }
}

} // namespace Tvl::Decode
