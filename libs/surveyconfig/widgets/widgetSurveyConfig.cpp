/*
 * Edits one survey configuration as a tree of items beside a stack of pages. m_config is the
 * working copy: rebuildTree derives the tree rows from it, m_entries ties a row to its item type,
 * id and page, and the pages load from it and store back into it. Selecting a row runs changePage,
 * which stores the row being left before it loads the new one; a page's onModified signal stores
 * the current row at once. Callers pass a configuration to setSurveyConfig and read it back with
 * getSurveyConfig, which stores and syncs first.
 */
#include "surveyconfig/widgets/widgetSurveyConfig.h"

#include "surveyconfig/SurveyConfigurationUtils.h"
#include "surveyconfig/validation/ConfigValidator.h"
#include "surveyconfig/vehicle/VehicleUtils.h"
#include "surveyconfig/widgets/ConfigCheckPrompt.h"
#include "surveyconfig/widgets/IOFactoryBase.h"
#include "surveyconfig/widgets/PageIcons.h"
#include "surveyconfig/widgets/widgetAuxiliary.h"
#include "surveyconfig/widgets/widgetBase.h"
#include "surveyconfig/widgets/widgetClock.h"
#include "surveyconfig/widgets/widgetAnchorSetup.h"
#include "surveyconfig/widgets/widgetDredgeSettings.h"
#include "surveyconfig/widgets/widgetEsProcessing.h"
#include "surveyconfig/widgets/widgetObjectDetection.h"
#include "surveyconfig/widgets/widgetTargets.h"
#include "surveyconfig/widgets/widgetTpuSetup.h"
#include "surveyconfig/widgets/widgetComputation.h"
#include "surveyconfig/widgets/widgetGeodetics.h"
#include "surveyconfig/widgets/widgetSvp.h"
#include "surveyconfig/widgets/widgetDevice.h"
#include "surveyconfig/widgets/widgetDevices.h"
#include "surveyconfig/widgets/widgetLaser.h"
#include "surveyconfig/widgets/widgetMotion.h"
#include "surveyconfig/widgets/widgetMultibeam.h"
#include "surveyconfig/widgets/widgetPositioning.h"
#include "surveyconfig/widgets/widgetSingleBeam.h"
#include "surveyconfig/widgets/widgetTime.h"
#include "surveyconfig/widgets/widgetUsbl.h"
#include "surveyconfig/widgets/widgetVessel.h"
#include "grid/widgets/ImageIcons.h"
#include "widgets/buttons/QDropDownToolButton.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace Tvl::SurveyConfigWidgets {

using namespace SurveyConfig;

namespace {

// Sets the order of systems below a device or vehicle. addSystemItems goes through the kinds from
// left to right, so a system whose kind is not in this list gets no tree row.
const int kSystemKindOrder[] = { 6, 1, 7, 2, 3, 5, 4, 8, 9 };

QIcon registryIcon(const char *file)
{
    Grid::registerImageIcons();
    return Grid::layerKindIconByName(QString::fromLatin1(file));
}

} // namespace

widgetSurveyConfig::widgetSurveyConfig(int editorFlags, QWidget *parent)
    : QWidget(parent), m_flags(editorFlags)
{
    // The form comes first because the connections and the menu use the widgets it creates.
    buildForm();
    connect(m_navBar, &QTreeWidget::currentItemChanged, this, &widgetSurveyConfig::changePage);
    buildAddMenu();
    connect(m_butRemove, &QPushButton::clicked, this, &widgetSurveyConfig::removeItem);
}

// Members are destroyed before QWidget deletes the children, so without this delete m_config and
// m_ioFactory would be gone while the pages that were given pointers to them still existed.
widgetSurveyConfig::~widgetSurveyConfig()
{
    // The pages go with the stack before the factory they may hold.
    delete m_stackedWidget;
}

