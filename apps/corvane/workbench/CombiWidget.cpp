/*
 * Lets the user pick a combination through a transducer box and a spin box, and reports the choice
 * as a transducer ID with a zero-based index. setProject lists every combination of the project in
 * one flat sequence, which the spin box counts through while "All" is chosen; with a single
 * transducer chosen it counts that one's combinations. resolve turns either kind of position into
 * the same pair. Refreshing blocks the signals of both boxes, so modified is emitted for changes
 * made through them but not from setProject.
 */
#include "workbench/CombiWidget.h"

#include "project/ProjectData.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

CombiWidget::CombiWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CombiWidget"));
    resize(336, 63);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    auto *outer = new QGridLayout(this);
    outer->setObjectName(QStringLiteral("gridLayout"));
    outer->setSpacing(6);
    outer->setContentsMargins(11, 11, 11, 11);
    m_layout = new QGridLayout;
    m_layout->setObjectName(QStringLiteral("layout"));
    m_layout->setSpacing(13);
    outer->addLayout(m_layout, 0, 0);

    m_lbTransducer = new QLabel(tr("Transducer:"), this);
    m_lbTransducer->setObjectName(QStringLiteral("lbTransducer"));
    m_transducer = new QComboBox(this);
    m_transducer->setObjectName(QStringLiteral("cmbTransducer"));
    m_transducer->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_transducer->setToolTip(tr("Toggle to show different transducer"));
    auto *lbCombi = new QLabel(tr("Combi:"), this);
    lbCombi->setObjectName(QStringLiteral("lbcombi"));
    m_combi = new QSpinBox(this);
    m_combi->setObjectName(QStringLiteral("spActiveCombi"));
    m_combi->setEnabled(false);
    m_combi->setMinimumSize(50, 35);
    m_combi->setAlignment(Qt::AlignCenter);
    m_combi->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    m_combi->setWrapping(false);
    m_combi->setKeyboardTracking(true);
    m_combi->setRange(1, 999);
    m_combi->setToolTip(tr("Change to see another combination"));
    m_layout->addWidget(m_lbTransducer, 0, 0);
    m_layout->addWidget(m_transducer, 0, 1, 1, 3);
    m_layout->addWidget(lbCombi, 0, 4);
    m_layout->addWidget(m_combi, 0, 5);
    // A widget spanning columns is taken once per column, as the row is laid out again.
    m_rowWidgets = { m_lbTransducer, m_transducer, m_transducer, m_transducer, lbCombi, m_combi };

    connect(m_combi, qOverload<int>(&QSpinBox::valueChanged), this, &CombiWidget::onSpinBoxChanged);
    connect(m_transducer, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &CombiWidget::onComboBoxChanged);
    m_transducer->hide();
    m_lbTransducer->hide();
    // The transducer box is still empty here, so the spin box starts disabled at 0 with the suffix
    // "/0".
    refreshSpinBox();
}

CombiWidget::~CombiWidget() = default;

void CombiWidget::setProject(const ProjectData &project)
{
    m_entries.clear();
    for (const auto &transducer : project.transducers)
        for (size_t i = 0; i < transducer->combinations.size(); ++i)
            m_entries.emplace_back(transducer->transducerId, static_cast<int>(i));
    // The transducer box comes first because refreshSpinBox counts the entries for the transducer
    // selected in it.
    refreshTransducers(project);
    refreshSpinBox();
}

void CombiWidget::refreshTransducers(const ProjectData &project)
{
    const QSignalBlocker blocker(m_transducer);
    // Read before the clear so that the selection survives a new project state. If that transducer
    // is gone, findData gives -1 and the choice falls back to "All" at index 0.
    const int remembered = m_transducer->count() > 0 ? m_transducer->currentData().toInt() : -1;
    m_transducer->clear();
    m_transducer->addItem(tr("All"), -1);
    for (const auto &transducer : project.transducers)
        m_transducer->addItem(transducer->name, transducer->transducerId);
    const int index = m_transducer->findData(remembered);
    m_transducer->setCurrentIndex(index >= 0 ? index : 0);
    const bool several = project.transducerCount() > 1;
    m_transducer->setVisible(several);
    m_lbTransducer->setVisible(several);
}

// With two combinations for transducer 1 and three for transducer 2, "All" and a spin value of 4
// give v = 3, which is entry (2, 1). Choosing transducer 2 and spin value 2 gives the same pair.
// With "All" and no entries the result is (-1, 0), so callers must expect an ID that names no
// transducer.
std::pair<int, int> CombiWidget::resolve() const
{
    if (m_transducer->count() == 0)
        return { 0, 0 };
    const int t = m_transducer->currentData().toInt();
    const int v = m_combi->value() > 0 ? m_combi->value() - 1 : 0;
    if (t == -1 && v < static_cast<int>(m_entries.size()))
        return m_entries[static_cast<size_t>(v)];
    return { t, v };
}

bool CombiWidget::isAllTransducers() const
{
    return m_transducer->count() > 0 && m_transducer->currentData().toInt() == -1;
}

int CombiWidget::currentTransducerID() const
{
    return resolve().first;
}

int CombiWidget::currentCombiIndex() const
{
    return resolve().second;
}

void CombiWidget::refreshSpinBox()
{
    const QSignalBlocker blocker(m_combi);
    int n = 0;
    // An empty box has no current data, which would convert to 0 and could pass for a transducer
    // ID, hence the count check.
    const int t = m_transducer->count() > 0 ? m_transducer->currentData().toInt() : -1;
    for (const auto &entry : m_entries)
        n += (t == -1 || entry.first == t) ? 1 : 0;
    // Read before the new range clamps it.
    const int value = m_combi->value();
    m_combi->setSuffix(QStringLiteral("/") + QString::number(n));
    m_combi->setMinimum(n > 0 ? 1 : 0);
    m_combi->setMaximum(n);
    // A position beyond the new count returns to the first combination instead of the last: value
    // 5 with n = 3 becomes 1, while value 2 stays. Without combinations it is 0.
    m_combi->setValue(value <= 0 || value > n ? (n > 0 ? 1 : 0) : value);
    m_combi->setEnabled(n > 1);
}

void CombiWidget::onSpinBoxChanged()
{
    const auto [transducer, index] = resolve();
    emit modified(transducer, isAllTransducers(), index);
}

void CombiWidget::onComboBoxChanged()
{
    // The new range may change the spin box value, but its signal is blocked there, so the call
    // below emits modified exactly once, with the final value.
    refreshSpinBox();
    onSpinBoxChanged();
}

void CombiWidget::changeOrientation(Qt::Orientation orientation)
{
    // Everything is taken out before anything is placed again, so no widget keeps its old cell.
    // The last entry, m_combi, goes to column 5 of row 0 when horizontal and to row 5 of column 0
    // otherwise.
    for (QWidget *widget : m_rowWidgets)
        m_layout->removeWidget(widget);
    int row = 0;
    int column = 0;
    for (QWidget *widget : m_rowWidgets) {
        m_layout->addWidget(widget, row, column);
        if (orientation == Qt::Horizontal)
            ++column;
        else
            ++row;
    }
}
