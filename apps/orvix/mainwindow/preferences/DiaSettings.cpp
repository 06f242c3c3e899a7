#include "mainwindow/preferences/DiaSettings.h"

#include "acquisition/widgets/formatting/SetupWidget.h"
#include "acquisition/widgets/output/ASCIILogWriterSetupWidget.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "widgets/combos/QColorComboBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

using Tvl::OrvixShared::GlobalSettings;
using Tvl::OrvixShared::RemotingSettings;

namespace {

const QString keyGeometry = QStringLiteral("DiaSettings/Geometry");
const QString keyLastPage = QStringLiteral("DiaSettings/LastPage");

void selectData(QComboBox *box, const QVariant &value)
{
    box->setCurrentIndex(std::max(box->findData(value), 0));
}

} // namespace

DiaSettings::DiaSettings(const GlobalSettings &settings,
    const Tvl::SurveyConfig::SurveyConfiguration &configuration, int nextSequenceNumber,
    bool loggingActive, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
    , m_configuration(configuration)
{
    setObjectName(QStringLiteral("DiaSettings"));
    setWindowTitle(tr("Preferences"));
    setAccessibleDescription(tr("Preferences"));
    setWindowIcon(QIcon(QStringLiteral(":/Orvix/Resources/preferences-system-2.png")));
    setSizeGripEnabled(true);
    resize(844, 841);

    m_tabWidget = new QTabWidget(this);
    m_tabWidget->setObjectName(QStringLiteral("tabWidget"));
    m_tabLogging = buildLoggingPage();
    m_tabWidget->addTab(m_tabLogging, tr("Logging"));
    m_tabASCIILogger = buildAsciiLogPage();
    m_tabWidget->addTab(m_tabASCIILogger, tr("ASCII Log"));
    m_tabDelayedHeave = buildDelayedHeavePage();
    // Without a device that measures it, there is nothing to set.
    if (m_configuration.hasDelayedHeave())
        m_tabWidget->addTab(m_tabDelayedHeave, tr("Delayed Heave"));
    else
        m_tabDelayedHeave->hide();
    m_tabWidget->addTab(buildDisplayPage(), tr("Display"));
    m_tabWidget->addTab(buildVariousPage(), tr("Various"));

    auto *buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabWidget, 1);
    layout->addWidget(buttonBox);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &DiaSettings::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &DiaSettings::reject);

    m_loggingActive = loggingActive;
    m_spNextSequenceNumber->setValue(nextSequenceNumber);
    updateEnabling();
    restoreState();
}

DiaSettings::~DiaSettings() = default;

QWidget *DiaSettings::buildLoggingPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("tabLogging"));
    m_edtStorageFolder = new QLineEdit(m_settings.ProjectFolder, page);
    m_edtStorageFolder->setObjectName(QStringLiteral("edtStorageFolder"));
    m_spNextSequenceNumber = new QSpinBox(page);
    m_spNextSequenceNumber->setObjectName(QStringLiteral("spNextSequenceNumber"));
    m_spNextSequenceNumber->setRange(0, 999999);
    auto *form = new QFormLayout(page);
    form->addRow(tr("Storage Folder:"), m_edtStorageFolder);
    form->addRow(tr("Next Sequence Number:"), m_spNextSequenceNumber);
    return page;
}

QWidget *DiaSettings::buildAsciiLogPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("tabASCIILogger"));
    m_asciiLogger = new Tvl::OrvixShared::ASCIILogWriterSetupWidget(page);
    m_asciiLogger->setObjectName(QStringLiteral("widgetASCIILoggerSetup"));
    m_asciiLogger->load(m_settings.ASCIILogWriter, m_configuration);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(m_asciiLogger);
    return page;
}

QWidget *DiaSettings::buildDelayedHeavePage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("tabDelayedHeave"));
    m_cbUseDelayedHeaveLogging = new QCheckBox(tr("Use Delayed Heave Logging"), page);
    m_cbUseDelayedHeaveLogging->setObjectName(QStringLiteral("cbUseDelayedHeaveLogging"));
    m_cbUseDelayedHeaveLogging->setChecked(m_settings.DelayedHeave.DelayedHeaveIsEnabled);
    auto *warning = new QLabel(tr("Warning: There are currently no devices with delayed heave support!"), page);
    warning->setObjectName(QStringLiteral("lbDelayedHeaveWarning"));
    warning->setWordWrap(true);
    QFont bold = warning->font();
    bold.setBold(true);
    warning->setFont(bold);
    // The page is only shown with support, so the warning never is.
    warning->hide();
    auto *info = new QLabel(tr("\nDelayed and corresponding Real-time heave values can be logged to a "
                               "tvlhve file. The height difference can be applied in "
                               "post-processing to improve the height.\n\nLogging is continous "
                               "while online. Once per day at local time midnight a new file is "
                               "created."),
        page);
    info->setObjectName(QStringLiteral("lbDelayedHeaveInfo"));
    info->setWordWrap(true);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(m_cbUseDelayedHeaveLogging);
    layout->addWidget(warning);
    layout->addWidget(info);
    layout->addStretch(1);
    return page;
}