void widgetSurveyConfig::buildForm()
{
    setObjectName(QStringLiteral("widgetSurveyConfig"));
    resize(835, 616);
    setWindowIcon(QIcon(QStringLiteral(":/images/vessel_front.png")));
    setWindowTitle(QStringLiteral("Form"));
    setAccessibleDescription(tr("Survey Configuration"));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("splitterMain"));
    m_splitter->setChildrenCollapsible(false);
    layout->addWidget(m_splitter);

    auto *frameNav = new QFrame(m_splitter);
    frameNav->setObjectName(QStringLiteral("frameNav"));
    frameNav->setFrameShape(QFrame::Box);
    frameNav->setFrameShadow(QFrame::Sunken);
    frameNav->setMinimumWidth(50);
    auto *navLayout = new QVBoxLayout(frameNav);
    m_navBar = new QTreeWidget(frameNav);
    m_navBar->setObjectName(QStringLiteral("navBar"));
    m_navBar->setColumnCount(1);
    m_navBar->setHeaderLabel(QStringLiteral("1"));
    m_navBar->setHeaderHidden(true);
    m_navBar->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_navBar->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_navBar->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    m_navBar->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    navLayout->addWidget(m_navBar);
    auto *buttons = new QHBoxLayout;
    m_butAdd = new Widgets::QDropDownToolButton(frameNav);
    m_butAdd->setObjectName(QStringLiteral("butAdd"));
    m_butAdd->setToolTip(tr("Add Various Items"));
    m_butAdd->setIcon(registryIcon("filter-empty.png"));
    m_butAdd->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    buttons->addWidget(m_butAdd);
    buttons->addStretch();
    m_butRemove = new QPushButton(tr("Remove..."), frameNav);
    m_butRemove->setObjectName(QStringLiteral("butRemove"));
    buttons->addWidget(m_butRemove);
    navLayout->addLayout(buttons);

    auto *frameStack = new QFrame(m_splitter);
    frameStack->setObjectName(QStringLiteral("frameStack"));
    frameStack->setFrameShape(QFrame::Box);
    frameStack->setFrameShadow(QFrame::Sunken);
    frameStack->setMinimumWidth(50);
    auto *stackLayout = new QVBoxLayout(frameStack);
    m_frameHeader = new QFrame(frameStack);
    m_frameHeader->setObjectName(QStringLiteral("frameHeader"));
    m_frameHeader->setFrameShape(QFrame::NoFrame);
    m_frameHeader->setAutoFillBackground(true);
    auto *headerLayout = new QHBoxLayout(m_frameHeader);
    headerLayout->setSpacing(0);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    m_lbPageIcon = new QLabel(m_frameHeader);
    m_lbPageIcon->setObjectName(QStringLiteral("lbPageIcon"));
    m_lbPageIcon->setMinimumSize(24, 24);
    m_lbPageIcon->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_lbPageIcon->setAutoFillBackground(true);
    headerLayout->addWidget(m_lbPageIcon);
    m_lbPageHeader = new QLabel(QStringLiteral("Header Label"), m_frameHeader);
    m_lbPageHeader->setObjectName(QStringLiteral("lbPageHeader"));
    QFont font(QStringLiteral("Arial Unicode MS"), 10);
    font.setBold(true);
    m_lbPageHeader->setFont(font);
    m_lbPageHeader->setAutoFillBackground(true);
    m_lbPageHeader->setAlignment(Qt::AlignCenter);
    headerLayout->addWidget(m_lbPageHeader, 1);
    stackLayout->addWidget(m_frameHeader);
    m_stackedWidget = new QStackedWidget(frameStack);
    m_stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    m_stackedWidget->setMinimumWidth(100);
    m_emptyPage = new QWidget(m_stackedWidget);
    m_emptyPage->setObjectName(QStringLiteral("emptyPage"));
    m_stackedWidget->addWidget(m_emptyPage);
    stackLayout->addWidget(m_stackedWidget, 1);
    m_splitter->addWidget(frameNav);
    m_splitter->addWidget(frameStack);
    // Only the page side has a stretch factor, so it takes the extra width when the window grows.
    // The sizes add up to 240 + 595 = 835, the width set by resize above.
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({ 240, 595 });
}

