#include "SuiteRun.h"

#include "data/results/PingResult.h"
#include "decode/las/LasReader.h"
#include "export/DiaExportPoints.h"
#include "filter/FilterGroup.h"
#include "filter/filters/FilterClipOuterBeams.h"
#include "grid/Grid.h"
#include "grid/export/GridExportSettings.h"
#include "math/OrientedBox2D.h"
#include "project/ExportGridded.h"
#include "project/ProjectManagement.h"
#include "shell/MainWindow.h"
#include "testing/YesNoPrompt.h"
#include "store/Index.h"
#include "testing/MessageBoxNotes.h"
#include "testing/ModalAnswer.h"
#include "widgets/combos/QCheckComboBox.h"
#include "widgets/paths/PathWidget.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTextStream>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// The simulated seabed: the antenna at 40 m, 2 m above the reference point, the transducer
// 1 m below it and every beam 10 m below the transducer (sample configuration and its
// simulation settings), so the seabed lies flat at 40 - 2 - 1 - 10 = 27 m.
constexpr double seabedHeight = 27.0;
// 256 beams equally spaced over a 50 m swath, 50/255 m apart; the outer beams within 5 m of a
// side's outermost one are 0..25 (25 x 0.196 = 4.90 m, 26 x 0.196 = 5.10 m): 26 a side.
constexpr int beamsPerPing = 256;
constexpr int keptPerPing = beamsPerPing - 2 * 26;
// Each output step of the simulation gives one sounding on each of its four single beams too.
constexpr int soundingsPerStep = beamsPerPing + 4;

struct Extent
{
    double minX = std::numeric_limits<double>::max();
    double minY = std::numeric_limits<double>::max();
    double minZ = std::numeric_limits<double>::max();
    double maxX = -std::numeric_limits<double>::max();
    double maxY = -std::numeric_limits<double>::max();
    double maxZ = -std::numeric_limits<double>::max();
    void add(double x, double y, double z)
    {
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        minZ = std::min(minZ, z);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
        maxZ = std::max(maxZ, z);
    }
};

double le64(const QByteArray &bytes, int offset)
{
    double value = 0.0;
    const quint64 bits = qFromLittleEndian<quint64>(bytes.constData() + offset);
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The first number after the text in gdalinfo's output; NaN when it is not there.
double numberAfter(const QString &text, const QString &label)
{
    const QRegularExpression pattern(QRegularExpression::escape(label)
        + QStringLiteral("\\s*\\(?\\s*(-?[0-9.]+)"));
    const auto match = pattern.match(text);
    return match.hasMatch() ? match.captured(1).toDouble() : std::nan("");
}

} // namespace

