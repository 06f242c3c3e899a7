/*
 * Keeps one StreamState per stream and an index from item key to the fields that use it. A message
 * is first read for events and state, then for item values, and each stream found due is encoded
 * once and emitted; timers reach the same outputStream on their own path. applySetup rebuilds
 * states, index and timers together, because the index and the timers refer to streams by
 * position. A state without a writer is skipped on output.
 */
#include "acquisition/output/GenericOutCore.h"

#include "acquisition/bus/OrvixMessage.h"
#include "acquisition/items/RawDataStatus.h"
#include "acquisition/output/OutputEvents.h"
#include "acquisition/output/OutputLog.h"
#include "acquisition/timing/ClockAccess.h"
#include "acquisition/timing/QSynchronizedTimer.h"
#include "data/ItemValueIterator.h"
#include "data/results/FixResult.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tvl::OrvixShared {

namespace {

using Decode::Fmt::StreamDef;
using Decode::Fmt::StreamTrigger;

// Later ticks of a timed stream come no closer than this.
constexpr qint32 shortestPeriodMs = 20;
const char *const streamIndexProperty = "StreamIndex";
const char *const intervalProperty = "Interval";

// Whole milliseconds of an interval in seconds, at least one.
qint32 intervalMs(double seconds)
{
    const double ms = std::trunc(seconds * 1000.0);
    // Written as a negation so that NaN also ends up at 1. An interval of 0.0195 s gives 19 ms,
    // 19.5 being truncated; 0 or less gives 1.
    if (!(ms >= 1.0))
        return 1;
    // Checked before the cast, since converting an out-of-range double to an integer is undefined.
    if (ms >= static_cast<double>(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    return static_cast<qint32>(ms);
}

bool fieldsMatchKeys(const StreamDef &stream)
{
    return stream.format().fields.size() == stream.ids().size();
}

} // namespace

GenericOutCore::GenericOutCore(bool onlineMode, QObject *parent)
    : QObject(parent)
    , m_rawDataStatus(std::make_shared<RawDataStatus>())
    , m_onlineMode(onlineMode)
{ }

GenericOutCore::~GenericOutCore() = default;

bool GenericOutCore::applySetup(const Decode::Fmt::StreamDefList &streams)
{
    if (streams == m_streamDefs)
        return false;
    // The old timers stop before the states they index are replaced. Collected values go too, so
    // the fields start out invalid again.
    m_timers.clear();
    m_itemSlots.clear();
    m_states.clear();
    m_streamDefs = streams;
    m_states.resize(static_cast<size_t>(m_streamDefs.size()));
    for (int i = 0; i < m_streamDefs.size(); ++i)
        buildStream(i, m_streamDefs.at(i));
    emit setupChanged();
    return true;
}

void GenericOutCore::buildStream(int index, const StreamDef &stream)
{
    StreamState &state = m_states[static_cast<size_t>(index)];
    state.interval = stream.trigger().updateInterval;
    state.values.resize(static_cast<size_t>(stream.ids().size()));
    if (!stream.isActive())
        return;
    if (!fieldsMatchKeys(stream)) {
        // Its record would need values it has no key for: it is never written.
        qCWarning(lcOutput).nospace()
            << "output stream " << index + 1 << " (" << stream.formatName() << ") has "
            << stream.format().fields.size() << " fields but " << stream.ids().size()
            << " item keys; it is not written";
        return;
    }
    state.writer.emplace(stream.format());
    state.triggerFlags = stream.trigger().flags;
    const bool onItem = (state.triggerFlags & StreamTrigger::OnItem) != 0;
    for (int field = 0; field < stream.ids().size(); ++field) {
        const QString &key = stream.ids().at(field);
        // A field without a key keeps its place in the record, but its value stays invalid.
        if (key.isEmpty())
            continue;
        const bool isTrigger = onItem && field == stream.trigger().dataItemIndex;
        // One key may feed several fields and streams, hence a list per key.
        m_itemSlots[key.toUtf8()].push_back(SlotRef { index, isTrigger, field });
    }
    if ((state.triggerFlags & StreamTrigger::Timed) && m_onlineMode)
        startTimer(index, state.interval);
}

void GenericOutCore::startTimer(int index, double interval)
{
    std::unique_ptr<QSynchronizedTimer, TimerDeleter> timer(new QSynchronizedTimer(this));
    const qint32 first = intervalMs(interval);
    // Stored one higher, so that a missing property, read as 0, becomes -1 in onTimer and is
    // rejected.
    timer->setProperty(streamIndexProperty, index + 1);
    // For 0.005 s the first tick is set to 5 ms and the stored period to 20 ms; for 1 s both are
    // 1000.
    timer->setProperty(intervalProperty, std::max(first, shortestPeriodMs));
    QSynchronizedTimer *raw = timer.get();
    connect(raw, &QSynchronizedTimer::timeout, this, [this, raw] { onTimer(raw); });
    timer->start(first, 0);
    m_timers.push_back(std::move(timer));
}

void GenericOutCore::TimerDeleter::operator()(QSynchronizedTimer *timer) const
{
    timer->stop();
    timer->deleteLater();
}

bool GenericOutCore::processMessage(const OrvixMessage &message)
{
    // Runs even while raw data is offline, or the status that reports it online would not be taken
    // in. Item values arriving in that time are not stored in online mode.
    const quint64 events = takeEvents(message);
    if (m_onlineMode && !isHeldOnline())
        return true;

    // Collected first, so that a stream due for both an item and an event is written once, after
    // all values of the message are in.
    std::vector<bool> due(m_states.size(), false);
    updateItems(message, due);
    if (events != 0) {
        const double now = currentClockTime();
        for (size_t i = 0; i < m_states.size(); ++i) {
            StreamState &state = m_states[i];
            if (state.writer && (state.triggerFlags & events) != 0) {
                state.lastOutputTime = now;
                due[i] = true;
            }
        }
    }
    for (size_t i = 0; i < due.size(); ++i) {
        // A record's handler may apply a new set-up during this loop; due keeps its old size, so
        // outputStream checks the index again.
        if (due[i])
            outputStream(static_cast<int>(i));
    }
    return true;
}

quint64 GenericOutCore::takeEvents(const OrvixMessage &message)
{
    if (const auto *fix = message.asFixResult())
        return OutputEvents::fixEvents(*fix);
    if (const auto *status = message.asLoggerStatus()) {
        // Needs the previous status, so it comes before the overwrite.
        const quint64 events = OutputEvents::loggerEvents(m_loggerStatus, *status);
        m_loggerStatus = *status;
        return events;
    }
    if (message.asRawDataStatus())
        m_rawDataStatus = std::static_pointer_cast<const RawDataStatus>(message.data());
    return 0;
}

void GenericOutCore::updateItems(const OrvixMessage &message, std::vector<bool> &due)
{
    if (m_itemSlots.isEmpty() || !message.data())
        return;
    const double itemTime = message.data()->getTime();
    Data::ItemValueIterator values(message.data().get());
    while (const Data::ItemValue *value = values.next()) {
        const auto found = m_itemSlots.constFind(value->key);
        if (found == m_itemSlots.constEnd())
            continue;
        for (const SlotRef &slot : *found) {
            StreamState &state = m_states[static_cast<size_t>(slot.streamIndex)];
            state.values[static_cast<size_t>(slot.field)] = value->value;
            if (!slot.isTrigger)
                continue;
            // Online, each arrival triggers. Offline, with interval 1.0 and last output at 10.0,
            // an item at 10.4 is skipped and one at 11.0 is written, as is one at 3.0 after a jump
            // back in time.
            if (m_onlineMode || std::fabs(itemTime - state.lastOutputTime) >= state.interval) {
                state.lastOutputTime = itemTime;
                due[static_cast<size_t>(slot.streamIndex)] = true;
            }
        }
    }
}

void GenericOutCore::onTimer(QSynchronizedTimer *timer)
{
    // Returning here leaves the change of interval below to the first tick that comes while
    // online.
    if (!isHeldOnline())
        return;
    const int index = timer->property(streamIndexProperty).toInt() - 1;
    const qint32 period = timer->property(intervalProperty).toInt();
    if (period != 0) {
        // The first tick came at the stream's own interval; the floor holds from now on.
        timer->setProperty(intervalProperty, QVariant());
        timer->setInterval(period, 0);
    }
    if (index < 0 || static_cast<size_t>(index) >= m_states.size())
        return;
    m_states[static_cast<size_t>(index)].lastOutputTime = currentClockTime();
    outputStream(index);
}

void GenericOutCore::outputStream(int streamIndex)
{
    if (streamIndex < 0 || static_cast<size_t>(streamIndex) >= m_states.size())
        return;
    StreamState &state = m_states[static_cast<size_t>(streamIndex)];
    if (!state.writer)
        return;
    const QByteArray record = state.writer->encodeLine(state.values, state.lastOutputTime);
    // A handler may apply a new set-up and so replace the state, which is why nothing reads it
    // after this.
    emit outputData(streamIndex, record, state.lastOutputTime);
}

// False until a status says otherwise, because the constructor puts in a default one whose online
// flag is false.
bool GenericOutCore::isHeldOnline() const
{
    return m_rawDataStatus && m_rawDataStatus->online;
}

} // namespace Tvl::OrvixShared
