/*
 * Tests reading and writing marks as text lines in a configurable format. A FormatDef lists the
 * fields with item number, data type, pattern and offset; GeoLocLineCodec applies it to one line,
 * while GeoLocASCIIImport and GeoLocASCIIExport handle whole files with the same kind of
 * definition. The helpers build such formats, and the cases check how lines are split, which of
 * them make a mark, how names, ids and times are filled in, and what bytes end up in the file.
 */
#include "planning/geolocators/GeoLocASCIIExport.h"
#include "planning/geolocators/GeoLocASCIIImport.h"
#include "planning/geolocators/GeoLocCollection.h"
#include "planning/geolocators/GeoLocLineCodec.h"

#include "math/Point3D.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Tvl::Decode::Fmt::FieldDef;
using Tvl::Decode::Fmt::FormatDef;
using Tvl::GL::GeoLocASCIIExport;
using Tvl::GL::GeoLocASCIIImport;
using Tvl::GL::GeoLocator;
using Tvl::GL::GeoLocCollection;
using Tvl::GL::GeoLocLineCodec;
using Tvl::Math::Point3D;

namespace {

constexpr int32_t integerType = 2;
constexpr int32_t doubleType = 6;
constexpr int32_t textType = 10;
constexpr int32_t dateType = 14;
constexpr int32_t timeType = 15;

// cmo is a shift, in seconds for a time field: taken off when the time is read and added again
// when it is written.
FieldDef field(int32_t item, int32_t dataType, const QString &pattern, double cmo = 0.0)
{
    FieldDef f;
    f.FieldType = item;
    f.DataType = dataType;
    f.FormatString = pattern;
    f.CmO = cmo;
    return f;
}

FormatDef format(const QString &separator, const QList<FieldDef> &fields)
{
    FormatDef def;
    def.Separator = separator;
    def.fields = fields;
    return def;
}

// 603, 604 and 605 fill x, y and z of the vertex and 102 the description.
FormatDef xyzName(const QString &separator = QStringLiteral(" "))
{
    return format(separator,
        {field(603, doubleType, "%.2f"), field(604, doubleType, "%.2f"),
            field(605, doubleType, "%.2f"), field(102, textType, "%s")});
}

// Forward adds a fixed shift; inverse takes it off again.
class ShiftTransform : public Tvl::Math::IGeoTransform
{
public:
    std::unique_ptr<IGeoTransform> clone() const override
    {
        // The copy counts by itself, so a test sees the calls made on the object it passed, not
        // those on a clone.
        return std::make_unique<ShiftTransform>(*this);
    }
    double gridConvergence(const Point3D *, bool) override { return 0.0; }
    void scaleFactors(double &x, double &y, const Point3D *) override { x = y = 1.0; }
    double scaleFactor(const Point3D *) override { return 1.0; }
    double linearUnits() const override { return 1.0; }
    bool transform(Point3D &p) override
    {
        ++forwardCalls;
        p.x += 500000.0;
        p.y += 6000000.0;
        return true;
    }
    bool inverseTransform(Point3D &p) override
    {
        ++inverseCalls;
        p.x -= 500000.0;
        p.y -= 6000000.0;
        return true;
    }
    int forwardCalls = 0;
    int inverseCalls = 0;
};

class GeoLocASCIITest : public ::testing::Test
{
protected:
    // EXPECT rather than ASSERT, as the function returns a value; the file is closed on return,
    // before a test reads it.
    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    QByteArray contents(const QString &path)
    {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(GeoLocASCIITest, LinesNeedAPartPerFieldAndSurplusIsIgnored)
{
    GeoLocLineCodec codec;
    codec.setFormat(xyzName());
    GeoLocator few;
    // Three parts for four fields: the line is refused even though the coordinates are there.
    EXPECT_FALSE(codec.decodeLine(QStringLiteral("1 2 3"), few));
    GeoLocator more;
    ASSERT_TRUE(codec.decodeLine(QStringLiteral("1 2 3 Rock extra parts"), more));
    EXPECT_EQ(more.description(), QStringLiteral("Rock"));
    ASSERT_EQ(more.shape().count(), 1u);
    EXPECT_EQ(more.shape().at(0).x, 1.0);
    EXPECT_EQ(more.shape().at(0).y, 2.0);
    EXPECT_EQ(more.shape().at(0).z, 3.0);
}

TEST_F(GeoLocASCIITest, RepeatedSeparatorsGiveEmptyPartsOnlyForCommas)
{
    GeoLocLineCodec blanks;
    blanks.setFormat(xyzName());
    GeoLocator a;
    // Runs of blanks count as one separator; with commas the same line would have empty parts.
    ASSERT_TRUE(blanks.decodeLine(QStringLiteral("1  2   3 Rock"), a));
    EXPECT_EQ(a.shape().at(0).z, 3.0);
    EXPECT_EQ(a.description(), QStringLiteral("Rock"));

    GeoLocLineCodec commas;
    commas.setFormat(xyzName(QStringLiteral(",")));
    GeoLocator b;
    ASSERT_TRUE(commas.decodeLine(QStringLiteral("1,,3,Rock"), b));
    // The empty part is the northing under "%": it fails and stores its offset, 0.
    EXPECT_EQ(b.shape().at(0).y, 0.0);
    EXPECT_EQ(b.shape().at(0).z, 3.0);

    FormatDef several = xyzName(QStringLiteral(";"));
    // Both characters split, so 1;2-3;Rock gives the four parts 1, 2, 3 and Rock.
    several.Separator2Used = true;
    several.Separator2 = QStringLiteral("-");
    GeoLocLineCodec classes;
    classes.setFormat(several);
    GeoLocator c;
    ASSERT_TRUE(classes.decodeLine(QStringLiteral("1;2-3;Rock"), c));
    EXPECT_EQ(c.shape().at(0).y, 2.0);
}

TEST_F(GeoLocASCIITest, WhichLinesMakeAGeoLocator)
{
    struct Case
    {
        FormatDef format;
        QString line;
        bool made;
    };
    // A description makes no mark by itself, nor next to coordinates that do not read; a meta
    // value or a single coordinate that reads is enough.
    const Case cases[] = {
        {xyzName(), QStringLiteral("a b c Rock"), false},
        {format(" ", {field(102, textType, "%s")}), QStringLiteral("Rock"), false},
        {format(" ", {field(1503, textType, "%s")}), QStringLiteral("steel"), true},
        // A coordinate pattern always reads, a header line too.
        {format(" ", {field(603, doubleType, "ddmm.mmmmmmmm")}), QStringLiteral("Easting"), true},
        {format(" ", {field(603, doubleType, "%.2f")}), QStringLiteral("Easting"), false},
    };
    for (const Case &c : cases) {
        GeoLocLineCodec codec;
        codec.setFormat(c.format);
        GeoLocator locator;
        EXPECT_EQ(codec.decodeLine(c.line, locator), c.made) << c.line.toStdString();
    }
    GeoLocLineCodec codec;
    codec.setFormat(format(" ", {field(1503, textType, "%s")}));
    GeoLocator meta;
    codec.decodeLine(QStringLiteral("steel"), meta);
    // Field 1503 is meta value 2, counted from 0.
    EXPECT_EQ(meta.metaValue(2).toString(), QStringLiteral("steel"));
}

TEST_F(GeoLocASCIITest, ImportNamesUnnamedOnesByTheirPosition)
{
    const QString path = file(QStringLiteral("in.txt"),
        "1 2 3\n\n10 20 30 Wreck\nbad line\n4 5 6\n");
    GeoLocCollection target;
    GeoLocator old(QStringLiteral("Old"), 0, Point3D(0, 0, 0));
    // An id already in the list: the imported marks go on from 8.
    old.setId(7);
    target.add(old);
    const FormatDef def = format(" ",
        {field(603, doubleType, "%.2f"), field(604, doubleType, "%.2f"),
            field(605, doubleType, "%.2f")});
    GeoLocASCIIImport import(target, def);
    ASSERT_TRUE(import.read(path));
    // "bad line" has too few parts; the surplus name of the third line is ignored.
    ASSERT_EQ(target.count(), 4);
    // The number counts marks made, not lines or marks already there: 4 5 6 stands on the fifth
    // line and becomes Point3.
    EXPECT_EQ(target.items()[1].description(), QStringLiteral("Point1"));
    EXPECT_EQ(target.items()[2].description(), QStringLiteral("Point2"));
    EXPECT_EQ(target.items()[3].description(), QStringLiteral("Point3"));
    EXPECT_EQ(target.items()[1].id(), 8);
    EXPECT_EQ(target.items()[3].id(), 10);
    EXPECT_EQ(target.items()[3].sourceKind(), 3);
    EXPECT_EQ(target.items()[3].shape().at(0).y, 5.0);

    // With names, the count still runs on.
    GeoLocCollection named;
    GeoLocASCIIImport withNames(named, xyzName(QStringLiteral(",")));
    ASSERT_TRUE(withNames.read(file(QStringLiteral("n.txt"), "1,2,3,A\n4,5,6,\n")));
    ASSERT_EQ(named.count(), 2);
    EXPECT_EQ(named.items()[0].description(), QStringLiteral("A"));
    EXPECT_EQ(named.items()[1].description(), QStringLiteral("Point2"));

    GeoLocCollection none;
    GeoLocASCIIImport missing(none, xyzName());
    EXPECT_FALSE(missing.read(dir.filePath(QStringLiteral("missing.txt"))));
}

TEST_F(GeoLocASCIITest, TimeShiftIsTakenOffOnImportAndPutBackOnExport)
{
    // The time field has a shift of 60 seconds: 12:00:00 is stored as 11:59:00 and leaves as
    // 12:00:00 again.
    const FormatDef def = format(",",
        {field(102, textType, "%s"), field(509, dateType, "yyyy-MM-dd"),
            field(508, timeType, "HH:mm:ss", 60.0)});
    GeoLocCollection collection;
    GeoLocASCIIImport import(collection, def);
    ASSERT_TRUE(import.read(file(QStringLiteral("t.txt"), "Buoy,2024-03-01,12:00:00\r\n")));
    ASSERT_EQ(collection.count(), 1);
    EXPECT_EQ(collection.items()[0].time(),
        QDateTime(QDate(2024, 3, 1), QTime(11, 59, 0), Qt::UTC));

    const QString out = dir.filePath(QStringLiteral("out.txt"));
    GeoLocASCIIExport exporter(collection, def);
    ASSERT_TRUE(exporter.write(out));
    EXPECT_EQ(contents(out), QByteArray("Buoy,2024-03-01,12:00:00\r\n"));
}

TEST_F(GeoLocASCIITest, TimeWithoutDateBecomesTheImportTime)
{
    // The meta value makes the line a mark without coordinates; the time has no date to go with
    // and gives way to the time of import.
    const FormatDef def = format(" ", {field(1501, textType, "%s"), field(508, timeType, "HH:mm:ss")});
    GeoLocCollection collection;
    GeoLocASCIIImport import(collection, def);
    // A second of slack, so that a stored time cut to whole seconds still passes.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    ASSERT_TRUE(import.read(file(QStringLiteral("t.txt"), "x 12:00:00\n")));
    ASSERT_EQ(collection.count(), 1);
    EXPECT_GE(collection.items()[0].time(), before);
}

TEST_F(GeoLocASCIITest, ExportWritesHeaderItemsAndCrLfForAnEmptyTerminator)
{
    // Field 101 comes out as its pattern, const, and 700 as its offset, 2.5.
    FormatDef def = format(";",
        {field(102, textType, "%s"), field(613, doubleType, "%.1f"), field(614, doubleType, "%.1f"),
            field(1500, integerType, "%.0f"), field(1502, textType, "%s"),
            field(101, textType, "const"), field(700, doubleType, "%.1f", 2.5)});
    def.Terminator.clear();
    def.headerLines = QStringList {QStringLiteral("Name;MP;DX")};
    GeoLocCollection collection;
    // The name holds the separator, which is written as an underscore; otherwise it would read
    // back as two fields.
    GeoLocator locator(QStringLiteral("a;b"), 0, Point3D(1, 2, 3));
    // 120.25 is exact in binary, so one decimal rounds the tie to the even digit: 120.2.
    locator.setMeanMp(120.25);
    locator.setMeanDeltaX(-3.5);
    locator.setType(4);
    locator.setMetaValue(1, QStringLiteral("wood"));
    collection.add(locator);
    const QString out = dir.filePath(QStringLiteral("out.txt"));
    GeoLocASCIIExport exporter(collection, def);
    ASSERT_TRUE(exporter.write(out));
    EXPECT_EQ(contents(out), QByteArray("Name;MP;DX\r\na_b;120.2;-3.5;4;wood;const;2.5\r\n"));

    GeoLocCollection empty;
    GeoLocASCIIExport headerOnly(empty, def);
    // Written over the earlier file: nothing of its records may remain after the header.
    ASSERT_TRUE(headerOnly.write(out));
    EXPECT_EQ(contents(out), QByteArray("Name;MP;DX\r\n"));
}

TEST_F(GeoLocASCIITest, WriteErrorsAreReported)
{
    GeoLocCollection collection;
    collection.add(GeoLocator(QStringLiteral("A"), 0, Point3D(1, 2, 3)));
    GeoLocASCIIExport exporter(collection, xyzName());
    EXPECT_FALSE(exporter.write(dir.filePath(QStringLiteral("no/such/folder/out.txt"))));
    // Opening this Linux device works and writing to it fails for lack of space, so the error
    // shows up no earlier than the write or flush.
    if (QFile::exists(QStringLiteral("/dev/full"))) {
        EXPECT_FALSE(exporter.write(QStringLiteral("/dev/full")));
    }
}

TEST_F(GeoLocASCIITest, Wgs84FieldsGoThroughTheTransformOncePerLine)
{
    FormatDef def = format(" ",
        {field(603, doubleType, "%.3f"), field(604, doubleType, "%.3f"), field(102, textType, "%s")});
    // Option 2 marks a field as WGS84, which sends the coordinates through the transform.
    def.fields[0].FieldOption = 2;
    def.fields[1].FieldOption = 2;
    auto transform = std::make_shared<ShiftTransform>();
    GeoLocLineCodec codec;
    codec.setFormat(def);
    codec.setGeoTransform(transform);
    GeoLocator in;
    // x and y are both WGS84 but shift together in one call: 7.5 becomes 500007.5. A call per
    // field would count 2 and could shift twice.
    ASSERT_TRUE(codec.decodeLine(QStringLiteral("7.5 58.25 Pier"), in));
    EXPECT_EQ(in.shape().at(0).x, 500007.5);
    EXPECT_EQ(in.shape().at(0).y, 6000058.25);
    EXPECT_EQ(transform->forwardCalls, 1);

    // The inverse takes the shift off again, so the text comes out with the values read, padded to
    // three decimals.
    EXPECT_EQ(codec.encodeLine(in), QByteArray("7.500 58.250 Pier\r\n"));
    EXPECT_EQ(transform->inverseCalls, 1);
}
