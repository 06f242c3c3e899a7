#pragma once

#include "acquisition/drivers/ISetupWidget.h"
#include "decode/formats/ConfigLinkProviderBase.h"

#include <QWidget>

namespace Tvl::AppWidgets {
class SetupStreamDefsWidget;
}

// Edits the device's output streams in the survey-configuration editor.
class GenOutSetupWidget : public QWidget, public Tvl::OrvixShared::ISetupWidget
{
    Q_OBJECT
    Q_INTERFACES(Tvl::OrvixShared::ISetupWidget)

public:
    explicit GenOutSetupWidget(QWidget *parent = nullptr);
    ~GenOutSetupWidget() override;

    void load(int deviceId, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;
    void store(Tvl::SurveyConfig::Devices::sDriverSettings *settings) override;

    Tvl::AppWidgets::SetupStreamDefsWidget *editor() const { return m_editor; }

private:
    Tvl::AppWidgets::SetupStreamDefsWidget *m_editor = nullptr;
    Tvl::Decode::Fmt::ConfigLinkProvider_Ptr m_provider;
};
