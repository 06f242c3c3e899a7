// The item commands of the survey-configuration editor and its reactions to page signals.
#include "surveyconfig/widgets/widgetSurveyConfig.h"

#include "acquisition/drivers/DriverConfiguration.h"
#include "surveyconfig/Creator.h"
#include "surveyconfig/SurveyConfigurationUtils.h"
#include "surveyconfig/settings/TpuSystemInfo.h"
#include "surveyconfig/vehicle/VehicleUtils.h"
#include "surveyconfig/widgets/DiaAddDevice.h"
#include "surveyconfig/widgets/DiaAddSystem.h"
#include "surveyconfig/widgets/DiaImportItems.h"
#include "surveyconfig/widgets/PageIcons.h"
#include "surveyconfig/widgets/widgetBase.h"

#include <QLabel>
#include <QMessageBox>
#include <QTreeWidget>

#include <limits>
#include <set>

namespace Tvl::SurveyConfigWidgets {

using namespace SurveyConfig;

void widgetSurveyConfig::addDevice()
{
    if (m_config.vehicles.isEmpty()) {
        QMessageBox::critical(
            this, QString(), tr("There is no Vehicle defined yet. Please add a Vehicle first."));
        return;
    }
    DiaAddDevice dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    storeCurrentPage();
    int32_t nextDeviceId = m_config.getMaxDeviceId();
    int32_t nextSystemId = m_config.getMaxSystemId();
    if (OrvixShared::addDeviceWithSystems(
            m_config, nextDeviceId, nextSystemId, dialog.getDriverDll(), dialog.getSelectedSystems())) {
        if (Devices::Device *device = m_config.devices.getDevice(nextDeviceId))
            device->setName(dialog.getDeviceName());
    }
    const int32_t shownId = m_config.getMaxDeviceId();
    rebuildTree();
    showItem(ItemTypeDevice, shownId);
}

int32_t widgetSurveyConfig::currentDeviceId()
{
    const ConfigBase *item = configItemOf(m_navBar->currentItem());
    return item && item->getItemType() == ItemTypeDevice ? item->getId() : 0;
}

void widgetSurveyConfig::addSystem()
{
    const int32_t deviceId = currentDeviceId();
    if (deviceId == 0)
        return;
    const QList<OrvixShared::DriverSystemDef> offered
        = OrvixShared::availableDriverSystems(m_config, deviceId, false);
    if (offered.isEmpty()) {
        QMessageBox::information(this, tr("Add System"), tr("The Device does not support any more systems."));
        return;
    }
    DiaAddSystem dialog(offered, tr("New System"), this);
    if (dialog.exec() != QDialog::Accepted || m_config.vehicles.isEmpty())
        return;
    storeCurrentPage();
    // New systems go to the last vehicle, as the driver builders place them.
    const int32_t systemId = OrvixShared::addSystemForDevice(m_config, m_config.vehicles.last().getId(),
        dialog.getSystemKind(), dialog.getSystemName(), deviceId, dialog.getSlotId());
    rebuildTree();
    if (const SystemBase *system = systemId > 0 ? m_config.getSystem(systemId) : nullptr)
        showItem(system->getItemType(), systemId);
    else
        showItem(ItemTypeDevice, deviceId);
}

void widgetSurveyConfig::addAllSystems()
{
    const int32_t deviceId = currentDeviceId();
    if (deviceId == 0)
        return;
    storeCurrentPage();
    if (m_config.vehicles.isEmpty()) {
        QMessageBox::information(this, tr("Add Systems"), tr("Please add a vehicle first."));
        return;
    }
    const QList<OrvixShared::DriverSystemDef> offered
        = OrvixShared::availableDriverSystems(m_config, deviceId, false);
    if (offered.isEmpty()) {
        QMessageBox::information(this, tr("Add Systems"), tr("The Device does not support any more systems."));
        return;
    }
    OrvixShared::addSystemsForDevice(m_config, deviceId, offered);
    m_config.prepareAfterLoad();
    rebuildTree();
    showItem(ItemTypeDevice, deviceId);
}

void widgetSurveyConfig::addVehicle()
{
    storeCurrentPage();
    Creator creator(m_config);
    Vehicle vehicle = creator.createBasicVehicle(tr("New Vehicle"));
    const int32_t vehicleId = m_config.getMaxVehicleId() + 1;
    vehicle.setId(vehicleId);
    m_config.vehicles.append(vehicle);
    m_config.removeComputationSettingsForVehicle(vehicleId);
    Vehicle &added = m_config.vehicles.last();
    const int32_t computationId = m_config.getMaxComputationSettingsId() + 1;
    if (ComputationSettings_Ptr computation
        = added.createUtils()->createDefaultComputationSettings(false, computationId)) {
        computation->setId(computationId);
        computation->VehicleID = vehicleId;
        m_config.computationSettings.push_back(*computation);
    }
    rebuildTree();
    showItem(ItemTypeVehicle, vehicleId);
}

void widgetSurveyConfig::addObjectDetection()
{
    storeCurrentPage();
    ObjectDetectionSettings record;
    // The record count is the first choice; after removals it may be taken.
    int32_t id = static_cast<int32_t>(m_config.objectDetectionSettings.size()) + 1;
    std::set<int32_t> taken;
    for (const ObjectDetectionSettings &existing : m_config.objectDetectionSettings)
        taken.insert(existing.getId());
    while (taken.count(id))
        ++id;
    record.setId(id);
    const QList<SystemBase *> multibeams = m_config.getSystems(4);
    if (!multibeams.isEmpty())
        record.SystemID1 = multibeams.at(0)->getId();
    if (multibeams.size() >= 2)
        record.SystemID2 = multibeams.at(1)->getId();
    m_config.objectDetectionSettings.push_back(record);
    rebuildTree();
    showItem(ItemTypeObjectDetectionSettings, id);
}

void widgetSurveyConfig::addTpuCalculation()
{
    if (!m_config.tpuSetup.groups.empty()) {
        QMessageBox::critical(this, QString(), tr("TPU Calculation can only be added once."));
        return;
    }
    storeCurrentPage();
    std::vector<TpuSystemInfo> systems;
    for (const SystemBase *system : m_config.getSystems(0))
        systems.push_back(TpuSystemInfo { system->getId(), system->getKind(), system->getName() });
    const TpuSetup setup = TpuSetup::createDefault(systems);
    m_config.tpuSetup.setName(setup.getName());
    m_config.tpuSetup.setId(setup.getId());
    m_config.tpuSetup.setState(setup.getState());
    m_config.tpuSetup.calcMode = setup.calcMode;
    m_config.tpuSetup.groups = setup.groups;
    rebuildTree();
    showItem(ItemTypeTpuSetup, m_config.tpuSetup.getId());
}

void widgetSurveyConfig::addAnchorHandling()
{
    if (m_config.anchorHandlingSetup.isEnabled()) {
        QMessageBox::critical(this, QString(), tr("Anchor Handling can only be added once."));
        return;
    }
    storeCurrentPage();
    m_config.anchorHandlingSetup = m_config.createUtils()->createDefaultAnchorSetup(4);
    rebuildTree();
    showItem(ItemTypeAnchorHandlingSetup, m_config.anchorHandlingSetup.getId());
}

void widgetSurveyConfig::addSoundVelocityProfile()
{
    if (m_config.svpProfiles.count() > 0) {
        QMessageBox::critical(
            this, QString(), tr("Currently only one Sound Velocity Profile is allowed."));
        return;
    }
    storeCurrentPage();
    m_config.createUtils()->addDefaultSvpProfile();
    rebuildTree();
    if (m_config.svpProfiles.count() > 0)
        showItem(ItemTypeSvpProfile, m_config.svpProfiles.getProfiles().front().getId());
}

void widgetSurveyConfig::importItems()
{
    storeCurrentPage();
    DiaImportItems dialog(nullptr, this);
    if (dialog.exec() == QDialog::Accepted)
        applyImport(dialog.getSourceConfiguration(), dialog.getSelectedItems(), false);
}

void widgetSurveyConfig::copyItems()
{
    storeCurrentPage();
    DiaImportItems dialog(&m_config, this);
    if (dialog.exec() == QDialog::Accepted)
        applyImport(dialog.getSourceConfiguration(), dialog.getSelectedItems(), true);
}

void widgetSurveyConfig::applyImport(const SurveyConfiguration &source,
    const QList<ImportItemEntry> &selection, bool copyMode)
{
    storeCurrentPage();
    // The importer renumbers its source on the way; the caller's copy stays as it was.
    auto destination = std::make_shared<SurveyConfiguration>(m_config);
    const SurveyConfiguration throwaway(source);
    SurveyConfig::importItems(destination, throwaway, selection, copyMode);
    m_config = *destination;
    rebuildTree();
}

void widgetSurveyConfig::removeItem()
{
    QTreeWidgetItem *current = m_navBar->currentItem();
    ConfigBase *item = configItemOf(current);
    if (!item)
        return;
    const int type = item->getItemType();
    const int32_t id = item->getId();
    const QString name = item->getName();
    const bool isSystem = m_config.getSystem(id) == item;
    QString question;
    if (type == ItemTypeDevice)
        question = tr("Do you really want to remove device '") + name
            + tr("' and the attached systems?");
    else if (type == ItemTypeVehicle)
        question = tr("Do you really want to remove vehicle '") + name + tr(" and all its systems?");
    else if (type == ItemTypeObjectDetectionSettings)
        question = tr("Do you really want to remove Object Detection '") + name + QStringLiteral("' ?");
    else if (type == ItemTypeTpuSetup)
        question = tr("Do you really want to remove the TPU Calculation?");
    else if (type == ItemTypeAnchorHandlingSetup)
        question = tr("Do you really want to remove the Anchor Handling?");
    else if (type == ItemTypeSvpProfile)
        question = tr("Do you really want to remove the Sound Velocity Profile?");
    else if (isSystem)
        question = QStringLiteral("Do you really want to remove system '") + name + QStringLiteral("?");
    else
        return;
    if (QMessageBox::question(this, tr("Remove"), question, QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;

    if (type == ItemTypeDevice) {
        if (m_config.devices.removeDevice(id))
            m_config.createUtils()->removeSystemsWithoutDevice();
    } else if (type == ItemTypeVehicle) {
        m_config.removeVehicle(id);
    } else if (type == ItemTypeObjectDetectionSettings) {
        m_config.removeObjectDetectionSettings(id);
    } else if (type == ItemTypeTpuSetup) {
        m_config.tpuSetup = TpuSetup();
    } else if (type == ItemTypeAnchorHandlingSetup) {
        m_config.anchorHandlingSetup = AnchorHandlingSetup();
    } else if (type == ItemTypeSvpProfile) {
        m_config.removeSvpProfile(id);
    } else {
        m_config.removeSystem(id);
        m_config.syncEsProcessingSettings();
    }
    // The removed item's entry is gone with the rebuild; the item above it takes over.
    if (m_entries.contains(current))
        m_entries[current].id = std::numeric_limits<int>::min();
    rebuildTree();
}

void widgetSurveyConfig::onVehicleNameChanged(int nVehicleID, const QString &sNewName)
{
    if (QTreeWidgetItem *item = treeItemOf(ItemTypeVehicle, nVehicleID)) {
        item->setText(0, sNewName);
        m_lbPageHeader->setText(tr("Vehicle - ") + sNewName);
    }
    Vehicle *vehicle = m_config.getVehicle(nVehicleID);
    if (!vehicle)
        return;
    vehicle->setName(sNewName);
    if (const ComputationSettings *computation = m_config.getComputationSettingsForVehicle(nVehicleID)) {
        if (QTreeWidgetItem *item = treeItemOf(ItemTypeComputationSettings, computation->getId()))
            item->setText(0, tr("Computation") + QStringLiteral(" - ") + sNewName);
    }
    if (DredgeSettings *dredge = m_config.getDredgeSettingsForVehicle(nVehicleID)) {
        if (QTreeWidgetItem *item = treeItemOf(ItemTypeDredgeSettings, dredge->getId())) {
            item->setText(0, tr("Dredging") + QStringLiteral(" - ") + sNewName);
            dredge->setName(sNewName);
        }
    }
}

void widgetSurveyConfig::onVehicleTypeChanged(int nVehicleID, eVehicleType type)
{
    if (QTreeWidgetItem *item = treeItemOf(ItemTypeVehicle, nVehicleID)) {
        item->setIcon(0, vehicleTypeIcon(static_cast<int>(type)));
        setHeaderIcon(vehicleTypeIcon(static_cast<int>(type)));
    }
    const DredgeSettings *dredge = m_config.getDredgeSettingsForVehicle(nVehicleID);
    const bool dredgeItem = dredge && treeItemOf(ItemTypeDredgeSettings, dredge->getId());
    if (dredgeItem || type == eVehicleType::DredgeTool) {
        storeCurrentPage();
        m_config.syncDredgeSettings();
        rebuildTree();
    }
}

void widgetSurveyConfig::onSupportedSystemChanged(
    int, int nSystemID, int nSlotID, const QString &sName)
{
    storeCurrentPage();
    SystemBase *system = m_config.getSystem(nSystemID);
    if (!system)
        return;
    system->setSlotId(nSlotID);
    system->renumberObservations();
    system->setName(sName);
    if (QTreeWidgetItem *item = treeItemOf(system->getItemType(), nSystemID))
        item->setText(0, sName);
}

void widgetSurveyConfig::onDeviceDriverChanged(int nDeviceID, const QString &sDriverDllName)
{
    storeCurrentPage();
    OrvixShared::applyDriverDefaults(m_config, nDeviceID, sDriverDllName);
    m_config.prepareAfterLoad();
    rebuildTree();
}

void widgetSurveyConfig::onDeviceActiveStateChanged(int nDeviceID, int nActiveState)
{
    storeCurrentPage();
    for (const SystemBase_Ptr &system : m_config.getSystemsByDevice(nDeviceID))
        system->setState(nActiveState);
    refreshTreeIcons();
}

} // namespace Tvl::SurveyConfigWidgets