void widgetSurveyConfig::buildAddMenu()
{
    struct ActionText
    {
        const char *text;
        const char *icon;
        const char *tip;
    };
    // Texts and commands are two tables read with the same index, the Act constants. A new action
    // has to go to the same position in both, or a menu entry would run another entry's command.
    static const ActionText texts[ActCount] = {
        { "Add Device", "NewDevice.png", "Add a new Device to the configuration." },
        { "Add System", "NewSystem.png", "Add a new System to the selected Device." },
        { "Add All Systems", "NewSystem.png", "Add all available systems to the selected Device." },
        { "Add Vehicle", "NewVessel.png", "Add a new Vehicle to the configuration." },
        { "Add Object Detection", "NewObjectDetection.png",
            "Add Object Detection calculation to the configuration." },
        { "Add TPU Calculation", "Sigma.png", "Add TPU calculation to the configuration." },
        { "Add Anchor Handling", "Anchor.png", "Add Anchor Handling to the configuration." },
        { "Add Sound Velocity Profile", "NewSvp.png",
            "Add Sound Velocity Profile to the configuration." },
        { "Import From File...", "ImportRaw.png", "Import item(s) from another Survey Configuration" },
        { "Copy Items...", "go-next.png", "Copy items" },
    };
    void (widgetSurveyConfig::*const commands[ActCount])() = { &widgetSurveyConfig::addDevice,
        &widgetSurveyConfig::addSystem, &widgetSurveyConfig::addAllSystems,
        &widgetSurveyConfig::addVehicle, &widgetSurveyConfig::addObjectDetection,
        &widgetSurveyConfig::addTpuCalculation, &widgetSurveyConfig::addAnchorHandling,
        &widgetSurveyConfig::addSoundVelocityProfile, &widgetSurveyConfig::importItems,
        &widgetSurveyConfig::copyItems };
    const bool restricted = (m_flags & EditorRestricted) != 0;
    for (int i = 0; i < ActCount; ++i) {
        // A skipped action leaves its slot in m_actions unset. The SVP slot is tested before it
        // goes into the menu, and import and copy are guarded there by the same restricted flag.
        if (i == ActAddSvp && !(m_flags & EditorSvp))
            continue;
        if ((i == ActImport || i == ActCopy) && restricted)
            continue;
        auto *action = new QAction(registryIcon(texts[i].icon), tr(texts[i].text), this);
        action->setToolTip(tr(texts[i].tip));
        connect(action, &QAction::triggered, this, commands[i]);
        m_actions[i] = action;
    }
    m_addMenu = new QMenu(this);
    for (int i = ActAddDevice; i <= ActAddAllSystems; ++i)
        m_addMenu->addAction(m_actions[i]);
    m_addMenu->addSeparator();
    m_addMenu->addAction(m_actions[ActAddVehicle]);
    m_addMenu->addSeparator();
    for (int i = ActAddObjectDetection; i <= ActAddAnchor; ++i)
        m_addMenu->addAction(m_actions[i]);
    if (m_actions[ActAddSvp]) {
        m_addMenu->addSeparator();
        m_addMenu->addAction(m_actions[ActAddSvp]);
    }
    if (!restricted) {
        m_addMenu->addSeparator();
        m_addMenu->addAction(m_actions[ActImport]);
        m_addMenu->addAction(m_actions[ActCopy]);
    }
    m_butAdd->setDropDownMenu(m_addMenu);
    updateButtons();
}

QAction *widgetSurveyConfig::addAction(int index) const
{
    return index >= 0 && index < ActCount ? m_actions[index] : nullptr;
}

// Takes ownership. Pages get the raw pointer once, when pageForType creates them, so the factory
// has to be set before the first setSurveyConfig builds the tree and with it the pages.
void widgetSurveyConfig::setIOFactory(std::unique_ptr<IOFactoryBase> factory)
{
    m_ioFactory = std::move(factory);
}

void widgetSurveyConfig::chooseAddVehicleWhenEmpty()
{
    if (m_config.vehicles.isEmpty())
        m_butAdd->setDefaultAction(m_actions[ActAddVehicle]);
}

void widgetSurveyConfig::setSurveyConfig(
    const SurveyConfiguration &config, const SurveyConfiguration *reference)
{
    // Passing no reference leaves an earlier one in place, so revertConfig goes back to the one
    // given last.
    if (reference) {
        m_reference = *reference;
        m_hasReference = true;
    }
    // Assigned into the existing object because the pages hold a pointer to m_config.
    m_config = config;
    // The entries of the old tree name items of the old configuration.
    {
        // With signals blocked, clearing the tree cannot reach changePage, which would store the
        // old page into the configuration just assigned. The emptied tree also leaves rebuildTree
        // no selection to carry over.
        const QSignalBlocker blocker(m_navBar);
        m_navBar->clear();
        m_entries.clear();
    }
    rebuildTree();
    setCurrentPageIndex(0);
    chooseAddVehicleWhenEmpty();
}

// Stores the page in view before the three syncs, so they work on the latest input. The result
// refers to the live m_config, which changes with later edits; copy it to keep a fixed state.
const SurveyConfiguration &widgetSurveyConfig::getSurveyConfig()
{
    storeCurrentPage();
    m_config.syncComputationSettings();
    m_config.syncDredgeSettings();
    m_config.syncEsProcessingSettings();
    return m_config;
}

// --- tree ---------------------------------------------------------------------------------

QTreeWidgetItem *widgetSurveyConfig::addTreeItem(
    QTreeWidgetItem *parent, const QString &text, const QIcon &icon, int id, int itemType)
{
    auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_navBar);
    item->setText(0, text);
    item->setIcon(0, icon);
    PageEntry entry;
    entry.id = id;
    entry.itemType = itemType;
    // Building a row also creates the page for its type if there is none yet.
    entry.page = pageForType(itemType);
    // The number of entries so far serves as the next index, giving 0, 1, 2 in order of insertion.
    // It stays unique as long as rows are dropped all together, as rebuildTree does, and not
    // singly.
    entry.pageIndex = m_entries.size();
    m_entries.insert(item, entry);
    return item;
}