QWidget *DiaSettings::buildDisplayPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("tabFormatting"));
    auto *general = new QGroupBox(tr("General"), page);
    m_spDisplayUpdateRate = new QSpinBox(general);
    m_spDisplayUpdateRate->setObjectName(QStringLiteral("spDisplayUpdateRate"));
    m_spDisplayUpdateRate->setRange(1, 25);
    m_spDisplayUpdateRate->setValue(static_cast<int>(m_settings.DisplayUpdateRate));
    m_spDisplayUpdateRate->setSuffix(QStringLiteral(" Hz"));
    m_cbReadOnlyDisplays = new QCheckBox(tr("Read-Only Displays"), general);
    m_cbReadOnlyDisplays->setObjectName(QStringLiteral("cbReadOnlyDisplays"));
    m_cbReadOnlyDisplays->setChecked(m_settings.DisplaysReadOnly);
    m_cmbToolbarSize = new QComboBox(general);
    m_cmbToolbarSize->setObjectName(QStringLiteral("cmbToolbarSize"));
    for (const auto &size : { std::make_pair("Small (16)", 16), std::make_pair("Medium (20)", 20),
             std::make_pair("Large (24)", 24), std::make_pair("Extra Large (32)", 32),
             std::make_pair("Super Large (40)", 40) })
        m_cmbToolbarSize->addItem(QString::fromLatin1(size.first), size.second);
    selectData(m_cmbToolbarSize, m_settings.ToolbarHeight);
    m_cmbBackgroundColor = new Tvl::Widgets::QColorComboBox(general);
    m_cmbBackgroundColor->setObjectName(QStringLiteral("cmbBackgroundColor"));
    m_cmbBackgroundColor->setGreyColors(false);
    m_cmbBackgroundColor->setCurrentColor(m_settings.BackgroundColor);
    auto *generalForm = new QFormLayout(general);
    generalForm->addRow(tr("Default Update Rate:"), m_spDisplayUpdateRate);
    generalForm->addRow(m_cbReadOnlyDisplays);
    generalForm->addRow(tr("Toolbar Size:"), m_cmbToolbarSize);
    generalForm->addRow(tr("Backgroud Color:"), m_cmbBackgroundColor);

    auto *units = new QGroupBox(tr("Units/Formatting"), page);
    m_formatter = new Tvl::OrvixShared::ItFmt::SetupWidget(units);
    m_formatter->setObjectName(QStringLiteral("widgetFormatterSetup"));
    m_formatter->load(m_settings.ItemFormatting);
    auto *unitsLayout = new QVBoxLayout(units);
    unitsLayout->addWidget(m_formatter);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(general);
    layout->addWidget(units, 1);
    return page;
}

QWidget *DiaSettings::buildVariousPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("tabVarious"));
    m_cbOnlineOnStartup = new QCheckBox(tr("Go Online on Start-up"), page);
    m_cbOnlineOnStartup->setObjectName(QStringLiteral("cbOnlineOnStartup"));
    m_cbOnlineOnStartup->setToolTip(tr("Automatically go online when the program is started."));
    m_cbOnlineOnStartup->setChecked(m_settings.OnlineOnStartup);
    m_cbStartRanvel = new QCheckBox(tr("Launch NTRIP Client on Start-up"), page);
    m_cbStartRanvel->setObjectName(QStringLiteral("cbStartRanvel"));
    m_cbStartRanvel->setChecked(m_settings.RanvelOnStartup);
    m_cbSingleInstance = new QCheckBox(tr("Allow only a single Orvix instance"), page);
    m_cbSingleInstance->setObjectName(QStringLiteral("cbSingleInstance"));
    m_cbSingleInstance->setToolTip(tr("Allow the user to open Orvix only once. So there will never "
                                      "be more than one Orvix running on this machine."));
    m_cbSingleInstance->setChecked(m_settings.AllowSingleInstance);
    m_cmbActiveOffset = new QComboBox(page);
    m_cmbActiveOffset->setObjectName(QStringLiteral("cmbActiveOffset"));
    for (const auto &location : m_configuration.vehicles.getAllOffsetLocations())
        m_cmbActiveOffset->addItem(location.getName(), location.getId());
    selectData(m_cmbActiveOffset, m_settings.SteeredLocationID);
    m_cmbRemoteRole = new QComboBox(page);
    m_cmbRemoteRole->setObjectName(QStringLiteral("cmbRemoteRole"));
    m_cmbRemoteRole->addItem(tr("Not Used"), RemotingSettings::RoleNone);
    m_cmbRemoteRole->addItem(tr("Server"), RemotingSettings::RoleServer);
    m_cmbRemoteRole->addItem(tr("Client"), RemotingSettings::RoleClient);
    selectData(m_cmbRemoteRole, m_settings.Remoting.role);
    // The remote link set-up dialog is not there yet.
    m_btnRemoteAdvanced = new QPushButton(tr("Advanced..."), page);
    m_btnRemoteAdvanced->setObjectName(QStringLiteral("btnRemoteAdvanced"));
    m_lbRemoteIP = new QLabel(tr("Server Host/IP Address:"), page);
    m_lbRemoteIP->setObjectName(QStringLiteral("lbRemoteIP"));
    m_lbRemoteIP->setToolTip(tr("Enter Server IP or host name.\nNote: Port Number used by Server is 33333."));
    m_edtRemoteIP = new QLineEdit(m_settings.Remoting.ip, page);
    m_edtRemoteIP->setObjectName(QStringLiteral("edtRemoteIP"));
    connect(m_cmbRemoteRole, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &DiaSettings::updateEnabling);

    auto *role = new QHBoxLayout;
    role->addWidget(m_cmbRemoteRole, 1);
    role->addWidget(m_btnRemoteAdvanced);
    auto *form = new QFormLayout(page);
    form->addRow(m_cbOnlineOnStartup);
    form->addRow(m_cbStartRanvel);
    form->addRow(m_cbSingleInstance);
    form->addRow(tr("Active Offset Location:"), m_cmbActiveOffset);
    form->addRow(tr("Remote Display Role:"), role);
    form->addRow(m_lbRemoteIP, m_edtRemoteIP);
    return page;
}

