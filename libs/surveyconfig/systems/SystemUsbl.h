/*
 * Declares a system that keeps heading and stabilization values next to its inherited
 * observations. The offset ids are not fields here: their setters write into the observations, and
 * the getters read them back from there. The heading and stabilization accessors work directly on
 * the members below.
 */
#pragma once

#include "surveyconfig/systems/SystemObservations.h"

namespace Tvl::SurveyConfig {

// An acoustic tracking system: a beacon's position relative to a transceiver.
// Each observation's offset id is the transceiver's location, its second
// offset id the beacon's.
class SystemUsbl : public SystemObservations
{
public:
    // The member, setter and XML reader use a plain int32_t without a range check, so a stored
    // value may lie outside this list. The same goes for eStabilization.
    enum eHeadingReference : int32_t
    {
        HeadingAsReported = 0,
        HeadingVehicleForward = 1,
        HeadingTrueNorth = 2,
        HeadingObservedReference = 3
    };
    enum eStabilization : int32_t
    {
        StabilizationAsReported = 0,
        StabilizationNone = 1,
        StabilizationPitchRoll = 2
    };

    SystemUsbl();
    SystemUsbl(const SystemUsbl &) = default;
    SystemUsbl &operator=(const SystemUsbl &) = default;
    SystemUsbl(SystemUsbl &&) = default;
    SystemUsbl &operator=(SystemUsbl &&) = default;
    ~SystemUsbl() override;

    void reset() override;
    int32_t getItemType() const override;
    QString getTypeName() const override;
    int32_t getKind() const override;
    std::unique_ptr<SystemBase> clone() const override;
    bool equals(const SystemBase &other) const override;
    void writeKindXml(QXmlStreamWriter &writer) const override;
    // The heading offset and its flag are cleared unless the element holds them.
    bool readKindXml(QXmlStreamReader &reader) override;

    void setOffsetId(int32_t id);
    int32_t getOffsetId() const;
    void setBeaconOffsetId(int32_t id);
    int32_t getBeaconOffsetId() const;

    int32_t getHeadingReference() const { return m_headingReference; }
    void setHeadingReference(int32_t reference) { m_headingReference = reference; }
    int32_t getStabilization() const { return m_stabilization; }
    void setStabilization(int32_t stabilization) { m_stabilization = stabilization; }
    bool isHeadingOffsetUsed() const { return m_headingOffsetUsed; }
    void setHeadingOffsetUsed(bool used) { m_headingOffsetUsed = used; }
    double getHeadingOffset() const { return m_headingOffset; }
    // Does not switch the offset on; the flag behind isHeadingOffsetUsed() is set separately, and
    // both are written to XML whatever the flag says.
    void setHeadingOffset(double degrees) { m_headingOffset = degrees; }

private:
    // These initial values are also what reset() returns to, since it assigns a newly constructed
    // object.
    int32_t m_headingReference = HeadingAsReported;
    int32_t m_stabilization = StabilizationAsReported;
    bool m_headingOffsetUsed = false;
    double m_headingOffset = 0.0;
};

} // namespace Tvl::SurveyConfig
