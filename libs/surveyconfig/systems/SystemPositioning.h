#pragma once

#include "surveyconfig/systems/SystemObservations.h"

namespace Tvl::SurveyConfig {

// A position sensor: X, Y, Z, quality, differential age and error estimates.
// The unit code of X and Y carries the coordinate mode.
class SystemPositioning : public SystemObservations
{
public:
    enum eCoordinateMode : int32_t
    {
        CoordinatesGeographic = 1,
        CoordinatesGrid = 2
    };

    SystemPositioning();
    SystemPositioning(const SystemPositioning &) = default;
    SystemPositioning &operator=(const SystemPositioning &) = default;
    SystemPositioning(SystemPositioning &&) = default;
    SystemPositioning &operator=(SystemPositioning &&) = default;
    ~SystemPositioning() override;

    void reset() override;
    int32_t getItemType() const override;
    QString getTypeName() const override;
    int32_t getKind() const override;
    std::unique_ptr<SystemBase> clone() const override;
    bool equals(const SystemBase &other) const override;
    void writeKindXml(QXmlStreamWriter &writer) const override;
    bool readKindXml(QXmlStreamReader &reader) override;

    void setOffsetId(int32_t id);
    int32_t getOffsetId() const;
    // Mode 1 geographic (unit code 300), anything else grid (unit code 0);
    // needs both an X and a Y observation.
    void setCoordinateMode(int32_t mode);
    int32_t getCoordinateMode() const;
    bool isGridCoordinates() const;
    void setErrorObservationsEnabled(bool enabled);
    // Only the X error is consulted.
    bool isErrorObservationEnabled() const;
    void setDiffAgeEnabled(bool enabled);
    bool isDiffAgeEnabled() const;
};

} // namespace Tvl::SurveyConfig
