/*
 * Checks how web map services travel from ini text to the XML description that GDAL opens. Service
 * files are written to a temporary folder and read back as sWebMapService records, whose fields
 * are compared with the starting values of their kind and with the keys that override them. Other
 * tests fill a record by hand, build its description and mostly read that back through GDAL's XML
 * parser, so that escaping is judged by what GDAL sees. The list behind wmsServiceList and
 * findWebMapService is shared by the whole process, so code that replaces it first keeps the old
 * list and puts it back afterwards.
 */
#include "geodesy/GdalData.h"
#include "geodesy/GdalDatasetPtr.h"
#include "geodesy/WebMapServiceList.h"
#include "geodesy/WebMapServiceReader.h"
#include "geodesy/WebMapXmlText.h"
#include "util/FilePaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cpl_minixml.h>
#include <gdal_priv.h>

#include <gtest/gtest.h>

#include <memory>

using namespace Tvl::GDALWrapper;

namespace {

// The start-up tests write files under these same two names, because initWebMapServices looks for
// them itself and is not given any.
const QString Installed = QStringLiteral("TvlWebMapServices.ini");
const QString User = QStringLiteral("UserWebMapServices.ini");

// A folder with the two service files as their texts give them.
class ServiceFiles
{
public:
    // Both files are written even for an empty text, so a test that passes QByteArray() meets an
    // empty file, not a missing one. The missing installed file has its own test with SuiteFolder.
    ServiceFiles(const QByteArray &installed, const QByteArray &user)
    {
        write(Installed, installed);
        write(User, user);
    }

