#pragma once

#include "surveyconfig/TransducerSetup.h"
#include "surveyconfig/systems/SystemObservations.h"

namespace Tvl::SurveyConfig {

// A single-beam echo sounder: depth-related observations, one transducer,
// manual sound velocity and draft. The transducer follows the depth
// observation: its id, name and location are renewed on every renumbering.
class SystemSbe : public SystemObservations
{
public:
    enum eCalculationMode : int32_t
    {
        CalculationNadir = 1,
        CalculationFullMotion = 2
    };

    SystemSbe();
    SystemSbe(const SystemSbe &) = default;
    SystemSbe &operator=(const SystemSbe &) = default;
    SystemSbe(SystemSbe &&) = default;
    SystemSbe &operator=(SystemSbe &&) = default;
    ~SystemSbe() override;

    void reset() override;
    int32_t getItemType() const override;
    QString getTypeName() const override;
    int32_t getKind() const override;
    std::unique_ptr<SystemBase> clone() const override;
    bool equals(const SystemBase &other) const override;
    bool producesSoundings() const override;
    void renumberObservations() override;
    void writeKindXml(QXmlStreamWriter &writer) const override;
    bool readKindXml(QXmlStreamReader &reader) override;

    void setOffsetId(int32_t id);
    int32_t getOffsetId() const;

    // The transmitter's mounting; setting goes through the transducer's
    // setMountingAngles.
    double getPitchOffset() const;
    double getRollOffset() const;
    void setPitchOffset(double degrees);
    void setRollOffset(double degrees);

    void setUsedSvEnabled(bool enabled);
    bool isUsedSvEnabled() const;
    void setUsedDraftEnabled(bool enabled);
    bool isUsedDraftEnabled() const;
    void setTraceEnabled(bool enabled);
    bool isTraceEnabled() const;

    double getManualDraft() const { return m_manualDraft; }
    void setManualDraft(double metres) { m_manualDraft = metres; }
    double getManualSoundVelocity() const { return m_manualSoundVelocity; }
    void setManualSoundVelocity(double metresPerSecond) { m_manualSoundVelocity = metresPerSecond; }
    int32_t getCalculationMode() const { return m_calculationMode; }
    void setCalculationMode(int32_t mode) { m_calculationMode = mode; }
    const TransducerSetup &getTransducer() const { return m_transducer; }
    TransducerSetup &getTransducer() { return m_transducer; }

private:
    double m_manualDraft = 0.0;
    double m_manualSoundVelocity = 1500.0;
    int32_t m_calculationMode = CalculationNadir;
    TransducerSetup m_transducer;
};

} // namespace Tvl::SurveyConfig
