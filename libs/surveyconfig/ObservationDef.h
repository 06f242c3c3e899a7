#pragma once

#include "data/ObservationTypes.h"
#include "surveyconfig/ConfigBase.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace Tvl::SurveyConfig {

// One quantity that a sensor system delivers: its type, unit, lever-arm
// location, correction, scale factor and delay.
class ObservationDef : public ConfigBase
{
public:
    ObservationDef() = default;
    ObservationDef(bool enabled, int32_t obsType, int32_t unitCode, int32_t offsetId);
    ObservationDef(
        bool enabled, int32_t obsType, const QString &name, int32_t unitCode, int32_t offsetId);
    ObservationDef(const ObservationDef &) = default;
    ObservationDef &operator=(const ObservationDef &) = default;
    ObservationDef(ObservationDef &&) = default;
    ObservationDef &operator=(ObservationDef &&) = default;
    ~ObservationDef() override;

    // The observation's own flag, stored in the file as "Enabled". The base
    // record's state is separate and reached through getState/setState.
    bool isEnabled() const override { return m_enabled; }
    void setEnabled(bool enabled) override { m_enabled = enabled; }

    int32_t getSystemId() const { return m_systemId; }
    void setSystemId(int32_t systemId) { m_systemId = systemId; }
    int32_t getSlotId() const { return m_slotId; }
    void setSlotId(int32_t slotId) { m_slotId = slotId; }
    int32_t getObsType() const { return m_obsType; }
    void setObsType(int32_t obsType) { m_obsType = obsType; }
    int32_t getUnitCode() const { return m_unitCode; }
    void setUnitCode(int32_t unitCode) { m_unitCode = unitCode; }
    int32_t getOffsetId() const { return m_offsetId; }
    void setOffsetId(int32_t offsetId) { m_offsetId = offsetId; }
    int32_t getOffsetId2() const { return m_offsetId2; }
    void setOffsetId2(int32_t offsetId2) { m_offsetId2 = offsetId2; }
    double getCMinusO() const { return m_cMinusO; }
    void setCMinusO(double cMinusO) { m_cMinusO = cMinusO; }
    double getScaleFactor() const { return m_scaleFactor; }
    void setScaleFactor(double scaleFactor) { m_scaleFactor = scaleFactor; }
    double getDelay() const { return m_delay; }
    void setDelay(double delay) { m_delay = delay; }

    bool isDepthType() const;
    bool isGeneric() const;
    bool isScaleFactorOne() const { return m_scaleFactor == 1.0; }

    // The flag byte and the base state take no part; doubles compare exactly.
    bool operator==(const ObservationDef &other) const;
    bool operator!=(const ObservationDef &other) const { return !(*this == other); }

    void reset() override;
    int32_t getItemType() const override;
    QString getTypeName() const override;
    // Element "Observation".
    void writeXml(QXmlStreamWriter &writer) const override;
    // Fields whose element is missing keep their values.
    bool readXml(QXmlStreamReader &reader) override;

    // Carried and stored; its bits have no meaning here.
    uint8_t flags = 0;

private:
    bool m_enabled = true;
    int32_t m_systemId = 0;
    int32_t m_slotId = 0;
    int32_t m_obsType = ObsUnknown;
    int32_t m_unitCode = 0;
    int32_t m_offsetId = 0;
    int32_t m_offsetId2 = 0;
    double m_cMinusO = 0.0;
    double m_scaleFactor = 1.0;
    double m_delay = 0.0;
};

using ObservationDefList = QList<ObservationDef>;

} // namespace Tvl::SurveyConfig