    // Reads the files anew on each call. The records come back by value, so they outlive a
    // temporary ServiceFiles whose folder is removed at the end of the statement.
    QVector<sWebMapService> load() const
    {
        return loadWebMapServices(m_dir.path(), Installed, User);
    }

private:
    void write(const QString &name, const QByteArray &text)
    {
        QFile file(m_dir.filePath(name));
        // The folder is tested first, so nothing is opened in an invalid one, and a short write
        // counts as a failure too. The failure is recorded without stopping the test. QFile closes
        // on return, so the text is on disk before load() reads it.
        if (!m_dir.isValid() || !file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            ADD_FAILURE() << "cannot write " << name.toStdString();
    }

    QTemporaryDir m_dir;
};

// Loads a user file beside an empty installed one, so no installed defaults take part. With any
// count but one it records a failure and returns a default record, which lets the caller's checks
// run on without reading from an empty list.
sWebMapService onlyService(const QByteArray &user)
{
    const QVector<sWebMapService> services = ServiceFiles(QByteArray(), user).load();
    if (services.size() != 1) {
        ADD_FAILURE() << services.size() << " services";
        return sWebMapService();
    }
    return services.first();
}

// CPLParseXMLString hands over a tree that must be freed with CPLDestroyXMLNode. The unique_ptr
// calls this for a non-null tree, so a failed parse needs no care.
struct XmlTreeDeleter
{
    void operator()(CPLXMLNode *node) const { CPLDestroyXMLNode(node); }
};
using XmlTree = std::unique_ptr<CPLXMLNode, XmlTreeDeleter>;

// GDAL's own parser reads the description as its drivers will.
XmlTree parseWithGdal(const QString &description)
{
    return XmlTree(CPLParseXMLString(description.toUtf8().constData()));
}

// The fallback text tells an absent element from an empty one. Paths start with "=" because the
// search then includes the root element itself; without it GDAL would look for GDAL_WMS among the
// root's children and find nothing.
QString gdalValue(const XmlTree &tree, const char *path)
{
    return QString::fromUtf8(CPLGetXMLValue(tree.get(), path, "<missing>"));
}

// The starting values of a TMS service: the web-mercator world in 256-pixel opaque tiles.
void expectTmsStart(const sWebMapService &s)
{
    EXPECT_EQ(s.epsg, 3857);
    EXPECT_DOUBLE_EQ(s.upperLeftX, -20037508.34);
    EXPECT_DOUBLE_EQ(s.upperLeftY, 20037508.34);
    EXPECT_DOUBLE_EQ(s.lowerRightX, 20037508.34);
    EXPECT_DOUBLE_EQ(s.lowerRightY, -20037508.34);
    EXPECT_EQ(s.blockSizeX, 256);
    EXPECT_EQ(s.blockSizeY, 256);
    EXPECT_EQ(s.bandsCount, 3);
    EXPECT_TRUE(s.yOriginTop);
}

} // namespace

// No Description key is given, so the name is made from the section's number: Service7 becomes
// UnknownDescription7.
TEST(WebMapServicesTest, TmsWithUrlOnlyStartsFromKindValues)
{
    const sWebMapService s
        = onlyService("[Service7]\nType=TMS\nURL=file:///tiles/${z}/${x}/${y}.png\n");
    EXPECT_EQ(s.id, 7);
    EXPECT_EQ(s.kind, eWebMapTMS);
    EXPECT_EQ(s.description, QStringLiteral("UnknownDescription7"));
    EXPECT_EQ(s.url, QStringLiteral("file:///tiles/${z}/${x}/${y}.png"));
    expectTmsStart(s);
}

// Two sections fall out here: one whose type differs in case alone, and one with no Type at all.
// Neither gets a kind by default.
TEST(WebMapServicesTest, TypeIsComparedExactly)
{
    const QVector<sWebMapService> services
        = ServiceFiles(QByteArray(), "[Service7]\nType=tms\nURL=x\n[Service8]\nURL=y\n").load();
    EXPECT_TRUE(services.isEmpty());
}

// The four numbers are read as x, y, x, y and then sorted: of 180 and -180 the smaller becomes the
// left edge, of -90 and 90 the greater becomes the top. A list with fewer than four numbers is
// dropped as a whole, so the WMTS window keeps its starting left edge of -1 and does not take the
// 1.
TEST(WebMapServicesTest, DataWindowCornersAreOrdered)
{
    const sWebMapService s = onlyService("[Service1]\nType=WMS\nDataWindow=180, -90, -180, 90\n");
    EXPECT_DOUBLE_EQ(s.upperLeftX, -180.0);
    EXPECT_DOUBLE_EQ(s.upperLeftY, 90.0);
    EXPECT_DOUBLE_EQ(s.lowerRightX, 180.0);
    EXPECT_DOUBLE_EQ(s.lowerRightY, -90.0);
    const sWebMapService ignored = onlyService("[Service1]\nType=WMTS\nDataWindow=1, 2, 3\n");
    EXPECT_DOUBLE_EQ(ignored.upperLeftX, -1.0);
}

TEST(WebMapServicesTest, KeysOverrideStartingValues)
{
    // YOrigin ignores case, unlike Type, and an unknown word leaves the starting value of top.
    // Transparent is read as a number: 1 adds the fourth band, while the word true leaves three.
    const struct
    {
        QByteArray keys;
        bool yOriginTop;
        qint32 bands;
    } cases[] = {
        { "YOrigin=Bottom\n", false, 3 },
        { "YOrigin=BOTTOM\n", false, 3 },
        { "YOrigin=top\n", true, 3 },
        { "YOrigin=lower\n", true, 3 },
        { "Transparent=1\n", true, 4 },
        { "Transparent=true\n", true, 3 },
    };
    for (const auto &c : cases) {
        const sWebMapService s = onlyService("[Service2]\nType=TMS\n" + c.keys);
        EXPECT_EQ(s.yOriginTop, c.yOriginTop) << c.keys.constData();
        EXPECT_EQ(s.bandsCount, c.bands) << c.keys.constData();
    }
    // Sizes may be written with decimals and lose them, so 2000.9 gives 2000. A zoom level that is
    // no number becomes 0 and does not keep the starting value.
    const sWebMapService s
        = onlyService("[Service3]\nType=WMS\nDescription=Sea charts\n"
                      "DataWindowSize=2000.9, 1000\nBlockSize=128, 64\n"
                      "MaxZoomLevel=abc\nMaxConnections=2\nProjectionEPSG=28992\n");
    EXPECT_EQ(s.description, QStringLiteral("Sea charts"));
    EXPECT_EQ(s.dataWindowSizeX, 2000);
    EXPECT_EQ(s.dataWindowSizeY, 1000);
    EXPECT_EQ(s.blockSizeX, 128);
    EXPECT_EQ(s.blockSizeY, 64);
    EXPECT_EQ(s.maxZoomLevel, 0);
    EXPECT_EQ(s.maxConnections, 2);
    EXPECT_EQ(s.epsg, 28992);
}

TEST(WebMapServicesTest, WindowSizeThatIsNoIntReadsAsZero)
{
    // Decimals are cut toward zero, so -12.7 gives -12. Text, infinities, nan and values beyond 32
    // bits give 0, since converting such a double to an int is undefined in C++. The range holds
    // for the cut value: 2147483647.5 still fits as 2147483647, while -2147483649 lies one below
    // the smallest int and gives 0.
    const struct
    {
        QByteArray size;
        qint32 x;
        qint32 y;
    } cases[] = {
        { "-12.7, x", -12, 0 },
        { "inf, -inf", 0, 0 },
        { "nan, 3e9", 0, 0 },
        { "2147483647.5, -2147483649", 2147483647, 0 },
    };
    for (const auto &c : cases) {
        const sWebMapService s
            = onlyService("[Service3]\nType=WMS\nDataWindowSize=" + c.size + "\n");
        EXPECT_EQ(s.dataWindowSizeX, c.x) << c.size.constData();
        EXPECT_EQ(s.dataWindowSizeY, c.y) << c.size.constData();
    }
}

// A Default_WMS section is no service itself but changes the starting values of WMS services, in
// the user's file as well. The result is ordered by id across both files, so the user's 4 comes
// before the installed 5.
TEST(WebMapServicesTest, InstalledDefaultsServeBothFiles)
{
    const QByteArray defaults = "[Default_WMS]\nType=WMS\nBlockSize=256, 256\nURL=ignored\n";
    const QVector<sWebMapService> services
        = ServiceFiles(defaults + "[Service5]\nType=WMS\nURL=a\n",
            "[Service4]\nType=WMS\nURL=b\n[Service6]\nType=TMS\n")
              .load();
    ASSERT_EQ(services.size(), 3);
    EXPECT_EQ(services[0].id, 4);
    EXPECT_EQ(services[1].id, 5);
    EXPECT_EQ(services[2].id, 6);
    EXPECT_EQ(services[0].blockSizeX, 256);
    EXPECT_EQ(services[0].url, QStringLiteral("b"));
    EXPECT_EQ(services[1].blockSizeY, 256);
    // Service 6 is a TMS, whose own starting block size is 256 already; the WMS section plays no
    // part in it.
    EXPECT_EQ(services[2].blockSizeX, 256);

    // The same section in the user's file has no effect: the service keeps the WMS starting block
    // size of 512.
    const QVector<sWebMapService> userOnly
        = ServiceFiles(QByteArray(), defaults + "[Service5]\nType=WMS\n").load();
    ASSERT_EQ(userOnly.size(), 1);
    EXPECT_EQ(userOnly[0].blockSizeX, 512);
}

TEST(WebMapServicesTest, EqualIdsAreBothListed)
{
    const QVector<sWebMapService> services = ServiceFiles(
        "[Service3]\nType=TMS\nDescription=a\n", "[Service3]\nType=WMS\nDescription=b\n")
                                                 .load();
    ASSERT_EQ(services.size(), 2);
    // setWebMapServices replaces the list that the two lookups below read, so the earlier one is
    // held here and put back at the end.
    const QVector<sWebMapService> saved = webMapServices();
    setWebMapServices(services);
    const QVector<QPair<qint32, QString>> list = wmsServiceList();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].first, 3);
    // With two services numbered 3, the lookup must return the one listed first, so that a number
    // chosen from the list leads to the entry shown there. The check does not fix which file that
    // entry comes from.
    const std::optional<sWebMapService> found = findWebMapService(3);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->description, list[0].second);
    EXPECT_FALSE(findWebMapService(99).has_value());
    setWebMapServices(saved);
}

