#pragma once

#include "surveyconfig/ConfigBase.h"
#include "surveyconfig/widgets/widgetBase.h"

class QTableWidget;

namespace Tvl::SurveyConfigWidgets {

// The page of the "Devices" item: one read-only row per device with its driver and port.
// Devices are changed on their own pages.
class widgetDevices : public widgetBase
{
    Q_OBJECT

public:
    widgetDevices(SurveyConfig::SurveyConfiguration *configuration, int pageFlags, QWidget *parent);
    ~widgetDevices() override;

    void setItem(SurveyConfig::ConfigBase *item) override;
    void storeItem(SurveyConfig::ConfigBase *) override {}
    int getItemType() override { return SurveyConfig::ItemTypeDeviceCollection; }
    QString pageTitle() override;

private:
    QTableWidget *m_table = nullptr;
};

} // namespace Tvl::SurveyConfigWidgets
