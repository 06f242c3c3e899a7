/*
 * Offers starboard, forward and up shifts in three spin boxes and hands them out as one vector.
 * The boxes start at 10 and take the stored shifts instead once an earlier dialog has saved them.
 * OK is refused while the vector is zero; a successful OK and a cancel both write geometry and
 * shifts through storeSettings. Fields and vector differ in order and in the sign of the vertical,
 * so getTranslation is the one place that converts between them.
 */
#include "surveyconfig/widgets/DiaMoveOffsets.h"

#include "surveyconfig/widgets/SharedDialogSettings.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QSettings>
#include <QVBoxLayout>

namespace Tvl::SurveyConfigWidgets {

namespace {

const char *const kGroup = "SurveyConfigDialog/DiaMoveOffsets";

QDoubleSpinBox *shiftBox(QWidget *parent, const char *name)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    // Set before range and value, because QDoubleSpinBox rounds both to its decimals. An entry of
    // 0.0004 becomes 0, which accept then counts as zero.
    box->setDecimals(3);
    box->setRange(-9999.0, 9999.0);
    box->setValue(10.0);
    return box;
}

} // namespace

DiaMoveOffsets::DiaMoveOffsets(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Move All"));
    setSizeGripEnabled(true);
    auto *layout = new QVBoxLayout(this);
    auto *intro = new QLabel(
        tr("Move All Offset Locations  (except COG) by a user defined translation."), this);
    intro->setObjectName(QStringLiteral("lbIntro"));
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto *group = new QGroupBox(tr("Translation"), this);
    group->setObjectName(QStringLiteral("gbTranslate"));
    auto *grid = new QGridLayout(group);
    m_spMoveStb = shiftBox(group, "spMoveStb");
    m_spMoveFwd = shiftBox(group, "spMoveFwd");
    m_spMoveUp = shiftBox(group, "spMoveUp");
    const char *labels[] = { "Starboard:", "Forward:", "Up:" };
    QDoubleSpinBox *boxes[] = { m_spMoveStb, m_spMoveFwd, m_spMoveUp };
    for (int row = 0; row < 3; ++row) {
        auto *label = new QLabel(tr(labels[row]), group);
        label->setObjectName(QStringLiteral("label_%1").arg(row + 2));
        grid->addWidget(label, row, 0);
        grid->addWidget(boxes[row], row, 1);
    }
    layout->addWidget(group);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    connect(buttons, &QDialogButtonBox::accepted, this, &DiaMoveOffsets::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DiaMoveOffsets::reject);
    layout->addWidget(buttons);
    setTabOrder(group, m_spMoveStb);
    setTabOrder(m_spMoveStb, m_spMoveFwd);

    const std::shared_ptr<QSettings> stored = sharedDialogSettings();
    QSettings &settings = *stored;
    settings.beginGroup(QLatin1String(kGroup));
    // storeSettings writes the geometry together with the three shifts, so this one key tells
    // whether an earlier dialog saved anything. Without it the fields keep the 10.0 from shiftBox;
    // the 0.0 fallbacks count only if a single shift key is absent.
    if (settings.contains(QStringLiteral("geometry"))) {
        restoreGeometry(settings.value(QStringLiteral("geometry")).toByteArray());
        m_spMoveStb->setValue(settings.value(QStringLiteral("TranslateStb"), 0.0).toDouble());
        m_spMoveFwd->setValue(settings.value(QStringLiteral("TranslateFwd"), 0.0).toDouble());
        m_spMoveUp->setValue(settings.value(QStringLiteral("TranslateUp"), 0.0).toDouble());
    }
}

Math::Point3D DiaMoveOffsets::getTranslation() const
{
    Math::Point3D shift;
    // Starboard 1, forward 2 and up 3 give x = 2, y = 1, z = -3.
    shift.x = m_spMoveFwd->value();
    shift.y = m_spMoveStb->value();
    shift.z = -m_spMoveUp->value();
    return shift;
}

void DiaMoveOffsets::accept()
{
    const Math::Point3D shift = getTranslation();
    // An up field of 0 gives z = -0.0, which still compares equal to 0.0. On refusal the dialog
    // stays open and nothing is stored.
    if (shift.x == 0.0 && shift.y == 0.0 && shift.z == 0.0) {
        QMessageBox::critical(this, QString(), tr("The entered translation is zero, this is not allowed."));
        return;
    }
    storeSettings();
    QDialog::accept();
}

// Zero is not refused on this way out, so a zero shift can be stored and shown at the next
// opening.
void DiaMoveOffsets::reject()
{
    storeSettings();
    QDialog::reject();
}

void DiaMoveOffsets::storeSettings()
{
    const std::shared_ptr<QSettings> stored = sharedDialogSettings();
    QSettings &settings = *stored;
    settings.beginGroup(QLatin1String(kGroup));
    settings.setValue(QStringLiteral("geometry"), saveGeometry());
    settings.setValue(QStringLiteral("TranslateStb"), m_spMoveStb->value());
    settings.setValue(QStringLiteral("TranslateFwd"), m_spMoveFwd->value());
    settings.setValue(QStringLiteral("TranslateUp"), m_spMoveUp->value());
}

} // namespace Tvl::SurveyConfigWidgets
