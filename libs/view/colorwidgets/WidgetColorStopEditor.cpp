/*
 * Holds one colour in a combo box, which is the only state: color() reads it back, and each index
 * change is reported through modifiedColor().
 */
#include "view/colorwidgets/WidgetColorStopEditor.h"

#include "ui_WidgetColorStopEditor.h"

#include <QColorDialog>

namespace Tvl::View {

WidgetColorStopEditor::WidgetColorStopEditor(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::WidgetColorStopEditor>())
{
    ui->setupUi(this);
    ui->cmbColor->setMoreEntryEnabled(true);
    ui->cmbColor->setStandardColors(true);
    connect(ui->btnEdit, &QToolButton::clicked, this, &WidgetColorStopEditor::editColor);
    connect(ui->cmbColor, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        [this](int) { emit modifiedColor(color()); });
}

WidgetColorStopEditor::~WidgetColorStopEditor() = default;

void WidgetColorStopEditor::setColor(const QColor &color)
{
    ui->cmbColor->setCurrentColor(color);
}

QColor WidgetColorStopEditor::color() const
{
    return ui->cmbColor->currentColor();
}

void WidgetColorStopEditor::editColor()
{
    // A cancelled dialog returns an invalid colour; that and an unchanged pick are dropped, so
    // they cause no signal from here.
    const QColor chosen = QColorDialog::getColor(color(), this);
    if (chosen.isValid() && chosen != color()) {
        setColor(chosen);
        emit modifiedColor(chosen);
    }
}

} // namespace Tvl::View
