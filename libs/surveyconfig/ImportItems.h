#pragma once

#include "surveyconfig/SurveyConfiguration.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace Tvl::SurveyConfig {

// One item the user picked in the import dialog.
struct ImportItemEntry
{
    int32_t itemType = 0;
    // Id in the source configuration.
    int32_t id = 0;
    // As shown to the user.
    QString name;
};

// Applies the picked items to the destination: vehicles and devices are copied
// under fresh ids, the geodetic settings and the profile collection are taken
// over whole; other item types are ignored. The source may be the destination
// itself. Always true.
bool importItems(const SurveyConfiguration_Ptr &destination, const SurveyConfiguration &source,
    const QList<ImportItemEntry> &selection, bool makeNamesUnique);

} // namespace Tvl::SurveyConfig
