#include "project/widgets/wizard/PageRawConfig.h"

#include "project/AddFilesSetup.h"

#include "mbeproc/widgets/MbeProcSettingsWidget.h"

#include <QDir>
#include <QGridLayout>

PageRawConfig::PageRawConfig(AddFilesWizardData *data, QWidget *parent)
    : QWizardPage(parent)
    , m_data(data)
{
    setObjectName(QStringLiteral("PageRawConfig"));
    resize(459, 418);
    setTitle(tr("Processing Settings"));
    setSubTitle(tr("Define how to process the raw data files."));
    auto *grid = new QGridLayout(this);
    m_widget = new Tvl::ProcWidgets::MbeProcSettingsWidget(this);
    grid->addWidget(m_widget, 0, 0);
    grid->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);
    connect(m_widget, &Tvl::ProcWidgets::MbeProcSettingsWidget::isModified, this,
        &PageRawConfig::completeChanged);
}

PageRawConfig::~PageRawConfig() = default;

void PageRawConfig::initializePage()
{
    const QString projectFolder = m_data->parentFolder + QLatin1Char('/') + m_data->projectName;
    QDir().mkpath(projectFolder);
    m_widget->setProjectCRS(m_data->crs);
    m_widget->setDefaultFolder(projectFolder);
    m_widget->setSettings(m_data->procSettings, &m_data->files);
}

void PageRawConfig::cleanupPage()
{
    m_data->procSettings = m_widget->getSettings();
}

bool PageRawConfig::validatePage()
{
    if (!m_widget->validate(true))
        return false;
    m_data->procSettings = m_widget->getSettings();
    return true;
}

bool PageRawConfig::isComplete() const
{
    return m_widget->isComplete();
}
