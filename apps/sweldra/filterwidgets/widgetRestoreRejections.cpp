/*
 * Translates between the bit mask of a restore filter and three check boxes, one for each kind of
 * rejection. Loading tests each bit on its own, and storing builds the mask anew from the boxes.
 */
#include "filterwidgets/widgetRestoreRejections.h"

#include "filter/FootPrintFlags.h"
#include "filter/filters/FilterRestoreRejections.h"

#include "ui_widgetRestoreRejections.h"

namespace Tvl::Filter {

widgetRestoreRejections::widgetRestoreRejections(QWidget *parent)
    : WidgetFilterBase(parent)
    , m_ui(std::make_unique<Ui::widgetRestoreRejections>())
{
    m_ui->setupUi(this);
}

widgetRestoreRejections::~widgetRestoreRejections() = default;

void widgetRestoreRejections::loadFromFilter(const FilterBase *filter)
{
    const quint32 flags = static_cast<const FilterRestoreRejections *>(filter)->rejectFlags;
    m_ui->checkAuto->setChecked((flags & FootPrintFlag::RejectedByFilter) != 0);
    m_ui->checkManual->setChecked((flags & FootPrintFlag::RejectedByHand) != 0);
    m_ui->checkImport->setChecked((flags & FootPrintFlag::RejectedAtImport) != 0);
}

void widgetRestoreRejections::storeToFilter(FilterBase *filter)
{
    // Starts from zero, not from the filter's old mask, so a bit without a check box does not
    // survive a store. With no box checked the mask is 0.
    quint32 flags = 0;
    if (m_ui->checkAuto->isChecked())
        flags += FootPrintFlag::RejectedByFilter;
    if (m_ui->checkManual->isChecked())
        flags += FootPrintFlag::RejectedByHand;
    if (m_ui->checkImport->isChecked())
        flags += FootPrintFlag::RejectedAtImport;
    static_cast<FilterRestoreRejections *>(filter)->rejectFlags = flags;
}

} // namespace Tvl::Filter
