#include "modules/alerts/AlertFactory.h"

#include "modules/alerts/Alert_IO.h"
#include "modules/alerts/Alert_PosMode.h"
#include "modules/alerts/Alert_RawItem.h"
#include "modules/alerts/Alert_ResultItem.h"
#include "modules/alerts/Alert_ResultTimeOut.h"
#include "modules/alerts/Alert_Svp.h"

namespace {

Alert_Ptr newAlertOfType(int type)
{
    switch (type) {
    case Alert_IO::Type:
        return std::make_shared<Alert_IO>();
    case Alert_PosMode::Type:
        return std::make_shared<Alert_PosMode>();
    case Alert_Svp::Type:
        return std::make_shared<Alert_Svp>();
    case Alert_ResultTimeOut::Type:
        return std::make_shared<Alert_ResultTimeOut>();
    case Alert_RawItem::Type:
        return std::make_shared<Alert_RawItem>();
    case Alert_ResultItem::Type:
        return std::make_shared<Alert_ResultItem>();
    default:
        return {};
    }
}

} // namespace

AlertFactory::AlertFactory(const Tvl::SurveyConfig::SurveyConfiguration *configuration)
    : m_configuration(configuration)
{ }

AlertFactory::~AlertFactory() = default;

Alert_Ptr AlertFactory::createAlert(int type) const
{
    Alert_Ptr alert = newAlertOfType(type);
    if (!alert)
        return {};
    const AlertItemList items = alert->selectableItems(*m_configuration);
    if (!items.isEmpty())
        alert->setItem(*m_configuration, items.names.value(0), items.values.front(), true);
    return alert;
}

AlertList AlertFactory::createAlerts(bool firstItemOnly, bool withItemKinds) const
{
    AlertList list;
    for (int type : alertTypes()) {
        if (!withItemKinds && (type == Alert_RawItem::Type || type == Alert_ResultItem::Type))
            continue;
        const Alert_Ptr probe = newAlertOfType(type);
        const AlertItemList items = probe->selectableItems(*m_configuration);
        const size_t count = firstItemOnly ? std::min<size_t>(1, items.values.size())
                                           : items.values.size();
        for (size_t j = 0; j < count; ++j) {
            Alert_Ptr alert = createAlert(type);
            alert->setItem(*m_configuration, items.names.value(int(j)), items.values[j], true);
            alert->definition().id = int32_t(list.alerts.size()) + 1;
            list.alerts.push_back(std::move(alert));
        }
    }
    return list;
}

QString AlertFactory::alertTypeName(int type, bool shortName)
{
    switch (type) {
    case 0:
        return tr("???");
    case 1:
        return shortName ? tr("I/O") : tr("I/O Time-out");
    case 2:
        return shortName ? tr("Pos Sol.") : tr("Position Solution");
    case 3:
        return shortName ? tr("Svp") : tr("Sound Velocity vs. Profile");
    case 4:
        return shortName ? tr("Result") : tr("Result Time-out");
    case 5:
        return shortName ? tr("Raw") : tr("Raw Data");
    case 6:
        return shortName ? tr("Res") : tr("Result Data");
    default:
        return QStringLiteral("???");
    }
}

std::vector<int> AlertFactory::alertTypes()
{
    return { 1, 2, 3, 4, 5, 6 };
}
