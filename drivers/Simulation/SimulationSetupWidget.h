#pragma once

#include "acquisition/drivers/ISetupWidget.h"

#include <QMap>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QSpinBox;

// The simulated vessel and its sensors as the configuration editor sets them up.
class SimulationSetupWidget : public QWidget, public Tvl::OrvixShared::ISetupWidget
{
    Q_OBJECT
    Q_INTERFACES(Tvl::OrvixShared::ISetupWidget)

public:
    enum TurnMode
    {
        NotUsed = 0,
        TurnContinuously = 1,
        InsideSector = 2
    };

    explicit SimulationSetupWidget(QWidget *parent = nullptr);
    ~SimulationSetupWidget() override;

    void load(int deviceId, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;
    // Replaces the whole driver settings map.
    void store(Tvl::SurveyConfig::Devices::sDriverSettings *settings) override;

    // The box of a settings key, null for keys without one.
    QDoubleSpinBox *doubleBox(const QString &key) const { return m_doubles.value(key); }
    QSpinBox *intBox(const QString &key) const { return m_ints.value(key); }
    QCheckBox *checkBox(const QString &key) const { return m_checks.value(key); }
    QComboBox *turnModeBox() const { return m_turnMode; }

private:
    void updateForm();

    QMap<QString, QDoubleSpinBox *> m_doubles;
    QMap<QString, QSpinBox *> m_ints;
    QMap<QString, QCheckBox *> m_checks;
    QComboBox *m_turnMode;
    QLabel *m_turnRateLabel = nullptr;
    QLabel *m_sectorLabel = nullptr;
};
