#pragma once

#include "surveyconfig/settings/CustomItemOutput.h"

#include <QVariantMap>

#include <vector>

namespace Tvl::SurveyConfig {

// The stored definition of one user-defined result value; the custom-item
// module interprets its details.
class CustomItemSettings
{
public:
    enum eCustomItemType : int32_t
    {
        // Marks an empty record.
        TypeNone = 0,
        TypePositionComparison = 1,
        TypeGenericItem = 2,
        TypeKeyMapping = 3
    };

    const CustomItemOutput *findOutput(int32_t outputId) const;
    CustomItemOutput *findOutput(int32_t outputId);
    void setOutputsToText();
    void setOutputsToNumber();

    bool operator==(const CustomItemSettings &other) const;
    bool operator!=(const CustomItemSettings &other) const { return !(*this == other); }

    int32_t type = TypeNone;
    // Also the prefix of the outputs' names in selection lists.
    QString name;
    std::vector<CustomItemOutput> outputs;
    QVariantMap details;
    // The translation table of a key-mapping item.
    QVariantMap translateTable;
};

} // namespace Tvl::SurveyConfig
