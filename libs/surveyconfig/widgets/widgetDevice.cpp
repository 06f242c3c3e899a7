/*
 * Edits one device of the survey configuration: its name, state, driver, port, slots and decoding
 * options. setItem copies the device into m_device and shows or hides controls by what its driver
 * can do; storeControls brings the controls back into that copy, and storeItem hands the copy out.
 * Changes to systems, driver and active state leave as signals carrying ids, with the
 * configuration only read here. A test window may stay open beside the page and follows it through
 * deviceChanged. Stored values that the controls cannot show exactly are kept until the user picks
 * something else.
 */
#include "surveyconfig/widgets/widgetDevice.h"

#include "acquisition/drivers/DeviceTypeFlags.h"
#include "acquisition/drivers/DriverConfiguration.h"
#include "acquisition/drivers/DriverDiscovery.h"
#include "acquisition/drivers/DriverInterface.h"
#include "acquisition/drivers/DriverPlugin.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/widgets/DiaAddDevice.h"
#include "surveyconfig/widgets/DiaDriverInfo.h"
#include "surveyconfig/widgets/IOFactoryBase.h"
#include "surveyconfig/widgets/IOPropertiesWidget.h"
#include "surveyconfig/widgets/ITestWidget.h"
#include "surveyconfig/widgets/PageIcons.h"
#include "widgets/forms/QWidgetDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace Tvl::SurveyConfigWidgets {

using namespace SurveyConfig;
using namespace SurveyConfig::Devices;
namespace Flags = OrvixShared::DeviceTypeFlags;

namespace {

// Links a slot combo to its system: fillSystemsTable writes the property and onSlotTextChanged
// reads it, so both must use this same key.
const char *const kSystemIdProperty = "SystemID";

// Two bit masks reported by a driver. Both stay 0 when the driver cannot be loaded, so tests
// against single flags then fail.
struct DriverCaps
{
    int capabilities = 0;
    int portTypes = 0;
};

// Loads the plugin only for as long as the query takes; the result is plain numbers that stay
// valid after the plugin object is gone. An unknown driver key is no error here, it simply yields
// a device without abilities.
DriverCaps driverCaps(const QString &driverKey)
{
    DriverCaps caps;
    const OrvixShared::DriverPlugin plugin(driverKey);
    if (plugin.isValid()) {
        caps.capabilities = plugin.driverInterface()->getDeviceType();
        caps.portTypes = plugin.driverInterface()->getSupportedPortTypes();
    }
    return caps;
}

} // namespace

// The driver list is filled before its signal is connected, so building the page cannot raise the
// question about removing systems in onDriverComboChanged.
widgetDevice::widgetDevice(SurveyConfiguration *configuration, int pageFlags, QWidget *parent)
    : widgetBase(configuration, pageFlags, parent)
{
    buildForm();
    fillDriverCombo();
    connect(m_cmbDriver, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &widgetDevice::onDriverComboChanged);
    connect(m_cmbActive, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &widgetDevice::onActiveStateChanged);
    connect(m_btnDriverInfo, &QPushButton::clicked, this, &widgetDevice::showDriverInfo);
    connect(m_btnTestDriver, &QPushButton::clicked, this, &widgetDevice::testDriver);
    connect(m_btnDriverSettings, &QPushButton::clicked, this, &widgetDevice::showDriverSettings);
    connect(m_tableSystems, &QTableWidget::cellChanged, this, &widgetDevice::onCellChanged);
    m_monitor.addWidget(this);
}

widgetDevice::~widgetDevice()
{
    // The test window's destruction would call back into a page half gone.
    if (m_testDialog) {
        // The null signal and null slot match every connection from the dialog to this page, which
        // includes destroyed to onTestDialogDestroy. It has to come before the delete, because the
        // delete is what emits destroyed.
        disconnect(m_testDialog, nullptr, this, nullptr);
        delete m_testDialog.data();
    }
}