void widgetSurveyConfig::addSystemItems(
    QTreeWidgetItem *parent, const Vehicle &vehicle, int deviceId, bool filter)
{
    // Groups the rows by kind and keeps the vehicle's own order within a kind. Without filter,
    // deviceId is ignored.
    for (const int kind : kSystemKindOrder) {
        for (const SystemBase_Ptr &system : vehicle.getSystems()) {
            if (system->getKind() != kind)
                continue;
            // The absolute value of the stored id names the device, and zero or less hides the
            // row. For device 3, a system with 3 is visible, one with -3 gets a hidden row and one
            // with 4 gets none. A hidden row still has an entry, so it takes up a page index and
            // treeItemOf finds it.
            const int systemDevice = system->getDeviceId();
            if (filter && std::abs(systemDevice) != std::abs(deviceId))
                continue;
            QTreeWidgetItem *item = addTreeItem(parent, system->getName(),
                configItemIcon(m_config, system.get()), system->getId(), system->getItemType());
            if (filter && systemDevice <= 0)
                item->setHidden(true);
        }
    }
}

// Rebuilds the whole tree from m_config, then restores the selection. It does not store the page
// in view, so input that must be kept has to be stored before the call.
void widgetSurveyConfig::rebuildTree()
{
    const QSignalBlocker blocker(m_navBar);
    int keepType = 0, keepId = 0, aboveType = 0, aboveId = 0;
    bool keep = false, above = false;
    // The selection is remembered as type and id because the row pointers die with clear. The row
    // above is noted as well, in case the selected item no longer exists, such as after a removal.
    if (QTreeWidgetItem *current = m_navBar->currentItem()) {
        if (m_entries.contains(current)) {
            keepType = m_entries[current].itemType;
            keepId = m_entries[current].id;
            keep = true;
        }
        if (QTreeWidgetItem *before = m_navBar->itemAbove(current); before && m_entries.contains(before)) {
            aboveType = m_entries[before].itemType;
            aboveId = m_entries[before].id;
            above = true;
        }
    }
    m_navBar->clear();
    m_entries.clear();
    m_devicesItem = nullptr;

    // From here on the order of the calls sets the order of the top-level rows, and the first row
    // added gets index 0, the page setSurveyConfig opens.
    if (m_flags & EditorGeodetics)
        addTreeItem(nullptr, tr("Geodetic Settings"), pageTreeIcon(ItemTypeGeodeticSettings, true),
            m_config.geodeticSettings.getId(), ItemTypeGeodeticSettings);
    if (m_flags & EditorSvp) {
        const auto &profiles = m_config.svpProfiles.getProfiles();
        for (size_t i = 0; i < profiles.size(); ++i) {
            QString text = tr("Sound Velocity Profile");
            if (profiles.size() > 1)
                text += QLatin1Char(' ') + QString::number(i + 1);
            addTreeItem(nullptr, text, pageTreeIcon(ItemTypeSvpProfile, true), profiles[i].getId(),
                ItemTypeSvpProfile);
        }
    }
    for (const ComputationSettings &computation : m_config.computationSettings) {
        QString text = computation.getName().isEmpty() ? tr("Computation") : computation.getName();
        // With several vehicles, a computation bound to one of them shows that vehicle's name in
        // place of its own. If the id matches no vehicle, the text chosen above stays.
        if (computation.VehicleID != 0 && m_config.vehicles.size() > 1) {
            if (const Vehicle *vehicle = m_config.getVehicle(computation.VehicleID))
                text = tr("Computation") + QStringLiteral(" - ") + vehicle->getName();
        }
        addTreeItem(nullptr, text, pageTreeIcon(ItemTypeComputationSettings, true),
            computation.getId(), ItemTypeComputationSettings);
    }
    for (const EsProcessingSettings &processing : m_config.esProcessingSettings) {
        // A processing record carries the id of its system, so the same number looks up the
        // system. If there is none, the row reads E/S? and gets the icon for a disabled item.
        const SystemBase *system = m_config.getSystem(processing.getId());
        const QString text = system ? QStringLiteral("E/S - ") + system->getName() : QStringLiteral("E/S?");
        addTreeItem(nullptr, text,
            pageTreeIcon(ItemTypeEsProcessingSettings, system && system->isEnabled()),
            processing.getId(), ItemTypeEsProcessingSettings);
    }
    for (const DredgeSettings &dredge : m_config.dredgeSettings)
        addTreeItem(nullptr, dredge.getName(), pageTreeIcon(ItemTypeDredgeSettings, dredge.isEnabled()),
            dredge.getId(), ItemTypeDredgeSettings);
    for (const ObjectDetectionSettings &detection : m_config.objectDetectionSettings)
        addTreeItem(nullptr, detection.getName(), pageTreeIcon(ItemTypeObjectDetectionSettings, true),
            detection.getId(), ItemTypeObjectDetectionSettings);
    // The TPU setup gets a row as soon as it has groups, even when disabled, while anchor handling
    // gets one only when enabled.
    if (!m_config.tpuSetup.groups.empty())
        addTreeItem(nullptr, m_config.tpuSetup.getName(),
            pageTreeIcon(ItemTypeTpuSetup, m_config.tpuSetup.isEnabled()), m_config.tpuSetup.getId(),
            ItemTypeTpuSetup);
    if (m_config.anchorHandlingSetup.isEnabled())
        addTreeItem(nullptr, m_config.anchorHandlingSetup.getName(),
            pageTreeIcon(ItemTypeAnchorHandlingSetup, true), m_config.anchorHandlingSetup.getId(),
            ItemTypeAnchorHandlingSetup);
    QList<QTreeWidgetItem *> vehicleItems;
    for (const Vehicle &vehicle : m_config.vehicles)
        vehicleItems.append(addTreeItem(nullptr, vehicle.getName(),
            vehicleTypeIcon(static_cast<int>(vehicle.getType())), vehicle.getId(), ItemTypeVehicle));

    // There are two layouts: with devices shown, systems hang below their device, otherwise below
    // their vehicle. In the first layout a system whose device id matches no device gets no row.
    if (!m_config.devices.isEmpty() && (m_flags & EditorDevices)) {
        addTreeItem(nullptr, m_config.clockSettings.getName(),
            configItemIcon(m_config, &m_config.clockSettings), m_config.clockSettings.getId(),
            ItemTypeClockSettings);
        m_devicesItem = addTreeItem(nullptr, QStringLiteral("Devices"),
            pageTreeIcon(ItemTypeDeviceCollection, true), 0, ItemTypeDeviceCollection);
        // The device map is ordered by id.
        for (const auto &entry : m_config.devices.getDevices()) {
            const Devices::Device &device = entry.second;
            auto *item = new QTreeWidgetItem(m_devicesItem);
            item->setText(0, device.getName());
            item->setIcon(0, configItemIcon(m_config, &device));
            for (const Vehicle &vehicle : m_config.vehicles)
                addSystemItems(item, vehicle, device.getId(), true);
            PageEntry page;
            page.id = device.getId();
            page.itemType = ItemTypeDevice;
            page.page = pageForType(ItemTypeDevice);
            // The device's own entry is added after its systems, so page indexes do not follow the
            // rows from top to bottom. If the Devices row has index 6 and the first device has two
            // systems, these get 7 and 8 and the device gets 9.
            page.pageIndex = m_entries.size();
            m_entries.insert(item, page);
        }
    } else {
        for (int i = 0; i < m_config.vehicles.size(); ++i)
            addSystemItems(vehicleItems[i], m_config.vehicles[i], 0, false);
    }
    m_navBar->expandAll();

    // The item selected before is looked up first, then the one that stood above it. If neither is
    // found, no page is loaded and the one in view stays.
    QTreeWidgetItem *target = keep ? treeItemOf(keepType, keepId) : nullptr;
    if (!target && above)
        target = treeItemOf(aboveType, aboveId);
    if (target) {
        // Shown through changePage without storing the stale previous item.
        m_navBar->setCurrentItem(target);
        changePage(target, nullptr);
    }
    updateButtons();
}

