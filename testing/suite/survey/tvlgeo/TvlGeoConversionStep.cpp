#include "SuiteRun.h"

#include "math/CRSDef.h"
#include "tvlgeo/app/DiaConvertFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QSettings>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The soundings of the first line as Sweldra delivered them (easting, northing, height in UTM
// zone 31 north), the first thousand of them.
QByteArray firstSoundings(int count)
{
    const QDir exports(SuiteRun::folder() + QStringLiteral("/Survey/Export/ascii"));
    const QStringList files = exports.entryList({ QStringLiteral("*.pts") }, QDir::Files, QDir::Name);
    if (files.isEmpty())
        return QByteArray();
    QFile file(exports.filePath(files.first()));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QByteArray();
    QByteArray lines;
    for (int i = 0; i < count && !file.atEnd(); ++i)
        lines += file.readLine();
    return lines;
}

} // namespace

// A point file of the survey converted by TvlGeo's file conversion from WGS 84 / UTM zone 31N
// (EPSG:32631) to the Dutch national grid (EPSG:28992, with its datum shift) agrees with
// cs2cs of the same points within a millimetre.
TEST(TvlGeoConversionStep, PointFileBetweenTwoEpsgSystemsAgreesWithCs2cs)
{
    QCoreApplication::setOrganizationName(QStringLiteral("Tarvelin"));
    QCoreApplication::setApplicationName(QStringLiteral("TvlGeo"));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, SuiteRun::folder(QStringLiteral("tvlgeo-settings")));

    const QString folder = SuiteRun::folder(QStringLiteral("tvlgeo"));
    const QByteArray points = firstSoundings(1000);
    ASSERT_EQ(points.count('\n'), 1000);
    const QString input = folder + QStringLiteral("/soundings.pts");
    {
        QFile file(input);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(points), points.size());
    }
    const QString output = folder + QStringLiteral("/soundingsCONVERTED_.pts");
    QFile::remove(output);

    // The dialog as the user leaves it: from the first system of the pair to the second,
    // columns 1 to 3, heights kept, the converted columns appended.
    QSettings settings;
    settings.setValue(QStringLiteral("DiaConvertFiles/LastFolder"), folder);
    settings.setValue(QStringLiteral("DiaConvertFiles/SelectedDatum"), 1);
    settings.setValue(QStringLiteral("DiaConvertFiles/Convert2DOnly"), true);
    settings.setValue(QStringLiteral("DiaConvertFiles/ReplaceCoordinates"), false);
    settings.setValue(QStringLiteral("DiaConvertFiles/LastColX"), 1);
    settings.setValue(QStringLiteral("DiaConvertFiles/LastColY"), 2);
    settings.setValue(QStringLiteral("DiaConvertFiles/LastColZ"), 3);
    settings.setValue(QStringLiteral("DiaConvertFiles/Suffix"), QStringLiteral("CONVERTED_"));
    const Tvl::Math::CRSDef utm(32631);
    const Tvl::Math::CRSDef national(28992);
    Tvl::TvlGeo::DiaConvertFiles dialog(utm, national);
    dialog.findChild<QListWidget *>(QStringLiteral("lstFiles"))->addItem(QStringLiteral("soundings.pts"));
    EXPECT_EQ(dialog.convertAll(), 0);

    QFile converted(output);
    ASSERT_TRUE(converted.open(QIODevice::ReadOnly | QIODevice::Text));
    const QList<QByteArray> rows = converted.readAll().split('\n');
    QByteArray plain = points;
    plain.replace(',', ' ');
    const QList<QByteArray> reference = SuiteRun::toolOutput(QStringLiteral("cs2cs"),
        { QStringLiteral("-f"), QStringLiteral("%.5f"), QStringLiteral("EPSG:32631"), QStringLiteral("EPSG:28992") },
        plain).toLatin1().split('\n');
    int compared = 0;
    for (int i = 0; i < 1000; ++i) {
        const QList<QByteArray> fields = rows.value(i).trimmed().split(',');
        const QList<QByteArray> expected = reference.value(i).simplified().split(' ');
        ASSERT_EQ(fields.size(), 6) << rows.value(i).toStdString();
        ASSERT_GE(expected.size(), 2) << reference.value(i).toStdString();
        EXPECT_NEAR(fields[3].toDouble(), expected[0].toDouble(), 0.001) << i;
        EXPECT_NEAR(fields[4].toDouble(), expected[1].toDouble(), 0.001) << i;
        ++compared;
    }
    EXPECT_EQ(compared, 1000);
}
