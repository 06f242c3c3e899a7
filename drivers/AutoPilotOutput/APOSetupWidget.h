/*
 * Declares a form that is both a QWidget and an ISetupWidget: load fills it from the stored driver
 * settings, the user edits it, and store writes the result of setupFromForm back. The controls
 * hold the state between these calls; no APOSetup is kept as a member.
 */
#pragma once

#include "APOSetup.h"

#include "acquisition/drivers/ISetupWidget.h"

#include <QMap>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QRadioButton;

// Edits the autopilot output settings in the survey-configuration editor.
class APOSetupWidget : public QWidget, public Tvl::OrvixShared::ISetupWidget
{
    Q_OBJECT
    Q_INTERFACES(Tvl::OrvixShared::ISetupWidget)

public:
    explicit APOSetupWidget(QWidget *parent = nullptr);
    ~APOSetupWidget() override;

    void load(int deviceId, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;
    void store(Tvl::SurveyConfig::Devices::sDriverSettings *settings) override;

    APOSetup setupFromForm() const;

private:
    void updateEnabledStates();

    // The control pointers are set in the constructor and the controls belong to their Qt parents,
    // so the destructor deletes nothing itself.
    QRadioButton *m_activeLocation = nullptr;
    QRadioButton *m_specificLocation = nullptr;
    QComboBox *m_location = nullptr;
    // Keyed by the encoder's message id.
    QMap<int, QCheckBox *> m_messages;
    QLineEdit *m_talker = nullptr;
    QCheckBox *m_onlyRecording = nullptr;
    QCheckBox *m_reduceRate = nullptr;
    QDoubleSpinBox *m_rate = nullptr;
    QComboBox *m_unit = nullptr;
    QComboBox *m_precision = nullptr;
    QCheckBox *m_useMultiplier = nullptr;
    QDoubleSpinBox *m_multiplier = nullptr;
};
