#include "XmlTestUtil.h"

#include "surveyconfig/systems/SystemMotion.h"
#include "surveyconfig/systems/SystemPositioning.h"
#include "surveyconfig/vehicle/VehicleCollection.h"

#include <gtest/gtest.h>

using namespace Tvl::SurveyConfig;
using Tvl::Math::Point3D;

namespace {

// One positioning system whose observations sit at location 20002.
const QString systemsWithOffsets = QStringLiteral(
    "<Systems><System ID=\"1\" Name=\"GPS\" Type=\"Position\"><Properties><Observations>"
    "<Observation ID=\"1\"><ObsType>PositionX</ObsType><OffsetID>20002</OffsetID>"
    "</Observation></Observations></Properties></System></Systems>");

QString vehicleText(const QString &type, const QString &offsets, const QString &systems,
    const QString &extra = QString())
{
    return QStringLiteral("<Vehicle><ID>2</ID><Name>Boat</Name><Type>") + type
        + QStringLiteral("</Type>") + offsets + systems + extra + QStringLiteral("</Vehicle>");
}

QString offsetText(int id, double forward, double starboard, double down)
{
    return QStringLiteral("<Offset ID=\"%1\" Name=\"O%1\"><VehicleID>2</VehicleID>"
                          "<Location Forward=\"%2\" Starboard=\"%3\" Down=\"%4\"/></Offset>")
        .arg(id)
        .arg(forward)
        .arg(starboard)
        .arg(down);
}

} // namespace

TEST(VehicleTest, NewVehicle)
{
    const Vehicle v;
    EXPECT_EQ(v.getType(), eVehicleType::Unknown);
    EXPECT_TRUE(v.getSystems().isEmpty());
    EXPECT_TRUE(v.getOffsets().isEmpty());
    EXPECT_TRUE(v.getShape().lines().empty());
    EXPECT_EQ(v.getShape().units(), 100);
    EXPECT_EQ(v.getModel3D().mode, 1);
    EXPECT_EQ(v.getModel3D().scale.x, 1.0);
    EXPECT_EQ(v.getModel3D().scale.y, 1.0);
    EXPECT_EQ(v.getModel3D().scale.z, 1.0);
    EXPECT_FALSE(v.isComplete());
}

TEST(VehicleTest, TypeTexts)
{
    const struct
    {
        int32_t value;
        const char *text;
    } cases[] = { { 0, "Unknown" }, { 1, "Vessel" }, { 2, "Auv" }, { 3, "Rov" }, { 4, "Towfish" },
        { 5, "ToolArm" }, { 6, "DredgeTool" } };
    for (const auto &c : cases) {
        EXPECT_EQ(vehicleTypeToString(static_cast<eVehicleType>(c.value)), c.text);
        EXPECT_EQ(static_cast<int32_t>(vehicleTypeFromString(QLatin1String(c.text))), c.value);
    }
    EXPECT_EQ(vehicleTypeToString(static_cast<eVehicleType>(7)), "???");
    EXPECT_EQ(vehicleTypeFromString(QStringLiteral("vessel")), eVehicleType::Unknown);
}

TEST(VehicleTest, TypeQueries)
{
    const struct
    {
        eVehicleType type;
        bool dependent;
        bool tool;
        bool dredge;
    } cases[] = {
        { eVehicleType::Unknown, false, false, false },
        { eVehicleType::Vessel, false, false, false },
        { eVehicleType::Auv, false, false, false },
        { eVehicleType::Rov, true, false, false },
        { eVehicleType::Towfish, true, false, false },
        { eVehicleType::ToolArm, true, true, false },
        { eVehicleType::DredgeTool, true, true, true },
    };
    for (const auto &c : cases) {
        Vehicle v;
        v.setType(c.type);
        EXPECT_EQ(v.isDependentVehicleType(), c.dependent) << static_cast<int>(c.type);
        EXPECT_EQ(v.isToolVehicleType(), c.tool) << static_cast<int>(c.type);
        EXPECT_EQ(v.isDredgeTool(), c.dredge) << static_cast<int>(c.type);
    }
}

TEST(VehicleTest, VehicleWithoutSystemsOrOffsetsIsDropped)
{
    const QString offsets
        = QStringLiteral("<Offsets>") + offsetText(20001, 0, 0, 0) + QStringLiteral("</Offsets>");
    const struct
    {
        QString text;
        bool read;
    } cases[] = {
        { vehicleText("Vessel", offsets, systemsWithOffsets), true },
        { vehicleText("Vessel", offsets, QString()), false },
        { vehicleText("Vessel", QStringLiteral("<Offsets/>"), systemsWithOffsets), false },
        { vehicleText("Vessel", QString(), QString()), false },
        // The "Offsets" wrapper is not needed.
        { vehicleText("Vessel", offsetText(5, 1, 1, 1), systemsWithOffsets), true },
    };
    for (const auto &c : cases) {
        Vehicle v;
        EXPECT_EQ(readFromText(v, c.text), c.read) << qPrintable(c.text);
        // Fields are read either way.
        EXPECT_EQ(v.getId(), 2);
        EXPECT_EQ(v.getName(), "Boat");
        EXPECT_EQ(v.getType(), eVehicleType::Vessel);
    }
}

