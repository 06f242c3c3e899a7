/*
 * Dialog that picks a driver, a device name and the systems to create with the device. Choosing a
 * driver loads its plugin, which supplies the suggested name, the description and the list of
 * systems; the caller reads the result through the getters. The driver's file name is the key
 * throughout: it is the combo box data, the plugin to load, the argument for the system preview
 * and the remembered setting. Signals are connected before the remembered state is restored,
 * because restoring relies on them to load the driver. Both ways of closing store the state for
 * the next use.
 */
#include "surveyconfig/widgets/DiaAddDevice.h"

#include "acquisition/drivers/DriverConfiguration.h"
#include "acquisition/drivers/DriverDiscovery.h"
#include "acquisition/drivers/DriverInterface.h"
#include "acquisition/drivers/DriverPlugin.h"
#include "surveyconfig/widgets/PageIcons.h"
#include "util/widgets/AppStartup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace Tvl::SurveyConfigWidgets {

using namespace OrvixShared;

namespace {

const char *const kGroup = "SurveyConfigDialog/DiaAddDevice/";

// Puts a setting name under this dialog's own group, so "geometry" becomes
// "SurveyConfigDialog/DiaAddDevice/geometry" and cannot collide with another dialog's key in the
// same file.
QString key(const char *name)
{
    return QLatin1String(kGroup) + QLatin1String(name);
}

std::shared_ptr<QSettings> settingsStore()
{
    return AppUtil::settingsFile(QStringLiteral("TarvelinGlobal.ini"));
}

} // namespace

DiaAddDevice::DiaAddDevice(QWidget *parent)
    : QDialog(parent)
{
    buildForm();
    connect(m_cmbDriver, qOverload<int>(&QComboBox::currentIndexChanged), this, &DiaAddDevice::onDriverChanged);
    // textEdited fires for typing but not for setText(), so a name filled in from a driver does
    // not count as the user's own. Once the user has typed, changing the driver leaves the name
    // alone.
    connect(m_edtName, &QLineEdit::textEdited, this, [this] { m_nameEdited = true; });
    // clicked is not emitted by setChecked(), which is why code that sets this box calls
    // updateEnabling() itself.
    connect(m_cbAddSystems, &QCheckBox::clicked, this, &DiaAddDevice::updateEnabling);
    connect(m_btnSelectAll, &QPushButton::clicked, this, [this] { setAllChecked(true); });
    connect(m_btnSelectNone, &QPushButton::clicked, this, [this] { setAllChecked(false); });
    m_drivers = driverDescriptions();
    sortDrivers(m_drivers);
    fillDriverComboBox();
    m_edtName->selectAll();
    m_edtName->setFocus();
    updateEnabling();
    // Comes after the combo box is filled, since the remembered driver is looked up among its
    // items.
    restoreSettings();
}

DiaAddDevice::~DiaAddDevice() = default;