void widgetDevice::buildForm()
{
    setObjectName(QStringLiteral("widgetDevice"));
    setWindowIcon(QIcon(QStringLiteral(":/images/multibeam.jpg")));
    auto *layout = new QVBoxLayout(this);

    auto *gbGeneral = new QGroupBox(tr("General"), this);
    gbGeneral->setObjectName(QStringLiteral("gbGeneral"));
    auto *general = new QGridLayout(gbGeneral);
    auto *lbName = new QLabel(tr("Name:"), gbGeneral);
    lbName->setObjectName(QStringLiteral("label_3"));
    m_edtName = new QLineEdit(gbGeneral);
    m_edtName->setObjectName(QStringLiteral("edtName"));
    general->addWidget(lbName, 0, 0);
    general->addWidget(m_edtName, 0, 1, 1, 2);
    m_lbUsed = new QLabel(tr("State:"), gbGeneral);
    m_lbUsed->setObjectName(QStringLiteral("lbUsed"));
    m_cmbActive = new QComboBox(gbGeneral);
    m_cmbActive->setObjectName(QStringLiteral("cmbActive"));
    m_cmbActive->setToolTip(
        tr("Set Device State.\nNote:when NOT ACTIVE the I/O Port is not opened."));
    general->addWidget(m_lbUsed, 1, 0);
    general->addWidget(m_cmbActive, 1, 1, 1, 2);
    auto *lbDriver = new QLabel(tr("Driver:"), gbGeneral);
    lbDriver->setObjectName(QStringLiteral("label_9"));
    m_cmbDriver = new QComboBox(gbGeneral);
    m_cmbDriver->setObjectName(QStringLiteral("cmbDriver"));
    m_cmbDriver->setMaxVisibleItems(25);
    m_btnDriverInfo = new QPushButton(tr("Info..."), gbGeneral);
    m_btnDriverInfo->setObjectName(QStringLiteral("btnDriverInfo"));
    general->addWidget(lbDriver, 2, 0);
    general->addWidget(m_cmbDriver, 2, 1);
    general->addWidget(m_btnDriverInfo, 2, 2);
    general->setColumnStretch(1, 1);
    layout->addWidget(gbGeneral);

    m_gbIOSettings = new QGroupBox(tr("I/O Settings"), this);
    m_gbIOSettings->setObjectName(QStringLiteral("gbIOSettings"));
    auto *io = new QVBoxLayout(m_gbIOSettings);
    io->setContentsMargins(5, 13, 5, 13);
    m_ioSettings = new IOPropertiesWidget(m_gbIOSettings);
    m_ioSettings->setObjectName(QStringLiteral("widgetIOSettings"));
    io->addWidget(m_ioSettings);
    layout->addWidget(m_gbIOSettings);

    m_gbDriverDecoding = new QGroupBox(tr("Driver Decoding"), this);
    m_gbDriverDecoding->setObjectName(QStringLiteral("gbDriverDecoding"));
    auto *decoding = new QVBoxLayout(m_gbDriverDecoding);
    m_tableSystems = new QTableWidget(m_gbDriverDecoding);
    m_tableSystems->setObjectName(QStringLiteral("tableSystems"));
    m_tableSystems->setAlternatingRowColors(true);
    m_tableSystems->setSelectionMode(QAbstractItemView::NoSelection);
    m_tableSystems->setMinimumHeight(10);
    decoding->addWidget(m_tableSystems);
    // The stretch factor of 1 gives spare height to the systems table; the other rows of the page
    // have none.
    layout->addWidget(m_gbDriverDecoding, 1);

    auto *buttons = new QHBoxLayout;
    m_btnDriverSettings = new QPushButton(tr("Advanced Settings..."), this);
    m_btnDriverSettings->setObjectName(QStringLiteral("btnDriverSettings"));
    m_btnTestDriver = new QPushButton(tr("Test Driver..."), this);
    m_btnTestDriver->setObjectName(QStringLiteral("btnTestDriver"));
    buttons->addWidget(m_btnDriverSettings);
    buttons->addWidget(m_btnTestDriver);
    buttons->addStretch();
    layout->addLayout(buttons);

    m_gbOptions = new QGroupBox(tr("Options"), this);
    m_gbOptions->setObjectName(QStringLiteral("gbOptions"));
    auto *options = new QGridLayout(m_gbOptions);
    // Both radio buttons share the group box as parent, which makes them exclusive: checking one
    // clears the other. setItem and storeControls rely on this and look at one button only or
    // check just one.
    m_rbTimeDecoded = new QRadioButton(tr("Use Decoded Time"), m_gbOptions);
    m_rbTimeDecoded->setObjectName(QStringLiteral("rbTimeDecoded"));
    m_rbTimeDecoded->setToolTip(tr("Select this option to use the time from the message."));
    m_rbTimeArrival = new QRadioButton(tr("Use Arrival Time"), m_gbOptions);
    m_rbTimeArrival->setObjectName(QStringLiteral("rbTimeArrival"));
    m_rbTimeArrival->setToolTip(tr("Select this option to use the arrival time of the message."));
    m_cbChecksum = new QCheckBox(tr("Use Checksum"), m_gbOptions);
    m_cbChecksum->setObjectName(QStringLiteral("cbChecksum"));
    m_cbChecksum->setToolTip(tr("Select option to discard data when checksum fails. "));
    m_cbRecordRaw = new QCheckBox(tr("Record ALL Raw Data"), m_gbOptions);
    m_cbRecordRaw->setObjectName(QStringLiteral("cbRecordRaw"));
    m_cbRecordRaw->setToolTip(tr("Check to record all incoming packets on the Device I/O Port."));
    options->addWidget(m_rbTimeDecoded, 0, 0);
    options->addWidget(m_rbTimeArrival, 1, 0);
    options->addWidget(m_cbChecksum, 0, 1);
    options->addWidget(m_cbRecordRaw, 1, 1);
    layout->addWidget(m_gbOptions);

    setTabOrder(m_edtName, m_cmbDriver);
    setTabOrder(m_cmbDriver, m_btnDriverInfo);
    setTabOrder(m_btnDriverInfo, m_tableSystems);
    setTabOrder(m_tableSystems, m_btnDriverSettings);
    setTabOrder(m_btnDriverSettings, m_btnTestDriver);
    setTabOrder(m_btnTestDriver, m_rbTimeDecoded);
    setTabOrder(m_rbTimeDecoded, m_rbTimeArrival);
    setTabOrder(m_rbTimeArrival, m_cbChecksum);
    setTabOrder(m_cbChecksum, m_cbRecordRaw);
}