TEST(VehicleTest, MissingOutlineGetsDefaultOfAtLeastMinimumSize)
{
    // Offsets within 4 x 10 x 2 m: the minimum size; beyond it: twice the
    // largest distances, rounded up.
    const struct
    {
        QString offsets;
        double first[3]; // first top vertex of the vessel outline
    } cases[] = {
        { offsetText(1, 3, 1, 0.5), { -6 * 0.83, -2 * 1.0, 0 } },
        { offsetText(1, 0, 0, 0), { -6 * 0.83, -2 * 1.0, 0 } },
        // width 6, length 16, height 3: factors 1.33, 1.5, 1.0
        { offsetText(1, 7.2, -2.6, 1.1) + offsetText(2, -8, 3, -1.5), { -6 * 1.33, -2 * 1.5, 0 } },
    };
    for (const auto &c : cases) {
        Vehicle v;
        ASSERT_TRUE(readFromText(v, vehicleText("Vessel", c.offsets, systemsWithOffsets)));
        const std::vector<ShapeLine> &lines = v.getShape().lines();
        ASSERT_EQ(lines.size(), 3u);
        const Point3D &p = lines[0].vertices.at(0);
        EXPECT_NEAR(p.x, c.first[0], 1e-9);
        EXPECT_NEAR(p.y, c.first[1], 1e-9);
        EXPECT_NEAR(p.z, c.first[2], 1e-9);
        double w = 0, l = 0, h = 0;
        v.getShape().getDimensions(w, l, h);
        EXPECT_GE(w, 4.0 - 1e-9);
        EXPECT_GE(l, 10.0 * 0.99);
        EXPECT_GE(h, 2.0 * 0.99);
        EXPECT_TRUE(v.isDefaultShape());
    }

    // An outline whose first line has no vertices counts as missing.
    Vehicle v;
    const QString emptyShape = QStringLiteral(
        "<VehicleShape><ShapeLines><ShapeLine ViewPoint=\"1\"/></ShapeLines></VehicleShape>");
    ASSERT_TRUE(readFromText(
        v, vehicleText("Rov", offsetText(1, 0, 0, 0), systemsWithOffsets, emptyShape)));
    ASSERT_EQ(v.getShape().lines().size(), 3u);
    EXPECT_NEAR(v.getShape().lines()[0].vertices.at(1).x, 0.9 * 5.0, 1e-9);
}

TEST(VehicleTest, OutlineFromFileIsKept)
{
    VehicleShape shape;
    shape.createDefaultShape(eVehicleType::Auv, 1.0, 2.0, 0.5, 100);
    const QString text
        = vehicleText("Vessel", offsetText(1, 0, 0, 0), systemsWithOffsets, writeToText(shape));
    Vehicle v;
    ASSERT_TRUE(readFromText(v, text));
    EXPECT_TRUE(v.getShape() == shape);
    EXPECT_FALSE(v.isDefaultShape());
}

TEST(VehicleTest, Model3DNeedsMode)
{
    const QString withoutMode = QStringLiteral(
        "<VehicleShape3D><FileName>x.obj</FileName><Scale X=\"2\" Y=\"2\" Z=\"2\"/>"
        "</VehicleShape3D>");
    Vehicle v;
    readFromText(v, vehicleText("Vessel", offsetText(1, 0, 0, 0), systemsWithOffsets, withoutMode));
    EXPECT_TRUE(v.getModel3D() == VehicleShape3D());

    const QString withMode
        = QStringLiteral("<VehicleShape3D><Mode>3</Mode><FileName>x.obj</FileName>"
                         "<Translate X=\"1\" Y=\"2\" Z=\"3\"/></VehicleShape3D>");
    readFromText(v, vehicleText("Vessel", offsetText(1, 0, 0, 0), systemsWithOffsets, withMode));
    EXPECT_EQ(v.getModel3D().mode, 3);
    EXPECT_EQ(v.getModel3D().fileName, "x.obj");
    EXPECT_EQ(v.getModel3D().translate.z, 3.0);
    EXPECT_EQ(v.getModel3D().scale.x, 1.0);
}

