#pragma once

#include "acquisition/items/DelHeaveLoggerStatus.h"
#include "acquisition/items/RawDataStatus.h"
#include "acquisition/settings/GlobalSettings.h"
#include "data/results/LoggerStatus.h"
#include "decode/files/FileWriterTvl.h"
#include "decode/files/TvlFileHeader.h"
#include "modules/ModuleBase.h"
#include "modules/heave/RealTimeHeaveBuffer.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QString>
#include <QTimer>

#include <functional>
#include <map>

namespace Tvl::Data {
class RawDataAux;
class RawDataMotion;
} // namespace Tvl::Data

// Records, while online, every delayed heave value with the real-time heave of the same
// moment and its latency into daily heave files, independent of the raw recording. After a
// recording stops it reports how many seconds of delayed heave are still to come.
class DelayedHeaveLogger : public ModuleBase
{
    Q_OBJECT

public:
    // The day file reaches the disk this often, so that a disk that goes away loses no more.
    static constexpr int flushIntervalMs = 1000;
    static constexpr int statusIntervalMs = 2000;

    // One auxiliary system that delivers delayed heave, keyed by that observation's id.
    struct HeaveSource
    {
        double lastTime = 0.0;
        double lastLatency = 0.0;
        qint32 systemId = 0;
        QString systemName;
        double systemLatency = 0.0;
        double delayedScale = 1.0;
        // 0 when the system gives no real-time heave of its own.
        qint32 realTimeObservationId = 0;
        double realTimeScale = 1.0;
        // Without real-time heave of its own: the motion system that goes with it.
        qint32 motionSystemId = 0;
        double motionLatency = 0.0;
        double heaveCMinusO = 0.0;
        double heaveScale = 1.0;
        RealTimeHeaveBuffer buffer;
    };

    DelayedHeaveLogger();
    // Closes an open file (header first) and publishes a last status.
    ~DelayedHeaveLogger() override;

    bool runsInOwnThread() const override { return true; }
    QVector<qint32> subscribedKinds() const override;

    void onLoggerStatus(const Tvl::Data::LoggerStatus *item) override;
    void onSurveyConfiguration(const Tvl::OrvixShared::Message_SurveyConfig *item) override;
    void onGlobalSettings(const Tvl::OrvixShared::GlobalSettings *item) override;
    void onRawDataStatus(const Tvl::OrvixShared::RawDataStatus *item) override;
    void onParsedData(const Tvl::OrvixShared::Message_ParsedData *item) override;

    // The process clock by default; tests give their own.
    void setClock(std::function<double()> clock);

    // What the timers do.
    void flush();
    void publishStatus();
    Tvl::OrvixShared::DelHeaveLoggerStatus currentStatus() const;

    const std::map<qint32, HeaveSource> &sources() const { return m_sources; }
    bool isFileOpen() const { return m_writer.isOpen(); }
    QString fileName() const { return m_writer.fileName(); }
    const Tvl::Decode::TvlFileHeader &header() const { return m_header; }
    double waitUntil() const { return m_waitUntil; }

private:
    bool isRemoteDisplayClient() const;
    bool isLogging() const;
    void buildSources();
    void onAuxiliary(const Tvl::Data::RawDataAux &aux);
    void onMotion(const Tvl::Data::RawDataMotion &motion);
    void writeRecord(HeaveSource &source, double time, double realTimeHeave, double delayedHeave,
        double latency);
    void openDayFile(double time);
    // Header, close, size 0 and a status; nothing when no file is open.
    void closeFile();
    double largestLastTime() const;

    Tvl::SurveyConfig::SurveyConfiguration m_configuration;
    Tvl::OrvixShared::GlobalSettings m_settings;
    Tvl::OrvixShared::RawDataStatus m_rawStatus;
    Tvl::Data::LoggerStatus m_loggerStatus;
    std::map<qint32, HeaveSource> m_sources;
    Tvl::Decode::FileWriterTvl m_writer;
    Tvl::Decode::TvlFileHeader m_header;
    qint64 m_fileSize = 0;
    double m_dayEnd = 0.0;
    double m_waitUntil = 0.0;
    QTimer m_flushTimer;
    QTimer m_statusTimer;
    std::function<double()> m_clock;
};