// The file name kept as item data is the key that ties an entry to a device: selectDriverOfDevice
// searches for it and storeControls writes it back. The display text is never used for matching.
void widgetDevice::fillDriverCombo()
{
    m_drivers = OrvixShared::driverDescriptions();
    DiaAddDevice::sortDrivers(m_drivers);
    // Adding the first entry to an empty combo makes it current and emits currentIndexChanged,
    // although nobody has chosen a driver.
    const QSignalBlocker blocker(m_cmbDriver);
    for (const OrvixShared::DriverDescription &driver : m_drivers)
        m_cmbDriver->addItem(systemKindIcon(driver.systemKind), driver.displayName, driver.fileName);
}

QString widgetDevice::pageTitle()
{
    return tr("Device") + QStringLiteral(" - ") + m_device.getName();
}

// Call this before setItem: the test button is enabled there according to whether a factory is
// present, and setting one later does not enable it by itself.
void widgetDevice::setIOFactory(IOFactoryBase *factory)
{
    m_factory = factory;
    if (!m_factory)
        return;
    m_ioSettings->setUDPAdaptors(m_factory->getUDPAdaptors(true, true));
    m_ioSettings->setAvailableSerialPorts(m_factory->getAvailableSerialPorts());
}

// Compares without regard to case and stops at the first match. With no match the index becomes
// -1, an empty selection, which storeControls takes as a reason to leave the stored driver name
// alone.
void widgetDevice::selectDriverOfDevice()
{
    // onDriverComboChanged calls this to undo a refused change; without the blocker, setting the
    // old index would enter that slot again and repeat the question.
    const QSignalBlocker blocker(m_cmbDriver);
    int found = -1;
    for (int i = 0; i < m_cmbDriver->count() && found < 0; ++i) {
        if (m_cmbDriver->itemData(i).toString().compare(m_device.getDllName(), Qt::CaseInsensitive) == 0)
            found = i;
    }
    m_cmbDriver->setCurrentIndex(found);
}

