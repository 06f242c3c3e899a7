#include "decode/formats/Formatter.h"
#include "decode/formats/ItemKinds.h"
#include "decode/formats/Setup.h"

#include <QDateTime>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Tvl::OrvixShared;
using namespace Tvl::OrvixShared::ItFmt;
using Tvl::Data::ItemValue;
using FmtSetup = Tvl::OrvixShared::ItFmt::Setup;

namespace {

ItemValue doubleValue(qint32 itemId, qint32 unit, double x)
{
    ItemValue value;
    value.itemType = itemId;
    value.unitCode = unit;
    value.value = x;
    return value;
}

// Counts formatChanged signals.
struct ChangeCounter
{
    explicit ChangeCounter(Formatter &formatter)
    {
        QObject::connect(&formatter, &Formatter::formatChanged, [this] { ++count; });
    }
    int count = 0;
};

QString utf8(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

TEST(ItemFormatterTest, NumbersInDisplayUnits)
{
    Formatter formatter;
    // 1500 m/s sound speed; heading in degrees has no blank before the sign.
    EXPECT_EQ(formatter.toText(doubleValue(5, 200, 1500.0)), QStringLiteral("1500.00 m/s"));
    EXPECT_EQ(formatter.toText(doubleValue(3, 300, 45.0)), utf8("45.00°"));
    // Unit code 0 is not converted but gets the display unit's suffix.
    EXPECT_EQ(formatter.toText(doubleValue(5, 0, 1500.0)), QStringLiteral("1500.00 m/s"));
    // Negative values in fixed notation; percentage and seconds have their own suffix.
    EXPECT_EQ(formatter.toText(doubleValue(1, 300, -12.5)), utf8("-12.50°"));
    EXPECT_EQ(formatter.toText(doubleValue(903, 0, 12.345)), QStringLiteral("12.35%"));
    EXPECT_EQ(formatter.toText(doubleValue(31, 0, 2.0)), QStringLiteral("2.00 s"));

    FmtSetup setup;
    setup.SpeedUnit = 205;
    formatter.applySetup(setup);
    // 2 m/s is 7.2 km/h, 3.8877 knots.
    EXPECT_EQ(formatter.toText(doubleValue(705, 206, 2.0)), QStringLiteral("3.89 kn"));
    EXPECT_EQ(formatter.toText(doubleValue(705, 206, 2.0), 204), QStringLiteral("7.20 km/h"));

    setup.AddUnitSuffix = false;
    formatter.applySetup(setup);
    EXPECT_EQ(formatter.toText(doubleValue(903, 0, 12.345)), QStringLiteral("12.35"));
    EXPECT_EQ(formatter.toText(doubleValue(31, 0, 2.0)), QStringLiteral("2.00"));
}

TEST(ItemFormatterTest, DistanceInCrsUnit)
{
    Formatter formatter;
    ChangeCounter changed(formatter);
    formatter.applyCRS(Tvl::Math::CRSDef::fromProj4(QStringLiteral(
        "+proj=tmerc +lat_0=0 +lon_0=-120 +k=1 +x_0=0 +y_0=0 +ellps=GRS80 +units=us-ft")));
    EXPECT_NEAR(formatter.crsFactor(), 0.3048006096, 1e-9);
    EXPECT_EQ(formatter.crsUnitSuffix(), QStringLiteral(" us-ft"));
    EXPECT_EQ(changed.count, 1);

    FmtSetup setup;
    setup.DistanceUnit = 100;
    formatter.applySetup(setup);
    // 10 US survey feet = 3.048006096 m.
    EXPECT_EQ(formatter.toText(doubleValue(4, 50, 10.0)), QStringLiteral("3.05 m"));
    EXPECT_EQ(formatter.toText(doubleValue(4, 50, 10.0), 50), QStringLiteral("10.00 us-ft"));
    EXPECT_EQ(formatter.toText(doubleValue(700, 50, 10.0)), QStringLiteral("10.000 us-ft"));
}

TEST(ItemFormatterTest, GeographicForms)
{
    Formatter formatter;
    FmtSetup setup;
    const struct
    {
        int fmtGeo;
        qint32 itemId;
        double value;
        const char *expected;
    } cases[] = {
        { 1, 713, 52.5, "52.5000000000°" },
        { 2, 713, 52.5, "52° 30.0000000' N" },
        { 2, 714, -4.25, "004° 15.0000000' W" },
        { 2, 714, 181.0, "179° 00.0000000' W" },
        { 2, 713, 52.999999999333, "53° 00.0000000' N" },
        { 3, 713, -33.5, "33° 30' 00.000000\" S" },
        { 4, 713, 52.5, "52.5000" },
        { 0, 713, 52.5, "" },
        { 2, 13, 4.25, "004° 15.0000000' E" },
    };
    for (const auto &c : cases) {
        setup.FmtGeo = c.fmtGeo;
        formatter.applySetup(setup);
        EXPECT_EQ(formatter.toText(doubleValue(c.itemId, 300, c.value)), utf8(c.expected))
            << c.fmtGeo << " " << c.value;
    }
}

TEST(ItemFormatterTest, DatesTimesTextsAndIntegers)
{
    Formatter formatter;
    FmtSetup setup;
    setup.DateFormat = QStringLiteral("dd-MM-yyyy");
    formatter.applySetup(setup);
    const QDateTime dateTime(QDate(2021, 3, 17), QTime(13, 5, 7, 250), Qt::UTC);

    ItemValue date = doubleValue(509, 0, 0.0);
    date.value = dateTime;
    EXPECT_EQ(formatter.toText(date), QStringLiteral("17-03-2021"));
    setup.DateFormat.clear();
    formatter.applySetup(setup);
    EXPECT_EQ(formatter.toText(date), QLocale::system().toString(dateTime, QLocale::ShortFormat));

    ItemValue time = date;
    time.itemType = 508;
    EXPECT_EQ(formatter.toText(time), QStringLiteral("13:05:07.250"));

    const ItemValue text(QByteArray(), 712, 0, QStringLiteral("RTK"));
    EXPECT_EQ(formatter.toText(text), QStringLiteral("RTK"));
    const ItemValue integer(QByteArray(), 16, 0, 4);
    EXPECT_EQ(formatter.toText(integer), QStringLiteral("4"));
    // An item without a value type gives its suffix alone.
    EXPECT_TRUE(formatter.toText(doubleValue(20, 0, 1.0)).isEmpty());
}

TEST(ItemFormatterTest, SetupComparesAndStores)
{
    FmtSetup a;
    FmtSetup b;
    b.angleUnit = 301;
    EXPECT_TRUE(a == b);
    Formatter formatter;
    ChangeCounter changed(formatter);
    formatter.applySetup(b);
    EXPECT_EQ(changed.count, 0);
    b.DateFormat = QStringLiteral("yyyy");
    formatter.applySetup(b);
    EXPECT_EQ(changed.count, 1);

    QVariantMap map = b.toSettingsMap(QStringLiteral("P_"));
    EXPECT_EQ(map.size(), 12);
    EXPECT_TRUE(map.contains(QStringLiteral("P_DecimalSeperator")));
    EXPECT_TRUE(map.contains(QStringLiteral("P_ThousandsSeperator")));
    FmtSetup read;
    EXPECT_TRUE(read.fromSettingsMap(map, QStringLiteral("P_")));
    EXPECT_EQ(read, b);

    map.remove(QStringLiteral("P_FmtProjectedPosPrecision"));
    map.remove(QStringLiteral("P_SpeedOfSoundUnit"));
    EXPECT_TRUE(read.fromSettingsMap(map, QStringLiteral("P_")));
    EXPECT_EQ(read.FmtProjectedPosPrecision, 0);
    EXPECT_EQ(read.SpeedOfSoundUnit, 206);

    map.remove(QStringLiteral("P_AddUnitSuffix"));
    read.FmtGeo = 3;
    EXPECT_FALSE(read.fromSettingsMap(map, QStringLiteral("P_")));
    EXPECT_EQ(read, FmtSetup());
}

TEST(ItemFormatterTest, SetupSurvivesSettingsFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    FmtSetup written;
    written.AddUnitSuffix = false;
    written.FmtGeo = 3;
    written.TimeFormat = QStringLiteral("hh:mm");
    {
        QSettings settings(folder.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
        written.save(settings, QStringLiteral("ItemFormatting"));
    }
    QSettings settings(folder.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    FmtSetup read;
    EXPECT_TRUE(read.load(settings, QStringLiteral("ItemFormatting")));
    EXPECT_EQ(read, written);
    EXPECT_FALSE(read.load(settings, QStringLiteral("Other")));
}

TEST(ItemFormatterTest, ItemTables)
{
    EXPECT_EQ(quantityKindOfItem(13, 300), 2);
    EXPECT_EQ(quantityKindOfItem(13, 100), 4);
    EXPECT_EQ(quantityKindOfItem(14, 300), 3);
    EXPECT_EQ(quantityKindOfItem(1606, 0), 4);
    EXPECT_EQ(quantityKindOfItem(1117, 0), 10);
    EXPECT_EQ(quantityKindOfItem(38, 0), 0);
    EXPECT_EQ(ItFmt::valueTypeOfItem(16), 2);
    EXPECT_EQ(ItFmt::valueTypeOfItem(15), 6);
    EXPECT_EQ(ItFmt::valueTypeOfItem(101), 10);
    EXPECT_EQ(ItFmt::valueTypeOfItem(1016), 14);
    EXPECT_EQ(ItFmt::valueTypeOfItem(1017), 15);
    EXPECT_EQ(ItFmt::valueTypeOfItem(20), 0);
    EXPECT_EQ(ItFmt::valueTypeOfItem(38), 0);
}
