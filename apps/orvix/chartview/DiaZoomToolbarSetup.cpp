/*
 * Edits which zoom buttons are visible and the scale of each, one row of tick and spin box per
 * action. setZoomSetup writes a whole set-up into the rows and getZoomSetup reads one out.
 * Loading, restoring defaults and pasting go through the first, copying and the caller's final
 * read through the second. The edits live in the widgets alone until the caller reads them after
 * OK.
 */
#include "chartview/DiaZoomToolbarSetup.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>

namespace {

const QString geometryKey = QStringLiteral("DiaZoomToolbarSetup/Geometry");

} // namespace

DiaZoomToolbarSetup::DiaZoomToolbarSetup(const ZoomToolBarSetup &setup, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DiaZoomToolbarSetup"));
    setWindowTitle(tr("Configure Zoom Tool Bar"));
    setSizeGripEnabled(true);
    auto *outer = new QGridLayout(this);
    outer->setVerticalSpacing(18);
    auto *group = new QGroupBox(tr("Visible/Zoom Level"), this);
    group->setObjectName(QStringLiteral("groupBox"));
    auto *grid = new QGridLayout(group);
    int row = 0;
    for (int i = 0; i < ZoomToolBarSetup::actionCount; ++i) {
        // Item 5 sits in row 5 and item 6 in row 8, so rows 6 and 7 stay empty.
        if (i == 6)
            row += 2; // G and Z stand apart
        const QString letter = ZoomToolBarSetup::actionLetter(i);
        m_visible[size_t(i)] = new QCheckBox(letter + QLatin1Char(':'), group);
        m_visible[size_t(i)]->setObjectName(QStringLiteral("cb") + letter);
        m_scales[size_t(i)] = new QDoubleSpinBox(group);
        m_scales[size_t(i)]->setObjectName(QStringLiteral("sp") + letter);
        // Scales are whole numbers from 1 to 1000000: 2500.6 is shown and returned as 2501, and
        // 0.4 becomes 1.
        m_scales[size_t(i)]->setDecimals(0);
        m_scales[size_t(i)]->setRange(1.0, 1000000.0);
        grid->addWidget(m_visible[size_t(i)], row, 0);
        grid->addWidget(m_scales[size_t(i)], row, 1);
        connect(m_visible[size_t(i)], &QCheckBox::clicked, this, &DiaZoomToolbarSetup::updateEnabled);
        ++row;
    }
    auto *copyPaste = new QHBoxLayout;
    auto *copy = new QPushButton(tr("Copy"), group);
    copy->setObjectName(QStringLiteral("btnCopy"));
    auto *paste = new QPushButton(tr("Paste"), group);
    paste->setObjectName(QStringLiteral("btnPaste"));
    copyPaste->addWidget(copy);
    copyPaste->addWidget(paste);
    copyPaste->addStretch();
    grid->addLayout(copyPaste, row, 0, 1, 2);
    outer->addWidget(group, 0, 0);
    outer->setRowStretch(1, 1);
    m_buttons = new QDialogButtonBox(
        QDialogButtonBox::RestoreDefaults | QDialogButtonBox::Cancel | QDialogButtonBox::Ok, this);
    m_buttons->setObjectName(QStringLiteral("buttonBox"));
    outer->addWidget(m_buttons, 2, 0);

    connect(m_buttons, &QDialogButtonBox::accepted, this, &DiaZoomToolbarSetup::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &DiaZoomToolbarSetup::reject);
    connect(m_buttons, &QDialogButtonBox::clicked, this, &DiaZoomToolbarSetup::onButtonClicked);
    connect(copy, &QPushButton::clicked, this, &DiaZoomToolbarSetup::onCopy);
    connect(paste, &QPushButton::clicked, this, &DiaZoomToolbarSetup::onPaste);
    // Needs all rows to exist, so it comes after the loop.
    setZoomSetup(setup);
    restoreState();
}

// Scales of unticked rows are read too, so a hidden button keeps its scale.
ZoomToolBarSetup DiaZoomToolbarSetup::getZoomSetup() const
{
    ZoomToolBarSetup setup;
    for (size_t i = 0; i < m_scales.size(); ++i) {
        setup.scales[i] = m_scales[i]->value();
        setup.visible[i] = m_visible[i]->isChecked();
    }
    return setup;
}

void DiaZoomToolbarSetup::setZoomSetup(const ZoomToolBarSetup &setup)
{
    for (size_t i = 0; i < m_scales.size(); ++i) {
        m_scales[i]->setValue(setup.scales[i]);
        m_visible[i]->setChecked(setup.visible[i]);
    }
    // setChecked does not emit clicked, so the spin boxes have to be brought in line here.
    updateEnabled();
}

void DiaZoomToolbarSetup::updateEnabled()
{
    for (size_t i = 0; i < m_scales.size(); ++i)
        m_scales[i]->setEnabled(m_visible[i]->isChecked());
}

bool DiaZoomToolbarSetup::confirmDefaults()
{
    // No and Escape both count as a refusal.
    return QMessageBox::question(this, QString(), tr("Load Default settings?"),
               QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

void DiaZoomToolbarSetup::onButtonClicked(QAbstractButton *button)
{
    // The question is asked only for Restore Defaults, because && stops at the first test for the
    // other buttons. The defaults are those of a newly constructed ZoomToolBarSetup, and Cancel
    // still discards them.
    if (m_buttons->standardButton(button) == QDialogButtonBox::RestoreDefaults && confirmDefaults())
        setZoomSetup(ZoomToolBarSetup());
}

void DiaZoomToolbarSetup::onCopy()
{
    // Copies what the form shows now, including edits not yet confirmed.
    QApplication::clipboard()->setText(getZoomSetup().toString());
}

void DiaZoomToolbarSetup::onPaste()
{
    // Parsing goes into a separate object, so text that fromString rejects leaves the form
    // unchanged.
    ZoomToolBarSetup pasted;
    if (pasted.fromString(QApplication::clipboard()->text()))
        setZoomSetup(pasted);
}

void DiaZoomToolbarSetup::accept()
{
    saveState();
    QDialog::accept();
}

// The geometry is saved on Cancel as well; the edited values are not.
void DiaZoomToolbarSetup::reject()
{
    saveState();
    QDialog::reject();
}

void DiaZoomToolbarSetup::saveState()
{
    QSettings().setValue(geometryKey, saveGeometry());
}

void DiaZoomToolbarSetup::restoreState()
{
    // Without a stored value the array is empty and the dialog keeps its natural size.
    restoreGeometry(QSettings().value(geometryKey).toByteArray());
}
