/*
 * Tests the settings of the mark list and the files that define mark types. Item sets travel as
 * bit masks, which GLSetup saves to QSettings or a variant map and turns back into lists.
 * GLMetaDef parses a CSV definition with labels, field values and types, and GLMetaDefCollection
 * gathers the definitions of a folder. The file cases write small files into a temporary
 * directory, parse them and compare what came out, refused files included.
 */
#include "planning/geolocators/GLSetup.h"
#include "planning/geolocators/GLItems.h"
#include "planning/geolocators/GLMetaDef.h"
#include "planning/geolocators/GLMetaDefCollection.h"
#include "planning/geolocators/GeoLocator.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Tvl::GL;

namespace {

// EXPECT, since an ASSERT cannot return from a function with a result. The file is closed when it
// goes out of scope, so the returned path can be read at once.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &text)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return path;
}

const QByteArray head = "#Tarvelin GL MetaDef,Version=1\n";

} // namespace

TEST(GLItemsTest, LabelsMasksAndTexts)
{
    EXPECT_EQ(allItems().size(), 16);
    EXPECT_EQ(itemsFromMask(3), (ItemList { 1, 2 }));
    const uint64_t high = uint64_t(1) << 40;
    EXPECT_EQ(itemsFromMask(high), ItemList { high });
    EXPECT_EQ(itemsFromMask(uint64_t(1) << 63), ItemList { uint64_t(1) << 63 });
    EXPECT_EQ(itemLabel(high), QString("???"));
    EXPECT_EQ(itemLabel(512), QString::fromUtf8("Mean \xce\x94X"));
    EXPECT_EQ(itemLabel(ItemMetaField3), QString("Meta Field 3"));
    EXPECT_EQ(maskOf({ 1, 32 }), 33u);

    GeoLocator locator(QStringLiteral("Wreck"), 0, Tvl::Math::Point3D(1.5, 2.25, 0));
    locator.setMetaValue(1, QStringLiteral("steel"));
    EXPECT_EQ(itemText(locator, ItemPosition, 2), QString("1.50,2.25"));
    EXPECT_EQ(itemText(locator, ItemDescription, 2), QString("Wreck"));
    // Meta values count from 0, the items from 1, so ItemMetaField2 shows value 1.
    EXPECT_EQ(itemText(locator, ItemMetaField2, 2), QString("steel"));
    EXPECT_EQ(itemText(locator, high, 2), QString("???"));
}

TEST(GLSetupTest, SavedAndLoadedAgain)
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath("s.ini"), QSettings::IniFormat);
    GLSetup setup;
    // 33 is 1 + 32 and 41 is 1 + 8 + 32: the items a default setup shows.
    EXPECT_EQ(maskOf(setup.viewInListItems()), 33u);
    EXPECT_EQ(maskOf(setup.editDialogItems()), 41u);
    setup.save(settings);
    GLSetup loaded;
    // Emptied first, so that values missing from the settings could not pass as loaded ones by
    // being defaults.
    loaded.clear();
    EXPECT_TRUE(loaded.load(settings));
    EXPECT_EQ(loaded, setup);
    EXPECT_EQ(GLSetup().toVariantMap(), setup.toVariantMap());
    GLSetup fromMap;
    fromMap.clear();
    EXPECT_TRUE(fromMap.fromVariantMap(setup.toVariantMap()));
    EXPECT_EQ(fromMap, setup);
}

TEST(GLSetupTest, PartialGroupAndMissingGroup)
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath("s.ini"), QSettings::IniFormat);
    // A group with one key: 1025 is 1 + 1024. Of the values without a key, the edit items become
    // none and the position flag false, while metaFieldMode is still 1 afterwards.
    settings.setValue("GLSetup/ViewInListItems", 1025);
    GLSetup setup;
    setup.setMetaFieldMode(1);
    setup.setShowPosInWgs84(true);
    EXPECT_TRUE(setup.load(settings));
    EXPECT_EQ(setup.viewInListItems(), (ItemList { 1, 1024 }));
    EXPECT_TRUE(setup.editDialogItems().isEmpty());
    EXPECT_FALSE(setup.showPosInWgs84());
    EXPECT_EQ(setup.metaDefName(), QString("Default"));
    EXPECT_EQ(setup.metaFieldMode(), 1);

    // Nothing was stored here, so load reports false and leaves a default setup in place of what
    // the object held before.
    QSettings empty(dir.filePath("e.ini"), QSettings::IniFormat);
    EXPECT_FALSE(setup.load(empty));
    EXPECT_EQ(setup, GLSetup());
}

