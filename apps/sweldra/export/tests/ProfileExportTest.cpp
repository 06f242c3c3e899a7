/*
 * Tests the export of height profiles along geo locators at two levels. The lower tests call
 * single steps on hand-made lines and samples: storing the options, choosing the spacing,
 * sampling, treating empty samples, formatting text and assigning file paths. The ProfileExportRun
 * tests go through the whole chain: they add geo locators to a fixture project, pass the returned
 * ids in the options, run the exporter and read the files back. Expected texts are compared
 * character by character, so a changed number format or separator fails here.
 */
#include "export/ProfileExport.h"
#include "export/ProfileExportOptions.h"
#include "export/ProfileExporterTvlASCII.h"

#include "CancelAfter.h"
#include "ProjectFixture.h"

#include "planning/geolocators/GLCollectionWrapper.h"
#include "planning/geolocators/GeoLocCollection.h"
#include "util/ProgressDummy.h"

#include <QSettings>

using ProjectFixtures::ProjectFixture;

namespace {

// Must not be NaN: the tests compare it with EXPECT_DOUBLE_EQ, which fails for two NaNs.
constexpr double Empty = ProfileSample::emptyValue;

// Every vertex gets z 0, so heights in an expected result come from the samples or the grid, not
// from the line.
Tvl::Math::PolyLine3D lineOf(std::initializer_list<std::pair<double, double>> xy)
{
    Tvl::Math::PolyLine3D line;
    for (const auto &p : xy)
        line.addPoint(Tvl::Math::Point3D(p.first, p.second, 0.0));
    return line;
}


// An unreadable file gives an empty list, which a size check then reports. The file is opened
// without text translation, so a carriage return would stay at the end of a line and fail the
// comparison.
QStringList linesOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'));
    // A final line break makes split return one more, empty entry: "a\nb\n" counts as two lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

TEST(ProfileExportOptions, StoredKeysInTheirGroup)
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath("s.ini"), QSettings::IniFormat);
    ProfileExportOptions options;
    // A value other than the default, so that the failed load below can be seen to reset it.
    options.interval = 7.0;
    EXPECT_FALSE(options.load(settings));
    EXPECT_EQ(options.interval, 0.0); // reset to the defaults
    EXPECT_TRUE(options.exportHeader);
    EXPECT_EQ(options.gridCellAttribute, 1);

    options.selectionMethod = 1;
    options.selectionIds = { 12, 3, 7 };
    options.interval = 0.3;
    options.emptyCellHandling = 2;
    options.emptyZValue = -999.0;
    options.suffix = QStringLiteral("_p");
    options.save(settings);
    settings.sync();
    EXPECT_EQ(settings.value("ProfileExportOptions/SelectionCount").toInt(), 3);
    // The keys count from 1 and follow the order of the list, which is not sorted: 12, 3, 7 puts 7
    // under SelectionID3.
    EXPECT_EQ(settings.value("ProfileExportOptions/SelectionID1").toInt(), 12);
    EXPECT_EQ(settings.value("ProfileExportOptions/SelectionID3").toInt(), 7);
    ProfileExportOptions read;
    ASSERT_TRUE(read.load(settings));
    EXPECT_EQ(read.selectionIds, options.selectionIds);
    EXPECT_EQ(read.interval, 0.3);
    EXPECT_EQ(read.emptyZValue, -999.0);
    EXPECT_EQ(read.suffix, "_p");
}

// The ids a count counts are read by their own numbers: a gap left by a hand edit drops no id
// after it, and a damaged count reads only the ids there.
TEST(ProfileExportOptions, TheCountedIdsAreReadByTheirNumbers)
{
    // The file holds the ids 1, 2 and 6. A count of 6 spans the gap and finds all three, 2 stops
    // before the last, and the largest int must still end with the same three. A negative count or
    // one that is no number gives no ids, yet the load itself succeeds.
    const struct
    {
        const char *count;
        QList<int> ids;
    } cases[] = {
        { "6", { 11, 12, 16 } },
        { "2", { 11, 12 } },
        { "2147483647", { 11, 12, 16 } },
        { "-1", {} },
        { "none", {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.count);
        QTemporaryDir dir;
        const QString path = dir.filePath("s.ini");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("[ProfileExportOptions]\nSelectionMethod=1\nSelectionCount=")
            + c.count + "\nSelectionID1=11\nSelectionID2=12\nSelectionID6=16\n");
        // Closed before QSettings opens the path, so that the buffered text is in the file by
        // then.
        file.close();
        QSettings settings(path, QSettings::IniFormat);
        ProfileExportOptions read;
        ASSERT_TRUE(read.load(settings));
        EXPECT_EQ(read.selectionIds, c.ids);
    }
}