void DiaAddDevice::buildForm()
{
    setObjectName(QStringLiteral("DiaAddDevice"));
    setWindowTitle(tr("Add Device"));
    setWindowIcon(QIcon(QStringLiteral(":/images/NewDevice.png")));
    setSizeGripEnabled(true);
    auto *layout = new QVBoxLayout(this);
    auto *intro = new QLabel(tr("Add a Device to the configuration. Select a device driver and default systems "
                                "for this device. I/O Parameters can be filled in later."),
        this);
    intro->setObjectName(QStringLiteral("lbIntro"));
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto *group = new QGroupBox(tr("New Device"), this);
    group->setObjectName(QStringLiteral("gbNewDevice"));
    auto *groupLayout = new QVBoxLayout(group);
    auto *grid = new QGridLayout;
    auto *lbName = new QLabel(tr("Name:"), group);
    lbName->setObjectName(QStringLiteral("label"));
    // This text stays only until a driver loads and supplies its own name.
    m_edtName = new QLineEdit(tr("<new device>"), group);
    m_edtName->setObjectName(QStringLiteral("edtName"));
    auto *lbType = new QLabel(tr("Driver:"), group);
    lbType->setObjectName(QStringLiteral("lbType"));
    m_cmbDriver = new QComboBox(group);
    m_cmbDriver->setObjectName(QStringLiteral("cmbDriver"));
    m_cmbDriver->setMaxVisibleItems(25);
    grid->addWidget(lbName, 0, 0);
    grid->addWidget(m_edtName, 0, 1);
    grid->addWidget(lbType, 1, 0);
    grid->addWidget(m_cmbDriver, 1, 1);
    groupLayout->addLayout(grid);

    m_splitter = new QSplitter(Qt::Vertical, group);
    m_splitter->setObjectName(QStringLiteral("splitter"));
    auto *upper = new QWidget(m_splitter);
    auto *upperLayout = new QHBoxLayout(upper);
    upperLayout->setContentsMargins(0, 0, 0, 0);
    m_lbDriverInfo = new QLabel(tr("Driver Information: "), upper);
    m_lbDriverInfo->setObjectName(QStringLiteral("lbDriverInfo"));
    m_lbDriverInfo->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_teInfo = new QTextEdit(upper);
    m_teInfo->setObjectName(QStringLiteral("teInfo"));
    m_teInfo->setReadOnly(true);
    m_teInfo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    upperLayout->addWidget(m_lbDriverInfo);
    upperLayout->addWidget(m_teInfo);
    auto *lower = new QWidget(m_splitter);
    auto *lowerLayout = new QGridLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    m_cbAddSystems = new QCheckBox(tr("Add Systems:"), lower);
    m_cbAddSystems->setObjectName(QStringLiteral("cbAddSystems"));
    m_listSystems = new QListWidget(lower);
    m_listSystems->setObjectName(QStringLiteral("listSystems"));
    m_btnSelectAll = new QPushButton(tr("Select All"), lower);
    m_btnSelectAll->setObjectName(QStringLiteral("btnSelectAll"));
    m_btnSelectNone = new QPushButton(tr("Select None"), lower);
    m_btnSelectNone->setObjectName(QStringLiteral("btnSelectNone"));
    auto *buttonColumn = new QHBoxLayout;
    buttonColumn->addWidget(m_btnSelectAll);
    buttonColumn->addWidget(m_btnSelectNone);
    buttonColumn->addStretch(1);
    lowerLayout->addWidget(m_cbAddSystems, 0, 0, Qt::AlignTop);
    lowerLayout->addWidget(m_listSystems, 0, 1);
    lowerLayout->addLayout(buttonColumn, 1, 1);
    m_splitter->addWidget(upper);
    m_splitter->addWidget(lower);
    // Extra height is shared one to two, with the larger part going to the systems list. A stored
    // splitter position overrides this in restoreSettings().
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 2);
    m_splitter->setChildrenCollapsible(false);
    // Both halves line up on the wider caption.
    const int captionWidth = m_lbDriverInfo->fontMetrics().horizontalAdvance(m_lbDriverInfo->text());
    m_lbDriverInfo->setMinimumWidth(captionWidth);
    m_cbAddSystems->setMinimumWidth(captionWidth);
    groupLayout->addWidget(m_splitter, 1);
    layout->addWidget(group, 1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    connect(buttons, &QDialogButtonBox::accepted, this, &DiaAddDevice::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DiaAddDevice::reject);
    layout->addWidget(buttons);
    setTabOrder(m_edtName, m_cmbDriver);
    setTabOrder(m_cmbDriver, m_teInfo);
    setTabOrder(m_teInfo, m_cbAddSystems);
    setTabOrder(m_cbAddSystems, m_listSystems);
}

// Orders by system kind, then by name without regard to case, and moves the drivers of kind 0 to
// the end. Sorted kinds 0, 0, 1, 3 become 1, 3, 0, 0. The sort is stable, so drivers equal in both
// keep their incoming order.
void DiaAddDevice::sortDrivers(QList<DriverDescription> &drivers)
{
    std::stable_sort(drivers.begin(), drivers.end(), [](const DriverDescription &a, const DriverDescription &b) {
        if (a.systemKind != b.systemKind)
            return a.systemKind < b.systemKind;
        return a.displayName.toUpper() < b.displayName.toUpper();
    });
    // If every driver has kind 0, or there are none, this is end() and the rotation changes
    // nothing.
    const auto firstKind = std::find_if(
        drivers.begin(), drivers.end(), [](const DriverDescription &d) { return d.systemKind != 0; });
    std::rotate(drivers.begin(), firstKind, drivers.end());
}

void DiaAddDevice::fillDriverComboBox()
{
    {
        // Filling an empty box can change its current row, which would load a driver halfway
        // through. The signal is held back and onDriverChanged() runs once when all items are in.
        const QSignalBlocker blocker(m_cmbDriver);
        m_cmbDriver->clear();
        for (int i = 0; i < m_drivers.size(); ++i) {
            const DriverDescription &driver = m_drivers.at(i);
            m_cmbDriver->addItem(systemKindIcon(driver.systemKind), driver.displayName, driver.fileName);
            // Needs the list grouped by kind, as sortDrivers() leaves it. Separators take up rows:
            // for kinds 1, 1, 3 the third driver sits in row 3, not 2. A row is therefore no index
            // into m_drivers, and drivers are identified by item data instead.
            if (i + 1 < m_drivers.size() && m_drivers.at(i + 1).systemKind != driver.systemKind)
                m_cmbDriver->insertSeparator(m_cmbDriver->count());
        }
    }
    onDriverChanged();
}

// Brings the information text, suggested name and systems list in line with the current driver.
// Runs on each change of the combo box and once by hand after filling.
void DiaAddDevice::onDriverChanged()
{
    m_teInfo->clear();
    const QString fileName = getDriverDll();
    if (fileName.isEmpty())
        return;
    // The interface is obtained from this local plugin object, so keep its use within this
    // function.
    const DriverPlugin plugin(fileName);
    const DriverInterface *driver = plugin.driverInterface();
    if (!driver) {
        // A driver that does not load offers no systems: leave none of the previous ones behind.
        const QSignalBlocker blocker(m_listSystems);
        m_listSystems->clear();
        m_cbAddSystems->setChecked(false);
        updateEnabling();
        return;
    }
    if (!m_nameEdited)
        m_edtName->setText(driver->getName());
    // Both values go in through one arg() call, so a percent sign in the file name is not taken
    // for a placeholder. Escaping keeps them from being read as markup.
    m_teInfo->append(QStringLiteral("<b>%1%2</b>").arg(tr("Driver:").toHtmlEscaped(), fileName.toHtmlEscaped()));
    m_teInfo->append(driver->getDescription().toHtmlEscaped());
    fillSystems(fileName);
}

