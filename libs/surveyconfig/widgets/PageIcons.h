#pragma once

#include <QIcon>

namespace Tvl::SurveyConfig {
class ConfigBase;
class SurveyConfiguration;
} // namespace Tvl::SurveyConfig

// Icons of the editor's page tree, shared with its pages and dialogs.
namespace Tvl::SurveyConfigWidgets {

// An inactive item gets a red cross over its icon; unknown types give an empty icon.
QIcon pageTreeIcon(int itemType, bool active);
QIcon vehicleTypeIcon(int vehicleType);
// Never empty: "Unknown.png" for kinds without a system page.
QIcon systemKindIcon(int systemKind);
// The clock's icon follows what it synchronises to.
QIcon clockIcon(const SurveyConfig::SurveyConfiguration &configuration, int syncMode, int syncSystemId);
QIcon configItemIcon(const SurveyConfig::SurveyConfiguration &configuration,
    const SurveyConfig::ConfigBase *item);

} // namespace Tvl::SurveyConfigWidgets
