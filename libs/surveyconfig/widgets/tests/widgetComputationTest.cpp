#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemBase.h"
#include "surveyconfig/widgets/widgetComputation.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace Tvl::SurveyConfig;
using namespace Tvl::SurveyConfigWidgets;

namespace {

class ComputationPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(config.loadFromFile(QStringLiteral(TVL_TEST_DATA_DIR "/full_config.xml")));
        ASSERT_GE(config.computationSettings.size(), 2u);
        page = std::make_unique<widgetComputation>(&config, 0xD8, nullptr);
    }

    ComputationSettings &vessel() { return config.computationSettings[0]; }
    ComputationSettings &cutter() { return config.computationSettings[1]; }

    template <typename T>
    T *child(const char *name)
    {
        T *widget = page->findChild<T *>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    static std::vector<std::string> texts(const QComboBox *combo)
    {
        std::vector<std::string> result;
        for (int i = 0; i < combo->count(); ++i) {
            if (!combo->itemText(i).isEmpty())
                result.push_back(combo->itemText(i).toStdString());
        }
        return result;
    }

    // A typed QI text is the smallest real edit on the page.
    void typeQi(const QString &text)
    {
        auto *edit = child<QLineEdit>("edtPosQI");
        edit->clear();
        // Typing and erasing one character is how a user empties the field.
        QTest::keyClicks(edit, text.isEmpty() ? QStringLiteral("1") : text);
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
    }

    SurveyConfiguration config;
    std::unique_ptr<widgetComputation> page;
};

TEST_F(ComputationPage, VisitingEveryComputationKeepsTheBytes)
{
    QByteArray before;
    ASSERT_TRUE(config.saveToByteArray(before));
    for (ComputationSettings &settings : config.computationSettings) {
        page->setItem(&settings);
        page->storeItem(&settings);
    }
    QByteArray after;
    ASSERT_TRUE(config.saveToByteArray(after));
    EXPECT_EQ(after, before);
}

TEST_F(ComputationPage, VesselListsAndTitle)
{
    page->setItem(&vessel());
    EXPECT_EQ(page->pageTitle().toStdString(), "Computation - Survey Vessel");
    EXPECT_EQ(page->getItemType(), 9);
    auto *positioning = child<QComboBox>("cmbPositioning");
    EXPECT_EQ(texts(positioning), (std::vector<std::string> { "GNSS" }));
    EXPECT_EQ(positioning->currentText().toStdString(), "GNSS");
    EXPECT_EQ(texts(child<QComboBox>("cmbHeightMode")),
        (std::vector<std::string> { "Use Only Position (RTK)", "Use Position and Heave (RTK)",
            "Use Height Sensors (Heave/Tide)" }));
    EXPECT_EQ(child<QComboBox>("cmbHeightMode")->currentData().toInt(), 3);
    EXPECT_EQ(texts(child<QComboBox>("cmbHeading")), (std::vector<std::string> { "MRU", "<Course Over Ground>" }));
    EXPECT_EQ(texts(child<QComboBox>("cmbPRH")), (std::vector<std::string> { "MRU", "<Zero Values>" }));
    EXPECT_EQ(child<QComboBox>("cmbTide")->currentText().toStdString(), "Tide and Draft - Tide");
    EXPECT_EQ(child<QComboBox>("cmbDraft")->itemText(0).toStdString(), "<Manual Draft>");
    EXPECT_EQ(child<QLineEdit>("edtPosQI")->text().toStdString(), "2,4-5");
    EXPECT_EQ(child<QGroupBox>("gbCompH")->title().toStdString(), "Computation - Horizontal");
}

TEST_F(ComputationPage, TwoPositioningSystemsAreNumbered)
{
    Vehicle &vehicle = config.vehicles[0];
    const SystemBase_Ptr first = vehicle.getSystems().getSystemsOfKind(1).at(0);
    SystemBase_Ptr second(first->clone());
    second->setId(77);
    vehicle.getSystems().append(second);
    page->setItem(&vessel());
    EXPECT_EQ(texts(child<QComboBox>("cmbPositioning")), (std::vector<std::string> { "GNSS (1)", "GNSS (2)" }));
}

