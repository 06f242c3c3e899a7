#pragma once

#include "data/results/LoggerStatus.h"
#include "decode/formats/FormatWriter.h"
#include "decode/formats/StreamDef.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

namespace Tvl::OrvixShared {

class OrvixMessage;
class QSynchronizedTimer;
class RawDataStatus;

// Turns bus data into the text records of user-defined output streams: keeps the latest value
// of every item a stream uses, decides which streams are due (trigger item, interval, logging
// and fix events) and hands each record out through outputData. Online it writes only while
// the raw data status is online and runs the timed streams on clock-aligned timers; offline
// (replaying recorded items) it spaces item-triggered records by data time. Lives in its
// owner's thread with its timers as children; never move it after applySetup.
class GenericOutCore : public QObject
{
    Q_OBJECT

public:
    explicit GenericOutCore(bool onlineMode, QObject *parent = nullptr);
    ~GenericOutCore() override;

    // False, changing nothing, when the list equals the current one.
    bool applySetup(const Decode::Fmt::StreamDefList &streams);
    // Always true.
    bool processMessage(const OrvixMessage &message);
    // Formats and emits the current record of that stream; nothing for a stream that cannot
    // be written (unknown index, inactive, or fields and item keys differing in number).
    void outputStream(int streamIndex);

    bool isOnlineMode() const { return m_onlineMode; }
    // Whether the last raw data status reported the acquisition online.
    bool isRawDataOnline() const { return isHeldOnline(); }
    const Decode::Fmt::StreamDefList &streamDefinitions() const { return m_streamDefs; }

signals:
    void setupChanged();
    void outputData(int nStreamIndex, const QByteArray &data, double dDataTime);

private:
    struct SlotRef
    {
        int streamIndex = 0;
        bool isTrigger = false;
        int field = 0;
    };

    // Stops the timer at once and deletes it once its own tick has returned, so that an
    // owner may apply a new set-up from a record's handler.
    struct TimerDeleter
    {
        void operator()(QSynchronizedTimer *timer) const;
    };

    struct StreamState
    {
        double lastOutputTime = 0.0;
        double interval = 0.0;
        // One per item key, invalid until the item first arrives.
        std::vector<QVariant> values;
        // Set only for a stream that is written: active, one key per field.
        std::optional<Decode::Fmt::FormatWriter> writer;
        quint64 triggerFlags = 0;
    };

    void buildStream(int index, const Decode::Fmt::StreamDef &stream);
    void startTimer(int index, double interval);
    quint64 takeEvents(const OrvixMessage &message);
    void updateItems(const OrvixMessage &message, std::vector<bool> &due);
    void onTimer(QSynchronizedTimer *timer);
    bool isHeldOnline() const;

    QHash<QByteArray, std::vector<SlotRef>> m_itemSlots;
    std::vector<StreamState> m_states;
    Decode::Fmt::StreamDefList m_streamDefs;
    Data::LoggerStatus m_loggerStatus;
    std::shared_ptr<const RawDataStatus> m_rawDataStatus;
    std::vector<std::unique_ptr<QSynchronizedTimer, TimerDeleter>> m_timers;
    const bool m_onlineMode;
};

} // namespace Tvl::OrvixShared
