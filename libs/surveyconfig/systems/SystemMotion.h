#pragma once

#include "surveyconfig/systems/SystemObservations.h"

namespace Tvl::SurveyConfig {

// An attitude and heave sensor. Positions 0 to 3 of its list hold pitch,
// roll, heading and heave; the positional accessors rely on that and act on
// nothing (answer false or 0) when a file left fewer observations.
class SystemMotion : public SystemObservations
{
public:
    SystemMotion();
    SystemMotion(const SystemMotion &) = default;
    SystemMotion &operator=(const SystemMotion &) = default;
    SystemMotion(SystemMotion &&) = default;
    SystemMotion &operator=(SystemMotion &&) = default;
    ~SystemMotion() override;

    void reset() override;
    int32_t getItemType() const override;
    QString getTypeName() const override;
    int32_t getKind() const override;
    std::unique_ptr<SystemBase> clone() const override;
    bool equals(const SystemBase &other) const override;
    void writeKindXml(QXmlStreamWriter &writer) const override;
    bool readKindXml(QXmlStreamReader &reader) override;

    bool isPitchEnabled() const;
    bool isRollEnabled() const;
    bool isHeadingEnabled() const;
    bool isHeaveEnabled() const;
    bool hasPitchOrRoll() const;
    void setObservationsEnabled(bool pitch, bool roll, bool heading, bool heave);
    void setErrorObservationsEnabled(bool enabled);
    bool isHeaveErrorEnabled() const;

    void setPitchCMinusO(double value);
    double getPitchCMinusO() const;
    void setRollCMinusO(double value);
    double getRollCMinusO() const;
    void setHeadingCMinusO(double value);
    double getHeadingCMinusO() const;
    void setHeaveCMinusO(double value);
    double getHeaveCMinusO() const;

    // Scale factor +1 for true, -1 for false; heading keeps its own.
    void setSignConventions(bool pitchPositive, bool rollPositive, bool heavePositive);
    bool hasPitchUnitScale() const;
    bool hasRollUnitScale() const;
    bool hasHeaveUnitScale() const;

    void setHeaveDelay(double seconds);
    double getHeaveDelay() const;

    void setOffsetId(int32_t id);
    int32_t getOffsetId() const;

    // Degrees about the vertical axis from the vehicle's axes to the sensor's.
    double getMisAlignment() const { return m_misAlignment; }
    void setMisAlignment(double degrees) { m_misAlignment = degrees; }

private:
    enum ePosition : int
    {
        PositionPitch = 0,
        PositionRoll = 1,
        PositionHeading = 2,
        PositionHeave = 3
    };

    ObservationDef *at(int position);
    const ObservationDef *at(int position) const;
    bool isEnabledAt(int position) const;
    void setEnabledAt(int position, bool enabled);
    void setCMinusOAt(int position, double value);
    double cMinusOAt(int position) const;
    void setScaleAt(int position, double value);
    bool hasUnitScaleAt(int position) const;

    double m_misAlignment = 0.0;
};

} // namespace Tvl::SurveyConfig
