#include "XmlTestUtil.h"

#include "geodesy/GeoTransform.h"
#include "math/GeoTransformDummy.h"
#include "math/Point3D.h"
#include "surveyconfig/settings/GeodeticSettings.h"

#include <gtest/gtest.h>

using namespace Tvl::SurveyConfig;
using Tvl::Math::CRSDef;

namespace {

GeodeticSettings settingsOf(int32_t mode, const wchar_t *definition)
{
    GeodeticSettings s;
    s.mode = mode;
    s.definition = definition;
    return s;
}

} // namespace

TEST(GeodeticSettingsTest, Defaults)
{
    const GeodeticSettings s;
    EXPECT_EQ(s.getName(), "Geodetic Settings");
    EXPECT_EQ(s.getId(), 0);
    EXPECT_TRUE(s.isEnabled());
    EXPECT_EQ(s.mode, 0);
    EXPECT_TRUE(s.definition.empty());
    EXPECT_EQ(s.getItemType(), 15);
    EXPECT_EQ(s.getTypeName(), "GeodeticSettings");

    const GeodeticSettings fromCrs(CRSDef(32631));
    EXPECT_TRUE(fromCrs.getName().isEmpty());
    EXPECT_EQ(fromCrs.mode, 2);
    EXPECT_EQ(fromCrs.definition, L"32631");
    EXPECT_TRUE(fromCrs.getCRSDef() == CRSDef(32631));
}

TEST(GeodeticSettingsTest, XmlReadsBackEqual)
{
    const struct
    {
        int32_t mode;
        const wchar_t *definition;
        const char *modeText;
    } cases[] = {
        { 0, L"", "<Mode>NotUsed</Mode>" },
        { 1, L"local grid", "<Mode>Local</Mode>" },
        { 2, L"4326", "<Mode>EPSG</Mode>" },
        { 3, L"+proj=utm +zone=31 +datum=WGS84 +units=m +no_defs", "<Mode>PROJ4</Mode>" },
    };
    for (const auto &c : cases) {
        GeodeticSettings s = settingsOf(c.mode, c.definition);
        s.setId(5);
        s.setName(QStringLiteral("Geo <&>"));
        const QString text = writeToText(s);
        EXPECT_TRUE(text.contains(QLatin1String(c.modeText))) << qPrintable(text);
        EXPECT_TRUE(text.contains(QStringLiteral("<Definition>%1</Definition>")
                                      .arg(QString::fromWCharArray(c.definition))))
            << qPrintable(text);
        GeodeticSettings back;
        ASSERT_TRUE(readFromText(back, text));
        EXPECT_EQ(back.mode, c.mode);
        EXPECT_EQ(back.definition, c.definition);
        EXPECT_EQ(back.getId(), 5);
        EXPECT_EQ(back.getName(), "Geo <&>");
    }
}

TEST(GeodeticSettingsTest, ModeOutsideTheTableWritesEmptyAndReadsAsNotUsed)
{
    GeodeticSettings s = settingsOf(7, L"x");
    const QString text = writeToText(s);
    EXPECT_TRUE(text.contains(QStringLiteral("<Mode></Mode>"))) << qPrintable(text);
    GeodeticSettings back;
    EXPECT_TRUE(readFromText(back, text));
    EXPECT_EQ(back.mode, 0);
}

TEST(GeodeticSettingsTest, ReadingOlderAndIncompleteElements)
{
    const struct
    {
        const char *xml;
        bool result;
        int32_t mode;
        const wchar_t *definition;
    } cases[] = {
        { "<GeodeticSettings><EPSGCodeTarget>28992</EPSGCodeTarget></GeodeticSettings>", false, 0,
            L"28992" },
        { "<GeodeticSettings><Mode>EPSG</Mode><EPSGCodeTarget>1</EPSGCodeTarget>"
          "<Definition>2</Definition></GeodeticSettings>",
            true, 2, L"2" },
        { "<GeodeticSettings><Mode>epsg</Mode></GeodeticSettings>", true, 0, L"" },
        { "<GeodeticSettings><Mode>PROJ4</Mode><Other>z</Other></GeodeticSettings>", true, 3, L"" },
        // A child holding elements stops the reading there.
        { "<GeodeticSettings><Definition><b/></Definition><Mode>EPSG</Mode></GeodeticSettings>",
            false, 0, L"" },
        { "<geodeticsettings><Mode>EPSG</Mode></geodeticsettings>", false, 0, L"" },
    };
    for (const auto &c : cases) {
        GeodeticSettings s = settingsOf(3, L"old");
        s.setName(QStringLiteral("old"));
        EXPECT_EQ(readFromText(s, QLatin1String(c.xml)), c.result) << c.xml;
        EXPECT_EQ(s.mode, c.mode) << c.xml;
        EXPECT_EQ(s.definition, c.definition) << c.xml;
    }
}

