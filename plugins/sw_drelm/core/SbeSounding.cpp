/*
 * Answers questions about a single sounding. Position and time come from its own fields, while
 * velocity, range and height are worked out by the shared trace record, which traceRecord() fills
 * anew for each call.
 */
#include "SbeSounding.h"

#include "data/raw/RawDataSbe.h"
#include "data/raw/RawDataSbp.h"
#include "data/results/PingResult.h"


namespace Tvl::Drelm {

const Data::PingBeam *SbeSounding::middleBeam() const
{
    if (!ping || ping->beams.empty())
        return nullptr;
    // Integer division: one beam gives index 0, four give index 2. The pointer is valid only as
    // long as the ping and its beam vector are unchanged.
    return &ping->beams[ping->beams.size() / 2];
}

double SbeSounding::pingTime() const
{
    return ping ? ping->time : 0.0;
}

double SbeSounding::axisValue(int axisKind) const
{
    switch (axisKind) {
    case AxisKind::FootprintChainage:
        return footprintChainage;
    case AxisKind::TransducerChainage:
        return transducerChainage;
    case AxisKind::Time:
        return pingTime();
    case AxisKind::FileLineChainage:
        return fileLineChainage;
    default:
        return 0.0;
    }
}

Sbe::TraceRecord SbeSounding::traceRecord(int axisKind) const
{
    Sbe::TraceRecord record;
    // The record shares ping, trace and echo-sounder record with the sounding; any of them may be
    // null.
    record.ping = ping;
    record.trace = trace;
    record.sounding = echoSounderRecord;
    record.x0 = axisValue(axisKind);
    return record;
}

double SbeSounding::impliedSoundVelocity() const
{
    // The axis kind only sets the record's x0.
    return traceRecord(AxisKind::Time).effectiveSoundVelocity();
}

Math::Point3D SbeSounding::lastBeamPosition() const
{
    return traceRecord(AxisKind::Time).lastBeamPosition();
}

double SbeSounding::firstSampleRange(double soundVelocity) const
{
    return traceRecord(AxisKind::Time).firstSampleOffset(soundVelocity);
}

std::pair<double, double> SbeSounding::verticalExtent(double soundVelocity) const
{
    return traceRecord(AxisKind::Time).verticalExtent(soundVelocity);
}

} // namespace Tvl::Drelm
