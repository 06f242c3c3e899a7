#include "NamedChild.h"

#include "surveyconfig/Creator.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemLaser.h"
#include "surveyconfig/systems/SystemMultibeam.h"
#include "surveyconfig/widgets/widgetEsProcessing.h"
#include "widgets/combos/QCheckComboBox.h"
#include "widgets/forms/QDoubleSpinBoxEx.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace Tvl::SurveyConfig;
using namespace Tvl::SurveyConfigWidgets;
using Tvl::Widgets::QDoubleSpinBoxEx;

namespace {

class EsProcessingPage : public ::testing::Test
{
protected:
    EsProcessingPage() : config(Creator().createConfiguration(QStringLiteral("Boat")))
    {
        auto multibeam = std::make_shared<SystemMultibeam>();
        multibeam->setId(51);
        multibeam->setName(QStringLiteral("EM2040"));
        multibeam->setState(1);
        multibeam->setManufacturerModel(2000, 2040);
        config.vehicles[0].getSystems().append(multibeam);
        auto laser = std::make_shared<SystemLaser>();
        laser->setId(52);
        laser->setName(QStringLiteral("Scanner"));
        laser->setState(1);
        config.vehicles[0].getSystems().append(laser);
        config.syncEsProcessingSettings();
    }
    EsProcessingSettings *item(int id) { return config.getEsProcessingSettings(id); }
    void load(int id = 51, int flags = 0xD8)
    {
        page = std::make_unique<widgetEsProcessing>(&config, flags, nullptr);
        page->setItem(item(id));
        page->show();
        QApplication::setActiveWindow(page.get());
    }
    EsProcessingSettings stored(int id = 51)
    {
        EsProcessingSettings copy = *item(id);
        page->storeItem(&copy);
        return copy;
    }
    template <typename T>
    T *child(const char *name)
    {
        return namedChild<T>(page.get(), name);
    }
    void click(QAbstractButton *button) { userClick(button); }
    void type(const char *edit, const QString &text)
    {
        auto *line = child<QLineEdit>(edit);
        line->setFocus();
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Backspace);
        QTest::keyClicks(line, text);
    }

    SurveyConfiguration config;
    std::unique_ptr<widgetEsProcessing> page;
};

} // namespace

TEST_F(EsProcessingPage, TitleAndUntouchedSettingsComeBackExactly)
{
    EsProcessingSettings &settings = *item(51);
    settings.SvpUsage = 2;
    settings.BeamAngleCorrection = 2;
    settings.LaunchAngleCalculator = 7;
    settings.PingSkipPercentage = 25;
    settings.depthGate = { true, 12.345678, 3.5 };
    settings.txFrequencyGate = { true, 290000.5, 310000.25 };
    settings.intensityGate = { false, -2e10, 2e10 };
    settings.UseExcludedBeams = true;
    settings.ExcludedBeams = { 3, 5, 6, 7 };
    settings.UseExcludedClasses = true;
    settings.ExcludedClasses = { 1, 40 };
    settings.BlockRawInvalid = false;
    load();
    EXPECT_EQ(page->pageTitle(), "Echosounder Settings - EM2040");
    EXPECT_EQ(page->getItemType(), 12);
    EXPECT_EQ(child<QComboBox>("cmbRayTracing")->currentText(), "Not Used");
    EXPECT_TRUE(stored() == settings);

    EsProcessingSettings orphan = settings;
    orphan.setId(99);
    page->setItem(&orphan);
    EXPECT_EQ(page->pageTitle(), "Echosounder Settings");
}

TEST_F(EsProcessingPage, ExcludedBeamTexts)
{
    struct Case {
        QString text;
        std::set<int32_t> beams;
        bool use;
        QString shown;
    };
    const Case cases[] = {
        { "5-20,3", { 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20 }, true,
            "3,5-20" },
        { "20-5", {}, false, "" },
        { "0,1", { 1 }, true, "1" },
        { "1-3-5", {}, false, "" },
        { "", {}, false, "" },
    };
    for (const Case &c : cases) {
        load();
        click(child<QCheckBox>("cbExcludeBeams"));
        type("edtExcludeBeams", c.text);
        const EsProcessingSettings result = stored();
        EXPECT_EQ(result.ExcludedBeams, c.beams) << c.text.toStdString();
        EXPECT_EQ(result.UseExcludedBeams, c.use) << c.text.toStdString();
        EXPECT_EQ(child<QLineEdit>("edtExcludeBeams")->text(), c.shown);
        EXPECT_EQ(child<QCheckBox>("cbExcludeBeams")->isChecked(), c.use);
    }
}