TEST(GLMetaDefTest, ValuesLabelsAndTypes)
{
    QTemporaryDir dir;
    // Type 3 has no name and takes that of its image, type 4 has neither and becomes NoName4, and
    // type 5 has too few fields and is dropped, which leaves four types.
    const QString path = writeFile(dir, "Survey.csv",
        head
            + "#MetaFieldLabels=Kind,Material,Size,Depth\n"
              "#MetaFieldValues2=a,,b\n"
              "#MetaFieldValues1=x\n"
              "1,Rock,rock.png,,,,,,p1,p2,p3,p4,p5\n"
              "2,Buoy,buoy.png,,,,,,,,,,\n"
              "3,,wreck.png,,,,,,,,,,,extra\n"
              "4,,,,,,,,,,,,\n"
              "5,Short,,,,,,,,,,\n");
    GLMetaDef def;
    ASSERT_TRUE(def.parse(path));
    EXPECT_EQ(def.name(), QString("Survey"));
    EXPECT_TRUE(def.fieldValues(0).isEmpty());
    EXPECT_EQ(def.fieldValues(1), (QStringList { "a", "b" }));
    EXPECT_TRUE(def.fieldValues(2).isEmpty());
    // Labels were given for four fields; the fifth gets a made-up one, numbered from 1.
    EXPECT_EQ(def.metaFieldLabelAt(4), QString("Meta5"));
    EXPECT_EQ(def.metaFieldLabelAt(1), QString("Material"));
    EXPECT_EQ(def.metaFieldLabelAt(-1), QString());
    EXPECT_EQ(def.metaFieldLabel(ItemMetaField4), QString("Depth"));
    // An item that is no meta field gets the first label.
    EXPECT_EQ(def.metaFieldLabel(ItemPosition), QString("Kind"));
    EXPECT_EQ(def.types().size(), 4u);
    EXPECT_EQ(def.typeName(3, "?"), QString("wreck"));
    EXPECT_EQ(def.typeName(4, "?"), QString("NoName4"));
    EXPECT_EQ(def.typeName(5, "?"), QString("?"));
    ASSERT_TRUE(def.findType(1).has_value());
    EXPECT_EQ(def.findType(1)->presetValues, (QStringList { "p1", "p2", "p3", "p4", "p5" }));
    EXPECT_TRUE(def.typeImage(1, 16).isNull());
}

TEST(GLMetaDefTest, NoNameCountsTheTypesBefore)
{
    QTemporaryDir dir;
    const QString path
        = writeFile(dir, "N.csv", head + "1,A,,,,,,,,,,,\n2,B,,,,,,,,,,,\n3,,,,,,,,,,,,\n");
    GLMetaDef def;
    ASSERT_TRUE(def.parse(path));
    EXPECT_EQ(def.typeName(3, "?"), QString("NoName3"));
}

TEST(GLMetaDefTest, RefusedFiles)
{
    QTemporaryDir dir;
    const struct
    {
        const char *name;
        QByteArray text;
    } cases[] = {
        { "short.csv", head + "1,A,,,,,,,,,,,\n" },
        { "foreign.csv", "#Other,Version=1\n\n\n\n" },
        { "nocomma.csv", "#Tarvelin GL MetaDef\n\n\n\n" },
    };
    for (const auto &c : cases) {
        GLMetaDef def;
        EXPECT_FALSE(def.parse(writeFile(dir, c.name, c.text))) << c.name;
        // A refused file leaves nothing half read in the definition.
        EXPECT_EQ(def, GLMetaDef()) << c.name;
    }
    GLMetaDef def;
    EXPECT_FALSE(def.parse(dir.filePath("missing.csv")));
}

TEST(GLMetaDefTest, IconsScaledToHeight)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("Icons"));
    QImage icon(30, 20, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    ASSERT_TRUE(icon.save(dir.filePath("Icons/rock.png")));
    GLMetaDef def;
    ASSERT_TRUE(def.parse(writeFile(dir, "I.csv", head + "1,Rock,rock.png,,,,,,,,,,\n\n\n")));
    // The icon of 30 by 20 keeps its proportions at height 10: the width is 30 * 10 / 20 = 15.
    EXPECT_EQ(def.typeImage(1, 10).size(), QSize(15, 10));
    EXPECT_TRUE(def.typeImage(1, 0).isNull());
    EXPECT_TRUE(def.typeImage(2, 10).isNull());
}

TEST(GLMetaDefTest, FileNameAndCollection)
{
    GLMetaDef def;
    def.setName("a:b");
    EXPECT_EQ(def.fileName(), QString("ab.csv"));
    def.setName("");
    EXPECT_EQ(def.fileName(), QString("untitled.csv"));

    QTemporaryDir dir;
    // Two of the four files count: bad.csv lacks the header and c.txt has another ending.
    writeFile(dir, "b.csv", head + "\n\n\n");
    writeFile(dir, "A.csv", head + "\n\n\n");
    writeFile(dir, "bad.csv", "nothing\n");
    writeFile(dir, "c.txt", head + "\n\n\n");
    GLMetaDefCollection collection;
    ASSERT_TRUE(collection.loadFolder(dir.path()));
    ASSERT_EQ(collection.size(), 2);
    EXPECT_EQ(collection.at(0).name(), QString("A"));
    EXPECT_EQ(collection.at(1).name(), QString("b"));
    EXPECT_NE(collection.findByName("b"), nullptr);
    EXPECT_EQ(collection.findByName("B"), nullptr);
    EXPECT_FALSE(GLMetaDefCollection().loadFolder(dir.filePath("none")));
}
