/*
 * Checks a record that decides which points are shown, by rejection flags and by point class, and
 * that also carries a set of ids. Class sets go in and out as sets of numbers or as
 * comma-separated text, for the hidden or the visible side of the same bits. The settings tests
 * write the record to an INI file and read it back, including an older form that listed the
 * visible classes. Reading changes an existing record, so those tests start from one with altered
 * values to show what is replaced and what is kept.
 */
#include "view/GlobalPointVisibility.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include <set>

using Tvl::View::GlobalPointVisibility;

namespace {

// The order of the members matters: settings takes its path from folder, and is destroyed first,
// so it can still write its file while the directory exists.
class GlobalPointVisibilitySettingsTest : public ::testing::Test
{
protected:
    QTemporaryDir folder;
    QSettings settings { folder.filePath("points.ini"), QSettings::IniFormat };
};

} // namespace

TEST(GlobalPointVisibilityTest, NewRecordShowsEverything)
{
    const GlobalPointVisibility visibility;
    EXPECT_TRUE(visibility.showRejectAuto);
    EXPECT_TRUE(visibility.showRejectManual);
    EXPECT_TRUE(visibility.showRejectOriginal);
    // The 255 classes are numbered 0 to 254, so 255 itself is out of range.
    EXPECT_EQ(visibility.classVisible.size(), 255u);
    EXPECT_EQ(visibility.visibleClasses().size(), 255u);
    EXPECT_TRUE(visibility.hiddenClasses().empty());
    EXPECT_EQ(visibility.hiddenClassesText(), "");
    EXPECT_TRUE(visibility.idSet.empty());
}

TEST(GlobalPointVisibilityTest, RejectionShown)
{
    GlobalPointVisibility visibility;
    visibility.showRejectAuto = false;
    // With the automatic flag off, 8 is hidden and so is 0, which has no bit set. The value 12 is
    // 4 + 8 and still shows, because one shown bit is enough.
    const struct
    {
        int flags;
        bool shown;
    } cases[] = { { 0, false }, { 1, false }, { 2, true }, { 4, true }, { 8, false }, { 12, true } };
    for (const auto &c : cases)
        EXPECT_EQ(visibility.isRejectionShown(c.flags), c.shown) << c.flags;
    visibility.showRejectManual = false;
    // With manual off as well, neither bit of 12 is shown. Turning automatic back on is enough to
    // bring it back.
    EXPECT_FALSE(visibility.isRejectionShown(12));
    visibility.showRejectAuto = true;
    EXPECT_TRUE(visibility.isRejectionShown(12));
}

TEST(GlobalPointVisibilityTest, ClassSetsAndTexts)
{
    GlobalPointVisibility visibility;
    // 255 and -1 lie outside the classes and are dropped without an error, which leaves 255 - 2 =
    // 253 visible. The text comes out in ascending order, whatever the order given.
    visibility.setHiddenClasses({ 17, 3, 255, -1 });
    EXPECT_EQ(visibility.hiddenClasses(), (std::set<int> { 3, 17 }));
    EXPECT_EQ(visibility.hiddenClassesText(), "3,17");
    EXPECT_EQ(visibility.visibleClasses().size(), 253u);

    // Replaces the whole state: classes not listed become hidden, and 3 and 17 are no longer
    // special.
    visibility.setVisibleClasses({ 0, 254 });
    EXPECT_EQ(visibility.visibleClassesText(), "0,254");
    visibility.showAllClasses();
    EXPECT_EQ(visibility.hiddenClassesText(), "");
    visibility.hideAllClasses();
    EXPECT_EQ(visibility.visibleClassesText(), "");
}

TEST(GlobalPointVisibilityTest, ClassesFromText)
{
    // An item that is not a number counts as 0, and so does the gap in "5,,7", while an empty text
    // gives no classes at all. Numbers out of range, such as 300 and -4, are dropped.
    const struct
    {
        const char *text;
        const char *hidden;
    } cases[] = {
        { "", "" },
        { "3,17", "3,17" },
        { "300", "" },
        { "x", "0" },
        { "5,,7", "0,5,7" },
        { "-4,12", "12" },
    };
    for (const auto &c : cases) {
        GlobalPointVisibility visibility;
        // Class 9 is hidden beforehand to show that the text replaces the earlier set: no row
        // expects it back.
        visibility.setHiddenClasses({ 9 });
        visibility.setHiddenClassesText(c.text);
        EXPECT_EQ(visibility.hiddenClassesText(), c.hidden) << c.text;
    }
    GlobalPointVisibility visibility;
    visibility.setVisibleClassesText("2,1");
    EXPECT_EQ(visibility.visibleClassesText(), "1,2");
}

