#include "GrabDefinitionList.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Dredging::GrabDefinition;
using Dredging::GrabDefinitionList;

namespace {

const QString defaultLine = QStringLiteral("Description DefaultGrab,A 2.59000,B 1.02700,C 0.30000,"
                                           "D 0.30000,E 1.80000,F 3.31600,OpenAngle 5.00000");

GrabDefinition defaultGrab()
{
    GrabDefinition grab;
    grab.resetToDefault();
    return grab;
}

} // namespace

TEST(GrabDefinitionTest, DefaultGrabInOneLineAndBack)
{
    EXPECT_EQ(defaultGrab().toLine(), defaultLine);
    EXPECT_EQ(defaultGrab().toText(),
        QStringLiteral("Description\tDefaultGrab\nA\t2.59000\nB\t1.02700\nC\t0.30000\nD\t0.30000\n"
                       "E\t1.80000\nF\t3.31600\nOpenAngle\t5.00000"));

    GrabDefinition read;
    ASSERT_TRUE(read.fromLine(defaultLine));
    EXPECT_EQ(read.description(), QStringLiteral("DefaultGrab"));
    EXPECT_DOUBLE_EQ(read.a, 2.59);
    EXPECT_DOUBLE_EQ(read.b, 1.027);
    EXPECT_DOUBLE_EQ(read.c, 0.3);
    EXPECT_DOUBLE_EQ(read.d, 0.3);
    EXPECT_DOUBLE_EQ(read.e, 1.8);
    EXPECT_DOUBLE_EQ(read.f, 3.316);
    EXPECT_DOUBLE_EQ(read.openAngleThreshold, 5.0);
}

TEST(GrabDefinitionTest, TextsOfOtherPartCountsAreRefused)
{
    const QString text = defaultGrab().toText();
    const QString fourteen = text.left(text.lastIndexOf(QLatin1Char('\n')));
    for (const QString &wrong : { fourteen, text + QLatin1Char('\n'), QString() }) {
        GrabDefinition grab;
        grab.setDescription(QStringLiteral("Kept"));
        grab.a = 7.0;
        EXPECT_FALSE(grab.fromText(wrong)) << wrong.toStdString();
        EXPECT_EQ(grab.description(), QStringLiteral("Kept"));
        EXPECT_DOUBLE_EQ(grab.a, 7.0);
    }
}

TEST(GrabDefinitionTest, KeysAreReadByPosition)
{
    GrabDefinition grab;
    ASSERT_TRUE(grab.fromText(QStringLiteral("x\tG1\nx\t1\nx\t2\nx\t3\nx\t4\nx\t5\nx\tsix\nx\t7")));
    EXPECT_EQ(grab.description(), QStringLiteral("G1"));
    EXPECT_DOUBLE_EQ(grab.a, 1.0);
    EXPECT_DOUBLE_EQ(grab.e, 5.0);
    EXPECT_DOUBLE_EQ(grab.f, 0.0); // no number
    EXPECT_DOUBLE_EQ(grab.openAngleThreshold, 7.0);
}

TEST(GrabDefinitionTest, SeparatorsInDescriptionsAreReplaced)
{
    GrabDefinition grab = defaultGrab();
    grab.setDescription(QStringLiteral("Big grab,\tno.\n2\r"));
    EXPECT_EQ(grab.description(), QStringLiteral("Big_grab__no._2_"));
    GrabDefinition read;
    ASSERT_TRUE(read.fromLine(grab.toLine()));
    EXPECT_EQ(read.description(), grab.description());

    GrabDefinition multi;
    ASSERT_TRUE(multi.fromText(QStringLiteral(
        "Description\tMy Grab, big\nA\t1\nB\t1\nC\t0\nD\t0\nE\t1\nF\t2\nOpenAngle\t5")));
    EXPECT_EQ(multi.description(), QStringLiteral("My_Grab__big"));
}

