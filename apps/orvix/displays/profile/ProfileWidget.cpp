#include "displays/profile/ProfileWidget.h"

#include "acquisition/timing/ClockAccess.h"
#include "data/results/DredgeResult.h"
#include "displaybase/ToolBarActions.h"
#include "displays/profile/DiaSetupProfileWidget.h"
#include "math/PolyLine3D.h"
#include "onlinegrid/GridHandling.h"
#include "surveyconfig/OffsetLocation.h"
#include "view/QCPCurveEx.h"
#include "view/TvlProfilePlot.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QMenu>
#include <QToolBar>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Display {

namespace {

using Tvl::SurveyConfig::eVehicleType;

const QString layerProfiles = QStringLiteral("Profiles");
const QString layerVehicles = QStringLiteral("Vehicles");
const QString layerCables = QStringLiteral("Cables");
const QString layerMeasurements = QStringLiteral("Meass");

// Geodesy, devices, vehicles, clock, dredging and TPU; the rest does not show here.
constexpr uint32_t relevantChanges
    = 0x1 | 0x2 | 0x4 | 0x100 | 0x200 | 0x400 | 0x800 | 0x1000 | 0x10000;

double viewOffset(int viewPoint)
{
    switch (viewPoint) {
    case sProfileSettings::Starboard:
        return -90.0;
    case sProfileSettings::Front:
        return 180.0;
    case sProfileSettings::Port:
        return 90.0;
    default:
        return 0.0;
    }
}

QPen cosmeticPen(const QColor &color, int width)
{
    QPen pen(QBrush(color), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    pen.setCosmetic(true);
    return pen;
}

QCPCurveEx *newCurve(Tvl::View::TvlProfilePlot *plot, const QString &layer, const QPen &pen)
{
    // The plot owns its plottables.
    auto *curve = new QCPCurveEx(plot->xAxis, plot->yAxis);
    curve->setPen(pen);
    curve->setSelectable(QCP::stNone);
    curve->setLayer(layer);
    return curve;
}

} // namespace

ProfileWidget::ProfileWidget(QWidget *parent)
    : OrvixWidgetBase(parent)
{
    buildForm();
    setUpPlot();
}

ProfileWidget::~ProfileWidget() = default;

void ProfileWidget::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ProfileWidget"));
    resize(556, 358);
    setWindowTitle(tr("Profile Display"));
    setWindowIcon(QIcon(QStringLiteral(":/Orvix/Resources/DisplayProfile.png")));
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralwidget"));
    auto *layout = new QGridLayout(central);
    layout->setObjectName(QStringLiteral("gridLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_plot = new Tvl::View::TvlProfilePlot(central);
    m_plot->setObjectName(QStringLiteral("plotGraph"));
    layout->addWidget(m_plot, 0, 0);
    setCentralWidget(central);

    QToolBar *toolBar = addDisplayToolBar(this);
    m_actionSetup = addToolAction(toolBar, this, "actionSetup", tr("Setup display..."),
        tr("Setup display"), ":/Orvix/Resources/view-properties.png", false);
    m_actionZoomAll = addToolAction(toolBar, this, "actionZoomAll", tr("Zoom All"),
        tr("Zoom to the extents"), ":/Orvix/Resources/zoom-fit-best-3.png", false);
    m_actionZoomIn = addToolAction(toolBar, this, "actionZoomIn", QStringLiteral("actionZoomIn"),
        tr("Zoom In"), ":/Orvix/Resources/ZoomIn.png", false);
    m_actionZoomOut = addToolAction(toolBar, this, "actionZoomOut", tr("Zoom Out"), tr("Zoom Out"),
        ":/Orvix/Resources/ZoomOut.png", false);
    m_actionTrack = addToolAction(toolBar, this, "actionTrackData", tr("Track Depth"),
        tr("Track Data"), ":/Orvix/Resources/Tracking.png", true);
    m_actionOrtho = addToolAction(toolBar, this, "actionOrthogonal", tr("Orthogonal scaling"),
        tr("Switch Orthogonal scaling on or off"), ":/Orvix/Resources/Rulers.png", true);

    connect(m_actionSetup, &QAction::triggered, this, [this] {
        sProfileSettings edited = m_settings;
        if (editSettings(edited))
            applySetup(edited);
    });
    connect(m_actionZoomAll, &QAction::triggered, this, &ProfileWidget::zoomAll);
    connect(m_actionZoomIn, &QAction::triggered, this, [this] { zoomBy(1.0 / 1.5); });
    connect(m_actionZoomOut, &QAction::triggered, this, [this] { zoomBy(1.5); });
    connect(m_actionTrack, &QAction::triggered, this,
        [this] { m_settings.tracking = m_actionTrack->isChecked(); });
    connect(m_actionOrtho, &QAction::triggered, this, [this] {
        m_settings.orthoScale = m_actionOrtho->isChecked();
        rebuild();
    });
}

void ProfileWidget::setUpPlot()
{
    m_plot->setInteractionMode(0);
    m_plot->setBackgroundColor(Qt::white);
    m_plot->setInteractions(QCP::iRangeDrag);
    m_plot->xAxis->setNumberPrecision(2);
    m_plot->yAxis->setNumberPrecision(2);
    QCPLayer *below = m_plot->layer(m_plot->layerCount() - 1);
    for (const QString &name : { layerProfiles, layerVehicles, layerCables, layerMeasurements }) {
        m_plot->QCustomPlot::addLayer(name, below, QCustomPlot::limAbove);
        below = m_plot->layer(name);
    }
    connect(m_plot, &Tvl::View::TvlProfilePlot::OnMouseMove, this, &ProfileWidget::showCursor);
    connect(m_plot, &Tvl::View::TvlProfilePlot::OnRightMouseButtonUp, this,
        [this](
            QPointF, QPoint position) { buildContextMenu()->exec(m_plot->mapToGlobal(position)); });
    connect(m_plot, &QCustomPlot::beforeReplot, this, &ProfileWidget::layoutMeasurements);
}

void ProfileWidget::initialise(const DisplayInit &init)
{
    setSurveyConfiguration(init.configuration);
    setSettings(init.settings);
    onGlobalSettings(init.globalSettings);
    rebuild();
}

bool ProfileWidget::setSurveyConfiguration(
    const Tvl::SurveyConfig::SurveyConfiguration &configuration)
{
    if ((m_configuration.compareChanges(configuration) & relevantChanges) == 0)
        return false;
    m_configuration = configuration;
    return true;
}

void ProfileWidget::onSurveyConfiguration(
    const Tvl::SurveyConfig::SurveyConfiguration &configuration)
{
    if (setSurveyConfiguration(configuration))
        rebuild();
}

void ProfileWidget::onGlobalSettings(const Tvl::OrvixShared::GlobalSettings &settings)
{
    m_globals = settings;
    if (settings.BackgroundColor != m_plot->backgroundColor()) {
        m_plot->setBackgroundColor(settings.BackgroundColor);
        m_plot->replot(QCustomPlot::rpQueuedReplot);
    }
}

QVariantMap ProfileWidget::getSettings() const
{
    QVariantMap map;
    m_settings.save(map);
    map[QStringLiteral("XAxisMin")] = m_plot->xAxis->range().lower;
    map[QStringLiteral("XAxisMax")] = m_plot->xAxis->range().upper;
    map[QStringLiteral("YAxisMin")] = m_plot->yAxis->range().lower;
    map[QStringLiteral("YAxisMax")] = m_plot->yAxis->range().upper;
    return map;
}

void ProfileWidget::setSettings(const QVariantMap &settings)
{
    if (!m_settings.load(settings) && !m_configuration.vehicles.isEmpty())
        chooseDefaultReference();
}

void ProfileWidget::chooseDefaultReference()
{
    for (const Tvl::SurveyConfig::Vehicle &vehicle : m_configuration.vehicles) {
        if (vehicle.getType() == eVehicleType::DredgeTool) {
            m_settings.referenceId = -vehicle.getId();
            return;
        }
    }
    const Tvl::SurveyConfig::Vehicle &first = m_configuration.vehicles.first();
    if (const auto *origin = Tvl::SurveyConfig::findOffsetLocationAt(first.getOffsets(), 0, 0, 0))
        m_settings.referenceId = origin->getId();
}

void ProfileWidget::onDisplaySetOpened(const QVariantMap &settings)
{
    const QStringList keys = { QStringLiteral("XAxisMin"), QStringLiteral("XAxisMax"),
        QStringLiteral("YAxisMin"), QStringLiteral("YAxisMax") };
    for (const QString &key : keys) {
        if (!settings.contains(key))
            return;
    }
    m_plot->zoomToRect(
        Tvl::Math::Rect2D(settings.value(keys[0]).toDouble(), settings.value(keys[3]).toDouble(),
            settings.value(keys[1]).toDouble(), settings.value(keys[2]).toDouble()));
}

std::vector<int> ProfileWidget::shapeLineIndices(const Tvl::SurveyConfig::Vehicle &vehicle) const
{
    std::vector<int> indices;
    const Tvl::SurveyConfig::VehicleShape &shape = vehicle.getShape();
    if (vehicle.isDredgeTool()) {
        const auto *dredge = m_configuration.getDredgeSettingsForVehicle(vehicle.getId());
        if (!dredge)
            return indices;
        const QString group = dredge->ModelShapeGroup;
        if (m_settings.dredgeShapeDrawMode == 2) {
            const int line = shape.findDredgeModelLine(group, m_settings.viewPoint);
            if (line >= 0)
                indices.push_back(line);
        } else {
            indices = shape.findLines(group, m_settings.viewPoint, true);
        }
    } else {
        for (size_t i = 0; i < shape.lines().size(); ++i) {
            if (m_settings.viewPointRelation(shape.lines()[i].viewPoint) != 0)
                indices.push_back(int(i));
        }
    }
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    return indices;
}

void ProfileWidget::rebuild()
{
    ++m_rebuilds;
    m_aligner.configure(m_configuration, m_settings.hiddenVehicles, 2.0);
    m_plot->clearAll();
    m_plot->setEqualAspect(m_settings.orthoScale);
    m_actionTrack->setChecked(m_settings.tracking);
    m_actionOrtho->setChecked(m_settings.orthoScale);

    m_vehicles.clear();
    for (const Tvl::SurveyConfig::Vehicle &vehicle : m_configuration.vehicles) {
        VehicleEntry entry;
        entry.vehicleId = vehicle.getId();
        if (m_settings.referenceId > 0)
            entry.holdsReference = Tvl::SurveyConfig::findOffsetLocation(
                                       vehicle.getOffsets(), m_settings.referenceId)
                != nullptr;
        else if (m_settings.referenceId < 0)
            entry.holdsReference = vehicle.getId() == -m_settings.referenceId;
        entry.isDredgeTool = vehicle.getType() == eVehicleType::DredgeTool;
        entry.shape = vehicle.getShape();
        const bool visible = m_settings.isVehicleVisible(entry.vehicleId);
        for (const int index : shapeLineIndices(vehicle)) {
            const Tvl::SurveyConfig::ShapeLine &line = entry.shape.lines()[size_t(index)];
            QCPCurveEx *curve
                = newCurve(m_plot, layerVehicles, cosmeticPen(line.lineColor, line.lineThickness));
            curve->setBrush(line.fillColor.alpha() != 0 ? QBrush(line.fillColor) : QBrush());
            curve->setVisible(visible);
            curve->setProperty("ShapeIndex", index);
            entry.shapeCurves.push_back(curve);
        }
        if (m_settings.drawDredgeBlade) {
            entry.bladeCurve = newCurve(m_plot, layerVehicles, cosmeticPen(Qt::black, 4));
            entry.bladeCurve->setVisible(visible);
        }
        m_vehicles[entry.vehicleId] = std::move(entry);
    }

    rebuildProfileLayers();

    m_cableCurves.clear();
    for (const sProfileCable &cable : m_settings.cables) {
        const auto *from = m_configuration.getOffsetLocation(cable.fromLocationId);
        const auto *to = m_configuration.getOffsetLocation(cable.toLocationId);
        if (!from || !to)
            continue;
        CableCurve record;
        record.fromVehicleId = from->getVehicleId();
        record.fromLocationId = from->getId();
        record.toVehicleId = to->getVehicleId();
        record.toLocationId = to->getId();
        QPen pen(QBrush(cable.lineColor), cable.lineWidth);
        record.curve = newCurve(m_plot, layerCables, pen);
        record.curve->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssNone, 6));
        record.curve->setLineStyle(QCPCurveEx::lsLine);
        m_cableCurves.push_back(record);
    }