TEST(GlobalPointVisibilityTest, EqualityIgnoresTheIdSet)
{
    GlobalPointVisibility a;
    GlobalPointVisibility b;
    b.idSet = { 1, 2, 3 };
    EXPECT_TRUE(a == b);
    // Copying and assigning carry the id set, although comparison leaves it out, so equal records
    // may still hold different ids.
    const GlobalPointVisibility copy(b);
    EXPECT_EQ(copy.idSet, b.idSet);
    GlobalPointVisibility assigned;
    assigned = b;
    EXPECT_EQ(assigned.idSet, b.idSet);
    b.classVisible[200] = false;
    EXPECT_TRUE(a != b);
    // The bit is put back so that the next comparison differs in the flag alone.
    b.classVisible[200] = true;
    b.showRejectOriginal = false;
    EXPECT_TRUE(a != b);
    GlobalPointVisibility shorter;
    // The remaining 100 classes are all visible in both records, so it is the length that makes
    // them differ.
    shorter.classVisible.resize(100);
    EXPECT_TRUE(a != shorter);
}

TEST(GlobalPointVisibilityTest, ResetDefaultsKeepsPresentBits)
{
    GlobalPointVisibility visibility;
    // resetDefaults() sets the flags but extends the class bits without clearing them: the ten
    // hidden ones stay hidden, and the 245 added are visible.
    visibility.classVisible.assign(10, false);
    visibility.showRejectManual = false;
    visibility.resetDefaults();
    EXPECT_TRUE(visibility.showRejectManual);
    EXPECT_EQ(visibility.classVisible.size(), 255u);
    EXPECT_EQ(visibility.hiddenClassesText(), "0,1,2,3,4,5,6,7,8,9");
}

TEST_F(GlobalPointVisibilitySettingsTest, WrittenAndReadBack)
{
    // Writing clears its own group first. A VisibleClasses key left behind would be the older
    // form, which readSettings() also understands. Keys in other groups must survive.
    settings.setValue("GlobalPointVisibility/VisibleClasses", "0,1");
    settings.setValue("GlobalPointVisibility/Stale", 4);
    settings.setValue("Other/Kept", 1);
    GlobalPointVisibility written;
    written.showRejectAuto = false;
    written.setHiddenClasses({ 3, 17 });
    written.writeSettings(settings);
    settings.sync();

    EXPECT_EQ(settings.value("GlobalPointVisibility/HiddenClasses").toString(), "3,17");
    EXPECT_FALSE(settings.contains("GlobalPointVisibility/VisibleClasses"));
    EXPECT_FALSE(settings.contains("GlobalPointVisibility/Stale"));
    EXPECT_TRUE(settings.contains("Other/Kept"));
    EXPECT_FALSE(settings.value("GlobalPointVisibility/RejectAuto").toBool());

    QSettings reopened(settings.fileName(), QSettings::IniFormat);
    GlobalPointVisibility read;
    // Class 99 must be visible again after reading, since the stored list replaces the set.
    read.setHiddenClasses({ 99 });
    read.readSettings(reopened);
    EXPECT_TRUE(read == written);
    EXPECT_EQ(read.hiddenClasses(), (std::set<int> { 3, 17 }));
    EXPECT_FALSE(read.showRejectAuto);
    EXPECT_TRUE(read.showRejectManual);
}

TEST_F(GlobalPointVisibilitySettingsTest, OlderFormDecidesTheFirst32ClassesOnly)
{
    settings.setValue("GlobalPointVisibility/VisibleClasses", "0,1,2");
    GlobalPointVisibility read;
    read.setHiddenClasses({ 100 });
    read.readSettings(settings);
    // Of classes 0 to 31, those not listed become hidden, here 3 to 31. Classes from 32 up become
    // visible, so 100, hidden before the read, is not expected here.
    std::set<int> hidden;
    for (int i = 3; i <= 31; ++i)
        hidden.insert(i);
    EXPECT_EQ(read.hiddenClasses(), hidden);
}

TEST_F(GlobalPointVisibilitySettingsTest, MissingKeysKeepClassesAndDefaultFlags)
{
    // Missing keys are treated in two ways: a flag goes back to true, whereas the class bits keep
    // what the record held before.
    GlobalPointVisibility read;
    read.showRejectOriginal = false;
    read.setHiddenClasses({ 7 });
    read.readSettings(settings);
    EXPECT_TRUE(read.showRejectOriginal);
    EXPECT_EQ(read.hiddenClassesText(), "7");
}