TEST(ProfileExportSampling, SpacingAndSamplePositions)
{
    // An interval of 0 takes a third of the second argument; a positive one is used as it is,
    // whatever the second argument.
    EXPECT_DOUBLE_EQ(ProfileExport::spacingFor(0.0, 1.0), 1.0 / 3.0);
    EXPECT_EQ(ProfileExport::spacingFor(2.5, 1.0), 2.5);
    EXPECT_EQ(ProfileExport::spacingFor(-1.0, 1.0), 0.0); // refused, never an endless walk
    EXPECT_EQ(ProfileExport::spacingFor(0.0, 0.0), 0.0);

    const struct {
        double spacing;
        std::vector<double> along;
    } cases[] = { { 3.0, { 0, 3, 6, 9 } }, { 2.5, { 0, 2.5, 5, 7.5, 10 } } };
    const auto line = lineOf({ { 100, 200 }, { 100, 210 } });
    for (const auto &c : cases) {
        // Starts as true to show that sampleLine clears the flag itself.
        bool cancelled = true;
        // The callback returns y, so each value must be 200 plus the distance along the line; this
        // shows that it is asked at the sample's own position.
        const auto samples = ProfileExport::sampleLine(
            line, c.spacing, [](double, double y) { return y; }, nullptr, cancelled);
        EXPECT_FALSE(cancelled);
        ASSERT_EQ(samples.size(), c.along.size()) << c.spacing;
        for (size_t i = 0; i < samples.size(); ++i) {
            EXPECT_NEAR(samples[i].along, c.along[i], 1e-12);
            EXPECT_NEAR(samples[i].x, 100.0, 1e-9);
            EXPECT_NEAR(samples[i].value, 200.0 + c.along[i], 1e-9);
        }
    }
    bool cancelled = false;
    // A single point has no length to walk along, so there are no samples, not even one at the
    // point.
    EXPECT_TRUE(ProfileExport::sampleLine(lineOf({ { 1, 1 } }), 1.0, [](double, double) { return 0.0; },
        nullptr, cancelled).empty());
}

TEST(ProfileExportSampling, EmptySampleHandling)
{
    const struct {
        // 0 drops empty samples, 1 interpolates between the filled neighbours, 2 puts in
        // emptyZValue, and an unknown value such as 9 leaves the samples alone. With 1, the two
        // gaps between 5 and 8 become 6 and 7, while empty ends stay empty for want of a second
        // neighbour.
        int handling;
        // Trims the empty ends before they can be filled: two empty samples with handling 2 leave
        // nothing, not two values of -999.
        bool ignoreEnds;
        std::vector<double> in;
        std::vector<double> out;
    } cases[] = {
        { 0, false, { 5, Empty, 7 }, { 5, 7 } },
        { 1, false, { 5, Empty, 7 }, { 5, 6, 7 } },
        { 2, false, { 5, Empty, 7 }, { 5, -999, 7 } },
        { 1, false, { Empty, 5, Empty, Empty, 8, Empty }, { Empty, 5, 6, 7, 8, Empty } },
        { 1, true, { Empty, 5, Empty, Empty, 8, Empty }, { 5, 6, 7, 8 } },
        { 2, true, { Empty, Empty }, {} },
        { 9, false, { 5, Empty }, { 5, Empty } },
    };
    for (const auto &c : cases) {
        ProfileExportOptions options;
        options.emptyCellHandling = c.handling;
        options.ignoreEmptyCellsAtEnds = c.ignoreEnds;
        options.emptyZValue = -999.0;
        std::vector<ProfileSample> samples;
        double along = 0.0;
        for (double v : c.in) {
            samples.push_back({ along, 0.0, v, along });
            along += 1.0;
        }
        ProfileExport::handleEmptySamples(samples, options);
        // Stops the test on a wrong size, since the loop below indexes both vectors.
        ASSERT_EQ(samples.size(), c.out.size()) << c.handling;
        for (size_t i = 0; i < samples.size(); ++i)
            EXPECT_DOUBLE_EQ(samples[i].value, c.out[i]) << c.handling << " " << i;
    }
}