// The whole text is compared, so the order of elements and the six decimals count as well. The
// service ends at level 16: a request for 18 is held to 16, while 12 passes unchanged. The empty
// cache folder leaves out the Cache element.
TEST(WebMapServicesTest, TmsDescriptionLine)
{
    sWebMapService s;
    s.resetForKind(eWebMapTMS);
    s.url = QStringLiteral("file:///t/${z}/${x}/${y}.png");
    s.maxZoomLevel = 16;
    EXPECT_EQ(s.gdalDescription(18, QString()),
        QStringLiteral("<GDAL_WMS>\n"
                       "<Service name=\"TMS\">\n"
                       "<ServerUrl>file:///t/${z}/${x}/${y}.png</ServerUrl>\n"
                       "</Service>\n"
                       "<DataWindow>\n"
                       "<UpperLeftX>-20037508.340000</UpperLeftX>\n"
                       "<UpperLeftY>20037508.340000</UpperLeftY>\n"
                       "<LowerRightX>20037508.340000</LowerRightX>\n"
                       "<LowerRightY>-20037508.340000</LowerRightY>\n"
                       "<TileLevel>16</TileLevel>\n"
                       "<TileCountX>1</TileCountX>\n"
                       "<TileCountY>1</TileCountY>\n"
                       "<YOrigin>top</YOrigin>\n"
                       "</DataWindow>\n"
                       "<Projection>EPSG:3857</Projection>\n"
                       "<BlockSizeX>256</BlockSizeX>\n"
                       "<BlockSizeY>256</BlockSizeY>\n"
                       "<BandsCount>3</BandsCount>\n"
                       "</GDAL_WMS>\n"));
    EXPECT_TRUE(
        s.gdalDescription(12, QString()).contains(QStringLiteral("<TileLevel>12</TileLevel>")));
}

