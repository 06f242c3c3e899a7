#include "geodesy/EpsgProjectedNames.h"

#include "util/TextFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using Tvl::GDALWrapper::EpsgProjectedNames;

TEST(EpsgProjectedNames, LoadsTheSuiteTable)
{
    EpsgProjectedNames names;
    ASSERT_TRUE(names.load());
    // gdalsrsinfo EPSG:32631 and EPSG:28992 name them so.
    EXPECT_EQ(names.names().value(32631), QStringLiteral("WGS 84 / UTM zone 31N"));
    EXPECT_EQ(names.names().value(28992), QStringLiteral("Amersfoort / RD New"));
    EXPECT_EQ(EpsgProjectedNames().names(), names.names());
}

TEST(EpsgProjectedNames, LinesAreCutAtCommas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pcs.csv"));
    ASSERT_TRUE(Tvl::Util::writeTextLines(path,
        {
            "COORD_REF_SYS_CODE,COORD_REF_SYS_NAME,SOURCE_GEOGCRS_CODE",
            "2001,\"Quoted\",4601",
            "2002,\"Holds, a comma\",4602",
            "",
            "0,Zero,1",
            "-5,Negative,1",
            "abc,Text,1",
            "2003,One comma only",
            "2001,Later duplicate,1",
            "2004,,1",
        }));

    EpsgProjectedNames names;
    ASSERT_TRUE(names.loadFile(path));
    const QMap<qint32, QString> expected {
        { 2001, "\"Quoted\"" },
        { 2002, "\"Holds" },
        { 2004, "" },
    };
    EXPECT_EQ(names.names(), expected);

    EXPECT_FALSE(names.loadFile(dir.filePath(QStringLiteral("absent.csv"))));
    EXPECT_TRUE(names.names().isEmpty());
}
