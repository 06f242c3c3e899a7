/*
 * Checks the TPU tester dialog on a configuration built in code, with one vehicle and default TPU
 * parameters for its systems. The dialog takes the systems from the configuration and its last
 * inputs from the DiaTpuTester group in QSettings; that group is shared between tests, so the
 * fixture removes it before and after each one. Refresh recalculates the limits and the curves,
 * which the tests find in the plot by graph name. The last case calls the calculator directly,
 * without a dialog.
 */
#include "NamedChild.h"

#include "surveyconfig/Creator.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "mbecalc/tpu/SystemTpuTable.h"
#include "mbecalc/tpu/TpuCalculator.h"
#include "surveyconfig/widgets/DiaTpuTester.h"
#include "view/TvlProfilePlot.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSettings>

#include <gtest/gtest.h>

#include <cmath>

using namespace Tvl::SurveyConfig;
using namespace Tvl::SurveyConfigWidgets;

namespace {

class TpuTester : public ::testing::Test
{
protected:
    TpuTester()
    {
        // Without this, inputs saved by an earlier dialog would appear in place of the defaults.
        QSettings().remove(QStringLiteral("DiaTpuTester"));
        config.vehicles.push_back(Creator().createVehicleSetup(QStringLiteral("Boat")));
        config.prepareAfterLoad();
        // All sounding systems get the same name, so the expected combo box text does not depend
        // on which one is selected.
        for (SystemBase *system : config.getSoundingSystems(true))
            system->setName(QStringLiteral("EM2040"));
        // value(0) gives null on an empty list, so [0] is only reached when a system exists;
        // otherwise the id is -1.
        multibeamId = config.getSoundingSystems(true).value(0) ? config.getSoundingSystems(true)[0]->getId() : -1;
        std::vector<TpuSystemInfo> systems;
        for (const SystemBase *system : config.getSystems(0))
            systems.push_back(TpuSystemInfo { system->getId(), system->getKind(), system->getName() });
        const TpuSetup setup = TpuSetup::createDefault(systems);
        // Only the mode and the groups are taken over; the other TPU settings of the configuration
        // stay as they were.
        config.tpuSetup.calcMode = setup.calcMode;
        config.tpuSetup.groups = setup.groups;
    }
    ~TpuTester() override { QSettings().remove(QStringLiteral("DiaTpuTester")); }
    template <typename T>
    T *child(DiaTpuTester &dialog, const char *name)
    {
        return namedChild<T>(&dialog, name);
    }
    // Returns null when no graph has the name, so callers must check before they dereference.
    static QCPGraph *graphNamed(Tvl::View::TvlProfilePlot *plot, const QString &name)
    {
        for (int i = 0; i < plot->graphCount(); ++i) {
            if (plot->graph(i)->name() == name)
                return plot->graph(i);
        }
        return nullptr;
    }

    SurveyConfiguration config;
    int multibeamId = -1;
};

} // namespace

TEST_F(TpuTester, FirstOpeningShowsTheDefaults)
{
    DiaTpuTester dialog(&config, nullptr);
    EXPECT_EQ(dialog.windowTitle(), "TPU Calculation Tester");
    EXPECT_EQ(child<QDoubleSpinBox>(dialog, "spDepth")->value(), 10.0);
    EXPECT_EQ(child<QDoubleSpinBox>(dialog, "spAperture")->value(), 120.0);
    EXPECT_EQ(child<QDoubleSpinBox>(dialog, "spSV")->value(), 1500.0);
    EXPECT_EQ(child<QComboBox>(dialog, "cmbConfLevel")->currentText(), "68% (1)");
    EXPECT_EQ(child<QComboBox>(dialog, "cmbSurveyStandard")->currentText(), "IHO Special Order");
    EXPECT_EQ(child<QComboBox>(dialog, "cmbSurveyStandard")->count(), 12);
    EXPECT_EQ(child<QComboBox>(dialog, "cmbESSystems")->currentText(), "EM2040");
}

