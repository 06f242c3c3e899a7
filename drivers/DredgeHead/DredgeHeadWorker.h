#pragma once

#include "drivers/DredgeHead/DredgeHeadSettings.h"
#include "drivers/DredgeHead/HeadWindow.h"

#include "acquisition/drivers/DriverWorkerBase.h"
#include "mbecalc/RayTracingModel.h"
#include "mbecalc/ping/PingRecord.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <deque>
#include <vector>

namespace Tvl::Data {
class IData;
}

// Reduces the swath of one multibeam system under up to four dredge heads to a
// beam count, a despike count, a mean and a maximum height per head, over the
// most recent pings, and sends one "$GPMBE" sentence per ping to its device.
// Footprints are in the vehicle frame: x starboard, y forward, z up.
class DredgeHeadWorker : public Tvl::OrvixShared::DriverWorkerBase
{
    Q_OBJECT

public:
    DredgeHeadWorker();
    ~DredgeHeadWorker() override;

    void configure(const Tvl::OrvixShared::DriverWorkerSetup &setup) override;
    void onDriverMessage(const Tvl::OrvixShared::DriverMessage &message) override;
    void onMessage(const Tvl::OrvixShared::OrvixMessage &message) override;

    void applyConfiguration(const Tvl::SurveyConfig::SurveyConfiguration &configuration,
        const DredgeHeadSettings &settings);
    // Computes the ping's footprints and goes on as addComputedPing; false when
    // the ping is dropped.
    bool processPing(const Tvl::Data::IData &item);
    // Despikes a ping whose footprints are known, keeps it in the window, updates
    // the heads and sends the sentence; false (nothing sent) while no head is set.
    bool addComputedPing(Tvl::MbeCalc::PingRecord ping);

    // Flags the lowest and highest share (strength in percent, half from each end)
    // of the valid beams; 0 flags nothing.
    static void despikePing(Tvl::MbeCalc::PingRecord &ping, int strength);
    // "$GPMBE,yyyyMMdd,hhmmss.zzz,width,h1,h2,h3,h4" CR LF.
    static QString formatSentence(
        double time, double meanWidth, const std::vector<HeadWindow> &heads);

    const DredgeHeadSettings &settings() const { return m_settings; }
    const std::vector<HeadWindow> &heads() const { return m_heads; }
    const std::deque<Tvl::MbeCalc::PingRecord> &window() const { return m_window; }
    double meanHeadWidth() const { return m_meanWidth; }
    const Tvl::Math::Point3D &multibeamOffset() const { return m_multibeamOffset; }
    const QString &lastSentence() const { return m_lastSentence; }

private:
    void updateHeads();
    double meanPingTime() const;
    void sendResults();

    DredgeHeadSettings m_settings;
    Tvl::SurveyConfig::SurveyConfiguration m_configuration;
    Tvl::MbeCalc::RayTracingModel m_rayTracer;
    qint32 m_deviceId = 0;
    Tvl::Math::Point3D m_multibeamOffset;
    double m_meanWidth = 0.0;
    std::vector<HeadWindow> m_heads;
    std::deque<Tvl::MbeCalc::PingRecord> m_window;
    QString m_lastSentence;
};