    rebuildMeasurements();
    m_plot->replot(QCustomPlot::rpQueuedReplot);
}

void ProfileWidget::onDefaultContent(const std::vector<Tvl::OrvixShared::OrvixMessage> &messages)
{
    std::set<int> changed;
    bool referenceMoved = false;
    for (const Tvl::OrvixShared::OrvixMessage &message : messages) {
        if (message.dataKind() == 101) {
            const Tvl::Data::VehiclePosResult *result = message.asVehiclePosResult();
            if (!result)
                continue;
            for (const Tvl::Data::VehiclePosResult &r : m_aligner.add(*result)) {
                const auto [id, holds, visible] = updateVehicle(r);
                if (id == 0)
                    continue;
                if (visible)
                    changed.insert(id);
                if (holds)
                    referenceMoved = true;
            }
        } else if (message.dataKind() == 106) {
            if (const Tvl::Data::DredgeResult *dredge = message.asDredgeResult())
                onDredgeResult(*dredge);
        }
    }
    if (changed.empty())
        return;
    for (const int id : changed)
        drawVehicleShapes(id);
    updateCables(changed, referenceMoved);
    updateMeasurements(changed, referenceMoved);
    if (referenceMoved) {
        trackReference();
        updateProfiles();
    }
    m_plot->replot(QCustomPlot::rpQueuedReplot);
}

