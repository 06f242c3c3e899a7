/*
 * Turns hours, minutes, seconds and a direction into one signed number of seconds. The constructor
 * restores the last entry, offsetSeconds() computes from the controls at the time of the call, and
 * accept() refuses a zero offset before it stores the values and closes. Cancel stores the entry
 * too, so a half-finished offset is there again the next time.
 */
#include "dialogs/DiaTimeOffset.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cstdlib>

namespace {

const QString group = QStringLiteral("DiaTimeOffset");

QSpinBox *spinBox(int maximum, QWidget *parent)
{
    auto *box = new QSpinBox(parent);
    // The spin boxes hold magnitudes only; the sign comes from the Add and Subtract buttons.
    box->setRange(0, maximum);
    return box;
}

} // namespace

DiaTimeOffset::DiaTimeOffset(QWidget *parent)
    : QDialog(parent)
    , hours_(spinBox(999, this))
    , minutes_(spinBox(59, this))
    , seconds_(spinBox(59, this))
    , add_(new QRadioButton(QStringLiteral("Add"), this))
    , subtract_(new QRadioButton(QStringLiteral("Subtract"), this))
{
    setWindowTitle(QStringLiteral("Apply Time Offset"));
    resize(468, 369);
    setSizeGripEnabled(true);

    auto *layout = new QVBoxLayout(this);
    auto *intro = new QLabel(
        QStringLiteral("Shift all position and motion timetags wth the entered time offset."),
        this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    layout->addWidget(new QLabel(QStringLiteral("Note: this operation can not be undone!"), this));

    auto *box = new QGroupBox(QStringLiteral("Time Offset"), this);
    auto *grid = new QGridLayout(box);
    grid->addWidget(new QLabel(QStringLiteral("Time Offset: "), box), 0, 0);
    grid->addWidget(hours_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral(":"), box), 0, 2);
    grid->addWidget(minutes_, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral(":"), box), 0, 4);
    grid->addWidget(seconds_, 0, 5);
    grid->addWidget(new QLabel(QStringLiteral("Hours"), box), 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Minutes"), box), 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Seconds"), box), 1, 5);
    grid->addWidget(add_, 2, 1);
    grid->addWidget(subtract_, 2, 3);
    layout->addWidget(box);
    layout->addStretch();
    // The default for a first run; stored values below may change it.
    add_->setChecked(true);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &DiaTimeOffset::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DiaTimeOffset::reject);
    layout->addWidget(buttons);

    QSettings stored;
    stored.beginGroup(group);
    restoreGeometry(stored.value(QStringLiteral("geometry")).toByteArray());
    // The hours key stands for the whole group of values: without it the boxes stay at zero and
    // Add stays selected.
    if (stored.contains(QStringLiteral("LastOffset"))) {
        // A negative stored value shows as its magnitude, so -3 gives 3 hours; the direction is
        // read from AddOffset.
        hours_->setValue(std::abs(stored.value(QStringLiteral("LastOffset")).toInt()));
        minutes_->setValue(stored.value(QStringLiteral("LastOffsetMin"), 0).toInt());
        seconds_->setValue(stored.value(QStringLiteral("LastOffsetSec"), 0).toInt());
        // Both buttons sit in the same group box, so checking one unchecks the other.
        if (stored.value(QStringLiteral("AddOffset"), true).toBool())
            add_->setChecked(true);
        else
            subtract_->setChecked(true);
    }
}

double DiaTimeOffset::offsetSeconds() const
{
    // 1 hour, 2 minutes and 3 seconds give 3600 + 120 + 3 = 3723, or -3723 with Subtract.
    const double seconds = hours_->value() * 3600.0 + minutes_->value() * 60.0 + seconds_->value();
    return subtract_->isChecked() ? -seconds : seconds;
}

void DiaTimeOffset::accept()
{
    // The sum is made of whole numbers, so the exact comparison with zero holds. The early return
    // leaves the dialog open and stores nothing.
    if (offsetSeconds() == 0.0) {
        showZeroOffsetError();
        return;
    }
    storeValues();
    QDialog::accept();
}

void DiaTimeOffset::reject()
{
    storeValues();
    QDialog::reject();
}

void DiaTimeOffset::showZeroOffsetError()
{
    QMessageBox::critical(this, QString(), QStringLiteral("Please enter a non-zero offset"));
}

void DiaTimeOffset::storeValues()
{
    QSettings stored;
    stored.beginGroup(group);
    stored.setValue(QStringLiteral("geometry"), saveGeometry());
    stored.setValue(QStringLiteral("LastOffset"), hours_->value());
    stored.setValue(QStringLiteral("LastOffsetMin"), minutes_->value());
    stored.setValue(QStringLiteral("LastOffsetSec"), seconds_->value());
    stored.setValue(QStringLiteral("AddOffset"), add_->isChecked());
}
