#include "modules/Dredging.h"

#include "acquisition/items/Message_ParsedData.h"
#include "data/raw/RawData.h"
#include "data/raw/RawDataAux.h"
#include "data/results/DredgeResult.h"
#include "data/results/VehiclePosResult.h"
#include "onlinegrid/GridHandling.h"
#include "shared/SurveyConfigFromMessage.h"
#include "surveyconfig/DredgeStatusTranslation.h"

#include <limits>

namespace {

constexpr qint32 kindAuxiliary = 3;
constexpr double noLevel = std::numeric_limits<double>::max();

// The text the displays show for the tool's status.
QString statusLabel(const Tvl::Dredge::DredgeEntry &entry)
{
    if (entry.StatusObservationID == 0)
        return Tvl::SurveyConfig::dredgeStatusToString(entry.status);
    QString label = entry.statusTranslation.getLabelForStatus(entry.status);
    if (entry.backfillActive)
        label += QStringLiteral("[Backfill]]");
    return label;
}

} // namespace

Dredging::Dredging(GridHandling *grid)
    : m_grid(grid ? *grid : GridHandling::instance())
    , m_closestPoint(m_grid)
    , m_core(new Tvl::Dredge::DredgingCore(this))
{
    connect(m_core, &Tvl::Dredge::DredgingCore::publishShapeGroupChange, this,
        &Dredging::changeShapeGroup, Qt::DirectConnection);
    connect(m_core, &Tvl::Dredge::DredgingCore::publishUpdate, this, &Dredging::publishUpdate,
        Qt::DirectConnection);
}

Dredging::~Dredging() = default;

QVector<qint32> Dredging::subscribedKinds() const
{
    return { 503, 101 };
}

void Dredging::onSurveyConfiguration(const Tvl::OrvixShared::Message_SurveyConfig *item)
{
    if (!item)
        return;
    if (const auto configuration = surveyConfigFromMessage(*item))
        applyConfiguration(*configuration);
}

void Dredging::applyConfiguration(const Tvl::SurveyConfig::SurveyConfiguration &configuration)
{
    m_core->applySettings(&configuration, 0.0);
}

void Dredging::onGlobalSettings(const Tvl::OrvixShared::GlobalSettings *item)
{
    if (!item)
        return;
    m_core->applySettings(nullptr, item->DefaultGridCellSize);
    m_globalSettings = *item;
}

void Dredging::onVehiclePosResult(const Tvl::Data::VehiclePosResult *item)
{
    if (item)
        m_core->processVehiclePosition(*item);
}

void Dredging::onParsedData(const Tvl::OrvixShared::Message_ParsedData *item)
{
    if (!item || !item->item() || item->item()->getKind() != kindAuxiliary)
        return;
    if (!m_core->isObservedSystem(item->getSourceId()))
        return;
    const auto *raw = dynamic_cast<const Tvl::Data::RawData *>(item->item().get());
    if (!raw)
        return;
    m_observationValues.clear();
    for (const Tvl::Data::ItemValue &value : raw->values()) {
        bool ok = false;
        const double number = value.value.toDouble(&ok);
        if (ok)
            m_observationValues.push_back({ value.observationNumber(), number });
    }
    if (!m_observationValues.empty())
        m_core->applyObservations(m_observationValues);
}

void Dredging::publishUpdate(const Tvl::Dredge::DredgeEntry &dr, const Tvl::Math::Point3D &refpos,
    const Tvl::Dredge::ToolAttitude &att)
{
    auto result = std::make_shared<Tvl::Data::DredgeResult>();
    result->dredgeType = dr.isDigging() ? (dr.backfillActive ? 2 : 1) : 3;
    result->toolId = dr.VehicleID;
    result->sourceId = dr.VehicleID;
    result->time = dr.lastUpdateTime;
    result->status = dr.status;
    result->statusText = statusLabel(dr);
    result->actualVolume = dr.remainingVolume;
    result->toolPosition = refpos;
    result->toolAttitude = { att.pitch, att.roll, att.heading };
    result->modelPoints = dr.modelPoints;
    result->toolOutline = dr.worldPoints;
    result->profile = dr.worldPoints;
    result->secondLine = dr.bladePoints;
    result->name = dr.activeShapeGroupName();

    const int last = int(dr.worldPoints.count()) - 1;
    int dig = dr.backfillActive || dr.DigPoint != 2 ? dr.deepestWorldPointIndex() : dr.fixedDigIndex;
    if (dig > last)
        dig = last;
    result->deepest = { dig, dr.DigPoint, 0.0, 0.0, 0.0 };
    if (dig >= 0) {
        result->deepest.designLevel = result->deepest.referenceLevel
            = result->deepest.surveyLevel = noLevel;
        const Tvl::Math::Point3D &p = dr.worldPoints.at(uint32_t(dig));
        double mean = 0.0;
        uint32_t count = 0;
        uint32_t rejected = 0;
        double confidence = 0.0;
        double intensity = 0.0;
        double reference = noLevel;
        if (m_grid.cellInfoAt(p.x, p.y, mean, count, rejected, confidence, intensity, reference)) {
            result->deepest.designLevel = p.z;
            result->deepest.referenceLevel = reference;
            result->deepest.surveyLevel = mean;
        }
    }
    if (dr.isDigging()) {
        const auto closest = m_closestPoint.calculate(dr, m_globalSettings.DefaultGridCellSize);
        result->closest = { closest.index, 0, closest.surveyedDepth, closest.surveyedDepth,
            closest.surveyedDepth };
    }
    sendItem(result);
}
