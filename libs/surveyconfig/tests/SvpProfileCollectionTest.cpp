/*
 * Checks SvpProfileCollection, an ordered list of sound velocity profiles, first in memory and
 * then through its XML file. The tests in memory cover how ids are given out, how profiles with
 * equal samples are recognised, and how the whole list is resampled or converted. The file tests
 * save and load through a temporary folder and also look at what a failed load or save leaves
 * behind. Profiles come from a small factory, and results are mostly compared as the sequence of
 * ids, which shows order and numbering together.
 */
#include "surveyconfig/svp/SvpProfileCollection.h"
#include "math/GeoTransformDummy.h"

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <limits>

using namespace Tvl::SurveyConfig;

namespace {

// Sets id, name and entries; time, position, WGS84 flag and selection keep their defaults, and
// tests that need them set them afterwards.
SvpProfile makeProfile(int32_t id, const QString &name, std::vector<SvpEntry> entries)
{
    SvpProfile p;
    p.setId(id);
    p.setName(name);
    p.setEntries(entries);
    return p;
}

std::vector<int32_t> idsOf(const SvpProfileCollection &c)
{
    std::vector<int32_t> ids;
    for (const SvpProfile &p : c.getProfiles())
        ids.push_back(p.getId());
    return ids;
}

// True only if the file opened and took every byte. The content reaches the disk when the QFile is
// closed by its destructor at the end of the function, so a reader opened afterwards sees all of
// it.
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// A file that cannot be opened gives the same empty array as an empty file; the checks on the
// content then fail.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The ids run 8, then 3, so a loader that sorted or renumbered would be noticed. The second
// profile has no entries at all, which is still valid.
const char *const goodFile = R"(<?xml version="1.0" encoding="UTF-8"?>
<Tarvelin>
    <Format>SVPCollection</Format>
    <Version>1.0</Version>
    <Profiles>
        <SoundVelocityProfile ID="8" Name="A">
            <Entries><Entry Depth="0" Speed="1500" Temp="0"/></Entries>
        </SoundVelocityProfile>
        <SoundVelocityProfile ID="3" Name="B"/>
    </Profiles>
</Tarvelin>
)";

} // namespace

TEST(SvpProfileCollectionTest, Defaults)
{
    const SvpProfileCollection c;
    EXPECT_TRUE(c.getName().isEmpty());
    EXPECT_EQ(c.getId(), 0);
    EXPECT_TRUE(c.isEnabled());
    EXPECT_EQ(c.getItemType(), 23);
    EXPECT_EQ(c.getTypeName(), "SvpProfileCollection");
    EXPECT_EQ(c.count(), 0);
    EXPECT_EQ(c.maxId(), 0);
    EXPECT_TRUE(c.getFilePath().isEmpty());
}

TEST(SvpProfileCollectionTest, AddProfileIds)
{
    // With true the profile's own id is replaced by the highest id plus one: 9 becomes 1 in an
    // empty collection. With false the id is stored as it is.
    SvpProfileCollection empty;
    empty.addProfile(makeProfile(9, QStringLiteral("a"), {}), true);
    EXPECT_EQ(idsOf(empty), (std::vector<int32_t> { 1 }));

    SvpProfileCollection c;
    c.addProfile(makeProfile(4, QStringLiteral("a"), {}), false);
    c.addProfile(makeProfile(2, QStringLiteral("b"), {}), false);
    c.addProfile(makeProfile(0, QStringLiteral("c"), {}), true);
    // The new id follows from the highest one, 4, and not from the last one, 2, so it is 5.
    EXPECT_EQ(idsOf(c), (std::vector<int32_t> { 4, 2, 5 }));

    SvpProfileCollection negative;
    negative.addProfile(makeProfile(-3, QStringLiteral("a"), {}), false);
    // The highest id has a floor of 0. With just -3 present the next id is therefore 1 and not -2.
    EXPECT_EQ(negative.maxId(), 0);
    negative.addProfile(makeProfile(-3, QStringLiteral("b"), {}), true);
    EXPECT_EQ(idsOf(negative), (std::vector<int32_t> { -3, 1 }));
}