bool ProfileWidget::referencePosition(const VehicleEntry &entry, Tvl::Math::Point3D &position) const
{
    const Tvl::Data::VehicleOffsetPosition *p = m_settings.referenceId < 0
        ? entry.position.findFlaggedOffsetPosition()
        : entry.position.getOffsetPosition(m_settings.referenceId);
    if (!p)
        return false;
    position = Tvl::Math::Point3D(p->easting, p->northing, p->height);
    return true;
}

std::tuple<int, bool, bool> ProfileWidget::updateVehicle(const Tvl::Data::VehiclePosResult &result)
{
    const auto found = m_vehicles.find(result.getSourceId());
    if (found == m_vehicles.end())
        return { 0, false, false };
    VehicleEntry &entry = found->second;
    entry.position = result;
    Tvl::Math::Point3D reference;
    if (entry.holdsReference && referencePosition(entry, reference)) {
        double bearing = result.gridHeading;
        const auto orienting = m_vehicles.find(m_settings.refBearingId);
        if (orienting != m_vehicles.end())
            bearing = orienting->second.position.gridHeading;
        bearing += viewOffset(m_settings.viewPoint);
        const Tvl::Math::Point3D origin
            = m_settings.referenceId < 0 ? entry.deepestPoint : reference;
        m_frame = std::make_shared<Tvl::Math::AcrossCalculator>(origin.x, origin.y, bearing);
    }
    return { entry.vehicleId, entry.holdsReference, m_settings.isVehicleVisible(entry.vehicleId) };
}

