#pragma once

#include "data/IData.h"
#include "math/Point3D.h"
#include "math/PolyLine3D.h"

#include <QString>

#include <array>

namespace Tvl::Data {

// A point of the dredge profile with the levels around it.
struct DredgeTarget
{
    qint32 index = -1; // into the profile's points; -1 = none
    qint32 aux = 0;
    double designLevel = 0.0;
    double referenceLevel = 0.0;
    double surveyLevel = 0.0;
};

// The dredge tool's cut profile with its deepest and closest points.
class DredgeResult : public IData
{
public:
    qint32 getKind() const override;
    qint32 getSourceId() const override;
    double getTime() const override;
    bool writeToStream(QDataStream &stream) const override;
    bool readFromStream(QDataStream &stream) override;
    double getTimeTag() const override;
    double getDecodedTime() const override;
    bool isValid() const override;
    void clear() override;
    bool getItemIds(std::vector<ItemId> &ids) const override;
    bool getItemValue(const ItemId &id, ItemValue &value) const override;

    bool isActive() const;
    bool isStatusThree() const;
    // The profile point of the target; (0, 0, 0) without a usable index.
    Math::Point3D targetPoint(const DredgeTarget &target) const;

    qint32 toolId = 0;
    // 1 digging, 2 backfill, 3 dumping. Known only on the bus where the dredging module made the
    // result: not streamed, so recorded files keep their form.
    qint32 dredgeType = 0;
    QString statusText;
    std::array<double, 7> values {};
    qint32 status = 0;
    QString name; // not streamed
    DredgeTarget deepest;
    DredgeTarget closest;
    Math::PolyLine3D toolOutline; // world points of the tool; not streamed
    // The tool's model in its own frame (forward, starboard, down); not streamed.
    Math::PolyLine3D modelPoints;
    // Where the tool is and how it lies (pitch, roll, heading in degrees); not streamed.
    Math::Point3D toolPosition;
    std::array<double, 3> toolAttitude {};
    Math::PolyLine3D profile;
    Math::PolyLine3D secondLine;
    double valueC = 0.0; // not streamed
    double valueD = 0.0; // not streamed
    double actualVolume = 0.0;
    qint32 sourceId = 0;
    double time = 0.0;
};

} // namespace Tvl::Data
