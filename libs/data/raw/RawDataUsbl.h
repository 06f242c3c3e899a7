#pragma once

#include "data/raw/RawData.h"
#include "math/Point3D.h"

namespace Tvl::Data {

// Position of a USBL target relative to the transceiver (forward, starboard, down), its
// reference bearing, error and status bits.
class RawDataUsbl : public RawData
{
public:
    RawDataUsbl();
    ~RawDataUsbl() override;

    qint32 getKind() const override;
    void clear() override;

    void setPosition(double forward, double starboard, double down);
    // x forward, y starboard, z down.
    void setPosition(const Math::Point3D &point);
    Math::Point3D getPosition() const;
    double getForward() const;
    double getStarboard() const;
    double getDown() const;
    void setRefBearing(double degrees);
    double getRefBearing() const;
    void setError(double metres);
    double getError() const;

    void setStatus(quint32 status);
    quint32 getStatus() const;
    void clearStatus();
    void setStatusBit(quint32 mask, bool on);
    // All bits of the mask are set.
    bool hasStatusBits(quint32 mask) const;

    // Status bits 0 to 4; what each means is the producing decoder's.
    void setStatusFlag0(bool on);
    void setStatusFlag1(bool on);
    void setStatusFlag2(bool on);
    void setStatusFlag3(bool on);
    void setStatusFlag4(bool on);
    bool statusFlag0() const;
    bool statusFlag1() const;
    bool statusFlag2() const;
    bool statusFlag3() const;
    bool statusFlag4() const;

private:
    void restoreRecords();
    void setAt(int position, const QVariant &value);
};

} // namespace Tvl::Data
