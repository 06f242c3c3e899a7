#pragma once

#include "data/raw/RawData.h"

namespace Tvl::Data {

// Attitude of one instant: pitch, roll, heading (degrees) and heave (metres), each
// unfilled until set, and their errors once set.
class RawDataMotion : public RawData
{
public:
    enum ErrorMask : qint32
    {
        PitchErrorBit = 1,
        RollErrorBit = 2,
        HeadingErrorBit = 4,
        HeaveErrorBit = 8,
        AllErrorBits = 15
    };

    RawDataMotion();
    ~RawDataMotion() override;

    qint32 getKind() const override;
    void clear() override;

    void setPitch(double degrees);
    void setRoll(double degrees);
    void setHeading(double degrees);
    void setHeave(double metres);
    double getPitch() const;
    double getRoll() const;
    double getHeading() const;
    double getHeave() const;
    bool hasPitch() const;
    bool hasRoll() const;
    bool hasHeading() const;
    bool hasHeave() const;
    // Bit 0 pitch, 1 roll, 2 heading, 3 heave filled.
    qint32 validMask() const;

    // Sets only the errors whose ErrorMask bit is set.
    void setErrors(
        double pitchError, double rollError, double headingError, double heaveError, qint32 mask);
    bool hasErrors() const;
    bool hasPitchError() const;
    bool hasRollError() const;
    bool hasHeadingError() const;
    bool hasHeaveError() const;
    double getPitchError() const;
    double getRollError() const;
    double getHeadingError() const;
    double getHeaveError() const;

private:
    void restoreRecords(int count);
    void setAt(int position, double value);
    double errorAt(int position) const;
    bool hasErrorAt(int position) const;
};

} // namespace Tvl::Data
