/*
 * Asks for a single height shift and remembers it between uses through QSettings. The constructor
 * builds the form, writes the scope of the shift into the group title and restores the last
 * confirmed value. After the dialog is accepted, the caller reads heightShift(); the dialog itself
 * changes no heights.
 */
#include "gridtools/widgets/DiaManualHeightShift.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSpacerItem>

namespace {
// Saved on OK and on Cancel, while ShiftKey below is saved on OK only.
const char *GeometryKey = "DiaManualHeightShift/geometry";
const char *ShiftKey = "DiaManualHeightShift/HeightShift";
} // namespace

// A fileId of -1 stands for the entire survey; other values are shown as a file number. Both
// parameters only affect the title here, so the caller must apply the same scope to the shift
// itself.
DiaManualHeightShift::DiaManualHeightShift(int32_t fileId, bool inspectionAreaOnly, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DiaManualHeightShift"));
    resize(350, 200);
    setWindowTitle(tr("Manual Height Shift"));
    setAccessibleDescription(tr("Height Shift"));
    auto *layout = new QGridLayout(this);
    layout->setObjectName(QStringLiteral("gridLayout_2"));
    m_group = new QGroupBox(tr("Shift"), this);
    m_group->setObjectName(QStringLiteral("gbShift"));
    auto *inner = new QGridLayout(m_group);
    inner->setObjectName(QStringLiteral("gridLayout"));
    auto *label = new QLabel(tr(" Height Shift:"), m_group);
    label->setObjectName(QStringLiteral("label"));
    m_shift = new QDoubleSpinBox(m_group);
    m_shift->setObjectName(QStringLiteral("spHeightShift"));
    // Decimals and range have to be set before a value: the spin box rounds and clamps what it is
    // given, and its defaults of two decimals and a minimum of 0 would lose millimetres and
    // negative shifts.
    m_shift->setDecimals(3);
    m_shift->setMinimum(-99999.0);
    m_shift->setMaximum(100000.0);
    m_shift->setSingleStep(0.1);
    // Stands only until a confirmed shift has been stored; the end of the constructor then
    // replaces it.
    m_shift->setValue(0.1);
    auto *note = new QLabel(tr("Note: Positive value will shift upwards"), m_group);
    note->setObjectName(QStringLiteral("label_2"));
    inner->addWidget(label, 0, 0);
    inner->addWidget(m_shift, 0, 1);
    inner->addWidget(note, 1, 0, 1, 2);
    inner->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 0);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    buttons->button(QDialogButtonBox::Ok)->setText(tr("Shift"));
    layout->addWidget(m_group, 0, 0);
    layout->addWidget(buttons, 1, 0);
    connect(buttons, &QDialogButtonBox::accepted, this, &DiaManualHeightShift::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DiaManualHeightShift::reject);

    QString title = m_group->title();
    // Examples of the result are "Shift - Entire Survey" for -1 and "Shift [File ID:12] -
    // Inspection Area Only" for file 12 with inspectionAreaOnly set.
    if (fileId == -1)
        title += QStringLiteral(" - ") + tr("Entire Survey");
    else
        title += tr(" [File ID:") + QString::number(fileId) + QStringLiteral("]");
    if (inspectionAreaOnly)
        title += QStringLiteral(" - ") + tr("Inspection Area Only");
    m_group->setTitle(title);

    QSettings settings;
    restoreGeometry(settings.value(GeometryKey).toByteArray());
    // The stored number passes through the limits set above, so one outside the range comes back
    // as the nearest limit.
    if (settings.contains(ShiftKey))
        m_shift->setValue(settings.value(ShiftKey).toDouble());
}

double DiaManualHeightShift::heightShift() const
{
    return m_shift->value();
}

// Returns the group title with the scope that the constructor appended, not the window title.
QString DiaManualHeightShift::shiftTitle() const
{
    return m_group->title();
}

void DiaManualHeightShift::accept()
{
    QSettings settings;
    settings.setValue(GeometryKey, saveGeometry());
    settings.setValue(ShiftKey, m_shift->value());
    QDialog::accept();
}

// Leaves the stored shift untouched, so a value typed and then cancelled is not offered next time.
void DiaManualHeightShift::reject()
{
    QSettings().setValue(GeometryKey, saveGeometry());
    QDialog::reject();
}