// Replaces the list with the systems the driver offers, all ticked; ticks made for a previous
// driver are not carried over.
void DiaAddDevice::fillSystems(const QString &driverKey)
{
    const QList<DriverSystemPreview> systems = previewDriverSystems(driverKey);
    {
        const QSignalBlocker blocker(m_listSystems);
        m_listSystems->clear();
        for (const DriverSystemPreview &system : systems) {
            // Giving the list as parent both appends the item and hands over its ownership.
            auto *item = new QListWidgetItem(systemKindIcon(system.systemKind), system.name, m_listSystems);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Checked);
            // getSelectedSystems() reads the kind and slot back from these two roles, so change
            // them together.
            item->setData(Qt::UserRole, system.systemKind);
            item->setData(Qt::UserRole + 1, system.slotId);
        }
    }
    // With nothing to add the tick is removed, and a later driver that has systems does not bring
    // it back.
    if (m_cbAddSystems->isChecked() && m_listSystems->count() == 0)
        m_cbAddSystems->setChecked(false);
    updateEnabling();
}

void DiaAddDevice::updateEnabling()
{
    // Must come first, because the next line reads the enabled state set here. A ticked box with
    // an empty list thus still leaves the list and its buttons disabled.
    m_cbAddSystems->setEnabled(m_listSystems->count() > 0);
    const bool systems = m_cbAddSystems->isChecked() && m_cbAddSystems->isEnabled();
    m_listSystems->setEnabled(systems);
    m_btnSelectAll->setEnabled(systems);
    m_btnSelectNone->setEnabled(systems);
}

void DiaAddDevice::setAllChecked(bool checked)
{
    for (int i = 0; i < m_listSystems->count(); ++i)
        m_listSystems->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

QString DiaAddDevice::getDriverDll() const
{
    return m_cmbDriver->count() > 0 ? m_cmbDriver->currentData().toString() : QString();
}

QString DiaAddDevice::getDeviceName() const
{
    return m_edtName->text();
}

// Without the main tick the result is empty, even though the disabled list keeps its own ticks.
QList<DriverSystemPreview> DiaAddDevice::getSelectedSystems() const
{
    QList<DriverSystemPreview> chosen;
    if (!m_cbAddSystems->isChecked())
        return chosen;
    for (int i = 0; i < m_listSystems->count(); ++i) {
        const QListWidgetItem *item = m_listSystems->item(i);
        if (item->checkState() == Qt::Checked)
            chosen.append({ item->text(), item->data(Qt::UserRole).toInt(), item->data(Qt::UserRole + 1).toInt() });
    }
    return chosen;
}

void DiaAddDevice::restoreSettings()
{
    const std::shared_ptr<QSettings> settings = settingsStore();
    // An empty value covers both a first run and a session that ended with no driver to choose.
    QString last = settings->value(key("LastSelectedDriverDll")).toString();
    if (last.isEmpty())
        last = QStringLiteral("OrvixDrv_NMEA.dll");
    const int index = m_cmbDriver->findData(last, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // Moving to another row triggers onDriverChanged(), which loads that driver and its systems. A
    // remembered driver that is no longer in the list leaves the first one current.
    if (index >= 0)
        m_cmbDriver->setCurrentIndex(index);
    // Set after the driver, because fillSystems() can clear this tick while the driver is
    // changing.
    m_cbAddSystems->setChecked(settings->value(key("LastAddSystems"), true).toBool());
    updateEnabling();
    // On a first run the stored values are empty, and Qt then leaves the default size and splitter
    // position.
    restoreGeometry(settings->value(key("geometry")).toByteArray());
    m_splitter->restoreState(settings->value(key("SplitterSize")).toByteArray());
}

void DiaAddDevice::storeSettings()
{
    const std::shared_ptr<QSettings> settings = settingsStore();
    settings->setValue(key("LastSelectedDriverDll"), getDriverDll());
    settings->setValue(key("LastAddSystems"), m_cbAddSystems->isChecked());
    settings->setValue(key("geometry"), saveGeometry());
    settings->setValue(key("SplitterSize"), m_splitter->saveState());
}

void DiaAddDevice::accept()
{
    // Stored before the base class hides the dialog, so the geometry is that of the open window.
    storeSettings();
    QDialog::accept();
}

// Escape and the window's close button also end up here, so the driver choice and layout are
// remembered after a cancel too.
void DiaAddDevice::reject()
{
    storeSettings();
    QDialog::reject();
}

} // namespace Tvl::SurveyConfigWidgets
