/*
 * Builds the form for a grid file's name, cell size and layers, and turns its contents into a
 * GridSetup. setup() reads the widgets afresh on every call, and both validationError and
 * saveSettings go through it, so the values checked are the values the opener gets. Edit mode
 * starts from the definitions held by GridHandling, new mode from a proposed file name and the
 * stored cell size. Cell size and window geometry are stored on OK and on Cancel alike.
 */
#include "onlinegrid/DiaCreateGrid.h"

#include "grid/tools/StandardCellSizes.h"
#include "grid/widgets/GridLayerDefWidget.h"
#include "grid/widgets/ImageIcons.h"
#include "onlinegrid/GridHandling.h"
#include "util/FilePaths.h"
#include "util/NumberText.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QVBoxLayout>

#include <cmath>

namespace {

const char *const SettingsGroup = "DiaCreateGrid";
constexpr int EditIconId = 61;

void setSpacing(QLayout *layout)
{
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
}

} // namespace

// Works on the shared GridHandling; the other constructor takes the instance as an argument.
DiaCreateGrid::DiaCreateGrid(const QString &folder, bool editMode, QWidget *parent)
    : DiaCreateGrid(GridHandling::instance(), folder, editMode, parent)
{
}

DiaCreateGrid::DiaCreateGrid(GridHandling &grid, const QString &folder, bool editMode, QWidget *parent)
    : QDialog(parent)
    , m_folder(folder)
    , m_editMode(editMode)
{
    setObjectName(QStringLiteral("DiaCreateGrid"));
    setWindowTitle(QStringLiteral("New Grid File"));
    resize(571, 522);
    setSizeGripEnabled(true);
    auto *layout = new QVBoxLayout(this);
    setSpacing(layout);

    auto *properties = new QGroupBox(QStringLiteral("Grid Properties"), this);
    properties->setObjectName(QStringLiteral("gbProperties"));
    auto *form = new QGridLayout(properties);
    setSpacing(form);
    auto *nameLabel = new QLabel(QStringLiteral("File Name:"), properties);
    nameLabel->setObjectName(QStringLiteral("label"));
    m_fileName = new QLineEdit(properties);
    m_fileName->setObjectName(QStringLiteral("edtFileName"));
    auto *sizeLabel = new QLabel(QStringLiteral("Cell Size:"), properties);
    sizeLabel->setObjectName(QStringLiteral("label_3"));
    m_cellSize = new QComboBox(properties);
    m_cellSize->setObjectName(QStringLiteral("cmbCellSize"));
    m_cellSize->setEditable(true);
    m_cellSize->setToolTip(QStringLiteral("Enter cell size (bin size) of the grid."));
    form->addWidget(nameLabel, 0, 0);
    form->addWidget(m_fileName, 0, 1);
    form->addWidget(sizeLabel, 1, 0);
    form->addWidget(m_cellSize, 1, 1);
    layout->addWidget(properties);

    auto *layersBox = new QGroupBox(QStringLiteral("Layers"), this);
    layersBox->setObjectName(QStringLiteral("gbLayers"));
    auto *layersLayout = new QVBoxLayout(layersBox);
    setSpacing(layersLayout);
    m_layers = new Tvl::Grid::GridLayerDefWidget(layersBox);
    m_layers->setObjectName(QStringLiteral("widgetLayers"));
    layersLayout->addWidget(m_layers);
    layout->addWidget(layersBox, 1);

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &DiaCreateGrid::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &DiaCreateGrid::reject);

    // Each entry carries its number as item data. selectCellSize searches that data, so the list
    // has to be filled before the first selection.
    for (const auto &size : Tvl::Grid::standardCellSizes()) {
        m_cellSize->addItem(size.first, size.second);
    }
    // Only a starting choice: edit mode replaces it with the size of the current grid, new mode
    // with the stored size further down.
    selectCellSize(1.0);

    const GridInfo current = grid.layerDefinitions();
    QString workingPath;
    if (m_editMode) {
        setWindowIcon(Tvl::Grid::layerKindIcon(EditIconId));
        setWindowTitle(QStringLiteral("Edit Grid"));
        workingPath = current.path;
        // Lets validationError tell the grid's own file, which may well exist, from a file that
        // another name would hit.
        m_startPath = current.path;
        selectCellSize(current.cellSize);
    } else {
        workingPath = Tvl::Util::uniqueFileName(
            Tvl::Util::joinPath(m_folder, QStringLiteral("OrvixGrid.grid")), QString());
        m_layers->setLayers(Tvl::Grid::GridLayerDefinitionList::threeLayerList());
    }
    // Only the base name is shown; setup() puts folder and suffix back. completeBaseName cuts at
    // the last dot, so survey.v2.grid appears as survey.v2.
    m_fileName->setText(workingPath.isEmpty() ? QString() : QFileInfo(workingPath).completeBaseName());
    m_fileName->selectAll();
    m_fileName->setFocus();
    // The pointer refers to the local variable current, so it is valid only until the constructor
    // ends.
    m_layers->setup(m_editMode, current.layers.size() > 0 ? &current.layers : nullptr);

    QSettings settings;
    settings.beginGroup(QLatin1String(SettingsGroup));
    // The stored size must not be applied in edit mode, where it would replace the size of the
    // grid being edited.
    if (!m_editMode) {
        selectCellSize(settings.value(QStringLiteral("CellSize"), 1.0).toDouble());
    }
    // Without a stored value restoreGeometry gets an empty array and changes nothing, so the size
    // given to resize stays.
    restoreGeometry(settings.value(QStringLiteral("geometry")).toByteArray());
}