// Type and id are both compared because ids repeat across types: a processing record and its
// system share one. The returned row is valid until the next rebuild.
QTreeWidgetItem *widgetSurveyConfig::treeItemOf(int itemType, int id) const
{
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it) {
        if (it->itemType == itemType && it->id == id)
            return it.key();
    }
    return nullptr;
}

// Returns a pointer into m_config, or null for a row without an entry. Do not hold on to it over a
// store, as records may move.
ConfigBase *widgetSurveyConfig::configItemOf(QTreeWidgetItem *item)
{
    if (!item || !m_entries.contains(item))
        return nullptr;
    const PageEntry &entry = m_entries[item];
    return m_config.findItem(entry.itemType, entry.id);
}

void widgetSurveyConfig::refreshTreeIcons()
{
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it) {
        if (it->itemType == ItemTypeEsProcessingSettings) {
            const SystemBase *system = m_config.getSystem(it->id);
            it.key()->setIcon(
                0, pageTreeIcon(ItemTypeEsProcessingSettings, system && system->isEnabled()));
        } else {
            it.key()->setIcon(0, configItemIcon(m_config, m_config.findItem(it->itemType, it->id)));
        }
    }
}

// --- pages --------------------------------------------------------------------------------

widgetBase *widgetSurveyConfig::createPage(int itemType)
{
    // The pages get the same pointer to m_config and have the stack as parent, which owns them. A
    // new item type needs a case here, or its rows are shown with the empty page.
    switch (itemType) {
    case ItemTypeVehicle: {
        auto *page = new widgetVessel(&m_config, m_flags, m_stackedWidget);
        connect(page, &widgetVessel::nameChanged, this, &widgetSurveyConfig::onVehicleNameChanged);
        connect(page, &widgetVessel::typeChanged, this, &widgetSurveyConfig::onVehicleTypeChanged);
        return page;
    }
    case ItemTypeComputationSettings:
        return new widgetComputation(&m_config, m_flags, m_stackedWidget);
    case ItemTypeSvpProfile:
        return new widgetSvp(&m_config, m_flags, m_stackedWidget);
    case ItemTypeGeodeticSettings:
        return new widgetGeodetics(&m_config, m_flags, m_stackedWidget);
    case ItemTypeDeviceCollection:
        return new widgetDevices(&m_config, m_flags, m_stackedWidget);
    case ItemTypeSystemPositioning:
        return new widgetPositioning(&m_config, m_flags, m_stackedWidget);
    case ItemTypeSystemMotion:
        return new widgetMotion(&m_config, m_flags, m_stackedWidget);
    case ItemTypeSystemUsbl:
        return new widgetUsbl(&m_config, m_flags, m_stackedWidget);
    case ItemTypeSystemMultibeam:
        return new widgetMultibeam(&m_config, m_flags, m_stackedWidget);
    case ItemTypeSystemLaser:
        return new widgetLaser(&m_config, m_flags, m_stackedWidget);
    case ItemTypeSystemSbe:
        return new widgetSingleBeam(&m_config, m_flags, m_stackedWidget);
    case ItemTypeClockSettings: {
        auto *page = new widgetClock(&m_config, m_flags, m_stackedWidget);
        connect(page, &widgetClock::clockSyncSystemChanged, this, [this](int mode, int systemId) {
            // The row is looked up when the signal arrives, because a rebuild replaces the rows
            // and a captured pointer would go stale.
            if (QTreeWidgetItem *item = treeItemOf(ItemTypeClockSettings, m_config.clockSettings.getId()))
                item->setIcon(0, clockIcon(m_config, mode, systemId));
        });
        return page;
    }
    case ItemTypeSystemAuxiliary:
        return new widgetAuxiliary(&m_config, m_flags, m_stackedWidget);
    case ItemTypeSystemTime:
        return new widgetTime(&m_config, m_flags, m_stackedWidget);
    case ItemTypeDevice: {
        auto *page = new widgetDevice(&m_config, m_flags, m_stackedWidget);
        connect(page, &widgetDevice::supportedSystemChanged, this,
            &widgetSurveyConfig::onSupportedSystemChanged);
        connect(page, &widgetDevice::deviceDriverChanged, this,
            &widgetSurveyConfig::onDeviceDriverChanged);
        connect(page, &widgetDevice::deviceActiveStateChanged, this,
            &widgetSurveyConfig::onDeviceActiveStateChanged);
        return page;
    }
    case ItemTypeEsProcessingSettings:
        return new widgetEsProcessing(&m_config, m_flags, m_stackedWidget);
    case ItemTypeObjectDetectionSettings:
        return new widgetObjectDetection(&m_config, m_flags, m_stackedWidget);
    case ItemTypeSystemTargets:
        return new widgetTargets(&m_config, m_flags, m_stackedWidget);
    case ItemTypeDredgeSettings:
        return new widgetDredgeSettings(&m_config, m_flags, m_stackedWidget);
    case ItemTypeAnchorHandlingSetup:
        return new widgetAnchorSetup(&m_config, m_flags, m_stackedWidget);
    case ItemTypeTpuSetup:
        return new widgetTpuSetup(&m_config, m_flags, m_stackedWidget);
    default:
        return nullptr;
    }
}