TEST_F(EsProcessingPage, GatesAreStoredInOrderAndFrequencyInHertz)
{
    load();
    click(child<QCheckBox>("cbDepth"));
    child<QDoubleSpinBoxEx>("spDepthMin")->setValue(10.0);
    child<QDoubleSpinBoxEx>("spDepthMax")->setValue(2.0);
    click(child<QCheckBox>("cbFrequency"));
    child<QDoubleSpinBoxEx>("spFrequencyMin")->setValue(290.0);
    child<QDoubleSpinBoxEx>("spFrequencyMax")->setValue(310.0);
    const EsProcessingSettings result = stored();
    EXPECT_TRUE(result.depthGate.enabled);
    EXPECT_EQ(result.depthGate.min, 2.0);
    EXPECT_EQ(result.depthGate.max, 10.0);
    EXPECT_TRUE(result.txFrequencyGate.enabled);
    EXPECT_EQ(result.txFrequencyGate.min, 290000.0);
    EXPECT_EQ(result.txFrequencyGate.max, 310000.0);
    EXPECT_EQ(child<QDoubleSpinBoxEx>("spFrequencyMin")->suffix(), " KHz");
}

TEST_F(EsProcessingPage, CombosSelectByDataAndPingSkipping)
{
    item(51)->SvpUsage = 1;
    item(51)->LaunchAngleCalculator = 4;
    item(51)->PingSkipPercentage = 90;
    load();
    EXPECT_EQ(child<QComboBox>("cmbRayTracing")->currentText(), "Use Profile");
    EXPECT_EQ(child<QComboBox>("cmbLAC")->currentText(), "2 - FASTEST");
    EXPECT_TRUE(child<QCheckBox>("cbPingSkip")->isChecked());
    EXPECT_EQ(child<QComboBox>("cmbPingSkip")->currentText(), "Skip 90% of all pings");
    EXPECT_TRUE(child<QComboBox>("cmbPingSkip")->isEnabled());
    click(child<QCheckBox>("cbPingSkip"));
    EXPECT_FALSE(child<QComboBox>("cmbPingSkip")->isEnabled());
    EXPECT_EQ(stored().PingSkipPercentage, 0);
}

TEST_F(EsProcessingPage, ALaserStoresItsFixedSoundVelocityHandling)
{
    item(52)->SvpUsage = 1;
    item(52)->BeamAngleCorrection = 1;
    item(52)->LaunchAngleCalculator = 5;
    load(52);
    EXPECT_EQ(page->pageTitle(), "Echosounder Settings - Scanner");
    const EsProcessingSettings result = stored(52);
    EXPECT_EQ(result.SvpUsage, 0);
    EXPECT_EQ(result.BeamAngleCorrection, 0);
    EXPECT_EQ(result.LaunchAngleCalculator, 1);
}

TEST_F(EsProcessingPage, ClassesOfTheManufacturerAndTabCounts)
{
    load();
    auto *classes = child<Tvl::Widgets::QCheckComboBox>("cmbExcludeClasses");
    EXPECT_EQ(classes->itemText(3 + 7), "[7] Sub Bottom");
    click(child<QCheckBox>("cbExcludeClasses"));
    classes->setCheckedItemIdSet({ 4, 7 });
    EXPECT_EQ(stored().ExcludedClasses, (std::set<int32_t> { 4, 7 }));
    EXPECT_TRUE(stored().UseExcludedClasses);

    load(52);
    EXPECT_EQ(child<Tvl::Widgets::QCheckComboBox>("cmbExcludeClasses")->count(), 3 + 32);
    auto *tabs = child<QTabWidget>("tabWidgetRejection");
    click(child<QCheckBox>("cbDepth"));
    click(child<QCheckBox>("cbSector"));
    click(child<QCheckBox>("cbQuality"));
    click(child<QCheckBox>("cbRejectPos"));
    EXPECT_EQ(tabs->tabText(0), "Geometry (2)");
    EXPECT_EQ(tabs->tabText(1), "Meta Data (1)");
}

TEST_F(EsProcessingPage, WithoutFullOptionsTheRejectionIsHiddenAndKept)
{
    item(51)->SvpUsage = 0;
    item(51)->depthGate = { true, 1.0, 2.0 };
    load(51, 0x58);
    EXPECT_TRUE(child<QWidget>("gbBeamRejection")->isHidden());
    EXPECT_TRUE(child<QWidget>("gbReduction")->isHidden());
    EXPECT_TRUE(child<QWidget>("cmbRayTracing")->isHidden());
    const EsProcessingSettings result = stored();
    EXPECT_EQ(result.SvpUsage, 1);
    EXPECT_TRUE(result.depthGate == item(51)->depthGate);
}