TEST(ProfileExportText, HeaderAndSampleLines)
{
    EXPECT_EQ(ProfileExporterTvlASCII::sampleLine(1000.0, -2.5, 6.0, 1.0), "1000.000,-2.500,6.000,1.000");
    EXPECT_EQ(ProfileExporterTvlASCII::sampleLine(1.0, 2.0, -999.0, 0.3333), "1.000,2.000,-999.000,0.333");
    // An empty value leaves its field blank but keeps both commas, so the distance stays in the
    // fourth column.
    EXPECT_EQ(ProfileExporterTvlASCII::sampleLine(1.0, 2.0, Empty, 0.0), "1.000,2.000,,0.000");

    // 3-4-5 triangles: the line is 10 m long; the data line rises 12 over a 5 m step: 13 m.
    ProfileData data;
    data.line = lineOf({ { 0, 0 }, { 6, 8 } });
    // The third sample is empty and adds nothing to the 3D length: only the step from (0, 0, 1) to
    // (3, 4, 13) counts.
    data.samples = { { 0, 0, 1, 0 }, { 3, 4, 13, 5 }, { 4, 5, Empty, 6 } };
    EXPECT_EQ(ProfileExporterTvlASCII::headerLine(QStringLiteral("Section A"), data, 1),
        "#Line:Section A,ProfileLength2D:10.000,DataLength3D:13.000,Attribute:Mean");
    // The 2D length comes from the line and stays at 10 without samples; the 3D length falls to 0.
    // An unknown attribute number is written as question marks.
    data.samples.clear();
    EXPECT_EQ(ProfileExporterTvlASCII::headerLine(QStringLiteral("???"), data, 99),
        "#Line:???,ProfileLength2D:10.000,DataLength3D:0.000,Attribute:???");
}

TEST(ProfileExportNames, UniqueSafeNamesWithSuffix)
{
    std::vector<ProfileEntry> entries(4);
    entries[0].name = entries[1].name = QStringLiteral("A");
    entries[2].id = 7;
    entries[3].id = 9;
    entries[3].name = QStringLiteral("???");
    ProfileExportOptions options;
    options.outputFolder = QStringLiteral("/out/profiles/");
    ProfileExport::assignFilePaths(entries, options, QStringLiteral("txt"));
    // The folder's closing slash is not doubled.
    EXPECT_EQ(entries[0].filePath, "/out/profiles/A.txt");
    EXPECT_EQ(entries[1].filePath, "/out/profiles/A-1.txt");
    // An entry without a name, or whose name has no character fit for a file name, is named by its
    // id.
    EXPECT_EQ(entries[2].filePath, "/out/profiles/Noname-ID7.txt");
    EXPECT_EQ(entries[3].filePath, "/out/profiles/Noname-ID9.txt");
    options.useSuffix = true;
    options.suffix = QStringLiteral("_p");
    // A second call builds the paths afresh from the names. The suffix follows the number that
    // tells equal names apart: A-1_p, not A_p-1.
    ProfileExport::assignFilePaths(entries, options, QStringLiteral("txt"));
    EXPECT_EQ(entries[0].filePath, "/out/profiles/A_p.txt");
    EXPECT_EQ(entries[1].filePath, "/out/profiles/A-1_p.txt");
}

// The fixture's files make 1 m cells at x 0 to 9 with mean -4 in row y 0 and -5 in row y 1.
class ProfileExportRun : public ProjectFixture
{
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        createProject({ makeFile(QStringLiteral("L1.tvlres"), 0.0) });
        out = m_dir.filePath(QStringLiteral("Export"));
        ASSERT_TRUE(QDir().mkpath(out));
    }

    // Adds a locator placed at its first vertex and returns the id that selectionIds takes. The
    // shape must have at least one point, and the collection pointer is used only between lock and
    // unlock.
    int addGeoLocator(const QString &name, const Tvl::Math::PolyLine3D &shape)
    {
        Tvl::GL::GeoLocCollection *c = project.geoLocators().lockCollection(false);
        Tvl::GL::GeoLocator item(name, 0, shape.at(0));
        item.setVertices(shape);
        const int id = c->add(item);
        project.geoLocators().unlockQuietly();
        return id;
    }

    ProfileExportOptions options(std::initializer_list<int> ids) const
    {
        ProfileExportOptions o;
        o.selectionIds = ids;
        // One sample per 1 m cell: a line starting at 0.5 along a row meets each cell at its
        // centre.
        o.interval = 1.0;
        o.outputFolder = out;
        return o;
    }

    QString out;
};

