#pragma once

#include "modules/customitems/OperationBase.h"

#include <QByteArray>

namespace CustomItems {

// Yields a key text once each time a watched value changes to the trigger
// value; the owner turns it into a key press.
class OperationKeyMap : public OperationBase
{
public:
    static constexpr int Type = 3;

    OperationKeyMap();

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

    QString itemKey;
    QString keyText = QStringLiteral("F3");
    double triggerValue = 0.0;

private:
    double m_lastTime = 0.0; // 0: nothing pending
    double m_previousValue = 0.0;
    double m_currentValue = 0.0;
};

} // namespace CustomItems
