#include "drivers/DredgeHead/DredgeHeadWorker.h"

#include "acquisition/bus/OrvixMessage.h"
#include "acquisition/drivers/DriverLog.h"
#include "acquisition/items/Message_ParsedData.h"
#include "acquisition/items/Message_SurveyConfig.h"
#include "data/IRawData.h"
#include "math/GeoTransformDummy.h"
#include "mbecalc/engine/FootprintCalculator.h"
#include "mbecalc/engine/FootprintEngine.h"
#include "surveyconfig/DeviceDriverSettings.h"
#include "surveyconfig/OffsetLocation.h"
#include "surveyconfig/systems/SystemBase.h"
#include "util/TimeConversion.h"

#include <algorithm>
#include <cmath>
#include <limits>

using Tvl::MbeCalc::BeamEntry;
using Tvl::MbeCalc::PingRecord;
using Tvl::OrvixShared::DriverMessage;

namespace {

constexpr qint32 multibeamKind = 4;

} // namespace

DredgeHeadWorker::DredgeHeadWorker() = default;

DredgeHeadWorker::~DredgeHeadWorker() = default;

void DredgeHeadWorker::configure(const Tvl::OrvixShared::DriverWorkerSetup &setup)
{
    m_deviceId = setup.deviceId;
    DredgeHeadSettings settings;
    if (setup.driverSettings)
        settings.fromMap(setup.driverSettings->detailedSettings);
    applyConfiguration(setup.surveyConfiguration ? *setup.surveyConfiguration
                                                 : Tvl::SurveyConfig::SurveyConfiguration(),
        settings);
}

void DredgeHeadWorker::onDriverMessage(const DriverMessage &message)
{
    qCDebug(lcDrivers) << "Dredge head: message from the panel" << message.payload();
}

void DredgeHeadWorker::onMessage(const Tvl::OrvixShared::OrvixMessage &message)
{
    if (const auto *config = message.asSurveyConfig()) {
        Tvl::SurveyConfig::SurveyConfiguration configuration;
        if (configuration.loadFromByteArray(config->configurationXml()))
            applyConfiguration(configuration, m_settings);
        return;
    }
    const auto *parsed = message.asParsedData();
    if (!parsed || !parsed->item())
        return;
    const Tvl::Data::IRawData &item = *parsed->item();
    if (item.getKind() != multibeamKind || item.getSourceId() != m_settings.multibeamSystemId)
        return;
    processPing(item);
}

void DredgeHeadWorker::applyConfiguration(
    const Tvl::SurveyConfig::SurveyConfiguration &configuration, const DredgeHeadSettings &settings)
{
    m_settings = settings;
    const uint32_t changes = m_configuration.compareChanges(configuration);
    if (changes == Tvl::SurveyConfig::ConfigChangeNone)
        return;
    m_configuration = configuration;
    m_meanWidth = 0.0;
    if ((changes & Tvl::SurveyConfig::ConfigChangeSvpProfiles) != 0
        && m_configuration.svpProfiles.count() > 0)
        m_rayTracer.setSingleProfile(m_configuration.svpProfiles.getProfiles().front());

    const Tvl::SurveyConfig::SystemBase *system
        = m_configuration.getSystem(m_settings.multibeamSystemId);
    if (!system)
        return;
    const std::set<int32_t> offsets = system->getOffsetIdSet();
    if (offsets.empty())
        return;
    const Tvl::SurveyConfig::OffsetLocation *location
        = m_configuration.getOffsetLocation(*offsets.begin());
    if (!location)
        return;
    m_multibeamOffset = Tvl::Math::Point3D(
        location->getStarboard(), location->getForward(), -location->getDown());

    m_heads.clear();
    for (const DredgeHeadSettings::Head &entry : m_settings.heads) {
        HeadWindow head;
        if (const auto *headLocation = m_configuration.getOffsetLocation(entry.locationId)) {
            head.starboard = headLocation->getStarboard();
            head.forward = headLocation->getForward();
            head.up = -headLocation->getDown();
            head.lowerBound = head.starboard - entry.width / 2.0;
            head.upperBound = head.starboard + entry.width / 2.0;
            m_meanWidth += entry.width;
        }
        m_heads.push_back(head);
    }
    m_meanWidth /= DredgeHeadSettings::HeadCount;
}

bool DredgeHeadWorker::processPing(const Tvl::Data::IData &item)
{
    PingRecord ping;
    Tvl::MbeCalc::FootprintCalculator calculator(m_configuration);
    if (!calculator.calculate(ping, item)) {
        qCDebug(lcDrivers)
            << "Dredge head: ping dropped, its observation is off or it has no beams";
        return false;
    }
    // The navigation step is not run: the transducer sits at the multibeam's lever arm
    // in the vehicle frame, so footprints come out in that frame.
    for (BeamEntry &beam : ping.beams) {
        beam.txPosition = m_multibeamOffset;
        beam.rxPosition = m_multibeamOffset;
    }
    // An engine of its own: the result handling's is not ours to share across threads.
    Tvl::Math::GeoTransformDummy transform(0.0, 1.0);
    {
        Tvl::MbeCalc::FootprintEngine engine(
            m_configuration.vehicles, m_rayTracer, m_configuration.esProcessingSettings, transform);
        engine.compute({ &ping });
    }
    // Beams of a ping the engine could not compute still sit at the transducer.
    if (ping.valid == 0) {
        qCDebug(lcDrivers) << "Dredge head: ping" << ping.pingNumber << "has no footprints";
        return false;
    }
    return addComputedPing(std::move(ping));
}

