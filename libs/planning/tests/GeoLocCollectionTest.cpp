/*
 * Tests the list of marks and its file. The first cases cover what the list does in memory:
 * numbering and naming on add(), selection, visibility, removal by position or id, and the single
 * flag that compare() returns. The later ones go through records and files: the column layouts of
 * versions 0 to 2, round trips, times in UTC, and the stricter readFileForUpdate(), which refuses
 * what could not be written back without loss. The last case puts a disk error into a file of
 * marks and one of planned lines.
 */
#include "planning/geolocators/GeoLocCollection.h"
#include "planning/geolocators/GeoLocatorRecord.h"
#include "planning/lines/PlannedLineList.h"
#include "testing/UnreadableBlock.h"

#include "testing/TestLines.h"
#include "util/areas/TvlGeometryCollection.h"
#include "util/tests/ScopedTimeZone.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using Tvl::GL::GeoLocator;
using Tvl::GL::GeoLocCollection;
using Tvl::Math::Point3D;
using Tvl::Testing::lineOf;

namespace {

// The point follows from the id given, (id, 2 * id, -id), so B with id 2 lies at (2, 4, -2). With
// id 0 it lies at the origin, and add() gives the number later.
GeoLocator named(const QString &description, int32_t id = 0)
{
    GeoLocator item(description, 2, Point3D(id, 2 * id, -id));
    item.setId(id);
    return item;
}

// Goes through add(), so an id of 0 is numbered and an empty name filled in, as for marks added
// one by one.
GeoLocCollection collectionOf(std::initializer_list<GeoLocator> items)
{
    GeoLocCollection collection;
    for (const GeoLocator &item : items)
        collection.add(item);
    return collection;
}

// A failed ASSERT leaves this function, not the calling test, which then goes on without the text.
void writeText(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Whole seconds in UTC, as a record's time has no smaller unit and names no zone.
const QDateTime noon(QDate(2024, 5, 1), QTime(12, 0, 0), Qt::UTC);

} // namespace

TEST(GeoLocCollectionTest, IdsAndNames)
{
    GeoLocCollection collection = collectionOf({ named("A", 3), named("B", 9) });
    // One more than the largest id, 9, not the first gap.
    EXPECT_EQ(collection.add(named("C")), 10);
    EXPECT_EQ(GeoLocCollection().add(named("D")), 1);

    // The prefix comes from the last mark, gl, and case is ignored when looking for a free number:
    // gl1 and GL2 are taken, so gl3.
    const GeoLocCollection cases = collectionOf({ named("GL2", 1), named("gl1", 2) });
    GeoLocCollection unnamed = cases;
    unnamed.add(named(""));
    EXPECT_EQ(unnamed.items().back().description(), QString("gl3"));
    EXPECT_EQ(GeoLocCollection().nextFreeName(), QString("GL1"));
    // The number of the last name is dropped and the search starts at 1, so GL7 leads to GL1,
    // while Wreck without one becomes Wreck1.
    EXPECT_EQ(collectionOf({ named("GL7", 1) }).nextFreeName(), QString("GL1"));
    EXPECT_EQ(collectionOf({ named("Wreck", 1) }).nextFreeName(), QString("Wreck1"));
    GeoLocator blank = named("", 5);
    GeoLocCollection withBlank;
    withBlank.add(named("x", 1));
    withBlank.add(blank);
    ASSERT_EQ(withBlank.items().back().description(), QString("x1"));
    EXPECT_EQ(withBlank.maxId(), 5);

    GeoLocator timeless = named("T", 0);
    // An invalid time is replaced on adding, so the stored mark has one.
    timeless.setTime(QDateTime());
    GeoLocCollection timed;
    timed.add(timeless);
    EXPECT_TRUE(timed.items().front().time().isValid());

    GeoLocCollection appended = collectionOf({ named("A", 4) });
    // The list is its own source here: it must copy the one mark it began with, not run on over
    // those it is adding.
    appended.appendAll(appended);
    ASSERT_EQ(appended.count(), 2);
    EXPECT_EQ(appended.items()[1].id(), 5);
}

TEST(GeoLocCollectionTest, SelectionVisibilityAndRemoval)
{
    GeoLocCollection collection
        = collectionOf({ named("A", 1), named("B", 2), named("C", 3), named("D", 4) });
    // Positions, not ids: 1 and 3 are B and D. 7 and -1 lie outside and are passed over.
    collection.setSelection({ 1, 3, 7, -1 });
    EXPECT_EQ(collection.selectedIndices(), QVector<int>({ 1, 3 }));
    EXPECT_EQ(collection.firstSelected(false)->description(), QString("B"));
    EXPECT_EQ(collection.firstSelected(true), nullptr);
    EXPECT_TRUE(collection.hideSelected());
    EXPECT_FALSE(collection.hideSelected());
    EXPECT_EQ(collection.filtered(3).count(), 2);
    EXPECT_EQ(collection.filtered(2).count(), 2);
    EXPECT_EQ(collection.filtered(1).count(), 4);
    EXPECT_EQ(collection.filtered(0).count(), 0);
    EXPECT_TRUE(collection.showAll());
    EXPECT_FALSE(collection.showAll());

    EXPECT_EQ(collection.findByDescription("c")->id(), 3);
    // B at (2, 4) and C at (3, 6) are equally far, sqrt(0.25 + 1) = 1.118, and the earlier one
    // wins. Height must not count: with z, B would be 2.29 away, beyond the limit of 1.2.
    EXPECT_EQ(collection.nearest(Point3D(2.5, 5, 0), 1.2)->id(), 2);
    EXPECT_EQ(collection.nearest(Point3D(100, 100, 0), 1.0), nullptr);

    // Positions again: A and C go, and the repeated 2 must not take D, which moves up once C is
    // gone.
    EXPECT_TRUE(collection.removeSelected({ 0, 2, 2 }));
    ASSERT_EQ(collection.count(), 2);
    EXPECT_EQ(collection.items()[0].description(), QString("B"));
    EXPECT_EQ(collection.items()[1].description(), QString("D"));
    EXPECT_TRUE(collection.removeById(4));
    EXPECT_FALSE(collection.removeById(4));

    const Tvl::Util::TvlGeometryCollection geometry = collection.toGeometryCollection();
    ASSERT_EQ(geometry.count(), 1u);
    EXPECT_EQ(geometry.entries()[0].id, 2);
    EXPECT_EQ(geometry.entries()[0].name, QString("B"));
}

// Positions in any order, repeated or outside the list: the others stay, in their order.
TEST(GeoLocCollectionTest, RemoveSelectedKeepsTheOthersInOrder)
{
    // Six marks, so 6 is the first position outside. 5, 1 and 3 take F, B and D; a removal shifts
    // the positions after it, which must not change what the remaining numbers mean.
    GeoLocCollection collection = collectionOf({ named("A", 1), named("B", 2), named("C", 3),
        named("D", 4), named("E", 5), named("F", 6) });
    EXPECT_TRUE(collection.removeSelected({ 5, -1, 1, 6, 3, 1, 100 }));
    QStringList left;
    for (const GeoLocator &item : collection.items())
        left << item.description();
    EXPECT_EQ(left, QStringList({ "A", "C", "E" }));
    EXPECT_TRUE(collection.removeSelected({}));
    EXPECT_EQ(collection.count(), 3);
    EXPECT_TRUE(collection.removeSelected({ 0, 1, 2 }));
    EXPECT_TRUE(collection.isEmpty());
}

TEST(GeoLocCollectionTest, ChangeFlags)
{
    const GeoLocCollection base = collectionOf({ named("A", 1), named("B", 2), named("C", 3) });
    EXPECT_EQ(base.compare(base), Tvl::GL::GLNoChange);
    GeoLocCollection visibility = base;
    visibility.findById(2)->setVisible(false);
    EXPECT_EQ(visibility.compare(base), Tvl::GL::GLVisibilityChanged);
    GeoLocCollection both = visibility;
    both.findById(3)->setSelected(false);
    EXPECT_EQ(both.compare(base), Tvl::GL::GLVisibilityChanged); // the first position decides
    GeoLocCollection data = base;
    // A differs in selection and C in its name; the result names A's difference even though C's
    // touches the data.
    data.findById(1)->setSelected(false);
    data.findById(3)->setDescription("Z");
    EXPECT_EQ(data.compare(base), Tvl::GL::GLSelectionChanged);
    GeoLocator a = named("A", 1);
    GeoLocator b = a;
    // Selection and visibility changed together within one mark do not combine into two flags but
    // count as changed data.
    b.setSelected(false);
    b.setVisible(false);
    EXPECT_EQ(b.compare(a), Tvl::GL::GLDataChanged);
    b = a;
    // NaN is unequal to itself, so two marks that both hold it still compare as changed.
    b.setMeanMp(std::nan(""));
    a.setMeanMp(std::nan(""));
    EXPECT_EQ(b.compare(a), Tvl::GL::GLDataChanged);
    EXPECT_EQ(collectionOf({ named("A", 1) }).compare(base), Tvl::GL::GLDataChanged);
    EXPECT_EQ(Tvl::GL::sourceKindName(3), QString("Imported  From File"));
    EXPECT_EQ(Tvl::GL::sourceKindName(8), QString());
}

TEST(GeoLocCollectionTest, RecordLayout)
{
    GeoLocator wreck("Wreck A", 3, Point3D(512.1, 812.2, -17.3));
    wreck.setId(7);
    wreck.setType(2);
    wreck.setSelected(false);
    wreck.setTime(noon);
    wreck.setMeanDeltaX(-12.5);
    wreck.setMeanMp(350.0);
    // Seventeen fields come before the vertices: id, type, description, selected, visible, one
    // empty, source kind, five meta values, image, time, the two means and the vertex count.
    EXPECT_EQ(Tvl::GL::formatGeoLocatorRecord(wreck),
        QString("7;2;Wreck A;false;true;;3;;;;;;;2024-05-01 12:00:00;-12.5000;350.0000;1;512.100;"
                "812.200;-17.300\r\n"));

    // Version 1: no offset columns; three vertices make exactly 24 fields.
    const QString v1
        = "4;1;Line;true;false;;2;m1;;;;;img.png;2024-05-01 12:00:00;3;0;0;0;1;1;1;2;2;2";
    // Fifteen fixed fields, with the count right after the time, and 3 * 3 coordinates make 24.
    ASSERT_EQ(v1.split(';').size(), 24);
    const GeoLocator line = Tvl::GL::parseGeoLocatorRecord(v1, 1);
    EXPECT_EQ(line.shape().count(), 3u);
    EXPECT_EQ(line.metaValue(0).toString(), QString("m1"));
    EXPECT_EQ(line.imageFile(), QString("img.png"));
    EXPECT_FALSE(line.isVisible());
    // One field too many or one too few, 25 or 23, and the shape is dropped, not filled in part.
    EXPECT_TRUE(Tvl::GL::parseGeoLocatorRecord(v1 + ";5", 1).shape().isEmpty());
    EXPECT_TRUE(Tvl::GL::parseGeoLocatorRecord(v1.left(v1.lastIndexOf(';')), 1).shape().isEmpty());
    // Version 0 reads no meta values or image.
    const GeoLocator old = Tvl::GL::parseGeoLocatorRecord(v1, 0);
    EXPECT_EQ(old.shape().count(), 3u);
    EXPECT_TRUE(old.metaValue(0).toString().isEmpty());
    EXPECT_TRUE(old.imageFile().isEmpty());
    EXPECT_EQ(line.metaValue(7).toString(), QString());
    // A count that would wrap in 32 bits does not match 17 fields of a small line.
    EXPECT_TRUE(Tvl::GL::parseGeoLocatorRecord(
        "1;0;A;true;true;;0;;;;;;;2024-05-01 12:00:00;0;0;1431655766;1", 2)
                    .shape()
                    .isEmpty());
}

TEST(GeoLocCollectionTest, FileRoundTrip)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("GeoLocators.csv");
    // Separators and line breaks are left out on writing, which turns this name into Area onex.
    GeoLocator area("Area; one\r\nx", 1, Point3D());
    area.setVertices(lineOf({ { 0, 0, 1 }, { 10, 0, 1 }, { 10, 10, 1 }, { 0, 0, 1 } }));
    area.setId(3);
    area.setType(5);
    area.setSelected(false);
    // More than the file holds: the milliseconds are lost, and below, 1.23456 comes back as 1.2346
    // and the colour as black.
    area.setTime(noon.addMSecs(400));
    area.setMeanDeltaX(1.23456);
    area.setMeanMp(-7.5);
    area.setImageFile("pic.jpg");
    area.setMetaValue(0, "depth");
    area.setMetaValue(4, 12.5);
    area.setColour(Qt::red);
    // A name that looks like the header's version must not be taken for it. The variable hides the
    // helper named() from here on.
    GeoLocator named("Version=1 in the name", 0, Point3D(1.0004, 2, 3));
    named.setId(4);
    named.setTime(noon);
    GeoLocator empty("Empty", 0, Point3D());
    // A mark without vertices is in the collection that is written but does not come back: two of
    // three are read.
    empty.setVertices(Tvl::Math::PolyLine3D());
    const GeoLocCollection written = collectionOf({ area, named, empty });
    ASSERT_TRUE(written.writeFile(path));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The UTF-16 little-endian byte order mark, then the # of the header in two bytes.
    EXPECT_EQ(file.read(4), QByteArray::fromHex("fffe2300"));
    file.close();