// The two recorded result files go into a new project through a "#CreateProject" script given
// as Sweldra's command line, a filter group cleans the outer beams, and the project grid and
// the cleaned soundings are exported as a surveyor delivers them: GeoTIFF, ASCII and LAS.
TEST(SweldraProjectStep, ScriptedProjectCleanedGriddedAndExported)
{
    const QStringList results = SuiteRun::recordedFiles(QStringLiteral("tvlres"));
    ASSERT_EQ(results.size(), 2);
    QCoreApplication::setOrganizationName(QStringLiteral("Tarvelin"));
    QCoreApplication::setApplicationName(QStringLiteral("Sweldra"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, SuiteRun::folder(QStringLiteral("sweldra-settings")));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, SuiteRun::folder(QStringLiteral("sweldra-settings")));

    // A run again starts from the recordings alone.
    ASSERT_TRUE(QDir(SuiteRun::folder() + QStringLiteral("/Survey")).removeRecursively());
    const QString script = SuiteRun::folder() + QStringLiteral("/CreateSurvey.txt");
    {
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
        QTextStream s(&file);
        s << "// the day's lines from Orvix\n"
          << "#CreateProject,ParentFolder=\"" << SuiteRun::folder() << "\",Name=\"Survey\","
          << "GridCellSize=\"1.000\",ImportFolder=\"" << SuiteRun::recordings()
          << "\",Filter=\"*.tvlres\"\n";
    }
    // The messages and the questions (answered Yes), in order.
    auto prompt = std::make_shared<Tvl::Testing::YesNoPrompt>();
    const QStringList &messages = prompt->shown;
    MainWindow window(prompt);
    window.show();
    window.decideStartAction({ QStringLiteral("Sweldra"), script });
    QDeadlineTimer deadline(240000);
    while (!window.slotsRun().contains(QStringLiteral("runAddFiles(Survey)")) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(window.slotsRun().contains(QStringLiteral("runAddFiles(Survey)")));
    ProjectManagement &project = window.project();
    ASSERT_TRUE(project.isOpen());
    ASSERT_EQ(project.getIndex().fileCount(), 2u);
    ASSERT_EQ(messages.size(), 1) << messages.join('|').toStdString();
    const QRegularExpression added(QStringLiteral("^Added (\\d+) points from 2 files in "));
    const auto addedMatch = added.match(messages[0]);
    ASSERT_TRUE(addedMatch.hasMatch()) << messages[0].toStdString();
    const qint64 soundings = addedMatch.captured(1).toLongLong();
    ASSERT_EQ(soundings % soundingsPerStep, 0) << soundings;
    // Two lines of a little over a minute at 10 pings a second.
    const qint64 pings = soundings / soundingsPerStep;
    EXPECT_GE(pings, 2 * 600);
    // The survey's grid, UTM zone 31 north, set in the project's properties as the recording's
    // configuration has it.
    project.setProjectCrs(Tvl::Math::CRSDef(32631));
    ASSERT_EQ(project.getIndex().getProjectCrs(), Tvl::Math::CRSDef(32631));

    // Clean: every sounding within 5 m of its side's outermost beam goes.
    Tvl::Filter::FilterGroup group(QStringLiteral("Outer beams"), QStringLiteral("suite"));
    Tvl::Filter::FilterClipOuterBeams outer;
    outer.useRelativeRange = false;
    outer.clipDistance = 5.0;
    group.addFilter(&outer);
    ASSERT_TRUE(window.runFilterGroup(group, nullptr, nullptr));
    window.grab().save(SuiteRun::screenshots() + QStringLiteral("/Sweldra-project.png"));
    const qint64 kept = pings * keptPerPing;

    const QString exports = project.getExportFolder();
    ASSERT_TRUE(QDir().mkpath(exports));
    // The project grid as GeoTIFF: mean heights in the project's reference system.
    const Tvl::Grid::Grid &grid = project.getGrid();
    {
        Tvl::Grid::Export::GridExportSettings settings;
        settings.Format = QStringLiteral("GTiff");
        settings.OutputFile = exports + QStringLiteral("/Survey.tif");
        settings.ExportRGB = false;
        settings.ExportKML = false;
        settings.OutputCRS = project.getIndex().getProjectCrs();
        ExportGridded command(project, Tvl::Math::OrientedBox2D());
        ASSERT_TRUE(command.run(settings, nullptr)) << command.errorText().toStdString();
    }

    // The multibeam's cleaned soundings, one file per line, as ASCII and as LAS.
    QStringList pointMessages;
    {
        // A success is told in a message box with an Open button; the questions through the window.
        const Tvl::Testing::MessageBoxNotes boxes(pointMessages);
        for (int format : { 3, 6 }) {
            const QString folder = exports + (format == 3 ? QStringLiteral("/ascii") : QStringLiteral("/las"));
            ASSERT_TRUE(QDir().mkpath(folder));
            const Tvl::Testing::ModalAnswer<DiaExportPoints> answer([format, folder](DiaExportPoints &dialog) {
                auto *formats = dialog.findChild<QComboBox *>(QStringLiteral("comboFormat"));
                formats->setCurrentIndex(formats->findData(format));
                dialog.findChild<QRadioButton *>(QStringLiteral("rbExportFiles"))->setChecked(true);
                dialog.findChild<QCheckBox *>(QStringLiteral("cbOnlyAcceptedPoints"))->setChecked(true);
                dialog.findChild<QCheckBox *>(QStringLiteral("cbExportRejected"))->setChecked(false);
                auto *systems = dialog.findChild<Tvl::Widgets::QCheckComboBox *>(QStringLiteral("cmbSystems"));
                QStringList multibeam;
                for (int i = 0; i < systems->count(); ++i)
                    if (systems->itemText(i).startsWith(QStringLiteral("Multibeam")))
                        multibeam << systems->itemText(i);
                EXPECT_EQ(multibeam.size(), 1);
                systems->setCheckedItems(multibeam);
                dialog.UpdateControls();
                dialog.findChild<Tvl::Widgets::PathWidget *>(QStringLiteral("pathWidget"))->setPath(folder);
                dialog.accept();
            });
            QAction *exportPoints = window.findChild<QAction *>(QStringLiteral("actionExport_Points"));
            ASSERT_NE(exportPoints, nullptr);
            exportPoints->setEnabled(true);
            exportPoints->trigger();
        }
    }
    EXPECT_EQ(pointMessages.size(), 2) << pointMessages.join('|').toStdString();
    for (const QString &text : pointMessages)
        EXPECT_TRUE(text.startsWith(QStringLiteral("The export created 2 file(s)."))) << text.toStdString();

    // ASCII: one line per kept sounding, each on the seabed.
    qint64 asciiLines = 0;
    Extent asciiExtent;
    const QDir asciiFolder(exports + QStringLiteral("/ascii"));
    const QStringList asciiFiles = asciiFolder.entryList(QDir::Files);
    EXPECT_EQ(asciiFiles.size(), 2) << asciiFiles.join(' ').toStdString();
    for (const QString &name : asciiFiles) {
        QFile file(asciiFolder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
        while (!file.atEnd()) {
            const QList<QByteArray> fields = file.readLine().trimmed().split(',');
            if (fields.size() < 3)
                continue;
            ++asciiLines;
            asciiExtent.add(fields[0].toDouble(), fields[1].toDouble(), fields[2].toDouble());
        }
    }
    EXPECT_EQ(asciiLines, kept);

    EXPECT_NEAR(asciiExtent.minZ, seabedHeight, 0.005);
    EXPECT_NEAR(asciiExtent.maxZ, seabedHeight, 0.005);

    // gdalinfo: the size and corners of the cells the kept soundings fall in, the EPSG code,
    // and the seabed's height as the mean.
    // Cell edges lie on the lattice of the grid's own cells.
    const double cell = grid.cellSize();
    const Tvl::Math::Point3D centre = grid.cellCentre(0, 0);
    const auto edgeBelow = [cell](double origin, double v) {
        return origin + std::floor((v - origin) / cell) * cell;
    };
    const double left = edgeBelow(centre.x - 0.5 * cell, asciiExtent.minX);
    const double right = edgeBelow(centre.x - 0.5 * cell, asciiExtent.maxX) + cell;
    const double bottom = edgeBelow(centre.y - 0.5 * cell, asciiExtent.minY);
    const double top = edgeBelow(centre.y - 0.5 * cell, asciiExtent.maxY) + cell;
    EXPECT_EQ(cell, 1.0);
    const QString info = SuiteRun::toolOutput(QStringLiteral("gdalinfo"),
        { QStringLiteral("-stats"), exports + QStringLiteral("/Survey.tif") });
    ASSERT_FALSE(info.isEmpty());
    const auto size = QRegularExpression(QStringLiteral("Size is (\\d+), (\\d+)")).match(info);
    ASSERT_TRUE(size.hasMatch()) << info.toStdString();
    EXPECT_EQ(size.captured(1).toInt(), qRound((right - left) / cell)) << info.toStdString();
    EXPECT_EQ(size.captured(2).toInt(), qRound((top - bottom) / cell)) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("ID[\"EPSG\",32631]]"))) << info.toStdString();
    EXPECT_NEAR(numberAfter(info, QStringLiteral("STATISTICS_MEAN=")), seabedHeight, 0.01)
        << info.toStdString();
    const auto upperLeft = QRegularExpression(
        QStringLiteral("Upper Left\\s*\\(\\s*(-?[0-9.]+),\\s*(-?[0-9.]+)\\)")).match(info);
    const auto lowerRight = QRegularExpression(
        QStringLiteral("Lower Right\\s*\\(\\s*(-?[0-9.]+),\\s*(-?[0-9.]+)\\)")).match(info);
    ASSERT_TRUE(upperLeft.hasMatch() && lowerRight.hasMatch()) << info.toStdString();
    EXPECT_NEAR(upperLeft.captured(1).toDouble(), left, 1e-3);
    EXPECT_NEAR(upperLeft.captured(2).toDouble(), top, 1e-3);
    EXPECT_NEAR(lowerRight.captured(1).toDouble(), right, 1e-3);
    EXPECT_NEAR(lowerRight.captured(2).toDouble(), bottom, 1e-3);

    // LAS: the suite's reader gives the same points; the header's scale, offset and bounds
    // (LAS 1.2 layout) agree with them.
    qint64 lasPoints = 0;
    const QDir lasFolder(exports + QStringLiteral("/las"));
    const QStringList lasFiles = lasFolder.entryList({ QStringLiteral("*.las") }, QDir::Files);
    EXPECT_EQ(lasFiles.size(), 2);
    for (const QString &name : lasFiles) {
        QFile file(lasFolder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray header = file.read(227);
        ASSERT_EQ(header.size(), 227);
        ASSERT_TRUE(header.startsWith("LASF"));
        const quint32 count = qFromLittleEndian<quint32>(header.constData() + 107);
        const double scale[3] = { le64(header, 131), le64(header, 139), le64(header, 147) };
        const double offset[3] = { le64(header, 155), le64(header, 163), le64(header, 171) };
        const double maxX = le64(header, 179), minX = le64(header, 187);
        const double maxY = le64(header, 195), minY = le64(header, 203);
        const double maxZ = le64(header, 211), minZ = le64(header, 219);

        Tvl::Decode::LasReader reader;
        ASSERT_TRUE(reader.open(file.fileName())) << reader.errorString().toStdString();
        Extent read;
        qint64 points = 0;
        bool onLattice = true;
        Tvl::Data::PingResult ping;
        while (reader.readNextPing(ping)) {
            for (const auto &beam : ping.beams) {
                ++points;
                read.add(beam.easting, beam.northing, beam.height);
                const double coordinates[3] = { beam.easting, beam.northing, beam.height };
                for (int k = 0; k < 3; ++k) {
                    const double steps = (coordinates[k] - offset[k]) / scale[k];
                    onLattice = onLattice && std::abs(steps - std::round(steps)) < 1e-3;
                }
            }
        }
        EXPECT_EQ(points, qint64(count)) << name.toStdString();
        lasPoints += points;
        EXPECT_TRUE(onLattice) << "points off the header's scale and offset in " << name.toStdString();
        EXPECT_NEAR(read.minX, minX, scale[0]);
        EXPECT_NEAR(read.maxX, maxX, scale[0]);
        EXPECT_NEAR(read.minY, minY, scale[1]);
        EXPECT_NEAR(read.maxY, maxY, scale[1]);
        EXPECT_NEAR(read.minZ, minZ, scale[2]);
        EXPECT_NEAR(read.maxZ, maxZ, scale[2]);
        EXPECT_NEAR(minZ, seabedHeight, 0.005);
        EXPECT_NEAR(maxZ, seabedHeight, 0.005);
    }
    EXPECT_EQ(lasPoints, kept);
    window.close();
}
