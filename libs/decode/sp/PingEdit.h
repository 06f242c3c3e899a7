#pragma once

#include "decode/sp/BeamEdit.h"

#include <QtGlobal>

#include <cstring>
#include <vector>

namespace Tvl::Sp {

// The edits of one stored ping record.
struct PingEdit
{
    qint64 sequence = 0; // the cache's write count after the edit was written
    qint32 fileId = 0;
    qint32 pingNumber = 0;
    // With pingKnown, the ping's time and number name the ping the edit was made on: a record
    // at its place that is another ping is not written (pingMissing tells).
    bool pingKnown = false;
    double pingTime = 0.0;
    bool pingMissing = false;
    qint64 recordPosition = 0;
    qint32 recordLength = 0;
    bool hasCorrectionEdit = false;
    bool correctionApplies = false;
    float correction = 0.0f;
    bool previousCorrectionApplies = false;
    float previousCorrection = 0.0f;
    std::vector<BeamEdit> beamEdits;

    // Whether a ping of that number and time is the one the edit was made on (any, without
    // pingKnown). Times compare by their bits, so that a ping without a time is itself.
    bool isOfPing(qint32 number, double time) const
    {
        return !pingKnown
            || (number == pingNumber && std::memcmp(&time, &pingTime, sizeof time) == 0);
    }
};

} // namespace Tvl::Sp