TEST(SvpProfileCollectionTest, AppendingKeepsReferencesValid)
{
    SvpProfileCollection c;
    c.addProfile(makeProfile(1, QStringLiteral("first"), {}), false);
    // Holds the address of an element across 200 additions. Storage that moves its elements when
    // it grows, as std::vector does, would leave this pointer dangling.
    const SvpProfile *first = &c.getProfiles().front();
    for (int i = 0; i < 200; ++i)
        c.addProfile(SvpProfile(), true);
    EXPECT_EQ(first, &c.getProfiles().front());
    EXPECT_EQ(first->getName(), "first");
}

TEST(SvpProfileCollectionTest, MergeProfiles)
{
    SvpProfileCollection target;
    target.addProfile(makeProfile(6, QStringLiteral("a"), { { 0.0, 1500.0 } }), false);

    SvpProfileCollection other;
    // Has the samples of the target's profile but another name and time. It still counts as a
    // duplicate, because the samples alone decide.
    SvpProfile sameSamples = makeProfile(1, QStringLiteral("other name"), { { 0.0, 1500.0 } });
    sameSamples.setTime(12345.0);
    other.addProfile(sameSamples, false);
    other.addProfile(makeProfile(2, QStringLiteral("b"), { { 0.0, 1490.0 } }), false);
    // Equal to the one before it in this same call.
    other.addProfile(makeProfile(3, QStringLiteral("c"), { { 0.0, 1490.0 } }), false);

    // Works on a copy, so the second merge below starts from the same target.
    SvpProfileCollection skipping = target;
    // With true, profiles whose samples are already present are skipped. "b" is added, and "c"
    // then equals it, so each candidate has to be compared with what this call has already added.
    // The result is the number added, 1.
    EXPECT_EQ(skipping.mergeProfiles(other, true), 1);
    EXPECT_EQ(idsOf(skipping), (std::vector<int32_t> { 6, 7 }));
    EXPECT_EQ(skipping.getProfiles().back().getName(), "b");

    SvpProfileCollection all = target;
    EXPECT_EQ(all.mergeProfiles(other, false), 3);
    // Merged profiles are numbered on from the highest id, 6, and their own ids 1, 2 and 3 are not
    // kept.
    EXPECT_EQ(idsOf(all), (std::vector<int32_t> { 6, 7, 8, 9 }));
}

TEST(SvpProfileCollectionTest, RemoveFindAndCount)
{
    SvpProfileCollection c;
    c.addProfile(makeProfile(1, QStringLiteral("a"), { { 0.0, 1500.0 } }), false);
    c.addProfile(makeProfile(2, QStringLiteral("b"), { { 0.0, 1490.0 } }), false);
    c.addProfile(makeProfile(1, QStringLiteral("c"), { { 0.0, 1480.0 } }), false);
    c.profiles()[1].setSelected(false);
    // Profiles start out selected, so switching off one of three leaves two.
    EXPECT_EQ(c.countSelected(), 2);

    // Id 0 and an empty name match nothing in the collection, so the profile can be found by its
    // samples alone.
    const SvpProfile probe = makeProfile(0, QString(), { { 0.0, 1490.0 } });
    ASSERT_NE(c.findBySamples(probe), nullptr);
    EXPECT_EQ(c.findBySamples(probe)->getName(), "b");
    EXPECT_EQ(c.findBySamples(makeProfile(0, QString(), { { 0.0, 1470.0 } })), nullptr);

    // Ids need not be unique, and one call removes both profiles with id 1. The result tells
    // whether anything was removed, so the repeated call returns false.
    EXPECT_TRUE(c.removeById(1));
    EXPECT_EQ(idsOf(c), (std::vector<int32_t> { 2 }));
    EXPECT_FALSE(c.removeById(1));
}

