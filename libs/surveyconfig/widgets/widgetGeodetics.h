#pragma once

#include "surveyconfig/settings/GeodeticSettings.h"
#include "surveyconfig/widgets/widgetBase.h"

class QLabel;

namespace Tvl::GeoWidgets {
class CRSWidget;
}

namespace Tvl::SurveyConfigWidgets {

// The page of the geodetic settings: the survey's reference system, chosen in the CRS
// chooser, with its projection, geoid model and survey unit shown beneath.
class widgetGeodetics : public widgetBase
{
    Q_OBJECT

public:
    widgetGeodetics(SurveyConfig::SurveyConfiguration *configuration, int pageFlags, QWidget *parent);
    ~widgetGeodetics() override;

    void setItem(SurveyConfig::ConfigBase *item) override;
    void storeItem(SurveyConfig::ConfigBase *item) override;
    int getItemType() override { return SurveyConfig::ItemTypeGeodeticSettings; }
    QString pageTitle() override;

public slots:
    void onWidgetChanged(QWidget *widget) override;

private:
    void buildForm();
    void updateInfo();

    SurveyConfig::GeodeticSettings m_settings;
    GeoWidgets::CRSWidget *m_widgetCrs = nullptr;
    QLabel *m_lbProjectionInfo = nullptr;
    QLabel *m_lbGeoidModel = nullptr;
    QLabel *m_lbUnitInfo = nullptr;
    QLabel *m_lbUnitScaleFactor = nullptr;
};

} // namespace Tvl::SurveyConfigWidgets
