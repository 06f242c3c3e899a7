/*
 * Builds the form for choosing the protocol edition and moves that choice to and from the driver's
 * settings map. The constructor fills the list with the editions 3 and 4 as item data; load()
 * looks a stored edition up by that data and store() writes the data of the current entry back, so
 * the visible texts can change without touching the stored values.
 */
#include "KnudsenSetupWidget.h"

#include "KnudsenResources.h"

#include "decode/parsers/KnudsenSetup.h"
#include "surveyconfig/DeviceDriverSettings.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>

KnudsenSetupWidget::KnudsenSetupWidget(QWidget *parent)
    : QWidget(parent)
{
    // Has to come before the icon is loaded, as the ":/" path resolves only once the resources are
    // registered.
    registerKnudsenResources();
    setWindowTitle(tr("Knudsen Setup"));
    setWindowIcon(QIcon(QStringLiteral(":/Resources/KnudsenLogo.png")));
    auto *outer = new QGridLayout(this);
    outer->setObjectName(QStringLiteral("gridLayout_2"));
    auto *group = new QGroupBox(tr("Knudsen Setup"), this);
    group->setObjectName(QStringLiteral("gbKnudsenSetup"));
    auto *inner = new QGridLayout(group);
    inner->setObjectName(QStringLiteral("gridLayout"));
    auto *label = new QLabel(tr("Protocol Version:"), group);
    label->setObjectName(QStringLiteral("lbProtocolVersion"));
    m_version = new QComboBox(group);
    m_version->setObjectName(QStringLiteral("cmbProtocolVersion"));
    {
        // The first item added to an empty combo box becomes current and would emit a change
        // signal; the blocker holds back that one and the one from setCurrentIndex().
        const QSignalBlocker blocker(m_version);
        m_version->addItem(tr("Version 3 Pinger"), 3);
        m_version->addItem(tr("Version > 4.09 Echosounder (default)"), 4);
        m_version->setCurrentIndex(1);
    }
    auto *note = new QLabel(tr("Note: Decoding will fail when wrong protocol version is selected. "
                               "For Echosounders it is advised to use firmware V4.09 and higher. "
                               "The pinger types use the V3 protocol."),
        group);
    note->setObjectName(QStringLiteral("lbNote"));
    note->setWordWrap(true);
    inner->addWidget(label, 0, 0);
    inner->addWidget(m_version, 0, 1);
    inner->addWidget(note, 1, 0, 1, 2);
    outer->addWidget(group, 0, 0);
    outer->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);
}

KnudsenSetupWidget::~KnudsenSetupWidget() = default;

void KnudsenSetupWidget::load(int, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
    const Tvl::SurveyConfig::SurveyConfiguration &)
{
    Tvl::Decode::KnudsenSetup setup;
    if (settings) {
        setup.fromSettings(settings->detailedSettings);
    }
    // The cast drops a fraction, so the next test compares the entry with the full value: 4.5
    // would find entry 4 and still not count as listed.
    const int index = m_version->findData(static_cast<int>(setup.protocolVersion));
    const bool listed
        = index >= 0 && m_version->itemData(index).toDouble() == setup.protocolVersion;
    const QSignalBlocker blocker(m_version);
    m_version->setCurrentIndex(listed ? index : 0);
}

// Writes the entry on show, not the value load() read: a loaded 5 is shown as the first entry and
// is stored as 3.
void KnudsenSetupWidget::store(Tvl::SurveyConfig::Devices::sDriverSettings *settings)
{
    if (!settings) {
        return;
    }
    Tvl::Decode::KnudsenSetup setup;
    setup.protocolVersion = m_version->currentData().toInt();
    settings->detailedSettings = setup.toSettings();
}
