#include "project/widgets/wizard/PageSelectFolder.h"

#include "project/AddFilesSetup.h"
#include "project/ProjectNames.h"

#include "geodesy/widgets/CRSWidget.h"
#include "grid/tools/StandardCellSizes.h"
#include "util/StandardFolders.h"
#include "util/widgets/DocumentsFolder.h"
#include "widgets/paths/PathWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QVBoxLayout>

namespace {

const QString settingsKey = QStringLiteral("AddFilesWizard");
constexpr int folderMode = 3;

} // namespace

PageSelectFolder::PageSelectFolder(AddFilesWizardData *data, QWidget *parent)
    : QWizardPage(parent)
    , m_data(data)
{
    setObjectName(QStringLiteral("PageSelectFolder"));
    resize(686, 441);
    setTitle(tr("Project Properties"));
    setSubTitle(tr("Define the name for the project/parent folder, grid cell size and project CRS. "
                   "The wizard will create a project folder in the parent folder with the project name."));
    auto *layout = new QVBoxLayout(this);

    auto *location = new QGroupBox(tr("Location"), this);
    auto *locationGrid = new QGridLayout(location);
    locationGrid->addWidget(new QLabel(tr("Project Name:"), location), 0, 0);
    m_name = new QLineEdit(location);
    m_name->setObjectName(QStringLiteral("edtProjectName"));
    locationGrid->addWidget(m_name, 0, 1);
    locationGrid->addWidget(new QLabel(tr("Parent Folder:"), location), 1, 0);
    m_folder = new Tvl::Widgets::PathWidget(location);
    m_folder->setObjectName(QStringLiteral("pwParentFolder"));
    locationGrid->addWidget(m_folder, 1, 1);
    layout->addWidget(location);

    auto *crsGroup = new QGroupBox(tr("Coordinate Reference System (CRS)"), this);
    auto *crsLayout = new QVBoxLayout(crsGroup);
    m_crs = new Tvl::GeoWidgets::CRSWidget(crsGroup);
    crsLayout->addWidget(m_crs);
    crsLayout->addWidget(new QLabel(
        tr("Note: you can select 'Not Used' when all data is cartesian or for auto UTM."), crsGroup));
    layout->addWidget(crsGroup);

    auto *gridGroup = new QGroupBox(tr("Grid Options"), this);
    auto *gridLayout = new QGridLayout(gridGroup);
    auto *cellLabel = new QLabel(tr("Grid Cell Size:"), gridGroup);
    m_cellSize = new QComboBox(gridGroup);
    m_cellSize->setObjectName(QStringLiteral("cmbCellSize"));
    m_cellSize->setEditable(true);
    m_cellSize->setMaxVisibleItems(20);
    cellLabel->setBuddy(m_cellSize);
    gridLayout->addWidget(cellLabel, 0, 0);
    gridLayout->addWidget(m_cellSize, 0, 1);
    m_useIntensity = new QCheckBox(tr("Use Intensity"), gridGroup);
    m_useIntensity->setObjectName(QStringLiteral("cbUseIntensity"));
    gridLayout->addWidget(m_useIntensity, 1, 0, 1, 2);
    layout->addWidget(gridGroup);
    layout->addStretch(1);

    for (const auto &size : Tvl::Grid::standardCellSizes())
        m_cellSize->addItem(QString::number(size.second, 'f', 2), size.second);
    m_crs->loadCrsList();

    connect(m_folder, &Tvl::Widgets::PathWidget::BrowseFinished, this, &PageSelectFolder::OnBrowseFolder);
    connect(m_folder, &Tvl::Widgets::PathWidget::LocationChanged, this, &PageSelectFolder::OnPWLocationChanged);
    connect(m_name, &QLineEdit::textEdited, this, &PageSelectFolder::OnTextEdited);
}

PageSelectFolder::~PageSelectFolder() = default;

void PageSelectFolder::initializePage()
{
    m_name->setText(m_data->projectName);
    m_cellSize->setCurrentText(QString::number(m_data->gridCellSize, 'f', 2));
    m_useIntensity->setChecked(m_data->useIntensity);
    m_crs->setCRS(m_data->crs, 4);
    if (!m_chooserReady) {
        m_chooserReady = true;
        QSettings settings;
        const QString documents = Tvl::AppUtil::madeDocumentsFolder(this);
        m_folder->setSettings(Tvl::Widgets::PathWidget::readSettings(
            settings, settingsKey, folderMode, documents, QString()));
    }
    m_name->setText(uniqueProjectName(m_folder->currentDirectory(), m_name->text()));
}

void PageSelectFolder::OnBrowseFolder()
{
    if (!m_folder->currentDirectory().isEmpty())
        m_data->parentFolder = m_folder->currentDirectory();
    m_name->setText(uniqueProjectName(m_folder->currentDirectory(), m_name->text()));
    emit completeChanged();
}

void PageSelectFolder::OnPWLocationChanged()
{
    m_name->setText(uniqueProjectName(m_folder->currentDirectory(), m_name->text()));
    emit completeChanged();
}

void PageSelectFolder::OnTextEdited()
{
    emit completeChanged();
}

bool PageSelectFolder::isComplete() const
{
    return !m_folder->currentDirectory().isEmpty() && !m_name->text().isEmpty();
}

QString PageSelectFolder::uniqueProjectName(const QString &parentFolder, const QString &name)
{
    return ProjectNames::freeName(parentFolder, name);
}

bool PageSelectFolder::projectExists(const QString &parentFolder, const QString &name)
{
    return ProjectNames::projectExists(parentFolder, name);
}

double PageSelectFolder::cellSizeFromText(const QString &text)
{
    const double size = text.trimmed().toDouble();
    return size < 0.01 ? 0.01 : size;
}

void PageSelectFolder::fail(const QString &message)
{
    QMessageBox::critical(wizard(), QString(), message, QMessageBox::Ok);
}

bool PageSelectFolder::validatePage()
{
    const QString name = m_name->text().trimmed();
    m_name->setText(name);
    if (const QString fault = ProjectNames::nameFault(name); !fault.isEmpty()) {
        fail(fault);
        return false;
    }
    if (const QString fault = ProjectNames::folderFault(m_folder->currentDirectory(), name);
        !fault.isEmpty()) {
        fail(fault);
        m_folder->setFocus();
        return false;
    }
    if (projectExists(m_folder->currentDirectory(), name)) {
        const QString unique = uniqueProjectName(m_folder->currentDirectory(), name);
        if (unique != name) {
            if (QMessageBox::question(wizard(), tr("Add Files Wizard"),
                    tr("The project '") + name + QStringLiteral("'") + tr(" already exists on disk, rename to '")
                        + unique + tr("' and continue?"),
                    QMessageBox::Yes | QMessageBox::No)
                != QMessageBox::Yes) {
                m_name->setFocus();
                return false;
            }
            m_name->setText(unique);
        }
    }
    m_data->parentFolder = m_folder->currentDirectory();
    m_data->projectName = m_name->text();
    m_data->useIntensity = m_useIntensity->isChecked();
    m_data->gridCellSize = cellSizeFromText(m_cellSize->currentText());
    m_data->crs = m_crs->getCRS();
    QSettings settings;
    m_folder->saveSettings(settings, settingsKey);
    return true;
}
