#include "detection/SurveyCloudReader.h"

#include <QString>

#include <gtest/gtest.h>

using namespace Tvl::Gantrel;

namespace {

QString dataFile(const char *name)
{
    return QStringLiteral(TVL_TEST_DATA_DIR "/") + QString::fromLatin1(name);
}

void expectPoints(const PointList &points, const std::vector<std::array<float, 3>> &expected)
{
    ASSERT_EQ(points.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_FLOAT_EQ(points[i].x, expected[i][0]) << i;
        EXPECT_FLOAT_EQ(points[i].y, expected[i][1]) << i;
        EXPECT_FLOAT_EQ(points[i].z, expected[i][2]) << i;
    }
}

} // namespace

TEST(SurveyCloudReader, PcdInTextAndBinaryFormReadEqual)
{
    // The binary file was made from the text one by pcl_convert_pcd_ascii_binary.
    const std::vector<std::array<float, 3>> expected = {
        {1.5f, 2.25f, -3.0f}, {10.125f, -4.0f, 0.5f}, {1000.5f, 2000.25f, -10.75f}, {0, 0, 0}};
    int pings = 0;
    const SurveyCloudReader reader([&pings] { ++pings; });
    expectPoints(reader.read(dataFile("survey_ascii.pcd")), expected);
    expectPoints(reader.read(dataFile("survey_binary.pcd")), expected);
    EXPECT_EQ(pings, 0);
}

TEST(SurveyCloudReader, PtsAndXyzReadAsTheAsciiPointFormat)
{
    const std::vector<std::array<float, 3>> expected = {
        {1.5f, 2.25f, -3.0f}, {10.125f, -4.0f, 0.5f}, {1000.5f, 2000.25f, -10.75f}};
    const SurveyCloudReader reader;
    expectPoints(reader.read(dataFile("survey.pts")), expected);
    expectPoints(reader.read(dataFile("survey.xyz")), expected);
}

TEST(SurveyCloudReader, MissingFilesGiveNoPoints)
{
    const SurveyCloudReader reader;
    EXPECT_TRUE(reader.read(QStringLiteral("/nonexistent/a.pts")).empty());
    EXPECT_TRUE(reader.read(QStringLiteral("/nonexistent/a.pcd")).empty());
    EXPECT_TRUE(reader.read(dataFile("survey.xyz") + QStringLiteral(".pcd")).empty());
}
