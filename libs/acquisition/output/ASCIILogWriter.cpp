/*
 * Takes the records that GenericOutCore emits, decides by logger state and set-up whether each may
 * be logged, and appends it to the current file. Messages go through processMessage to the core,
 * whose outputData signal comes back into writeData. Apart from that, updateFile picks, opens or
 * closes the file from the set-up, the last logger status and the core's online flag. setSetup has
 * to supply a log folder and a configuration with vehicles before updateFile opens anything.
 * Failures meet in reportFailure, and a successful open ends the failed state.
 */
#include "acquisition/output/ASCIILogWriter.h"

#include "acquisition/bus/OrvixMessage.h"
#include "acquisition/output/GenericOutCore.h"
#include "acquisition/output/OutputLog.h"
#include "acquisition/timing/ClockAccess.h"
#include "decode/formats/ConfigLinkProviderSC.h"
#include "decode/formats/FormatDefaults.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "util/FilePaths.h"
#include "util/FileReplacement.h"
#include "util/TimeConversion.h"

#include <QFileInfo>
#include <QLocale>

#include <cmath>

namespace Tvl::OrvixShared {

namespace {

// The lines reach the disk this often, so that a disk that goes away loses no more.
constexpr int flushIntervalMs = 1000;
constexpr qint32 stateRecording = 1;

// Both states keep a follow-logging file open and its name remembered, so that the recording can
// go on in the same file.
bool isPaused(qint32 state)
{
    return state == 2 || state == 5;
}

} // namespace

ASCIILogWriter::ASCIILogWriter(QObject *parent)
    : QObject(parent)
    , m_configuration(std::make_unique<SurveyConfig::SurveyConfiguration>())
    , m_core(new GenericOutCore(true, this))
    , m_flushTimer(this)
{
    connect(m_core, &GenericOutCore::outputData, this, &ASCIILogWriter::writeData);
    connect(&m_flushTimer, &QTimer::timeout, this, &ASCIILogWriter::flush);
    m_flushTimer.start(flushIntervalMs);
}

ASCIILogWriter::~ASCIILogWriter()
{
    closeFile();
}

void ASCIILogWriter::setSetup(const ASCIILogWriterSetup &setup,
    const SurveyConfig::SurveyConfiguration &configuration, const QString &logFolder)
{
    m_logFolder = logFolder;
    *m_configuration = configuration;
    // Folder and configuration must be in place by now, because this call may open a file at once
    // and write a header from them.
    applySetup(setup);
}

void ASCIILogWriter::applySetup(const ASCIILogWriterSetup &setup)
{
    if (setup == m_setup)
        return;
    // Both comparisons need the old set-up, so they come before it is overwritten.
    const bool streamsChanged = setup.streamDefs != m_setup.streamDefs;
    const bool namingChanged = m_setup.fileNamingDiffers(setup);
    m_setup = setup;
    if (streamsChanged)
        m_core->applySetup(m_setup.streamDefs);
    if (namingChanged)
        updateFile();
}

void ASCIILogWriter::processMessage(const OrvixMessage &message)
{
    if (const Data::LoggerStatus *status = message.asLoggerStatus())
        m_loggerStatus = *status;
    // The raw data status is state, not data: the core keeps it while logging is not used,
    // so that a later set-up finds the acquisition's state at once.
    const bool rawDataStatus = message.asRawDataStatus() != nullptr;
    if (m_setup.Mode != ASCIILogWriterSetup::ModeNotUsed || rawDataStatus)
        m_core->processMessage(message);
    // Comes after the core has seen the message: updateFile asks the core whether raw data is
    // online, and a record emitted for this very status still meets the file that was open before
    // it.
    if (message.asLoggerStatus() || rawDataStatus)
        updateFile();
}

void ASCIILogWriter::setLoggerStatus(const Data::LoggerStatus &status)
{
    // The core is not told, so a status set this way raises no logger events in it.
    m_loggerStatus = status;
    updateFile();
}

QString ASCIILogWriter::fileName() const
{
    return m_file ? m_file->fileName() : QString();
}

bool ASCIILogWriter::isFileOpen() const
{
    return m_file != nullptr;
}

bool ASCIILogWriter::dropsWhilePaused() const
{
    return m_setup.Mode == ASCIILogWriterSetup::ModeFollowLogging
        || (m_setup.appendsToFile() && m_setup.LogOnlyWhenRecording);
}

void ASCIILogWriter::closeFile()
{
    if (!m_file)
        return;
    // The last lines too, on the disk before the file goes.
    flush();
    m_file->close();
    m_file.reset();
}

void ASCIILogWriter::flush()
{
    QString reason;
    // A log sent to a device or a pipe keeps nothing to sync.
    if (m_file && !m_file->isSequential() && !Util::syncToDisk(*m_file, &reason))
        reportFailure(QStringLiteral("ASCII log file %1 cannot be written: %2")
                          .arg(m_file->fileName(), reason));
}

QString ASCIILogWriter::periodFileName(const ASCIILogWriterSetup &setup, const QString &logFolder,
    double utcSeconds, qint32 utcMinusLocal)
{
    const ASCIILogWriterSetup::PeriodBased &period = setup.periodBased;
    double t = utcSeconds;
    if (!period.PeriodBasedUseUTC)
        t -= utcMinusLocal;
    // The set-up widget never offers a period below five minutes; a stored one of 0 or less
    // is read as one second rather than dividing by it.
    const double length = std::max(period.PeriodBasedTimePeriod, 1);
    // With a period of 3600, utcSeconds 7300 and utcMinusLocal -3600, local time is 10900 and the
    // period starts at 3 * 3600 = 10800; with PeriodBasedUseUTC it starts at 7200.
    const double start = std::floor(t / length) * length;
    // The C locale keeps the stamp independent of the computer's language. Periods shorter than
    // the format's smallest unit share a name and so a file.
    const QString stamp = QLocale::c().toString(
        Util::qDateTimeFromSeconds(start), period.PeriodBasedDateTimeFormat);
    return Util::joinPath(
        logFolder, period.PeriodBasedFilenamePrefix + stamp + QStringLiteral(".log"));
}

void ASCIILogWriter::updateFile()
{
    const bool recording = m_loggerStatus.state == stateRecording;
    // Forgotten once the recording has ended, so that the next one truncates its file even under
    // the same path.
    if (!recording && !isPaused(m_loggerStatus.state))
        m_recordingFile.clear();
    if (!m_core->isRawDataOnline() || m_setup.Mode == ASCIILogWriterSetup::ModeNotUsed
        || !m_setup.hasCompleteActiveStream()) {
        // m_recordingFile stays, so when raw data comes back during the same recording its file is
        // continued.
        closeFile();
        return;
    }
    if (m_logFolder.isEmpty() || m_configuration->vehicles.isEmpty())
        return;

    switch (m_setup.Mode) {
    case ASCIILogWriterSetup::ModeFollowLogging:
        if (recording) {
            if (!m_file) {
                const QString path = Util::withExtension(
                    m_loggerStatus.firstFilePath, QStringLiteral("log"), false);
                // Reopened within the same recording: keep what was logged.
                const bool sameRecording = path == m_recordingFile;
                // Stored before the open is tried: a failed open leaves m_file null, and the next
                // status tries again, then in append mode.
                m_recordingFile = path;
                openFile(path, sameRecording);
            }
        } else if (!isPaused(m_loggerStatus.state)) {
            closeFile();
        }
        break;
    case ASCIILogWriterSetup::ModeSingleFile: {
        const QString path = m_setup.UserDefFile.isEmpty()
            ? Util::joinPath(m_logFolder, QStringLiteral("OrvixASCII.log"))
            : m_setup.UserDefFile;
        if (fileName() != path)
            openFile(path, true);
        break;
    }
    case ASCIILogWriterSetup::ModePeriodBased: {
        if (m_setup.LogOnlyWhenRecording && !recording) {
            closeFile();
            break;
        }
        const QString path
            = periodFileName(m_setup, m_logFolder, currentClockTime(), Util::utcOffsetSeconds());
        // A closed file has an empty name, so a failed open is tried again here at the next
        // status; an unchanged name keeps the file open.
        if (fileName() != path)
            openFile(path, true);
        break;
    }
    default:
        break;
    }
}

void ASCIILogWriter::openFile(const QString &path, bool append)
{
    closeFile();
    // Asked before the open, which creates a missing file.
    const bool existed = QFileInfo::exists(path);
    auto file = std::make_unique<QFile>(path);
    // Unbuffered: each write's answer is the disk's, and no refused line lands later.
    const QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Unbuffered
        | (append ? QIODevice::Append : QIODevice::Truncate);
    if (!file->open(mode)) {
        reportFailure(QStringLiteral("ASCII log file %1 cannot be opened: %2")
                          .arg(path, file->errorString()));
        return;
    }
    m_file = std::move(file);
    if (m_failed)
        qCInfo(lcOutput) << "ASCII log file" << path << "is written again after" << m_lostLines
                         << "lost lines";
    m_failed = false;
    m_errorText.clear();
    // A new or truncated file gets the header; one that existed and is appended to does not, even
    // if it is empty.
    if (m_setup.WriteHeader && !(existed && append)) {
        QString reason;
        if (!Util::appendWhole(*m_file, headerText(), &reason))
            reportFailure(
                QStringLiteral("ASCII log file %1 cannot be written: %2").arg(path, reason));
    }
}

void ASCIILogWriter::reportFailure(const QString &text)
{
    // One warning per run of failures; later ones just replace the error text until openFile
    // succeeds.
    if (!m_failed)
        qCWarning(lcOutput).noquote() << text;
    m_failed = true;
    m_errorText = text;
}

QByteArray ASCIILogWriter::headerText() const
{
    const Decode::Fmt::ConfigLinkProviderSC links(*m_configuration);
    QByteArray text;
    for (const Decode::Fmt::StreamDef &stream : m_setup.streamDefs) {
        if (!stream.isActive())
            continue;
        const Decode::Fmt::FormatDef &format = stream.format();
        QString line = QStringLiteral("#") + format.headerText();
        const QString separator = format.Separator.left(1);
        for (int i = 0; i < format.fields.size(); ++i) {
            const Decode::Fmt::FieldDef &field = format.fields.at(i);
            if (i > 0)
                line += separator;
            line += Decode::Fmt::fieldTypeName(field.FieldType);
            if (field.FieldType == 508 || field.FieldType == 509)
                line += QLatin1Char(' ') + field.FormatString;
            // With fewer keys than fields, the surplus fields go without a link name.
            if (i < stream.ids().size()) {
                const QString name = links.linkByKey(stream.ids().at(i)).name;
                if (!name.isEmpty())
                    line += QStringLiteral(" - ") + name;
            }
        }
        text += line.toLatin1() + "\r\n";
    }
    return text;
}

void ASCIILogWriter::writeData(int, const QByteArray &bytes, double)
{
    const qint32 state = m_loggerStatus.state;
    if (state != stateRecording && m_setup.LogOnlyWhenRecording)
        return;
    // Matters for follow-logging without LogOnlyWhenRecording, since the test above has already
    // dropped the other cases.
    if (isPaused(state) && dropsWhilePaused())
        return;
    if (!m_file) {
        // A missing file counts as a loss just after a failure; when no file is due, the record is
        // dropped uncounted.
        if (m_failed)
            ++m_lostLines;
        return;
    }
    QString reason;
    if (!Util::appendWhole(*m_file, bytes, &reason)) {
        ++m_lostLines;
        reportFailure(QStringLiteral("ASCII log file %1 cannot be written: %2")
                          .arg(m_file->fileName(), reason));
    }
}

} // namespace Tvl::OrvixShared
