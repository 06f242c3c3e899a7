/*
 * Pins down two things a host relies on: a set-up widget that does not override validate is
 * accepted, and the interface can be reached from a bare QObject pointer. The two stub widgets
 * differ only in their Qt declarations, and the second needs the moc output included at the end of
 * the file.
 */
#include "acquisition/drivers/ISetupWidget.h"

#include "surveyconfig/DeviceDriverSettings.h"

#include <QObject>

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
    // Starts as false so that the test passes only if the default validate really writes true.
    bool accepted = false;

    setup.validate(accepted);

    EXPECT_TRUE(accepted);
}

namespace {

// How a driver's set-up widget declares itself, so a host holding only the widget finds it.
class DeclaredSetup : public QObject, public Tvl::OrvixShared::ISetupWidget
{
    Q_OBJECT
    Q_INTERFACES(Tvl::OrvixShared::ISetupWidget)

public:
    void load(int, const Tvl::SurveyConfig::Devices::sDriverSettings *,
        const Tvl::SurveyConfig::SurveyConfiguration &) override
    { }
    void store(Tvl::SurveyConfig::Devices::sDriverSettings *) override { }
};

} // namespace

TEST(ISetupWidgetTest, HostFindsTheInterfaceOnTheObject)
{
    DeclaredSetup setup;
    QObject plain;
    QObject *held = &setup;

    // The interface is the second base, so the cast may return a different address than held.
    // Comparing with &setup converts that pointer to the same base first.
    EXPECT_EQ(qobject_cast<Tvl::OrvixShared::ISetupWidget *>(held), &setup);
    EXPECT_EQ(qobject_cast<Tvl::OrvixShared::ISetupWidget *>(&plain), nullptr);
    EXPECT_TRUE(held->inherits("Tvl::OrvixShared::ISetupWidget"));
}

#include "ISetupWidgetTest.moc"
