/*
 * Declares a dialog that is given a set of bar check settings at construction and hands a set back
 * through settings(). The widget pointers start as null, and the inline getters return four of
 * them exactly as stored, without creating or checking anything.
 */
#pragma once

#include "tools/sBarCheckSettings.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QSpinBox;

namespace Tvl::SurveyConfig {
class SurveyConfiguration;
}

namespace Tools {

// Chooses the sounding system, bar depth, water-surface source and chart options of the bar
// check; the configuration must outlive the dialog.
class DiaBarCheckSetup : public QDialog
{
    Q_OBJECT

public:
    DiaBarCheckSetup(const sBarCheckSettings &settings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration, QWidget *parent = nullptr);
    ~DiaBarCheckSetup() override;

    sBarCheckSettings settings() const;

    QComboBox *systemBox() const { return m_cmbSystem; }
    QComboBox *sourceBox() const { return m_cmbRefSource; }
    QDoubleSpinBox *waterlineBox() const { return m_spWaterline; }
    QDoubleSpinBox *barDepthBox() const { return m_spBarDepth; }

private:
    void buildForm();
    void fillSystems(int systemId);
    void fillSources(const std::string &typedKey);
    void updateEnabledStates();

    // Held by reference, not copied, so the dialog sees the caller's object as it stands at each
    // access. The reference is bound once in the constructor and cannot be pointed at another
    // configuration later.
    const Tvl::SurveyConfig::SurveyConfiguration &m_configuration;
    QComboBox *m_cmbSystem = nullptr;
    QDoubleSpinBox *m_spBarDepth = nullptr;
    QComboBox *m_cmbRefSource = nullptr;
    QLabel *m_lbWaterline = nullptr;
    QDoubleSpinBox *m_spWaterline = nullptr;
    QSpinBox *m_spTimeSpan = nullptr;
    QCheckBox *m_cbShowLegend = nullptr;
    QCheckBox *m_cbTrack = nullptr;
};

} // namespace Tools
