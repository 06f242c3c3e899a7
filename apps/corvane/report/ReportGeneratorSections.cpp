#include "report/ReportGenerator.h"

#include "calibration/MeanCalibrationResult.h"
#include "project/Adjust.h"
#include "project/LinePair.h"
#include "project/MbeFile.h"
#include "project/MbeFileIterator.h"
#include "project/ProjectData.h"

#include "surveyconfig/TransducerSetup.h"
#include "surveyconfig/systems/SystemMotion.h"
#include "util/FileVersionInfo.h"
#include "util/UserAndMachine.h"
#include "view/ReportDocument.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QWidget>

#include <limits>

namespace {

const QChar degree(0x00B0);

QString fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

QString angle(double value, int decimals)
{
    return fixed(value, decimals) + degree;
}

QTextCharFormat normalFormat()
{
    return Tvl::View::ReportDocument::textFormat(QFont::Normal);
}

QTextCharFormat boldFormat()
{
    return Tvl::View::ReportDocument::textFormat(QFont::Bold);
}

void setCell(QTextTable *table, int row, int column, const QString &text, bool bold = false)
{
    QTextCursor cursor = table->cellAt(row, column).firstCursorPosition();
    cursor.insertText(text, bold ? boldFormat() : normalFormat());
}

// The whole row as one cell.
void setRow(QTextTable *table, int row, const QString &text, bool bold)
{
    table->mergeCells(row, 0, 1, table->columns());
    setCell(table, row, 0, text, bold);
}

QDateTime shownTime(const QDateTime &time)
{
    return time.isValid() ? time.toUTC() : QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
}

} // namespace

QString ReportGenerator::reportFileName(const QString &projectName, const QDateTime &time)
{
    QString name = QCoreApplication::translate("ReportGenerator", "Report") + QLatin1Char('_')
        + time.toString(QStringLiteral("yyyy-MM-dd-hhmmss"));
    if (!projectName.isEmpty())
        name += QLatin1Char('_') + projectName;
    return name;
}

const QStringList &ReportGenerator::lines() const
{
    return m_document->lines();
}

bool ReportGenerator::printToPdf(const QString &path)
{
    return m_document->printToPdf(path);
}

QString ReportGenerator::titleText() const
{
    Tvl::Util::FileVersionInfo version;
    version.read();
    return QStringLiteral("Corvane (V") + version.fileVersion + QStringLiteral(") Calibration Report -  ")
        + m_time.toString(QStringLiteral("dd - MM - yyyy hh:mm:ss"));
}

void ReportGenerator::insertTitle(QTextCursor &cursor)
{
    QTextBlockFormat block;
    block.setAlignment(Qt::AlignCenter);
    block.setTopMargin(0);
    cursor.insertBlock(block);
    const QString title = titleText();
    cursor.insertText(title, boldFormat());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("\n\n"));
    m_document->lines() << title << QStringLiteral("\n\n");
}

QTextTable *ReportGenerator::beginTable(
    QTextCursor &cursor, int rows, const QVector<int> &widths, const QString &title)
{
    QTextTable *table = m_document->insertTable(cursor, rows, widths);
    setRow(table, 0, title, true);
    return table;
}

void ReportGenerator::finishTable(QTextCursor &cursor, QTextTable *table)
{
    m_document->tableToText(*table);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("\n\n"));
}

bool ReportGenerator::createReport()
{
    QTextCursor cursor(&m_document->document());
    insertTitle(cursor);
    cursor.setCharFormat(normalFormat());
    addProjectHeader(cursor);
    addRawFiles(cursor);
    addTrajectory(cursor);
    addOffsets(cursor);
    addComputationSettings(cursor);
    if (!m_project.laserProject)
        addSoundVelocity(cursor);
    addMotionAlignment(cursor);
    addDataGates(cursor);
    addAdjustments(cursor);
    if (m_project.laserProject)
        addCalibrationArea(cursor);
    else
        addDataPairing(cursor);
    addResults(cursor);
    addSignConvention(cursor);
    addAccuracy(cursor);
    addWarnings(cursor);
    addScreenshots(cursor);
    cursor.movePosition(QTextCursor::End);
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("-- End of Calibration Report --"), normalFormat());
    return true;
}