void DiaSettings::updateEnabling()
{
    const bool client = m_cmbRemoteRole->currentData().toInt() == RemotingSettings::RoleClient;
    m_tabLogging->setEnabled(!m_loggingActive);
    m_tabASCIILogger->setEnabled(!m_loggingActive);
    m_tabDelayedHeave->setEnabled(!m_loggingActive && !client);
    updateRemoteControls();
}

void DiaSettings::updateRemoteControls()
{
    const int role = m_cmbRemoteRole->currentData().toInt();
    m_lbRemoteIP->setVisible(role == RemotingSettings::RoleClient);
    m_edtRemoteIP->setVisible(role == RemotingSettings::RoleClient);
    m_btnRemoteAdvanced->setEnabled(false);
    m_cmbActiveOffset->setEnabled(role != RemotingSettings::RoleClient);
}

void DiaSettings::onLoggingChanged(bool logging, int nextSequenceNumber)
{
    m_loggingActive = logging;
    m_spNextSequenceNumber->setValue(nextSequenceNumber);
    updateEnabling();
}

GlobalSettings DiaSettings::getSettings() const
{
    GlobalSettings settings = m_settings;
    settings.ProjectFolder = m_edtStorageFolder->text();
    settings.OnlineOnStartup = m_cbOnlineOnStartup->isChecked();
    settings.AllowSingleInstance = m_cbSingleInstance->isChecked();
    settings.RanvelOnStartup = m_cbStartRanvel->isChecked();
    settings.DisplaysReadOnly = m_cbReadOnlyDisplays->isChecked();
    settings.DisplayUpdateRate = m_spDisplayUpdateRate->value();
    settings.BackgroundColor = m_cmbBackgroundColor->currentColor();
    settings.ToolbarHeight = m_cmbToolbarSize->currentData().toInt();
    settings.ItemFormatting = m_formatter->setup();
    if (m_cmbActiveOffset->count() > 0)
        settings.SteeredLocationID = m_cmbActiveOffset->currentData().toInt();
    settings.ASCIILogWriter = m_asciiLogger->setup();
    Tvl::OrvixShared::DelayedHeaveSetup heave;
    heave.DelayedHeaveIsEnabled = m_cbUseDelayedHeaveLogging->isChecked();
    settings.DelayedHeave = heave;
    settings.Remoting.role = m_cmbRemoteRole->currentData().toInt();
    settings.Remoting.ip = m_edtRemoteIP->text();
    return settings;
}

int DiaSettings::getNextSequenceNumber() const
{
    return m_spNextSequenceNumber->value();
}

void DiaSettings::accept()
{
    const GlobalSettings settings = getSettings();
    if (!QFileInfo(settings.ProjectFolder).isDir()) {
        showCritical(tr("The logging Folder '") + settings.ProjectFolder + tr("' does not exist."));
        return;
    }
    const QString problem = m_asciiLogger->validate();
    if (!problem.isEmpty()) {
        showCritical(tr("ASCII Logging setup Invalid: ") + problem + QLatin1Char('.'));
        return;
    }
    saveState();
    QDialog::accept();
}

void DiaSettings::reject()
{
    saveState();
    QDialog::reject();
}

void DiaSettings::saveState()
{
    QSettings settings;
    settings.setValue(keyGeometry, saveGeometry());
    settings.setValue(keyLastPage, m_tabWidget->currentIndex());
}

void DiaSettings::restoreState()
{
    const QSettings settings;
    if (settings.contains(keyGeometry))
        restoreGeometry(settings.value(keyGeometry).toByteArray());
    m_tabWidget->setCurrentIndex(settings.value(keyLastPage, 0).toInt());
}

void DiaSettings::showCritical(const QString &text)
{
    QMessageBox::critical(this, QString(), text, QMessageBox::Ok);
}
