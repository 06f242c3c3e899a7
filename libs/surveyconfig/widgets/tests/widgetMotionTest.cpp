#include "surveyconfig/Creator.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/widgets/widgetMotion.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace Tvl::SurveyConfig;
using namespace Tvl::SurveyConfigWidgets;

namespace {

class MotionPage : public ::testing::Test
{
protected:
    MotionPage() : config(Creator().createConfiguration(QStringLiteral("Boat")))
    {
        auto mru = std::make_shared<SystemMotion>();
        mru->setId(32);
        mru->setName(QStringLiteral("MRU"));
        mru->setState(1);
        mru->setLatency(0.25);
        mru->setObservationsEnabled(true, true, true, true);
        config.vehicles[0].getSystems().append(mru);
        system = mru.get();
    }
    void load(int flags = 0xD8)
    {
        page = std::make_unique<widgetMotion>(&config, flags, nullptr);
        page->setItem(system);
        page->show();
        // Edits count while their control has the focus, which needs an active window.
        QApplication::setActiveWindow(page.get());
    }
    SystemMotion stored()
    {
        SystemMotion copy = *system;
        page->storeItem(&copy);
        return copy;
    }
    template <typename T>
    T *child(const char *name)
    {
        T *found = page->findChild<T *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    int offsetId(const char *name) const
    {
        for (const OffsetLocation &offset : config.vehicles[0].getOffsets()) {
            if (offset.getName() == QLatin1String(name))
                return offset.getId();
        }
        return -1;
    }
    void click(const char *name)
    {
        auto *box = child<QCheckBox>(name);
        box->setFocus();
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    }

    SurveyConfiguration config;
    SystemMotion *system = nullptr;
    std::unique_ptr<widgetMotion> page;
};

TEST_F(MotionPage, UntouchedValuesComeBackExactly)
{
    system->setMisAlignment(2.25);
    system->setHeaveDelay(0.05);
    system->setPitchCMinusO(0.12345);
    system->setHeadingCMinusO(400.0);
    system->setLatency(0.012345);
    system->setOffsetId(99);
    system->findObservation(1)->setScaleFactor(0.5);
    load();
    EXPECT_TRUE(child<QCheckBox>("cbSensorMisalignment")->isChecked());
    EXPECT_EQ(child<QComboBox>("cmbPitchConvention")->currentIndex(), -1);
    EXPECT_TRUE(child<QCheckBox>("cbHeaveDelay")->isHidden());
    const SystemMotion result = stored();
    EXPECT_TRUE(result.equals(*system));
    EXPECT_EQ(result.getHeaveDelay(), 0.05);
    EXPECT_EQ(result.getOffsetId(), 99);
}

TEST_F(MotionPage, SignsNoteAndLatency)
{
    system->findObservation(2)->setScaleFactor(-1.0);
    load();
    EXPECT_EQ(child<QDoubleSpinBox>("spLatency")->text(), "250.0");
    EXPECT_EQ(child<QComboBox>("cmbRollConvention")->currentText(), "Positive Heeling to Port");
    EXPECT_EQ(child<QComboBox>("cmbPitchConvention")->currentText(), "Positive Bow Up");
    EXPECT_EQ(child<QLabel>("lbError")->text(), "Note: System supports NO error statistics.");
    auto *heave = child<QComboBox>("cmbHeaveConvention");
    heave->setFocus();
    QTest::keyClick(heave, Qt::Key_Down);
    EXPECT_EQ(stored().findObservation(4)->getScaleFactor(), -1.0);
    system->setErrorObservationsEnabled(true);
    load();
    EXPECT_EQ(child<QLabel>("lbError")->text(), "Note: System supports error statistics.");
}

TEST_F(MotionPage, NoAttitudeClearsTheMisalignment)
{
    system->setMisAlignment(2.5);
    load();
    EXPECT_EQ(child<QDoubleSpinBox>("spSensorMisalignment")->text(), "2.5");
    click("cbPitch");
    click("cbRoll");
    EXPECT_FALSE(child<QCheckBox>("cbSensorMisalignment")->isChecked());
    EXPECT_FALSE(child<QCheckBox>("cbSensorMisalignment")->isEnabled());
    const SystemMotion result = stored();
    EXPECT_EQ(result.getMisAlignment(), 0.0);
    EXPECT_FALSE(result.isPitchEnabled());
    EXPECT_TRUE(result.isHeadingEnabled());
}

TEST_F(MotionPage, HeaveLeverArmWarningFollowsTheLocation)
{
    system->setOffsetId(offsetId("GPS"));
    load();
    auto *warning = child<QLabel>("lbHeaveLeverArmWarning");
    EXPECT_TRUE(warning->isVisible());
    auto *location = child<QComboBox>("cmbLocation");
    location->setFocus();
    location->setCurrentIndex(location->findData(offsetId("COG")));
    EXPECT_FALSE(warning->isVisible());
    EXPECT_EQ(stored().getOffsetId(), offsetId("COG"));
    click("cbHeave");
    location->setCurrentIndex(location->findData(offsetId("GPS")));
    EXPECT_FALSE(warning->isVisible());
}

TEST_F(MotionPage, RestrictedEditorLocksTheObservations)
{
    load(0xD8 | EditorRestricted);
    EXPECT_FALSE(child<QCheckBox>("cbPitch")->isEnabled());
    EXPECT_TRUE(child<QComboBox>("cmbActive")->isHidden());
}

} // namespace
