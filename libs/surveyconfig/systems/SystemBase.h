#pragma once

#include "surveyconfig/ConfigBase.h"
#include "surveyconfig/systems/SystemKind.h"

#include <QList>
#include <QMap>

#include <cstdint>
#include <memory>
#include <set>

namespace Tvl::SurveyConfig {

class SystemBase;
using SystemBase_Ptr = std::shared_ptr<SystemBase>;

// One sensor function that a device delivers to the computation. Written as
// the element "System"; the kind's own content goes inside "Properties".
class SystemBase : public ConfigBase
{
public:
    // Bit of getFlags: made by the configuration utilities, removed by them again.
    static constexpr uint32_t FlagGenerated = 1;

    ~SystemBase() override;

    void writeXml(QXmlStreamWriter &writer) const override;
    // Does not read "Type": the caller created the right kind from it. False
    // when no "Properties" element was read or the kind refused it.
    bool readXml(QXmlStreamReader &reader) override;

    virtual int32_t getKind() const = 0;
    virtual std::unique_ptr<SystemBase> clone() const = 0;
    // Same kind and equal contents.
    virtual bool equals(const SystemBase &other) const = 0;
    virtual bool producesSoundings() const;
    virtual int32_t getDeviceId() const;
    virtual void setDeviceId(int32_t deviceId);
    virtual int32_t getSlotId() const;
    virtual void setSlotId(int32_t slotId);
    // Distinct lever-arm location ids in order of first use.
    virtual QList<int32_t> getObservationOffsetIds() const = 0;
    // Old location id to new one; ids not in the map stay.
    virtual void remapOffsetIds(const QMap<int32_t, int32_t> &oldToNew) = 0;
    virtual void renumberObservations();
    // Content of "Properties".
    virtual void writeKindXml(QXmlStreamWriter &writer) const = 0;
    // Called on the start element "Properties".
    virtual bool readKindXml(QXmlStreamReader &reader) = 0;

    uint32_t getFlags() const { return m_flags; }
    void setFlags(uint32_t flags) { m_flags = flags; }
    double getLatency() const { return m_latency; }
    void setLatency(double seconds) { m_latency = seconds; }
    double getLatencyMs() const { return m_latency * 1000.0; }

    std::set<int32_t> getOffsetIdSet() const;

protected:
    SystemBase() = default;
    SystemBase(const SystemBase &) = default;
    SystemBase &operator=(const SystemBase &) = default;
    SystemBase(SystemBase &&) = default;
    SystemBase &operator=(SystemBase &&) = default;

    // Name, id, state, device, slot, flags and latency; NaN latencies differ.
    bool baseFieldsEqual(const SystemBase &other) const;

    int32_t m_deviceId = 0;
    int32_t m_slotId = 0;
    uint32_t m_flags = 0;
    double m_latency = 0.0;
};

} // namespace Tvl::SurveyConfig
