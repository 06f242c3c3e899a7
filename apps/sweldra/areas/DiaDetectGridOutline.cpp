/*
 * Asks whether a detected outline should be kept and lets the caller read the answers through two
 * getters. The constructor restores the stored options before EnableControls() matches the spin
 * box to its check box. Saving stores both the options and the window geometry, whereas cancelling
 * stores the geometry alone, so changed options are then forgotten.
 */
#include "areas/DiaDetectGridOutline.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QString key(const char *name)
{
    return QStringLiteral("DiaDetectGridOutline/") + QLatin1String(name);
}

} // namespace

DiaDetectGridOutline::DiaDetectGridOutline(int pointCount, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DiaDetectGridOutline"));
    setWindowTitle(tr("Detect Grid Outline"));
    setWindowIcon(QIcon(QStringLiteral(":/images/Lasso.png")));
    resize(455, 281);
    setSizeGripEnabled(true);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto *grid = new QGridLayout(this);
    m_info = new QLabel(tr("Detected a Grid Outline with ") + QString::number(pointCount) + tr(" Points."), this);
    m_info->setObjectName(QStringLiteral("lbDetectInfo"));
    m_info->setWordWrap(false);
    grid->addWidget(m_info, 0, 0);
    grid->addWidget(new QLabel(tr("Do you want to save it to the Recent Selected Areas?"), this), 1, 0);

    auto *options = new QGroupBox(tr("Options"), this);
    auto *optionsLayout = new QVBoxLayout(options);
    m_boundary = new QCheckBox(tr("Set as Survey Boundary"), options);
    m_boundary->setObjectName(QStringLiteral("cbSetAsSurveyBoundary"));
    m_reduce = new QCheckBox(tr("Reduce Number of points"), options);
    m_reduce->setObjectName(QStringLiteral("cbReducePoints"));
    optionsLayout->addWidget(m_boundary);
    optionsLayout->addWidget(m_reduce);
    auto *row = new QHBoxLayout;
    auto *by = new QLabel(tr("reduce by: "), options);
    by->setIndent(40);
    m_reduction = new QSpinBox(options);
    m_reduction->setObjectName(QStringLiteral("spReduction"));
    // The range starts at 1, which leaves 0 free for reductionPercentage() to mean no reduction.
    m_reduction->setRange(1, 99);
    m_reduction->setValue(50);
    row->addWidget(by);
    row->addWidget(m_reduction);
    row->addWidget(new QLabel(QStringLiteral("%"), options));
    row->addStretch();
    optionsLayout->addLayout(row);
    grid->addWidget(options, 2, 0);
    grid->setRowStretch(3, 1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    grid->addWidget(buttons, 4, 0);
    // Save has the accept role in a QDialogButtonBox, so it arrives here as accepted().
    connect(buttons, &QDialogButtonBox::accepted, this, &DiaDetectGridOutline::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DiaDetectGridOutline::reject);
    setTabOrder(m_boundary, m_reduce);
    setTabOrder(m_reduce, m_reduction);

    QSettings settings;
    if (settings.contains(key("geometry")))
        restoreGeometry(settings.value(key("geometry")).toByteArray());
    // The defaults given here apply on first use: no reduction, 50 percent ready in the box, and
    // the outline offered as the survey boundary.
    m_reduce->setChecked(settings.value(key("ReductionEnabled"), false).toBool());
    m_reduction->setValue(settings.value(key("ReductionPercentage"), 50).toInt());
    m_boundary->setChecked(settings.value(key("SetAsSurveyBoundary"), true).toBool());
    connect(m_reduce, &QCheckBox::clicked, this, &DiaDetectGridOutline::EnableControls);
    // setChecked() does not emit clicked(), so the restored state needs this explicit call.
    EnableControls();
}

// With 50 in the box the result is 50 when reduction is checked and 0 when it is not; the number
// in the box is untouched either way.
int DiaDetectGridOutline::reductionPercentage() const
{
    return m_reduce->isChecked() ? m_reduction->value() : 0;
}

bool DiaDetectGridOutline::isSetAsSurveyBoundary() const
{
    return m_boundary->isChecked();
}

void DiaDetectGridOutline::EnableControls()
{
    m_reduction->setEnabled(m_reduce->isChecked());
}

// Hides the QWidget function of the same name, so the call inside must stay qualified with
// QDialog:: or it would call itself.
void DiaDetectGridOutline::saveGeometry() const
{
    QSettings().setValue(key("geometry"), QDialog::saveGeometry());
}

void DiaDetectGridOutline::accept()
{
    QDialog::accept();
    saveGeometry();
    QSettings settings;
    settings.setValue(key("SetAsSurveyBoundary"), m_boundary->isChecked());
    // Stores the box's own number, not reductionPercentage(), so that a chosen percentage survives
    // a run with reduction switched off.
    settings.setValue(key("ReductionPercentage"), m_reduction->value());
    settings.setValue(key("ReductionEnabled"), m_reduce->isChecked());
}

void DiaDetectGridOutline::reject()
{
    QDialog::reject();
    saveGeometry();
}