TEST(SvpProfileCollectionTest, ResampleToCommonDepths)
{
    SvpProfileCollection c;
    c.setName(QStringLiteral("named"));
    c.setFilePath(QStringLiteral("/tmp/x.tvlsvp"));
    c.addProfile(makeProfile(5, QStringLiteral("a"), { { 0.0, 1500.0 }, { 10.0, 1510.0 } }), false);
    c.addProfile(makeProfile(2, QStringLiteral("b"), { { 5.0, 1480.0 }, { 10.0, 1490.0 } }), false);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A depth that is not a number must not become one of the common depths. The profile still
    // gets an entry at each of them, all with its one velocity, 1500.
    c.addProfile(makeProfile(7, QStringLiteral("raw"), { { nan, 1500.0 } }), false);

    const SvpProfileCollection r = c.resampleToCommonDepths();
    EXPECT_TRUE(r.getName().isEmpty());
    EXPECT_TRUE(r.getFilePath().isEmpty());
    // Profiles keep their ids and order, while the name and file path of the collection are not
    // carried over, so the result is not tied to the source file.
    EXPECT_EQ(idsOf(r), (std::vector<int32_t> { 5, 2, 7 }));
    // The common depths are the union 0, 5 and 10. The first profile is interpolated at 5: halfway
    // between 1500 and 1510 is 1505. The second starts at 5, so its first velocity, 1480, is held
    // up to depth 0.
    const std::vector<std::vector<double>> expected
        = { { 1500.0, 1505.0, 1510.0 }, { 1480.0, 1480.0, 1490.0 }, { 1500.0, 1500.0, 1500.0 } };
    for (size_t i = 0; i < expected.size(); ++i) {
        const SvpProfile &p = r.getProfiles()[i];
        ASSERT_EQ(p.entryCount(), 3);
        for (size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(p.getEntries()[k].depth, (std::vector<double> { 0.0, 5.0, 10.0 })[k]);
            EXPECT_DOUBLE_EQ(p.getEntries()[k].velocity, expected[i][k]) << i << " " << k;
        }
    }
}

TEST(SvpProfileCollectionTest, ConvertWgs84Positions)
{
    SvpProfileCollection c;
    SvpProfile geographic = makeProfile(1, QStringLiteral("geo"), {});
    geographic.setPosition(4.9, 52.0, 1.0);
    geographic.setPosIsWgs84(true);
    // Has no WGS84 flag, so the conversion must leave it alone and its height stays 1.0.
    SvpProfile grid = makeProfile(2, QStringLiteral("grid"), {});
    grid.setPosition(630000.0, 5760000.0, 1.0);
    c.addProfile(geographic, false);
    c.addProfile(grid, false);

    // Adds 10 to the height and leaves x as it is, which makes a converted position easy to
    // recognise: 1.0 becomes 11.0.
    Tvl::Math::GeoTransformDummy shiftUp(10.0);
    c.convertWgs84Positions(shiftUp);
    // The flag has to be cleared together with the conversion. If it stayed set, a second call
    // would transform the position again.
    EXPECT_FALSE(c.getProfiles()[0].isPosWgs84());
    EXPECT_EQ(c.getProfiles()[0].getZ(), 11.0);
    EXPECT_EQ(c.getProfiles()[0].getX(), 4.9);
    EXPECT_EQ(c.getProfiles()[1].getZ(), 1.0);
}

TEST(SvpProfileCollectionTest, AssignmentCopiesEverything)
{
    SvpProfileCollection source;
    source.setName(QStringLiteral("casts"));
    source.setId(4);
    source.setEnabled(false);
    source.setFilePath(QStringLiteral("/data/casts.tvlsvp"));
    source.addProfile(makeProfile(3, QStringLiteral("a"), { { 1.0, 1490.0 } }), false);

    SvpProfileCollection target;
    // Gives the target a profile beforehand, so the count of 1 after the assignment shows that the
    // old content was replaced and not added to.
    target.addProfile(makeProfile(9, QStringLiteral("old"), {}), false);
    target = source;
    EXPECT_EQ(target.getName(), "casts");
    EXPECT_EQ(target.getId(), 4);
    EXPECT_FALSE(target.isEnabled());
    EXPECT_EQ(target.getFilePath(), "/data/casts.tvlsvp");
    ASSERT_EQ(target.count(), 1);
    EXPECT_TRUE(target.getProfiles()[0] == source.getProfiles()[0]);
}

