#include "modules/customitems/OperationPosCompare.h"

#include "data/raw/RawDataAux.h"
#include "data/raw/RawDataPos.h"
#include "data/results/CustomItemResult.h"
#include "data/results/VehiclePosResult.h"
#include "math/ScalarMath.h"
#include "modules/customitems/PositionBaseline.h"
#include "surveyconfig/OffsetLocation.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/settings/CustomItemSettings.h"
#include "util/widgets/SharedGeoTransform.h"

#include <algorithm>

namespace CustomItems {

namespace {

constexpr int unitLength = 50;
constexpr int unitDegrees = 300;

// Keeps one sample older than the history, so the span stays bracketed.
void trim(std::vector<PositionSample> &samples)
{
    std::stable_sort(samples.begin(), samples.end(),
        [](const PositionSample &a, const PositionSample &b) { return a.time < b.time; });
    if (samples.empty())
        return;
    const double threshold = samples.back().time - OperationPosCompare::historySeconds;
    size_t lastOld = 0;
    bool anyOld = false;
    for (size_t i = 0; i < samples.size(); ++i) {
        if (samples[i].time < threshold) {
            lastOld = i;
            anyOld = true;
        }
    }
    if (anyOld)
        samples.erase(samples.begin(), samples.begin() + std::ptrdiff_t(lastOld));
}

Tvl::Math::Point3D pointOf(const PositionSample &s)
{
    return Tvl::Math::Point3D(s.x, s.y, s.z);
}

} // namespace

OperationPosCompare::OperationPosCompare() = default;

QString OperationPosCompare::name() const
{
    return QStringLiteral("Position Comparison");
}

QString OperationPosCompare::description() const
{
    return QStringLiteral("Comparison of two Raw or Result Positions.\nMultiple result values "
                          "including baseline lengths, bearings and delta position.");
}

OperationBase_Ptr OperationPosCompare::clone() const
{
    return std::make_shared<OperationPosCompare>(*this);
}

std::vector<OutputItem> OperationPosCompare::outputItems() const
{
    const struct
    {
        const char *name;
        int unit;
    } outputs[] = { { "Baseline 3D", unitLength }, { "Baseline 2D", unitLength },
        { "Delta Easting", unitLength }, { "Delta Northing", unitLength },
        { "Delta Height", unitLength }, { "Baseline Grid Bearing", unitDegrees },
        { "Baseline True Bearing", unitDegrees }, { "Delta Local Across", unitLength },
        { "Delta Local Along", unitLength }, { "Delta Local Up", unitLength } };
    std::vector<OutputItem> items;
    int id = 1;
    for (const auto &o : outputs) {
        OutputItem item;
        item.id = id++;
        item.name = QString::fromLatin1(o.name);
        item.unitCode = o.unit;
        items.push_back(item);
    }
    return items;
}

bool OperationPosCompare::initDefaults(const Tvl::SurveyConfig::SurveyConfiguration &configuration)
{
    m_outputs = outputItems();
    const auto systems = configuration.getSystems(1);
    if (systems.isEmpty())
        return false;
    m_first = Source();
    m_second = Source();
    m_customItemId = 0;
    const auto *first = dynamic_cast<const Tvl::SurveyConfig::SystemPositioning *>(systems.at(0));
    if (!first)
        return false;
    itemId = itemIdRef = first->getId();
    itemRaw = itemRawRef = true;
    m_first.system = m_second.system = *first;
    if (systems.size() > 1) {
        if (const auto *second =
                dynamic_cast<const Tvl::SurveyConfig::SystemPositioning *>(systems.at(1))) {
            itemIdRef = second->getId();
            m_second.system = *second;
        }
    }
    return true;
}

bool OperationPosCompare::configure(int id, const Tvl::SurveyConfig::CustomItemSettings &settings,
    const Tvl::SurveyConfig::SurveyConfiguration &configuration)
{
    m_transform = Tvl::AppUtil::sharedGeoTransform(configuration.geodeticSettings);
    configureCommon(id, settings, true);
    bind(m_first, itemId, itemRaw, configuration);
    bind(m_second, itemIdRef, itemRawRef, configuration);
    return true;
}

void OperationPosCompare::bind(Source &source, int id, bool raw,
    const Tvl::SurveyConfig::SurveyConfiguration &configuration)
{
    source.id = id;
    source.raw = raw;
    source.vehicleId = 0;
    if (raw) {
        if (const auto *system = dynamic_cast<const Tvl::SurveyConfig::SystemPositioning *>(
                configuration.getSystem(id)))
            source.system = *system;
    } else if (const auto *location = configuration.getOffsetLocation(id)) {
        source.vehicleId = location->getVehicleId();
    }
}

bool OperationPosCompare::sampleOf(
    const Source &source, const Tvl::Data::IData &item, PositionSample &sample) const
{
    if (source.id == 0)
        return false;
    if (source.raw) {
        const auto *raw = dynamic_cast<const Tvl::Data::RawDataPos *>(&item);
        if (!raw || raw->getSource().first != source.id)
            return false;
        Tvl::Math::Point3D point(raw->getX(), raw->getY(), raw->getZ());
        if (!source.system.isGridCoordinates()) {
            if (!m_transform)
                return false;
            if (!m_transform->transform(point))
                point = Tvl::Math::Point3D();
        }
        sample = PositionSample();
        sample.time = raw->getTime() - source.system.getLatency();
        sample.x = point.x;
        sample.y = point.y;
        sample.z = point.z;
        return true;
    }
    const auto *result = dynamic_cast<const Tvl::Data::VehiclePosResult *>(&item);
    if (!result || result->vehicleId != source.vehicleId)
        return false;
    const auto *offset = result->getOffsetPosition(source.id);
    if (!offset)
        return false;
    sample = PositionSample { result->time, offset->easting, offset->northing, offset->height, true,
        result->pitch, result->roll, result->gridHeading };
    return true;
}

bool OperationPosCompare::processData(const Tvl::Data::IData &item)
{
    const int kind = item.getKind();
    if (kind != 1 && kind != 101 && kind != 3)
        return false;
    const size_t size1 = m_samples1.size();
    const size_t size2 = m_samples2.size();
    double latest = 0.0;
    if (kind == 3) {
        acquireReference(item);
        latest = m_samples2.empty() ? 0.0 : m_samples2.back().time;
    } else {
        PositionSample sample;
        if (sampleOf(m_first, item, sample)) {
            m_samples1.push_back(sample);
            latest = sample.time;
        }
        if (itemIdRef != 0 && sampleOf(m_second, item, sample)) {
            m_samples2.push_back(sample);
            latest = sample.time;
        }
    }
    // The reference went back in time: start afresh.
    if (m_samples2.size() != size2 && m_lastResultTime - 1.0 > latest) {
        m_samples1.clear();
        m_samples2.clear();
        m_lastResultTime = 0.0;
    }
    return m_samples1.size() != size1 || m_samples2.size() != size2;
}

void OperationPosCompare::acquireReference(const Tvl::Data::IData &item)
{
    if (itemIdRef != 0 || resetObservationId == 0) {
        m_acquireState = 0;
        return;
    }
    const auto *aux = dynamic_cast<const Tvl::Data::RawDataAux *>(&item);
    if (!aux)
        return;
    const Tvl::Data::ItemValue *signal = nullptr;
    for (const Tvl::Data::ItemValue &value : aux->values()) {
        if (value.observationNumber() == resetObservationId) {
            signal = &value;
            break;
        }
    }
    if (!signal)
        return;
    if (signal->value.toDouble() == 0.0) {
        m_samples2.clear();
        m_acquireState = 0;
        return;
    }
    if (m_acquireState == 2)
        return;
    if (!m_samples1.empty()
        && m_samples1.back().time - m_samples1.front().time >= averagePeriod) {
        const double from = m_samples1.back().time - averagePeriod;
        PositionSample mean;
        int count = 0;
        for (const PositionSample &s : m_samples1) {
            if (s.time < from)
                continue;
            mean.x += s.x;
            mean.y += s.y;
            mean.z += s.z;
            ++count;
        }
        mean.x /= count;
        mean.y /= count;
        mean.z /= count;
        mean.time = m_samples1.back().time;
        m_samples2 = { mean };
        m_acquireState = 2;
        return;
    }
    m_acquireState = 1;
}

std::unique_ptr<Tvl::Data::CustomItemResult> OperationPosCompare::computeResult(double now)
{
    if (itemIdRef != 0)
        return twoPositions(now);
    return againstMean(now, resetObservationId != 0);
}

std::unique_ptr<Tvl::Data::CustomItemResult> OperationPosCompare::twoPositions(double now)
{
    if (m_samples1.empty() || m_samples2.empty())
        return nullptr;
    trim(m_samples1);
    trim(m_samples2);
    for (auto s = m_samples2.rbegin(); s != m_samples2.rend(); ++s) {
        if (m_lastResultTime >= s->time)
            return nullptr;
        const auto after = std::find_if(m_samples1.begin(), m_samples1.end(),
            [&](const PositionSample &p) { return p.time >= s->time; });
        if (after == m_samples1.end())
            continue;
        if (after == m_samples1.begin() && after->time != s->time)
            continue;
        const PositionSample &upper = *after;
        const PositionSample &lower = after == m_samples1.begin() ? *after : *(after - 1);
        const double f = upper.time == lower.time
            ? 0.0
            : Tvl::Math::interpolationFraction(lower.time, upper.time, s->time);
        PositionSample a = lower;
        a.x = Tvl::Math::lerp(lower.x, upper.x, f);
        a.y = Tvl::Math::lerp(lower.y, upper.y, f);
        a.z = Tvl::Math::lerp(lower.z, upper.z, f);
        a.time = s->time;
        if (s->fromResult)
            return build(now, s->time, a, *s, &*s);
        if (lower.fromResult && upper.fromResult) {
            PositionSample attitude;
            attitude.pitch = Tvl::Math::lerp(lower.pitch, upper.pitch, f);
            attitude.roll = Tvl::Math::lerp(lower.roll, upper.roll, f);
            attitude.gridHeading =
                Tvl::Math::interpolateAngle360(lower.gridHeading, upper.gridHeading, f);
            return build(now, s->time, a, *s, &attitude);
        }
        return build(now, s->time, a, *s, nullptr);
    }
    return nullptr;
}

std::unique_ptr<Tvl::Data::CustomItemResult> OperationPosCompare::againstMean(
    double now, bool acquired)
{
    if (m_samples1.empty())
        return nullptr;
    trim(m_samples1);
    const PositionSample newest = m_samples1.back();
    if (m_lastResultTime >= newest.time)
        return nullptr;
    if (acquired) {
        const PositionSample reference = m_samples2.empty() ? newest : m_samples2.back();
        return build(now, newest.time, newest, reference, nullptr);
    }
    PositionSample mean;
    int count = 0;
    for (const PositionSample &s : m_samples1) {
        if (s.time >= newest.time - averagePeriod && s.time < newest.time) {
            mean.x += s.x;
            mean.y += s.y;
            mean.z += s.z;
            ++count;
        }
    }
    if (count == 0)
        return nullptr;
    mean.x /= count;
    mean.y /= count;
    mean.z /= count;
    return build(now, newest.time, newest, mean, nullptr);
}

std::unique_ptr<Tvl::Data::CustomItemResult> OperationPosCompare::build(double now,
    double dataTime, const PositionSample &a, const PositionSample &b,
    const PositionSample *attitude)
{
    std::optional<PositionBaseline::Attitude> angles;
    if (attitude)
        angles = PositionBaseline::Attitude { attitude->pitch, attitude->roll, attitude->gridHeading };
    m_lastResultTime = dataTime;
    const Tvl::Math::Point3D at = pointOf(a);
    const double convergence = m_transform ? m_transform->gridConvergence(&at, true) : 0.0;
    const auto values = PositionBaseline::compute(at, pointOf(b), angles, convergence);
    auto result = std::make_unique<Tvl::Data::CustomItemResult>();
    result->timeTag = now;
    result->time = dataTime;
    for (size_t k = 0; k < m_outputs.size() && k < values.size(); ++k) {
        result->entries.push_back(
            { m_customItemId, m_outputs[k].id, 200, QVariant(values[k]), m_outputs[k].unitCode });
    }
    return result;
}

bool OperationPosCompare::fromSettingsMap(const QVariantMap &map)
{
    if (!map.contains(QStringLiteral("ItemID")))
        return false;
    itemId = map.value(QStringLiteral("ItemID")).toInt();
    itemRaw = map.value(QStringLiteral("ItemRaw")).toBool();
    itemIdRef = map.value(QStringLiteral("ItemIDRef")).toInt();
    itemRawRef = map.value(QStringLiteral("ItemRawRef")).toBool();
    resetObservationId = map.value(QStringLiteral("ResetObservationID")).toInt();
    averagePeriod = map.value(QStringLiteral("AveragePeriod")).toDouble();
    return true;
}

QVariantMap OperationPosCompare::toSettingsMap() const
{
    return { { QStringLiteral("ItemID"), itemId }, { QStringLiteral("ItemRaw"), itemRaw },
        { QStringLiteral("ItemIDRef"), itemIdRef }, { QStringLiteral("ItemRawRef"), itemRawRef },
        { QStringLiteral("AveragePeriod"), averagePeriod },
        { QStringLiteral("ResetObservationID"), resetObservationId } };
}

} // namespace CustomItems
