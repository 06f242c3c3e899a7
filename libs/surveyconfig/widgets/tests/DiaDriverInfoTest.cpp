/*
 * Checks the text that a driver information dialog builds for a driver key, without ever showing
 * the dialog. A helper constructs the dialog and splits its text at line breaks, so the tests
 * compare plain string lists. One last case looks only at the form's title and two named child
 * widgets.
 */
#include "surveyconfig/widgets/DiaDriverInfo.h"

#include <QStringList>

#include <gtest/gtest.h>

using Tvl::SurveyConfigWidgets::DiaDriverInfo;

namespace {

QStringList infoLines(const QString &driverKey)
{
    const DiaDriverInfo dialog(driverKey);
    return dialog.infoText().split(QLatin1Char('\n'));
}

TEST(DiaDriverInfo, NmeaDriverTellsItsSystems)
{
    const QStringList lines = infoLines(QStringLiteral("OrvixDrv_NMEA.dll"));
    // The fatal check has to come first: at(0) needs a non-empty list, and ASSERT leaves the test
    // before it is reached.
    ASSERT_GE(lines.size(), 8);
    EXPECT_EQ(lines.at(0).toStdString(), "DLL Name = OrvixDrv_NMEA.dll");
    EXPECT_TRUE(lines.contains(QStringLiteral("Supports Setup Dialog = YES")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Number of Supported Systems = 6")));
    EXPECT_TRUE(lines.contains(QStringLiteral("System 1:Positioning - type:1(Primary)")));
}

TEST(DiaDriverInfo, EchoDriverLinesInOrder)
{
    const QStringList lines = infoLines(QStringLiteral("orvixdrv_testecho.dll"));
    const QStringList expected {
        QStringLiteral("DLL Name = orvixdrv_testecho.dll"),
        QStringLiteral("Name = Test Echo Driver"),
        QStringLiteral("Description = Driver For Echo Tests"),
        QStringLiteral("Supports Setup Dialog = No"),
        QStringLiteral("Supports Online Display = No"),
        QStringLiteral("---------------------------------------"),
        QStringLiteral("Number of Supported Systems = 2"),
        QStringLiteral("System 1:Echo Position - type:1"),
        QStringLiteral("System 2:Echo Auxiliary - type:3(Primary)"),
    };
    // Joining both sides makes a mismatch print as one string. Order and number of lines count
    // too, since an extra or missing line changes the joined text.
    EXPECT_EQ(lines.join(QLatin1Char('|')).toStdString(), expected.join(QLatin1Char('|')).toStdString());
}

TEST(DiaDriverInfo, MissingDriverGivesOnlyTheError)
{
    // An empty key and an unknown file name must end in the same single line, with no half-filled
    // details after it.
    for (const char *key : { "", "OrvixDrv_NoSuchDriver.dll" }) {
        const QStringList lines = infoLines(QLatin1String(key));
        EXPECT_EQ(lines, QStringList { QStringLiteral("ERROR:Driver not found or could not be loaded") }) << key;
    }
}

TEST(DiaDriverInfo, Form)
{
    const DiaDriverInfo dialog { QString() };
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Driver Information");
    EXPECT_NE(dialog.findChild<QObject *>(QStringLiteral("teInfo")), nullptr);
    EXPECT_NE(dialog.findChild<QObject *>(QStringLiteral("groupBox")), nullptr);
}

} // namespace
