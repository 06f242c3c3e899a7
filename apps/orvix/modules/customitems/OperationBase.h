#pragma once

#include "decode/formats/TranslateTable.h"
#include "modules/customitems/OutputItem.h"

#include <QString>
#include <QVariantMap>

#include <memory>
#include <vector>

namespace Tvl::Data {
class CustomItemResult;
class IData;
} // namespace Tvl::Data
namespace Tvl::SurveyConfig {
class CustomItemSettings;
class SurveyConfiguration;
} // namespace Tvl::SurveyConfig

namespace CustomItems {

class OperationBase;
using OperationBase_Ptr = std::shared_ptr<OperationBase>;

// The run-time form of one custom item: takes the bus data it needs and,
// when asked, makes one result.
class OperationBase
{
public:
    virtual ~OperationBase();

    virtual int typeId() const = 0;
    virtual QString name() const = 0;
    virtual QString description() const = 0;
    virtual OperationBase_Ptr clone() const = 0;
    virtual bool supportsTextTranslation() const { return false; }
    virtual bool initDefaults(const Tvl::SurveyConfig::SurveyConfiguration &configuration) = 0;
    virtual std::vector<OutputItem> outputItems() const = 0;
    virtual bool configure(int id, const Tvl::SurveyConfig::CustomItemSettings &settings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) = 0;
    virtual bool processData(const Tvl::Data::IData &item) = 0;
    // Null when there is nothing to report.
    virtual std::unique_ptr<Tvl::Data::CustomItemResult> computeResult(double now) = 0;
    // False, nothing read, without the kind's first key.
    virtual bool fromSettingsMap(const QVariantMap &map) = 0;
    virtual QVariantMap toSettingsMap() const = 0;

    // Name, type, outputs (unit 0) and details; id and table are the caller's.
    void toSettings(Tvl::SurveyConfig::CustomItemSettings &settings) const;

    const std::vector<OutputItem> &outputs() const { return m_outputs; }
    const Tvl::Decode::Fmt::TranslateTable &translateTable() const { return m_translateTable; }
    int customItemId() const { return m_customItemId; }

protected:
    OperationBase() = default;
    OperationBase(const OperationBase &) = default;
    OperationBase &operator=(const OperationBase &) = default;

    // Id, outputs with the record's units and flags, optionally the table,
    // then the details.
    void configureCommon(
        int id, const Tvl::SurveyConfig::CustomItemSettings &settings, bool readTable);

    std::vector<OutputItem> m_outputs;
    Tvl::Decode::Fmt::TranslateTable m_translateTable;
    int m_customItemId = 0;
};

} // namespace CustomItems