bool DredgeHeadWorker::addComputedPing(PingRecord ping)
{
    despikePing(ping, m_settings.despikeStrength);
    m_window.push_back(std::move(ping));
    while (static_cast<int>(m_window.size()) > m_settings.effectiveSwathCount())
        m_window.pop_front();
    if (m_heads.empty()) {
        qCDebug(lcDrivers) << "Dredge head: no heads set up yet, nothing sent";
        return false;
    }
    updateHeads();
    sendResults();
    return true;
}

void DredgeHeadWorker::despikePing(PingRecord &ping, int strength)
{
    if (strength == 0)
        return;
    std::vector<std::pair<int, double>> ranking;
    for (int i = 0; i < ping.beamCount(); ++i) {
        const BeamEntry &beam = ping.beams[static_cast<size_t>(i)];
        if (beam.isValidSounding())
            ranking.emplace_back(i, beam.footprintPosition().z);
    }
    // Equal heights keep their beam order.
    std::stable_sort(ranking.begin(), ranking.end(),
        [](const auto &a, const auto &b) { return a.second < b.second; });
    const int n = static_cast<int>(ranking.size());
    const int k = static_cast<int>(std::ceil(strength * 0.5 / 100.0 * n));
    const auto flag = [&](int position) {
        ping.beams[static_cast<size_t>(ranking[static_cast<size_t>(position)].first)].flags
            |= BeamEntry::BlockedByLimit;
    };
    for (int i = 0; i < std::min(k, n); ++i)
        flag(i);
    for (int i = std::max(0, n - k); i < n; ++i)
        flag(i);
}

void DredgeHeadWorker::updateHeads()
{
    for (HeadWindow &head : m_heads) {
        head.despikeCount = 0;
        head.meanHeight = std::numeric_limits<double>::lowest();
        head.maxHeight = std::numeric_limits<double>::lowest();
        head.points.clear();
        for (const PingRecord &ping : m_window) {
            for (const BeamEntry &beam : ping.beams) {
                const Tvl::Math::Point3D p = beam.footprintPosition();
                if (!head.covers(p.x))
                    continue;
                if ((beam.flags & BeamEntry::RejectionMask) != 0)
                    ++head.despikeCount;
                else
                    head.points.emplace_back(
                        p.x - head.starboard, p.y - head.forward, p.z - head.up);
            }
        }
        if (head.points.empty()) {
            head.meanHeight = 0.0;
            head.maxHeight = 0.0;
            continue;
        }
        double sum = 0.0;
        for (const Tvl::Math::Point3D &point : head.points) {
            sum += point.z;
            head.maxHeight = std::max(head.maxHeight, point.z);
        }
        head.meanHeight = sum / static_cast<double>(head.points.size());
    }
}

double DredgeHeadWorker::meanPingTime() const
{
    if (m_window.empty())
        return 0.0;
    double sum = 0.0;
    for (const PingRecord &ping : m_window)
        sum += ping.pingTime();
    return sum / static_cast<double>(m_window.size());
}

QString DredgeHeadWorker::formatSentence(
    double time, double meanWidth, const std::vector<HeadWindow> &heads)
{
    qint32 year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
    Tvl::Util::splitSeconds(time, year, month, day, hour, minute, second, millisecond);
    const auto height = [&](size_t i) { return i < heads.size() ? heads[i].maxHeight : 0.0; };
    // asprintf writes in the C locale whatever the program's.
    return QString::asprintf("$GPMBE,%04d%02d%02d,%02d%02d%02d.%03d,%.2f,%.2f,%.2f,%.2f,%.2f\r\n",
        year, month, day, hour, minute, second, millisecond, meanWidth, height(0), height(1),
        height(2), height(3));
}

void DredgeHeadWorker::sendResults()
{
    const double time = meanPingTime();
    m_lastSentence = formatSentence(time, m_meanWidth, m_heads);
    qCDebug(lcDrivers).noquote() << "Dredge head:" << m_lastSentence.trimmed();
    emit sendOutputMessage(m_deviceId, m_lastSentence.toLatin1());

    quint64 beams = 0;
    for (const PingRecord &ping : m_window)
        beams += ping.beams.size();
    DriverMessage message(m_deviceId);
    message.setSubType(0);
    QVariantMap &payload = message.payload();
    payload.insert(QStringLiteral("Time"), time);
    payload.insert(QStringLiteral("TotalBeamCount"), beams);
    payload.insert(QStringLiteral("CenterPingNumber"), m_window[m_window.size() / 2].pingNumber);
    for (size_t i = 0; i < m_heads.size(); ++i) {
        const HeadWindow &head = m_heads[i];
        const QString prefix = QStringLiteral("Head%1-").arg(i + 1);
        payload.insert(prefix + QStringLiteral("DespikeCount"), head.despikeCount);
        payload.insert(prefix + QStringLiteral("BeamCount"), static_cast<int>(head.points.size()));
        payload.insert(prefix + QStringLiteral("MeanZ"), head.meanHeight);
        payload.insert(prefix + QStringLiteral("MaxZ"), head.maxHeight);
        payload.insert(prefix + QStringLiteral("Across"), head.starboard);
    }
    payload.insert(QStringLiteral("OutputMessage"), m_lastSentence);
    emit sendGuiMessage(message);
}
