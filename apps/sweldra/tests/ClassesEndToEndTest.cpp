// Point classes from an import and from a filter run stay with the soundings: through the
// project's point file, a reopened project and a LAS export read back by the LAS reader.
#include "shell/MainWindow.h"
#include "testing/YesNoPrompt.h"

#include "LasPointExport.h"
#include "WriterFixtures.h"

#include "data/results/PingResult.h"
#include "decode/las/LasReader.h"
#include "filter/FilterGroup.h"
#include "filter/filters/FilterEditClassification.h"
#include "project/AddFilesSetup.h"
#include "project/ProjectManagement.h"
#include "store/Index.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>

namespace {

// Six beams go twice through the three classes, so every ping carries each class two times; the
// whole survey has 36 soundings.
constexpr int Pings = 6;
constexpr int Beams = 6;

// Centimetre cells of a sounding's position: the key that finds it again in the LAS file.
using Cell = std::pair<long, long>;

// Rounds to the nearest centimetre, so x = 300.25 becomes 30025 even if it comes back from a file
// a millimetre off. Neighbouring soundings are 1 m, or 100 cells, apart and can't share a key.
Cell cellOf(double x, double y)
{
    return { std::lround(x * 100.0), std::lround(y * 100.0) };
}

double beamX(int b)
{
    return 300.25 + b;
}

double pingY(int p)
{
    return 700.5 + p;
}

// Classes the source file brings: 0 (none), 5 and 9 in turn across each ping.
quint8 importedClass(int b)
{
    static const quint8 classes[] = { 0, 5, 9 };
    return classes[b % 3];
}

// The filter run below makes 0 into 2 and 5 into 7; 9 stays.
quint8 expectedClass(int b)
{
    // Stands in the same order as the table in importedClass, entry for entry; change the two
    // together, along with the filters in the test.
    static const quint8 classes[] = { 2, 7, 9 };
    return classes[b % 3];
}

// Makes a filter that changes one class only: soundings of a class other than the given one must
// come through as they were, which is what keeps 9 in the expected result.
Tvl::Filter::FilterEditClassification reclassify(int from, int to)
{
    Tvl::Filter::FilterEditClassification filter;
    filter.limitInputClasses = true;
    filter.inputClasses = { from };
    filter.changeClass = true;
    filter.outputClass = to;
    return filter;
}

// Reads the classes from the point file on disk, not from what the window holds in memory, so
// edits must be written out before this is called. A missing or additional position makes the map
// differ from the expected one just as a wrong class does.
std::map<Cell, int> classesOfProject(MainWindow &window)
{
    std::map<Cell, int> classes;
    const QString path
        = window.project().getIndex().getFilePath(window.project().getIndex().find(1));
    for (const Tvl::Data::PingResult &ping : WriterFixtures::readResultFile(path)) {
        for (const Tvl::Data::PingBeam &beam : ping.beams)
            classes[cellOf(beam.easting, beam.northing)] = beam.classification;
    }
    return classes;
}

std::map<Cell, int> expectedClasses()
{
    std::map<Cell, int> classes;
    for (int p = 0; p < Pings; ++p) {
        for (int b = 0; b < Beams; ++b)
            classes[cellOf(beamX(b), pingY(p))] = expectedClass(b);
    }
    return classes;
}

} // namespace

TEST(ClassesEndToEndTest, ImportedAndFilteredClassesSurviveSaveReopenAndLasExport)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QCoreApplication::setOrganizationName(QStringLiteral("TarvelinTest"));
    QCoreApplication::setApplicationName(QStringLiteral("SweldraClassesTest"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());

    std::vector<Tvl::Data::PingResult> pings;
    for (int p = 0; p < Pings; ++p) {
        std::vector<std::pair<std::pair<double, double>, double>> beams;
        for (int b = 0; b < Beams; ++b)
            beams.push_back({ { beamX(b), pingY(p) }, -6.0 - 0.25 * b });
        pings.push_back(WriterFixtures::makePing(1.7e9 + p, 303.0, pingY(p), beams));
        // The fixture takes only positions and depths, so the classes are set on the finished ping
        // before the file is written.
        for (int b = 0; b < Beams; ++b)
            pings.back().beams[size_t(b)].classification = importedClass(b);
    }
    const QString source = folder.filePath(QStringLiteral("classes.tvlres"));
    ASSERT_TRUE(WriterFixtures::writeResultFile(source, pings));
    QString index;
    {
        AddFilesSetup setup;
        setup.parentFolder = folder.path();
        setup.projectName = QStringLiteral("Classes");
        setup.gridCellSize = 1.0;
        setup.files = QStringList { source };
        setup.newProject = true;
        ProjectManagement maker;
        ASSERT_EQ(maker.addFiles(setup, nullptr).status, 0);
        ASSERT_EQ(maker.getIndex().fileCount(), 1u);
        index = maker.getIndexFilePath();
        ASSERT_TRUE(maker.closeProject());
    }

    {
        MainWindow window(std::make_shared<Tvl::Testing::YesNoPrompt>());
        ASSERT_TRUE(window.loadProject(index));
        Tvl::Filter::FilterGroup group(QStringLiteral("Classes"), QStringLiteral("test"));
        // The group is given the addresses of the two filters, so they are named variables that
        // live through the run. Their order doesn't matter here: neither puts out a class that the
        // other takes in, 0 becoming 2 and 5 becoming 7.
        const auto ground = reclassify(0, 2);
        const auto noise = reclassify(5, 7);
        group.addFilter(&ground);
        group.addFilter(&noise);
        ASSERT_TRUE(window.runFilterGroup(group, nullptr, nullptr));
        // Needed before the check below, which reads the file itself.
        window.project().fileCache().flushAll();
        EXPECT_EQ(classesOfProject(window), expectedClasses());
    }

    // The first window is gone by now, so this one can know the classes only from what was saved.
    MainWindow window(std::make_shared<Tvl::Testing::YesNoPrompt>());
    ASSERT_TRUE(window.loadProject(index));
    EXPECT_EQ(classesOfProject(window), expectedClasses());
    const QString exportFolder = window.project().getExportFolder();
    ASSERT_TRUE(QDir(exportFolder).exists());
    const QStringList messages = exportPointsAsLas(window, exportFolder);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("The export created 1 file(s).")) << messages[0].toStdString();

    Tvl::Decode::LasReader las;
    // The export names its file after the point file, classes.tvlres giving classes.las.
    ASSERT_TRUE(las.open(exportFolder + QStringLiteral("/classes.las")))
        << las.errorString().toStdString();
    std::map<Cell, int> exported;
    // Counted apart from the map, in which a sounding exported twice would fall on the same key
    // and go unnoticed.
    int points = 0;
    Tvl::Data::PingResult ping;
    while (las.readNextPing(ping)) {
        for (const Tvl::Data::PingBeam &beam : ping.beams) {
            exported[cellOf(beam.easting, beam.northing)] = beam.classification;
            ++points;
        }
    }
    // 6 pings of 6 beams make 36 points, none dropped and none doubled.
    EXPECT_EQ(points, Pings * Beams);
    EXPECT_EQ(exported, expectedClasses());
}