// Loads a copy, so edits do not reach the item until storeItem. A null item or one of another type
// leaves the page as it was.
void widgetDevice::setItem(ConfigBase *item)
{
    auto *device = dynamic_cast<Device *>(item);
    if (!device)
        return;
    m_device = *device;
    // Filling the controls is not a user edit. The monitor stays suspended until the last control
    // is set, so that half loaded controls are not stored over m_device.
    m_monitor.setSuspended(true);
    m_edtName->setText(m_device.getName());
    fillActiveCombo(m_lbUsed, m_cmbActive, m_device.getState());
    selectDriverOfDevice();

    const DriverCaps caps = driverCaps(m_device.getDllName());
    m_capabilities = caps.capabilities;
    // Must follow the copy into m_device, since the device's own id is used to leave it out of the
    // list.
    const QList<QPair<QString, int>> candidates = snoopCandidates();
    m_ioSettings->setAvailableDevicesForSnooping(candidates);
    const int offered = Flags::offeredConnectionTypes(caps.portTypes, caps.capabilities);
    // Listening in on another device's port needs both a driver that decodes port data and at
    // least one device to listen to.
    const bool snooping = (caps.capabilities & Flags::DecodesPortData) && !candidates.isEmpty();
    m_ioSettings->setIOProperties(m_device.getPortProperties(), offered & ConnectionUdpClient,
        offered & ConnectionSerial, offered & ConnectionTcpClient, offered & ConnectionTcpServer,
        snooping, offered & ConnectionPseudo);
    // Remembered for storeControls, which must not read a port back from an editor that was
    // hidden.
    m_portOffered = offered != 0 || snooping;
    m_gbIOSettings->setVisible(m_portOffered);
    m_ioSettings->setVisible(m_portOffered);

    m_optionsOffered = caps.capabilities & (Flags::DecodesPortData | Flags::UsesPseudoPort);
    for (QGroupBox *group : { m_gbDriverDecoding, m_gbOptions }) {
        group->setEnabled(m_optionsOffered);
        group->setVisible(m_optionsOffered);
    }
    fillSystemsTable();
    m_btnDriverSettings->setEnabled(caps.capabilities & Flags::AdvancedSettings);
    const sDriverSettings &settings = m_device.getDriverSettings();
    m_checksumOffered = caps.capabilities & Flags::UsesChecksum;
    m_cbChecksum->setVisible(m_checksumOffered);
    // Only 2 shows as ticked; 0 and 1 both show as unticked. storeControls therefore compares the
    // box with this shown state and not with the number.
    m_cbChecksum->setChecked(m_checksumOffered && settings.useCheckSum == 2);
    m_cbRecordRaw->setChecked(settings.recordAllRawData);
    if (settings.timeTagMethod == 1)
        m_rbTimeArrival->setChecked(true);
    else
        m_rbTimeDecoded->setChecked(true);
    // Testing needs a driver that decodes port data from a real port, a page that is not in online
    // mode, and a factory to build the test window.
    m_btnTestDriver->setEnabled(!(m_pageFlags & EditorOnline)
        && (caps.capabilities & Flags::DecodesPortData)
        && !(caps.capabilities & (Flags::UsesPseudoPort | Flags::NoTestDriver)) && m_factory);
    m_monitor.setSuspended(false);
}

