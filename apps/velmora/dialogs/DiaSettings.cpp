/*
 * Edits a private copy of the editor settings, so the caller's object stays untouched and the
 * result has to be fetched with settings(). fillControls() carries the copy into the controls and
 * loads the survey configuration to show its CRS; settings() goes the other way and lays the
 * control values over the copy. Choosing another configuration file runs through browse(), which
 * changes the copy and fills the controls again. The window geometry is stored on OK and on
 * Cancel.
 */
#include "dialogs/DiaSettings.h"

#include "geodesy/CrsText.h"
#include "geodesy/WebMapServiceList.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Full key with its group prefix, as it is used on a QSettings object without beginGroup().
const QString geometryKey = QStringLiteral("DiaSettings/geometry");

QGridLayout *grid(QWidget *parent)
{
    auto *layout = new QGridLayout(parent);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    return layout;
}

QLabel *label(const QString &text, const char *name, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

} // namespace

DiaSettings::DiaSettings(const EditorSettings &settings, const QString &startFolder, QWidget *parent)
    : QDialog(parent)
    , m_startFolder(startFolder)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("DiaSettings"));
    setWindowTitle(tr("Velmora Editor Settings"));
    resize(585, 561);
    setSizeGripEnabled(true);
    auto *layout = grid(this);

    auto *config = new QGroupBox(tr("Survey Configuration"), this);
    config->setObjectName(QStringLiteral("gbSurveyConfig"));
    QGridLayout *configGrid = grid(config);
    m_edtConfigFile = new QLineEdit(config);
    m_edtConfigFile->setObjectName(QStringLiteral("edtConfigFile"));
    m_edtConfigFile->setReadOnly(true);
    auto *browseButton = new QToolButton(config);
    browseButton->setObjectName(QStringLiteral("btnBrowse"));
    browseButton->setText(QStringLiteral("..."));
    m_lbCRSInfo = label(QStringLiteral("-----CRS------"), "lbCRSInfo", config);
    configGrid->addWidget(label(tr("File:"), "lbfile", config), 0, 0);
    configGrid->addWidget(m_edtConfigFile, 0, 1);
    configGrid->addWidget(browseButton, 0, 2);
    configGrid->addWidget(label(tr("CRS Info:"), "lbCrs", config), 1, 0);
    configGrid->addWidget(m_lbCRSInfo, 1, 1, 1, 2);

    auto *sections = new QGroupBox(tr("Section Creation"), this);
    sections->setObjectName(QStringLiteral("gbDisplay"));
    QGridLayout *sectionGrid = grid(sections);
    m_spMaxPointsPerSection = new QSpinBox(sections);
    m_spMaxPointsPerSection->setObjectName(QStringLiteral("spMaxPointsPerSection"));
    // A stored limit below 500 is raised to 500 when it is shown, and settings() then returns the
    // raised value.
    m_spMaxPointsPerSection->setRange(500, 10000000);
    m_spMaxPointsPerSection->setSingleStep(1000);
    m_cbSplitOnPos = new QCheckBox(tr("Split when position time gap exceeds:"), sections);
    m_cbSplitOnPos->setObjectName(QStringLiteral("cbSplitOnPos"));
    m_spMaxPosGap = new QDoubleSpinBox(sections);
    m_spMaxPosGap->setObjectName(QStringLiteral("spMaxPosGap"));
    m_spMaxPosGap->setMinimum(0.5);
    sectionGrid->addWidget(label(tr("Max. point count in a section:"), "label", sections), 0, 0);
    sectionGrid->addWidget(m_spMaxPointsPerSection, 0, 1);
    sectionGrid->addWidget(m_cbSplitOnPos, 1, 0);
    sectionGrid->addWidget(m_spMaxPosGap, 1, 1);
    sectionGrid->addWidget(label(tr("[sec]"), "label_2", sections), 1, 2);

    auto *various = new QGroupBox(tr("Various Options"), this);
    various->setObjectName(QStringLiteral("groupBox"));
    QGridLayout *variousGrid = grid(various);
    m_cmbMapService = new QComboBox(various);
    m_cmbMapService->setObjectName(QStringLiteral("cmbMapService"));
    variousGrid->addWidget(label(tr("Chart Map Service:"), "label_3", various), 0, 0);
    variousGrid->addWidget(m_cmbMapService, 0, 1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(config, 0, 0);
    layout->addWidget(sections, 1, 0);
    layout->addWidget(various, 2, 0);
    layout->setRowStretch(3, 1);
    layout->addWidget(buttons, 4, 0);
    setTabOrder(m_edtConfigFile, browseButton);
    setTabOrder(browseButton, m_spMaxPointsPerSection);
    setTabOrder(m_spMaxPointsPerSection, m_cbSplitOnPos);
    setTabOrder(m_cbSplitOnPos, m_spMaxPosGap);

    connect(buttons, &QDialogButtonBox::accepted, this, &DiaSettings::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DiaSettings::reject);
    connect(browseButton, &QToolButton::clicked, this, &DiaSettings::browse);
    // clicked() fires for the user's clicks but not for setChecked(), so fillControls() sets the
    // enabled state itself.
    connect(m_cbSplitOnPos, &QCheckBox::clicked, m_spMaxPosGap, &QWidget::setEnabled);

    restoreGeometry(QSettings().value(geometryKey).toByteArray());
    // Comes last because it writes to controls that must already exist.
    fillControls();
}

