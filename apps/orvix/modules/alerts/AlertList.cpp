#include "modules/alerts/AlertList.h"

#include "modules/alerts/AlertFactory.h"
#include "surveyconfig/SurveyConfiguration.h"

AlertList::AlertList(const AlertList &other)
    : beepOnAlert(other.beepOnAlert)
{
    alerts.reserve(other.alerts.size());
    for (const Alert_Ptr &alert : other.alerts)
        alerts.push_back(alert->clone());
}

AlertList &AlertList::operator=(const AlertList &other)
{
    if (this != &other) {
        AlertList copy(other);
        *this = std::move(copy);
    }
    return *this;
}

void AlertList::fromConfiguration(const Tvl::SurveyConfig::SurveyConfiguration &configuration)
{
    alerts.clear();
    beepOnAlert = configuration.alertSetup.beepOnAlert;
    const AlertFactory factory(&configuration);
    for (const Tvl::SurveyConfig::AlertDef &definition : configuration.alertSetup.alerts) {
        Alert_Ptr alert = factory.createAlert(definition.type);
        if (!alert)
            continue;
        alert->setDefinition(definition);
        alert->setItem(configuration, definition.itemText, QVariant(definition.dataId), false);
        alerts.push_back(std::move(alert));
    }
}

Tvl::SurveyConfig::AlertSetup AlertList::toAlertSetup() const
{
    Tvl::SurveyConfig::AlertSetup setup;
    setup.beepOnAlert = beepOnAlert;
    for (const Alert_Ptr &alert : alerts)
        setup.addOrReplaceAlert(alert->definition());
    return setup;
}
