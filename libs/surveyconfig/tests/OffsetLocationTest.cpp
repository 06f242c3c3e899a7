/*
 * Checks the named mounting point of a vehicle, given as forward, starboard and down distances,
 * and the functions that work on lists of them. The record tests cover equality, the display text
 * and the XML form, where distances are rounded to three decimals. The list tests cover how ids
 * are given out, how entries are found by id or by exact position, and how extremes and extents
 * are derived. Down is positive, so the highest point is the one with the smallest value.
 * Functions that find or add an entry return a pointer into the list.
 */
#include "surveyconfig/OffsetLocation.h"

#include <gtest/gtest.h>

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <limits>

using namespace Tvl::SurveyConfig;
using Tvl::Math::Point3D;

namespace {

QString writeOffset(const OffsetLocation &location)
{
    QString xml;
    QXmlStreamWriter writer(&xml);
    location.writeXml(writer);
    return xml;
}

// Returns false both when no "Offset" element is found and when readXml fails. The record is
// passed in so that a test can see which old values survive.
bool readOffset(const QString &xml, OffsetLocation &location)
{
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("Offset"))
            return location.readXml(reader);
    }
    return false;
}

// Builds a list whose entries differ in depth and id alone, with ids counted from 1 in the order
// given.
OffsetLocationList listAt(const QList<double> &downs)
{
    OffsetLocationList list;
    int id = 1;
    for (double down : downs)
        list.append(OffsetLocation(1, id++, "L", Point3D(0, 0, down)));
    return list;
}

} // namespace

TEST(OffsetLocationTest, RecordBasics)
{
    OffsetLocation location;
    EXPECT_EQ(location.getItemType(), 1);
    EXPECT_EQ(location.getTypeName(), "OffsetLocation");
    EXPECT_TRUE(location.isZero());
    EXPECT_FALSE(location.isNonDefault());
    EXPECT_TRUE(location.isEnabled());

    location.setLocation(1.0, -2.0, 3.0);
    EXPECT_EQ(location.getForward(), 1.0);
    EXPECT_EQ(location.getStarboard(), -2.0);
    EXPECT_EQ(location.getDown(), 3.0);
    EXPECT_FALSE(location.isZero());
    EXPECT_TRUE(location.isNonDefault());
    const Point3D value = location.getLocation();
    EXPECT_EQ(value.x, 1.0);
    EXPECT_EQ(value.y, -2.0);
    EXPECT_EQ(value.z, 3.0);

    // Negative zero equals zero in floating point, so a sign left over from a calculation does not
    // make the location non-zero.
    location.setLocation(Point3D(0.0, -0.0, 0.0));
    EXPECT_TRUE(location.isZero());

    OffsetLocation named(2, 20001, "GPS", Point3D(1, 6, -10));
    named.reset();
    EXPECT_TRUE(named.equals(OffsetLocation()));
}

TEST(OffsetLocationTest, EqualityLeavesOutTheEnabledState)
{
    const OffsetLocation a(2, 20001, "GPS", Point3D(1, 6, -10));
    OffsetLocation b = a;
    b.setEnabled(false);
    EXPECT_TRUE(a.equals(b));
    EXPECT_EQ(a, b);
    OffsetLocation c = a;
    c.setVehicleId(3);
    EXPECT_NE(a, c);
    c = a;
    c.setName("gps");
    EXPECT_NE(a, c);
    c = a;
    c.setId(20002);
    EXPECT_NE(a, c);
    c = a;
    // Positions are compared without a tolerance: a tenth of a millimetre, if the unit is metres,
    // already makes a difference.
    c.setLocation(1, 6, -10.0001);
    EXPECT_NE(a, c);
    OffsetLocation disabledDefault;
    disabledDefault.setEnabled(false);
    // The enabled state does not count as a difference from the default, just as it does not count
    // in equality.
    EXPECT_FALSE(disabledDefault.isNonDefault());
}

TEST(OffsetLocationTest, DisplayText)
{
    // The text puts starboard before forward, although the point holds forward first, and shows
    // down with its sign turned: -10 becomes "Up:10.00". The argument is the number of decimals.
    EXPECT_EQ(OffsetLocation(1, 1, "GPS", Point3D(1, 6, -10)).toDisplayString(2),
        "GPS [Stbd:6.00 Fwd:1.00 Up:10.00]");
    EXPECT_EQ(OffsetLocation(1, 1, "COG", Point3D(2.24, -1, 0.5)).toDisplayString(1),
        "COG [Stbd:-1.0 Fwd:2.2 Up:-0.5]");
    // Turning the sign of a zero must not show up as "-0".
    EXPECT_EQ(OffsetLocation(1, 1, "Ref", Point3D(0, 0, 0)).toDisplayString(0),
        "Ref [Stbd:0 Fwd:0 Up:0]");
}