TEST_F(ProfileExportRun, ClosedRingAlongItsFirstThreeVerticesWithEmptyEnds)
{
    // Along row 0 from x 0.5 to 11.5 (cells 10 and 11 are empty), up and back.
    const int id = addGeoLocator(QStringLiteral("Quay wall"),
        lineOf({ { 0.5, 0.5 }, { 11.5, 0.5 }, { 11.5, 1.5 }, { 0.5, 0.5 } }));
    ProfileExportOptions o = options({ id, 4711 });
    o.emptyCellHandling = 2;
    o.emptyZValue = -999.0;
    ProfileExport exporter(o, project, Tvl::Math::CRSDef());
    ASSERT_EQ(exporter.entries().size(), 1u); // the unknown id is skipped
    // The closing vertex that repeats the first is left out, so the length is 11 m along the row
    // plus 1 m up.
    EXPECT_EQ(exporter.entries()[0].line.count(), 3u);
    EXPECT_TRUE(exporter.existingFilesText().isEmpty());
    Tvl::Util::ProgressDummy progress;
    EXPECT_EQ(exporter.run(&progress), 1);
    EXPECT_TRUE(exporter.errors().isEmpty());
    const QStringList lines = linesOf(out + QStringLiteral("/Quay wall.txt"));
    ASSERT_EQ(lines.size(), 14); // the header, then chainage 0 to 12 (12 m long)
    EXPECT_TRUE(lines[0].startsWith("#Line:Quay wall,ProfileLength2D:12.000,DataLength3D:"));
    EXPECT_TRUE(lines[0].endsWith(",Attribute:Mean"));
    EXPECT_EQ(lines[1], "0.500,0.500,-4.000,0.000");
    // Line n holds distance n - 1, so this is x 9.5, the last cell with a value.
    EXPECT_EQ(lines[10], "9.500,0.500,-4.000,9.000");
    EXPECT_EQ(lines[11], "10.500,0.500,-999.000,10.000");
    EXPECT_EQ(lines[12], "11.500,0.500,-999.000,11.000");
    EXPECT_EQ(lines[13], "11.500,1.500,-999.000,12.000");
    // The same call that gave an empty text before the run now lists the written file.
    EXPECT_EQ(exporter.existingFilesText(), out + "/Quay wall.txt\n\n");
}

TEST_F(ProfileExportRun, CancelInTheSecondProfileRemovesItsFile)
{
    const int a = addGeoLocator(QStringLiteral("A"), lineOf({ { 0.5, 0.5 }, { 9.5, 0.5 } }));
    const int b = addGeoLocator(QStringLiteral("B"), lineOf({ { 0.5, 1.5 }, { 9.5, 1.5 } }));
    const int c = addGeoLocator(QStringLiteral("C"), lineOf({ { 0.5, 0.5 }, { 0.5, 1.5 } }));
    ProfileExport exporter(options({ a, b, c }), project, Tvl::Math::CRSDef());
    CancelAfter progress(1 + 10 + 5); // the start, the first profile's ten samples, half of B
    // A cancelled run returns -1, distinct from the 0 of a run that wrote nothing.
    EXPECT_EQ(exporter.run(&progress), -1);
    // The profile finished before the cancel stays whole: a header and ten samples.
    EXPECT_EQ(linesOf(out + "/A.txt").size(), 11);
    EXPECT_FALSE(QFile::exists(out + "/B.txt"));
    EXPECT_EQ(exporter.removedIncompleteFile(), out + "/B.txt");
    EXPECT_FALSE(QFile::exists(out + "/C.txt"));
}

TEST_F(ProfileExportRun, NothingWrittenIsAnErrorNotASuccess)
{
    const int a = addGeoLocator(QStringLiteral("A"), lineOf({ { 0.5, 0.5 }, { 9.5, 0.5 } }));
    ProfileExportOptions o = options({ a });
    // The export does not create a missing folder; the error names the file it could not write.
    o.outputFolder = m_dir.filePath(QStringLiteral("missing"));
    ProfileExport exporter(o, project, Tvl::Math::CRSDef());
    EXPECT_EQ(exporter.run(nullptr), 0);
    ASSERT_EQ(exporter.errors().size(), 1);
    EXPECT_TRUE(exporter.errors()[0].contains("A.txt"));

    // Back to the existing folder, so that only the negative interval can keep the file from being
    // written.
    o = options({ a });
    o.interval = -1.0;
    ProfileExport negative(o, project, Tvl::Math::CRSDef());
    EXPECT_EQ(negative.run(nullptr), 0);
    EXPECT_FALSE(QFile::exists(out + "/A.txt"));
}

TEST_F(ProfileExportRun, FullDiskIsAWriteError)
{
    // Opening /dev/full succeeds, but writing to it fails for lack of space.
    if (!QFile::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full";
    // Some 120 kB of text, at 24 bytes a line.
    std::vector<ProfileSample> samples(5000, ProfileSample { 1, 2, 3, 4 });
    ProfileExporterTvlASCII writer { QString() };
    writer.init(ProfileExportOptions(), Tvl::Math::CRSDef());
    ASSERT_TRUE(writer.open(QStringLiteral("/dev/full")));
    ProfileData data;
    data.samples = samples;
    const bool wrote = writer.writeProfile(QStringLiteral("x"), data, nullptr);
    // Buffered text may reach the device only on closing, so the failure may show in either call;
    // a caller has to check both.
    EXPECT_FALSE(wrote && writer.close());
}
