/*
 * Compares the time span of the soundings in each raw file with the span of a trajectory and
 * writes the outcome as report lines. check reads the trajectory's times, loads the survey
 * configuration and has scan read the raw files one by one; isCovered then judges each span that
 * holds data. The report is appended to and not cleared, so repeated checks with one object add
 * up.
 */
#include "traject/OverlapChecker.h"

#include "traject/TrajectorySource.h"

#include "data/IRawData.h"
#include "data/RawDataRouting.h"
#include "decode/files/FileTypes.h"
#include "decode/files/IRawDataReader.h"
#include "decode/files/RawReadResult.h"
#include "decode/registry/ReaderFactory.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemKind.h"
#include "util/IProgress.h"
#include "util/ProgressStepRelay.h"
#include "util/TimeConversion.h"

#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <limits>

namespace Tvl::Traject {

// What scan found in one raw file; first and last mean something only when hasData() is true.
struct OverlapChecker::Span
{
    qint32 multibeamCount = 0;
    qint32 singleBeamCount = 0;
    qint32 laserCount = 0;
    bool cancelled = false;
    // The limits start the wrong way round, so the first counted item sets both of them.
    double first = std::numeric_limits<double>::max();
    double last = -std::numeric_limits<double>::max();
    // Names the file and where it ends when it changed while it was read.
    QString readError;

    bool hasData() const { return multibeamCount + singleBeamCount + laserCount > 0; }
};

namespace {

// Raw item kinds that carry soundings.
constexpr qint32 kindMultibeam = 4;
constexpr qint32 kindSingleBeam = 5;
constexpr qint32 kindLaser = 9;

} // namespace

// Does not touch the configuration file: check loads it, and a failure shows there as
// ResultNoConfiguration.
OverlapChecker::OverlapChecker(const QStringList *rawFiles, const QString &configurationPath)
    : m_configurationPath(configurationPath)
    , m_configuration(std::make_shared<SurveyConfig::SurveyConfiguration>())
    , m_rawFiles(rawFiles)
{
}

OverlapChecker::~OverlapChecker() = default;

bool OverlapChecker::isCovered(
    double first, double last, double trajectoryStart, double trajectoryEnd)
{
    // For a trajectory from 1000 to 2000, a file from 999.0 to 2000.9 is covered; one that starts
    // at 998.9 or ends at 2001.0 is not.
    return first >= trajectoryStart - 1.0 && last < trajectoryEnd + 1.0;
}

QString OverlapChecker::timeText(double seconds)
{
    return QLocale::system().toString(Util::qDateTimeFromSeconds(seconds), QLocale::ShortFormat);
}

int OverlapChecker::check(const QString &trajectoryPath, double referenceTime,
    const QVariantMap &importSettings, Util::IProgress &progress)
{
    // With no raw files the result is ResultOk, even if the trajectory or the configuration could
    // not be read.
    if (!m_rawFiles || m_rawFiles->isEmpty())
        return ResultOk;
    const FileInfo info = readTrajectoryFileInfo(trajectoryPath, referenceTime, importSettings);
    if (!info.valid)
        return ResultNoTrajectory;
    if (!m_configuration->loadFromFile(m_configurationPath))
        return ResultNoConfiguration;

    Util::ProgressStepRelay relay(&progress, m_rawFiles->size());
    m_report.append(QStringLiteral("Trajectory: ") + QFileInfo(trajectoryPath).fileName()
        + QStringLiteral(" Start:") + timeText(info.startTime) + QStringLiteral(" End:")
        + timeText(info.endTime) + QStringLiteral(" Position records:")
        + QString::number(info.positionCount) + QStringLiteral(" Motion records:")
        + QString::number(info.motionCount));

    int outside = 0;
    for (int i = 0; i < m_rawFiles->size(); ++i) {
        const QString &path = m_rawFiles->at(i);
        const Span span = scan(path, relay);
        // A file without a reader, one that does not open and one without soundings all come back
        // with an empty span: they get no OK or OUT-OF-RANGE line and do not change the result.
        if (span.hasData() && !span.cancelled) {
            const bool covered = isCovered(span.first, span.last, info.startTime, info.endTime);
            if (!covered)
                ++outside;
            m_report.append(QStringLiteral("File: ") + QFileInfo(path).fileName()
                + (covered ? QStringLiteral(" OK") : QStringLiteral(" OUT-OF-RANGE"))
                + QStringLiteral(" Start:") + timeText(span.first) + QStringLiteral(" End:")
                + timeText(span.last) + QStringLiteral(" Multibeam records:")
                + QString::number(span.multibeamCount) + QStringLiteral(" Laser records:")
                + QString::number(span.laserCount) + QStringLiteral(" Singlebeam records:")
                + QString::number(span.singleBeamCount));
        }
        // The span above is of the records before the change only.
        if (!span.readError.isEmpty())
            m_report.append(span.readError);
        // The step stays below nSteps: with three files it does not go past 2.
        if (relay.nStep + 1 < relay.nSteps)
            ++relay.nStep;
        // Tested after the report lines, so files already scanned keep theirs. Cancelling takes
        // precedence over ResultOutOfRange.
        if (span.cancelled || progress.isCancelled())
            return ResultCancelled;
    }
    return outside > 0 ? ResultOutOfRange : ResultOk;
}

OverlapChecker::Span OverlapChecker::scan(const QString &path, Util::IProgress &progress) const
{
    Span span;
    std::unique_ptr<Decode::IRawDataReader> reader
        = Decode::createRawDataReader(Decode::detectFileType(path), false);
    if (!reader || !reader->open(path))
        return span;
    // The configuration decides which raw data belongs to a system; items that assignSystem does
    // not answer with 1 are left out of counts and span.
    const Data::RawDataRouting routing = m_configuration->getRawDataKindsBySystem();
    Decode::RawReadResult record;
    reader->readNext(record);
    // The end record is not looked into; a record with another status may hold no items and just
    // leads to the next read.
    while (record.status != Decode::RawReadResult::StatusEnd && !span.cancelled) {
        for (const Data::IData_Ptr &item : record.items) {
            auto raw = std::dynamic_pointer_cast<Data::IRawData>(item);
            if (!raw || raw->assignSystem(routing) != 1)
                continue;
            switch (item->getKind()) {
            case kindMultibeam: ++span.multibeamCount; break;
            case kindSingleBeam: ++span.singleBeamCount; break;
            case kindLaser: ++span.laserCount; break;
            // Goes on with the next item, past the two lines below, so that other kinds of data do
            // not widen the span.
            default: continue;
            }
            // Items need not be in time order, as both limits are compared for each counted item.
            span.first = std::min(span.first, item->getTime());
            span.last = std::max(span.last, item->getTime());
        }
        // A fresh record, so that no items of the previous one are counted again.
        record = Decode::RawReadResult();
        reader->readNext(record);
        // A true result asks to stop; the record just read is then not counted.
        if (progress.setProgress(reader->progressPercent()))
            span.cancelled = true;
    }
    // After a cancel the error stays empty, as the file was not read to its end.
    if (!span.cancelled)
        span.readError = reader->readError();
    reader->close();
    return span;
}

} // namespace Tvl::Traject