// The same limit of 16 that holds back a TMS is not applied here, so level 18 reaches GDAL as
// asked. The root element is GDAL_WMTS, and four bands are the start for this kind.
TEST(WebMapServicesTest, WmtsZoomIsNotLimited)
{
    sWebMapService s;
    s.resetForKind(eWebMapWMTS);
    s.url = QStringLiteral("http://localhost/wmts?request=GetCapabilities");
    s.layer = QStringLiteral("base");
    s.maxZoomLevel = 16;
    const XmlTree tree = parseWithGdal(s.gdalDescription(18, QString()));
    ASSERT_TRUE(tree);
    EXPECT_EQ(gdalValue(tree, "=GDAL_WMTS.ZoomLevel"), QStringLiteral("18"));
    EXPECT_EQ(gdalValue(tree, "=GDAL_WMTS.Layer"), QStringLiteral("base"));
    EXPECT_EQ(gdalValue(tree, "=GDAL_WMTS.BandsCount"), QStringLiteral("4"));
    EXPECT_EQ(gdalValue(tree, "=GDAL_WMTS.ExtendBeyondDateLine"), QStringLiteral("false"));
}

// The kind is set directly, without resetForKind, so the window fields stay unset. Unset parts are
// left out one by one: a width of 10 alone writes SizeX without SizeY. A TMS has a window in any
// case, as its tile level is written there. A record without a kind gives an empty description
// even when a cache folder is named.
TEST(WebMapServicesTest, DataWindowOnlyWhenSomethingIsSet)
{
    sWebMapService wms;
    wms.kind = eWebMapWMS;
    wms.url = QStringLiteral("http://localhost/wms");
    EXPECT_FALSE(wms.gdalDescription(0, QString()).contains(QStringLiteral("DataWindow")));
    wms.dataWindowSizeX = 10;
    EXPECT_TRUE(wms.gdalDescription(0, QString())
                    .contains(QStringLiteral("<DataWindow>\n<SizeX>10</SizeX>\n</DataWindow>\n")));

    sWebMapService tms;
    tms.kind = eWebMapTMS;
    EXPECT_TRUE(tms.gdalDescription(3, QString())
                    .contains(QStringLiteral("<DataWindow>\n<TileLevel>3</TileLevel>\n")));
    EXPECT_TRUE(sWebMapService().gdalDescription(3, QStringLiteral("/c")).isEmpty());
}

// Four bands must also change the request to the server: it asks for transparency and for PNG,
// which can carry it. BBoxOrder is written for AGS and must be absent for WMS.
TEST(WebMapServicesTest, TransparentWmsAndAgsLines)
{
    for (const eWebMapKind kind : { eWebMapWMS, eWebMapAGS }) {
        sWebMapService s;
        s.resetForKind(kind);
        s.kind = kind;
        s.bandsCount = 4;
        const XmlTree tree = parseWithGdal(s.gdalDescription(0, QString()));
        ASSERT_TRUE(tree);
        EXPECT_EQ(gdalValue(tree, "=GDAL_WMS.Service.Transparent"), QStringLiteral("TRUE"));
        EXPECT_EQ(gdalValue(tree, "=GDAL_WMS.Service.ImageFormat"), QStringLiteral("image/png"));
        EXPECT_EQ(gdalValue(tree, "=GDAL_WMS.Service.BBoxOrder"),
            kind == eWebMapAGS ? QStringLiteral("xyXY") : QStringLiteral("<missing>"));
    }
}

