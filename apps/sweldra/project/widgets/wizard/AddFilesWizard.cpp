#include "project/widgets/wizard/AddFilesWizard.h"

#include "project/widgets/wizard/PageAddFiles.h"
#include "project/widgets/wizard/PageOptions.h"
#include "project/widgets/wizard/PageRawConfig.h"
#include "project/widgets/wizard/PageRawOptions.h"
#include "project/widgets/wizard/PageSelectFolder.h"

#include "util/widgets/WindowGeometry.h"

#include <QSettings>

namespace {

const QString group = QStringLiteral("AddFilesWizard");
const QString dateTimeModeKey = QStringLiteral("OptionsOverruleDateTimeMode");
const QString geometryNewKey = QStringLiteral("AddFilesWizard/geometryNew");

} // namespace

AddFilesWizard::AddFilesWizard(const AddFilesSetup &setup,
    const Tvl::Util::TvlGeometryCollection &areas, const QStringList &projectFileNames,
    QWidget *parent)
    : QWizard(parent)
{
    setObjectName(QStringLiteral("AddFilesWizard"));
    m_data.reset();
    QSettings settings;
    settings.beginGroup(group);
    m_data.dateTimeMode = settings.value(dateTimeModeKey, -1).toInt();
    settings.endGroup();
    m_data.assignSetup(setup);
    m_data.projectFileNames = projectFileNames;
    m_data.areas = areas;

    setOption(QWizard::HaveFinishButtonOnEarlyPages, true);
    setWindowTitle(m_data.newProject ? tr("New Project") : tr("Add Files"));
    setAccessibleDescription(tr("New Project"));

    setPage(PageSelectFolderId, new PageSelectFolder(&m_data, this));
    setPage(PageAddFilesId, new PageAddFiles(&m_data, this));
    setPage(PageRawConfigId, new PageRawConfig(&m_data, this));
    setPage(PageOptionsId, new PageOptions(&m_data, this));
    setPage(PageRawOptionsId, new PageRawOptions(&m_data, this));
    setStartId(m_data.newProject ? PageSelectFolderId : PageAddFilesId);

    setSizeGripEnabled(true);
    setWizardStyle(QWizard::AeroStyle);
    if (settings.contains(geometryNewKey))
        Tvl::Util::restoreGeometry(this, settings, geometryNewKey);
    else
        QWidget::restoreGeometry(settings.value(QStringLiteral("AddFilesWizard/geometry")).toByteArray());
}

AddFilesWizard::~AddFilesWizard() = default;

void AddFilesWizard::storeSettings()
{
    QSettings settings;
    Tvl::Util::saveGeometryRect(this, settings, geometryNewKey);
    settings.beginGroup(group);
    settings.setValue(dateTimeModeKey, m_data.dateTimeMode);
    settings.endGroup();
}

void AddFilesWizard::accept()
{
    QWizard::accept();
    storeSettings();
}

void AddFilesWizard::reject()
{
    storeSettings();
    QWizard::reject();
}