void ProfileWidget::onDredgeResult(const Tvl::Data::DredgeResult &result)
{
    const auto found = m_vehicles.find(result.getSourceId());
    if (found == m_vehicles.end())
        return;
    VehicleEntry &entry = found->second;
    entry.silhouettePoints = result.modelPoints.points();
    entry.bladePoints = result.secondLine.points();
    entry.deepestPoint = result.targetPoint(result.deepest);
    entry.closestPoint = result.targetPoint(result.closest);
}

QPointF ProfileWidget::sectionPoint(const Tvl::Math::Point3D &p,
    const Tvl::Math::RotationMatrix3 &rotation, const Tvl::Data::VehicleOffsetPosition &base) const
{
    double x = p.x;
    double y = p.y;
    double z = p.z;
    rotation.rotateToEnu(x, y, z);
    const double easting = x + base.easting;
    const double northing = y + base.northing;
    return QPointF(m_frame->across(easting, northing), z + base.height);
}

void ProfileWidget::drawVehicleShapes(int vehicleId)
{
    const auto found = m_vehicles.find(vehicleId);
    if (found == m_vehicles.end() || !m_frame)
        return;
    VehicleEntry &entry = found->second;
    if (entry.position.time == 0.0 || (entry.shapeCurves.empty() && !entry.bladeCurve))
        return;
    const Tvl::Data::VehicleOffsetPosition *base = entry.position.findFlaggedOffsetPosition();
    if (!base)
        return;
    const Tvl::Data::VehiclePosResult &pos = entry.position;
    const Tvl::Math::RotationMatrix3 attitude(pos.pitch, pos.roll, pos.gridHeading, 0);
    auto toSection = [&](const std::vector<Tvl::Math::Point3D> &points,
                         const Tvl::Math::RotationMatrix3 &rotation) {
        QVector<QPointF> section;
        for (const Tvl::Math::Point3D &p : points)
            section.push_back(sectionPoint(p, rotation, *base));
        return section;
    };
    if (entry.isDredgeTool && m_settings.dredgeShapeDrawMode == 2) {
        if (!entry.shapeCurves.empty()) {
            Tvl::Math::PolyLine3D outline;
            for (const QPointF &q : toSection(entry.silhouettePoints, attitude))
                outline.addPoint(Tvl::Math::Point3D(q.x(), q.y(), 0.0));
            QVector<QPointF> hull;
            // The hull is kept: the loop reads its points.
            const Tvl::Math::PolyLine3D convex = outline.convexHull();
            for (const Tvl::Math::Point3D &p : convex.points())
                hull.push_back(QPointF(p.x, p.y));
            entry.shapeCurves.front()->setData(&hull, true);
        }
    } else {
        const Tvl::Math::RotationMatrix3 rotation
            = entry.isDredgeTool && m_settings.dredgeShapeDrawMode == 1
            ? Tvl::Math::RotationMatrix3(0.0, 0.0, pos.gridHeading, 0)
            : attitude;
        for (QCPCurveEx *curve : entry.shapeCurves) {
            const int index = curve->property("ShapeIndex").toInt();
            if (index < 0 || index >= int(entry.shape.lines().size()))
                continue;
            QVector<QPointF> points
                = toSection(entry.shape.lines()[size_t(index)].vertices.points(), rotation);
            curve->setData(&points, true);
        }
    }
    if (entry.isDredgeTool && m_settings.drawDredgeBlade && entry.bladeCurve) {
        QVector<QPointF> points = toSection(entry.bladePoints, attitude);
        entry.bladeCurve->setData(&points, true);
    }
}

