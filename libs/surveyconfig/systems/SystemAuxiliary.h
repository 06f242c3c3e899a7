#pragma once

#include "surveyconfig/systems/SystemObservations.h"

#include <QList>

namespace Tvl::SurveyConfig {

// A free list of single values (tide, draft, sound velocity, generic values,
// ranges, delta attitude, heave variants, logging control); starts empty.
class SystemAuxiliary : public SystemObservations
{
public:
    SystemAuxiliary() = default;
    SystemAuxiliary(const SystemAuxiliary &) = default;
    SystemAuxiliary &operator=(const SystemAuxiliary &) = default;
    SystemAuxiliary(SystemAuxiliary &&) = default;
    SystemAuxiliary &operator=(SystemAuxiliary &&) = default;
    ~SystemAuxiliary() override;

    void reset() override;
    int32_t getItemType() const override;
    QString getTypeName() const override;
    int32_t getKind() const override;
    std::unique_ptr<SystemBase> clone() const override;
    bool equals(const SystemBase &other) const override;
    void writeKindXml(QXmlStreamWriter &writer) const override;
    // False when "Properties" holds no "Observations".
    bool readKindXml(QXmlStreamReader &reader) override;

    // The observation types a user may add, in the order they are offered.
    static QList<int32_t> getSupportedObservationTypes();
};

} // namespace Tvl::SurveyConfig