// A user name without a password writes no UserPwd, and an empty folder writes no Cache. Once both
// halves are there they are joined by a colon.
TEST(WebMapServicesTest, CacheAndCredentialsOnlyWhenComplete)
{
    sWebMapService s;
    s.resetForKind(eWebMapVirtualEarth);
    s.username = QStringLiteral("survey");
    const QString bare = s.gdalDescription(0, QString());
    EXPECT_FALSE(bare.contains(QStringLiteral("Cache")));
    EXPECT_FALSE(bare.contains(QStringLiteral("UserPwd")));
    s.password = QStringLiteral("secret");
    const XmlTree tree = parseWithGdal(s.gdalDescription(0, QStringLiteral("/tmp/cache")));
    ASSERT_TRUE(tree);
    EXPECT_EQ(gdalValue(tree, "=GDAL_WMS.UserPwd"), QStringLiteral("survey:secret"));
    EXPECT_EQ(gdalValue(tree, "=GDAL_WMS.Cache.Path"), QStringLiteral("/tmp/cache"));
    EXPECT_EQ(gdalValue(tree, "=GDAL_WMS.MaxConnections"), QStringLiteral("4"));
}

// Bare and already escaped characters are mixed in one value on purpose. A bare & is escaped on
// writing and comes back as itself, while a stored &lt; is left alone and reaches GDAL as <. The
// password p<w&lt;d therefore arrives as p<w<d.
TEST(WebMapServicesTest, ValuesReachGdalWhole)
{
    sWebMapService s;
    s.resetForKind(eWebMapWMS);
    s.url = QStringLiteral("http://localhost/wms?map=x&foo=bar&amp;baz=1&#38;q=<2>");
    s.layer = QStringLiteral("a&b");
    s.username = QStringLiteral("me&you");
    s.password = QStringLiteral("p<w&lt;d");
    const XmlTree tree = parseWithGdal(s.gdalDescription(0, QStringLiteral("/c&d")));
    ASSERT_TRUE(tree);
    // Entities already stored stay entities, so users' files read as before.
    EXPECT_EQ(gdalValue(tree, "=GDAL_WMS.Service.ServerUrl"),
        QStringLiteral("http://localhost/wms?map=x&foo=bar&baz=1&q=<2>"));
    EXPECT_EQ(gdalValue(tree, "=GDAL_WMS.Service.Layers"), QStringLiteral("a&b"));
    EXPECT_EQ(gdalValue(tree, "=GDAL_WMS.UserPwd"), QStringLiteral("me&you:p<w<d"));
    EXPECT_EQ(gdalValue(tree, "=GDAL_WMS.Cache.Path"), QStringLiteral("/c&d"));
}

TEST(WebMapServicesTest, EscapingKeepsEntities)
{
    // An ampersand is kept when it starts a complete reference: a name, or decimal or hexadecimal
    // digits, closed by a semicolon. With the name, the digits or the semicolon missing it is
    // escaped, so &amp without its end becomes &amp;amp.
    const struct
    {
        const char *stored;
        const char *written;
    } cases[] = {
        { "a&b", "a&amp;b" },
        { "a&amp;b", "a&amp;b" },
        { "&lt;&#38;&#x26;", "&lt;&#38;&#x26;" },
        { "x<y>z", "x&lt;y&gt;z" },
        { "&;&#;&#x;&", "&amp;;&amp;#;&amp;#x;&amp;" },
        { "&amp", "&amp;amp" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(
            escapeWebMapXmlValue(QString::fromLatin1(c.stored)), QString::fromLatin1(c.written))
            << c.stored;
}

namespace {

// A scratch machine-wide data folder with the suite's folder in it.
class SuiteFolder
{
public:
    // The subfolder is made only in a valid temporary folder. Tests assert isOk() before they
    // write, since write() does not create folders.
    SuiteFolder()
    {
        m_ok = m_root.isValid() && QDir(m_root.path()).mkpath(QStringLiteral("Tarvelin"));
    }

    bool isOk() const { return m_ok; }

    void write(const char *name, const QByteArray &text)
    {
        QFile file(m_root.filePath(QStringLiteral("Tarvelin/") + QLatin1String(name)));
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            ADD_FAILURE() << "cannot write " << name;
    }

    // The services initWebMapServices finds here.
    QVector<QPair<qint32, QString>> startUpServices() const
    {
        // Both the shared folder and the service list are process-wide. They are saved before the
        // switch, and the result is copied out before they are put back, as wmsServiceList() would
        // then give the old services again.
        const QString savedFolder = Tvl::Util::sharedAppDataFolder();
        const QVector<sWebMapService> savedList = webMapServices();
        Tvl::Util::setSharedAppDataFolder(m_root.path());
        initWebMapServices();
        const QVector<QPair<qint32, QString>> list = wmsServiceList();
        Tvl::Util::setSharedAppDataFolder(savedFolder);
        setWebMapServices(savedList);
        return list;
    }

private:
    QTemporaryDir m_root;
    bool m_ok = false;
};

} // namespace

TEST(WebMapServicesTest, StartUpReadsTheSuiteFolder)
{
    SuiteFolder folder;
    ASSERT_TRUE(folder.isOk());
    folder.write("TvlWebMapServices.ini", "[Service3]\nType=TMS\nDescription=Installed\n");
    folder.write("UserWebMapServices.ini", "[Service9]\nType=VirtualEarth\nDescription=Aerial\n");

    const QVector<QPair<qint32, QString>> list = folder.startUpServices();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0], qMakePair(3, QStringLiteral("Installed")));
    EXPECT_EQ(list[1], qMakePair(9, QStringLiteral("Aerial")));
}