DiaCreateGrid::~DiaCreateGrid() = default;

QString DiaCreateGrid::cellSizeText(double cellSize)
{
    return Tvl::Util::numberTextTrimmed(cellSize, 1, 3);
}

// Picks the entry whose data equals the size, or writes the size as free text if there is none.
// setup() reads the text of the box, so it handles both cases alike.
void DiaCreateGrid::selectCellSize(double cellSize)
{
    const int index = m_cellSize->findData(cellSize);
    if (index >= 0) {
        m_cellSize->setCurrentIndex(index);
    } else {
        m_cellSize->setEditText(cellSizeText(cellSize));
    }
}

GridSetup DiaCreateGrid::setup() const
{
    GridSetup result;
    result.name = m_fileName->text();
    // The suffix goes on the name alone: a dot in the folder's name stays where it is.
    result.path = Tvl::Util::joinPath(
        m_folder, Tvl::Util::withExtension(result.name, QStringLiteral("grid"), false));
    bool ok = false;
    const double size = m_cellSize->currentText().trimmed().toDouble(&ok);
    result.cellSize = ok && std::isfinite(size) ? std::fabs(size) : 0.0;
    result.layers = m_layers->layers();
    return result;
}

// Tests the name first, then the file, then the cell size, and reports only the first failure. The
// name comes first because the path is built from it.
QString DiaCreateGrid::validationError() const
{
    const GridSetup current = setup();
    if (current.name.isEmpty()) {
        return QStringLiteral("Grid file name can not be empty.");
    }
    const bool exists = QFileInfo::exists(current.path);
    if (!m_editMode && exists) {
        return QStringLiteral("Grid file already exists, this is not allowed.");
    }
    // Keeping the grid's own path is allowed although that file exists. The comparison ignores
    // case, so changing Harbour to harbour counts as the same path.
    if (m_editMode && current.path.toLower() != m_startPath.toLower() && exists) {
        return QStringLiteral("Grid file already exists, this is not allowed.");
    }
    if (current.cellSize == 0.0) {
        return QStringLiteral("Selected grid cell size is zero, this is not allowed.");
    }
    return QString();
}

// A broken rule leaves the dialog open with the input intact: QDialog::accept is not reached and
// nothing is stored.
void DiaCreateGrid::accept()
{
    const QString error = validationError();
    if (!error.isEmpty()) {
        QMessageBox::critical(this, QString(), QStringLiteral("Error in settings:\n") + error);
        return;
    }
    saveSettings();
    QDialog::accept();
}

void DiaCreateGrid::reject()
{
    saveSettings();
    QDialog::reject();
}

void DiaCreateGrid::saveSettings()
{
    QSettings settings;
    settings.beginGroup(QLatin1String(SettingsGroup));
    // This runs in edit mode too, so the size of an edited grid becomes the proposal for the next
    // new one.
    settings.setValue(QStringLiteral("CellSize"), setup().cellSize);
    settings.setValue(QStringLiteral("geometry"), saveGeometry());
}
