#pragma once

#include <QString>

#include <vector>

namespace Tvl::Util {
class IProgress;
}

namespace Tvl::Decode::DelayedHeave {

// One logged instant: the heave the motion sensor gave at once and the delayed heave it gave
// for the same instant later.
struct DelayedHeaveSample
{
    double time = 0.0; // seconds since 1970, UTC
    double realTimeHeave = 0.0;
    double delayedHeave = 0.0;
};

// A reader of a file of delayed-heave samples.
class IDelayedHeaveReader
{
public:
    virtual ~IDelayedHeaveReader() = default;

    virtual QString fileExtension() const = 0;
    virtual bool open(const QString &path) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Samples with start <= time <= end in file order; a bound of 0 is no bound. True when
    // at least one sample came, the read was not cancelled and the file was not cut under it.
    virtual bool readRange(std::vector<DelayedHeaveSample> &out, double startTime,
        double endTime, Util::IProgress *progress) = 0;
};

} // namespace Tvl::Decode::DelayedHeave