TEST(GeodeticSettingsTest, EqualityIgnoresNameIdAndState)
{
    GeodeticSettings a = settingsOf(2, L"32631");
    GeodeticSettings b = settingsOf(2, L"32631");
    b.setName(QStringLiteral("other"));
    b.setId(9);
    b.setEnabled(false);
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a != settingsOf(2, L"32632"));
    EXPECT_TRUE(a != settingsOf(3, L"32631"));
}

TEST(GeodeticSettingsTest, AssignmentCopiesEveryValue)
{
    GeodeticSettings source = settingsOf(3, L"+proj=longlat +datum=WGS84");
    source.setName(QStringLiteral("Source"));
    source.setId(12);
    source.setEnabled(false);
    GeodeticSettings target;
    target = source;
    EXPECT_EQ(target.getName(), "Source");
    EXPECT_EQ(target.getId(), 12);
    EXPECT_FALSE(target.isEnabled());
    EXPECT_EQ(target.mode, 3);
    EXPECT_EQ(target.definition, L"+proj=longlat +datum=WGS84");
}

TEST(GeodeticSettingsTest, UnprojectedModesGiveTheIdentity)
{
    for (int32_t mode : { 0, 1, 4, -1 }) {
        const GeodeticSettings s = settingsOf(mode, L"32631");
        const std::unique_ptr<Tvl::Math::IGeoTransform> t = s.createGeoTransform();
        ASSERT_NE(t, nullptr);
        EXPECT_NE(dynamic_cast<Tvl::Math::GeoTransformDummy *>(t.get()), nullptr) << mode;
        Tvl::Math::Point3D p(4.9, 52.0, 3.0);
        EXPECT_TRUE(t->transform(p));
        EXPECT_EQ(p.x, 4.9);
        EXPECT_EQ(p.y, 52.0);
        EXPECT_EQ(p.z, 3.0);
        EXPECT_EQ(t->scaleFactor(&p), 1.0);
        EXPECT_EQ(t->gridConvergence(&p, false), 0.0);
    }
}

TEST(GeodeticSettingsTest, ProjectedModesTransformFromWgs84)
{
    // Reference figures computed with PROJ for UTM zone 31 north.
    const struct
    {
        int32_t mode;
        const wchar_t *definition;
    } cases[] = {
        { 2, L"32631" },
        { 3, L"+proj=utm +zone=31 +datum=WGS84 +units=m +no_defs" },
    };
    for (const auto &c : cases) {
        const std::unique_ptr<Tvl::Math::IGeoTransform> t
            = settingsOf(c.mode, c.definition).createGeoTransform();
        ASSERT_NE(t, nullptr);
        EXPECT_NE(dynamic_cast<Tvl::GDALWrapper::GeoTransform *>(t.get()), nullptr);
        Tvl::Math::Point3D p(4.9, 52.0, 0.0);
        ASSERT_TRUE(t->transform(p)) << c.mode;
        EXPECT_NEAR(p.x, 630430.271, 0.002) << c.mode;
        EXPECT_NEAR(p.y, 5762742.653, 0.002) << c.mode;
    }
}

TEST(GeodeticSettingsTest, UnknownSystemStillGivesATransformThatFails)
{
    const std::unique_ptr<Tvl::Math::IGeoTransform> t
        = settingsOf(2, L"999999").createGeoTransform();
    ASSERT_NE(t, nullptr);
    Tvl::Math::Point3D p(4.9, 52.0, 0.0);
    EXPECT_FALSE(t->transform(p));
}
