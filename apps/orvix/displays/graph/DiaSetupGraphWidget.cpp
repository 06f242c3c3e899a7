/*
 * Builds a dialog from one sGraphSettings and hands back a new one. The constructor creates the
 * widgets in buildForm, fills the item and column lists, and only then loads the settings, because
 * each step needs what the one before made. While the dialog is open, the widgets alone hold the
 * choices; settings() reads them when called. Items travel as typed keys kept in the combo
 * entries' data, and statistics columns as bit flags that double as entry ids.
 */
#include "displays/graph/DiaSetupGraphWidget.h"

#include "widgets/combos/QCheckComboBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

namespace Display {

// The item vectors are copied into members, so the dialog does not depend on the caller's lists
// staying alive or unchanged.
DiaSetupGraphWidget::DiaSetupGraphWidget(const std::vector<Tvl::Data::ItemId> &rawItems,
    const std::vector<Tvl::Data::ItemId> &resultItems, const sGraphSettings &settings,
    QWidget *parent)
    : QDialog(parent)
    , m_rawItems(rawItems)
    , m_resultItems(resultItems)
{
    buildForm();
    for (QComboBox *combo : m_combos)
        fillItemCombo(combo);
    fillColumnChoices(settings.statisticsColumns);
    // The spin box clamps to the range set in buildForm, so a stored span of 0 is shown, and later
    // returned, as 1.
    m_timeSpan->setValue(settings.timeSpan);
    m_legend->setChecked(settings.showLegend);
    m_statistics->setChecked(settings.showStatistics);
    m_track->setChecked(settings.tracking);
    m_invert->setChecked(settings.invertVerticalAxis);
    m_rotated->setChecked(settings.horRotatedTopLabels);
    // Keys fill the rows from the top. With two keys, rows 0 and 1 are ticked while row 2 stays
    // unticked on its first entry; keys beyond the third are not shown.
    for (int row = 0; row < 3 && row < settings.itemKeys.size(); ++row) {
        m_checks[row]->setChecked(true);
        // The search goes by stored key, as names need not be unique and the separator shifts the
        // indexes. A key that is no longer in the list gives -1, which leaves the ticked row
        // without a choice.
        m_combos[row]->setCurrentIndex(m_combos[row]->findData(
            settings.itemKeys.at(row), Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
    // The clicked signal comes from user action and not from setChecked, so code that sets these
    // boxes itself has to call updateEnabledStates afterwards, as the constructor does below.
    for (QCheckBox *check : { m_checks[0], m_checks[1], m_checks[2], m_statistics })
        connect(check, &QCheckBox::clicked, this, &DiaSetupGraphWidget::updateEnabledStates);
    updateEnabledStates();
}

DiaSetupGraphWidget::~DiaSetupGraphWidget() = default;

// Creates the widgets and layouts and leaves the combos empty. It must run once, before anything
// touches the member pointers. The Qt parents own the widgets, so the class deletes none of them.
void DiaSetupGraphWidget::buildForm()
{
    setObjectName(QStringLiteral("DiaSetupGraphWidget"));
    resize(492, 470);
    setSizeGripEnabled(true);
    setWindowTitle(tr("Setup Graph Display"));
    setWindowIcon(QIcon(QStringLiteral(":/Orvix/Resources/view-properties.png")));
    auto *outer = new QGridLayout(this);
    outer->setSpacing(6);
    outer->setContentsMargins(11, 11, 11, 11);

    auto *data = new QGroupBox(tr("Data Selection"), this);
    data->setObjectName(QStringLiteral("gbData"));
    auto *dataGrid = new QGridLayout(data);
    dataGrid->setSpacing(6);
    for (int row = 0; row < 3; ++row) {
        m_checks[row] = new QCheckBox(tr("Graph %1:").arg(row + 1), data);
        m_checks[row]->setObjectName(QStringLiteral("cbGraph%1").arg(row + 1));
        m_combos[row] = new QComboBox(data);
        m_combos[row]->setObjectName(QStringLiteral("cmbGraph%1").arg(row + 1));
        m_combos[row]->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        m_combos[row]->setMaxVisibleItems(30);
        dataGrid->addWidget(m_checks[row], row, 0);
        dataGrid->addWidget(m_combos[row], row, 1);
    }
    // Grid row 3 follows the three graph rows 0 to 2; adding a graph row means moving this one as
    // well.
    dataGrid->addWidget(new QLabel(tr("Time Span:"), data), 3, 0);
    auto *span = new QHBoxLayout;
    span->setObjectName(QStringLiteral("hlTimeSpan"));
    m_timeSpan = new QSpinBox(data);
    m_timeSpan->setObjectName(QStringLiteral("spTimeSpan"));
    m_timeSpan->setToolTip(
        tr("Select the period of the last XX seconds that is displayed in the chart."));
    m_timeSpan->setRange(1, 99999);
    span->addWidget(m_timeSpan);
    auto *seconds = new QLabel(tr("seconds"), data);
    seconds->setObjectName(QStringLiteral("lbSec"));
    span->addWidget(seconds);
    dataGrid->addLayout(span, 3, 1);
    outer->addWidget(data, 0, 0);

    auto *options = new QGroupBox(tr("Options"), this);
    options->setObjectName(QStringLiteral("gbOptions"));
    auto *optionGrid = new QGridLayout(options);
    optionGrid->setSpacing(6);
    auto check = [options](const char *name, const QString &text, const QString &tip) {
        auto *box = new QCheckBox(text, options);
        box->setObjectName(QString::fromLatin1(name));
        box->setToolTip(tip);
        return box;
    };
    m_track = check("cbTrack", tr("Track Data"), tr("Keeps focus on latest data when selected."));
    m_invert = check("cbInvertVerticalAxis", tr("Invert Vertical Axis"),
        tr("Invert sign of the vertical axis, making it postive down. This can be handy for "
           "displaying depths."));
    m_legend = check("cbLegend", tr("Show Legend"), tr("Show legend of graphs in the chart"));
    m_rotated = check("cbRotaHorLabels", tr("Rotated Time Labels"), QString());
    m_statistics
        = check("cbStatistics", tr("Show Statistics:"), tr("Show a statistics pane in the bottom"));
    m_columns = new Tvl::Widgets::QCheckComboBox(options);
    m_columns->setObjectName(QStringLiteral("cmbStatisticColumns"));
    m_columns->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_columns->setEditable(false);
    m_columns->setToolTip(tr("Select which columns to view"));
    optionGrid->addWidget(m_track, 1, 0);
    optionGrid->addWidget(m_invert, 1, 1);
    optionGrid->addWidget(m_legend, 2, 0);
    optionGrid->addWidget(m_rotated, 2, 1);
    optionGrid->addWidget(m_statistics, 3, 0);
    optionGrid->addWidget(m_columns, 3, 1);
    outer->addWidget(options, 1, 0);
    // The expanding spacer takes up spare height when the dialog is enlarged, so the groups stay
    // at the top and the buttons at the bottom.
    outer->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 0);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    outer->addWidget(buttons, 3, 0);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Each call puts its second widget directly after its first, so the chain has to be built in
    // this order; a widget added in between needs both neighbouring calls changed.
    setTabOrder(m_checks[0], m_combos[0]);
    setTabOrder(m_combos[0], m_checks[1]);
    setTabOrder(m_checks[1], m_combos[1]);
    setTabOrder(m_combos[1], m_checks[2]);
    setTabOrder(m_checks[2], m_combos[2]);
    setTabOrder(m_combos[2], m_timeSpan);
    setTabOrder(m_timeSpan, m_track);
    setTabOrder(m_track, m_legend);
    setTabOrder(m_legend, m_statistics);
    setTabOrder(m_statistics, m_columns);
}

// Lists raw items first and result items after a separator. Clearing drops the earlier choice, so
// a caller that wants a particular item has to select it again afterwards.
void DiaSetupGraphWidget::fillItemCombo(QComboBox *combo)
{
    combo->clear();
    for (const Tvl::Data::ItemId &item : m_rawItems)
        combo->addItem(item.name, QString::fromLatin1(item.typedKey()));
    // The separator takes an index of its own: with 4 raw items it sits at 4 and the first result
    // item at 5. A combo index is therefore no index into the item vectors.
    combo->insertSeparator(combo->count());
    for (const Tvl::Data::ItemId &item : m_resultItems)
        combo->addItem(item.name, QString::fromLatin1(item.typedKey()));
    combo->setCurrentIndex(0);
}

// Replaces the lists offered in an existing dialog. The combos go back to their first entry, while
// the ticks and the other options stay as they are.
void DiaSetupGraphWidget::fillItemCombos(const std::vector<Tvl::Data::ItemId> &rawItems,
    const std::vector<Tvl::Data::ItemId> &resultItems)
{
    m_rawItems = rawItems;
    m_resultItems = resultItems;
    for (QComboBox *combo : m_combos)
        fillItemCombo(combo);
}

// Offers the optional statistics columns and ticks those whose flag is set in the mask. The name
// column has no entry here because settings() always adds it. With the default mask 123
// (64+32+16+8+2+1), everything listed is ticked except Count, whose flag is 4.
void DiaSetupGraphWidget::fillColumnChoices(unsigned int columns)
{
    struct Choice
    {
        const char *text;
        const char *label;
        unsigned int id;
    };
    // QT_TR_NOOP only marks the texts for translation, since the static table is built once; tr()
    // in the loop below looks them up in the current language.
    static const Choice choices[] = {
        { QT_TR_NOOP("Last Value"), QT_TR_NOOP("Last"), sGraphSettings::ColumnValue },
        { QT_TR_NOOP("Count"), QT_TR_NOOP("Count"), sGraphSettings::ColumnCount },
        { QT_TR_NOOP("Mean"), QT_TR_NOOP("Mean"), sGraphSettings::ColumnMean },
        { QT_TR_NOOP("Minimum"), QT_TR_NOOP("Min"), sGraphSettings::ColumnMin },
        { QT_TR_NOOP("Maximum"), QT_TR_NOOP("Max"), sGraphSettings::ColumnMax },
        { QT_TR_NOOP("Standard Deviation"), QT_TR_NOOP("SD"), sGraphSettings::ColumnStdDev },
    };
    m_columns->clear();
    m_columns->insertSelectAllItems(tr("<Show All>"), tr("<Show None>"));
    m_columns->setAllSelectedText(tr("<All Visible>"));
    m_columns->setNoneSelectedText(tr("<None Visible>"));
    std::vector<int> checked;
    for (const Choice &c : choices) {
        m_columns->addItemWithLabel(tr(c.text), tr(c.label), int(c.id));
        if (columns & c.id)
            checked.push_back(int(c.id));
    }
    // Ticks are set in one go after the loop, when the entries the ids refer to exist.
    m_columns->setCheckedItemIds(checked);
}

void DiaSetupGraphWidget::updateEnabledStates()
{
    for (int row = 0; row < 3; ++row)
        m_combos[row]->setEnabled(m_checks[row]->isChecked());
    m_columns->setEnabled(m_statistics->isChecked());
}

// Returns keys for ticked rows only, without gaps: if the first and third rows are ticked, the
// list has two keys, and a dialog opened with them shows them in the first two rows.
QStringList DiaSetupGraphWidget::selectedItemKeys() const
{
    QStringList keys;
    for (int row = 0; row < 3; ++row) {
        if (!m_checks[row]->isChecked())
            continue;
        const int index = m_combos[row]->currentIndex();
        // A ticked row without a choice still adds an entry, an empty key. GraphWidget drops keys
        // it cannot find among the items on offer.
        keys.push_back(index < 0 ? QString() : m_combos[row]->itemData(index).toString());
    }
    return keys;
}

// Fills a fresh sGraphSettings from the widgets, so a new option has to be read here as well as
// loaded in the constructor, or it falls back to its default after OK.
sGraphSettings DiaSetupGraphWidget::settings() const
{
    sGraphSettings s;
    s.itemKeys = selectedItemKeys();
    s.timeSpan = m_timeSpan->value();
    s.showLegend = m_legend->isChecked();
    s.tracking = m_track->isChecked();
    s.showStatistics = m_statistics->isChecked();
    s.invertVerticalAxis = m_invert->isChecked();
    s.horRotatedTopLabels = m_rotated->isChecked();
    // The name column is always on. Ticking the entries with ids 2 and 8 gives 1 | 2 | 8 = 11;
    // ticking none gives 1.
    unsigned int columns = sGraphSettings::ColumnName;
    for (const int id : m_columns->checkedItemIds()) {
        // Only real flags may enter the mask. The select-all entry is no column, and a negative id
        // cast to unsigned would set high bits.
        if (id > 0 && id != Tvl::Widgets::QCheckComboBox::selectAllId)
            columns |= unsigned(id);
    }
    s.statisticsColumns = columns;
    return s;
}

} // namespace Display