DiaSettings::~DiaSettings() = default;

void DiaSettings::fillControls()
{
    // The limit is capped as a 64-bit number before the cast: 5000000000 becomes 10000000, while
    // an int of 32 bits could not hold the original value.
    m_spMaxPointsPerSection->setValue(
        static_cast<int>(std::min<uint64_t>(m_settings.maxVertexCount, 10000000)));
    m_cbSplitOnPos->setChecked(m_settings.splitOnTimeGap);
    m_spMaxPosGap->setValue(m_settings.maxTimeGap);
    m_edtConfigFile->setText(m_settings.surveyConfigFile);

    Tvl::SurveyConfig::SurveyConfiguration configuration;
    const bool loaded = configuration.loadFromFile(m_settings.surveyConfigFile);
    m_crs = configuration.geodeticSettings.getCRSDef();
    // After a failed load the label says so, and the remaining controls are filled all the same.
    m_lbCRSInfo->setText(
        loaded ? Tvl::GDALWrapper::crsDisplayText(m_crs) : tr("Invalid Configuration!"));

    // Cleared first, since fillControls() runs again when a file is chosen and would otherwise
    // list the services twice.
    m_cmbMapService->clear();
    m_cmbMapService->addItem(tr("<Not Used>"), 0);
    for (const auto &[id, name] : Tvl::GDALWrapper::wmsServiceList())
        m_cmbMapService->addItem(name, id);
    // findData() gives -1 for an id that is not in the list, which leaves the box without a
    // selection; settings() turns that into 0, the same id as the unused entry.
    m_cmbMapService->setCurrentIndex(m_cmbMapService->findData(m_settings.mapServiceId));
    m_spMaxPosGap->setEnabled(m_cbSplitOnPos->isChecked());
}

EditorSettings DiaSettings::settings() const
{
    // Starts from the copy, so a field that is not assigned below keeps its incoming value.
    EditorSettings result = m_settings;
    result.surveyConfigFile = m_edtConfigFile->text();
    result.mapServiceId
        = m_cmbMapService->currentIndex() >= 0 ? m_cmbMapService->currentData().toInt() : 0;
    // These two have no control and are switched on whatever the incoming settings said; of the
    // three splits, only the time gap is the user's choice.
    result.splitOnFileId = true;
    result.splitOnVertexCount = true;
    result.maxVertexCount = static_cast<uint64_t>(m_spMaxPointsPerSection->value());
    result.splitOnTimeGap = m_cbSplitOnPos->isChecked();
    result.maxTimeGap = m_spMaxPosGap->value();
    return result;
}

void DiaSettings::storeGeometry()
{
    QSettings().setValue(geometryKey, saveGeometry());
}

void DiaSettings::accept()
{
    storeGeometry();
    QDialog::accept();
}

void DiaSettings::reject()
{
    storeGeometry();
    QDialog::reject();
}

void DiaSettings::browse()
{
    // Opens at the current configuration file, or at the start folder while none is set.
    const QString start
        = m_edtConfigFile->text().isEmpty() ? m_startFolder : m_edtConfigFile->text();
    const QString file = chooseConfigurationFile(start);
    // An empty path means the user cancelled; the copy and the controls then stay as they are.
    if (file.isEmpty())
        return;
    m_settings.surveyConfigFile = file;
    fillControls();
}

// Virtual in the header, so a subclass can supply the path without opening a file window; browse()
// takes an empty string as no choice.
QString DiaSettings::chooseConfigurationFile(const QString &startPath)
{
    return QFileDialog::getOpenFileName(this, tr("Open Survey Configuration"), startPath,
        tr("Tarvelin Survey Configuration (*.xml)"));
}
