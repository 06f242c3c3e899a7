/*
 * Applies a selection in two stages: settings are copied over whole while the list is walked, and
 * the vehicle and device ids are collected for one joint import at the end.
 */
#include "surveyconfig/ImportItems.h"

#include "surveyconfig/SurveyConfigurationUtils.h"

#include <set>

namespace Tvl::SurveyConfig {

bool importItems(const SurveyConfiguration_Ptr &destination, const SurveyConfiguration &source,
    const QList<ImportItemEntry> &selection, bool makeNamesUnique)
{
    // Without a destination nothing is done, and the result is still true.
    if (!destination)
        return true;
    std::set<int32_t> vehicleIds;
    std::set<int32_t> deviceIds;
    for (const ImportItemEntry &entry : selection) {
        switch (entry.itemType) {
        case ItemTypeVehicle:
            // Sets drop repeated picks, so no item is requested twice.
            vehicleIds.insert(entry.id);
            break;
        case ItemTypeDevice:
            deviceIds.insert(entry.id);
            break;
        case ItemTypeGeodeticSettings:
            destination->geodeticSettings = source.geodeticSettings;
            break;
        case ItemTypeSvpProfileCollection:
            destination->svpProfiles = source.svpProfiles;
            break;
        default:
            break;
        }
    }
    // With settings alone the work is finished, which spares a copy of the whole source.
    if (vehicleIds.empty() && deviceIds.empty())
        return true;
    // The import renumbers the source's systems; a working copy keeps the
    // caller's source, which may be the destination itself, as it was.
    SurveyConfiguration working(source);
    SurveyConfigurationUtils(*destination)
        .importVehiclesAndDevices(working, vehicleIds, deviceIds, makeNamesUnique);
    return true;
}

} // namespace Tvl::SurveyConfig