// Rebuilds the table from the configuration, one row per system. Column 0 holds the name with the
// system id in UserRole; column 1 holds either an editable combo or a fixed N/A.
void widgetDevice::fillSystemsTable()
{
    // Inserting items emits cellChanged, which would reach onCellChanged and report each loaded
    // row as a change by the user.
    const QSignalBlocker blocker(m_tableSystems);
    m_tableSystems->clear();
    m_tableSystems->setRowCount(0);
    m_tableSystems->setColumnCount(2);
    // Labels apply to existing columns, so the column count is set first; clear() has removed the
    // earlier labels.
    m_tableSystems->setHorizontalHeaderLabels({ tr("System:"), tr("Slot ID:") });
    m_tableSystems->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_tableSystems->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    for (const SystemBase_Ptr &system : deviceSystems()) {
        const int row = m_tableSystems->rowCount();
        m_tableSystems->insertRow(row);
        auto *name = new QTableWidgetItem(systemKindIcon(system->getKind()), system->getName());
        name->setData(Qt::UserRole, system->getId());
        m_tableSystems->setItem(row, 0, name);
        QList<qint32> ids;
        QStringList names;
        const int mode = OrvixShared::systemChannels(ids, names, system->getId(), *m_configuration);
        // A system without selectable channels gets no combo, so onCellChanged finds none in this
        // row and reports slot 0 for it.
        if (mode == 0) {
            auto *none = new QTableWidgetItem(tr("N/A"));
            none->setFlags(name->flags() & ~Qt::ItemIsEditable);
            m_tableSystems->setItem(row, 1, none);
            continue;
        }
        auto *combo = new QComboBox(m_tableSystems);
        combo->setEditable(true);
        // Typed text is only read as a slot; it must not become a new entry, which would have no
        // id as data.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setProperty(kSystemIdProperty, system->getId());
        // An unnamed channel goes by its id: an empty entry would make a cleared text
        // pick it.
        for (int i = 0; i < ids.size(); ++i) {
            const QString text = i < names.size() ? names.at(i) : QString();
            combo->addItem(text.isEmpty() ? QString::number(ids.at(i)) : text, ids.at(i));
        }
        // A stored slot that no channel offers appears as its number. With ids 1 and 2 and slot 7
        // stored, the field shows "7", which slotOfText turns back into 7 as long as no channel
        // bears that name.
        const int index = combo->findData(system->getSlotId());
        if (index >= 0)
            combo->setCurrentIndex(index);
        else
            combo->setEditText(QString::number(system->getSlotId()));
        // Connected after the initial text is set, so showing the stored slot does not count as a
        // change.
        connect(combo, &QComboBox::editTextChanged, this, &widgetDevice::onSlotTextChanged);
        m_tableSystems->setCellWidget(row, 1, combo);
    }
}

// Reads the configuration anew on each call, so the test window gets the systems as they are now
// and not as they were when the page was loaded.
SystemCollection widgetDevice::deviceSystems() const
{
    SystemCollection systems;
    for (const SystemBase_Ptr &system : m_configuration->getSystemsByDevice(m_device.getId()))
        systems.append(system);
    return systems;
}

QList<QPair<QString, int>> widgetDevice::snoopCandidates() const
{
    QList<QPair<QString, int>> candidates;
    for (const auto &entry : m_configuration->devices.getDevices()) {
        const Device &other = entry.second;
        // A device that itself listens in on another is no source, which rules out chains. These
        // cheap checks come before driverCaps, which has to load a plugin.
        if (other.getId() == m_device.getId() || other.getPortProperties().isSnoop())
            continue;
        if (!(driverCaps(other.getDllName()).capabilities & Flags::DecodesPortData))
            continue;
        // An inactive device is still offered, but marked as such in place of its port
        // description.
        const QString text = other.isEnabled()
            ? other.getName() + QStringLiteral(" (") + other.getPortProperties().toDisplayString()
                + QLatin1Char(')')
            : other.getName() + tr(" [NOT ACTIVE]");
        candidates.append({ text, other.getId() });
    }
    return candidates;
}

// For a snooping port the primary port number is the id of the device listened to. An ordinary
// port or an id that no longer exists yields a default Device, so callers always have a value to
// pass on.
Device widgetDevice::snoopSource() const
{
    const sPortProperties &port = m_device.getPortProperties();
    if (port.isSnoop()) {
        if (const Device *source = m_configuration->devices.getDevice(port.primaryPortNumber()))
            return *source;
    }
    return Device();
}

