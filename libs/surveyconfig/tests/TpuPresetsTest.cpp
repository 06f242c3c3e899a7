/*
 * Checks the text files of predefined accuracy sets: sections in square brackets, each followed by
 * lines of a unique name and its values separated by semicolons. Single files are read and written
 * directly, and loadPredefinedTpuSets then combines the installed and the user file into one
 * sorted list. Each test works in its own temporary folder, which starts empty and is removed with
 * its QTemporaryDir object.
 */
#include "surveyconfig/settings/TpuPresets.h"

#include "surveyconfig/settings/TpuVocabulary.h"
#include "util/TextFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Tvl::SurveyConfig;

namespace {

const QString userFile = QStringLiteral("UserPredefinedTPU.txt");
const QString installedFile = QStringLiteral("TvlPredefinedTPU.txt");

// Writes the lines as the installed file and reads them into a new list. The checks are non-fatal
// because a function that returns a value cannot use the ASSERT macros, so after a failure the
// caller still gets whatever was read.
TpuPresetList readLines(const QTemporaryDir &dir, const QStringList &lines)
{
    EXPECT_TRUE(Tvl::Util::writeTextLines(dir.filePath(installedFile), lines));
    TpuPresetList presets;
    EXPECT_TRUE(readTpuPresetFile(presets, dir.path(), installedFile));
    return presets;
}

TpuParamGroup preset(int32_t type, const QString &name)
{
    // The true leaves out the offset accuracies 405 to 407 of a motion group, which matches what a
    // group read from a preset line contains.
    TpuParamGroup group = TpuParamGroup::createDefault(type, true);
    group.description = name;
    return group;
}

TEST(TpuPresetsTest, PositioningLineGivesItsThreeValues)
{
    QTemporaryDir dir;
    // Sensor B has two values where the section needs three, so its whole line is dropped.
    const TpuPresetList presets = readLines(dir,
        { QStringLiteral("[Positioning]"), QStringLiteral("Sensor A;0.02;0.03;0.1"),
            QStringLiteral("Sensor B;0.02;0.03") });
    ASSERT_EQ(presets.size(), 1u);
    const TpuParamGroup &p = presets.front();
    EXPECT_EQ(p.description, QStringLiteral("Sensor A"));
    EXPECT_EQ(p.groupType, TpuGroupPositioning);
    EXPECT_EQ(p.getParameter(300), 0.02);
    EXPECT_EQ(p.getParameter(301), 0.03);
    EXPECT_EQ(p.getParameter(302), 0.1);
    EXPECT_EQ(p.groupId, 0);
    EXPECT_TRUE(p.predefinedId.isEmpty());
    EXPECT_TRUE(p.improveOnline);
}

TEST(TpuPresetsTest, LinesThatAreNotPresets)
{
    QTemporaryDir dir;
    // A section name with a trailing blank is no header. The first one therefore does not open a
    // section and Outside is ignored like Before. The second one does not end the section opened
    // by the exact header, so Comma is still read.
    const TpuPresetList presets = readLines(dir,
        { QStringLiteral("Before;1;2;3"), QStringLiteral("[Positioning] "),
            QStringLiteral("Outside;1;2;3"), QStringLiteral("[Positioning]"), QString(),
            QStringLiteral("#Comment;1;2;3"), QStringLiteral("[Positioning] "),
            QStringLiteral("Comma;0,02;1;2") });
    ASSERT_EQ(presets.size(), 1u);
    EXPECT_EQ(presets.front().description, QStringLiteral("Comma"));
    // With a decimal comma the field is not a number and becomes 0.0. The line is kept and the
    // following values stay in their places.
    EXPECT_EQ(presets.front().getParameter(300), 0.0);
    EXPECT_EQ(presets.front().getParameter(301), 1.0);
}

TEST(TpuPresetsTest, MotionLineIgnoresExtraFieldsAndCarriesNoOffsetAccuracies)
{
    QTemporaryDir dir;
    // The first five values fill parameters 400 to 404, so 404 is the 5. The three nines after
    // them are ignored.
    const TpuPresetList presets = readLines(dir,
        { QStringLiteral("[MotionSensors]"), QStringLiteral("Mru;0.01;0.02;0.1;0.05;5;9;9;9") });
    ASSERT_EQ(presets.size(), 1u);
    EXPECT_EQ(presets.front().params.size(), 5u);
    EXPECT_EQ(presets.front().getParameter(404), 5.0);
    EXPECT_EQ(presets.front().params.count(405), 0u);
}

TEST(TpuPresetsTest, MissingFileLeavesTheList)
{
    QTemporaryDir dir;
    // The list starts with an entry to show that a failed read neither clears nor changes it.
    TpuPresetList presets { preset(1, QStringLiteral("kept")) };
    EXPECT_FALSE(readTpuPresetFile(presets, dir.path(), installedFile));
    EXPECT_EQ(presets.size(), 1u);
}

TEST(TpuPresetsTest, SortByTypeThenNameIgnoringCase)
{
    // The type decides first, so ABD of type 2 comes before abc of type 4 although its name sorts
    // later. Names only order entries of the same type.
    TpuPresetList presets { preset(4, QStringLiteral("abc")), preset(2, QStringLiteral("ABD")),
        preset(1, QStringLiteral("b")), preset(1, QStringLiteral("A")) };
    sortTpuPresets(presets);
    QStringList names;
    for (const TpuParamGroup &p : presets)
        names.append(p.description);
    EXPECT_EQ(names, (QStringList { "A", "b", "ABD", "abc" }));
}

TEST(TpuPresetsTest, FindAndFilter)
{
    const TpuPresetList presets { preset(1, QStringLiteral("Gps")), preset(4, QStringLiteral("Mb")),
        preset(1, QStringLiteral("Rtk")) };
    ASSERT_NE(findTpuPreset(presets, QStringLiteral("Mb")), nullptr);
    EXPECT_EQ(findTpuPreset(presets, QStringLiteral("Mb"))->groupType, 4);
    // Looking up a name is case-sensitive, unlike the sorting.
    EXPECT_EQ(findTpuPreset(presets, QStringLiteral("gps")), nullptr);
    const TpuPresetList positioning = tpuPresetsOfType(presets, 1);
    ASSERT_EQ(positioning.size(), 2u);
    EXPECT_EQ(positioning[1].description, QStringLiteral("Rtk"));
}

TEST(TpuPresetsTest, HeaderAndPresetLines)
{
    EXPECT_EQ(tpuPresetHeaderLine(TpuGroupMultibeam),
        QStringLiteral("#UniqueName;Beam Width port-starboard[deg];Beam Width fore-aft[deg];Range "
                       "Sampling Resolution[m];Phase Sampling Resolution[m];Start of electronic "
                       "beam steering(0 for flat transducers)[deg];Pulse Width[ms]"));
    // The semicolon separates fields, so it is removed from the name when the line is written.
    // Otherwise B would be read as the first value.
    TpuParamGroup p = preset(TpuGroupPositioning, QStringLiteral("A;B"));
    p.setParameter(300, 0.25);
    p.setParameter(301, 2.0);
    // A value this small must be written out in decimals and not with an exponent.
    p.setParameter(302, 0.0000000001);
    EXPECT_EQ(tpuPresetLine(p), QStringLiteral("AB;0.25;2.0;0.0000000001"));
    TpuParamGroup motion = preset(TpuGroupMotionSensors, QStringLiteral("M"));
    // The line has the name and eight values, although the group itself holds just five
    // parameters. The columns of the section stay complete.
    EXPECT_EQ(tpuPresetLine(motion).split(QLatin1Char(';')).size(), 9);
}

TEST(TpuPresetsTest, WrittenPresetsReadBack)
{
    QTemporaryDir dir;
    // Equality after reading needs a group with id 0, no predefined id and online improvement
    // switched on, since a preset line has no place for these and the reader sets them so.
    TpuParamGroup p = preset(TpuGroupSingleBeam, QStringLiteral("Echo"));
    p.setParameter(100, 8.5);
    ASSERT_TRUE(writeTpuPresetFile({ p }, dir.path(), userFile));
    TpuPresetList presets;
    ASSERT_TRUE(readTpuPresetFile(presets, dir.path(), userFile));
    ASSERT_EQ(presets.size(), 1u);
    EXPECT_EQ(presets.front(), p);
}

TEST(TpuPresetsTest, LoadingCreatesTheUserTemplate)
{
    QTemporaryDir dir;
    TpuPresetList presets { preset(1, QStringLiteral("old")) };
    // Loading drops the old entries before reading and answers false when no preset was found,
    // even though it has just created the user file.
    EXPECT_FALSE(loadPredefinedTpuSets(presets, dir.path()));
    EXPECT_TRUE(presets.empty());
    QStringList lines;
    ASSERT_TRUE(Tvl::Util::readTextLines(lines, dir.filePath(userFile)));
    const QStringList sections { "[Positioning]", "[MotionSensors]", "[Multibeam]",
        "[SingleBeam]" };
    ASSERT_EQ(lines.size(), 12);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(lines[3 * i], sections[i]);
        EXPECT_TRUE(lines[3 * i + 1].startsWith(QStringLiteral("#UniqueName;")));
        EXPECT_TRUE(lines[3 * i + 2].isEmpty());
    }
    // This time the template exists and is read. Its only content lines are comments, so the
    // result is again empty.
    EXPECT_FALSE(loadPredefinedTpuSets(presets, dir.path()));
    EXPECT_TRUE(presets.empty());
}