// Returns the one page for a type, creating it on first use. Because items of a type share it, its
// widgets hold the item loaded last. A type without a page returns null and is not remembered, so
// createPage is asked again next time.
widgetBase *widgetSurveyConfig::pageForType(int itemType)
{
    if (widgetBase *page = m_pages.value(itemType))
        return page;
    widgetBase *page = createPage(itemType);
    if (!page)
        return nullptr;
    page->setIOFactory(m_ioFactory.get());
    page->setPositionProvider(m_positionProvider);
    connect(page, &widgetBase::onModified, this, &widgetSurveyConfig::onPageModified);
    m_stackedWidget->addWidget(page);
    m_pages.insert(itemType, page);
    return page;
}

void widgetSurveyConfig::setHeaderIcon(const QIcon &icon)
{
    const int side = m_lbPageHeader->height();
    m_lbPageIcon->setPixmap(icon.pixmap(side, side));
}

void widgetSurveyConfig::changePage(QTreeWidgetItem *current, QTreeWidgetItem *previous)
{
    // Has to come first: two rows of the same type share a page, and loading the new item would
    // overwrite the input of the old one. Going from one single-beam system to another,
    // widgetSingleBeam would replace m_system before it was stored.
    if (previous)
        storePage(previous);
    // If nothing is selected any more, the row just left is loaded again, so its page shows what
    // was stored.
    QTreeWidgetItem *shown = current ? current : previous;
    if (shown && m_entries.contains(shown)) {
        const PageEntry entry = m_entries[shown];
        if (!entry.page) {
            // No page edits this item: show none rather than the last page, whose edits
            // would go nowhere.
            m_stackedWidget->setCurrentWidget(m_emptyPage);
            m_lbPageHeader->setText(shown->text(0));
            m_lbPageIcon->clear();
        }
        if (widgetBase *page = entry.page) {
            if (ConfigBase *item = m_config.findItem(entry.itemType, entry.id))
                page->setItem(item);
            // Icon and title are read after setItem because the page answers from what it has
            // loaded; widgetSingleBeam, for example, returns the text of its name field as title.
            if (page->getItemType() == ItemTypeVehicle)
                setHeaderIcon(vehicleTypeIcon(page->getVehicleType()));
            else
                setHeaderIcon(pageTreeIcon(page->getItemType(), true));
            m_lbPageHeader->setText(page->pageTitle());
            m_stackedWidget->setCurrentWidget(page);
            QPalette palette = m_lbPageHeader->palette();
            palette.setBrush(QPalette::All, QPalette::Window, QBrush(this->palette().color(QPalette::Midlight)));
            m_lbPageHeader->setPalette(palette);
            m_lbPageIcon->setPalette(palette);
            m_frameHeader->setPalette(palette);
        }
    }
    updateButtons();
}

