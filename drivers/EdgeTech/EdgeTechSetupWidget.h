#pragma once

#include "acquisition/drivers/ISetupWidget.h"

#include <QWidget>

class QCheckBox;

// The EdgeTech driver's advanced settings: whether Discover logs with Orvix.
class EdgeTechSetupWidget : public QWidget, public Tvl::OrvixShared::ISetupWidget
{
    Q_OBJECT
    Q_INTERFACES(Tvl::OrvixShared::ISetupWidget)

public:
    explicit EdgeTechSetupWidget(QWidget *parent = nullptr);
    ~EdgeTechSetupWidget() override;

    void load(int deviceId, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;
    // Writes its key and keeps every other.
    void store(Tvl::SurveyConfig::Devices::sDriverSettings *settings) override;

private:
    QCheckBox *m_syncLogging = nullptr;
};
