#include "wizard/CreateFromRawWizard.h"

#include "settings/EditorSettings.h"
#include "wizard/PageAddFiles.h"
#include "wizard/PageConfig.h"

#include <QSettings>

namespace {

const QString geometryKey = QStringLiteral("CreateFromRawWizard/geometry");

} // namespace

CreateFromRawWizard::CreateFromRawWizard(const EditorSettings &settings, QWidget *parent)
    : QWizard(parent)
{
    m_data.files = settings.rawFiles;
    m_data.surveyConfigFile = settings.surveyConfigFile;
    m_data.lastRawFolder = settings.lastRawFolder;
    m_data.vehicleId = settings.selectedVehicleId;
    m_data.filterPeriod = static_cast<int>(settings.vtideFilterPeriod);
    m_data.acceptedQualities = settings.vtideAcceptedQuality;
    setObjectName(QStringLiteral("CreateFromRawWizard"));
    setWindowTitle(tr("Create Trajectory From Raw Data Files"));
    setPage(1, new PageAddFiles(&m_data, this));
    setPage(2, new PageConfig(&m_data, this));
    setStartId(1);
    setSizeGripEnabled(true);
    setWizardStyle(QWizard::AeroStyle);
    restoreGeometry(QSettings().value(geometryKey).toByteArray());
}

CreateFromRawWizard::~CreateFromRawWizard() = default;

void CreateFromRawWizard::done(int result)
{
    QSettings().setValue(geometryKey, saveGeometry());
    QWizard::done(result);
}
