/*
 * Shows three spin boxes for pitch, roll and heading, filled from the constructor's arguments and
 * read back through the getters. The constructor builds the widgets, restores the last window
 * geometry and then sets the angles. OK and Cancel both pass through storeGeometry, so the
 * window's size and place are kept even after a cancel, while the angles are left to the caller
 * and not stored here.
 */
#include "surveyconfig/widgets/DiaMounting.h"

#include "surveyconfig/widgets/SharedDialogSettings.h"
#include "widgets/forms/QDoubleSpinBoxEx.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSettings>
#include <QVBoxLayout>

namespace Tvl::SurveyConfigWidgets {

namespace {

const char *const kGeometryKey = "SurveyConfigDialog/DiaMounting/geometry";

} // namespace

DiaMounting::DiaMounting(double pitch, double roll, double heading, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(tr("Vehicle Mounting"));
    setSizeGripEnabled(true);
    auto *layout = new QVBoxLayout(this);
    auto *group = new QGroupBox(tr("Vehicle Link Mounting Angles"), this);
    group->setObjectName(QStringLiteral("groupBox"));
    auto *grid = new QGridLayout(group);
    const char *labels[] = { "Pitch:", "Roll:", "Heading:" };
    const char *names[] = { "spPitch", "spRoll", "spHeading" };
    const char *labelNames[] = { "label", "label_2", "label_3" };
    // Addresses of the member pointers, so the loop can fill all three; the setValue calls after
    // it rely on that. The four arrays run in step: index 1 gives "Roll:", spRoll, label_2 and
    // m_spRoll.
    Widgets::QDoubleSpinBoxEx **boxes[] = { &m_spPitch, &m_spRoll, &m_spHeading };
    for (int row = 0; row < 3; ++row) {
        auto *label = new QLabel(tr(labels[row]), group);
        label->setObjectName(QLatin1String(labelNames[row]));
        auto *box = new Widgets::QDoubleSpinBoxEx(group);
        box->setObjectName(QLatin1String(names[row]));
        box->setRange(-360.0, 360.0);
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1);
        *boxes[row] = box;
    }
    layout->addWidget(group);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    connect(buttons, &QDialogButtonBox::accepted, this, &DiaMounting::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DiaMounting::reject);
    layout->addWidget(buttons);
    // On a first opening the key is absent; restoreGeometry then gets an empty array, returns
    // false and leaves the default size.
    restoreGeometry(sharedDialogSettings()->value(QLatin1String(kGeometryKey)).toByteArray());
    m_spPitch->setValue(pitch);
    m_spRoll->setValue(roll);
    m_spHeading->setValue(heading);
}

double DiaMounting::pitch() const
{
    return m_spPitch->value();
}

double DiaMounting::roll() const
{
    return m_spRoll->value();
}

double DiaMounting::heading() const
{
    return m_spHeading->value();
}

void DiaMounting::accept()
{
    storeGeometry();
    QDialog::accept();
}

// QDialog also routes Escape and the window's close button here, so those keep the geometry too.
void DiaMounting::reject()
{
    storeGeometry();
    QDialog::reject();
}

void DiaMounting::storeGeometry()
{
    sharedDialogSettings()->setValue(QLatin1String(kGeometryKey), saveGeometry());
}

} // namespace Tvl::SurveyConfigWidgets