const ProfileWidget::VehicleEntry *ProfileWidget::referenceEntry() const
{
    for (const auto &item : m_vehicles) {
        if (item.second.holdsReference)
            return &item.second;
    }
    return nullptr;
}

bool ProfileWidget::updateCables(const std::set<int> &changed, bool all)
{
    if (m_cableCurves.size() != m_settings.cables.size() || !m_frame || !referenceEntry())
        return false;
    bool updated = false;
    for (CableCurve &cable : m_cableCurves) {
        if (!all && !changed.count(cable.fromVehicleId) && !changed.count(cable.toVehicleId))
            continue;
        const auto from = m_vehicles.find(cable.fromVehicleId);
        const auto to = m_vehicles.find(cable.toVehicleId);
        if (from == m_vehicles.end() || to == m_vehicles.end())
            continue;
        const auto *a = from->second.position.getOffsetPosition(cable.fromLocationId);
        const auto *b = to->second.position.getOffsetPosition(cable.toLocationId);
        if (!a || !b)
            continue;
        cable.keys = { m_frame->across(a->easting, a->northing),
            m_frame->across(b->easting, b->northing) };
        cable.values = { a->height, b->height };
        cable.curve->setData(cable.keys, cable.values);
        updated = true;
    }
    return updated;
}

bool ProfileWidget::trackReference()
{
    const VehicleEntry *entry = referenceEntry();
    if (!m_settings.tracking || !m_frame || !entry)
        return false;
    double b = 0.0;
    if (m_settings.referenceId < 0) {
        b = entry->deepestPoint.z;
    } else {
        const auto *p = entry->position.getOffsetPosition(m_settings.referenceId);
        if (!p)
            return false;
        b = p->height;
    }
    const double t = m_settings.trackingTolerance / 100.0;
    bool changed = false;
    const QCPRange y = m_plot->yAxis->range();
    if (std::fabs(y.center() - b) > y.size() * t || m_settings.trackingTolerance == 0) {
        m_plot->yAxis->setRange(b - y.size() / 2.0, b + y.size() / 2.0);
        changed = true;
    }
    const QCPRange x = m_plot->xAxis->range();
    if (changed || std::fabs(x.center()) > x.size() * t) {
        m_plot->xAxis->setRange(-x.size() / 2.0, x.size() / 2.0);
        changed = true;
    }
    return changed;
}

