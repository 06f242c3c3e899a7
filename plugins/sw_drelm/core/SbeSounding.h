#pragma once

#include "math/Point3D.h"
#include "sbe/TraceRecord.h"

#include <memory>
#include <utility>

namespace Tvl::Data {
class PingResult;
class RawDataSbe;
class RawDataSbp;
struct PingBeam;
} // namespace Tvl::Data

namespace Tvl::Drelm {

// Horizontal axis kinds of the editor.
namespace AxisKind {
constexpr int FootprintChainage = 0;
constexpr int TransducerChainage = 1;
constexpr int Time = 2;
constexpr int FileLineChainage = 3;
} // namespace AxisKind

// One ping of one channel: its own copy of the ping, the nearest trace and echo-sounder
// record of its system, and its positions along the axes. Copies share the ping.
struct SbeSounding
{
    std::shared_ptr<Data::PingResult> ping;
    std::shared_ptr<Data::RawDataSbp> trace;
    std::shared_ptr<Data::RawDataSbe> echoSounderRecord;
    double footprintChainage = 0.0;
    double transducerChainage = 0.0;
    double fileLineChainage = 0.0;

    // The beam at index count / 2; null without a ping or beams.
    const Data::PingBeam *middleBeam() const;
    double pingTime() const;
    // The position along the axis of that kind; 0 for an unknown kind.
    double axisValue(int axisKind) const;
    // 2 x distance from the reference position to the middle beam / two-way travel time;
    // 0 without a record, with a travel time 0 or a rejected middle beam.
    double impliedSoundVelocity() const;
    // Footprint of the last beam.
    Math::Point3D lastBeamPosition() const;
    // Vertical range from the transducer to the first sample; 0 without a trace or sample
    // rate. A sound velocity of 0 takes the trace's own.
    double firstSampleRange(double soundVelocity) const;
    // (low, high) heights the trace's samples cover; the last beam's height without a trace.
    std::pair<double, double> verticalExtent(double soundVelocity) const;
    // The sounding as the shared echogram code sees it, placed at its value on the axis.
    Sbe::TraceRecord traceRecord(int axisKind) const;
};

} // namespace Tvl::Drelm
