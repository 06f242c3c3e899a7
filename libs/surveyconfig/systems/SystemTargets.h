#pragma once

#include "surveyconfig/systems/SystemObservations.h"

namespace Tvl::SurveyConfig {

// A source of tracked targets. Its list is exactly what the file holds; the
// first "Targets" observation takes the system's slot.
class SystemTargets : public SystemObservations
{
public:
    SystemTargets();
    SystemTargets(const SystemTargets &) = default;
    SystemTargets &operator=(const SystemTargets &) = default;
    SystemTargets(SystemTargets &&) = default;
    SystemTargets &operator=(SystemTargets &&) = default;
    ~SystemTargets() override;

    void reset() override;
    int32_t getItemType() const override;
    QString getTypeName() const override;
    int32_t getKind() const override;
    std::unique_ptr<SystemBase> clone() const override;
    bool equals(const SystemBase &other) const override;
    void renumberObservations() override;
    void writeKindXml(QXmlStreamWriter &writer) const override;
    bool readKindXml(QXmlStreamReader &reader) override;

    void setOffsetId(int32_t id);
    int32_t getOffsetId() const;
};

} // namespace Tvl::SurveyConfig
