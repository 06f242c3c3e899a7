#pragma once

#include "acquisition/io/ThreadHandler.h"
#include "acquisition/items/RawDataStatus.h"
#include "acquisition/packetizers/DataMessage.h"
#include "acquisition/settings/GlobalSettings.h"
#include "data/RawDataRouting.h"
#include "modules/ModuleBase.h"
#include "modules/clock/ClockHandling.h"
#include "modules/datahandling/DataHandlingMetaTypes.h"
#include "modules/datahandling/DecodedPacket.h"
#include "modules/datahandling/DeviceWrapper.h"
#include "modules/replay/Replayer.h"

#include <QByteArray>
#include <QStringList>
#include <QTimer>
#include <QVector>

#include <atomic>
#include <memory>

namespace Tvl::Data {
class IRawData;
}
namespace Tvl::IO {
class DataQueue;
}
namespace Tvl::Platform {
class ISystemClock;
}

// Turns device bytes into bus data. Every packet that the ports (or a replay
// of raw files) deliver gets the process clock's time, is decoded by its
// device's decoder and grouped by its device's grouper; each completed group
// is published as parsed-data items (one per item linked to an enabled
// system) followed by one raw-data message, one batch per drain of the input.
// At the end of a replay and at a stop, the groups still pending go out.
// A raw data status goes out every 250 ms and after every start and stop.
//
// Runs in a thread of its own. Only isOnline may be called from elsewhere;
// everything else is reached through queued connections and the bus.
class DataHandling : public ModuleBase
{
    Q_OBJECT

public:
    static constexpr int StatusIntervalMs = 250;
    // TimeTagMethod of a device whose items are timed by their arrival.
    static constexpr qint32 UseArrivalTime = 1;

    // With replay files the module replays them in place of the ports. The
    // system clock is what the clock handling sets when so configured; the
    // machine's own clock when none is given.
    DataHandling(const QStringList &replayFiles, double replaySpeed, bool replayRepeat,
        std::unique_ptr<Tvl::Platform::ISystemClock> systemClock = nullptr);
    ~DataHandling() override;

    QVector<qint32> subscribedKinds() const override;

    // Whether I/O runs (ports or a replay). Safe from any thread.
    bool isOnline() const { return m_online.load() != 0; }
    bool replayMode() const { return m_replayMode; }

    void onSurveyConfiguration(const Tvl::OrvixShared::Message_SurveyConfig *item) override;
    void onGlobalSettings(const Tvl::OrvixShared::GlobalSettings *item) override;

    // The ports' shared input queue.
    Tvl::IO::DataQueue *inputQueue() const;
    // For diagnostics and tests, in the module's thread.
    const Tvl::OrvixShared::RawDataStatus &status() const { return m_status; }
    const ClockSync::ClockHandling &clockHandling() const { return m_clockHandling; }
    const DeviceWrapperMap &deviceWrappers() const { return m_deviceWrappers; }
    const PortOpenState &portState() const { return m_portState; }
    qint64 packetCount() const { return m_packetCounter; }

signals:
    // After every start and stop of I/O and every port that opened or failed.
    void portStateChanged(const PortOpenState &state);
    // A replayed file that could not be read, or not to its end; the words are for the user.
    void replayFileProblem(const QString &text);

public slots:
    // An enabled device of the configuration that has no chain counts as failed from the
    // start: the driver handling found no driver plug-in for it.
    void startIO(
        const Tvl::SurveyConfig::SurveyConfiguration_Ptr &config, const DeviceWrapperMap &wrappers);
    void stopIO();
    // Bytes of a driver worker for the port of that device.
    void writeWorkerOutput(int nDeviceID, const QByteArray &arMessage);

private slots:
    void onTimer();
    void drainInput();
    void handleDataMessage(const Tvl::IO::DataMessage_Ptr &message);
    // Items that a replayed raw file of another maker gave already decoded.
    void handleReplayedItems(const ReplayItems &items);

private:
    void handlePacket(const Tvl::IO::DataMessage_Ptr &message, DeviceWrapper &wrapper);
    // The grouper's last completed group onto the batch, linked to that
    // reception moment.
    void publishGroup(DeviceWrapper &wrapper, double secondsSinceStartup);
    // Publishes the groups still pending, which no further packet will close.
    void flushPendingGroups();
    void sendBatch();
    // 1 published, -1 linked to a disabled system (kept in the raw-data
    // message only), 0 or -2 not linked (dropped).
    int publishDecodedItem(const std::shared_ptr<Tvl::Data::IRawData> &item, double referenceTime,
        double secondsSinceStartup, const DeviceWrapper &wrapper);
    void countPortData(const Tvl::IO::DataMessage &message);
    void countSystemItem(const Tvl::Data::IRawData &item);
    void publishStatus();
    void onPortOpen(qint32 portId);
    void onPortFailed(qint32 portId, const QString &reason);
    void onPortDisconnected(qint32 portId);
    void setPortState(const PortOpenState &state);
    void linkSnoopers();
    void rebuildSystemCounters(const Tvl::SurveyConfig::SurveyConfiguration &configuration);

    std::unique_ptr<Tvl::Platform::ISystemClock> m_systemClock;

    DeviceWrapperMap m_deviceWrappers;
    QVector<Tvl::Data::IData_Ptr> m_batch;
    Tvl::OrvixShared::RawDataStatus m_status;
    Tvl::Data::RawDataRouting m_kindsBySystem;
    Tvl::OrvixShared::GlobalSettings m_globalSettings;
    PortOpenState m_portState;

    // Qt children, so that they move with the module into its thread.
    QTimer m_timer;
    Tvl::IO::ThreadHandler m_threadHandler;
    ClockSync::ClockHandling m_clockHandling;
    Replayer m_replayer;

    bool m_replayMode = false;
    std::atomic<int> m_online { 0 };
    qint64 m_packetCounter = 0;
};
