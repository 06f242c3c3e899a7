/*
 * Edits where the program's clock takes its time from: nowhere, a system's decoded time or an NTP
 * server. setItem copies the settings, fills the controls and then records in m_shown what they
 * display. storeItem compares the controls with that record, so a fallback selection made while
 * loading is not mistaken for a choice. Any change in between refreshes the enabled states and
 * warnings and announces the displayed mode and system through clockSyncSystemChanged.
 */
#include "surveyconfig/widgets/widgetClock.h"

#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/widgets/PageIcons.h"
#include "util/TimeConversion.h"
#include "util/UserAndMachine.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace Tvl::SurveyConfigWidgets {

using namespace SurveyConfig;

namespace {

constexpr int kIndent = 30;
// Used whenever NTP is the displayed mode, because the interval combo is disabled there and its
// entry does not apply.
constexpr int kNtpInterval = 30;

QLabel *warningLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    return label;
}

} // namespace

widgetClock::widgetClock(SurveyConfiguration *configuration, int pageFlags, QWidget *parent)
    : widgetBase(configuration, pageFlags, parent)
{
    // The controls have to exist before the monitor is given the page.
    buildForm();
    m_monitor.addWidget(this, true);
}

widgetClock::~widgetClock() = default;

void widgetClock::buildForm()
{
    setObjectName(QStringLiteral("widgetClock"));
    auto *layout = new QVBoxLayout(this);
    auto *group = new QGroupBox(tr("Clock Synchronization"), this);
    group->setObjectName(QStringLiteral("gbCompH"));
    auto *grid = new QGridLayout(group);
    const auto radio = [group](const char *name, const QString &text) {
        auto *button = new QRadioButton(text, group);
        button->setObjectName(QLatin1String(name));
        return button;
    };
    const auto label = [group](const char *name, const QString &text) {
        auto *caption = new QLabel(text, group);
        caption->setObjectName(QLatin1String(name));
        caption->setIndent(kIndent);
        return caption;
    };
    m_rbNotUsed = radio("rbNotUsed", tr("Not Used (use Windows Time)"));
    m_rbNotUsed->setChecked(true);
    m_rbSyncSystem = radio("rbSyncSystem", tr("Synchronize To System"));
    m_lbSyncSystem = label("lbSyncSystem", tr("System:"));
    m_cmbSyncSystem = new QComboBox(group);
    m_cmbSyncSystem->setObjectName(QStringLiteral("cmbSyncSystem"));
    m_cmbSyncSystem->setToolTip(
        tr("Select System for Synchronization, Note that this system's data should have a decoded time!"));
    m_lbSyncInterval = label("lbSyncInterval", tr("Interval:"));
    m_cmbSyncInterval = new QComboBox(group);
    m_cmbSyncInterval->setObjectName(QStringLiteral("cmbSyncInterval"));
    m_cmbSyncInterval->setToolTip(tr("Select The interval that the clock should be adjusted."));
    m_rbSyncNTP = radio("rbSyncNTP", tr("Synchronize To NTP Server"));
    m_lbNTPServer = label("lbNTPServer", tr("Server IP/Name:"));
    m_edtNTPServer = new QLineEdit(group);
    m_edtNTPServer->setObjectName(QStringLiteral("edtNTPServer"));
    m_cbSyncWindows = new QCheckBox(tr("Also Synchronize Windows Time"), group);
    m_cbSyncWindows->setObjectName(QStringLiteral("cbSyncWindows"));
    // A button group is exclusive by default, so checking one mode clears the other two; shownMode
    // relies on this.
    auto *buttons = new QButtonGroup(this);
    for (QRadioButton *button : { m_rbNotUsed, m_rbSyncSystem, m_rbSyncNTP })
        buttons->addButton(button);
    grid->addWidget(m_rbNotUsed, 0, 0, 1, 2);
    grid->addWidget(m_rbSyncSystem, 1, 0, 1, 2);
    grid->addWidget(m_lbSyncSystem, 2, 0);
    grid->addWidget(m_cmbSyncSystem, 2, 1);
    grid->addWidget(m_lbSyncInterval, 3, 0);
    grid->addWidget(m_cmbSyncInterval, 3, 1);
    grid->addWidget(m_rbSyncNTP, 4, 0, 1, 2);
    grid->addWidget(m_lbNTPServer, 5, 0);
    grid->addWidget(m_edtNTPServer, 5, 1);
    grid->addWidget(m_cbSyncWindows, 6, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    layout->addWidget(group);
    m_lbTip = warningLabel(this, "lbTip",
        tr("Tip: For most accurate clock sync please use a \"Time System\". Other systems like "
           "Positioning or Motion may be less accurate due to unknown output latencies in the "
           "device."));
    m_lbWarningAdminRights = warningLabel(this, "lbWarningAdminRights",
        tr("WARNING: Administrator rights are required to set the Windows time. Currently you are "
           "NOT an administrator."));
    m_lbWarningWinClockSync = warningLabel(this, "lbWarningWinClockSync",
        tr("WARNING: Windows is also setting the clock with a time service, best is to switch "
           "this off in the date & time settings."));
    layout->addWidget(m_lbTip);
    layout->addWidget(m_lbWarningAdminRights);
    layout->addWidget(m_lbWarningWinClockSync);
    layout->addStretch();

    QWidget *order[] = { m_rbNotUsed, m_rbSyncSystem, m_cmbSyncSystem, m_cmbSyncInterval,
        m_rbSyncNTP, m_edtNTPServer, m_cbSyncWindows };
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

QString widgetClock::pageTitle()
{
    return m_settings.getName();
}

int widgetClock::shownMode() const
{
    if (m_rbSyncSystem->isChecked())
        return ClockSettings::SyncToSystem;
    // With neither synchronising button checked the mode is SyncNone.
    return m_rbSyncNTP->isChecked() ? ClockSettings::SyncToNtpServer : ClockSettings::SyncNone;
}

int widgetClock::shownSystemId() const
{
    // The id is 0 outside system mode, and also for an empty list, whose invalid data converts to
    // 0.
    return m_rbSyncSystem->isChecked() ? m_cmbSyncSystem->currentData().toInt() : 0;
}

void widgetClock::setItem(ConfigBase *item)
{
    // An item of another type leaves the page as it was.
    auto *settings = dynamic_cast<ClockSettings *>(item);
    if (!settings)
        return;
    // This silences the page's own signals, not those of its controls; the suspended monitor deals
    // with the controls.
    const QSignalBlocker blocker(this);
    m_monitor.setSuspended(true);
    // Both answers are fetched at each load and cached, since updateControls needs them on every
    // change.
    m_isAdmin = Util::isUserAdmin();
    m_timeServiceOn = Util::isWindowsTimeSyncOn();
    m_settings = *settings;
    // A mode none of these tests matches leaves the previous button checked. The snapshot below
    // records that button's mode, so the stored value survives until the user switches.
    if (m_settings.syncMode == ClockSettings::SyncNone)
        m_rbNotUsed->setChecked(true);
    else if (m_settings.syncMode == ClockSettings::SyncToSystem)
        m_rbSyncSystem->setChecked(true);
    else if (m_settings.syncMode == ClockSettings::SyncToNtpServer)
        m_rbSyncNTP->setChecked(true);
    m_edtNTPServer->setText(m_settings.ntpServerName);
    m_cbSyncWindows->setChecked(m_settings.adjustWindowsInterval != 0);
    {
        const QSignalBlocker comboBlocker(m_cmbSyncSystem);
        m_cmbSyncSystem->clear();
        int lastTime = -1;
        for (const SystemBase_Ptr &system : m_configuration->getNonSoundingSystems()) {
            // A disabled system is not offered, even if it is the stored one; the search below
            // then finds nothing and a substitute is shown.
            if (!system->isEnabled())
                continue;
            QString text = system->getName();
            if (system->getKind() == SystemKindTime) {
                text += tr(" [Advised]");
                // The count before the insertion is the index the entry is about to get: with two
                // entries present, the time system lands at index 2. A later time system
                // overwrites the value.
                lastTime = m_cmbSyncSystem->count();
            }
            m_cmbSyncSystem->addItem(systemKindIcon(system->getKind()), text, system->getId());
        }
        const int found = m_cmbSyncSystem->findData(m_settings.syncSystemId);
        // The preference is the stored system, then the last time system, then the first entry. On
        // an empty list index 0 does not exist and the combo stays without a selection.
        m_cmbSyncSystem->setCurrentIndex(found >= 0 ? found : (lastTime >= 0 ? lastTime : 0));
    }
    {
        const QSignalBlocker comboBlocker(m_cmbSyncInterval);
        m_cmbSyncInterval->clear();
        m_cmbSyncInterval->addItem(tr("Every 10 seconds"), 10);
        m_cmbSyncInterval->addItem(tr("Every 20 seconds"), 20);
        m_cmbSyncInterval->addItem(tr("Every 30 seconds"), 30);
        m_cmbSyncInterval->addItem(tr("Every minute"), 60);
        // An interval without an entry, such as 45, selects nothing; index -1 then goes into the
        // snapshot and the stored 45 is kept.
        m_cmbSyncInterval->setCurrentIndex(m_cmbSyncInterval->findData(m_settings.adjustInterval));
    }
    // Taken after all fills, because it must hold what is displayed, substitutes included, rather
    // than what is stored.
    m_shown = { shownMode(), m_cmbSyncSystem->currentIndex(), m_cmbSyncInterval->currentIndex(),
        m_cbSyncWindows->isChecked() };
    updateControls();
    m_monitor.setSuspended(false);
}

void widgetClock::updateControls()
{
    const bool system = m_rbSyncSystem->isChecked();
    const bool ntp = m_rbSyncNTP->isChecked();
    const bool windows = m_cbSyncWindows->isChecked();
    for (QWidget *widget : { static_cast<QWidget *>(m_lbSyncSystem), static_cast<QWidget *>(m_cmbSyncSystem),
             static_cast<QWidget *>(m_lbSyncInterval), static_cast<QWidget *>(m_cmbSyncInterval) })
        widget->setEnabled(system);
    m_lbNTPServer->setEnabled(ntp);
    m_edtNTPServer->setEnabled(ntp);
    m_cbSyncWindows->setEnabled(system || ntp);
    // The Windows box may stay checked while disabled in the unused mode, so its check mark alone
    // does not count.
    const bool setsWindows = windows && (system || ntp);
    // At most one warning appears: missing rights come first, and the time service matters only to
    // an administrator.
    m_lbWarningAdminRights->setVisible(setsWindows && !m_isAdmin);
    m_lbWarningWinClockSync->setVisible(setsWindows && m_isAdmin && m_timeServiceOn);
    // isHidden reflects the setVisible calls above even while the page itself is not on screen;
    // isVisible would be false for both labels then.
    m_lbTip->setVisible(m_lbWarningAdminRights->isHidden() && m_lbWarningWinClockSync->isHidden());
}

void widgetClock::onWidgetChanged(QWidget *)
{
    updateControls();
    emit clockSyncSystemChanged(
        static_cast<ClockSettings::eClockSyncMode>(shownMode()), shownSystemId());
}

void widgetClock::storeItem(ConfigBase *item)
{
    auto *settings = dynamic_cast<ClockSettings *>(item);
    if (!settings)
        return;
    const int mode = shownMode();
    // A changed mode counts as a change of system, interval and Windows setting too, as their
    // stored values depend on it. Switching from a system to NTP stores system id 0, interval 30
    // and, with the Windows box checked, a Windows interval of 30.
    const bool modeChanged = mode != m_shown.mode;
    const bool systemChanged = modeChanged || m_cmbSyncSystem->currentIndex() != m_shown.systemIndex;
    const bool intervalChanged = modeChanged || m_cmbSyncInterval->currentIndex() != m_shown.intervalIndex;
    const bool windowsChanged = intervalChanged || m_cbSyncWindows->isChecked() != m_shown.windows;
    // What the user did not change comes back as stored: a mode no button shows, a system no
    // longer listed, an interval no entry offers, an NTP interval other than 30.
    if (modeChanged)
        m_settings.syncMode = mode;
    if (systemChanged)
        m_settings.syncSystemId = shownSystemId();
    if (intervalChanged) {
        m_settings.adjustInterval = m_rbSyncNTP->isChecked() ? kNtpInterval
            : m_cmbSyncInterval->currentIndex() >= 0           ? m_cmbSyncInterval->currentData().toInt()
                                                               : 0;
    }
    // The Windows interval mirrors adjustInterval, so it must be computed after that value and
    // again whenever it changes.
    if (windowsChanged) {
        const bool setsWindows = (m_rbSyncSystem->isChecked() || m_rbSyncNTP->isChecked())
            && m_cbSyncWindows->isChecked();
        m_settings.adjustWindowsInterval = setsWindows ? m_settings.adjustInterval : 0;
    }
    m_settings.ntpServerName = m_edtNTPServer->text();
    *settings = m_settings;
    // The snapshot moves on with each store. Otherwise going from system to NTP, storing, and
    // going back to system would match the old snapshot and leave NTP stored.
    m_shown = { mode, m_cmbSyncSystem->currentIndex(), m_cmbSyncInterval->currentIndex(),
        m_cbSyncWindows->isChecked() };
}

} // namespace Tvl::SurveyConfigWidgets