TEST(OffsetLocationTest, XmlReadsBackToThreeDecimals)
{
    const OffsetLocation location(3, 30002, "Mru \"aft\" <1>", Point3D(1.23456, -0.5, 12.3454));
    const QString xml = writeOffset(location);
    // Distances are rounded to three decimals: 1.23456 becomes 1.235 and 12.3454 becomes 12.345.
    // Quotes and angle brackets in the name are escaped.
    EXPECT_EQ(xml,
        "<Offset ID=\"30002\" Name=\"Mru &quot;aft&quot; &lt;1&gt;\">"
        "<VehicleID>3</VehicleID>"
        "<Location Forward=\"1.235\" Starboard=\"-0.500\" Down=\"12.345\"/></Offset>");
    OffsetLocation back;
    ASSERT_TRUE(readOffset("<Vehicle><Offsets>" + xml + "</Offsets></Vehicle>", back));
    EXPECT_EQ(back.getForward(), 1.235);
    EXPECT_EQ(back.getDown(), 12.345);
    // The original has more decimals than the file, so the record read back is compared with the
    // rounded values.
    EXPECT_EQ(back, OffsetLocation(3, 30002, location.getName(), Point3D(1.235, -0.5, 12.345)));
}

TEST(OffsetLocationTest, ReadingKeepsFieldsOfMissingElements)
{
    OffsetLocation location(4, 40001, "Old", Point3D(1, 2, 3));
    // The vehicle id is found although it sits inside an unknown element. A missing Name attribute
    // empties the name, while the missing Location element leaves the old distances in place.
    ASSERT_TRUE(
        readOffset("<Offset ID=\"7\"><Other><VehicleID>9</VehicleID></Other></Offset>", location));
    EXPECT_EQ(location.getId(), 7);
    EXPECT_TRUE(location.getName().isEmpty());
    EXPECT_EQ(location.getVehicleId(), 9);
    EXPECT_EQ(location.getForward(), 1.0);

    // Once a Location element is present, it sets all three distances: the unreadable Forward and
    // the missing Starboard both become 0 instead of keeping 1 and 2. The missing ID attribute
    // likewise gives id 0.
    ASSERT_TRUE(readOffset("<Offset><Location Forward=\"x\" Down=\"2.5\"/></Offset>", location));
    EXPECT_EQ(location.getId(), 0);
    EXPECT_EQ(location.getVehicleId(), 9);
    EXPECT_EQ(location.getForward(), 0.0);
    EXPECT_EQ(location.getStarboard(), 0.0);
    EXPECT_EQ(location.getDown(), 2.5);

    OffsetLocation untouched(4, 40001, "Old", Point3D(1, 2, 3));
    QXmlStreamReader reader("<Location/>");
    // Two steps bring the reader to the start element, which has the wrong name, so the record
    // must stay untouched.
    reader.readNext();
    reader.readNext();
    EXPECT_FALSE(untouched.readXml(reader));
    EXPECT_EQ(untouched, OffsetLocation(4, 40001, "Old", Point3D(1, 2, 3)));
}

TEST(OffsetLocationTest, AddingNumbersAndOverwrites)
{
    OffsetLocationList list;
    OffsetLocation *first = addOffsetLocation(list, 3, 0, "A", 1, 0, 0);
    // Id 0 asks for a new number. The first in an empty list is vehicle id × 10000 + 1, here
    // 30001, and the next one is the highest id plus one.
    EXPECT_EQ(first->getId(), 30001);
    EXPECT_EQ(first->getVehicleId(), 3);
    EXPECT_EQ(addOffsetLocation(list, 3, 0, "B", Point3D(2, 0, 0))->getId(), 30002);
    // An id that is already in the list overwrites that entry in place, so the list does not grow.
    OffsetLocation *over = addOffsetLocation(list, 3, 30001, "C", 5, 5, 5);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(over, &list[0]);
    EXPECT_EQ(list.at(0).getName(), "C");
    EXPECT_EQ(list.at(0).getForward(), 5.0);

    OffsetLocation given(3, -4, "D", Point3D(0, 1, 0));
    // A negative id is treated like 0: the entry gets the next number, 30003, and -4 is not kept.
    EXPECT_EQ(addOffsetLocation(list, given)->getId(), 30003);

    OffsetLocationList negative { OffsetLocation(2, -5, "N", Point3D()) };
    // The highest id counts as 0 when the list holds just negative ids, so numbering starts afresh
    // from the vehicle id.
    EXPECT_EQ(addOffsetLocation(negative, 2, 0, "X", 0, 0, 0)->getId(), 20001);
    EXPECT_EQ(getMaxOffsetId(negative), 20001);
    EXPECT_EQ(getMaxOffsetId(OffsetLocationList { OffsetLocation(2, -5, "N", Point3D()) }), 0);
    EXPECT_EQ(getMaxOffsetId(OffsetLocationList()), 0);
}

