/*
 * Feeds DriverMetaData::fromPluginMetaData with JSON shaped like a Qt plug-in's meta data and
 * checks what it reads or why it refuses. A helper wraps the driver's own object in the outer
 * plug-in object, and the file name passed alongside has to agree with the driver's key. Accepted
 * data comes back in a filled optional; refused data leaves it empty and puts the cause into the
 * reason string.
 */
#include "acquisition/drivers/DriverMetaData.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

#include <string>

using Tvl::OrvixShared::DriverMetaData;

namespace {

// As QPluginLoader::metaData() gives it, around the driver's own object.
QJsonObject pluginMetaData(const char *driverJson)
{
    QJsonObject plugin;
    plugin.insert(QStringLiteral("IID"), QStringLiteral("Tvl.Orvix.Driver.Test"));
    plugin.insert(QStringLiteral("className"), QStringLiteral("TestDriver"));
    plugin.insert(
        QStringLiteral("MetaData"), QJsonDocument::fromJson(QByteArray(driverJson)).object());
    return plugin;
}

// A null json stands for a file that has no plug-in meta data at all. The reasonPart is just a
// fragment that the reported text must contain.
struct RefusedCase
{
    std::string name;
    const char *json;
    const char *reasonPart;
};

class RefusedMetaDataTest : public testing::TestWithParam<RefusedCase>
{ };

} // namespace

TEST(DriverMetaDataTest, ReadsTheDriversFields)
{
    const auto read = DriverMetaData::fromPluginMetaData(
        pluginMetaData(R"({"Key": "OrvixDrv_Grab.dll", "Name": "Grab Dredging",
                           "SystemKind": 7, "PortTypes": 64, "DeviceType": 67})"),
        QStringLiteral("OrvixDrv_Grab.so"));

    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->key, QStringLiteral("OrvixDrv_Grab.dll"));
    EXPECT_EQ(read->name, QStringLiteral("Grab Dredging"));
    EXPECT_EQ(read->systemKind, 7);
    EXPECT_EQ(read->portTypes, 64);
    EXPECT_EQ(read->deviceType, 67);
}

// A missing number is accepted as 0, whereas a present one of the wrong form, such as "7" in
// quotes or 4.5, is refused in the table below.
TEST(DriverMetaDataTest, AbsentNumbersReadAsZero)
{
    const auto read = DriverMetaData::fromPluginMetaData(
        pluginMetaData(R"({"Key": "OrvixDrv_Grab.dll", "Name": "Grab Dredging"})"),
        QStringLiteral("OrvixDrv_Grab.so"));

    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->systemKind, 0);
    EXPECT_EQ(read->portTypes, 0);
    EXPECT_EQ(read->deviceType, 0);
}

TEST_P(RefusedMetaDataTest, RefusesWithAReason)
{
    const RefusedCase &c = GetParam();
    const QJsonObject plugin = c.json ? pluginMetaData(c.json) : QJsonObject();
    QString reason;

    const auto read
        = DriverMetaData::fromPluginMetaData(plugin, QStringLiteral("OrvixDrv_Grab.so"), &reason);

    EXPECT_FALSE(read.has_value());
    EXPECT_TRUE(reason.contains(QLatin1String(c.reasonPart))) << reason.toStdString();
}

// OrvixDrv_Grabber begins with the file's base name OrvixDrv_Grab, so that row fails if keys are
// compared by prefix. The lambda's results become part of the test names, so each must be unique
// and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedMetaDataTest,
    testing::Values(RefusedCase { "NoPlugin", nullptr, "not a Qt plug-in" },
        RefusedCase { "NoDriverObject", "{}", "no driver key" },
        RefusedCase { "NoName", R"({"Key": "OrvixDrv_Grab.dll"})", "no driver key" },
        RefusedCase { "OtherDriversKey", R"({"Key": "OrvixDrv_Grabber.dll", "Name": "G"})",
            "OrvixDrv_Grabber.dll" },
        RefusedCase { "TextNumber",
            R"({"Key": "OrvixDrv_Grab.dll", "Name": "G", "SystemKind": "7"})", "malformed" },
        RefusedCase { "FractionalNumber",
            R"({"Key": "OrvixDrv_Grab.dll", "Name": "G", "DeviceType": 4.5})", "malformed" }),
    [](const testing::TestParamInfo<RefusedCase> &info) { return info.param.name; });