TEST(VehicleTest, SystemsAreReadAndWrittenBack)
{
    Vehicle v;
    ASSERT_TRUE(
        readFromText(v, vehicleText("Vessel", offsetText(20002, 1, 2, 3), systemsWithOffsets)));
    ASSERT_EQ(v.getSystems().size(), 1);
    const SystemBase_Ptr gps = v.getSystems().at(0);
    EXPECT_EQ(gps->getKind(), SystemKindPosition);
    EXPECT_EQ(gps->getName(), "GPS");
    EXPECT_EQ(gps->getOffsetIdSet(), std::set<int32_t>({ 20002 }));

    const QString written = writeToText(v);
    Vehicle again;
    ASSERT_TRUE(readFromText(again, written)) << qPrintable(written);
    EXPECT_TRUE(again.getSystems().equalSystemLists(v.getSystems()));
    EXPECT_TRUE(again == v);
}

TEST(VehicleTest, FindSystemTakesTheFirstVehicleThatHasIt)
{
    VehicleCollection vehicles;
    for (int v = 0; v < 2; ++v) {
        Vehicle vehicle;
        auto motion = std::make_shared<SystemMotion>();
        motion->setId(v == 0 ? 3 : 4);
        motion->setName(QStringLiteral("MRU %1").arg(v));
        vehicle.getSystems().append(motion);
        auto position = std::make_shared<SystemPositioning>();
        position->setId(5);
        position->setName(QStringLiteral("GPS %1").arg(v));
        vehicle.getSystems().append(position);
        vehicles.append(vehicle);
    }
    ASSERT_TRUE(vehicles.findSystem(4));
    EXPECT_EQ(vehicles.findSystem(4)->getName(), QStringLiteral("MRU 1"));
    EXPECT_EQ(vehicles.findSystem(5)->getName(), QStringLiteral("GPS 0"));
    EXPECT_EQ(vehicles.findSystem(9), nullptr);
    EXPECT_EQ(VehicleCollection().findSystem(3), nullptr);
}

TEST(VehicleTest, CopiesHaveTheirOwnSystems)
{
    Vehicle source;
    auto motion = std::make_shared<SystemMotion>();
    motion->setId(3);
    motion->setMisAlignment(1.5);
    source.getSystems().append(motion);

    Vehicle copy(source);
    Vehicle assigned;
    assigned = source;
    for (Vehicle *v : { &copy, &assigned }) {
        ASSERT_EQ(v->getSystems().size(), 1);
        const SystemBase_Ptr held = v->getSystems().at(0);
        EXPECT_NE(held.get(), motion.get());
        EXPECT_TRUE(held->equals(*motion));
        auto *copied = dynamic_cast<SystemMotion *>(held.get());
        ASSERT_NE(copied, nullptr);
        copied->setMisAlignment(-2.0);
        copied->setPitchCMinusO(0.25);
    }
    EXPECT_EQ(motion->getMisAlignment(), 1.5);
    EXPECT_EQ(motion->getPitchCMinusO(), 0.0);
    EXPECT_EQ(source.compare(copy), Vehicle::ChangedSystems);
}

TEST(VehicleTest, UsedOffsetsFollowKindAndEnabledFilters)
{
    Vehicle v;
    for (int32_t id : { 20001, 20002, 20003, 20004 })
        v.getOffsets().append(OffsetLocation(2, id, QStringLiteral("O"), { double(id), 0, 0 }));
    auto gps = std::make_shared<SystemPositioning>();
    gps->setOffsetId(20003);
    auto mru = std::make_shared<SystemMotion>();
    mru->setOffsetId(20001);
    mru->setEnabled(false);
    auto spare = std::make_shared<SystemPositioning>();
    // A location the vehicle does not have is left out.
    spare->setOffsetId(777);
    v.getSystems().append(gps);
    v.getSystems().append(mru);
    v.getSystems().append(spare);

    const struct
    {
        bool onlyEnabled;
        int32_t kind;
        std::vector<int32_t> ids;
    } cases[] = {
        { false, 0, { 20001, 20003 } },
        { true, 0, { 20003 } },
        { false, SystemKindMotion, { 20001 } },
        { true, SystemKindMotion, {} },
        { false, SystemKindPosition, { 20003 } },
        { false, SystemKindMultibeam, {} },
    };
    for (const auto &c : cases) {
        std::vector<int32_t> ids;
        for (const OffsetLocation &location : v.getUsedOffsets(c.onlyEnabled, c.kind))
            ids.push_back(location.getId());
        EXPECT_EQ(ids, c.ids) << c.onlyEnabled << " " << c.kind;
    }
}

TEST(VehicleTest, CopiesAreIndependent)
{
    Vehicle source;
    source.setName(QStringLiteral("A"));
    source.setSourceKey(QStringLiteral("file.xml"));
    source.getOffsets().append(OffsetLocation(0, 1, QStringLiteral("GPS"), { 1, 2, 3 }));
    Vehicle copy(source);
    EXPECT_TRUE(copy == source);
    EXPECT_EQ(copy.getSourceKey(), "file.xml");
    copy.getOffsets()[0].setLocation(9, 9, 9);
    EXPECT_EQ(source.getOffsets()[0].getForward(), 1.0);
    Vehicle assigned;
    assigned = source;
    EXPECT_TRUE(assigned == source);
    const Vehicle &itself = assigned;
    assigned = itself;
    EXPECT_TRUE(assigned == source);
}

