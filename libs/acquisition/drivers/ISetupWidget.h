#pragma once

#include <QtPlugin>

namespace Tvl::SurveyConfig {
class SurveyConfiguration;
namespace Devices {
struct sDriverSettings;
}
} // namespace Tvl::SurveyConfig

namespace Tvl::OrvixShared {

// A driver's page of advanced settings. The object that implements it is also a
// QWidget and names this interface in Q_INTERFACES; the interface itself knows
// nothing of widgets.
class ISetupWidget
{
public:
    virtual ~ISetupWidget();

    virtual void load(int deviceId, const SurveyConfig::Devices::sDriverSettings *settings,
        const SurveyConfig::SurveyConfiguration &configuration)
        = 0;
    virtual void store(SurveyConfig::Devices::sDriverSettings *settings) = 0;
    // Sets the flag; an implementation that refuses first tells the user which
    // values conflict.
    virtual void validate(bool &bContinue);

protected:
    ISetupWidget() = default;
    ISetupWidget(const ISetupWidget &) = default;
    ISetupWidget &operator=(const ISetupWidget &) = default;
};

} // namespace Tvl::OrvixShared

// Lets a host find the interface on the widget it was handed (qobject_cast).
Q_DECLARE_INTERFACE(Tvl::OrvixShared::ISetupWidget, "Tvl.Orvix.Driver.SetupWidget")
