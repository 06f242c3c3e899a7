#include "planning/widgets/GeoLocHandling.h"

#include "data/traject/Trajectory.h"
#include "decode/widgets/cad/DiaImportCad.h"
#include "geodesy/GeoTransform.h"
#include "grid/Grid.h"
#include "grid/tools/ToolCellFinder.h"
#include "geodesy/widgets/PolygonExporter.h"
#include "math/PointInPolygon.h"
#include "planning/geolocators/GeoLocSources.h"
#include "planning/geolocators/IGLManagement.h"
#include "planning/geolocators/SonarWizContacts.h"
#include "planning/widgets/DiaEditGeoLoc.h"
#include "planning/widgets/DiaGeoLocASCII_IO.h"
#include "planning/widgets/DiaGeoLocSelection.h"
#include "planning/widgets/GridGeoLocators.h"
#include "surveyconfig/svp/SvpProfileCollection.h"
#include "util/areas/TvlGeometryCollection.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>

#include <limits>

namespace Tvl::AppWidgets {

namespace {

constexpr int32_t createdInView = 1;
constexpr int32_t importedFromFile = 3;
constexpr int32_t fromGridHoles = 4;
constexpr int32_t fromGridFeatureMarkers = 5;
// Only polylines of more than one point make an outline.
constexpr int cadPointLimit = 2;
constexpr int dataChanged = GL::GLDataChanged;
constexpr int selectionChanged = GL::GLSelectionChanged;

// Releases the lock without tracking and then announces the change, if any.
void release(GL::GLCollectionWrapper *wrapper, int change)
{
    wrapper->unlockQuietly();
    if (change != 0)
        emit wrapper->changed(change);
}

} // namespace

GeoLocHandling::GeoLocHandling(IGLManagement *access, QObject *parent)
    : QObject(parent)
    , m_title(tr("Geo Locators"))
    , m_access(access)
{
    setSetup(wrapper()->getSetup(), true);
}

GeoLocHandling::~GeoLocHandling() = default;

QWidget *GeoLocHandling::dialogParent() const
{
    return qobject_cast<QWidget *>(parent());
}

GL::GLCollectionWrapper *GeoLocHandling::wrapper() const
{
    return m_access->collectionWrapper();
}

void GeoLocHandling::setSetup(const GL::GLSetup &setup, bool force)
{
    if (!force && setup == m_setup)
        return;
    m_setup = setup;
    wrapper()->setSetup(setup, force);
    m_metaDef = wrapper()->getMetaDefinitions();
}

void GeoLocHandling::setCollection(const GL::GeoLocCollection &collection, int flags)
{
    *wrapper()->lockCollection(false) = collection;
    release(wrapper(), flags);
}

GL::GeoLocCollection GeoLocHandling::collection()
{
    const GL::GeoLocCollection copy = *wrapper()->lockCollection(false);
    wrapper()->unlockAndNotify();
    return copy;
}

QSizeF GeoLocHandling::defaultZoomSize() const
{
    return m_access->defaultZoomSize();
}

void GeoLocHandling::lineOffsets(GL::GeoLocator &locator)
{
    double across = locator.meanDeltaX();
    double along = locator.meanMp();
    if (m_access->computeLineOffsets(locator.position(), across, along)) {
        locator.setMeanDeltaX(across);
        locator.setMeanMp(along);
    }
}

void GeoLocHandling::appendAll(const GL::GeoLocCollection &imported)
{
    GL::GeoLocCollection *target = wrapper()->lockCollection(false);
    for (GL::GeoLocator locator : imported.items()) {
        // Ids of another file mean nothing here.
        locator.setId(0);
        target->add(locator);
    }
    release(wrapper(), dataChanged);
}

void GeoLocHandling::appendWithLineOffsets(GL::GeoLocCollection imported)
{
    for (int i = 0; i < imported.count(); ++i)
        lineOffsets(*imported.itemAt(i));
    appendAll(imported);
}

bool GeoLocHandling::ask(const QString &text, const QString &title)
{
    return QMessageBox::question(dialogParent(), title, text, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

void GeoLocHandling::inform(const QString &text)
{
    QMessageBox::information(dialogParent(), m_title, text);
}

void GeoLocHandling::error(const QString &text)
{
    QMessageBox::critical(dialogParent(), m_title, text);
}

void GeoLocHandling::addGeoLocator(
    const GL::GeoLocator &templ, bool inherit, const QString &sourceText)
{
    GL::GeoLocator proposal = templ;
    proposal.setTimeNow();
    if (inherit) {
        const GL::GeoLocCollection *current = wrapper()->lockCollection(false);
        const int n = current->count();
        if (n > 0) {
            const GL::GeoLocator &last = current->items().back();
            proposal.setType(last.type());
            for (int i = 0; i < GL::GeoLocator::metaCount; ++i)
                proposal.setMetaValue(i, last.metaValue(i));
        }
        wrapper()->unlockAndNotify();
        proposal.setDescription(QStringLiteral("GL") + QString::number(n + 1));
    }
    runAddDialog(proposal, sourceText);
}

void GeoLocHandling::runAddDialog(const GL::GeoLocator &proposal, const QString &sourceText)
{
    DiaEditGeoLoc dialog(proposal, true, sourceText, dialogParent());
    dialog.setGeoLocator(true, &m_setup, &m_metaDef);
    if (dialog.exec() != QDialog::Accepted)
        return;
    GL::GeoLocator added = dialog.getGeoLocator();
    lineOffsets(added);
    GL::GeoLocCollection *target = wrapper()->lockCollection(false);
    target->clearSelection();
    target->add(added);
    release(wrapper(), dataChanged);
}

void GeoLocHandling::cloneGeoLocator(int index)
{
    GL::GeoLocator proposal;
    const GL::GeoLocCollection *current = wrapper()->lockCollection(false);
    const int count = current->count();
    if (count == 0) {
        proposal.setDescription(tr("New Geo Locator"));
        // Over a grid the proposal starts at the grid's reference point; the grid stores no
        // reference position, so that is the origin.
        if (m_access && m_access->meanGrid())
            proposal.setShape(Math::Point3D(0.0, 0.0, 0.0));
    } else {
        const int source = index >= 0 && index < count ? index : count - 1;
        proposal = current->items().at(size_t(source));
        proposal.setDescription(tr("Cloned From ") + proposal.description());
    }
    wrapper()->unlockAndNotify();
    runAddDialog(proposal, QString());
}

void GeoLocHandling::editSelectedGeoLocator()
{
    const GL::GeoLocCollection *current = wrapper()->lockCollection(false);
    const GL::GeoLocator *first = current->firstSelected(false);
    const std::optional<GL::GeoLocator> selected
        = first ? std::optional<GL::GeoLocator>(*first) : std::nullopt;
    wrapper()->unlockAndNotify();
    if (!selected)
        return;
    DiaEditGeoLoc dialog(*selected, false, QString(), dialogParent());
    dialog.setGeoLocator(true, &m_setup, &m_metaDef);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const GL::GeoLocator edited = dialog.getGeoLocator();
    GL::GeoLocator *held = wrapper()->lockCollection(false)->findById(edited.id());
    if (held && *held != edited) {
        *held = edited;
        release(wrapper(), dataChanged);
    } else {
        wrapper()->unlockAndNotify();
    }
}

bool GeoLocHandling::moveGeoLocator(const Math::Point3D &position, bool ask)
{
    if (ask) {
        const GL::GeoLocCollection *current = wrapper()->lockCollection(false);
        const QVector<int> selected = current->selectedIndices();
        const QString name = selected.size() == 1
            ? current->items().at(size_t(selected.front())).description()
            : QString();
        wrapper()->unlockAndNotify();
        if (selected.size() != 1)
            return false;
        if (!this->ask(tr("Move the Geolocator '") + name + QStringLiteral("' ")
                    + tr("to the new position?"),
                QString()))
            return false;
    }
    GL::GeoLocCollection *current = wrapper()->lockCollection(false);
    const QVector<int> selected = current->selectedIndices();
    bool moved = false;
    if (selected.size() == 1) {
        // Ids need not be unique: the selected one is reached by its place.
        GL::GeoLocator *locator = current->itemAt(selected.front());
        Math::PolyLine3D shape = locator->shape();
        const Math::Point3D centre = shape.centroid();
        shape.translate(Math::Point3D(
            position.x - centre.x, position.y - centre.y, position.z - centre.z));
        locator->setVertices(shape);
        lineOffsets(*locator);
        moved = true;
    }
    release(wrapper(), moved ? dataChanged : 0);
    return moved;
}

void GeoLocHandling::removeGeoLocators()
{
    const int count = collection().selectedIndices().size();
    if (count == 0)
        return;
    if (!ask(tr("Remove") + QLatin1Char(' ') + QString::number(count) + QLatin1Char(' ')
                + tr("Geo Locator(s)?"),
            m_title))
        return;
    GL::GeoLocCollection *current = wrapper()->lockCollection(false);
    current->removeSelected(current->selectedIndices());
    release(wrapper(), dataChanged);
}

void GeoLocHandling::loadHeightsManually()
{
    QDialog dialog(dialogParent(), Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowCloseButtonHint);
    dialog.setWindowIcon(QIcon(QStringLiteral(":/images/accessories-text-editor-3.png")));
    dialog.setWindowTitle(tr("Load Heights Manually"));
    auto *grid = new QGridLayout(&dialog);
    auto *height = new QDoubleSpinBox(&dialog);
    height->setObjectName(QStringLiteral("spHeight"));
    height->setRange(-999999.0, 999999.0);
    height->setValue(1000.0);
    auto *onlySelected = new QCheckBox(tr("Only Selected"), &dialog);
    onlySelected->setObjectName(QStringLiteral("cbOnlySelected"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    grid->addWidget(new QLabel(tr("Height:"), &dialog), 0, 0);
    grid->addWidget(height, 0, 1);
    grid->addWidget(onlySelected, 1, 0, 1, 2);
    grid->addWidget(buttons, 2, 0, 1, 2);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    height->selectAll();
    height->setFocus();
    if (dialog.exec() != QDialog::Accepted)
        return;
    const double z = height->value();
    const bool selectedOnly = onlySelected->isChecked();
    GL::GeoLocCollection *current = wrapper()->lockCollection(false);
    bool changed = false;
    for (int i = 0; i < current->count(); ++i) {
        GL::GeoLocator *locator = current->itemAt(i);
        if (selectedOnly && !locator->isSelected())
            continue;
        Math::PolyLine3D shape = locator->shape();
        for (Math::Point3D &p : shape.points())
            p.z = z;
        locator->setVertices(shape);
        changed = true;
    }
    release(wrapper(), changed ? dataChanged : 0);
}

bool GeoLocHandling::selectAdvanced()
{
    const Util::TvlGeometryCollection *areas = m_access->selectedAreas();
    if (!areas)
        return false;
    DiaGeoLocSelection dialog(*areas, m_access->currentAreaId(), dialogParent());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const double upper
        = dialog.upperLimitChecked() ? dialog.upperLimit() : std::numeric_limits<double>::max();
    const double lower
        = dialog.lowerLimitChecked() ? dialog.lowerLimit() : std::numeric_limits<double>::lowest();
    Math::PolyLine3D outline;
    if (dialog.areaId() != 0) {
        if (const Util::GeometryEntry *area = areas->findById(dialog.areaId()))
            outline = area->line;
    }
    const bool useArea = outline.count() >= 2;
    const Math::PointInPolygon test(outline, true);
    GL::GeoLocCollection *current = wrapper()->lockCollection(false);
    QVector<int> positions;
    bool changed = false;
    for (int i = 0; i < current->count(); ++i) {
        const GL::GeoLocator &locator = current->items().at(size_t(i));
        const Math::Point3D p = locator.position();
        const bool wanted = lower < p.z && p.z < upper
            && (!useArea || test.containsPoint(p) == dialog.inside());
        if (wanted)
            positions.append(i);
        changed = changed || wanted != locator.isSelected();
    }
    if (changed)
        current->setSelection(positions);
    release(wrapper(), changed ? selectionChanged : 0);
    return changed;
}

void GeoLocHandling::importSelectedAreas(bool favouritesOnly)
{
    const Util::TvlGeometryCollection *areas = m_access->selectedAreas();
    if (!areas)
        return;
    const Util::TvlGeometryCollection candidates
        = favouritesOnly ? areas->selectedEntries() : *areas;
    if (candidates.isEmpty()) {
        inform(tr("There are no Selected Areas available for import."));
        return;
    }
    if (!ask(tr("Import") + QLatin1Char(' ') + QString::number(candidates.count())
                + QLatin1Char(' ') + tr("Selected Area(s)?"),
            m_title))
        return;
    GL::GeoLocCollection imported;
    for (const Util::GeometryEntry &entry : candidates.entries()) {
        if (entry.line.isEmpty())
            continue;
        GL::GeoLocator locator;
        locator.setDescription(entry.name);
        locator.setTime(entry.time);
        locator.setSourceKind(createdInView);
        Math::PolyLine3D shape = entry.line;
        shape.close();
        locator.setVertices(shape);
        lineOffsets(locator);
        imported.add(locator);
    }
    if (imported.isEmpty())
        return;
    appendAll(imported);
}

QString GeoLocHandling::openFileName(
    const QString &caption, const QString &start, const QString &filter)
{
    return QFileDialog::getOpenFileName(dialogParent(), caption, start, filter);
}

QString GeoLocHandling::chooseFile(
    QString &remembered, const QString &fallback, const QString &caption, const QString &filter)
{
    if (remembered.isEmpty() || !QFileInfo::exists(remembered))
        remembered = fallback;
    const QString chosen = openFileName(caption, remembered, filter);
    if (!chosen.isEmpty())
        remembered = chosen;
    return chosen;
}

void GeoLocHandling::importCsv()
{
    const QString file = chooseFile(m_lastCsvFile,
        m_access->importFolder() + QStringLiteral("/GeoLocators.csv"),
        tr("Select Geo Locators csv file"), tr("Geo Locators (*.csv)"));
    if (file.isEmpty())
        return;
    GL::GeoLocCollection imported;
    int version = 0;
    // A file of a later version holds data this program cannot read: that is a failure,
    // not an empty file.
    if (!imported.readFile(file, nullptr, &version) || version > GL::GeoLocCollection::fileVersion) {
        error(tr("Import of Geo Locators failed, please check the format."));
        return;
    }
    if (imported.isEmpty()) {
        inform(tr("Import was successful but the file contains no Geo Locators."));
        return;
    }
    appendAll(imported);
}

void GeoLocHandling::importSonarWizContacts()
{
    const QString file = chooseFile(m_lastSonarWizFile,
        m_access->importFolder() + QStringLiteral("/GeoLocators.csv"),
        tr("Select Chesapeake SonarWiz Contact Database"), tr("SonarWiz Contact Db (*.db3)"));
    if (file.isEmpty())
        return;
    GL::GeoLocCollection imported;
    if (!GL::readSonarWizContacts(imported, file)) {
        error(tr("Import of Geo Locators failed, please check the format."));
        return;
    }
    appendAll(imported);
}

void GeoLocHandling::loadHeightsFromGrid()
{
    Grid::Grid *grid = m_access->meanGrid();
    if (!grid)
        return;
    QMessageBox box(QMessageBox::Question, m_title,
        tr("Replace Geo Locators heights with values from mean grid layer?"),
        QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::RestoreDefaults, dialogParent());
    box.button(QMessageBox::Ok)->setText(tr("Load Heights (All)"));
    box.button(QMessageBox::RestoreDefaults)->setText(tr("Load Heights (Only Selected)"));
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    QAbstractButton *chosen = box.clickedButton();
    const bool all = chosen == box.button(QMessageBox::Ok);
    if (!all && chosen != box.button(QMessageBox::RestoreDefaults))
        return;
    Grid::ToolCellFinder cells(*grid, 0);
    GL::GeoLocCollection *current = wrapper()->lockCollection(false);
    for (int i = 0; i < current->count(); ++i) {
        GL::GeoLocator *locator = current->itemAt(i);
        if (all || locator->isSelected())
            takeHeightsFromGrid(*locator, cells);
    }
    release(wrapper(), dataChanged);
}

void GeoLocHandling::importGridHoles()
{
    const Grid::HoleList *holes = m_access->gridHoles();
    Grid::Grid *grid = m_access->meanGrid();
    if (!holes || !grid)
        return;
    if (holes->holes.empty()) {
        inform(tr("There are no holes available. Make sure to show them first."));
        return;
    }
    if (!ask(tr("Import") + QLatin1Char(' ') + QString::number(holes->holes.size())
                + QStringLiteral("  ") + tr("Grid Hole(s)?"),
            m_title))
        return;
    // Asked without the lock: the host's list is read again now.
    holes = m_access->gridHoles();
    if (!holes)
        return;
    GL::GeoLocCollection imported;
    for (const Grid::HoleList::Hole &hole : holes->holes) {
        GL::GeoLocator locator;
        locator.setSourceKind(fromGridHoles);
        locator.setDescription(gridHoleName(hole));
        locator.setVertices(gridHoleCellCentres(hole, *grid).convexHull());
        imported.add(locator);
    }
    if (!imported.isEmpty())
        appendWithLineOffsets(imported);
}

void GeoLocHandling::importGridFeatureMarkers()
{
    const GL::GridFeatureOutlines *groups = m_access->gridFeatureMarkers();
    if (!groups)
        return;
    size_t count = 0;
    for (const auto &group : *groups)
        count += group.size();
    if (groups->empty()) {
        inform(tr("There are no Grid Feature Markers available. Make sure to show them first."));
        return;
    }
    if (!ask(tr("Import") + QLatin1Char(' ') + QString::number(count) + QLatin1Char(' ')
                + tr("Grid Feature Marker(s)?"),
            m_title))
        return;
    groups = m_access->gridFeatureMarkers();
    if (!groups)
        return;
    GL::GeoLocCollection imported;
    for (const auto &group : *groups) {
        for (const GL::GridFeatureOutline &marker : group) {
            GL::GeoLocator locator;
            locator.setSourceKind(fromGridFeatureMarkers);
            locator.setDescription(marker.name);
            locator.setVertices(marker.vertices.convexHull());
            imported.add(locator);
        }
    }
    if (!imported.isEmpty())
        appendWithLineOffsets(imported);
}

void GeoLocHandling::importSvpCollection()
{
    const QString file = chooseFile(m_lastSvpFile, m_access->importFolder(),
        tr("Select Tarvelin SVP Collection"), tr("Tarvelin SVP Collection (*.tvlsvp)"));
    if (file.isEmpty())
        return;
    SurveyConfig::SvpProfileCollection profiles;
    if (!profiles.loadFromFile(file)) {
        error(tr("Import of Geo Locators failed, please check the format."));
        return;
    }
    const Math::CRSDef crs = m_access->crs();
    if (crs.kind != Math::CRSDef::KindNone) {
        auto forward = GDALWrapper::sharedGeoTransform(Math::CRSDef::wgs84(), crs, 1);
        profiles.convertWgs84Positions(*forward);
    }
    if (profiles.count() == 0) {
        inform(tr("The SVP Collection is empty."));
        return;
    }
    appendWithLineOffsets(GL::geoLocatorsFromSvpProfiles(profiles));
}

void GeoLocHandling::importCad()
{
    SharedWidgets::DiaImportCad dialog(
        m_lastCadImportFile, m_access->crs(), cadPointLimit, dialogParent());
    dialog.setWindowTitle(tr("Import Geo Locators from CAD File"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_lastCadImportFile = dialog.fileName();
    std::vector<Math::PolyLine3D> lines;
    QStringList names;
    dialog.importObjects(lines, names);
    if (lines.empty())
        return;
    GL::GeoLocCollection imported;
    for (size_t i = 0; i < lines.size(); ++i) {
        GL::GeoLocator locator;
        locator.setSourceKind(importedFromFile);
        locator.setDescription(static_cast<int>(i) < names.size() ? names[static_cast<int>(i)]
                                                                  : QString());
        locator.setVertices(lines[i]);
        imported.add(locator);
    }
    appendWithLineOffsets(imported);
}

void GeoLocHandling::importTrajectory()
{
    const Math::CRSDef crs = m_access->crs();
    if (crs.kind == Math::CRSDef::KindNone) {
        error(tr("Please define a CRS (Survey Datum) first, this is required for trajectory "
                 "import."));
        return;
    }
    const QString file = chooseFile(m_lastTrajectoryFile, m_access->importFolder(),
        tr("Select Tarvelin Trajectory"), tr("Tarvelin Trajectory (*.tvltrj)"));
    if (file.isEmpty())
        return;
    Traject::Trajectory trajectory;
    if (!trajectory.loadFromFile(file)) {
        inform(tr("Trajectory failed to load."));
        return;
    }
    if (trajectory.editedRuns().empty()) {
        inform(tr("No edits found in trajectory."));
        return;
    }
    auto forward = GDALWrapper::sharedGeoTransform(Math::CRSDef::wgs84(), crs, 1);
    appendWithLineOffsets(GL::geoLocatorsFromTrajectoryEdits(trajectory, forward.get()));
}

void GeoLocHandling::importAscii()
{
    DiaGeoLocASCII_IO dialog(
        m_access->importFolder(), m_access->crs(), DiaGeoLocASCII_IO::ImportMode, dialogParent());
    if (dialog.exec() != QDialog::Accepted || dialog.geoLocators.isEmpty())
        return;
    appendAll(dialog.geoLocators);
}

void GeoLocHandling::exportAscii()
{
    DiaGeoLocASCII_IO dialog(
        m_access->exportFolder(), m_access->crs(), DiaGeoLocASCII_IO::ExportMode, dialogParent());
    dialog.geoLocators = collection();
    dialog.exec();
}

GDALWrapper::IPolygonExportPrompts *GeoLocHandling::polygonExportPrompts()
{
    return nullptr;
}

void GeoLocHandling::exportCad()
{
    const Util::TvlGeometryCollection lines = collection().toGeometryCollection();
    GDALWrapper::PolygonExporter exporter(m_access->exportFolder(), Qt::black, m_access->crs(),
        dialogParent(), polygonExportPrompts());
    // A geo-locator's line is written as it is: an open line stays open.
    exporter.closeRings = false;
    exporter.exportCollection(lines, m_lastCadExportFile, m_lastCadExportFilter);
}

void GeoLocHandling::recalculateLineOffsets()
{
    const QString name = m_access->activeLineName();
    if (name.isEmpty()) {
        error(tr("There is no active/selected Planned Line. Please select one first."));
        return;
    }
    if (!ask(tr("Recalculate all line offsets of the GeoLocators to line '") + name
                + QStringLiteral("'?"),
            m_title))
        return;
    GL::GeoLocCollection *current = wrapper()->lockCollection(false);
    for (int i = 0; i < current->count(); ++i) {
        GL::GeoLocator *locator = current->itemAt(i);
        double across = 0.0;
        double along = 0.0;
        // Stored whatever the answer: no line gives 0, 0.
        m_access->computeLineOffsets(locator->position(), across, along);
        locator->setMeanDeltaX(across);
        locator->setMeanMp(along);
    }
    release(wrapper(), dataChanged);
}

} // namespace Tvl::AppWidgets