TEST(VehicleTest, CompareMask)
{
    Vehicle base;
    base.setId(1);
    base.setName(QStringLiteral("A"));
    base.getOffsets().append(OffsetLocation(1, 1, QStringLiteral("COG"), { 0, 0, 0 }));

    Vehicle offsets = base;
    offsets.getOffsets()[0].setLocation(0, 0, 1);
    Vehicle id = base;
    id.setId(2);
    Vehicle systems = base;
    QXmlStreamReader reader(systemsWithOffsets);
    reader.readNextStartElement();
    systems.getSystems().readSystemsXml(reader);
    Vehicle shape = base;
    shape.getShape().createDefaultShape(eVehicleType::Vessel, 4, 10, 2, 100);
    Vehicle model = base;
    VehicleShape3D m;
    m.fileName = QStringLiteral("m.obj");
    model.setModel3D(m);
    Vehicle type = base;
    type.setType(eVehicleType::Rov);
    Vehicle name = base;
    name.setName(QStringLiteral("B"));
    Vehicle source = base;
    source.setSourceKey(QStringLiteral("elsewhere"));

    const struct
    {
        const Vehicle &other;
        int mask;
    } cases[] = { { base, 0 }, { offsets, 1 }, { id, 1 }, { systems, 2 }, { shape, 4 },
        { model, 4 }, { type, 8 }, { name, 8 }, { source, 0 } };
    for (const auto &c : cases)
        EXPECT_EQ(base.compare(c.other), c.mask);

    EXPECT_FALSE(name.setShape(name.getShape()));
    EXPECT_TRUE(name.setShape(shape.getShape()));
}

TEST(VehicleTest, OffsetHousekeeping)
{
    Vehicle v;
    QXmlStreamReader reader(systemsWithOffsets);
    reader.readNextStartElement();
    v.getSystems().readSystemsXml(reader);
    v.getOffsets().append(OffsetLocation(2, 20001, QStringLiteral("COG"), { 0, 0, 0 }));
    v.getOffsets().append(OffsetLocation(2, 20002, QStringLiteral("GPS"), { 1, 2, 3 }));
    v.getOffsets().append(OffsetLocation(2, 20003, QStringLiteral("Spare"), { -1, 0, 0 }));

    const OffsetLocationList used = v.getUsedOffsets(false, 0);
    ASSERT_EQ(used.size(), 1);
    EXPECT_EQ(used[0].getId(), 20002);

    v.shiftOffsets(Point3D(1, -1, 0.5));
    EXPECT_TRUE(v.getOffsets()[0].isZero());
    EXPECT_EQ(v.getOffsets()[1].getLocation().x, 2.0);
    EXPECT_EQ(v.getOffsets()[1].getLocation().y, 1.0);
    EXPECT_EQ(v.getOffsets()[1].getLocation().z, 3.5);
    EXPECT_EQ(v.getOffsets()[2].getLocation().x, 0.0);

    // The unused COG stays; the spare goes.
    EXPECT_EQ(v.removeUnusedOffsets(), 1);
    ASSERT_EQ(v.getOffsets().size(), 2);
    EXPECT_EQ(v.getOffsets()[0].getId(), 20001);
    EXPECT_EQ(v.getOffsets()[1].getId(), 20002);
    EXPECT_TRUE(v.isComplete() == false); // type still unknown
}

TEST(VehicleTest, CollectionNamesLocationsAfterTheirVehicle)
{
    Vehicle a;
    a.setId(1);
    a.setName(QStringLiteral("Boat"));
    a.getOffsets().append(OffsetLocation(1, 1, QStringLiteral("GPS"), {}));
    Vehicle b;
    b.setId(2);
    b.setName(QStringLiteral("Fish"));
    b.getOffsets().append(OffsetLocation(2, 2, QStringLiteral("Tx"), {}));
    b.getOffsets().append(OffsetLocation(2, 3, QStringLiteral("Rx"), {}));

    VehicleCollection single;
    single.append(a);
    EXPECT_EQ(single.getAllOffsetLocations()[0].getName(), "GPS");

    VehicleCollection both;
    both.append(a);
    both.append(b);
    std::vector<int32_t> owners;
    const OffsetLocationList all = both.getAllOffsetLocations(&owners);
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all[0].getName(), "Boat-GPS");
    EXPECT_EQ(all[2].getName(), "Fish-Rx");
    EXPECT_EQ(owners, std::vector<int32_t>({ 1, 2, 2 }));
}
