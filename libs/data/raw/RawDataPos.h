#pragma once

#include "data/raw/RawData.h"
#include "math/Point3D.h"

namespace Tvl::Data {

// One position fix: X (easting or longitude), Y (northing or latitude), Z, mode and
// differential age, and the three position errors once set.
class RawDataPos : public RawData
{
public:
    RawDataPos();
    ~RawDataPos() override;

    qint32 getKind() const override;
    void clear() override;

    void setPosition(double x, double y, double z, qint32 unitCode);
    void setPosition(const Math::Point3D &point, qint32 unitCode);
    void setGeographicPosition(double latitude, double longitude, double height);
    bool isGeographic() const;
    Math::Point3D getPosition() const;
    double getX() const;
    double getY() const;
    double getZ() const;
    double getLongitude() const;
    double getLatitude() const;

    void setPositionMode(qint32 mode);
    qint32 getPositionMode() const;
    void setDiffAge(double seconds);
    // No age known: the record stays unfilled.
    void clearDiffAge();
    bool hasDiffAge() const;
    double getDiffAge() const;

    void setErrors(double errorX, double errorY, double errorZ, qint32 unitCode);
    bool hasErrors() const;
    double getErrorX() const;
    double getErrorY() const;
    double getErrorZ() const;

private:
    // A short list (read from a stream) gets its missing records back before a write.
    void restoreRecords(int count);
};

} // namespace Tvl::Data
