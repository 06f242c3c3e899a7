/*
 * Checks how the object detection page offers sounders for its two system choices and what it
 * stores from them. Sounders are added to the first vehicle before a page is loaded, and the
 * settings come back as a copy that can be compared with what went in. Unedited values must
 * survive even where the widgets cannot show them.
 */
#include "NamedChild.h"

#include "surveyconfig/Creator.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemLaser.h"
#include "surveyconfig/systems/SystemMultibeam.h"
#include "surveyconfig/widgets/widgetObjectDetection.h"
#include "widgets/forms/QDoubleSpinBoxEx.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

#include <gtest/gtest.h>

using namespace Tvl::SurveyConfig;
using namespace Tvl::SurveyConfigWidgets;

namespace {

class ObjectDetectionPage : public ::testing::Test
{
protected:
    ObjectDetectionPage() : config(Creator().createConfiguration(QStringLiteral("Boat"))) { }
    // The system joins the first vehicle. A state of 0 makes the page add "[Not Active]" to the
    // name in its lists.
    void addSounder(std::shared_ptr<SystemBase> system, int id, const char *name, int state)
    {
        system->setId(id);
        system->setName(QLatin1String(name));
        system->setState(state);
        config.vehicles[0].getSystems().append(system);
    }
    // Makes a new page each time. Call it again after adding a sounder or changing the settings.
    void load()
    {
        page = std::make_unique<widgetObjectDetection>(&config, 0xD8, nullptr);
        page->setItem(&settings);
    }
    // Stores into a copy, so the fixture's settings stay as the reference for comparison.
    ObjectDetectionSettings stored()
    {
        ObjectDetectionSettings copy = settings;
        page->storeItem(&copy);
        return copy;
    }
    template <typename T>
    T *child(const char *name)
    {
        return namedChild<T>(page.get(), name);
    }
    QStringList texts(const char *combo)
    {
        QStringList list;
        auto *box = child<QComboBox>(combo);
        for (int i = 0; i < box->count(); ++i)
            list << box->itemText(i);
        return list;
    }

    SurveyConfiguration config;
    ObjectDetectionSettings settings;
    std::unique_ptr<widgetObjectDetection> page;
};

} // namespace

TEST_F(ObjectDetectionPage, WithoutSoundersBothSystemsStoreZero)
{
    settings.SystemID1 = 0;
    load();
    // The first list has no entry for "none" and is simply empty, while the second starts with
    // "<Not Used>". Both cases must store 0.
    EXPECT_TRUE(texts("cmbMbe1").isEmpty());
    EXPECT_EQ(texts("cmbMbe2"), QStringList { "<Not Used>" });
    const ObjectDetectionSettings result = stored();
    EXPECT_EQ(result.SystemID1, 0);
    EXPECT_EQ(result.SystemID2, 0);
    EXPECT_EQ(page->pageTitle(), " Object Detection - Object Detection");
}

TEST_F(ObjectDetectionPage, SoundersListedAndTheSameTwiceStoresTheSecondAsZero)
{
    addSounder(std::make_shared<SystemMultibeam>(), 61, "MBE", 1);
    load();
    EXPECT_EQ(texts("cmbMbe1"), QStringList { "MBE" });
    // A lone sounder is not offered as the second system, since it could only be paired with
    // itself.
    EXPECT_EQ(texts("cmbMbe2"), QStringList { "<Not Used>" });

    addSounder(std::make_shared<SystemLaser>(), 62, "L1", 0);
    load();
    EXPECT_EQ(texts("cmbMbe1"), (QStringList { "MBE", "L1[Not Active]" }));
    EXPECT_EQ(texts("cmbMbe2"), (QStringList { "<Not Used>", "MBE", "L1[Not Active]" }));
    // The second list is shifted by its "<Not Used>" entry, so index 1 here and index 2 there both
    // mean L1. The second id is then stored as 0 instead of repeating 62.
    child<QComboBox>("cmbMbe1")->setCurrentIndex(1);
    child<QComboBox>("cmbMbe2")->setCurrentIndex(2);
    ObjectDetectionSettings result = stored();
    EXPECT_EQ(result.SystemID1, 62);
    EXPECT_EQ(result.SystemID2, 0);
    // Index 1 of the second list is MBE, a different sounder, so its id 61 is kept.
    child<QComboBox>("cmbMbe2")->setCurrentIndex(1);
    result = stored();
    EXPECT_EQ(result.SystemID2, 61);
}

TEST_F(ObjectDetectionPage, UntouchedValuesComeBackExactly)
{
    addSounder(std::make_shared<SystemMultibeam>(), 61, "MBE", 1);
    settings.SystemID1 = 99; // no longer there
    settings.SystemID2 = 61;
    // The hit count box holds whole numbers and shows 5, cut off and not rounded. The fraction
    // must still be there after storing.
    settings.MinimumHits = 5.7;
    settings.ShapeType = 3;
    settings.Size = 0.123456;
    settings.MinimumRange = 12.3456;
    settings.UsedPingCount = 20;
    settings.History = 4;
    settings.StartTime = 1234.5;
    load();
    EXPECT_EQ(child<QSpinBox>("spMinHitCount")->value(), 5);
    EXPECT_EQ(child<QComboBox>("cmbShapeType")->currentText(), "Cable");
    EXPECT_TRUE(stored() == settings);
}

TEST_F(ObjectDetectionPage, EditedValuesAndTitle)
{
    settings.MinimumHits = 5.7;
    load();
    // After an edit the value in the box wins, and the loaded 5.7 becomes 8.0.
    child<QSpinBox>("spMinHitCount")->setValue(8);
    child<Tvl::Widgets::QDoubleSpinBoxEx>("spSize")->setValue(0.5);
    child<QLineEdit>("edtName")->setText(QStringLiteral("Cable Watch"));
    EXPECT_EQ(page->pageTitle(), " Object Detection - Cable Watch");
    const ObjectDetectionSettings result = stored();
    EXPECT_EQ(result.MinimumHits, 8.0);
    EXPECT_EQ(result.Size, 0.5);
    EXPECT_EQ(result.getName(), "Cable Watch");
}
