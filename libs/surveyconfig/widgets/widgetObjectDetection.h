#pragma once

#include "surveyconfig/settings/ObjectDetectionSettings.h"
#include "surveyconfig/widgets/widgetBase.h"

class QComboBox;
class QLineEdit;
class QSpinBox;

namespace Tvl::Widgets {
class QDoubleSpinBoxEx;
}

namespace Tvl::SurveyConfigWidgets {

// The online object detection in the soundings of one or two multibeam or laser systems.
// Edits reach the item when the editor stores the page; what the user leaves alone goes
// back as it was loaded.
class widgetObjectDetection : public widgetBase
{
    Q_OBJECT

public:
    widgetObjectDetection(
        SurveyConfig::SurveyConfiguration *configuration, int pageFlags, QWidget *parent);
    ~widgetObjectDetection() override;

    void setItem(SurveyConfig::ConfigBase *item) override;
    void storeItem(SurveyConfig::ConfigBase *item) override;
    int getItemType() override { return SurveyConfig::ItemTypeObjectDetectionSettings; }
    QString pageTitle() override;

public slots:
    void updateControls();
    void onWidgetChanged(QWidget *widget) override;

private:
    struct Shown {
        int system1 = -1;
        int system2 = -1;
        int pingCount = 0;
        int minimumHits = 0;
    };

    SurveyConfig::ObjectDetectionSettings m_settings;
    Shown m_shown;

    QLineEdit *m_edtName = nullptr;
    QComboBox *m_cmbMbe1 = nullptr;
    QComboBox *m_cmbMbe2 = nullptr;
    QComboBox *m_cmbShapeType = nullptr;
    QSpinBox *m_spUsedPingCount = nullptr;
    QSpinBox *m_spMinHitCount = nullptr;
    Widgets::QDoubleSpinBoxEx *m_spSize = nullptr;
    Widgets::QDoubleSpinBoxEx *m_spMinRange = nullptr;
};

} // namespace Tvl::SurveyConfigWidgets
