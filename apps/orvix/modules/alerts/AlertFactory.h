#pragma once

#include "modules/alerts/Alert.h"
#include "modules/alerts/AlertList.h"

#include <QObject>

#include <vector>

// Creates alerts by type for one configuration and names the types. The
// configuration is not owned and must outlive the factory.
class AlertFactory : public QObject
{
    Q_OBJECT

public:
    explicit AlertFactory(const Tvl::SurveyConfig::SurveyConfiguration *configuration);
    ~AlertFactory() override;

    // Empty for a type outside 1 to 6; otherwise watching the first item
    // that type can watch.
    Alert_Ptr createAlert(int type) const;
    // One alert per selectable item (or only the first) of each type;
    // the item types only when asked. Ids run 1, 2, 3 ...
    AlertList createAlerts(bool firstItemOnly, bool withItemKinds) const;

    static QString alertTypeName(int type, bool shortName);
    static std::vector<int> alertTypes();

private:
    const Tvl::SurveyConfig::SurveyConfiguration *m_configuration;
};