// Writes the page's input into the item behind a row, then brings the row up to date. Does nothing
// if the row has no entry or no page, or if its item is gone from m_config.
void widgetSurveyConfig::storePage(QTreeWidgetItem *treeItem)
{
    if (!treeItem || !m_entries.contains(treeItem))
        return;
    const PageEntry entry = m_entries[treeItem];
    ConfigBase *item = m_config.findItem(entry.itemType, entry.id);
    if (!entry.page || !item)
        return;
    entry.page->storeItem(item);
    // The store may have moved records; look the item up again.
    item = m_config.findItem(entry.itemType, entry.id);
    // Computation and profile rows keep their text, because rebuildTree may compose it from a
    // vehicle name or a number. An empty name also leaves the old text.
    if (item && !item->getName().isEmpty() && entry.itemType != ItemTypeComputationSettings
        && entry.itemType != ItemTypeSvpProfile) {
        treeItem->setText(0, item->getName());
        treeItem->setIcon(0, configItemIcon(m_config, item));
    }
    bool soundings = false;
    if (item && entry.itemType != ItemTypeVehicle) {
        // getSystem is given only the id, and ids repeat across types, so the type is compared too
        // before the item counts as a system.
        if (const SystemBase *system = m_config.getSystem(entry.id);
            system && system->getItemType() == entry.itemType)
            soundings = system->producesSoundings();
    }
    // A system that produces soundings can affect the icons of other rows, such as its processing
    // row, so all are refreshed and not just this one.
    if (soundings)
        refreshTreeIcons();
    m_config.prepareAfterLoad();
}

void widgetSurveyConfig::storeCurrentPage()
{
    storePage(m_navBar->currentItem());
}

// Edits reach m_config as soon as a page reports them, not only when the row is left.
void widgetSurveyConfig::onPageModified()
{
    storeCurrentPage();
}

int widgetSurveyConfig::getCurrentPageIndex()
{
    QTreeWidgetItem *current = m_navBar->currentItem();
    if (!current || !m_entries.contains(current))
        return 0;
    return m_entries[current].pageIndex;
}

// Selecting the row triggers changePage through the tree's signal. An unknown index changes
// nothing, and selecting the row already current emits no signal, so its page is not reloaded.
void widgetSurveyConfig::setCurrentPageIndex(int nIndex)
{
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it) {
        if (it->pageIndex == nIndex) {
            m_navBar->setCurrentItem(it.key());
            return;
        }
    }
}

void widgetSurveyConfig::showItem(int itemType, int id)
{
    if (QTreeWidgetItem *item = treeItemOf(itemType, id))
        setCurrentPageIndex(m_entries[item].pageIndex);
}

// --- state, revert, check -----------------------------------------------------------------

void widgetSurveyConfig::saveState(QSettings &settings, const QString &group)
{
    settings.beginGroup(group);
    settings.setValue(QStringLiteral("LastPage"), getCurrentPageIndex());
    if (auto *dialog = qobject_cast<QDialog *>(parentWidget()))
        settings.setValue(QStringLiteral("Geometry"), dialog->saveGeometry());
    // The search covers all descendants, so named splitters inside pages are saved as well. The
    // main one ends up under Splitter_splitterMain.
    for (QSplitter *splitter : findChildren<QSplitter *>()) {
        if (!splitter->objectName().isEmpty())
            settings.setValue(QStringLiteral("Splitter_") + splitter->objectName(), splitter->saveState());
    }
    settings.endGroup();
}

