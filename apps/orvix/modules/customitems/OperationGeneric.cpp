#include "modules/customitems/OperationGeneric.h"

#include "data/IData.h"
#include "data/ItemValueIterator.h"
#include "data/results/CustomItemResult.h"
#include "surveyconfig/ItemCreator.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/settings/CustomItemSettings.h"

namespace CustomItems {

namespace {
const char *const letters[] = { "A", "B", "C" };

QString key(const char *stem, int input)
{
    return QLatin1String(stem) + QLatin1String(letters[input]);
}
} // namespace

OperationGeneric::OperationGeneric() = default;

// Windows and values are copied; the formula is rebuilt, uncompiled, since
// its bindings point into the original.
OperationGeneric::OperationGeneric(const OperationGeneric &other)
    : OperationBase(other)
    , inputSettings(other.inputSettings)
    , applyCorrections(other.applyCorrections)
    , formula(other.formula)
    , useFormula(other.useFormula)
    , m_inputs(other.m_inputs)
{
    if (!other.m_evaluator.isEmpty())
        m_evaluator.setFormula(formula);
}

QString OperationGeneric::name() const
{
    return QStringLiteral("Generic Item");
}

QString OperationGeneric::description() const
{
    return QStringLiteral("Calculate a single result item using on or more input values and an "
                          "optional user definable math expression.");
}

OperationBase_Ptr OperationGeneric::clone() const
{
    return std::make_shared<OperationGeneric>(*this);
}

bool OperationGeneric::initDefaults(const Tvl::SurveyConfig::SurveyConfiguration &configuration)
{
    m_outputs = outputItems();
    const auto ids = Tvl::SurveyConfig::ItemCreator(configuration).createRawDataItems();
    if (ids.size() > 1) {
        formula = QStringLiteral("(A+B) / 2");
        inputSettings[0].itemKey = QString::fromLatin1(ids[0].typedKey());
        inputSettings[1].itemKey = QString::fromLatin1(ids[1].typedKey());
        for (InputSettings &input : inputSettings) {
            input.dataMode = 0;
            input.period = 0.0;
        }
    }
    setUpInputs();
    compileFormula();
    return true;
}

std::vector<OutputItem> OperationGeneric::outputItems() const
{
    OutputItem output;
    output.id = 1;
    output.name = QStringLiteral("Output");
    return { output };
}

bool OperationGeneric::configure(int id, const Tvl::SurveyConfig::CustomItemSettings &settings,
    const Tvl::SurveyConfig::SurveyConfiguration &)
{
    configureCommon(id, settings, true);
    setUpInputs();
    if (useFormula)
        compileFormula();
    return true;
}

void OperationGeneric::setUpInputs()
{
    for (size_t i = 0; i < m_inputs.size(); ++i) {
        m_inputs[i].setup(inputSettings[i].itemKey.toLatin1(), inputSettings[i].dataMode,
            inputSettings[i].period);
    }
}

void OperationGeneric::compileFormula()
{
    m_evaluator.setFormula(formula);
    m_evaluator.compile(
        m_inputs[0].valueSlot(), m_inputs[1].valueSlot(), m_inputs[2].valueSlot());
}

bool OperationGeneric::processData(const Tvl::Data::IData &item)
{
    bool added = false;
    Tvl::Data::ItemValueIterator values(&item);
    while (const Tvl::Data::ItemValue *value = values.next()) {
        if (value->key.isEmpty())
            continue;
        // One value may feed several inputs.
        for (GenericInput &input : m_inputs) {
            if (!input.key().isEmpty() && value->key == input.key()) {
                input.add(value->value.toDouble(), item.getTime());
                added = true;
            }
        }
    }
    return added;
}

std::unique_ptr<Tvl::Data::CustomItemResult> OperationGeneric::computeResult(double now)
{
    double dataTime = 0.0;
    for (GenericInput &input : m_inputs) {
        const double t = input.reduce();
        if (t != 0.0)
            dataTime = t;
    }
    if (!(dataTime > 0.0))
        return nullptr;
    auto result = std::make_unique<Tvl::Data::CustomItemResult>();
    result->timeTag = now;
    result->time = dataTime;
    const double base = useFormula ? m_evaluator.value() : m_inputs[0].value();
    if (!m_translateTable.name().isEmpty())
        result->entries.push_back({ m_customItemId, 1, 201, QVariant(m_translateTable.decode(base)), 0 });
    else
        result->entries.push_back({ m_customItemId, 1, 200, QVariant(base), 0 });
    return result;
}

bool OperationGeneric::fromSettingsMap(const QVariantMap &map)
{
    if (!map.contains(QStringLiteral("IdA")))
        return false;
    for (int i = 0; i < 3; ++i) {
        inputSettings[size_t(i)].itemKey = map.value(key("Id", i)).toString();
        inputSettings[size_t(i)].dataMode = map.value(key("DataMode", i), 0).toInt();
        inputSettings[size_t(i)].period = map.value(key("FilterPeriod", i), 10.0).toDouble();
    }
    applyCorrections = map.value(QStringLiteral("ApplyCorrections"), false).toBool();
    formula = map.value(QStringLiteral("OutputFormula")).toString();
    useFormula = map.value(QStringLiteral("UseFormula"), false).toBool();
    return true;
}

QVariantMap OperationGeneric::toSettingsMap() const
{
    QVariantMap map;
    for (int i = 0; i < 3; ++i) {
        map.insert(key("Id", i), inputSettings[size_t(i)].itemKey);
        map.insert(key("DataMode", i), inputSettings[size_t(i)].dataMode);
        map.insert(key("FilterPeriod", i), inputSettings[size_t(i)].period);
    }
    map.insert(QStringLiteral("ApplyCorrections"), applyCorrections);
    map.insert(QStringLiteral("OutputFormula"), formula);
    map.insert(QStringLiteral("UseFormula"), useFormula);
    return map;
}

} // namespace CustomItems
