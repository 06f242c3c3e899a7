#include "decode/parsers/OusterSetup.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using Tvl::Decode::Ouster::OusterSetup;

TEST(OusterSetupTest, DefaultsAre128Beams)
{
    OusterSetup setup;
    EXPECT_EQ(setup.beamCount(), 0);
    setup.setDefaults();
    EXPECT_EQ(setup.beamCount(), 128);
    EXPECT_EQ(setup.beamAltitudeAngles().size(), 128);
    EXPECT_DOUBLE_EQ(setup.beamAltitudeAngles()[0], 21.5);
    EXPECT_DOUBLE_EQ(setup.beamAltitudeAngles()[63], 0.23);
    EXPECT_DOUBLE_EQ(setup.beamAltitudeAngles()[64], -0.13);
    EXPECT_DOUBLE_EQ(setup.beamAltitudeAngles()[127], -21.34);
    EXPECT_DOUBLE_EQ(setup.beamAzimuthAngles()[0], 4.32);
    EXPECT_DOUBLE_EQ(setup.beamAzimuthAngles()[127], -4.21);
    EXPECT_EQ(setup.productLine(), "OS1-128");
    const QVariantMap settings = setup.toSettings();
    EXPECT_EQ(settings.size(), 2);
    EXPECT_EQ(settings.value("JSONFile").toString(), "<default>");
    EXPECT_TRUE(settings.value("JSONContent").toByteArray().isEmpty());
}

TEST(OusterSetupTest, ParsesTheMetadataDocument)
{
    OusterSetup setup;
    EXPECT_TRUE(setup.parseJson("a.json",
        R"({"prod_line": "OS0-64", "prod_sn": "992", "beam_altitude_angles": [1, "x", 2.5],
            "beam_azimuth_angles": [3, 4]})"));
    EXPECT_EQ(setup.productLine(), "OS0-64");
    EXPECT_EQ(setup.serialNumber(), "992");
    EXPECT_EQ(setup.beamAltitudeAngles(), QVector<double>({ 1, 0, 2.5 }));
    EXPECT_EQ(setup.beamCount(), 2);

    OusterSetup copy(setup.toSettings());
    EXPECT_EQ(copy.fileName(), "a.json");
    EXPECT_EQ(copy.beamAzimuthAngles(), setup.beamAzimuthAngles());

    EXPECT_TRUE(setup.parseJson("b.json", R"({"prod_line": "OS1"})"));
    EXPECT_EQ(setup.beamCount(), 0);
    EXPECT_FALSE(setup.parseJson("c.json", "{not json"));
    EXPECT_TRUE(setup.productLine().isEmpty());
    EXPECT_FALSE(setup.fromSettings({ { "JSONFile", "x.json" } }));
}

TEST(OusterSetupTest, MissingFileKeepsTheSetUp)
{
    QTemporaryDir dir;
    OusterSetup setup;
    setup.setDefaults();
    EXPECT_FALSE(setup.loadFile(dir.filePath("missing.json")));
    EXPECT_EQ(setup.beamCount(), 128);
}
