#pragma once

#include "modules/customitems/FormulaEvaluatorHandle.h"
#include "modules/customitems/GenericInput.h"
#include "modules/customitems/OperationBase.h"

#include <array>

namespace CustomItems {

// One value from up to three watched item values (A, B, C), each reduced
// over its time window, optionally through a formula and a translation to
// text.
class OperationGeneric : public OperationBase
{
public:
    static constexpr int Type = 2;

    struct InputSettings
    {
        QString itemKey; // empty: input not used
        int dataMode = 0;
        double period = 10.0;
    };

    OperationGeneric();
    OperationGeneric(const OperationGeneric &other);
    OperationGeneric &operator=(const OperationGeneric &) = delete;

    int typeId() const override { return Type; }
    QString name() const override;
    QString description() const override;
    OperationBase_Ptr clone() const override;
    bool supportsTextTranslation() const override { return true; }
    bool initDefaults(const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;
    std::vector<OutputItem> outputItems() const override;
    bool configure(int id, const Tvl::SurveyConfig::CustomItemSettings &settings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;
    bool processData(const Tvl::Data::IData &item) override;
    std::unique_ptr<Tvl::Data::CustomItemResult> computeResult(double now) override;
    bool fromSettingsMap(const QVariantMap &map) override;
    QVariantMap toSettingsMap() const override;

    std::array<InputSettings, 3> inputSettings;
    bool applyCorrections = true;
    QString formula;
    bool useFormula = false;

private:
    void setUpInputs();
    void compileFormula();

    std::array<GenericInput, 3> m_inputs;
    FormulaEvaluatorHandle m_evaluator;
};

} // namespace CustomItems