    GeoLocCollection read;
    ASSERT_TRUE(read.readFile(path));
    ASSERT_EQ(read.count(), 2);
    const GeoLocator &a = read.items()[0];
    EXPECT_EQ(a.id(), 3);
    EXPECT_EQ(a.type(), 5);
    EXPECT_EQ(a.description(), QString("Area onex"));
    EXPECT_FALSE(a.isSelected());
    EXPECT_EQ(a.time(), noon);
    EXPECT_EQ(a.meanDeltaX(), 1.2346);
    EXPECT_EQ(a.meanMp(), -7.5);
    EXPECT_EQ(a.imageFile(), QString("pic.jpg"));
    EXPECT_EQ(a.metaValue(0).toString(), QString("depth"));
    EXPECT_EQ(a.metaValue(4).toString(), QString("12.5"));
    EXPECT_EQ(a.colour(), QColor(Qt::black));
    EXPECT_EQ(a.shape().count(), 4u);
    EXPECT_TRUE(a.shape().isClosed());
    EXPECT_EQ(read.items()[1].description(), QString("Version=1 in the name"));
    EXPECT_EQ(read.items()[1].shape().at(0).x, 1.0);
}

// The Time column is UTC: a time the local clock skips that night (Oslo's 02:00-03:00 of
// 2026-03-29, Lord Howe's 02:00-02:30 of 2026-10-04) is read and written back as it stands.
// Seconds from `date -u -d`.
TEST(GeoLocCollectionTest, TimesInTheLocalSpringHourReadAsUtc)
{
    struct Case
    {
        const char *zone;
        const char *text;
        qint64 seconds;
    };
    // The same text has to give the same second whatever the zone; UTC-3 in POSIX notation lies
    // three hours east of UTC.
    const Case cases[] = { { "Europe/Oslo", "2026-03-29 02:30:00", 1774751400 },
        { "Europe/Oslo", "2026-03-29 01:30:00", 1774747800 },
        { "Australia/Lord_Howe", "2026-10-04 02:15:00", 1791080100 },
        { "UTC", "2026-03-29 02:30:00", 1774751400 },
        { "UTC-3", "2026-03-29 02:30:00", 1774751400 } };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.text);
        // Set before reading and in force through the writing back, as a conversion through local
        // time could creep in at either step.
        const Tvl::Util::Testing::ScopedTimeZone zone(c.zone);
        const QString path = dir.filePath("GeoLocators.csv");
        writeText(path,
            QByteArray("# Tarvelin GeoLocator File;Version=2\r\n7;2;Wreck A;false;true;;3;;;;;;;")
                + c.text + ";-12.5000;350.0000;1;512.100;812.200;-17.300\r\n");
        GeoLocCollection read;
        ASSERT_TRUE(read.readFile(path));
        ASSERT_EQ(read.count(), 1);
        // Checked against fixed seconds before the second pass: a shift on reading undone on
        // writing would otherwise go unnoticed.
        const QDateTime expected = QDateTime::fromSecsSinceEpoch(c.seconds, Qt::UTC);
        EXPECT_EQ(read.items()[0].time(), expected);
        ASSERT_TRUE(read.writeFile(path));
        GeoLocCollection again;
        ASSERT_TRUE(again.readFile(path));
        ASSERT_EQ(again.count(), 1);
        EXPECT_EQ(again.items()[0].time(), expected);
    }
}