TEST(GrabDefinitionTest, OpeningAngle)
{
    const GrabDefinition grab = defaultGrab();
    // Law of cosines by hand (C = D, so the pivots lie on the axis):
    // 180 - acos((B² + x² - A²) / (2 x B)) at F minus the same at E.
    EXPECT_NEAR(grab.openingAngle(1.8), 0.0, 1e-12);
    EXPECT_NEAR(grab.openingAngle(3.316), 92.413, 5e-4);
    EXPECT_NEAR(grab.openingAngle(5.0), 92.413, 5e-4);
    EXPECT_NEAR(grab.openingAngle(1.0), 0.0, 1e-12);
    EXPECT_NEAR(grab.shellAngle(1.8), 49.2503, 5e-4);
}

TEST(GrabDefinitionTest, ShellAngleOfArmsThatCannotMeet)
{
    GrabDefinition grab = defaultGrab();
    EXPECT_EQ(grab.shellAngle(10.0), 0.0); // d > A + B
    EXPECT_EQ(grab.shellAngle(0.5), 0.0); // A > B + d
    EXPECT_EQ(grab.shellAngle(0.0), 0.0); // d = 0
    grab.b = 5.0;
    EXPECT_EQ(grab.shellAngle(1.0), 0.0); // B > A + d
    grab.a = 0.0;
    EXPECT_EQ(grab.shellAngle(2.0), 0.0);
    GrabDefinition noB = defaultGrab();
    noB.b = 0.0;
    EXPECT_EQ(noB.shellAngle(2.0), 0.0);
    EXPECT_EQ(noB.openingAngle(3.0), 0.0);
}

TEST(GrabDefinitionTest, ListFindsWithoutRegardToCase)
{
    GrabDefinitionList list;
    GrabDefinition other = defaultGrab();
    other.setDescription(QStringLiteral("Other"));
    list << other << defaultGrab();
    EXPECT_EQ(list.indexOf(QStringLiteral("defaultgrab")), 1);
    EXPECT_EQ(list.indexOf(QStringLiteral("none")), -1);
    ASSERT_NE(list.find(QStringLiteral("OTHER")), nullptr);
    EXPECT_EQ(list.find(QStringLiteral("OTHER"))->description(), QStringLiteral("Other"));
}

TEST(GrabDefinitionTest, IniFileGroupsAreAppended)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("GrabDefinitions.ini"));
    {
        QSettings file(path, QSettings::IniFormat);
        file.beginGroup(QStringLiteral("Small Grab"));
        file.setValue(QStringLiteral("Description"), QStringLiteral("Small Grab"));
        file.setValue(QStringLiteral("A_UpperSheaveBlockPivot_To_ShellPivot"), 1.5);
        file.setValue(QStringLiteral("B_LowerSheaveBlockPivot_To_ShellPivot"), 0.75);
        file.setValue(QStringLiteral("F_UpperSheaveBlock_To_LowerSheaveBlock_Open"), 2.25);
        file.endGroup();
        file.beginGroup(QStringLiteral("NoDescription"));
        file.setValue(QStringLiteral("A_UpperSheaveBlockPivot_To_ShellPivot"), 1.0);
        file.endGroup();
    }
    GrabDefinitionList list;
    list << defaultGrab();
    EXPECT_TRUE(list.loadFromFile(path));
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].description(), QStringLiteral("DefaultGrab"));
    EXPECT_EQ(list[1].description(), QStringLiteral("Small_Grab"));
    EXPECT_DOUBLE_EQ(list[1].a, 1.5);
    EXPECT_DOUBLE_EQ(list[1].b, 0.75);
    EXPECT_DOUBLE_EQ(list[1].e, 0.0);
    EXPECT_DOUBLE_EQ(list[1].f, 2.25);
    EXPECT_DOUBLE_EQ(list[1].openAngleThreshold, 0.0); // missing number keys read as 0

    EXPECT_TRUE(list.loadFromFile(dir.filePath(QStringLiteral("missing.ini"))));
    EXPECT_EQ(list.size(), 2);
}

TEST(GrabDefinitionTest, FilePathEndsInTheOrvixFolder)
{
    EXPECT_TRUE(GrabDefinitionList::definitionsFilePath().endsWith(
        QStringLiteral("/Orvix/GrabDefinitions.ini")));
}
