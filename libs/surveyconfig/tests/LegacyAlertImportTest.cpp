/*
 * Checks the import of an AlertSetup.xml file from a folder into an alert set-up record. Each test
 * builds the XML text from small helpers, writes it into its own temporary folder, runs the import
 * there and inspects the record and the folder. The import's result tells whether the file was
 * whole and of the expected format, while the record may be changed even when the result is false.
 * The last argument decides whether the file is renamed afterwards.
 */
#include "surveyconfig/settings/LegacyAlertImport.h"

#include "surveyconfig/settings/AlertSetup.h"
#include "util/TextFiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Tvl::SurveyConfig;

namespace {

// The three-argument form of arg() fills all the places in one pass, so a "%1" inside the alerts
// text would not be replaced again.
QString alertFile(const QString &format, const QString &sound, const QString &alerts)
{
    return QStringLiteral(
        "<?xml version=\"1.0\"?>\n<Tarvelin><Format>%1</Format>"
        "<General><EnableAlarmSound>%2</EnableAlarmSound></General>%3</Tarvelin>\n")
        .arg(format, sound, alerts);
}

QString alert(const QString &content)
{
    return QStringLiteral("<Alert>") + content + QStringLiteral("</Alert>");
}

// ASSERT_TRUE leaves only this helper when writing fails. The calling test goes on and then fails
// at the import.
void writeFile(const QTemporaryDir &dir, const QString &text)
{
    ASSERT_TRUE(
        Tvl::Util::writeFileBytes(text.toUtf8(), dir.filePath(QStringLiteral("AlertSetup.xml"))));
}

TEST(LegacyAlertImportTest, AlertsWithOneIdBothArrive)
{
    QTemporaryDir dir;
    writeFile(dir,
        alertFile(QStringLiteral("AlertSetup"), QStringLiteral("YES"),
            alert(QStringLiteral("<Type>3</Type><ID>5</ID><Name>Depth</Name><DataID>T12</DataID>"
                                 "<LowerLimit>1.5</LowerLimit><UpperLimit>9</UpperLimit>"))
                + alert(QStringLiteral("<Type>4</Type><ID>5</ID><Name>Speed</Name>"))));
    AlertSetup setup;
    // This alert is there to be replaced: the size of 2 below counts just the two alerts from the
    // file.
    setup.alerts.push_back(AlertDef());
    ASSERT_TRUE(importLegacyAlertSetup(setup, dir.path(), false));
    EXPECT_TRUE(setup.beepOnAlert);
    ASSERT_EQ(setup.alerts.size(), 2u);
    const AlertDef &first = setup.alerts[0];
    EXPECT_EQ(first.type, 3);
    EXPECT_EQ(first.id, 5);
    EXPECT_EQ(first.itemText, QStringLiteral("Depth"));
    EXPECT_EQ(first.dataId, QStringLiteral("T12"));
    EXPECT_TRUE(first.useLowerLimit);
    EXPECT_EQ(first.lowerLimit, 1.5);
    EXPECT_TRUE(first.useUpperLimit);
    EXPECT_EQ(first.upperLimit, 9.0);
    EXPECT_EQ(setup.alerts[1].itemText, QStringLiteral("Speed"));
    // Both alerts carry ID 5 in the file. The first keeps it and the second moves to 6, so neither
    // replaces the other.
    EXPECT_EQ(setup.alerts[1].id, 6);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("AlertSetup.xml"))));
}

TEST(LegacyAlertImportTest, TypeZeroIsDroppedAndLowerCaseYesIsNoBeep)
{
    QTemporaryDir dir;
    // The first alert has type 0 and the second has no type, so both are dropped. The third has no
    // ID and gets 1, which shows that the dropped alerts use up no number.
    writeFile(dir,
        alertFile(QStringLiteral("AlertSetup"), QStringLiteral("yes"),
            alert(QStringLiteral("<Type>0</Type><ID>1</ID>")) + alert(QStringLiteral("<ID>2</ID>"))
                + alert(QStringLiteral("<Type>2</Type><UpperLimit>4</UpperLimit>"))));
    AlertSetup setup;
    ASSERT_TRUE(importLegacyAlertSetup(setup, dir.path(), false));
    EXPECT_FALSE(setup.beepOnAlert);
    ASSERT_EQ(setup.alerts.size(), 1u);
    EXPECT_EQ(setup.alerts[0].id, 1);
    EXPECT_TRUE(setup.alerts[0].useUpperLimit);
    EXPECT_FALSE(setup.alerts[0].useLowerLimit);
    EXPECT_EQ(setup.alerts[0].upperLimit, 4.0);
    // A limit missing from the file leaves its use flag off and its value at 0.
    EXPECT_EQ(setup.alerts[0].lowerLimit, 0.0);
}

TEST(LegacyAlertImportTest, OtherFormatKeepsWhatWasRead)
{
    QTemporaryDir dir;
    writeFile(dir,
        alertFile(QStringLiteral("Other"), QStringLiteral("YES"),
            alert(QStringLiteral("<Type>1</Type>"))));
    AlertSetup setup;
    // The format is refused, yet the sound setting and the alert stay in the record. A caller that
    // wants all or nothing has to import into a copy.
    EXPECT_FALSE(importLegacyAlertSetup(setup, dir.path(), false));
    EXPECT_TRUE(setup.beepOnAlert);
    EXPECT_EQ(setup.alerts.size(), 1u);
}

TEST(LegacyAlertImportTest, TruncatedFileIsNotWhole)
{
    QTemporaryDir dir;
    // The text ends before the Alert and Tarvelin elements are closed, so the format matches and
    // just the missing end makes the import fail.
    writeFile(dir, QStringLiteral("<Tarvelin><Format>AlertSetup</Format><Alert><Type>1</Type>"));
    AlertSetup setup;
    EXPECT_FALSE(importLegacyAlertSetup(setup, dir.path(), false));
}

TEST(LegacyAlertImportTest, RenamedOnceImported)
{
    QTemporaryDir dir;
    const QString text = alertFile(QStringLiteral("AlertSetup"), QStringLiteral("NO"),
        alert(QStringLiteral("<Type>1</Type>")));
    writeFile(dir, text);
    AlertSetup setup;
    ASSERT_TRUE(importLegacyAlertSetup(setup, dir.path(), true));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("AlertSetup.xml"))));
    QByteArray kept;
    // The renamed file must hold the same bytes as before, so the import moves it and does not
    // write it anew.
    ASSERT_TRUE(
        Tvl::Util::readFileBytes(kept, dir.filePath(QStringLiteral("AlertSetup.xml.upgraded"))));
    EXPECT_EQ(kept, text.toUtf8());

    // The file has gone by now, so the second import returns false and also clears the alert that
    // the first one left in the record.
    EXPECT_FALSE(importLegacyAlertSetup(setup, dir.path(), true));
    EXPECT_TRUE(setup.alerts.empty());
    EXPECT_EQ(setup, AlertSetup());
}

} // namespace
