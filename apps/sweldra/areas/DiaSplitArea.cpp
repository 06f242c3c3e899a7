/*
 * Collects the numbers of rows and columns, a mode and a removal flag, and remembers them between
 * uses in QSettings. The constructor builds the widgets, then loads the stored values into them;
 * the getters read the widgets directly, and accept stores what the getters return. Nothing is
 * divided here: the caller takes the four values and does the work.
 */
#include "areas/DiaSplitArea.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Puts a name under the dialog's own group, so NumRows becomes DiaSplitArea/NumRows. Loading and
// storing both go through it, which keeps their entries the same.
QString key(const char *name)
{
    return QStringLiteral("DiaSplitArea/") + QLatin1String(name);
}

} // namespace

DiaSplitArea::DiaSplitArea(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DiaSplitArea"));
    setWindowTitle(tr("Divide Area"));
    setWindowIcon(QIcon(QStringLiteral(":/images/Split.png")));
    resize(388, 347);
    auto *layout = new QVBoxLayout(this);
    auto *remark = new QLabel(tr("Divide the area in multiple\nbounding boxes."), this);
    remark->setObjectName(QStringLiteral("lbRemark"));
    remark->setWordWrap(false);
    layout->addWidget(remark);
    auto *group = new QGroupBox(tr("Setup"), this);
    group->setObjectName(QStringLiteral("groupBox"));
    auto *grid = new QGridLayout(group);
    // The lower limit of 1 also applies to restored values: stored text that toInt cannot read
    // gives 0, which the box raises to 1.
    const auto spin = [group](const char *name) {
        auto *box = new QSpinBox(group);
        box->setObjectName(QLatin1String(name));
        box->setRange(1, 99999);
        return box;
    };
    m_rows = spin("spRow");
    m_columns = spin("spCol");
    m_mode = new QComboBox(group);
    m_mode->setObjectName(QStringLiteral("cmbMode"));
    m_mode->addItem(tr("North Oriented Bounding Box"), 0);
    m_mode->addItem(tr("Best-Fit Bounding Box"), 1);
    m_remove = new QCheckBox(tr("Remove Boxes that do not overlap"), group);
    m_remove->setObjectName(QStringLiteral("cbRemove"));
    grid->addWidget(new QLabel(tr("Rows:"), group), 0, 0);
    grid->addWidget(m_rows, 0, 1);
    grid->addWidget(new QLabel(tr("Columns:"), group), 1, 0);
    grid->addWidget(m_columns, 1, 1);
    grid->addWidget(new QLabel(tr("Mode:"), group), 2, 0);
    grid->addWidget(m_mode, 2, 1);
    grid->addWidget(m_remove, 3, 0, 1, 2);
    layout->addWidget(group);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &DiaSplitArea::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DiaSplitArea::reject);

    QSettings settings;
    if (settings.contains(key("geometry")))
        restoreGeometry(settings.value(key("geometry")).toByteArray());
    m_rows->setValue(settings.value(key("NumRows"), 2).toInt());
    m_columns->setValue(settings.value(key("NumColumns"), 2).toInt());
    // The stored number is the item data, not the list position. An unknown value such as 7 makes
    // findData return -1 and selects the first entry; with nothing stored, 1 selects the best-fit
    // entry.
    const int mode = m_mode->findData(settings.value(key("Mode"), 1).toInt());
    m_mode->setCurrentIndex(mode >= 0 ? mode : 0);
    m_remove->setChecked(settings.value(key("RemoveNonOverlap"), true).toBool());
}

int DiaSplitArea::rows() const
{
    return m_rows->value();
}

int DiaSplitArea::columns() const
{
    return m_columns->value();
}

int DiaSplitArea::mode() const
{
    return m_mode->currentData().toInt();
}

bool DiaSplitArea::removeNonOverlapping() const
{
    return m_remove->isChecked();
}

void DiaSplitArea::accept()
{
    QSettings settings;
    settings.setValue(key("geometry"), saveGeometry());
    settings.setValue(key("NumRows"), rows());
    settings.setValue(key("NumColumns"), columns());
    settings.setValue(key("Mode"), mode());
    settings.setValue(key("RemoveNonOverlap"), removeNonOverlapping());
    QDialog::accept();
}

// Esc and the window's close button end here too. Only the geometry is stored, so the next dialog
// starts with the values last accepted.
void DiaSplitArea::reject()
{
    QSettings().setValue(key("geometry"), saveGeometry());
    QDialog::reject();
}