void ReportGenerator::addProjectHeader(QTextCursor &cursor)
{
    const ProjectFile &file = m_project.projectFile;
    QList<QPair<QString, QString>> rows;
    rows << qMakePair(QStringLiteral("Current User"), Tvl::Util::userName())
         << qMakePair(QStringLiteral("Project Folder"), file.projectFolder)
         << qMakePair(QStringLiteral("Number of Raw Files"), QString::number(m_project.fileCount()));
    if (!file.setupFile.isEmpty() && QFileInfo::exists(file.setupFile))
        rows << qMakePair(QStringLiteral("Extra Setup File"), file.setupFile);
    if (!options.project.isEmpty() || !options.surveyor.isEmpty() || !options.job.isEmpty()
        || !options.vessel.isEmpty())
        rows << qMakePair(QStringLiteral("Project"), options.project)
             << qMakePair(QStringLiteral("Surveyor"), options.surveyor)
             << qMakePair(QStringLiteral("Job"), options.job)
             << qMakePair(QStringLiteral("Vessel"), options.vessel);
    QTextTable *table = beginTable(cursor, static_cast<int>(rows.size()) + 1, { 50, 50 },
        m_project.laserProject ? QStringLiteral("LASER ALIGNMENT CALIBRATION")
                               : QStringLiteral("TRANSDUCER ALIGNMENT CALIBRATION"));
    for (int r = 0; r < rows.size(); ++r) {
        setCell(table, r + 1, 0, rows[r].first, true);
        setCell(table, r + 1, 1, rows[r].second);
    }
    finishTable(cursor, table);
}

void ReportGenerator::addRawFiles(QTextCursor &cursor)
{
    auto files = m_project.createFileIterator(false);
    std::vector<const MbeFile *> list;
    while (const MbeFile *f = files->next())
        list.push_back(f);
    QTextTable *table = beginTable(cursor, static_cast<int>(list.size()) + 2,
        { 15, 13, 13, 12, 12, 35 }, QStringLiteral("RAW FILE LIST"));
    int column = 0;
    for (const char *header : { "Date", "Start", "End", "Heading", "Speed", "File Name" })
        setCell(table, 1, column++, QString::fromLatin1(header), true);
    int row = 2;
    for (const MbeFile *f : list) {
        const QDateTime start = shownTime(f->navigationStart());
        const QDateTime end = shownTime(f->navigationEnd());
        setCell(table, row, 0, start.toString(QStringLiteral("dd - MM - yyyy")));
        setCell(table, row, 1, start.toString(QStringLiteral("hh:mm:ss")));
        setCell(table, row, 2, end.toString(QStringLiteral("hh:mm:ss")));
        setCell(table, row, 3, angle(f->courseOverGround, 1));
        setCell(table, row, 4, fixed(f->speedOverGround, 1));
        if (f->used != 0)
            setCell(table, row, 5, f->fileName());
        else
            setCell(table, row, 5, f->fileName() + QStringLiteral(" - NOT USED"), true);
        ++row;
    }
    finishTable(cursor, table);
}

void ReportGenerator::addTrajectory(QTextCursor &cursor)
{
    QTextTable *table = beginTable(cursor, 2, { 15, 85 }, QStringLiteral("Post-Processing Trajectory"));
    const QString path = m_project.projectFile.trajectoryFile;
    setCell(table, 1, 0, QStringLiteral("File:"));
    setCell(table, 1, 1, path.isEmpty() ? QStringLiteral("Not Used") : QFileInfo(path).fileName());
    finishTable(cursor, table);
}

void ReportGenerator::addOffsets(QTextCursor &cursor)
{
    const auto locations = m_project.workingVehicles.getAllOffsetLocations();
    QTextTable *table = beginTable(cursor, static_cast<int>(locations.size()) + 2, { 25, 25, 25, 25 },
        QStringLiteral("OFFSET LOCATIONS"));
    int column = 0;
    for (const char *header : { "Description", "Starboard[m]", "Forward[m]", "Up[m]" })
        setCell(table, 1, column++, QString::fromLatin1(header), true);
    int row = 2;
    for (const auto &location : locations) {
        setCell(table, row, 0, location.getName());
        setCell(table, row, 1, fixed(location.getStarboard(), 3));
        setCell(table, row, 2, fixed(location.getForward(), 3));
        setCell(table, row, 3, fixed(-location.getDown(), 3));
        ++row;
    }
    finishTable(cursor, table);
}