TEST(TpuPresetsTest, BothFilesAreLoadedAndSorted)
{
    QTemporaryDir dir;
    ASSERT_TRUE(Tvl::Util::writeTextLines(dir.filePath(installedFile),
        { QStringLiteral("[Multibeam]"), QStringLiteral("Zeta;1;1;0.01;0.01;0;0.02") }));
    ASSERT_TRUE(Tvl::Util::writeTextLines(
        dir.filePath(userFile), { QStringLiteral("[Positioning]"), QStringLiteral("Mine;1;2;3") }));
    TpuPresetList presets;
    ASSERT_TRUE(loadPredefinedTpuSets(presets, dir.path()));
    ASSERT_EQ(presets.size(), 2u);
    // Positioning is type 1 and multibeam type 4, so the user's entry comes first whichever file
    // is read first.
    EXPECT_EQ(presets[0].description, QStringLiteral("Mine"));
    EXPECT_EQ(presets[1].description, QStringLiteral("Zeta"));
}

TEST(TpuPresetsTest, NoFolderCreatesNothing)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing"));
    TpuPresetList presets;
    // The template is written only into an existing folder. Loading from a wrong path must not
    // create that folder.
    EXPECT_FALSE(loadPredefinedTpuSets(presets, missing));
    EXPECT_FALSE(QFileInfo::exists(missing));
}

} // namespace