TEST(SvpProfileCollectionTest, SaveAndLoadRoundTrip)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("casts.tvlsvp"));

    SvpProfileCollection c;
    // The name has a letter outside ASCII, so it survives only if writing and reading agree on
    // UTF-8. The time has a fraction, which must not be cut to whole seconds here.
    SvpProfile a = makeProfile(
        3, QStringLiteral("Noord ü"), { { 0.0, 1480.5, 12.25 }, { 7.5, 1481.0, 11.0 } });
    a.setTime(1623753000.25);
    a.setPosition(4.9, 52.0, 0.5);
    a.setPosIsWgs84(true);
    SvpProfile b = makeProfile(1, QStringLiteral("Zuid"), { { 1.0, 1500.0, 0.0 } });
    b.setSelected(false);
    c.addProfile(a, false);
    c.addProfile(b, false);
    ASSERT_TRUE(c.saveToFile(path));
    // A successful save makes the path that of the collection, just as a successful load does
    // below.
    EXPECT_EQ(c.getFilePath(), path);

    const QByteArray bytes = readFile(path);
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_TRUE(bytes.contains("<Format>SVPCollection</Format>"));
    EXPECT_TRUE(bytes.contains("<Version>1.0</Version>"));
    EXPECT_TRUE(bytes.contains("\n    <Profiles>"));

    SvpProfileCollection loaded;
    ASSERT_TRUE(loaded.loadFromFile(path));
    EXPECT_EQ(loaded.getFilePath(), path);
    ASSERT_EQ(loaded.count(), 2);
    EXPECT_TRUE(loaded.getProfiles()[0] == a);
    EXPECT_TRUE(loaded.getProfiles()[1] == b);
}

TEST(SvpProfileCollectionTest, LoadKeepsStoredIds)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("in.tvlsvp"));
    ASSERT_TRUE(writeFile(path, goodFile));
    SvpProfileCollection c;
    ASSERT_TRUE(c.loadFromFile(path));
    EXPECT_EQ(idsOf(c), (std::vector<int32_t> { 8, 3 }));
    EXPECT_EQ(c.getProfiles()[0].entryCount(), 1);
}

TEST(SvpProfileCollectionTest, LoadFailures)
{
    QTemporaryDir dir;
    const struct
    {
        const char *content;
        int profilesKept;
    } cases[] = {
        { "<Tarvelin><Format>SurveyConfig</Format>"
          "<SoundVelocityProfile ID=\"1\"/></Tarvelin>",
            1 },
        { "<Other><Format>SVPCollection</Format></Other>", 0 },
        { "<Tarvelin><Format>SVPCollection</Format><SoundVelocityProfile ID=\"1\"/><Prof", 1 },
        { "", 0 },
    };
    for (const auto &c : cases) {
        const QString path = dir.filePath(QStringLiteral("bad.tvlsvp"));
        ASSERT_TRUE(writeFile(path, c.content));
        SvpProfileCollection collection;
        collection.setFilePath(QStringLiteral("/earlier.tvlsvp"));
        collection.addProfile(SvpProfile(), true);
        EXPECT_FALSE(collection.loadFromFile(path)) << c.content;
        // A failed load also clears the earlier path, so a later save cannot be led back to a file
        // that no longer matches the content.
        EXPECT_TRUE(collection.getFilePath().isEmpty());
        EXPECT_EQ(collection.count(), c.profilesKept) << c.content;
    }

    SvpProfileCollection missing;
    missing.addProfile(SvpProfile(), true);
    EXPECT_FALSE(missing.loadFromFile(dir.filePath(QStringLiteral("none.tvlsvp"))));
    // The old profiles are dropped even when the file cannot be opened.
    EXPECT_EQ(missing.count(), 0);
}

TEST(SvpProfileCollectionTest, SaveToUnwritablePathKeepsThePath)
{
    SvpProfileCollection c;
    c.setFilePath(QStringLiteral("/before.tvlsvp"));
    // The parent folder does not exist, so the file cannot be created. Unlike a failed load, a
    // failed save leaves the stored path alone.
    EXPECT_FALSE(c.saveToFile(QStringLiteral("/nonexistent-folder/x/casts.tvlsvp")));
    EXPECT_EQ(c.getFilePath(), "/before.tvlsvp");
}

TEST(SvpProfileCollectionTest, GenericRecordXmlIsEmpty)
{
    SvpProfileCollection c;
    c.addProfile(SvpProfile(), true);
    QString text;
    QXmlStreamWriter writer(&text);
    // The general record interface is inert for this type: writing gives no text even with a
    // profile present, and reading reports false. The content goes through saveToFile and
    // loadFromFile instead.
    c.writeXml(writer);
    EXPECT_TRUE(text.isEmpty());
    QXmlStreamReader reader(QStringLiteral("<SvpProfileCollection/>"));
    // Moves the reader onto the element first, so the false result comes from readXml itself and
    // not from a reader still before the root.
    reader.readNextStartElement();
    EXPECT_FALSE(c.readXml(reader));
}
