#include "EchoLoggerSetupWidget.h"

#include "EchoLoggerSettings.h"

#include "surveyconfig/DeviceDriverSettings.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QRadioButton>

EchoLoggerSetupWidget::EchoLoggerSetupWidget(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(tr("EchoLogger Device"));
    setWindowIcon(QIcon(QStringLiteral(":/Resources/EchoLoggerLogo.png")));
    auto *outer = new QGridLayout(this);
    outer->setObjectName(QStringLiteral("gridLayout_2"));
    auto *group = new QGroupBox(tr("EchoLogger Output Mode"), this);
    group->setObjectName(QStringLiteral("gbOutputMode"));
    auto *inner = new QGridLayout(group);
    inner->setObjectName(QStringLiteral("gridLayout"));
    m_binary = new QRadioButton(tr("Binary Data (Dual Frequency)"), group);
    m_binary->setObjectName(QStringLiteral("rbBinary"));
    m_ascii = new QRadioButton(tr("ASCII Data (Single Frequency)"), group);
    m_ascii->setObjectName(QStringLiteral("rbAscii"));
    auto *modes = new QButtonGroup(this);
    modes->setExclusive(true);
    modes->addButton(m_binary);
    modes->addButton(m_ascii);
    m_ascii->setChecked(true);
    auto *note = new QLabel(tr("Please select the EchoLogger output mode. Dual Frequency Models "
                               "always use binary mode."),
        group);
    note->setObjectName(QStringLiteral("lbNote"));
    note->setWordWrap(true);
    inner->addWidget(m_binary, 0, 0);
    inner->addWidget(m_ascii, 1, 0);
    inner->addWidget(note, 2, 0);
    outer->addWidget(group, 0, 0);
    outer->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);
}

EchoLoggerSetupWidget::~EchoLoggerSetupWidget() = default;

void EchoLoggerSetupWidget::load(int, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
    const Tvl::SurveyConfig::SurveyConfiguration &)
{
    const bool binary = settings && EchoLoggerSettings::binaryMode(settings->detailedSettings);
    m_binary->setChecked(binary);
    m_ascii->setChecked(!binary);
}

void EchoLoggerSetupWidget::store(Tvl::SurveyConfig::Devices::sDriverSettings *settings)
{
    if (settings) {
        settings->detailedSettings = EchoLoggerSettings::withBinaryMode(m_binary->isChecked());
    }
}
