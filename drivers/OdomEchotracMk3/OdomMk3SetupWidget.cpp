#include "OdomMk3SetupWidget.h"

#include "OdomMk3ItemPage.h"

#include "surveyconfig/DeviceDriverSettings.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>

OdomMk3SetupWidget::OdomMk3SetupWidget(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(tr("Odom Mk3"));
    auto *layout = new QGridLayout(this);
    auto *intro = new QLabel(tr("Please setup below how the paper roll is annotated."), this);
    intro->setObjectName(QStringLiteral("lbIntro"));
    layout->addWidget(intro, 0, 0, 1, 2);

    auto *general = new QGroupBox(tr("General Options"), this);
    general->setObjectName(QStringLiteral("gbGeneral"));
    auto *generalLayout = new QGridLayout(general);
    m_enable = new QCheckBox(tr("Enable Annotation"), general);
    m_enable->setObjectName(QStringLiteral("cbEnableAnnotation"));
    m_enable->setToolTip(tr("Overall Option to enable or disable the annotation"));
    m_sameItems = new QCheckBox(tr("Use Same Items for SOL/EOL and Fix"), general);
    m_sameItems->setObjectName(QStringLiteral("cbSameItems"));
    m_sameItems->setToolTip(
        tr("select when Start and End of line marker and fix markers look the same."));
    m_useUtc = new QCheckBox(tr("Use UTC for Date and Time"), general);
    m_useUtc->setObjectName(QStringLiteral("cbUseUTC"));
    m_useUtc->setToolTip(
        tr("Select when date time should be ref UTC unselect for local date time"));
    generalLayout->addWidget(m_enable, 0, 0);
    generalLayout->addWidget(m_sameItems, 1, 0);
    generalLayout->addWidget(m_useUtc, 2, 0);
    layout->addWidget(general, 1, 0, 1, 2);

    auto *selection = new QGroupBox(tr("Annotation Item Selection"), this);
    selection->setObjectName(QStringLiteral("gbItems"));
    auto *selectionLayout = new QGridLayout(selection);
    m_tabs = new QTabWidget(selection);
    m_tabs->setObjectName(QStringLiteral("tabItems"));
    m_lineEnds = new OdomMk3ItemPage(QStringLiteral("SolEol"), m_tabs);
    m_fixes = new OdomMk3ItemPage(QStringLiteral("Fix"), m_tabs);
    m_tabs->addTab(m_lineEnds, tr("SOL/EOL"));
    m_tabs->addTab(m_fixes, tr("Fix"));
    selectionLayout->addWidget(m_tabs, 0, 0);
    layout->addWidget(selection, 2, 0, 1, 2);

    m_default = new QPushButton(tr("Default"), this);
    m_default->setObjectName(QStringLiteral("btnDefault"));
    layout->addWidget(m_default, 3, 1);

    connect(m_enable, &QCheckBox::clicked, this, &OdomMk3SetupWidget::updateForm);
    connect(m_sameItems, &QCheckBox::clicked, this, &OdomMk3SetupWidget::updateForm);
    connect(m_lineEnds, &OdomMk3ItemPage::userTextClicked, this, &OdomMk3SetupWidget::updateForm);
    connect(m_fixes, &OdomMk3ItemPage::userTextClicked, this, &OdomMk3SetupWidget::updateForm);
    connect(m_default, &QPushButton::clicked, this, &OdomMk3SetupWidget::askForDefaults);
    showSettings(OdomMk3Settings());
}

OdomMk3SetupWidget::~OdomMk3SetupWidget()
{
    // The fix page may be out of the tabs, without a parent to delete it.
    if (!m_fixes->parent()) {
        delete m_fixes;
    }
}

void OdomMk3SetupWidget::load(int, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
    const Tvl::SurveyConfig::SurveyConfiguration &)
{
    OdomMk3Settings read;
    if (settings) {
        read.fromMap(settings->detailedSettings);
    }
    showSettings(read);
}

void OdomMk3SetupWidget::store(Tvl::SurveyConfig::Devices::sDriverSettings *settings)
{
    if (settings) {
        settings->detailedSettings = formSettings().toMap();
    }
}

OdomMk3Settings OdomMk3SetupWidget::formSettings() const
{
    OdomMk3Settings settings;
    settings.enableAnnotation = m_enable->isChecked();
    settings.useUtc = m_useUtc->isChecked();
    settings.lineEnds = m_lineEnds->items();
    // A user text is printed only when there is one.
    settings.lineEnds.userText
        = settings.lineEnds.userText && !settings.lineEnds.userTextString.isEmpty();
    settings.fixes = m_sameItems->isChecked() ? settings.lineEnds : m_fixes->items();
    return settings;
}

void OdomMk3SetupWidget::showSettings(const OdomMk3Settings &settings)
{
    m_enable->setChecked(settings.enableAnnotation);
    m_useUtc->setChecked(settings.useUtc);
    m_lineEnds->showItems(settings.lineEnds);
    m_fixes->showItems(settings.fixes);
    m_sameItems->setChecked(settings.lineEnds == settings.fixes);
    updateForm();
}

void OdomMk3SetupWidget::updateForm()
{
    const bool enabled = m_enable->isChecked();
    const bool same = m_sameItems->isChecked();
    m_lineEnds->updateEnabled();
    m_fixes->updateEnabled();
    m_lineEnds->setEnabled(enabled);
    m_tabs->setEnabled(enabled);
    m_default->setEnabled(enabled);
    m_useUtc->setEnabled(enabled);
    m_sameItems->setEnabled(enabled);
    m_fixes->setEnabled(enabled && !same);
    const int fixTab = m_tabs->indexOf(m_fixes);
    if (same) {
        m_tabs->setTabText(0, tr("SOL/EOL/Fix"));
        if (fixTab >= 0) {
            m_tabs->removeTab(fixTab);
            m_fixes->setParent(nullptr);
        }
    } else {
        m_tabs->setTabText(0, tr("SOL/EOL"));
        if (fixTab < 0) {
            m_tabs->insertTab(1, m_fixes, tr("Fix"));
        }
    }
}

void OdomMk3SetupWidget::askForDefaults()
{
    if (QMessageBox::question(this, QString(), tr("load default Annotation Settings?"),
            QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes) {
        showSettings(OdomMk3Settings());
    }
}