// The folder has no installed file, so the four built-in services take its place and the user's
// file is still added to them: 4 + 1 = 5, with number 9 last.
TEST(WebMapServicesTest, WithoutAnInstalledFileTheBuiltInOneServes)
{
    SuiteFolder folder;
    ASSERT_TRUE(folder.isOk());
    folder.write("UserWebMapServices.ini", "[Service9]\nType=WMS\nURL=https://example.org/wms?\n");

    const QVector<QPair<qint32, QString>> list = folder.startUpServices();
    ASSERT_EQ(list.size(), 5);
    EXPECT_EQ(list.first(), qMakePair(1, QStringLiteral("OpenStreetMap")));
    EXPECT_EQ(list.last(), qMakePair(9, QStringLiteral("UnknownDescription9")));
}

TEST(WebMapServicesTest, ShippedServicesStartFromTheirKindsDefaults)
{
    // The empty second path means no user file, so exactly the shipped services are counted. Their
    // ids must run from 1 to 4 in list order, which the indexes below rely on.
    const QVector<sWebMapService> services
        = loadWebMapServiceFiles(builtInWebMapServicesPath(), QString());
    ASSERT_EQ(services.size(), 4);
    for (int i = 0; i < services.size(); ++i)
        EXPECT_EQ(services[i].id, i + 1);

    const sWebMapService &osm = services[0];
    EXPECT_EQ(osm.kind, eWebMapTMS);
    EXPECT_EQ(osm.url, QStringLiteral("https://tile.openstreetmap.org/${z}/${x}/${y}.png"));
    // The shipped entry must leave the window, tile size, bands and row origin of its kind as they
    // are.
    expectTmsStart(osm);
    EXPECT_EQ(osm.maxZoomLevel, 19);
    EXPECT_EQ(osm.maxConnections, 2);

    const sWebMapService &wms = services[3];
    EXPECT_EQ(wms.kind, eWebMapWMS);
    EXPECT_EQ(wms.layer, QStringLiteral("OSM-WMS"));
    // In EPSG:4326 the window is given in degrees, hence -180 and -90 where the TMS has metres.
    EXPECT_EQ(wms.epsg, 4326);
    EXPECT_EQ(wms.upperLeftX, -180.0);
    EXPECT_EQ(wms.lowerRightY, -90.0);
    EXPECT_EQ(wms.dataWindowSizeX, 100000);
    EXPECT_EQ(wms.blockSizeX, 512);
    EXPECT_EQ(wms.bandsCount, 3);
}

TEST(WebMapServicesTest, ShippedServicesOpenInGdal)
{
    initGdalData();
    for (const sWebMapService &s : loadWebMapServiceFiles(builtInWebMapServicesPath(), QString())) {
        // Level 20 is one above the last level of the shipped TMS services, so the width below
        // shows whether the limit was applied.
        const QString description = s.gdalDescription(20, QStringLiteral("/nonexistent/cache"));
        ASSERT_TRUE(parseWithGdal(description)) << s.id;
        // Opening reads the description only; no tile is asked for.
        const GdalDatasetPtr dataset = openGdalReadOnly(description);
        ASSERT_TRUE(dataset) << s.id;
        EXPECT_EQ(dataset->GetRasterCount(), 3) << s.id;
        if (s.kind == eWebMapTMS) {
            // The level is held to the service's last, 19.
            EXPECT_EQ(dataset->GetRasterXSize(), 256 << 19) << s.id;
        }
    }
}