// Brings m_device up to date with the controls; it emits nothing and leaves the configuration
// untouched. An empty name is replaced by the word for device and the id, for example "Device12"
// for id 12 in English.
void widgetDevice::storeControls()
{
    const QString name = m_edtName->text();
    m_device.setName(name.isEmpty() ? tr("Device") + QString::number(m_device.getId()) : name);
    storeActiveCombo(&m_device, m_cmbActive);
    // A driver the list does not hold (not installed here) stays named.
    if (m_cmbDriver->currentIndex() >= 0)
        m_device.setDllName(m_cmbDriver->currentData().toString());
    // A port editor that was not offered (no driver, no type) leaves the record as stored.
    if (m_portOffered) {
        sPortProperties port = m_ioSettings->ioProperties();
        // The port record is tied to its device by id, whatever id the editor returned.
        port.portId = m_device.getId();
        m_device.setPortProperties(port);
    }
    // Starts from the stored settings so that fields without a control on this page survive.
    sDriverSettings settings = m_device.getDriverSettings();
    // Only a changed box replaces a stored value (0 "no checksum" included).
    if (m_checksumOffered && m_cbChecksum->isChecked() != (settings.useCheckSum == 2))
        settings.useCheckSum = m_cbChecksum->isChecked() ? 2 : 1;
    if (m_optionsOffered) {
        settings.recordAllRawData = m_cbRecordRaw->isChecked();
        // Only a choice made here replaces a stored method (0 "not used" included).
        const int shown = settings.timeTagMethod == 1 ? 1 : 2;
        const int chosen = m_rbTimeArrival->isChecked() ? 1 : 2;
        if (chosen != shown)
            settings.timeTagMethod = chosen;
    }
    m_device.setDriverSettings(settings);
}

// The whole device is assigned, including fields that have no control here, which keep the values
// they had in m_device.
void widgetDevice::storeItem(ConfigBase *item)
{
    auto *device = dynamic_cast<Device *>(item);
    if (!device)
        return;
    storeControls();
    *device = m_device;
}

void widgetDevice::emitDeviceChanged()
{
    emit deviceChanged(m_device, snoopSource(), deviceSystems());
}

// Stores first, because the signal carries m_device and an open test window would otherwise be set
// up with the values from before the edit.
void widgetDevice::onWidgetChanged(QWidget *)
{
    storeControls();
    emitDeviceChanged();
}

