#include "project/widgets/DiaRebuildGrid.h"

#include "grid/widgets/CellAttributeComboBoxes.h"
#include "math/ScalarMath.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

DiaRebuildGrid::DiaRebuildGrid(
    double cellSize, bool useSlopeCorrectedConfidence, bool useIntensity, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DiaRebuildGrid"));
    setWindowTitle(tr("Rebuild Grid"));
    resize(491, 362);
    setSizeGripEnabled(true);

    auto *layout = new QVBoxLayout(this);
    auto *text = new QLabel(tr("All the point files, valid footprints, will be used to fill a new "
                               "grid. Current grid file will be overwritten. Depending on the "
                               "size of the project the rebuilding may take some time."),
        this);
    text->setObjectName(QStringLiteral("label"));
    text->setWordWrap(true);
    layout->addWidget(text);

    auto *group = new QGroupBox(tr("Options"), this);
    group->setObjectName(QStringLiteral("groupBox"));
    auto *grid = new QGridLayout(group);
    grid->setVerticalSpacing(13);
    grid->addWidget(new QLabel(tr("Cell Size:"), group), 0, 0);
    m_cellSize = new QComboBox(group);
    m_cellSize->setObjectName(QStringLiteral("cmbCellSize"));
    m_cellSize->setEditable(true);
    m_cellSize->setMaxVisibleItems(25);
    grid->addWidget(m_cellSize, 0, 1);
    m_intensity = new QCheckBox(tr("Use Intensity"), group);
    m_intensity->setObjectName(QStringLiteral("cbIntensity"));
    grid->addWidget(m_intensity, 1, 0, 1, 2);
    m_correctedConfidence = new QCheckBox(tr("Use Slope Corrected 95% Confidence Level"), group);
    m_correctedConfidence->setObjectName(QStringLiteral("cbCorrectedConfidence"));
    grid->addWidget(m_correctedConfidence, 2, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    layout->addWidget(group);
    layout->addStretch(1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &DiaRebuildGrid::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DiaRebuildGrid::reject);
    setTabOrder(m_cellSize, m_intensity);
    setTabOrder(m_intensity, m_correctedConfidence);

    Tvl::Grid::fillCellSizeComboBox(m_cellSize, cellSize);
    m_correctedConfidence->setChecked(useSlopeCorrectedConfidence);
    m_intensity->setChecked(useIntensity);
}

DiaRebuildGrid::~DiaRebuildGrid() = default;

double DiaRebuildGrid::cellSize() const
{
    bool ok = false;
    const double value = m_cellSize->currentText().trimmed().toDouble(&ok);
    return ok ? Tvl::Math::roundToDecimals(value, 2) : 0.0;
}

bool DiaRebuildGrid::useSlopeCorrectedConfidence() const
{
    return m_correctedConfidence->isChecked();
}

bool DiaRebuildGrid::useIntensity() const
{
    return m_intensity->isChecked();
}
