#pragma once

#include "surveyconfig/settings/TpuPresets.h"
#include "surveyconfig/settings/TpuSetup.h"
#include "surveyconfig/widgets/widgetBase.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace Tvl::SurveyConfigWidgets {

// How THU and TVU of the soundings are obtained, and for the full calculation the
// uncertainty parameters of the general group and of every positioning, motion, multibeam,
// single-beam and USBL system. Only a mode change is reported at once; the rest reaches the
// item when the editor stores the page. What the user leaves alone is stored as loaded.
class widgetTpuSetup : public widgetBase
{
    Q_OBJECT

public:
    widgetTpuSetup(SurveyConfig::SurveyConfiguration *configuration, int pageFlags, QWidget *parent);
    ~widgetTpuSetup() override;

    void setItem(SurveyConfig::ConfigBase *item) override;
    void storeItem(SurveyConfig::ConfigBase *item) override;
    int getItemType() override { return SurveyConfig::ItemTypeTpuSetup; }
    QString pageTitle() override;

    // Replaces the predefined sets the page offers (loaded from the data folder when made).
    void setPredefinedSets(const SurveyConfig::TpuPresetList &sets);

private:
    void buildForm();
    SurveyConfig::TpuParamGroup *groupOfRow(const QListWidgetItem *row);
    SurveyConfig::TpuParamGroup *currentGroup();
    void showGroup(const SurveyConfig::TpuParamGroup &group);
    void clearParameterRows();
    void keepGroup(const QListWidgetItem *row);
    void groupChanged(QListWidgetItem *current, QListWidgetItem *previous);
    void refreshControls();
    void applyPredefined();
    void selectPredefined(const QString &name);
    void copyGroup();
    void pasteGroup();
    void runTester();

    SurveyConfig::TpuSetup m_setup;
    // The item as loaded, and as shown after the groups followed the systems: a page left
    // alone stores the item as loaded.
    SurveyConfig::TpuSetup m_loaded;
    SurveyConfig::TpuSetup m_shown;
    SurveyConfig::TpuPresetList m_presets;
    int m_shownMode = -1;
    int m_shownPredefined = -1;

    QComboBox *m_cmbMode = nullptr;
    QLabel *m_lbModeInfo = nullptr;
    QListWidget *m_listGroups = nullptr;
    QGroupBox *m_gbSetup = nullptr;
    QCheckBox *m_cbUseOnline = nullptr;
    QLabel *m_lbPredef = nullptr;
    QComboBox *m_cmbPredef = nullptr;
    QGridLayout *m_gridParameters = nullptr;
    std::vector<Widgets::QDoubleSpinBoxEx *> m_parameterBoxes;
    QPushButton *m_btnGraph = nullptr;
};

} // namespace Tvl::SurveyConfigWidgets