TEST(GeoLocCollectionTest, FileVersionsAndFailures)
{
    QTemporaryDir dir;
    const QString later = dir.filePath("later.csv");
    writeText(later,
        "# Tarvelin GeoLocator File;Version=3\n"
        "1;0;A;true;true;;0;;;;;;;2024-05-01 12:00:00;0;0;1;1;2;3\n");
    GeoLocCollection collection = collectionOf({ named("Kept", 1) });
    // Reading succeeds but takes none of the records, and the mark held before is gone.
    EXPECT_TRUE(collection.readFile(later));
    EXPECT_TRUE(collection.isEmpty());

    // No header: read as version 0, an id of 0 numbered, a bad time made now.
    const QString bare = dir.filePath("bare.csv");
    // Eighteen fields, the 15 + 3 of version 0 with one vertex. The flags are digits here, and 0
    // reads as not visible.
    writeText(bare, "0;0;;1;0;;0;;;;;;;not a time;1;5;6;7\r\n");
    GeoLocCollection headerless;
    ASSERT_TRUE(headerless.readFile(bare));
    ASSERT_EQ(headerless.count(), 1);
    EXPECT_EQ(headerless.items()[0].id(), 1);
    EXPECT_EQ(headerless.items()[0].description(), QString("GL1"));
    EXPECT_TRUE(headerless.items()[0].time().isValid());
    EXPECT_FALSE(headerless.items()[0].isVisible());

    GeoLocCollection kept = collectionOf({ named("Kept", 1) });
    QString error;
    EXPECT_FALSE(kept.readFile(dir.filePath("missing.csv"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(kept.count(), 1);
    EXPECT_FALSE(kept.writeFile(dir.filePath("no/such/folder.csv")));
}

// A file that will be written back: a later version's records would be lost, so it is refused.
TEST(GeoLocCollectionTest, AFileToUpdateMustNotBeOfALaterVersion)
{
    QTemporaryDir dir;
    // The layouts differ by the two mean columns, so a record of one does not fit the other: 17 +
    // 3 fields here, 15 + 3 in the next.
    const QByteArray version2 = "1;0;A;true;true;;0;;;;;;;2024-05-01 12:00:00;0;0;1;1;2;3\n";
    const QByteArray version1 = "1;0;A;true;true;;0;;;;;;;2024-05-01 12:00:00;1;1;2;3\n";
    struct Case
    {
        QByteArray text;
        bool taken;
        int count;
    };
    // Under version 10 stands a record of version 1: reading just the first digit would find a
    // match and take the file.
    for (const Case &c : { Case { "# Tarvelin GeoLocator File;Version=3\n" + version2, false, 0 },
             Case { "# Tarvelin GeoLocator File;Version=9\n" + version2, false, 0 },
             // Every digit counts: 12 is not 1.
             Case { "# Tarvelin GeoLocator File;Version=12\n" + version2, false, 0 },
             Case { "# Tarvelin GeoLocator File;Version=10\n" + version1, false, 0 },
             Case { "# Tarvelin GeoLocator File;Version=2\n" + version2, true, 1 },
             Case { "# Tarvelin GeoLocator File;Version=1\n" + version1, true, 1 },
             Case { version1, true, 1 } }) {
        const QString path = dir.filePath("marks.csv");
        writeText(path, c.text);
        GeoLocCollection collection = collectionOf({ named("Kept", 1), named("Too", 2) });
        QString error;
        EXPECT_EQ(collection.readFileForUpdate(path, &error), c.taken) << c.text.toStdString();
        EXPECT_EQ(collection.count(), c.count) << c.text.toStdString();
        EXPECT_EQ(error,
            c.taken ? QString() : path + QStringLiteral(" was written by a later version."))
            << c.text.toStdString();
        // Plain reading is unchanged: the header of a later version still counts.
        GeoLocCollection plain;
        EXPECT_TRUE(plain.readFile(path)) << c.text.toStdString();
    }
}

// Written back, a line the reader refused would be gone: such a file is refused, and the
// collection holds what could be read. A line holding only separators and blanks loses nothing.
TEST(GeoLocCollectionTest, AFileToUpdateMustHaveNoRefusedLine)
{
    QTemporaryDir dir;
    const QByteArray header = "# Tarvelin GeoLocator File;Version=2\r\n# ID;Type;Description\r\n";
    // 17 fields and three per vertex.
    const QByteArray wreck = "7;2;Wreck A;false;true;;3;;;;;;;2024-05-01 12:00:00;-12.5000;"
                             "350.0000;1;512.100;812.200;-17.300";
    const QByteArray pipe = "8;1;Pipe;false;true;;0;;;;;;;2024-05-01 12:00:00;0;0;2;1;2;3;4;5;6";
    const QByteArray version0
        = "9;2;Old;false;true;;3;;;;;;;2024-05-01 12:00:00;1;1.000;2.000;3.000";
    struct Case
    {
        const char *name;
        QByteArray text;
        QStringList read;
        const char *error; // %1 the path
    };
    // Cutting 8 characters from wreck removes its last coordinate, and 2 from pipe removes its
    // final 6, so the vertex count no longer fits the fields; the added x makes one field too
    // many.
    const Case cases[] = {
        { "whole", header + wreck + "\r\n" + pipe + "\r\n", { "Wreck A", "Pipe" }, "" },
        { "blank lines", header + wreck + "\r\n\r\n  \r\n;;;;\r\n" + pipe + "\r\n",
            { "Wreck A", "Pipe" }, "" },
        // An empty version is version 0, whose records have 15 + 3n fields.
        { "empty version",
            "# Tarvelin GeoLocator File;Version=\r\n" + wreck + "\r\n" + pipe + "\r\n", {},
            "None of the 2 data lines of %1 could be read." },
        { "column added", header + wreck + ";x\r\n" + pipe + ";x\r\n", {},
            "None of the 2 data lines of %1 could be read." },
        { "cut short", header + wreck.left(wreck.size() - 8) + "\r\n" + pipe + "\r\n", { "Pipe" },
            "1 of the 2 data lines of %1 could not be read." },
        { "one line, refused", header + pipe.left(pipe.size() - 2) + "\r\n", {},
            "The one data line of %1 could not be read." },
        { "no vertices", header + "3;1;Empty;false;true;;0;;;;;;;;0;0;0\r\n" + pipe + "\r\n",
            { "Pipe" }, "1 of the 2 data lines of %1 could not be read." },
        // Without a header the lines are read as version 0.
        { "headerless", version0 + "\r\n" + wreck + "\r\n", { "Old" },
            "1 of the 2 data lines of %1 could not be read." },
    };
    for (const Case &c : cases) {
        const QString path = dir.filePath("marks.csv");
        writeText(path, c.text);
        GeoLocCollection collection = collectionOf({ named("Kept", 1) });
        QString error;
        EXPECT_EQ(collection.readFileForUpdate(path, &error), QString(c.error).isEmpty()) << c.name;
        QStringList names;
        for (const GeoLocator &item : collection.items())
            names << item.description();
        EXPECT_EQ(names, c.read) << c.name;
        EXPECT_EQ(error, QString(c.error).isEmpty() ? QString() : QString(c.error).arg(path))
            << c.name;
    }
}

TEST(GeoLocCollectionTest, GeometryText)
{
    GeoLocator item("A", 0, Point3D(1, 2, 3));
    EXPECT_EQ(item.geometryText(" ", "\n", 1), QString("1.0 2.0 3.0\n"));
    // Blank and tab both part the numbers of a row. The row foo bar is passed over, and two
    // numbers are enough for a vertex, which leaves one from 4 5 and one from 6 7 8.
    EXPECT_TRUE(item.setGeometryFromText("4\t5\nfoo bar\n6 7 8", " ", "\t", "\n"));
    ASSERT_EQ(item.shape().count(), 2u);
    EXPECT_EQ(item.shape().at(1).z, 8.0);
    // With no row that reads, the call fails and the earlier shape stays.
    EXPECT_FALSE(item.setGeometryFromText("x y", " ", "\t", "\n"));
    EXPECT_EQ(item.shape().count(), 2u);
    EXPECT_EQ(item.firstVertex().x, 4.0);
    // Midway between x = 4 and x = 6, not the first vertex.
    EXPECT_EQ(item.position().x, 5.0);
}

TEST(GeoLocatorTest, MetaValueOutOfRangeIsAnEmptyText)
{
    GeoLocator locator;
    locator.setMetaValue(0, 12.5);
    EXPECT_EQ(locator.metaValue(0), QVariant(12.5));
    // Just below, just past and far past the range; the answer is a variant holding an empty
    // QString, not an invalid variant.
    for (const int index : { -1, GeoLocator::metaCount, 1000 }) {
        const QVariant value = locator.metaValue(index);
        EXPECT_EQ(value.userType(), int(QMetaType::QString)) << index;
        EXPECT_TRUE(value.toString().isEmpty()) << index;
    }
}

// A disk error inside a file of marks or lines fails its reading, even where the bytes before
// the error end at a line's end and would read as a whole file of fewer marks or lines, which
// the project's next save would write back.
TEST(GeoLocCollectionTest, ADiskErrorFailsTheReadingOfMarksAndLines)
{
    QTemporaryDir dir;
    const QString marks = dir.filePath("GeoLocators.csv");
    const GeoLocCollection three
        = collectionOf({ named("One", 1), named("Two", 2), named("Three", 3) });
    ASSERT_TRUE(three.writeFile(marks));
    const QString lines = dir.filePath("Lines.csv");
    Tvl::Planning::PlannedLineList written;
    for (int32_t id = 1; id <= 3; ++id)
        written.addLine(Tvl::Planning::PlannedLine(id, QStringLiteral("Line %1").arg(id),
                            Tvl::Math::StationedLine(lineOf({ { 0, 0, 0 }, { 100, 0, 0 } }))),
            false);
    ASSERT_TRUE(written.writeFile(lines));
    for (const QString &path : { marks, lines }) {
        SCOPED_TRACE(path.toStdString());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        file.close();
        // The start of the last line, a UTF-16 text's line break being two bytes.
        const bool utf16 = bytes.startsWith(QByteArray::fromHex("fffe"));
        // The file ends in a line break, so the search starts before that one. With 100 bytes of
        // UTF-16 the last line feed is at 98 and the search starts at 97; with one byte per
        // character it is at 99 and the search starts at 98.
        const int lastBreak = bytes.lastIndexOf('\n', bytes.size() - (utf16 ? 3 : 2));
        ASSERT_GT(lastBreak, 0);
        // What stays readable ends exactly at a line's end, with two whole records that would pass
        // as a complete file. The block has to live until the reading is done.
        Tvl::Testing::UnreadableBlock block(path, lastBreak + (utf16 ? 2 : 1));
        ASSERT_TRUE(block.isActive());
        QString error;
        GeoLocCollection readMarks;
        Tvl::Planning::PlannedLineList readLines;
        EXPECT_FALSE(path == marks ? readMarks.readFileForUpdate(path, &error)
                                   : readLines.readFile(path, &error));
        EXPECT_FALSE(error.isEmpty());
        // Shows that the reading ran into the block and did not fail for another reason before it.
        EXPECT_GT(block.failedReads(), 0);
    }
}
