/*
 * Checks a list of named, timed geometry entries and the ids it hands out. Entries come in through
 * append(), which keeps their id, or through addNew(), which gives the largest present id plus
 * one, fills in a missing time and name, and removes the oldest unselected entry once a limit is
 * passed. Sorting by name or number also renumbers the entries by position, while sorting by time
 * leaves the ids alone and uses them to order equal times.
 */
#include "util/areas/TvlGeometryCollection.h"

#include "ScopedTimeZone.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Tvl::Util;
using Tvl::Math::Point3D;

namespace {

GeometryEntry entry(const QString &name, int32_t id = 0, bool selected = false)
{
    GeometryEntry e;
    e.name = name;
    e.id = id;
    e.selected = selected;
    return e;
}

// The id doubles as the name, so names() shows which entries ended up where.
GeometryEntry timed(qint64 seconds, int32_t id, bool selected = false)
{
    GeometryEntry e = entry(QString::number(id), id, selected);
    e.time = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
    return e;
}

std::vector<QString> names(const TvlGeometryCollection &collection)
{
    std::vector<QString> result;
    for (const GeometryEntry &e : collection.entries())
        result.push_back(e.name);
    return result;
}

} // namespace

TEST(GeometryEntry, NewEntryIsWhiteUnnamedAndUntimed)
{
    const GeometryEntry e;
    EXPECT_TRUE(e.line.isEmpty());
    EXPECT_TRUE(e.name.isEmpty());
    EXPECT_TRUE(e.time.isNull());
    EXPECT_EQ(e.color, QColor(Qt::white));
    EXPECT_EQ(e.id, 0);
    EXPECT_FALSE(e.selected);
}

// All digits in the name are joined into one number, so a1b2 is 12. No digits or an overflowing
// number count as 0. Equal numbers are not less, whatever the letters, as a sort requires of its
// comparison.
TEST(GeometryEntry, LessByNumberReadsTheDigitsOfTheName)
{
    struct Case
    {
        const char *a;
        const char *b;
        bool less;
    };
    const Case cases[] = {
        { "Area 9", "Area 10", true },
        { "Area 10", "Area 9", false },
        { "Line", "1", true }, // no digits counts as 0
        { "1", "Line", false },
        { "a1b2", "13", true }, // 12 < 13
        { "99999999999999999999", "1", true }, // overflow counts as 0
        { "Area 9", "Zone 9", false },
    };
    for (const Case &c : cases)
        EXPECT_EQ(GeometryEntry::lessByNumber(
                      entry(QString::fromLatin1(c.a)), entry(QString::fromLatin1(c.b))),
            c.less)
            << c.a << " < " << c.b;
}

// The entry's time is UTC but its name is written for the local zone, 14:04:05 becoming 15:04:05.
// Pinning the zone keeps the expected text independent of the machine.
TEST(GeometryEntry, NameFromTimeIsLocalTime)
{
    Testing::ScopedTimeZone zone("Europe/Amsterdam"); // UTC+1 in December
    GeometryEntry e;
    e.time = QDateTime(QDate(2026, 12, 17), QTime(14, 4, 5), Qt::UTC);
    e.setNameFromTime();
    EXPECT_EQ(e.name, "17-12-2026 15:04:05");
}

TEST(TvlGeometryCollection, AssignedIdsStartAtOneAndReuseTheLargestAfterRemoval)
{
    TvlGeometryCollection collection;
    EXPECT_EQ(collection.add(entry("a"), true, true), 1);
    EXPECT_EQ(collection.addNew(entry("b")), 2);
    EXPECT_EQ(collection.addNew(entry("c")), 3);
    EXPECT_TRUE(collection.removeById(3));
    EXPECT_FALSE(collection.removeById(3));
    // The largest id left is 2, so 3 is handed out again: an id does not identify one entry for
    // good.
    EXPECT_EQ(collection.addNew(entry("d")), 3);
    EXPECT_EQ(collection.maxId(), 3);
    // Without assignId the entry keeps its own id.
    EXPECT_EQ(collection.append(entry("e", 42)), 42);
    EXPECT_EQ(names(collection), (std::vector<QString> { "a", "b", "d", "e" }));
}

TEST(TvlGeometryCollection, AssignedEntryWithoutTimeGetsNowAndALocalTimeName)
{
    TvlGeometryCollection collection;
    const QDateTime before = QDateTime::currentDateTimeUtc();
    collection.addNew(GeometryEntry());
    const QDateTime after = QDateTime::currentDateTimeUtc();
    // The exact moment of the add is unknown, so the time is bracketed by two clock reads and the
    // name is checked by its shape alone.
    const GeometryEntry &stored = collection.entries().front();
    EXPECT_EQ(stored.time.timeSpec(), Qt::UTC);
    EXPECT_GE(stored.time, before.addMSecs(-1));
    EXPECT_LE(stored.time, after.addMSecs(1));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d:\\d\\d$"))
                    .match(stored.name)
                    .hasMatch())
        << stored.name.toStdString();

    // A given time and name stay.
    GeometryEntry named = timed(1000, 0);
    named.name = QStringLiteral("kept");
    collection.addNew(named);
    EXPECT_EQ(collection.entries().back().name, "kept");
    EXPECT_EQ(collection.entries().back().time.toSecsSinceEpoch(), 1000);
}

