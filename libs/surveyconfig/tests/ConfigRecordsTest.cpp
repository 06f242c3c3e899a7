/*
 * Runs the same three checks over a table of record types, using them only through ConfigBase.
 * Each table row pairs a function that makes a record with the item type and names expected from
 * it. The tests build a new record per row and check its identity, its reset and its refusal of a
 * foreign XML element.
 */
#include "surveyconfig/OffsetLocation.h"
#include "surveyconfig/settings/AlertSetup.h"
#include "surveyconfig/settings/ComputationSettings.h"
#include "surveyconfig/settings/DredgeSettings.h"
#include "surveyconfig/settings/EsProcessingSettings.h"
#include "surveyconfig/settings/ObjectDetectionSettings.h"
#include "surveyconfig/vehicle/Vehicle.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Tvl::SurveyConfig;

namespace {

// Describes one record type for the loops below. The maker returns a base pointer so that
// unrelated types fit into one table.
struct RecordKind
{
    std::function<std::unique_ptr<ConfigBase>()> make;
    int32_t itemType;
    const char *typeName;
    const char *defaultName;
};

// Makes a new record on each call and hands it to the caller, so changes in one test never reach
// another.
template <typename T> std::unique_ptr<ConfigBase> make()
{
    return std::make_unique<T>();
}

// A type added here is covered by all the tests below. The type name is not always the class name:
// PositioningSettings answers "PositionSettings".
const RecordKind recordKinds[] = {
    { make<Vehicle>, 2, "Vehicle", "" },
    { make<ComputationSettings>, 9, "ComputationSettings", "Computation" },
    { make<PositioningSettings>, 10, "PositionSettings", "" },
    { make<HeightSettings>, 11, "HeightSettings", "" },
    { make<EsProcessingSettings>, 12, "EsProcessingSettings", "" },
    { make<ObjectDetectionSettings>, 16, "ObjectDetectionSettings", "Object Detection" },
    { make<VehicleShape>, 18, "VehicleShape", "shape" },
    { make<PosQualitySettings>, 21, "PosQualitySettings", "" },
    { make<VehicleLinkSettings>, 26, "VehicleLinkSettings", "Vehicle Link" },
    { make<DredgeSettings>, 27, "DredgeSettings", "" },
    { make<AlertSetup>, 29, "AlertSetup", "AlertSetup" },
};

} // namespace

TEST(ConfigRecordsTest, ItemTypesTypeNamesAndDefaultNames)
{
    for (const RecordKind &kind : recordKinds) {
        const std::unique_ptr<ConfigBase> record = kind.make();
        EXPECT_EQ(record->getItemType(), kind.itemType) << kind.typeName;
        EXPECT_EQ(record->getTypeName(), QLatin1String(kind.typeName));
        EXPECT_EQ(record->getName(), QLatin1String(kind.defaultName)) << kind.typeName;
        EXPECT_EQ(record->getId(), 0) << kind.typeName;
        EXPECT_TRUE(record->isEnabled()) << kind.typeName;
    }
}

TEST(ConfigRecordsTest, ResetReturnsIdAndNameToDefaults)
{
    for (const RecordKind &kind : recordKinds) {
        const std::unique_ptr<ConfigBase> record = kind.make();
        // Id and name are moved away from their defaults first, or reset() could do nothing and
        // still pass. The expected name comes from the table because some types, such as
        // ComputationSettings, do not start with an empty one.
        record->setId(42);
        record->setName(QStringLiteral("Renamed"));
        record->reset();
        EXPECT_EQ(record->getId(), 0) << kind.typeName;
        EXPECT_EQ(record->getName(), QLatin1String(kind.defaultName)) << kind.typeName;
    }
}

TEST(ConfigRecordsTest, ReadersRejectAnotherElement)
{
    for (const RecordKind &kind : recordKinds) {
        const std::unique_ptr<ConfigBase> record = kind.make();
        QXmlStreamReader reader(QStringLiteral("<Other ID=\"4\"/>"));
        // Moves the reader onto the root element, the position from which readXml is called here.
        reader.readNextStartElement();
        EXPECT_FALSE(record->readXml(reader)) << kind.typeName;
        // The refused element carries ID 4, so an id still at 0 shows that its attributes were not
        // taken over.
        EXPECT_EQ(record->getId(), 0) << kind.typeName;
    }
}
