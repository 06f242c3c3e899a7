#pragma once

#include "acquisition/drivers/ISetupWidget.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QSpinBox;

// The SEI bus settings: request rate, wait after sending, what each of the fifteen
// channels measures and the optional extra command.
class USDigitalSEISetupWidget : public QWidget, public Tvl::OrvixShared::ISetupWidget
{
    Q_OBJECT
    Q_INTERFACES(Tvl::OrvixShared::ISetupWidget)

public:
    static constexpr int ChannelCount = 15;

    explicit USDigitalSEISetupWidget(QWidget *parent = nullptr);
    ~USDigitalSEISetupWidget() override;

    void load(int deviceId, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;
    // Replaces the whole driver settings map.
    void store(Tvl::SurveyConfig::Devices::sDriverSettings *settings) override;

    QComboBox *rateBox() const { return m_rate; }
    QSpinBox *waitBox() const { return m_wait; }
    QCheckBox *channelCheck(int channel) const { return m_use[static_cast<size_t>(channel)]; }
    QComboBox *channelFunction(int channel) const
    {
        return m_function[static_cast<size_t>(channel)];
    }
    QGroupBox *extraCommandGroup() const { return m_extra; }
    QSpinBox *extraIntervalBox() const { return m_interval; }
    QLineEdit *extraCommandEdit() const { return m_command; }

private:
    void enableFunctions();

    QComboBox *m_rate;
    QSpinBox *m_wait;
    std::array<QCheckBox *, ChannelCount> m_use {};
    std::array<QComboBox *, ChannelCount> m_function {};
    QGroupBox *m_extra;
    QSpinBox *m_interval;
    QLineEdit *m_command;
};