TEST_F(ComputationPage, DredgeToolLinksToAnotherVehicle)
{
    page->setItem(&cutter());
    auto *positioning = child<QComboBox>("cmbPositioning");
    EXPECT_EQ(positioning->currentText().toStdString(), "<Vehicle Linking>");
    EXPECT_EQ(child<QGroupBox>("gbCompH")->title().toStdString(), "Computation");
    EXPECT_TRUE(child<QGroupBox>("gbCompV")->isHidden());
    EXPECT_EQ(texts(child<QComboBox>("cmbHeightMode")),
        (std::vector<std::string> { "Use Only Position", "Use Position and Heave", "Use Height Sensors" }));
    const std::vector<std::string> heading = texts(child<QComboBox>("cmbHeading"));
    ASSERT_FALSE(heading.empty());
    EXPECT_EQ(heading.front(), "<Vehicle Linking>");
    const std::vector<std::string> prh = texts(child<QComboBox>("cmbPRH"));
    ASSERT_GE(prh.size(), 2u);
    EXPECT_EQ(prh[0], "<Vehicle Linking>");
    EXPECT_EQ(prh[1], "<Zero Values>");
}

TEST_F(ComputationPage, QiTextIsReadAsRanges)
{
    const struct
    {
        const char *typed;
        std::set<int32_t> stored;
        bool check;
        const char *shown;
    } cases[] = {
        { "1-3,6,7", { 1, 2, 3, 6, 7 }, true, "1-3,6-7" },
        { "5-2", {}, true, "" },
        { "4 5", { 4, 5 }, true, "4-5" },
        // Last: an empty text also unchecks the QI check, which disables the field.
        { "", {}, false, "" },
    };
    for (const auto &c : cases) {
        page->setItem(&vessel());
        typeQi(QLatin1String(c.typed));
        page->storeItem(&vessel());
        EXPECT_EQ(vessel().posQuality.QISet, c.stored) << c.typed;
        EXPECT_EQ(vessel().posQuality.CheckQI, c.check) << c.typed;
        page->setItem(&vessel());
        EXPECT_EQ(child<QLineEdit>("edtPosQI")->text().toStdString(), c.shown) << c.typed;
    }
}

TEST_F(ComputationPage, EditedPageKeepsUntouchedValuesExactly)
{
    vessel().height.TideFilterPeriod = 120.0;
    vessel().height.DraftFilterPeriod = 20.4;
    vessel().posQuality.MaxErrorXY = 0.12345;
    vessel().positioning.CMGBufferLength = 75.0;
    vessel().height.ManualDraft = 1.23456;
    page->setItem(&vessel());
    typeQi(QStringLiteral("4,5"));
    page->storeItem(&vessel());
    EXPECT_DOUBLE_EQ(vessel().height.TideFilterPeriod, 120.0);
    EXPECT_DOUBLE_EQ(vessel().height.DraftFilterPeriod, 20.4);
    EXPECT_DOUBLE_EQ(vessel().posQuality.MaxErrorXY, 0.12345);
    EXPECT_DOUBLE_EQ(vessel().positioning.CMGBufferLength, 75.0);
    EXPECT_DOUBLE_EQ(vessel().height.ManualDraft, 1.23456);
    EXPECT_EQ(vessel().posQuality.QISet, (std::set<int32_t> { 4, 5 }));
}

TEST_F(ComputationPage, IdsNoListOffersAreKeptOnAnEdit)
{
    vessel().positioning.HeadingSystemID = 99;
    vessel().positioning.PositionSystemID = 98;
    vessel().height.TideObsID = 97;
    page->setItem(&vessel());
    EXPECT_EQ(child<QComboBox>("cmbHeading")->currentIndex(), -1);
    typeQi(QStringLiteral("4"));
    page->storeItem(&vessel());
    EXPECT_EQ(vessel().positioning.HeadingSystemID, 99);
    EXPECT_EQ(vessel().positioning.PositionSystemID, 98);
    EXPECT_EQ(vessel().positioning.PositionType, 1);
    EXPECT_EQ(vessel().height.TideObsID, 97);
    EXPECT_EQ(vessel().positioning.PitchRollSystemID, 2);
}

TEST_F(ComputationPage, OtherPositionTypesResetTheLink)
{
    vessel().vehicleLink.MountingHeading = 4.0;
    vessel().vehicleLink.FromLocationID = 3;
    page->setItem(&vessel());
    typeQi(QStringLiteral("4"));
    page->storeItem(&vessel());
    EXPECT_DOUBLE_EQ(vessel().vehicleLink.MountingHeading, 0.0);
    EXPECT_EQ(vessel().vehicleLink.FromLocationID, 0);
    EXPECT_EQ(vessel().vehicleLink.getName().toStdString(), "Vehicle Link");
}

} // namespace