TEST(OffsetLocationTest, IdsOutsideTheIntegerRangeAreNotComputed)
{
    // Vehicle id × 10000 + 1 and the largest id + 1 would overflow.
    OffsetLocationList list;
    // 300000 × 10000 + 1 is 3000000001, above the largest 32-bit value of 2147483647, so numbering
    // falls back to 1.
    EXPECT_EQ(addOffsetLocation(list, 300000, 0, "A", 0, 0, 0)->getId(), 1);
    OffsetLocationList full { OffsetLocation(
                                  1, std::numeric_limits<int32_t>::max(), "M", Point3D()),
        OffsetLocation(1, 1, "One", Point3D()) };
    // The highest id is already the largest possible value. Id 1 is taken as well, so the new
    // entry gets 2.
    EXPECT_EQ(addOffsetLocation(full, 1, 0, "B", 0, 0, 0)->getId(), 2);
}

TEST(OffsetLocationTest, FindRemoveAndFindOrAdd)
{
    OffsetLocationList list { OffsetLocation(1, 10001, "Zero", Point3D(0.0, -0.0, 0.0)),
        OffsetLocation(1, 10002, "Gps", Point3D(1, 2, -3)),
        OffsetLocation(1, 10002, "Twin", Point3D(4, 4, 4)) };
    // Two entries share id 10002, and the search returns the first of them.
    EXPECT_EQ(findOffsetLocation(list, 10002)->getName(), "Gps");
    EXPECT_EQ(findOffsetLocation(list, 5), nullptr);
    EXPECT_EQ(findOffsetLocationAt(list, 0, 0, 0), &list[0]);
    // Positions must match exactly. The negative zero in the list still matches 0 in the line
    // above.
    EXPECT_EQ(findOffsetLocationAt(list, 0, 0, 0.0001), nullptr);
    const OffsetLocationList &constList = list;
    EXPECT_EQ(findOffsetLocationAt(constList, Point3D(1, 2, -3))->getId(), 10002);
    EXPECT_EQ(findOffsetLocationAtConst(constList, Point3D(0, 0, 0))->getName(), "Zero");

    // The position is already present, so the existing entry comes back with its own name and the
    // "New" text is not used.
    OffsetLocation *found = findOrAddOffsetLocation(list, 1, 2, -3, "New", 1);
    EXPECT_EQ(found->getName(), "Gps");
    EXPECT_EQ(list.size(), 3);
    OffsetLocation *added = findOrAddOffsetLocation(list, 7, 7, 7, "New", 1);
    EXPECT_EQ(added->getId(), 10003);
    EXPECT_EQ(list.size(), 4);

    EXPECT_FALSE(removeOffsetLocation(list, 42));
    EXPECT_EQ(list.size(), 4);
    // Removal takes out just the first entry with this id. Its twin moves up to index 1.
    EXPECT_TRUE(removeOffsetLocation(list, 10002));
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list.at(1).getName(), "Twin");
}

TEST(OffsetLocationTest, HighestAndLowest)
{
    OffsetLocationList list = listAt({ 1, -2, -2 });
    // The smallest down value is the highest point. Of the two entries at -2 the first one wins,
    // and the same rule holds for ties in both searches below.
    EXPECT_EQ(findHighestOffsetLocation(list), &list[1]);
    EXPECT_EQ(findLowestOffsetLocation(list), &list[0]);
    const OffsetLocationList same = listAt({ 5, 5 });
    EXPECT_EQ(findHighestOffsetLocation(same), &same[0]);
    EXPECT_EQ(findLowestOffsetLocation(same), &same[0]);
    EXPECT_EQ(findHighestOffsetLocation(OffsetLocationList()), nullptr);
    EXPECT_EQ(findLowestOffsetLocation(OffsetLocationList()), nullptr);
}

TEST(OffsetLocationTest, Extents)
{
    // Each extent is twice the largest distance from the origin on its axis, whichever side it
    // lies on: starboard 6 gives width 12, forward -3 gives length 6 and down -10 gives height 20.
    // Small extents come out as 1, though twice 0.3 is just 0.6, and an empty list gives 0.
    const struct
    {
        OffsetLocationList list;
        double width, length, height;
    } cases[] = {
        { { OffsetLocation(1, 1, "A", Point3D(1, 6, -10)),
              OffsetLocation(1, 2, "B", Point3D(-3, -2, 1.2)) },
            12, 6, 20 },
        { { OffsetLocation(1, 1, "A", Point3D(0.2, 0.1, 0.3)) }, 1, 1, 1 },
        { {}, 0, 0, 0 },
    };
    for (const auto &c : cases) {
        // Starting at -1 shows that the function writes all three results even for an empty list.
        double width = -1, length = -1, height = -1;
        getMaxOffsetDistances(c.list, width, length, height);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(length, c.length);
        EXPECT_EQ(height, c.height);
    }
}
