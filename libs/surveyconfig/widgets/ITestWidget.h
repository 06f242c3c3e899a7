#pragma once

#include <QWidget>

namespace Tvl::SurveyConfig {
class SystemCollection;
namespace Devices {
class Device;
}
} // namespace Tvl::SurveyConfig

namespace Tvl::SurveyConfigWidgets {

// A widget that tests a device's driver live on its port.
class ITestWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ITestWidget(QWidget *parent = nullptr);
    ~ITestWidget() override;

    // Starts or restarts the test when the device or the shared device differ from what
    // runs now. sharedDevice is an empty record when the port is not shared.
    virtual bool setupTest(const SurveyConfig::Devices::Device &device,
        const SurveyConfig::Devices::Device &sharedDevice,
        const SurveyConfig::SystemCollection &systems) = 0;
};

} // namespace Tvl::SurveyConfigWidgets
