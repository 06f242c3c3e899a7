#include "math/CRSDef.h"

#include <QVariant>

#include <gtest/gtest.h>

using Tvl::Math::CRSDef;

TEST(CRSDefTest, NewDefinitionIsNoConversion)
{
    const CRSDef crs;
    EXPECT_EQ(crs.kind, 0);
    EXPECT_TRUE(crs.definition.empty());
}

TEST(CRSDefTest, EpsgCodeIsKindTwoWithDecimalText)
{
    const CRSDef crs(28992);
    EXPECT_EQ(crs.kind, 2);
    EXPECT_EQ(crs.definition, L"28992");
}

TEST(CRSDefTest, Wgs84IsEpsg4326)
{
    const CRSDef crs = CRSDef::wgs84();
    EXPECT_EQ(crs.kind, 2);
    EXPECT_EQ(crs.definition, L"4326");
    EXPECT_EQ(crs, CRSDef(4326));
}

TEST(CRSDefTest, FromProj4KeepsTextUnchanged)
{
    const QString text = QStringLiteral("+proj=utm +zone=31 +ellps=WGS84 +tvldescr=Zone \u00e9");
    const CRSDef crs = CRSDef::fromProj4(text);
    EXPECT_EQ(crs.kind, 3);
    EXPECT_EQ(QString::fromStdWString(crs.definition), text);
}

TEST(CRSDefTest, EqualityComparesKindAndText)
{
    EXPECT_NE(CRSDef(2, L"4326"), CRSDef(3, L"4326"));
    EXPECT_NE(CRSDef(2, L"4326"), CRSDef(2, L"4258"));
    CRSDef copy = CRSDef(2, L"4326");
    EXPECT_EQ(copy, CRSDef::wgs84());
}

TEST(CRSDefTest, TravelsInVariantUnderItsFullName)
{
    EXPECT_NE(QMetaType::type("Tvl::Math::CRSDef"), 0);
    const QVariant v = QVariant::fromValue(CRSDef(25831));
    EXPECT_EQ(v.value<CRSDef>(), CRSDef(25831));
}