void ProfileWidget::rebuildProfileLayers()
{
    m_layerCurves.clear();
    for (const sProfileLayer &layer : m_settings.profiles) {
        ProfileLayerCurve record;
        QPen pen(
            QBrush(layer.lineColor), layer.lineWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        record.curve = newCurve(m_plot, layerProfiles, pen);
        record.curve->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssNone, 6));
        record.curve->setLineStyle(QCPCurveEx::lsLine);
        record.curve->setBrush(QBrush(layer.fillColor, Qt::BrushStyle(layer.fillPattern)));
        m_layerCurves.push_back(record);
    }
}

void ProfileWidget::updateProfiles()
{
    const VehicleEntry *entry = referenceEntry();
    if (!m_frame || !entry || m_layerCurves.size() != m_settings.profiles.size())
        return;
    const QCPRange range = m_plot->xAxis->range();
    const ProfileSampleSpacing spacing
        = profileSampleSpacing(range.size(), m_globals.DefaultGridCellSize);
    std::vector<double> keys(size_t(spacing.count));
    m_samplePing.beams.assign(size_t(spacing.count), Tvl::Data::PingBeam());
    for (int i = 0; i < spacing.count; ++i) {
        keys[size_t(i)] = range.lower + i * spacing.step;
        const Tvl::Math::Point3D p = m_frame->pointAt(keys[size_t(i)], 0.0);
        m_samplePing.beams[size_t(i)].easting = p.x;
        m_samplePing.beams[size_t(i)].northing = p.y;
        m_samplePing.beams[size_t(i)].height = 0.0;
    }
    const double bottom = m_plot->yAxis->range().lower;
    for (size_t l = 0; l < m_layerCurves.size(); ++l) {
        const sProfileLayer &layer = m_settings.profiles[l];
        ProfileLayerCurve &record = m_layerCurves[l];
        record.keys = keys;
        std::vector<double> values(keys.size(), 0.0);
        if (layer.type == sProfileLayer::GridLayer) {
            const QVector<double> grid
                = GridHandling::instance().gridValuesForPing(m_samplePing, layer.sourceIndex);
            for (size_t i = 0; i < values.size() && int(i) < grid.size(); ++i)
                values[i] = grid[int(i)];
        } else if (layer.type == sProfileLayer::WaterLine) {
            const auto *f = entry->position.findFlaggedOffsetPosition();
            std::fill(values.begin(), values.end(), f ? f->height - f->heightWL : DBL_MAX);
        }
        for (double &v : values) {
            if (v != DBL_MAX)
                v += layer.manualRef;
        }
        if (layer.fillPattern != 0) {
            auto firstValid
                = std::find_if(values.begin(), values.end(), [](double v) { return v != DBL_MAX; });
            const size_t start = size_t(firstValid - values.begin());
            size_t end = values.size();
            while (end > start && values[end - 1] == DBL_MAX)
                --end;
            std::vector<double> k(
                record.keys.begin() + long(start), record.keys.begin() + long(end));
            std::vector<double> v(values.begin() + long(start), values.begin() + long(end));
            if (!k.empty()) {
                k.insert(k.begin(), k.front());
                v.insert(v.begin(), bottom);
                k.push_back(k.back());
                v.push_back(bottom);
            }
            record.keys = std::move(k);
            values = std::move(v);
        }
        record.values = values;
        record.curve->setData(record.keys, record.values, DBL_MAX);
    }
}