QString ReportGenerator::systemName(int32_t id) const
{
    const auto system = m_project.workingVehicles.findSystem(id);
    return system ? system->getName() : QStringLiteral("???");
}

void ReportGenerator::addComputationSettings(QTextCursor &cursor)
{
    Tvl::SurveyConfig::ComputationSettings settings;
    if (!m_project.workingComputationSettings.empty())
        settings = m_project.workingComputationSettings.front();
    QTextTable *table = beginTable(cursor, 5, { 34, 66 }, QStringLiteral("COMPUTATION SETTINGS"));
    setCell(table, 1, 0, QStringLiteral("Positioning System"));
    setCell(table, 1, 1, systemName(settings.positioning.PositionSystemID));
    setCell(table, 2, 0, QStringLiteral("Heading System"));
    setCell(table, 2, 1, systemName(settings.positioning.HeadingSystemID));
    setCell(table, 3, 0, QStringLiteral("Pitch/Roll/Heave System"));
    setCell(table, 3, 1, systemName(settings.positioning.PitchRollSystemID));
    setCell(table, 4, 0, QStringLiteral("Height Mode"));
    const int mode = settings.height.HeightMode;
    setCell(table, 4, 1, mode == 1 ? QStringLiteral("Use Only Position")
            : mode == 2            ? QStringLiteral("Use Position and Heave")
                                   : QStringLiteral("Use Height Sensors"));
    finishTable(cursor, table);
}

void ReportGenerator::addSoundVelocity(QTextCursor &cursor)
{
    const ProjectFile &file = m_project.projectFile;
    QTextTable *table = beginTable(cursor, 5, { 33, 33, 34 }, QStringLiteral("SOUND VELOCITY PROFILE"));
    setRow(table, 1, file.svpSource == 1 ? QStringLiteral("From Internal Records")
            : file.svpSource == 2        ? QStringLiteral("From Multibeam Data")
                                         : file.svpFile, false);
    setRow(table, 2, QString::number(m_project.profile.entryCount()) + QStringLiteral(" records"), false);
    const auto range = [](std::pair<double, double> r) {
        return r.second == std::numeric_limits<double>::lowest() ? std::make_pair(0.0, 0.0) : r;
    };
    const auto velocity = range(m_project.profile.getVelocityRange());
    const auto depth = range(m_project.profile.getDepthRange());
    const ProjectData::DataStatistics extents = m_project.dataStatistics(false);
    setCell(table, 3, 0, QStringLiteral("Min Speed = ") + fixed(velocity.first, 2) + QStringLiteral("m/s"));
    setCell(table, 3, 1, QStringLiteral("Min Cast Depth = ") + fixed(depth.first, 2) + QStringLiteral("m"));
    setCell(table, 3, 2, QStringLiteral("Min Survey Depth = ") + fixed(extents.minimumDepth, 2) + QStringLiteral("m"));
    setCell(table, 4, 0, QStringLiteral("Max Speed = ") + fixed(velocity.second, 2) + QStringLiteral("m/s"));
    setCell(table, 4, 1, QStringLiteral("Max Cast Depth = ") + fixed(depth.second, 2) + QStringLiteral("m"));
    setCell(table, 4, 2, QStringLiteral("Max Survey Depth = ") + fixed(extents.maximumDepth, 2) + QStringLiteral("m"));
    finishTable(cursor, table);
}

void ReportGenerator::addMotionAlignment(QTextCursor &cursor)
{
    std::vector<const Tvl::SurveyConfig::SystemMotion *> systems;
    for (const auto &vehicle : m_project.workingVehicles) {
        for (const auto &system : vehicle.getSystems()) {
            if (system && system->getKind() == 2)
                if (const auto *motion = dynamic_cast<const Tvl::SurveyConfig::SystemMotion *>(system.get()))
                    systems.push_back(motion);
        }
    }
    QTextTable *table = beginTable(cursor, static_cast<int>(systems.size()) + 2, { 25, 25, 25, 25 },
        QStringLiteral("MRU ALIGNMENT"));
    int column = 0;
    for (const char *header : { "Name", "Roll", "Pitch", "Heading" })
        setCell(table, 1, column++, QString::fromLatin1(header), true);
    const auto value = [](bool enabled, double v) {
        return enabled ? fixed(v, 3) + QLatin1Char(' ') + degree : QStringLiteral("N/A");
    };
    int row = 2;
    for (const auto *motion : systems) {
        setCell(table, row, 0, motion->getName());
        setCell(table, row, 1, value(motion->isRollEnabled(), motion->getRollCMinusO()));
        setCell(table, row, 2, value(motion->isPitchEnabled(), motion->getPitchCMinusO()));
        setCell(table, row, 3, value(motion->isHeadingEnabled(), motion->getHeadingCMinusO()));
        ++row;
    }
    finishTable(cursor, table);
}

