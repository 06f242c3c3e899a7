/*
 * Reads a tide table and, on each timer tick while the device is online, sends the tide at the
 * current time as a manual-input sentence. configure() takes the settings, opens the port, starts
 * the timer and forgets the old table. The file itself is read at the first tick that finds a
 * socket and the device online. After that a tick only runs sentenceAt(), which gets its value
 * from tideAt(). The setup widget uses loadTideFile() and recordAt() on their own, without
 * configure().
 */
#include "drivers/TideFile/TideFileWorker.h"

#include "acquisition/drivers/DriverLog.h"
#include "acquisition/timing/ClockAccess.h"
#include "data/ObservationTypes.h"
#include "decode/decoders/ManualInputSentence.h"
#include "math/ScalarMath.h"
#include "surveyconfig/DeviceDriverSettings.h"

#include <QFileInfo>

#include <algorithm>

using Tvl::Decode::Tide::TideReader;
using Tvl::OrvixShared::DriverMessage;
using Tvl::OrvixShared::DriverWorkerSetup;

namespace {

constexpr qint32 obsTide = 7;

} // namespace

TideFileWorker::TideFileWorker()
    : m_tideKey(Tvl::SurveyConfig::obsTypeToString(obsTide))
{ }

TideFileWorker::~TideFileWorker() = default;

void TideFileWorker::configure(const DriverWorkerSetup &setup)
{
    m_settings.fromSettingsMap(
        setup.driverSettings ? setup.driverSettings->detailedSettings : QVariantMap());
    openOwnPort(setup);
    startTicking(TideFileSettings::updateIntervalMs(m_settings.updateFrequency));
    // An empty name is the sign for tick() that the file has still to be read, so a new
    // configuration reads it again.
    m_loadedFileName.clear();
    m_records.clear();
    m_warned = false;
}

void TideFileWorker::onDriverMessage(const DriverMessage &) { }

void TideFileWorker::onOnlineChanged(bool online)
{
    sendToWidget({ { QStringLiteral("ONLINE"), online } });
}

bool TideFileWorker::loadTideFile(const QString &fileName, int timeOffset)
{
    // Noted before the file is looked for, so a missing file counts as tried and tick() does not
    // search for it again at each interval.
    m_loadedFileName = fileName;
    m_records.clear();
    m_loadError.clear();
    if (!QFileInfo::exists(fileName))
        return false;
    TideReader reader({ TideReader::formatFromFileName(fileName), timeOffset, 1.0 });
    if (reader.open(fileName)) {
        while (const Record *record = reader.readNext())
            m_records.push_back(*record);
        m_loadError = reader.readError();
        // Drops the records read before the error, so half a table is not used.
        if (!m_loadError.isEmpty())
            m_records.clear();
        reader.close();
    }
    // tideAt() searches by halves and recordAt() takes the ends, so both need ascending times
    // whatever the order in the file.
    std::sort(m_records.begin(), m_records.end(),
        [](const Record &a, const Record &b) { return a.time < b.time; });
    return !m_records.empty();
}

std::optional<double> TideFileWorker::tideAt(double time) const
{
    const auto after = std::lower_bound(m_records.begin(), m_records.end(), time,
        [](const Record &record, double t) { return record.time < t; });
    if (after == m_records.end())
        return std::nullopt;
    // The first record has none before it to interpolate from, so only its exact time gives a
    // value.
    if (after == m_records.begin()) {
        if (after->time == time)
            return after->value;
        return std::nullopt;
    }
    // Here before.time < time <= after->time, so the two times differ even if the table repeats a
    // time. Halfway between 1.20 and 1.50 the result is 1.35.
    const Record &before = *(after - 1);
    return Tvl::Math::interpolateLinear(
        before.time, after->time, before.value, after->value, time, false);
}

TideFileWorker::Record TideFileWorker::recordAt(bool first) const
{
    if (m_records.empty())
        return {};
    return first ? m_records.front() : m_records.back();
}

std::optional<QString> TideFileWorker::sentenceAt(double time) const
{
    const std::optional<double> tide = tideAt(time);
    if (!tide)
        return std::nullopt;
    return Tvl::Decode::writeManualInputSentenceSlot0(time, true, false, { { m_tideKey, *tide } });
}

void TideFileWorker::tick()
{
    if (!hasSocket() || !isOnline())
        return;
    // The stored offset is how far the file is ahead of UTC, so it is subtracted: 13:00 with 3600
    // becomes 12:00 UTC.
    if (m_loadedFileName.isEmpty() && !loadTideFile(m_settings.fileName, -m_settings.utcTimeOffset)
        && !m_warned) {
        m_warned = true;
        QString text
            = QStringLiteral("Tide from file: \"%1\" gives no tide values; no tide is sent.")
                  .arg(m_settings.fileName);
        if (!m_loadError.isEmpty())
            text += QLatin1Char(' ') + m_loadError;
        qCWarning(lcDrivers).noquote() << text;
    }
    if (const std::optional<QString> sentence = sentenceAt(Tvl::OrvixShared::currentClockTime()))
        sendSentence(*sentence);
}