void ProfileWidget::rebuildMeasurements()
{
    m_measItems.clear();
    for (const sProfileMeas &meas : m_settings.measurements) {
        MeasItems items;
        auto end = [this](int type, int id) {
            MeasEnd e;
            e.type = type;
            if (type == sProfileMeas::Location) {
                if (const auto *location = m_configuration.getOffsetLocation(id)) {
                    e.vehicleId = location->getVehicleId();
                    e.locationId = location->getId();
                }
            } else if (type == sProfileMeas::DigPoint || type == sProfileMeas::ClosestPoint) {
                if (m_configuration.getVehicle(id))
                    e.vehicleId = id;
            } else if (type == sProfileMeas::Layer) {
                e.layerIndex = id;
            }
            return e;
        };
        items.from = end(meas.fromType, meas.fromId);
        items.to = end(meas.toType, meas.toId);
        const QPen pen(
            QBrush(meas.lineColor), meas.lineWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        items.line = new QCPItemLine(m_plot);
        items.line->setPen(pen);
        items.line->setHead(QCPLineEnding(QCPLineEnding::esSpikeArrow, 8, 10));
        items.line->setTail(QCPLineEnding(QCPLineEnding::esSpikeArrow, 8, 10));
        items.leader = new QCPItemLine(m_plot);
        items.leader->setPen(pen);
        items.leader->setHead(QCPLineEnding(QCPLineEnding::esDisc, 8, 10));
        items.label = new QCPItemText(m_plot);
        items.label->setPositionAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        items.label->setText(QStringLiteral("--"));
        QFont font = items.label->font();
        font.setPointSize(std::max(1, meas.fontSize));
        items.label->setFont(font);
        items.label->setPen(QPen(meas.lineColor));
        items.label->setBrush(QBrush(meas.labelColor, Qt::SolidPattern));
        items.label->setPadding(QMargins(2, 0, 2, 0));
        for (QCPAbstractItem *item : { static_cast<QCPAbstractItem *>(items.line),
                 static_cast<QCPAbstractItem *>(items.leader),
                 static_cast<QCPAbstractItem *>(items.label) }) {
            item->setSelectable(false);
            item->setVisible(false);
            item->setLayer(layerMeasurements);
        }
        m_measItems.push_back(items);
    }
}

bool ProfileWidget::resolveEnd(
    MeasEnd &end, const MeasEnd &other, const std::set<int> &changed, bool all)
{
    const auto vehicle = m_vehicles.find(end.vehicleId);
    switch (end.type) {
    case sProfileMeas::Location: {
        const Tvl::Data::VehicleOffsetPosition *p = nullptr;
        if ((all || changed.count(end.vehicleId)) && vehicle != m_vehicles.end())
            p = vehicle->second.position.getOffsetPosition(end.locationId);
        if (!p) {
            end.point = Tvl::Math::Point3D();
            return false;
        }
        end.point = Tvl::Math::Point3D(p->easting, p->northing, p->height);
        return true;
    }
    case sProfileMeas::DigPoint:
    case sProfileMeas::ClosestPoint:
        if (vehicle == m_vehicles.end() || !vehicle->second.isDredgeTool)
            return false;
        end.point = end.type == sProfileMeas::DigPoint ? vehicle->second.deepestPoint
                                                       : vehicle->second.closestPoint;
        return true;
    case sProfileMeas::Layer: {
        if (end.layerIndex < 0 || end.layerIndex >= int(m_layerCurves.size()))
            return false;
        const double a = other.type == sProfileMeas::Layer
            ? 0.0
            : m_frame->across(other.point.x, other.point.y);
        const double h = valueAt(m_layerCurves[size_t(end.layerIndex)], a);
        if (h == DBL_MAX)
            return false;
        const Tvl::Math::Point3D p = m_frame->pointAt(a, 0.0);
        end.point = Tvl::Math::Point3D(p.x, p.y, h);
        return true;
    }
    default:
        return false;
    }
}

bool ProfileWidget::updateMeasurements(const std::set<int> &changed, bool all)
{
    if (m_measItems.size() != m_settings.measurements.size() || !m_frame || !referenceEntry())
        return false;
    const double now = Tvl::OrvixShared::currentClockTime();
    bool any = false;
    auto resolve = [&](MeasEnd &end, const MeasEnd &other) {
        if (!resolveEnd(end, other, changed, all))
            return;
        end.time = now;
        any = true;
    };
    for (MeasItems &items : m_measItems) {
        if (items.from.type == sProfileMeas::Layer) {
            resolve(items.to, items.from);
            resolve(items.from, items.to);
        } else {
            resolve(items.from, items.to);
            resolve(items.to, items.from);
        }
    }
    return any;
}

void ProfileWidget::layoutMeasurements()
{
    if (m_measItems.size() != m_settings.measurements.size() || !m_frame)
        return;
    const double now = Tvl::OrvixShared::currentClockTime();
    for (size_t i = 0; i < m_measItems.size(); ++i) {
        MeasItems &items = m_measItems[i];
        const sProfileMeas &meas = m_settings.measurements[i];
        double aF = m_frame->across(items.from.point.x, items.from.point.y);
        double aT = m_frame->across(items.to.point.x, items.to.point.y);
        const double hF = items.from.point.z;
        const double hT = items.to.point.z;
        const bool vertical
            = items.from.type == sProfileMeas::Layer || items.to.type == sProfileMeas::Layer;
        if (vertical)
            aF = aT = (aF + aT) / 2.0;
        items.line->start->setCoords(aF, hF);
        items.line->end->setCoords(aT, hT);
        const QPoint p0 = m_plot->coordToPixel(aF, hF);
        const QPoint p1 = m_plot->coordToPixel(aT, hT);
        const int pixels = int(std::hypot(p1.x() - p0.x(), p1.y() - p0.y()));
        if (pixels > 4 * 10) {
            items.line->setTail(QCPLineEnding(QCPLineEnding::esSpikeArrow, 8, 10));
            items.line->setHead(QCPLineEnding(QCPLineEnding::esBar, 8, 10));
        } else {
            items.line->setTail(QCPLineEnding(QCPLineEnding::esNone, 8, 10));
            items.line->setHead(QCPLineEnding(QCPLineEnding::esNone, 8, 10));
        }
        const QPointF middle((aF + aT) / 2.0, (hF + hT) / 2.0);
        const QPointF shift
            = m_plot->pixelToCoord(QPointF(int(meas.offsetHor), -int(meas.offsetVer)))
            - m_plot->pixelToCoord(QPointF(0, 0));
        const QPointF label = middle + shift;
        items.label->position->setCoords(label);
        items.leader->start->setCoords(middle);
        items.leader->end->setCoords(label);
        const double value
            = vertical ? hF - hT : std::sqrt((aT - aF) * (aT - aF) + (hT - hF) * (hT - hF));
        items.label->setText(
            QString::number(value, 'f', m_globals.ItemFormatting.FmtVariousPrecision));
        const bool fresh = now - items.from.time < 3.0 && now - items.to.time < 3.0;
        items.label->setVisible(fresh);
        items.line->setVisible(fresh);
        items.leader->setVisible(fresh && (meas.offsetHor != 0.0 || meas.offsetVer != 0.0));
    }
}

bool ProfileWidget::applySetup(const sProfileSettings &settings)
{
    if (settings == m_settings)
        return false;
    m_settings = settings;
    rebuild();
    return true;
}

bool ProfileWidget::editSettings(sProfileSettings &settings)
{
    DiaSetupProfileWidget dialog(settings, &m_configuration, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    settings = dialog.getSettings();
    return true;
}

void ProfileWidget::showCursor(QPointF position)
{
    const int decimals = m_globals.ItemFormatting.FmtVariousPrecision;
    emit cursorMessage(tr("X:") + QString::number(position.x(), 'f', decimals) + QLatin1Char(' ')
        + tr("Y:") + QString::number(position.y(), 'f', decimals));
}

void ProfileWidget::zoomAll()
{
    QCPLayer *profiles = m_plot->layer(layerProfiles);
    profiles->setVisible(false);
    m_plot->zoomAllWithMargin(10.0);
    profiles->setVisible(true);
    m_plot->replot(QCustomPlot::rpQueuedReplot);
}

void ProfileWidget::zoomBy(double factor)
{
    const QCPRange x = m_plot->xAxis->range();
    const QCPRange y = m_plot->yAxis->range();
    const double w = x.size() * factor / 2.0;
    const double h = y.size() * factor / 2.0;
    m_plot->zoomToRect(
        Tvl::Math::Rect2D(x.center() - w, y.center() + h, x.center() + w, y.center() - h));
}

QMenu *ProfileWidget::buildContextMenu()
{
    QMenu *menu = popupMenu(true);
    menu->addAction(m_actionZoomAll);
    menu->addAction(m_actionZoomIn);
    menu->addAction(m_actionZoomOut);
    menu->addSeparator();
    menu->addAction(m_actionTrack);
    menu->addAction(m_actionOrtho);
    menu->addSeparator();
    menu->addAction(m_actionSetup);
    return menu;
}

void ProfileWidget::contextMenuEvent(QContextMenuEvent *event)
{
    buildContextMenu()->exec(event->globalPos());
}

} // namespace Display
