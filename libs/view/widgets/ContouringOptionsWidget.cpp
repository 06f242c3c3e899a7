/*
 * Translates between a ContouringOptions value and the controls for editing it. Whether fixed or
 * specific heights are in use is not stored separately: an empty level list means a fixed
 * interval, both when setOptions picks the radio button and when options builds its result.
 * validate reads the controls through options, so it judges exactly what a caller would get.
 */
#include "view/widgets/ContouringOptionsWidget.h"

#include "grid/widgets/CellAttributeComboBoxes.h"
#include "grid/widgets/ImageIcons.h"
#include "ui_ContouringOptionsWidget.h"

#include <cmath>

namespace Tvl::ViewLayers {

ContouringOptionsWidget::ContouringOptionsWidget(QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::ContouringOptionsWidget>())
{
    Grid::registerImageIcons();
    m_ui->setupUi(this);
    // The casts give the braced list a single element type, since radio buttons and a check box
    // share only the base class.
    for (QAbstractButton *button : { static_cast<QAbstractButton *>(m_ui->rbFixed),
             static_cast<QAbstractButton *>(m_ui->rbSpecific),
             static_cast<QAbstractButton *>(m_ui->cbIgnoreSmallContours) })
        connect(button, &QAbstractButton::clicked, this, [this] { updateEnabledStates(); });
    // An example for a page that is never given options; setOptions replaces it, also with an
    // empty text.
    m_ui->edtLevels->setText(QStringLiteral("1,2,3,4,5,10,20"));
    m_ui->cmbGridCellAttribute->setMaxVisibleItems(25);
    fillCellAttributes();
}

ContouringOptionsWidget::~ContouringOptionsWidget() = default;

bool ContouringOptionsWidget::fillCellAttributes()
{
    return fillCellAttributes(true, true, true, true);
}

bool ContouringOptionsWidget::fillCellAttributes(
    bool withReference, bool withCorrected95, bool withSurveyAccuracy, bool withIntensity)
{
    return Grid::fillAttributeComboBox(
        m_ui->cmbGridCellAttribute, withReference, withCorrected95, withSurveyAccuracy, withIntensity);
}

void ContouringOptionsWidget::hideCellSize()
{
    m_ui->lbGridCellSize->hide();
    m_ui->cmbGridCellSize->hide();
}

void ContouringOptionsWidget::setOptions(const ContouringOptions &options)
{
    // The text of the first item is not a number, so options returns a cell size of 0 while it is
    // chosen.
    Grid::fillCellSizeComboBoxWithFirstItem(
        m_ui->cmbGridCellSize, QStringLiteral("<Same As Project>"), options.cellSize);
    QComboBox *attributes = m_ui->cmbGridCellAttribute;
    const int index = attributes->findData(options.cellAttribute);
    // An attribute the list does not offer selects the first item, and options then returns that
    // item's attribute instead of the one passed in.
    attributes->setCurrentIndex(index >= 0 ? index : 0);
    m_ui->spBase->setValue(options.base);
    m_ui->spInterval->setValue(options.fixedInterval);
    m_ui->cbIgnoreSmallContours->setChecked(options.ignoreSmallContours);
    m_ui->spMinContourDim->setValue(options.minContourDimension);
    const QString levels = contourLevelsText(options.levels);
    m_ui->edtLevels->setText(levels);
    if (levels.isEmpty())
        m_ui->rbFixed->setChecked(true);
    else
        m_ui->rbSpecific->setChecked(true);
    // Setting the buttons from code emits no clicked signal, so the enabled states are refreshed
    // by hand.
    updateEnabledStates();
}

ContouringOptions ContouringOptionsWidget::options() const
{
    ContouringOptions options;
    bool isNumber = false;
    const double cellSize = m_ui->cmbGridCellSize->currentText().toDouble(&isNumber);
    options.cellSize = isNumber && std::isfinite(cellSize) ? cellSize : 0.0;
    options.cellAttribute = m_ui->cmbGridCellAttribute->currentData().toInt();
    options.base = m_ui->spBase->value();
    options.fixedInterval = m_ui->spInterval->value();
    options.ignoreSmallContours = m_ui->cbIgnoreSmallContours->isChecked();
    options.minContourDimension = m_ui->spMinContourDim->value();
    // With a fixed interval the levels stay empty even if the disabled field still has text, and
    // setOptions recognises the fixed mode by that.
    if (m_ui->rbSpecific->isChecked())
        options.levels = contourLevelsFromText(m_ui->edtLevels->text());
    return options;
}

bool ContouringOptionsWidget::validate(QString &message) const
{
    if (!m_ui->rbSpecific->isChecked())
        return true;
    if (options().levels.isEmpty()) {
        message = tr("Contour levels empty or could not be read, use a comma seperated list to specify the "
                     "contour heights.");
        return false;
    }
    return true;
}

void ContouringOptionsWidget::updateEnabledStates()
{
    m_ui->spInterval->setEnabled(m_ui->rbFixed->isChecked());
    m_ui->edtLevels->setEnabled(m_ui->rbSpecific->isChecked());
    m_ui->spMinContourDim->setEnabled(m_ui->cbIgnoreSmallContours->isChecked());
}

} // namespace Tvl::ViewLayers