TEST(TvlGeometryCollection, FindSelectAndRenumber)
{
    TvlGeometryCollection collection;
    collection.append(entry("a", 5, true));
    collection.append(entry("b", 7));
    collection.append(entry("c", 9, true));
    ASSERT_NE(collection.findById(7), nullptr);
    EXPECT_EQ(collection.findById(7)->name, "b");
    EXPECT_EQ(collection.findById(8), nullptr);
    EXPECT_EQ(collection.countUnselected(), 1u);

    const TvlGeometryCollection selected = collection.selectedEntries();
    EXPECT_EQ(names(selected), (std::vector<QString> { "a", "c" }));
    EXPECT_EQ(selected.entries()[1].id, 9);
    EXPECT_EQ(names(collection.unselectedEntries()), (std::vector<QString> { "b" }));

    // Ids follow position: 5, 7, 9 become 1, 2, 3.
    collection.renumber();
    EXPECT_EQ(collection.entries()[2].id, 3);
    // 0 for an empty collection fits the first assigned id being 1.
    EXPECT_EQ(TvlGeometryCollection().maxId(), 0);
}

TEST(TvlGeometryCollection, SortsByNameByNumberAndByTime)
{
    TvlGeometryCollection collection;
    for (const char *name : { "a", "Area 10", "B", "Area 9" })
        collection.append(entry(QString::fromLatin1(name), 50));
    collection.sortByName();
    // Plain character order: capitals come before small letters and Area 10 before Area 9, since 1
    // sorts before 9. The appended id 50 has been replaced by the position.
    EXPECT_EQ(names(collection), (std::vector<QString> { "Area 10", "Area 9", "B", "a" }));
    EXPECT_EQ(collection.entries()[3].id, 4);

    collection.clear();
    for (const char *name : { "Area 10", "Line", "Area 9" })
        collection.append(entry(QString::fromLatin1(name)));
    collection.sortByNumber();
    EXPECT_EQ(names(collection), (std::vector<QString> { "Line", "Area 9", "Area 10" }));

    collection.clear();
    collection.append(timed(300, 1));
    collection.append(timed(100, 4));
    collection.append(timed(100, 2));
    // The two entries at time 100 are ordered by id, 2 before 4, although 4 was added first. The
    // ids are not renumbered, so they still show which entry is which.
    collection.sortByTime(false);
    EXPECT_EQ(names(collection), (std::vector<QString> { "2", "4", "1" }));
    EXPECT_EQ(collection.entries()[0].id, 2);
    collection.sortByTime(true);
    EXPECT_EQ(collection.entries()[0].id, 1);
}

TEST(TvlGeometryCollection, LimitRemovesTheOldestUnselectedEntries)
{
    TvlGeometryCollection collection;
    const int limit = TvlGeometryCollection::maxUnselected;
    collection.reserve(limit + 2);
    for (int i = 1; i <= limit; ++i)
        collection.append(timed(1000 + i, i));
    collection.append(timed(1, limit + 1, true)); // oldest of all, but selected

    // Selected entries do not count towards the limit, so this one is added and nothing goes:
    // limit + 2 in total.
    GeometryEntry selected = timed(5000000, 0, true);
    collection.addNew(selected);
    EXPECT_EQ(collection.countUnselected(), std::size_t(limit));
    EXPECT_EQ(collection.count(), std::size_t(limit + 2));

    // This makes limit + 1 unselected entries, and the one with the earliest time, id 1, has to
    // go. The selected entry at time 1 is older but stays.
    collection.addNew(timed(5000000, 0));
    EXPECT_EQ(collection.countUnselected(), std::size_t(limit));
    EXPECT_EQ(collection.findById(1), nullptr); // the oldest unselected went
    EXPECT_NE(collection.findById(2), nullptr);
    EXPECT_NE(collection.findById(limit + 1), nullptr);
}

// The new id comes from the largest id, not from the last entry or the count, which would give 4
// or 3 here.
TEST(TvlGeometryCollection, NewIdFollowsTheLargestWhateverTheOrder)
{
    TvlGeometryCollection collection;
    collection.append(entry("seven", 7));
    collection.append(entry("three", 3));
    EXPECT_EQ(collection.addNew(entry("next")), 8);
}

TEST(TvlGeometryCollection, SortsKeepTheOrderOfEqualKeys)
{
    TvlGeometryCollection collection;
    // Lane 1 part 2 reads as 12 and so goes last, after Area 10.
    for (const char *name : { "Lane 1 part 2", "x", "Area 10", "y", "Area 2", "w" })
        collection.append(entry(QString::fromLatin1(name), 90));
    collection.sortByNumber();
    // Names without digits count as 0 and stay in their previous order.
    EXPECT_EQ(names(collection),
        (std::vector<QString> { "x", "y", "w", "Area 2", "Area 10", "Lane 1 part 2" }));
    EXPECT_EQ(collection.entries()[5].id, 6);

    collection.clear();
    collection.append(entry("b", 1));
    collection.append(entry("a", 2));
    collection.append(entry("b", 3));
    collection.append(entry("a", 4));
    collection.sortByName();
    std::vector<QString> texts;
    for (const GeometryEntry &e : collection.entries())
        texts.push_back(e.name + QString::number(e.id));
    EXPECT_EQ(texts, (std::vector<QString> { "a1", "a2", "b3", "b4" }));

    // Equal times and ids: the earlier entry stays first.
    collection.clear();
    GeometryEntry first = timed(100, 5);
    first.name = QStringLiteral("first");
    GeometryEntry second = timed(100, 5);
    second.name = QStringLiteral("second");
    // With time and id both equal nothing is left to compare, so the order of these two calls
    // decides: second stays before first.
    collection.append(second);
    collection.append(first);
    collection.append(timed(50, 9));
    collection.sortByTime(false);
    EXPECT_EQ(names(collection), (std::vector<QString> { "9", "second", "first" }));
}
