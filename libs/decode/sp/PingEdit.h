#pragma once

#include "decode/sp/BeamEdit.h"

#include <QtGlobal>

#include <vector>

namespace Tvl::Data {
class PingResult;
}

namespace Tvl::Sp {

// The edits of one stored ping record.
struct PingEdit
{
    qint64 sequence = 0; // the cache's write count after the edit was written
    qint32 fileId = 0;
    qint32 pingNumber = 0;
    // With pingKnown, the ping's time, number and the places of its soundings name the ping the
    // edit was made on: a record at its place that is another ping is not written (pingMissing
    // tells).
    bool pingKnown = false;
    double pingTime = 0.0;
    quint64 places = 0;
    bool pingMissing = false;
    qint64 recordPosition = 0;
    qint32 recordLength = 0;
    bool hasCorrectionEdit = false;
    bool correctionApplies = false;
    float correction = 0.0f;
    bool previousCorrectionApplies = false;
    float previousCorrection = 0.0f;
    std::vector<BeamEdit> beamEdits;

    // Whether the ping is the one the edit was made on (any, without pingKnown). Times compare
    // by their bits, so that a ping without a time is itself; pings without a time, or sharing
    // one, numbered by their order in the file, are told apart by their soundings' places.
    bool isOfPing(const Data::PingResult &ping) const;

    // The horizontal places of the ping's soundings, folded into one number. No edit moves a
    // sounding (height offsets are kept apart), so a ping keeps it for life.
    static quint64 placesOf(const Data::PingResult &ping);
};

} // namespace Tvl::Sp
