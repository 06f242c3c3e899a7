/*
 * Declares a system that adds no fields of its own to the inherited observations, so its state is
 * whatever the base classes hold.
 */
#pragma once

#include "surveyconfig/systems/SystemObservations.h"

namespace Tvl::SurveyConfig {

// A time source: a counter and an information observation.
class SystemTime : public SystemObservations
{
public:
    SystemTime();
    // reset() assigns a temporary and clone() copy-constructs, so both depend on these. The moves
    // are spelled out because a declared destructor keeps the language from generating them.
    SystemTime(const SystemTime &) = default;
    SystemTime &operator=(const SystemTime &) = default;
    SystemTime(SystemTime &&) = default;
    SystemTime &operator=(SystemTime &&) = default;
    ~SystemTime() override;

    void reset() override;
    int32_t getItemType() const override;
    QString getTypeName() const override;
    int32_t getKind() const override;
    std::unique_ptr<SystemBase> clone() const override;
    bool equals(const SystemBase &other) const override;
    void writeKindXml(QXmlStreamWriter &writer) const override;
    // False when "Properties" holds no "Observations".
    bool readKindXml(QXmlStreamReader &reader) override;

    void setOffsetId(int32_t id);
    int32_t getOffsetId() const;
};

} // namespace Tvl::SurveyConfig
