#pragma once

#include "surveyconfig/ObservationDef.h"
#include "surveyconfig/systems/SystemBase.h"

#include <QString>

#include <cstdint>
#include <set>

namespace Tvl::SurveyConfig {

// A system whose content is an ordered list of observations. An observation's
// id is the system id × 10000 + its position counted from 1.
class SystemObservations : public SystemBase
{
public:
    ~SystemObservations() override;

    // Renumbers the observations.
    void setId(int32_t id) override;
    QList<int32_t> getObservationOffsetIds() const override;
    void remapOffsetIds(const QMap<int32_t, int32_t> &oldToNew) override;
    void renumberObservations() override;

    const ObservationDefList &getObservations() const { return m_observations; }
    ObservationDefList &getObservations() { return m_observations; }

    // Append an enabled observation numbered after its new position; the
    // result is that position counted from 0.
    int addObservation(
        int32_t obsType, const QString &name, int32_t slotId, int32_t unitCode, int32_t offsetId);
    int addObservation(const ObservationDef &observation);
    // The n-th observation (from 0) of that type, or null.
    ObservationDef *findObservation(int32_t obsType, int n = 0);
    const ObservationDef *findObservation(int32_t obsType, int n = 0) const;
    // By address; the others keep their ids.
    bool removeObservation(const ObservationDef *observation);
    void removeObservationAt(int position);
    std::set<int32_t> getObservationTypes() const;

    // On the first observation of the type; nothing (or 0) when there is none.
    void setObservationCMinusO(int32_t obsType, double value);
    double getObservationCMinusO(int32_t obsType) const;
    void setObservationScaleFactor(int32_t obsType, double value);
    double getObservationScaleFactor(int32_t obsType) const;

    // Element "Observations".
    void writeObservations(QXmlStreamWriter &writer) const;
    // Called on the start element "Observations". Merging into a non-empty
    // list keeps its length, order and types and takes the stored values of
    // the types the file holds.
    bool readObservations(QXmlStreamReader &reader, bool merge);
    // Called on the start element "Properties" of a system whose properties are its
    // observations only; true once their list was read.
    bool readObservationProperties(QXmlStreamReader &reader, bool merge);

protected:
    SystemObservations() = default;
    SystemObservations(const SystemObservations &) = default;
    SystemObservations &operator=(const SystemObservations &) = default;
    SystemObservations(SystemObservations &&) = default;
    SystemObservations &operator=(SystemObservations &&) = default;

    // Base fields and pairwise equal observations.
    bool contentsEqual(const SystemObservations &other) const;
    // Offset id of every observation, and of the first one (0 without any).
    void setAllOffsetIds(int32_t offsetId);
    int32_t firstOffsetId() const;
    // Enabled flag of the first observation of the type, if there is one.
    void setFirstEnabled(int32_t obsType, bool enabled);
    bool isFirstEnabled(int32_t obsType) const;

    ObservationDefList m_observations;
};

} // namespace Tvl::SurveyConfig
