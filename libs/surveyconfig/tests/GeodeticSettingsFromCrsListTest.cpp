#include "geodesy/CrsCollection.h"
#include "geodesy/GdalData.h"
#include "math/IGeoTransform.h"
#include "math/Point3D.h"
#include "surveyconfig/settings/GeodeticSettings.h"
#include "util/FilePaths.h"
#include "util/TextFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// A configuration's geodetic settings set from an entry of the user's reference-system list
// transform as the entry's own PROJ.4 text does through cs2cs.
TEST(GeodeticSettingsFromCrsListTest, UserListEntryTransformsAsItsProj4Text)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString previous = Tvl::Util::sharedAppDataFolder();
    Tvl::Util::setSharedAppDataFolder(folder.path());
    Tvl::GDALWrapper::initGdalData();

    // The list files are made on first use; then the user's entry is added by hand.
    {
        const Tvl::GDALWrapper::CrsCollection firstStart;
    }
    const QString user = Tvl::GDALWrapper::CrsCollection::userFilePath();
    ASSERT_TRUE(Tvl::Util::writeTextLines(user,
        { QStringLiteral("# user list"),
            QStringLiteral("+proj=tmerc +lat_0=0 +lon_0=5 +k=0.9996 +x_0=500000 +y_0=0 "
                           "+ellps=GRS80 +towgs84=0,0,0 +units=m +no_defs +tvldescr=My TM 5") }));
    const Tvl::GDALWrapper::CrsCollection collection;
    const Tvl::Math::CRSDef *entry = collection.findByName(QStringLiteral("My TM 5"));
    ASSERT_NE(entry, nullptr);

    const Tvl::SurveyConfig::GeodeticSettings settings(*entry);
    const std::unique_ptr<Tvl::Math::IGeoTransform> transform = settings.createGeoTransform();
    ASSERT_NE(transform, nullptr);

    // echo "5.5 52 0" | cs2cs -f %.3f +proj=longlat +datum=WGS84 +to +proj=tmerc +lat_0=0
    //     +lon_0=5 +k=0.9996 +x_0=500000 +y_0=0 +ellps=GRS80 +towgs84=0,0,0 +units=m +no_defs
    //   ->  534325.167  5761156.236 0.000
    Tvl::Math::Point3D point(5.5, 52.0, 0.0);
    ASSERT_TRUE(transform->transform(point));
    EXPECT_NEAR(point.x, 534325.167, 0.0005);
    EXPECT_NEAR(point.y, 5761156.236, 0.0005);

    Tvl::Util::setSharedAppDataFolder(previous);
}
