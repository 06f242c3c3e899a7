#pragma once

#include "acquisition/drivers/ISetupWidget.h"

#include <QWidget>

class QCheckBox;

// Whether decoded sensor data take the time of their own messages.
class ImagenexSetupWidget : public QWidget, public Tvl::OrvixShared::ISetupWidget
{
    Q_OBJECT
    Q_INTERFACES(Tvl::OrvixShared::ISetupWidget)

public:
    explicit ImagenexSetupWidget(QWidget *parent = nullptr);
    ~ImagenexSetupWidget() override;

    void load(int deviceId, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;
    // Replaces the settings' whole DetailedSettings map.
    void store(Tvl::SurveyConfig::Devices::sDriverSettings *settings) override;

private:
    QCheckBox *m_useDecodedTime = nullptr;
};