void ReportGenerator::addDataGates(QTextCursor &cursor)
{
    const RawDataFilterSettings &gates = m_project.projectFile.rawDataFilterSettings;
    QTextTable *table = beginTable(cursor, 4, { 34, 33, 33 }, QStringLiteral("VALID DATA GATES"));
    setCell(table, 1, 1, QStringLiteral("Minimum"), true);
    setCell(table, 1, 2, QStringLiteral("Maximum"), true);
    setCell(table, 2, 0, QStringLiteral("Depth"));
    setCell(table, 2, 1, fixed(gates.MinimumDepth, 2));
    setCell(table, 2, 2, fixed(gates.MaximumDepth, 2));
    setCell(table, 3, 0, QStringLiteral("Sector"));
    setCell(table, 3, 1, angle(gates.MinimumSector, 2));
    setCell(table, 3, 2, angle(gates.MaximumSector, 2));
    finishTable(cursor, table);
}

void ReportGenerator::addAdjustments(QTextCursor &cursor)
{
    const Adjust &adjust = m_project.adjust();
    if (adjust.changedGroups() == 0) {
        QTextTable *table = beginTable(cursor, 2, { 35, 65 }, QStringLiteral("ADJUSTMENTS"));
        setRow(table, 1, QStringLiteral("No Adjustments were made"), true);
        finishTable(cursor, table);
        return;
    }
    const std::vector<AdjustParameter> parameters = adjust.parameters();
    QTextTable *table = beginTable(cursor, static_cast<int>(parameters.size()) + 2, { 35, 65 },
        QStringLiteral("ADJUSTMENTS"));
    setCell(table, 1, 0, QStringLiteral("Parameter"), true);
    setCell(table, 1, 1, QStringLiteral("Value"), true);
    int row = 2;
    for (const AdjustParameter &p : parameters) {
        const double v = adjust.value(p);
        setCell(table, row, 0, p.name);
        setCell(table, row, 1,
            fixed(v, static_cast<int>(adjustParameterDecimals(p.type))) + QLatin1Char(' ')
                + adjustParameterUnit(p.type),
            v != 0.0);
        ++row;
    }
    finishTable(cursor, table);
}

void ReportGenerator::addCalibrationArea(QTextCursor &cursor)
{
    const auto &area = m_project.projectFile.combiCreatorSettings.ObjectArea;
    QTextTable *table = beginTable(cursor, 8, { 35, 65 }, QStringLiteral("CALIBRATION AREA"));
    setCell(table, 1, 0, QStringLiteral("Parameter"), true);
    setCell(table, 1, 1, QStringLiteral("Value"), true);
    const Tvl::Math::Point3D centre = area.center();
    const Tvl::Math::Point3D geographic = m_project.toGeographic(centre);
    setCell(table, 2, 0, QStringLiteral("Center X"));
    setCell(table, 2, 1, fixed(centre.x, 2));
    setCell(table, 3, 0, QStringLiteral("Center Y"));
    setCell(table, 3, 1, fixed(centre.y, 2));
    setCell(table, 4, 0, QStringLiteral("Center Latitude (WGS-84)"));
    setCell(table, 4, 1, QString::asprintf("%+.9f", geographic.y) + degree);
    setCell(table, 5, 0, QStringLiteral("Center Longitude (WGS-84)"));
    setCell(table, 5, 1, QString::asprintf("%+.9f", geographic.x) + degree);
    setCell(table, 6, 0, QStringLiteral("Width:"));
    setCell(table, 6, 1, fixed(area.width(), 2));
    setCell(table, 7, 0, QStringLiteral("Height"));
    setCell(table, 7, 1, fixed(area.length(), 2));
    finishTable(cursor, table);
}

