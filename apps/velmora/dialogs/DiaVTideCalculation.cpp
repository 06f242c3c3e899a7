/*
 * Edits a copy of the virtual-tide settings through a quality list and a filter length. loadForm()
 * writes the copy into the controls, settings() reads them back over the copy, and accept() closes
 * only when at least one quality was read. The height error criterion is visible but stays
 * disabled. Only the window geometry goes to QSettings; keeping the settings between runs is left
 * to the caller.
 */
#include "dialogs/DiaVTideCalculation.h"

#include "util/ListText.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QSettings>
#include <QVBoxLayout>

namespace {

const QString group = QStringLiteral("DiaVTideCalculation");

} // namespace

DiaVTideCalculation::DiaVTideCalculation(
    const Tvl::Traject::VTideSettings &settings, QWidget *parent)
    : QDialog(parent)
    , settings_(settings)
    , byQuality_(new QRadioButton(QStringLiteral("GPS Quality Indicator equals:"), this))
    , byHeightError_(
          new QRadioButton(QStringLiteral("GPS Height Error (1sigma) smaller than:"), this))
    , quality_(new QLineEdit(QStringLiteral("4"), this))
    , heightError_(new QDoubleSpinBox(this))
    , filterLength_(new QDoubleSpinBox(this))
{
    setWindowTitle(QStringLiteral("Virtual Tide Calculation"));
    resize(463, 470);
    setSizeGripEnabled(true);

    auto *layout = new QVBoxLayout(this);
    auto *intro = new QLabel(QStringLiteral("The virtual tide level will be calculated from the "
                                            "valid RTK height, offsets and draft."),
        this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto *accept = new QGroupBox(QStringLiteral("Accept RTK Height when"), this);
    auto *acceptGrid = new QGridLayout(accept);
    quality_->setToolTip(QStringLiteral("Multiple Are allowed delimited by a comma or space"));
    // The decimals must be set before the minimum: with the default of two decimals, 0.001 would
    // be rounded to 0.
    heightError_->setDecimals(3);
    heightError_->setMinimum(0.001);
    heightError_->setValue(0.05);
    acceptGrid->addWidget(byQuality_, 0, 0);
    acceptGrid->addWidget(quality_, 0, 1, 1, 2);
    acceptGrid->addWidget(byHeightError_, 1, 0);
    acceptGrid->addWidget(heightError_, 1, 1);
    acceptGrid->addWidget(new QLabel(QStringLiteral("meters"), accept), 1, 2);
    layout->addWidget(accept);

    auto *filter = new QGroupBox(QStringLiteral("Virtual Tide Filtering"), this);
    auto *filterGrid = new QGridLayout(filter);
    filterLength_->setDecimals(0);
    // An incoming length outside 2 to 1000 is pulled to the nearer limit when shown, so 1 becomes
    // 2.
    filterLength_->setRange(2, 1000);
    filterLength_->setValue(30);
    filterGrid->addWidget(new QLabel(QStringLiteral("Filter Length:"), filter), 0, 0);
    filterGrid->addWidget(filterLength_, 0, 1);
    filterGrid->addWidget(new QLabel(QStringLiteral("seconds"), filter), 0, 2);
    layout->addWidget(filter);
    layout->addStretch();

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &DiaVTideCalculation::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DiaVTideCalculation::reject);
    layout->addWidget(buttons);

    // A click must not leave the height controls enabled, so both buttons switch them off again.
    connect(byQuality_, &QRadioButton::clicked, this, &DiaVTideCalculation::keepHeightErrorOff);
    connect(byHeightError_, &QRadioButton::clicked, this, &DiaVTideCalculation::keepHeightErrorOff);

    QSettings stored;
    stored.beginGroup(group);
    restoreGeometry(stored.value(QStringLiteral("geometry")).toByteArray());
    // Replaces the starting values given to the controls above with those passed in by the caller.
    loadForm();
}

Tvl::Traject::VTideSettings DiaVTideCalculation::settings() const
{
    // Fields that have no control pass through unchanged from the copy.
    Tvl::Traject::VTideSettings s = settings_;
    s.filterLength = filterLength_->value();
    // The set drops duplicates and order, so 5, 4, 4 and 4, 5 give the same qualities.
    const std::set<int32_t> accepted = Tvl::Util::rangeTextToIntSet(quality_->text());
    s.acceptedQualities = std::set<int>(accepted.begin(), accepted.end());
    return s;
}

void DiaVTideCalculation::loadForm()
{
    filterLength_->setValue(settings_.filterLength);
    byQuality_->setChecked(true);
    const std::set<int32_t> accepted(
        settings_.acceptedQualities.begin(), settings_.acceptedQualities.end());
    quality_->setText(Tvl::Util::intSetToRangeText(accepted));
    keepHeightErrorOff();
}

void DiaVTideCalculation::keepHeightErrorOff()
{
    // Only the quality criterion is offered.
    byHeightError_->setEnabled(false);
    heightError_->setEnabled(false);
}

void DiaVTideCalculation::accept()
{
    // Read before the check, so that loadForm() can restore the filter length the user typed along
    // with the empty quality list.
    settings_ = settings();
    if (settings_.acceptedQualities.empty()) {
        showEmptyQualityError();
        loadForm();
        quality_->setFocus();
        return;
    }
    storeGeometry();
    QDialog::accept();
}

void DiaVTideCalculation::reject()
{
    storeGeometry();
    QDialog::reject();
}

void DiaVTideCalculation::showEmptyQualityError()
{
    QMessageBox::critical(this, QString(), QStringLiteral("Quality can not be empty!"));
}

// Runs on OK and on Cancel, but not when accept() stops at an empty quality list.
void DiaVTideCalculation::storeGeometry()
{
    QSettings stored;
    stored.beginGroup(group);
    stored.setValue(QStringLiteral("geometry"), QDialog::saveGeometry());
}
