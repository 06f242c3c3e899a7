/*
 * Edits a filter that picks points by class and condition and then changes their class, their
 * status or both. Each of these four parts has a check box that switches it on and controls that
 * hold its value. For condition and status, an unchecked box is stored as a special "none" value;
 * for the classes, a separate flag is stored beside the value. Loading and user input both end in
 * enableControls, which derives the enabled states from the boxes.
 */
#include "filterwidgets/widgetEditClassification.h"

#include "filter/filters/FilterEditClassification.h"
#include "filterwidgets/ComboSelection.h"
#include "surveyconfig/widgets/ClassLists.h"

#include "ui_widgetEditClassification.h"

namespace Tvl::Filter {

widgetEditClassification::widgetEditClassification(QWidget *parent)
    : WidgetFilterBase(parent)
    , m_ui(std::make_unique<Ui::widgetEditClassification>())
{
    m_ui->setupUi(this);
    SurveyConfigWidgets::fillCheckComboBox(m_ui->cmbInputClasses, true);
    SurveyConfigWidgets::fillClassComboBox(m_ui->cmbNewClass);
    using C = FilterEditClassification;
    // Each entry carries its enum value as item data. Loading and storing go by that data, so
    // entries can be reordered or translated without changing what is stored.
    m_ui->cmbCondition->addItem(tr("Is Accepted"), int(C::IsAccepted));
    m_ui->cmbCondition->addItem(tr("Is Rejected"), int(C::IsRejected));
    m_ui->cmbCondition->addItem(tr("Is Rejected - Original"), int(C::IsRejectedAtImport));
    m_ui->cmbCondition->addItem(tr("Is Rejected - Automated"), int(C::IsRejectedByFilter));
    m_ui->cmbCondition->addItem(tr("Is Rejected - Manual"), int(C::IsRejectedByHand));
    m_ui->cmbCondition->addItem(
        tr("Is Rejected By Current Filter Group"), int(C::IsRejectedInThisRun));
    m_ui->cmbCondition->addItem(
        tr("Is Modified By Current Filter Group"), int(C::IsModifiedInThisRun));
    // clicked is emitted for user clicks, not for setChecked, so code that sets the boxes must
    // call enableControls itself.
    for (QCheckBox *box :
        { m_ui->cbLimitClasses, m_ui->cbCondition, m_ui->cbNewClass, m_ui->cbChangeStatus })
        connect(box, &QCheckBox::clicked, this, &widgetEditClassification::enableControls);
    connect(m_ui->cmbCondition, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &widgetEditClassification::enableControls);
    // The condition entries were added before the signal was connected, so the first state has to
    // be set by hand.
    enableControls();
}

widgetEditClassification::~widgetEditClassification() = default;

void widgetEditClassification::loadFromFilter(const FilterBase *filter)
{
    const auto *f = static_cast<const FilterEditClassification *>(filter);
    m_ui->cbLimitClasses->setChecked(f->limitInputClasses);
    m_ui->cmbInputClasses->setCheckedItemIdSet(f->inputClasses);
    // NoCondition has no entry in the list; the unchecked box stands for it.
    m_ui->cbCondition->setChecked(f->inputCondition != FilterEditClassification::NoCondition);
    selectByData(m_ui->cmbCondition, f->inputCondition);
    selectByData(m_ui->cmbNewClass, f->outputClass);
    m_ui->cbNewClass->setChecked(f->changeClass);
    m_ui->cbChangeStatus->setChecked(f->changeStatus != FilterEditClassification::KeepStatus);
    // KeepStatus also lands on the accepted button, so one of the two is chosen if the user later
    // ticks the status box.
    if (f->changeStatus == FilterEditClassification::ToRejected)
        m_ui->rbToRejected->setChecked(true);
    else
        m_ui->rbToAccepted->setChecked(true);
    enableControls();
}

void widgetEditClassification::storeToFilter(FilterBase *filter)
{
    auto *f = static_cast<FilterEditClassification *>(filter);
    // The class set and the new class are stored even while their boxes are unchecked, so the
    // choices are still there when the filter is loaded again.
    f->limitInputClasses = m_ui->cbLimitClasses->isChecked();
    f->inputClasses = m_ui->cmbInputClasses->checkedItemIdSet();
    f->outputClass = m_ui->cmbNewClass->currentData().toInt();
    f->changeClass = m_ui->cbNewClass->isChecked();
    // The list keeps its current entry while disabled, so the box has to decide. With it
    // unchecked, NoCondition is stored whatever entry is shown.
    f->inputCondition = m_ui->cbCondition->isChecked() ? m_ui->cmbCondition->currentData().toInt()
                                                       : int(FilterEditClassification::NoCondition);
    // The box is tested before the radio buttons because one of them can stay checked while both
    // are disabled.
    if (!m_ui->cbChangeStatus->isChecked())
        f->changeStatus = FilterEditClassification::KeepStatus;
    else if (m_ui->rbToAccepted->isChecked())
        f->changeStatus = FilterEditClassification::ToAccepted;
    else
        f->changeStatus = FilterEditClassification::ToRejected;
}

void widgetEditClassification::enableControls()
{
    m_ui->cmbInputClasses->setEnabled(m_ui->cbLimitClasses->isChecked());
    m_ui->cmbCondition->setEnabled(m_ui->cbCondition->isChecked());
    m_ui->cmbNewClass->setEnabled(m_ui->cbNewClass->isChecked());
    m_ui->rbToRejected->setEnabled(m_ui->cbChangeStatus->isChecked());
    m_ui->rbToAccepted->setEnabled(m_ui->cbChangeStatus->isChecked());
    // The run's own changes are seen only by filters that come after the others.
    const int condition = m_ui->cmbCondition->currentData().toInt();
    m_ui->labelNote->setVisible((m_ui->cbCondition->isChecked()
                                    && condition == FilterEditClassification::IsRejectedInThisRun)
        || condition == FilterEditClassification::IsModifiedInThisRun);
}

} // namespace Tvl::Filter
