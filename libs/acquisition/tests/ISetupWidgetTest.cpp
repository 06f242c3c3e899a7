#include "acquisition/drivers/ISetupWidget.h"

#include "surveyconfig/DeviceDriverSettings.h"

#include <gtest/gtest.h>

namespace {

class PlainSetup : public Tvl::OrvixShared::ISetupWidget
{
public:
    void load(int, const Tvl::SurveyConfig::Devices::sDriverSettings *,
        const Tvl::SurveyConfig::SurveyConfiguration &) override
    { }
    void store(Tvl::SurveyConfig::Devices::sDriverSettings *) override { }
};

} // namespace

TEST(ISetupWidgetTest, WithoutItsOwnValidationEverySetupIsAccepted)
{
    PlainSetup setup;
    bool accepted = false;

    setup.validate(accepted);

    EXPECT_TRUE(accepted);
}
