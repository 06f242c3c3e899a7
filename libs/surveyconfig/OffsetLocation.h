#pragma once

#include "math/Point3D.h"
#include "surveyconfig/ConfigBase.h"

#include <QList>
#include <QString>

namespace Tvl::SurveyConfig {

// A named lever-arm point in the vehicle frame: forward, starboard, down in
// metres from the vehicle's reference point. As a location value the three
// distances travel as a Point3D (x forward, y starboard, z down).
class OffsetLocation : public ConfigBase
{
public:
    OffsetLocation() = default;
    OffsetLocation(
        int32_t vehicleId, int32_t id, const QString &name, const Math::Point3D &location);
    OffsetLocation(const OffsetLocation &) = default;
    OffsetLocation &operator=(const OffsetLocation &) = default;
    OffsetLocation(OffsetLocation &&) = default;
    OffsetLocation &operator=(OffsetLocation &&) = default;
    ~OffsetLocation() override;

    int32_t getVehicleId() const { return m_vehicleId; }
    void setVehicleId(int32_t vehicleId) { m_vehicleId = vehicleId; }

    double getForward() const { return m_forward; }
    double getStarboard() const { return m_starboard; }
    double getDown() const { return m_down; }
    void setLocation(double forward, double starboard, double down);
    void setLocation(const Math::Point3D &location);
    Math::Point3D getLocation() const;

    // All three distances exactly 0: the vehicle's reference point.
    bool isZero() const;
    bool isNonDefault() const;

    // Name, id, vehicle id and distances; the enabled state takes no part.
    bool equals(const OffsetLocation &other) const;
    bool operator==(const OffsetLocation &other) const { return equals(other); }
    bool operator!=(const OffsetLocation &other) const { return !equals(other); }

    // "GPS [Stbd:6.00 Fwd:1.00 Up:10.00]": up is the negated down distance.
    QString toDisplayString(int decimals) const;

    void reset() override;
    int32_t getItemType() const override;
    QString getTypeName() const override;
    // Element "Offset"; the enabled state is not stored.
    void writeXml(QXmlStreamWriter &writer) const override;
    // Fields whose element is missing keep their values.
    bool readXml(QXmlStreamReader &reader) override;

private:
    int32_t m_vehicleId = 0;
    double m_forward = 0.0;
    double m_starboard = 0.0;
    double m_down = 0.0;
};

// A vehicle's offset locations in their order. QList keeps its elements in
// place when others are appended, so returned pointers survive appends.
using OffsetLocationList = QList<OffsetLocation>;

OffsetLocation *findOffsetLocation(OffsetLocationList &list, int32_t id);
const OffsetLocation *findOffsetLocation(const OffsetLocationList &list, int32_t id);

// Exact comparison of the three distances (so -0.0 matches 0.0).
OffsetLocation *findOffsetLocationAt(
    OffsetLocationList &list, double forward, double starboard, double down);
const OffsetLocation *findOffsetLocationAt(
    const OffsetLocationList &list, double forward, double starboard, double down);
OffsetLocation *findOffsetLocationAt(OffsetLocationList &list, const Math::Point3D &location);
const OffsetLocation *findOffsetLocationAt(
    const OffsetLocationList &list, const Math::Point3D &location);
const OffsetLocation *findOffsetLocationAtConst(
    const OffsetLocationList &list, const Math::Point3D &location);

// The location at exactly these distances, added with a fresh id when missing.
OffsetLocation *findOrAddOffsetLocation(OffsetLocationList &list, double forward, double starboard,
    double down, const QString &name, int32_t vehicleId);

// An id that is not positive is replaced by the largest id + 1, or by
// vehicle id × 10000 + 1 for a list without positive ids. A location with the
// same id is overwritten instead of adding a second one.
OffsetLocation *addOffsetLocation(OffsetLocationList &list, int32_t vehicleId, int32_t id,
    const QString &name, const Math::Point3D &location);
OffsetLocation *addOffsetLocation(OffsetLocationList &list, int32_t vehicleId, int32_t id,
    const QString &name, double forward, double starboard, double down);
OffsetLocation *addOffsetLocation(OffsetLocationList &list, const OffsetLocation &location);

bool removeOffsetLocation(OffsetLocationList &list, int32_t id);

// 0 for an empty list or one without positive ids.
int32_t getMaxOffsetId(const OffsetLocationList &list);

// Smallest down value (the first of equals); null for an empty list.
OffsetLocation *findHighestOffsetLocation(OffsetLocationList &list);
const OffsetLocation *findHighestOffsetLocation(const OffsetLocationList &list);
// Largest down value (the first of equals); null for an empty list.
OffsetLocation *findLowestOffsetLocation(OffsetLocationList &list);
const OffsetLocation *findLowestOffsetLocation(const OffsetLocationList &list);

// Twice the largest absolute starboard, forward and down distances, each
// rounded up to whole metres; 0 for an empty list.
void getMaxOffsetDistances(
    const OffsetLocationList &list, double &width, double &length, double &height);

} // namespace Tvl::SurveyConfig