bool widgetSurveyConfig::restoreState(QSettings &settings, const QString &group)
{
    settings.beginGroup(group);
    // Needs the tree in place, so call setSurveyConfig first: without rows there is no index to
    // select, and splitters inside pages exist only once their pages do.
    setCurrentPageIndex(settings.value(QStringLiteral("LastPage"), 0).toInt());
    bool restored = false;
    auto *dialog = qobject_cast<QDialog *>(parentWidget());
    if (dialog && settings.contains(QStringLiteral("Geometry")))
        restored = dialog->restoreGeometry(settings.value(QStringLiteral("Geometry")).toByteArray());
    for (QSplitter *splitter : findChildren<QSplitter *>()) {
        const QString key = QStringLiteral("Splitter_") + splitter->objectName();
        if (!splitter->objectName().isEmpty() && settings.contains(key))
            splitter->restoreState(settings.value(key).toByteArray());
    }
    settings.endGroup();
    // Tells only whether the dialog geometry was restored; page and splitters do not count, and
    // without a dialog as direct parent it is false.
    return restored;
}

void widgetSurveyConfig::revertConfig()
{
    // Without a reference there is nothing to go back to; copying the empty one in would
    // wipe the edit.
    if (!m_hasReference)
        return;
    if (QMessageBox::question(this, windowTitle(), tr("Revert to original settings from raw data files?"),
            QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // The page in view is not stored, as its input is what is being given up. Signals are blocked
    // below so that the old page cannot be stored into the restored data.
    m_config = m_reference;
    {
        const QSignalBlocker blocker(m_navBar);
        m_navBar->clear();
        m_entries.clear();
    }
    rebuildTree();
    setCurrentPageIndex(0);
    chooseAddVehicleWhenEmpty();
}

bool widgetSurveyConfig::checkValidity(bool bVerbose)
{
    storeCurrentPage();
    m_config.syncComputationSettings();
    m_config.syncDredgeSettings();
    m_config.syncEsProcessingSettings();
    const ConfigCheckResult result = checkConfiguration(m_config, (m_flags & EditorSvp) != 0);
    if (result.code != CheckOk && bVerbose && result.item) {
        for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it) {
            // result.item points into m_config, so the row is found by comparing addresses. That
            // holds only while no records move, and selecting a row can store the old page, so the
            // loop ends right after it.
            if (m_config.findItem(it->itemType, it->id) == result.item) {
                setCurrentPageIndex(it->pageIndex);
                break;
            }
        }
    }
    return confirmConfigCheck(bVerbose, parentWidget(), result);
}

// --- buttons ------------------------------------------------------------------------------

void widgetSurveyConfig::updateButtons()
{
    // Restricted editing hides both buttons. Without the devices flag, Add stays visible but loses
    // the entries listed below, and Remove is hidden.
    const bool restricted = (m_flags & EditorRestricted) != 0;
    const bool devices = !restricted && (m_flags & EditorDevices);
    m_butAdd->setVisible(!restricted);
    m_butAdd->setEnabled(!restricted);
    m_butRemove->setVisible(devices);
    for (int i : { int(ActAddDevice), int(ActAddSystem), int(ActAddAllSystems),
             int(ActAddObjectDetection), int(ActAddTpu) })
        m_actions[i]->setVisible(devices);

    const ConfigBase *item = configItemOf(m_navBar->currentItem());
    const int type = item ? item->getItemType() : 0;
    // Comparing the pointer as well as the id rules out other items with a system's id. A
    // processing record with id 12 finds system 12, but that is a different object, so it does not
    // count as a system.
    const bool isSystem = item && m_config.getSystem(item->getId()) == item;
    // A vehicle can be removed only while there are at least two, so one stays. Geodetic, clock,
    // computation, dredge and processing rows are not removable.
    const bool removable = type == ItemTypeDevice || isSystem
        || (type == ItemTypeVehicle && m_config.vehicles.size() >= 2)
        || type == ItemTypeObjectDetectionSettings || type == ItemTypeTpuSetup
        || type == ItemTypeAnchorHandlingSetup || type == ItemTypeSvpProfile;
    m_butRemove->setEnabled(!restricted && removable);
    m_actions[ActAddDevice]->setEnabled(true);
    // Systems are kept in vehicles, so a selected device is not enough to add one; there must be a
    // vehicle to hold it.
    const bool onDevice = type == ItemTypeDevice && !m_config.vehicles.isEmpty();
    m_actions[ActAddSystem]->setEnabled(onDevice);
    m_actions[ActAddAllSystems]->setEnabled(onDevice);
    // Object detection can be added once some vehicle has a system of kind 4 or 8; with no
    // vehicles it stays disabled.
    bool sounding = false;
    for (const Vehicle &vehicle : m_config.vehicles) {
        for (const SystemBase_Ptr &system : vehicle.getSystems())
            sounding = sounding || system->getKind() == 4 || system->getKind() == 8;
    }
    m_actions[ActAddObjectDetection]->setEnabled(sounding);
}

} // namespace Tvl::SurveyConfigWidgets
