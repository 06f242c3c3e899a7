#pragma once

#include "surveyconfig/settings/EsProcessingSettings.h"
#include "surveyconfig/systems/SystemKind.h"
#include "surveyconfig/widgets/widgetBase.h"

#include <set>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace Tvl::Widgets {
class QCheckComboBox;
class QDoubleSpinBoxEx;
} // namespace Tvl::Widgets

namespace Tvl::SurveyConfigWidgets {

// The echo-sounder processing of one sounding system: sound-velocity handling, ping
// reduction and beam rejection. Works on a copy of the item; what the user leaves alone is
// stored back as it was loaded.
class widgetEsProcessing : public widgetBase
{
    Q_OBJECT

public:
    widgetEsProcessing(
        SurveyConfig::SurveyConfiguration *configuration, int pageFlags, QWidget *parent);
    ~widgetEsProcessing() override;

    void setItem(SurveyConfig::ConfigBase *item) override;
    void storeItem(SurveyConfig::ConfigBase *item) override;
    int getItemType() override { return SurveyConfig::ItemTypeEsProcessingSettings; }
    QString pageTitle() override;

public slots:
    void updateControls();
    void updateRejectionTabHeaders();
    void onWidgetChanged(QWidget *widget) override;

private:
    struct Gate {
        SurveyConfig::BlockingGate SurveyConfig::EsProcessingSettings::*field;
        QCheckBox *check;
        Widgets::QDoubleSpinBoxEx *low;
        Widgets::QDoubleSpinBoxEx *high;
        double scale; // stored units per shown unit
    };
    // What load showed, so that store can tell the user's changes from the loaded values.
    struct Shown {
        int rayTracing = -1;
        int beamAngle = -1;
        int launchAngle = -1;
        bool pingSkip = false;
        int pingSkipIndex = -1;
        bool excludeBeams = false;
        QString beamText;
        std::set<int> classes;
    };

    void buildForm();
    QWidget *buildGeometryTab();
    QWidget *buildMetaDataTab();
    void addGate(QWidget *tab, int row, const char *check, const char *low, const char *high,
        const QString &text, SurveyConfig::BlockingGate SurveyConfig::EsProcessingSettings::*field,
        double scale = 1.0);
    static void selectData(QComboBox *combo, int value);
    void storeGates();
    void storeComboFields();

    SurveyConfig::EsProcessingSettings m_settings;
    int m_systemKind = SurveyConfig::SystemKindMultibeam;
    QString m_tabText[2];
    Shown m_shown;
    std::vector<Gate> m_gates;

    QLabel *m_lbRayTracing = nullptr;
    QComboBox *m_cmbRayTracing = nullptr;
    QComboBox *m_cmbBACorrection = nullptr;
    QComboBox *m_cmbLAC = nullptr;
    QGroupBox *m_gbReduction = nullptr;
    QCheckBox *m_cbPingSkip = nullptr;
    QComboBox *m_cmbPingSkip = nullptr;
    QGroupBox *m_gbBeamRejection = nullptr;
    QTabWidget *m_tabWidget = nullptr;
    QCheckBox *m_cbExcludeBeams = nullptr;
    QLineEdit *m_edtExcludeBeams = nullptr;
    QCheckBox *m_cbExcludeClasses = nullptr;
    Widgets::QCheckComboBox *m_cmbExcludeClasses = nullptr;
    QCheckBox *m_cbRejectOriginal = nullptr;
    QCheckBox *m_cbRejectPos = nullptr;
};

} // namespace Tvl::SurveyConfigWidgets
