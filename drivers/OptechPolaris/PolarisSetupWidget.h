#pragma once

#include "acquisition/drivers/ISetupWidget.h"

#include <QWidget>

class QCheckBox;
class QPushButton;
class QSlider;
class PolarisSetup;

// The Polaris driver's offline settings: PPS timing, removing the survey
// after scanning, and the share of processor cores for the point computation.
class PolarisSetupWidget : public QWidget, public Tvl::OrvixShared::ISetupWidget
{
    Q_OBJECT
    Q_INTERFACES(Tvl::OrvixShared::ISetupWidget)

public:
    explicit PolarisSetupWidget(QWidget *parent = nullptr);
    ~PolarisSetupWidget() override;

    void load(int deviceId, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;
    // The detailed settings then hold the three values alone.
    void store(Tvl::SurveyConfig::Devices::sDriverSettings *settings) override;

    QCheckBox *usePpsBox() const { return m_usePps; }
    QCheckBox *removeSurveyBox() const { return m_removeSurvey; }
    QSlider *threadUsageSlider() const { return m_threadUsage; }
    QPushButton *defaultButton() const { return m_default; }

protected:
    // True when the user wants the defaults shown.
    virtual bool askLoadDefaults();

private:
    void show(const PolarisSetup &setup);
    void onDefault();

    QCheckBox *m_usePps = nullptr;
    QCheckBox *m_removeSurvey = nullptr;
    QSlider *m_threadUsage = nullptr;
    QPushButton *m_default = nullptr;
};
