#pragma once

#include "acquisition/drivers/ISetupWidget.h"

#include <QWidget>

namespace Tvl::OrvixShared {
class ASCIILogWriterSetupWidget;
}

// The ASCII log set-up of the device in the survey-configuration editor.
class ASCIILoggerSetupWidget : public QWidget, public Tvl::OrvixShared::ISetupWidget
{
    Q_OBJECT
    Q_INTERFACES(Tvl::OrvixShared::ISetupWidget)

public:
    explicit ASCIILoggerSetupWidget(QWidget *parent = nullptr);
    ~ASCIILoggerSetupWidget() override;

    void load(int deviceId, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;
    void store(Tvl::SurveyConfig::Devices::sDriverSettings *settings) override;

    Tvl::OrvixShared::ASCIILogWriterSetupWidget *editor() const { return m_editor; }

private:
    Tvl::OrvixShared::ASCIILogWriterSetupWidget *m_editor = nullptr;
};
