#include "SuiteRun.h"

#include "data/traject/Trajectory.h"
#include "editor/TrajectManager.h"
#include "mainwindow/Velmora.h"
#include "traject/EditorStartup.h"
#include "util/TimeText.h"
#include "wizard/CreateFromRawData.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QRegularExpression>
#include <QFile>
#include <QSettings>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// The sample vessel sails 2 knots on a true course of 45 degrees without turning.
constexpr double speed = 2.0 * 1852.0 / 3600.0;
constexpr double course = 45.0;

// The window as the processing program starts it; its dialogs answered as a surveyor answers
// them: the wizard takes the start-up file's configuration and raw files for the configured
// vessel, and the save dialog the given name.
class SurveyVelmora : public Velmora
{
public:
    QString saveFile;
    QStringList criticals;

protected:
    bool chooseCreation(sCreateFromRawData &data) override
    {
        data.files = settings().rawFiles;
        data.surveyConfigFile = settings().surveyConfigFile;
        data.vehicleId = 1;
        return true;
    }
    QString chooseSaveFile(const QString &, const QString &, const QString &) override
    {
        return saveFile;
    }
    void showCritical(const QString &, const QString &text) override { criticals << text; }
    QMessageBox::StandardButton askSaveChanges() override { return QMessageBox::Discard; }
};

// "x y" of the tool's first output line.
bool firstPair(const QString &output, double &a, double &b)
{
    const QStringList fields = output.section(QLatin1Char('\n'), 0, 0).simplified().split(QLatin1Char(' '));
    if (fields.size() < 2)
        return false;
    bool okA = false;
    bool okB = false;
    a = fields[0].toDouble(&okA);
    b = fields[1].toDouble(&okB);
    return okA && okB;
}

} // namespace

