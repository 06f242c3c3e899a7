#include "ProgramSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextCodec>

#include <gtest/gtest.h>

namespace {

// Two marks with their UTC times, in the local 8-bit encoding the reader also takes.
const QByteArray marks = "# Tarvelin GeoLocator File;Version=2\r\n"
                         "# ID;Type;Description\r\n"
                         "7;2;Wreck A;false;true;;3;;;;;;;2024-05-01 12:00:00;-12.5000;350.0000;1;"
                         "512.100;812.200;-17.300\r\n"
                         "8;2;Buoy;true;true;;3;;;;;;;2026-03-29 02:30:00;0.0000;0.0000;1;"
                         "10.000;20.000;0.000\r\n";

// The Time field of each record of the geo-locator file, whatever its encoding.
QStringList timeFields(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    QTextCodec *codec = QTextCodec::codecForUtfText(bytes, QTextCodec::codecForName("UTF-8"));
    QStringList times;
    for (const QString &line : codec->toUnicode(bytes).split(QStringLiteral("\r\n"))) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char(';'));
        times << fields.value(2) + QLatin1Char('=') + fields.value(13);
    }
    return times;
}

} // namespace

// Orvix itself, closed through its window as a user closes it: the geo-locator file it leaves
// in the project folder holds every mark's time as it was read, in UTC, in a zone whose clock
// skipped one of them and in a POSIX zone that names itself UTC three hours east.
TEST(OrvixGeoLocatorCloseTest, TheMarksKeepTheirTimesAfterTheClose)
{
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/Orvix");
    ASSERT_TRUE(QFileInfo(program).isExecutable()) << program.toStdString();
    const QStringList expected = { QStringLiteral("Wreck A=2024-05-01 12:00:00"),
        QStringLiteral("Buoy=2026-03-29 02:30:00") };
    for (const char *zone : { "UTC", "Europe/Oslo", "UTC-3" }) {
        SCOPED_TRACE(zone);
        const QByteArray oldZone = qgetenv("TZ");
        qputenv("TZ", zone);
        Tvl::Testing::ProgramSession session;
        // The default project folder of a first start.
        const QString documents = session.homeFolder() + QStringLiteral("/Documents");
        ASSERT_TRUE(QDir().mkpath(documents));
        const QString path = documents + QStringLiteral("/GeoLocators.csv");
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(marks), marks.size());
        }
        const bool started = session.start(program, QStringList());
        qputenv("TZ", oldZone);
        if (!started && session.errorText() == QStringLiteral("Xvfb is not installed"))
            GTEST_SKIP() << session.errorText().toStdString();
        ASSERT_TRUE(started) << session.errorText().toStdString();
        ASSERT_TRUE(session.waitForWindow(90000, 3000)) << "no window shown:\n"
                                                        << session.output().toStdString();
        ASSERT_TRUE(session.closeAll(60000)) << session.output().toStdString();
        EXPECT_EQ(session.process().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(timeFields(path).join(QStringLiteral(" | ")).toStdString(),
            expected.join(QStringLiteral(" | ")).toStdString())
            << session.output().toStdString();
    }
}