// Asks only if there are systems to lose. Here the new driver is only announced by signal, and
// choosing the one already stored announces nothing.
void widgetDevice::onDriverComboChanged()
{
    if (m_tableSystems->rowCount() > 0
        && QMessageBox::question(parentWidget(), QString(),
               tr("Changing the driver will remove all the currently defined systems, do you "
                  "want to continue?"),
               QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes) {
        selectDriverOfDevice();
        return;
    }
    const QString driver = m_cmbDriver->currentData().toString();
    if (driver != m_device.getDllName())
        emit deviceDriverChanged(m_device.getId(), driver);
}

void widgetDevice::onActiveStateChanged()
{
    emit deviceActiveStateChanged(m_device.getId(), m_cmbActive->currentData().toInt());
}

// A channel name wins over a number: if a channel named "3" has id 5, the text "3" gives 5, while
// "4" without such an entry gives 4. Text that is neither, empty text and numbers too large for an
// int give 0. The text is searched because the combo's current index need not follow what is being
// typed.
int widgetDevice::slotOfText(QComboBox *combo, const QString &text)
{
    const int entry = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (entry >= 0)
        return combo->itemData(entry).toInt();
    bool ok = false;
    const int slot = text.toInt(&ok);
    return ok ? slot : 0;
}

// Handles edits of the system name. The id comes from the changed cell itself; N/A cells carry
// none, so they read as 0 and go on only if a system with that id exists.
void widgetDevice::onCellChanged(int row, int col)
{
    QTableWidgetItem *cell = m_tableSystems->item(row, col);
    if (!cell)
        return;
    const int systemId = cell->data(Qt::UserRole).toInt();
    if (!m_configuration->getSystem(systemId))
        return;
    int slot = 0;
    if (auto *combo = qobject_cast<QComboBox *>(m_tableSystems->cellWidget(row, 1)))
        slot = slotOfText(combo, combo->currentText());
    QTableWidgetItem *nameCell = m_tableSystems->item(row, 0);
    emit supportedSystemChanged(
        m_device.getId(), systemId, slot, nameCell ? nameCell->text() : QString());
}

// Runs at each keystroke, so typing "12" over slot 3 reports 1 and then 12. The combo is found
// through sender(), so this works only as a slot called by a signal, not as a plain call.
void widgetDevice::onSlotTextChanged(const QString &text)
{
    auto *combo = qobject_cast<QComboBox *>(sender());
    if (!combo)
        return;
    const SystemBase *system = m_configuration->getSystem(combo->property(kSystemIdProperty).toInt());
    if (!system)
        return;
    const int slot = slotOfText(combo, text);
    if (slot == system->getSlotId())
        return;
    // The name is passed unchanged from the configuration, because the signal always carries both
    // slot and name.
    emit supportedSystemChanged(m_device.getId(), system->getId(), slot, system->getName());
}

void widgetDevice::showDriverInfo()
{
    DiaDriverInfo dialog(m_cmbDriver->currentData().toString(), this);
    dialog.exec();
}

// Edits a copy of the driver settings, so Cancel leaves m_device as it was. The plugin object and
// the copy are declared before the dialog and thus outlive it and the setup widget, which comes
// from the plugin.
void widgetDevice::showDriverSettings()
{
    const OrvixShared::DriverPlugin plugin(m_device.getDllName());
    if (!plugin.isValid())
        return;
    sDriverSettings settings = m_device.getDriverSettings();
    OrvixShared::ISetupWidget *setup
        = plugin.driverInterface()->createSetupWidget(m_device.getId(), &settings, *m_configuration);
    // The setup interface is not itself known to be a widget, hence the cast at run time. If it
    // fails, no dialog takes ownership and the object is deleted here; deleting null does nothing.
    auto *widget = dynamic_cast<QWidget *>(setup);
    if (!widget) {
        delete setup;
        return;
    }
    // The dialog owns the widget from here on.
    Widgets::QWidgetDialog dialog(tr("Advanced Driver Settings"), widget, this,
        Widgets::QWidgetDialog::Ok | Widgets::QWidgetDialog::Cancel);
    connect(&dialog, &Widgets::QWidgetDialog::onAccept, this,
        [setup](bool *bContinue) { setup->validate(*bContinue); });
    if (widget->windowIcon().availableSizes().isEmpty()) {
        const QIcon icon = plugin.driverInterface()->getIcon();
        dialog.setWindowIcon(icon.isNull() ? QIcon(QStringLiteral(":/images/vessel_front.png")) : icon);
    }
    // The driver name is part of the key, so the geometry is kept separately for each driver.
    dialog.setGeometryKey(QStringLiteral("SurveyConfig_Advanced_Dialog/geometry/") + m_device.getDllName());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The setup widget is still alive here, since the dialog that owns it is a local object that
    // lasts until the method returns.
    setup->store(&settings);
    m_device.setDriverSettings(settings);
    emitDeviceChanged();
}

// Keeps at most one test window. The controls are stored first so that the test runs with what the
// page shows; a further click sets up the open window again and brings it to the front.
void widgetDevice::testDriver()
{
    if (!m_factory)
        return;
    storeControls();
    if (m_testDialog) {
        m_testWidget->setupTest(m_device, snoopSource(), deviceSystems());
        m_testDialog->show();
        m_testDialog->activateWindow();
        m_testDialog->raise();
        m_testDialog->setFocus();
        return;
    }
    ITestWidget *widget = m_factory->createTestWidget(nullptr);
    if (!widget)
        return;
    auto *dialog = new Widgets::QWidgetDialog(
        QStringLiteral("Test Driver"), widget, this, Widgets::QWidgetDialog::Close);
    // Closing the window deletes it, and destroyed then resets the pointers, so the next click
    // builds a new one.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QObject::destroyed, this, &widgetDevice::onTestDialogDestroy);
    m_testDialog = dialog;
    m_testWidget = widget;
    // The first setup is a direct call; later edits arrive through the connection below, which Qt
    // removes when the test widget is destroyed.
    widget->setupTest(m_device, snoopSource(), deviceSystems());
    connect(this, &widgetDevice::deviceChanged, widget, &ITestWidget::setupTest);
    dialog->setGeometryKey(QStringLiteral("TestDriverDialog"));
    dialog->show();
}

// Both pointers are cleared together, because testDriver checks only the dialog before it uses the
// test widget.
void widgetDevice::onTestDialogDestroy()
{
    m_testDialog = nullptr;
    m_testWidget = nullptr;
}

} // namespace Tvl::SurveyConfigWidgets