void ReportGenerator::addDataPairing(QTextCursor &cursor)
{
    const CombiCreatorSettings &s = m_project.projectFile.combiCreatorSettings;
    const bool tilted = m_project.tilted;
    QTextTable *table = beginTable(cursor, 7, { 35, 65 }, QStringLiteral("DATA PAIRING & ROLL AREA SETTINGS"));
    setCell(table, 1, 0, QStringLiteral("Parameter"), true);
    setCell(table, 1, 1, QStringLiteral("Value"), true);
    setCell(table, 2, 0, tilted ? QStringLiteral("Min. Roll-Heading Overlap") : QStringLiteral("Min. Roll-Pitch Overlap"));
    setCell(table, 2, 1, fixed(s.MinRPOverlap, 0));
    setCell(table, 3, 0, tilted ? QStringLiteral("Max. Pitch Overlap") : QStringLiteral("Max. Heading Overlap"));
    setCell(table, 3, 1, fixed(s.MaxHdgOverlap, 0));
    setCell(table, 4, 0, QStringLiteral("Line Heading Margin"));
    setCell(table, 4, 1, fixed(s.HeadingMargin, 0));
    setCell(table, 5, 0, QStringLiteral("Line Speed Margin"));
    setCell(table, 5, 1, fixed(s.SpeedMargin, 0));
    setCell(table, 6, 0, QStringLiteral("Roll Calibration Area Placement"));
    setCell(table, 6, 1, s.AutoRollCalArea ? QStringLiteral("Automatically, based on seabed features")
                                           : QStringLiteral("Forced to Distance Along: ")
                + fixed(s.ForcedRollCalAreaPercentage, 0) + QLatin1Char('%'));
    finishTable(cursor, table);
}

void ReportGenerator::addResults(QTextCursor &cursor)
{
    const bool several = m_project.transducerCount() >= 2;
    const bool tilted = m_project.tilted;
    const int decimals = m_project.laserProject ? 3 : 2;
    for (const auto &t : m_project.transducers) {
        Tvl::SurveyConfig::TransducerSetup setup;
        if (auto *s = m_project.workingVehicles.findTransducerSetup(t->transducerId))
            setup = *s;
        const bool separate = setup.getConfiguration() == Tvl::SurveyConfig::SeparateTxRx;
        const int n = static_cast<int>(t->combinations.size());
        QTextTable *table = beginTable(cursor, n + (separate ? 6 : 5), { 13, 13, 13, 13, 13, 35 },
            QStringLiteral("CALIBRATION OFFSET RESULTS") + (several ? QStringLiteral(" - ") + t->name : QString()));
        setCell(table, 1, 0, tilted ? QStringLiteral("Roll-Heading") : QStringLiteral("Roll-Pitch"), true);
        setCell(table, 1, 1, tilted ? QStringLiteral("Pitch") : QStringLiteral("Hdg"), true);
        setCell(table, 1, 2, QStringLiteral("Roll"), true);
        setCell(table, 1, 3, QStringLiteral("Pitch"), true);
        setCell(table, 1, 4, QStringLiteral("Heading"), true);
        static const std::vector<sCalibrationResult> none;
        const auto found = m_project.projectFile.calibrationHistory.find(t->transducerId);
        const std::vector<sCalibrationResult> &list
            = found == m_project.projectFile.calibrationHistory.end() ? none : found->second;
        for (int k = 0; k < n; ++k) {
            const CalCombi &c = t->combinations[static_cast<std::size_t>(k)];
            setCell(table, k + 2, 0, c.rollPair.strName);
            setCell(table, k + 2, 1, tilted ? c.pitchPair.strName : c.headingPair.strName);
            const sCalibrationResult *r = resultOf(list, k);
            setCell(table, k + 2, 2, r ? r->valueText(1, 3) + degree : QStringLiteral("?"));
            setCell(table, k + 2, 3, r ? r->valueText(2, decimals) + degree : QStringLiteral("?"));
            setCell(table, k + 2, 4, r ? r->valueText(3, decimals) + degree : QStringLiteral("?"));
        }
        int row = n + 2;
        const auto preset = [&](const QString &label, const Tvl::SurveyConfig::sMountingAngles &a) {
            setCell(table, row, 1, label, true);
            setCell(table, row, 2, angle(a.roll, 3), true);
            setCell(table, row, 3, angle(a.pitch, decimals), true);
            setCell(table, row, 4, angle(a.heading, decimals), true);
            ++row;
        };
        preset(separate ? QStringLiteral("PRESET TX") : QStringLiteral("PRESET"), setup.getTxMounting());
        if (separate)
            preset(QStringLiteral("PRESET RX"), setup.getRxMounting());
        const sCalibrationResult mean = meanCalibrationResult(list);
        const bool anyValid = mean.bIsValid;
        setCell(table, row, 1, QStringLiteral("AVERAGE"), true);
        setCell(table, row, 2, angle(anyValid ? mean.dRoll : 0.0, 3), true);
        setCell(table, row, 3, angle(anyValid ? mean.dPitch : 0.0, decimals), true);
        setCell(table, row, 4, angle(anyValid ? mean.dHeading : 0.0, decimals), true);
        setCell(table, row, 5, QStringLiteral("ADVISED MOUNTING ANGLES"), true);
        ++row;
        const sCalibrationResult spread = spreadOf(list);
        setCell(table, row, 1, QStringLiteral("SDEV"), true);
        setCell(table, row, 2, angle(spread.dRoll, 3));
        setCell(table, row, 3, angle(spread.dPitch, decimals));
        setCell(table, row, 4, angle(spread.dHeading, decimals));
        finishTable(cursor, table);
    }
}

