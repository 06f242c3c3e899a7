#pragma once

#include "math/IGeoTransform.h"
#include "modules/customitems/OperationBase.h"
#include "modules/customitems/PositionSample.h"
#include "surveyconfig/systems/SystemPositioning.h"

#include <vector>

namespace CustomItems {

// Compares position 1 with position 2, or with its own running or
// acquired mean, into baselines, bearings and ship-frame deltas. Raw
// geographic positions are projected to the configuration's grid.
class OperationPosCompare : public OperationBase
{
public:
    static constexpr int Type = 1;
    static constexpr double historySeconds = 22.0;

    OperationPosCompare();

    int typeId() const override { return Type; }
    QString name() const override;
    QString description() const override;
    OperationBase_Ptr clone() const override;
    bool initDefaults(const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;
    std::vector<OutputItem> outputItems() const override;
    bool configure(int id, const Tvl::SurveyConfig::CustomItemSettings &settings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;
    bool processData(const Tvl::Data::IData &item) override;
    std::unique_ptr<Tvl::Data::CustomItemResult> computeResult(double now) override;
    bool fromSettingsMap(const QVariantMap &map) override;
    QVariantMap toSettingsMap() const override;

    int itemId = 0;
    bool itemRaw = true;
    int itemIdRef = 0;
    bool itemRawRef = true;
    int resetObservationId = 0;
    double averagePeriod = 10.0;

private:
    struct Source
    {
        int id = 0;
        bool raw = true;
        Tvl::SurveyConfig::SystemPositioning system;
        int vehicleId = 0;
    };

    void bind(Source &source, int id, bool raw,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration);
    bool sampleOf(const Source &source, const Tvl::Data::IData &item, PositionSample &sample) const;
    void acquireReference(const Tvl::Data::IData &item);
    std::unique_ptr<Tvl::Data::CustomItemResult> twoPositions(double now);
    std::unique_ptr<Tvl::Data::CustomItemResult> againstMean(double now, bool acquired);
    std::unique_ptr<Tvl::Data::CustomItemResult> build(double now, double dataTime,
        const PositionSample &a, const PositionSample &b, const PositionSample *attitude);

    Source m_first;
    Source m_second;
    Tvl::Math::IGeoTransform_Ptr m_transform;
    std::vector<PositionSample> m_samples1;
    std::vector<PositionSample> m_samples2;
    double m_lastResultTime = 0.0;
    int m_acquireState = 0; // 0 idle, 1 waiting for data, 2 acquired
};

} // namespace CustomItems