// Velmora started with a start-up file naming the survey configuration and the two recorded
// raw files computes the trajectory from them and saves it in its own format: one epoch per
// position recorded on the lines, spanning the simulated track.
TEST(VelmoraTrajectoryStep, TrajectoryFromTheRecordedRawFiles)
{
    const QStringList raw = SuiteRun::recordedFiles(QStringLiteral("tvlraw"));
    ASSERT_EQ(raw.size(), 2);
    QCoreApplication::setOrganizationName(QStringLiteral("Tarvelin"));
    QCoreApplication::setApplicationName(QStringLiteral("Velmora"));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, SuiteRun::folder(QStringLiteral("velmora-settings")));
    // No web-map background: the run reaches no service.
    QSettings().setValue(QStringLiteral("WMSSourceID"), 0);

    const QString trajectoryFile = SuiteRun::folder() + QStringLiteral("/Survey.tvltrj");
    QFile::remove(trajectoryFile);
    Tvl::Traject::EditorStartup startup;
    startup.surveyConfig = SuiteRun::surveyConfiguration();
    startup.trajectoryFile = trajectoryFile;
    startup.rawFiles = raw;
    const QString startupFile = SuiteRun::folder() + QStringLiteral("/VelmoraStartup.ini");
    ASSERT_TRUE(startup.writeTo(startupFile));

    {
        SurveyVelmora window;
        window.saveFile = trajectoryFile;
        window.startUp(startupFile);
        EXPECT_TRUE(window.criticals.isEmpty()) << window.criticals.join('|').toStdString();
        ASSERT_FALSE(window.manager().trajectory().positions.empty());
        window.grab().save(SuiteRun::screenshots() + QStringLiteral("/Velmora-trajectory.png"));
        ASSERT_TRUE(window.saveAs());
    }

    Tvl::Traject::Trajectory trajectory;
    ASSERT_TRUE(trajectory.loadFromFile(trajectoryFile));
    ASSERT_FALSE(trajectory.positions.empty());
    // The times of the simulation's position sentences, read from the raw bytes.
    std::vector<double> sentences;
    const QRegularExpression simu(QStringLiteral("\\$TVLSIMU,1,(\\d{4}-\\d{2}-\\d{2}),(\\d{2}:\\d{2}:\\d{2}\\.\\d{3})"));
    for (const QString &file : raw) {
        QFile bytes(file);
        ASSERT_TRUE(bytes.open(QIODevice::ReadOnly));
        // The whole file: the records hold zero bytes, where a text conversion would stop.
        const QByteArray content = bytes.readAll();
        const QString text = QString::fromLatin1(content.constData(), content.size());
        for (auto it = simu.globalMatch(text); it.hasNext();) {
            const auto match = it.next();
            const QDateTime utc = Tvl::Util::parseUtcDateTime(
                match.captured(1) + QLatin1Char(' ') + match.captured(2),
                QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
            sentences.push_back(utc.toMSecsSinceEpoch() / 1000.0);
        }
    }
    std::sort(sentences.begin(), sentences.end());
    sentences.erase(std::unique(sentences.begin(), sentences.end()), sentences.end());
    ASSERT_GT(sentences.size(), 1000u);

    // One epoch per recorded position of the two lines: each at the time of a position
    // sentence, none twice, and one break between the lines of about the pause (a busy
    // machine may delay a single output step, never by a second).
    int breaks = 0;
    double previous = 0.0;
    for (const auto &p : trajectory.positions) {
        const auto found = std::lower_bound(sentences.begin(), sentences.end(), p.time - 0.0005);
        EXPECT_TRUE(found != sentences.end() && std::abs(*found - p.time) < 0.0005)
            << "no position sentence at " << std::fixed << p.time;
        if (previous > 0.0) {
            EXPECT_GT(p.time, previous);
            if (p.time - previous > 1.0)
                ++breaks;
        }
        previous = p.time;
    }
    EXPECT_EQ(breaks, 1);
    // Each line ran a little over 62 s at 10 positions a second.
    EXPECT_GE(trajectory.positions.size(), 2u * 620u);

    // The extent in the survey's grid (the own format stores latitudes and longitudes).
    ASSERT_EQ(trajectory.coordinateState, Tvl::Traject::Trajectory::StateGeographic);
    QByteArray geographic;
    for (const auto &p : trajectory.positions)
        geographic += QByteArray::number(p.y, 'f', 10) + ' ' + QByteArray::number(p.x, 'f', 10) + '\n';
    const QStringList toUtm { QStringLiteral("-f"), QStringLiteral("%.4f"), QStringLiteral("EPSG:4326"), QStringLiteral("EPSG:32631") };
    const QStringList projected = SuiteRun::toolOutput(QStringLiteral("cs2cs"), toUtm, geographic)
                                      .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(projected.size(), int(trajectory.positions.size()));
    double minX = std::numeric_limits<double>::max(), maxX = -minX;
    double minY = minX, maxY = -minX;
    for (const QString &line : projected) {
        double e = 0.0, n = 0.0;
        ASSERT_TRUE(firstPair(line, e, n)) << line.toStdString();
        minX = std::min(minX, e);
        maxX = std::max(maxX, e);
        minY = std::min(minY, n);
        maxY = std::max(maxY, n);
    }
    // The simulated track from the first epoch to the last: GeographicLib's direct problem from
    // the first position over speed times duration on the course, both ends in UTM zone 31
    // north by cs2cs.
    const auto &start = trajectory.positions.front();
    const double distance = speed * (trajectory.positions.back().time - start.time);
    double lat2 = 0.0, lon2 = 0.0;
    ASSERT_TRUE(firstPair(SuiteRun::toolOutput(QStringLiteral("GeodSolve"), {},
        QByteArray::number(start.y, 'f', 10) + ' ' + QByteArray::number(start.x, 'f', 10) + ' '
            + QByteArray::number(course) + ' ' + QByteArray::number(distance, 'f', 4) + '\n'), lat2, lon2));
    double e1 = 0.0, n1 = 0.0, e2 = 0.0, n2 = 0.0;
    ASSERT_TRUE(firstPair(projected.first(), e1, n1));
    ASSERT_TRUE(firstPair(SuiteRun::toolOutput(QStringLiteral("cs2cs"), toUtm,
        QByteArray::number(lat2, 'f', 10) + ' ' + QByteArray::number(lon2, 'f', 10) + '\n'), e2, n2));
    EXPECT_NEAR(maxX - minX, std::abs(e2 - e1), 0.1);
    EXPECT_NEAR(maxY - minY, std::abs(n2 - n1), 0.1);
}