void ReportGenerator::addSignConvention(QTextCursor &cursor)
{
    QTextTable *table = beginTable(cursor, 5, { 25, 75 }, QStringLiteral("MOUNTING ANGLE SIGN CONVENTION"));
    setCell(table, 1, 0, QStringLiteral("Roll"));
    setCell(table, 1, 1, QStringLiteral("Positive when Transducer center beam points towards port"));
    setCell(table, 2, 0, QStringLiteral("Pitch"));
    setCell(table, 2, 1, QStringLiteral("Positive when Transducer center beam points towards bow"));
    setCell(table, 3, 0, QStringLiteral("Heading"));
    setCell(table, 3, 1, QStringLiteral("Positive when Transducer is rotated clockwise around vertical axis of vessel"));
    setRow(table, 4, QStringLiteral("Note: All angles are absolute w.r.t. the vessel reference frame"), false);
    finishTable(cursor, table);
}

void ReportGenerator::addAccuracy(QTextCursor &cursor)
{
    const bool several = m_project.transducerCount() >= 2;
    QTextTable *table = beginTable(cursor, m_project.transducerCount() + 1, { 25, 75 }, QStringLiteral("ACCURACY"));
    int row = 1;
    for (const auto &t : m_project.transducers) {
        // The mean over the transducers sharing this one's head.
        double sum = 0.0;
        int count = 0;
        for (const auto &other : m_project.transducers) {
            if (other->observationId == t->observationId) {
                sum += averagePairError(other->pairs);
                ++count;
            }
        }
        const double error = count > 0 ? sum / count : 0.0;
        setCell(table, row, 0, (several ? t->name + QStringLiteral(" - ") : QString()) + QStringLiteral("Average Error"), true);
        setCell(table, row, 1, fixed(error * 100.0, 3) + QStringLiteral(" cm/m2"), true);
        ++row;
    }
    finishTable(cursor, table);
}

void ReportGenerator::addWarnings(QTextCursor &cursor)
{
    QStringList warnings = collectWarnings();
    if (warnings.isEmpty())
        warnings << QStringLiteral("There are no warnings to report");
    QTextTable *table = beginTable(cursor, static_cast<int>(warnings.size()) + 1, { 100 }, QStringLiteral("WARNINGS"));
    for (int r = 0; r < warnings.size(); ++r)
        setCell(table, r + 1, 0, warnings[r]);
    finishTable(cursor, table);
}

void ReportGenerator::addScreenshots(QTextCursor &cursor)
{
    const struct
    {
        bool print;
        QWidget *widget;
        const char *caption;
    } shots[] = {
        { options.printChartView, options.chartView, "Chart View" },
        { options.printRollSlice, options.rollSlice, "Roll Slice View" },
        { options.printPitchSlice, options.pitchSlice, "Pitch Slice View" },
        { options.printHeadingSlice, options.headingSlice, "Heading Slice View" },
    };
    for (const auto &shot : shots) {
        if (shot.print && shot.widget)
            m_document->insertImage(cursor, shot.widget->grab().toImage(), QString::fromLatin1(shot.caption));
    }
}
