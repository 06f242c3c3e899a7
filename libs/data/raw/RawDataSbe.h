#pragma once

#include "data/raw/RawData.h"

namespace Tvl::Data {

// One single-beam sounding: depth, ping number, used draft and sound velocity, intensity;
// each unfilled until set.
class RawDataSbe : public RawData
{
public:
    RawDataSbe();
    ~RawDataSbe() override;

    qint32 getKind() const override;
    void clear() override;
    // From the sounding's time to the echo's return, both minus the offset.
    std::pair<double, double> getTimeRange(double offset) const override;

    void setDepth(double metres);
    double getDepth() const;
    bool hasDepth() const;
    void setPingNumber(quint32 number);
    quint32 getPingNumber() const;
    bool hasPingNumber() const;
    void setDraft(double metres);
    double getDraft() const;
    bool hasDraft() const;
    void setSoundVelocity(double metresPerSecond);
    double getSoundVelocity() const;
    // Filled and not 0.
    bool hasSoundVelocity() const;
    void setIntensity(double intensity);
    double getIntensity() const;
    bool hasIntensity() const;

    // Two-way time of the sound from the transducer to the bottom; 0 without a sound velocity.
    double getTwoWayTravelTime() const;

private:
    void restoreRecords();
    void setAt(int position, const QVariant &value);
};

} // namespace Tvl::Data