// IHO Special Order at 10 m: THU 2 m, TVU sqrt(0.25^2 + (0.0075 * 10)^2) = 0.26101 m at 95 %.
TEST_F(TpuTester, StandardLinesFollowTheConfidenceLevel)
{
    DiaTpuTester dialog(&config, nullptr);
    auto *level = child<QComboBox>(dialog, "cmbConfLevel");
    const double tvu = std::sqrt(0.25 * 0.25 + 0.075 * 0.075);
    struct Case {
        int index;
        double h;
        double v;
    };
    // Index 1 is the reference and leaves the limits unscaled. Index 0 gives 2.0 * 1.0674 / 1.7308
    // = 1.2334 m horizontally and 0.26101 * 0.5 = 0.1305 m vertically; index 2 gives about 2.785 m
    // and 0.3915 m. The horizontal and vertical limits thus scale by different factors.
    const Case cases[] = {
        { 1, 2.0, tvu },
        { 0, 2.0 * 1.0674 / 1.7308, tvu * 0.5 },
        { 2, 2.0 * 2.4102 / 1.7308, tvu * 1.5 },
    };
    for (const Case &c : cases) {
        level->setCurrentIndex(c.index);
        child<QPushButton>(dialog, "btnRefresh")->click();
        EXPECT_NEAR(dialog.horizontalLimit(), c.h, 2e-4) << c.index;
        EXPECT_NEAR(dialog.verticalLimit(), c.v, 1e-4) << c.index;
        // Plot and graphs are looked up again after each refresh, so the test does not rely on
        // graph objects surviving it.
        auto *plot = child<Tvl::View::TvlProfilePlot>(dialog, "plotGraph");
        QCPGraph *hor = graphNamed(plot, QStringLiteral("IHO Special Order-Hor"));
        QCPGraph *ver = graphNamed(plot, QStringLiteral("IHO Special Order-Ver"));
        QCPGraph *thu = graphNamed(plot, QStringLiteral("THU"));
        // Fatal, because the graph pointers are dereferenced right after.
        ASSERT_TRUE(hor && ver && thu && graphNamed(plot, QStringLiteral("TVU")));
        ASSERT_EQ(thu->data()->size(), 255);
        ASSERT_EQ(hor->data()->size(), 255);
        EXPECT_NEAR(hor->data()->begin()->value, c.h, 2e-4);
        EXPECT_NEAR(ver->data()->begin()->value, c.v, 1e-4);
    }
    EXPECT_NEAR(2.0 * 1.0674 / 1.7308, 1.2334, 1e-4);
    EXPECT_NEAR(tvu * 0.5, 0.1305, 1e-4);
}

TEST_F(TpuTester, SettingsComeBackAndAMissingSystemSelectsTheFirst)
{
    {
        // Cancelling must save the inputs too: the dialog is closed with reject(), and the block
        // ends its life before the next one opens.
        DiaTpuTester dialog(&config, nullptr);
        child<QDoubleSpinBox>(dialog, "spDepth")->setValue(25.5);
        child<QComboBox>(dialog, "cmbConfLevel")->setCurrentIndex(2);
        child<QComboBox>(dialog, "cmbSurveyStandard")->setCurrentIndex(3);
        dialog.reject();
    }
    // Written after the first dialog is gone, so that it cannot overwrite the value. No system is
    // expected to have id 999, so the selection has to fall back to index 0.
    QSettings().setValue(QStringLiteral("DiaTpuTester/SelectedSystemID"), 999);
    DiaTpuTester dialog(&config, nullptr);
    EXPECT_EQ(child<QDoubleSpinBox>(dialog, "spDepth")->value(), 25.5);
    EXPECT_EQ(child<QComboBox>(dialog, "cmbConfLevel")->currentIndex(), 2);
    EXPECT_EQ(child<QComboBox>(dialog, "cmbSurveyStandard")->currentText(), "IHO Norm 2");
    EXPECT_EQ(child<QComboBox>(dialog, "cmbESSystems")->currentIndex(), 0);
}

TEST_F(TpuTester, WithoutTpuParametersTheCurvesAreEmpty)
{
    // Without groups there is nothing to calculate from; the four graphs must still exist, but
    // hold no points.
    config.tpuSetup.groups.clear();
    DiaTpuTester dialog(&config, nullptr);
    auto *plot = child<Tvl::View::TvlProfilePlot>(dialog, "plotGraph");
    ASSERT_EQ(plot->graphCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(plot->graph(i)->data()->size(), 0);
}

TEST_F(TpuTester, TheSimulatedPingSpreadsItsBeamsEvenly)
{
    const Tvl::MbeCalc::SystemTpuTable table(config);
    Tvl::MbeCalc::TpuCalculator calculator(table, 3);
    const std::vector<Tvl::MbeCalc::BeamTpu> beams
        = calculator.computeTestFan(multibeamId, 255, 120.0, 1500.0, 10.0, 1);
    ASSERT_EQ(beams.size(), 255u);
    // 255 beams over 120 degrees leave 254 gaps of about 0.472 degrees: beam 0 lies at -60, beam
    // 127 at 0 and beam 254 at +60.
    for (int i = 0; i < 255; ++i)
        // Beam angles are held as floats.
        EXPECT_NEAR(beams[std::size_t(i)].acrossAngle, -60.0 + i * 120.0 / 254.0, 1e-5) << i;
}
