/*
 * Edits the uncertainty settings on a working copy, m_setup, and writes it to the item only in
 * storeItem. setItem loads the copy, brings its groups in line with the configured systems and
 * lists them; selecting a row makes groupChanged keep the boxes of the old group, build rows for
 * the new one and refresh what is enabled. The boxes hold the newest values of the current group,
 * so keepGroup has to run before these are read from the copy. m_loaded and m_shown record the
 * state before and after the systems were matched, which lets storeItem recognise a page without
 * edits.
 */
#include "surveyconfig/widgets/widgetTpuSetup.h"

#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/settings/TpuVocabulary.h"
#include "surveyconfig/widgets/DiaTpuTester.h"
#include "surveyconfig/widgets/PageIcons.h"
#include "util/FilePaths.h"
#include "widgets/forms/QDoubleSpinBoxEx.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QVBoxLayout>

namespace Tvl::SurveyConfigWidgets {

using namespace SurveyConfig;

namespace {

constexpr char kParameterId[] = "ID";
constexpr int kGeneralGroup = 0;

// Parameters of the site that a predefined set never sets.
bool isSiteParameter(int id)
{
    return id == 0 || id == TpuSvpAccuracy || id == TpuSurfaceSvAccuracy || id == TpuOffsetAccuracy
        || id == TpuPitchOffsetAccuracy || id == TpuRollOffsetAccuracy
        || id == TpuHeadingOffsetAccuracy;
}

QIcon groupTypeIcon(int groupType)
{
    switch (groupType) {
    case TpuGroupPositioning:
    case TpuGroupMotionSensors:
    case TpuGroupMultibeam:
    case TpuGroupSingleBeam:
    case TpuGroupUsbl:
        return systemKindIcon(groupType);
    case TpuGroupOperational:
        return pageTreeIcon(ItemTypeTpuSetup, true);
    default:
        return QIcon();
    }
}

std::vector<TpuSystemInfo> systemsOf(const SurveyConfiguration &configuration)
{
    std::vector<TpuSystemInfo> systems;
    for (const SystemBase *system : configuration.getSystems(0))
        systems.push_back(TpuSystemInfo { system->getId(), system->getKind(), system->getName() });
    return systems;
}

// The supplied and the user's sets of the data folder; a missing user file is made as a
// template, so that the user sees where and how to add sets. The folder itself is not made.
TpuPresetList loadPresets()
{
    TpuPresetList presets;
    const QString folder = Util::appDataFolder(false);
    if (QDir(folder).exists())
        loadPredefinedTpuSets(presets, folder);
    return presets;
}

} // namespace

widgetTpuSetup::widgetTpuSetup(SurveyConfiguration *configuration, int pageFlags, QWidget *parent)
    : widgetBase(configuration, pageFlags, parent)
    , m_presets(loadPresets())
{
    buildForm();
    connect(m_cmbMode, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        refreshControls();
        emit onModified();
    });
    connect(m_listGroups, &QListWidget::currentItemChanged, this, &widgetTpuSetup::groupChanged);
    // The copy and paste buttons are not members, so they are found by object name; the names here
    // must match those set in buildForm.
    connect(findChild<QPushButton *>(QStringLiteral("btnCopy")), &QPushButton::clicked, this,
        &widgetTpuSetup::copyGroup);
    connect(findChild<QPushButton *>(QStringLiteral("btnPaste")), &QPushButton::clicked, this,
        &widgetTpuSetup::pasteGroup);
    connect(m_btnGraph, &QPushButton::clicked, this, &widgetTpuSetup::runTester);
    // Queued, so the slot runs from the event loop after the combo box has finished its own
    // signal; it may open a message box and, through showGroup, clear and refill that same combo
    // box. It takes no index and reads the current row and entry when it runs.
    connect(m_cmbPredef, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &widgetTpuSetup::applyPredefined, Qt::QueuedConnection);
}

widgetTpuSetup::~widgetTpuSetup() = default;

void widgetTpuSetup::buildForm()
{
    setObjectName(QStringLiteral("widgetTpuSetup"));
    auto *layout = new QVBoxLayout(this);
    auto *box = new QGroupBox(tr("Total Propagated Uncertanty (TPU) Calculation"), this);
    box->setObjectName(QStringLiteral("gbTpu"));
    auto *boxLayout = new QVBoxLayout(box);

    auto *modeRow = new QHBoxLayout;
    auto *modeLabel = new QLabel(tr("Mode:"), box);
    modeLabel->setObjectName(QStringLiteral("label_2"));
    m_cmbMode = new QComboBox(box);
    m_cmbMode->setObjectName(QStringLiteral("cmbMode"));
    m_cmbMode->addItem(tr("<Not Used>"), 0);
    // Separators take up rows, so row and mode differ: once both are in, the modes 0, 1, 2 and 3
    // sit at rows 0, 2, 3 and 5. Code therefore has to go through findData and currentData.
    m_cmbMode->insertSeparator(1);
    m_cmbMode->addItem(tr("Pseudo TPU (Position Quality Indicator)"), 1);
    m_cmbMode->addItem(tr("Pseudo TPU (Position Errors)"), 2);
    m_cmbMode->insertSeparator(4);
    m_cmbMode->addItem(tr("Full TPU Calculation"), 3);
    m_cmbMode->setCurrentIndex(m_cmbMode->findData(3));
    modeRow->addWidget(modeLabel);
    modeRow->addWidget(m_cmbMode, 1);
    boxLayout->addLayout(modeRow);
    m_lbModeInfo = new QLabel(tr("<info>"), box);
    m_lbModeInfo->setObjectName(QStringLiteral("lbModeInfo"));
    m_lbModeInfo->setWordWrap(true);
    boxLayout->addWidget(m_lbModeInfo);

    auto *splitter = new QSplitter(Qt::Horizontal, box);
    m_listGroups = new QListWidget(splitter);
    m_listGroups->setObjectName(QStringLiteral("listGroups"));
    m_gbSetup = new QGroupBox(tr("Settings"), splitter);
    m_gbSetup->setObjectName(QStringLiteral("gbSetup"));
    auto *setup = new QVBoxLayout(m_gbSetup);
    m_cbUseOnline = new QCheckBox(tr("Overrule with decoded parameters (when available)"), m_gbSetup);
    m_cbUseOnline->setObjectName(QStringLiteral("cbUseOnline"));
    m_cbUseOnline->setToolTip(
        tr("Activate option when the device outputs up-to-date and reliable accuracy information."));
    m_cbUseOnline->hide();
    m_cbUseOnline->setEnabled(false);
    setup->addWidget(m_cbUseOnline);
    auto *predefRow = new QHBoxLayout;
    m_lbPredef = new QLabel(tr("From Predefined:"), m_gbSetup);
    m_lbPredef->setObjectName(QStringLiteral("lbPredef"));
    m_cmbPredef = new QComboBox(m_gbSetup);
    m_cmbPredef->setObjectName(QStringLiteral("cmbPredef"));
    m_cmbPredef->setToolTip(
        tr("Select an entry from the \"TvlPredefinedTPU.txt\" file in program data"));
    m_cmbPredef->setMaxVisibleItems(35);
    predefRow->addWidget(m_lbPredef);
    predefRow->addWidget(m_cmbPredef, 1);
    setup->addLayout(predefRow);
    auto *parameters = new QGroupBox(tr("Parameters"), m_gbSetup);
    parameters->setObjectName(QStringLiteral("groupBox"));
    m_gridParameters = new QGridLayout(parameters);
    m_gridParameters->setObjectName(QStringLiteral("gridLayoutTpu"));
    setup->addWidget(parameters);
    auto *note = new QLabel(tr("Note:All accuracies/errors should be entered at 68%, 1 sigma."), m_gbSetup);
    note->setObjectName(QStringLiteral("label"));
    note->setWordWrap(true);
    setup->addWidget(note);
    auto *clipboard = new QHBoxLayout;
    auto *copy = new QPushButton(tr("Copy"), m_gbSetup);
    copy->setObjectName(QStringLiteral("btnCopy"));
    auto *paste = new QPushButton(tr("Paste"), m_gbSetup);
    paste->setObjectName(QStringLiteral("btnPaste"));
    clipboard->addWidget(copy);
    clipboard->addWidget(paste);
    clipboard->addStretch();
    setup->addLayout(clipboard);
    setup->addStretch();
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 5);
    boxLayout->addWidget(splitter, 1);
    m_btnGraph = new QPushButton(tr("Graph..."), box);
    m_btnGraph->setObjectName(QStringLiteral("btnGraph"));
    auto *graphRow = new QHBoxLayout;
    graphRow->addWidget(m_btnGraph);
    graphRow->addStretch();
    boxLayout->addLayout(graphRow);
    layout->addWidget(box);

    QWidget *order[] = { m_cmbMode, m_listGroups, m_btnGraph, m_cbUseOnline, m_cmbPredef, copy, paste };
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

QString widgetTpuSetup::pageTitle()
{
    return tr(" TPU Calculation");
}

void widgetTpuSetup::setPredefinedSets(const TpuPresetList &sets)
{
    // The combo box is not refilled here; the new sets appear when showGroup next runs.
    m_presets = sets;
}

TpuParamGroup *widgetTpuSetup::groupOfRow(const QListWidgetItem *row)
{
    return row ? m_setup.getGroup(row->data(Qt::UserRole).toInt()) : nullptr;
}

TpuParamGroup *widgetTpuSetup::currentGroup()
{
    return groupOfRow(m_listGroups->currentItem());
}

void widgetTpuSetup::setItem(ConfigBase *item)
{
    auto *setup = dynamic_cast<TpuSetup *>(item);
    if (!setup)
        return;
    m_setup = *setup;
    m_loaded = *setup;
    {
        // Showing the loaded mode is no edit, so the signal that would send onModified is blocked.
        // A mode without an entry shows row 0, and m_shownMode remembers that row so that
        // storeItem can tell it from a choice.
        const QSignalBlocker blocker(m_cmbMode);
        const int index = m_cmbMode->findData(m_setup.calcMode);
        m_cmbMode->setCurrentIndex(index >= 0 ? index : 0);
        m_shownMode = m_cmbMode->currentIndex();
    }
    m_setup.updateFromConfiguration(systemsOf(*m_configuration));
    m_shown = m_setup;
    {
        // Clearing a list that has a current row would otherwise reach groupChanged, and keepGroup
        // would write the boxes of the previous item into the setup just loaded.
        const QSignalBlocker blocker(m_listGroups);
        m_listGroups->clear();
        for (const TpuParamGroup &group : m_setup.groups) {
            const SystemBase *system = m_configuration->getSystem(group.groupId);
            auto *row = new QListWidgetItem(groupTypeIcon(group.groupType),
                system ? system->getName() : tr("General"), m_listGroups);
            row->setData(Qt::UserRole, group.groupId);
        }
        // With no current row, setCurrentRow(0) below is a real change and triggers groupChanged,
        // which shows the first group; an empty list sends no such signal, so the controls are
        // refreshed directly.
        m_listGroups->setCurrentItem(nullptr);
    }
    clearParameterRows();
    if (m_listGroups->count() > 0)
        m_listGroups->setCurrentRow(0);
    else
        refreshControls();
}

void widgetTpuSetup::selectPredefined(const QString &name)
{
    const int index = m_cmbPredef->findData(name);
    m_cmbPredef->setCurrentIndex(index >= 0 ? index : 0);
}

void widgetTpuSetup::showGroup(const TpuParamGroup &group)
{
    const bool system = group.groupId != kGeneralGroup;
    m_cbUseOnline->setChecked(group.improveOnline);
    m_cbUseOnline->setVisible(system);
    m_cbUseOnline->setEnabled(system);
    m_lbPredef->setVisible(system);
    m_cmbPredef->setVisible(system);
    {
        const QString wanted = group.hasPredefinedId() ? group.predefinedId
                                                       : m_cmbPredef->currentData().toString();
        // Refilling must not queue applyPredefined, so the combo box is silent until the entry is
        // selected and its row noted in m_shownPredefined.
        const QSignalBlocker blocker(m_cmbPredef);
        m_cmbPredef->clear();
        m_cmbPredef->addItem(tr("<User Defined>"), QString());
        for (const TpuParamGroup &set : tpuPresetsOfType(m_presets, group.groupType))
            m_cmbPredef->addItem(set.description, set.description);
        selectPredefined(wanted);
        m_cmbPredef->setEnabled(m_cmbPredef->count() > 1);
        m_shownPredefined = m_cmbPredef->currentIndex();
    }
    clearParameterRows();
    int row = 0;
    for (const auto &[id, parameter] : group.params) {
        auto *name = new QLabel(tpuParameterToString(id) + QLatin1Char(':'), m_gridParameters->parentWidget());
        auto *value = new Widgets::QDoubleSpinBoxEx(m_gridParameters->parentWidget());
        // Range and decimals have to precede setValue, because a spin box clamps and rounds to the
        // settings it has at that moment: with two decimals 0.0125 would become 0.01.
        value->setRange(-9999999.0, 9999999.0);
        value->setDecimals(4);
        value->setValue(parameter.value);
        value->setProperty(kParameterId, id);
        auto *unit = new QLabel(tpuParameterUnit(id), m_gridParameters->parentWidget());
        m_gridParameters->addWidget(name, row, 0);
        m_gridParameters->addWidget(value, row, 1);
        m_gridParameters->addWidget(unit, row, 2);
        m_parameterBoxes.push_back(value);
        ++row;
    }
}

void widgetTpuSetup::clearParameterRows()
{
    // takeAt hands over the layout item but not its widget, so the two are disposed of separately.
    // The widget is hidden at once because deleteLater waits for the event loop, and the old row
    // would otherwise still show together with the new one.
    while (QLayoutItem *item = m_gridParameters->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    m_parameterBoxes.clear();
}

void widgetTpuSetup::keepGroup(const QListWidgetItem *row)
{
    // The check box also counts as disabled while refreshControls has its parent m_gbSetup
    // disabled, so outside the full mode only the parameter values are written below.
    TpuParamGroup *group = groupOfRow(row);
    if (!group || m_parameterBoxes.empty())
        return;
    // The general group offers neither choice and keeps what it holds; a predefined name no
    // list offers any more stays until another is chosen.
    if (m_cbUseOnline->isEnabled()) {
        group->improveOnline = m_cbUseOnline->isChecked();
        if (m_cmbPredef->currentIndex() != m_shownPredefined)
            group->predefinedId = m_cmbPredef->currentData().toString();
    }
    for (const Widgets::QDoubleSpinBoxEx *box : m_parameterBoxes)
        group->setParameter(box->property(kParameterId).toInt(), box->value());
}

void widgetTpuSetup::groupChanged(QListWidgetItem *current, QListWidgetItem *previous)
{
    // The boxes still belong to the previous row at this point; once showGroup has run, their
    // values would be gone.
    keepGroup(previous);
    if (!current) {
        clearParameterRows();
        return;
    }
    m_gbSetup->setTitle(tr("Settings - ") + current->text());
    if (const TpuParamGroup *group = groupOfRow(current))
        showGroup(*group);
    refreshControls();
}

void widgetTpuSetup::refreshControls()
{
    const int mode = m_cmbMode->currentData().toInt();
    const bool full = mode == TpuSetup::CalcFull;
    m_listGroups->setEnabled(full);
    m_btnGraph->setEnabled(full);
    // Disabling the settings box also makes isEnabled of its children false, so it has to be set
    // before m_cmbPredef is asked: outside the full mode no set counts as selected, and the
    // parameter boxes stay locked through their parent.
    m_gbSetup->setEnabled(full);
    const bool predefined
        = m_cmbPredef->isEnabled() && !m_cmbPredef->currentData().toString().isEmpty();
    // New boxes start enabled, so the callers of showGroup run this method afterwards to lock the
    // ones that a set controls.
    for (Widgets::QDoubleSpinBoxEx *box : m_parameterBoxes)
        box->setEnabled(!predefined || isSiteParameter(box->property(kParameterId).toInt()));
    switch (mode) {
    case TpuSetup::CalcNotUsed:
        m_lbModeInfo->setText(tr("TPU Calculation is NOT used, all THU/TVU values will be zero."));
        break;
    case TpuSetup::CalcPseudoQuality:
        m_lbModeInfo->setText(tr(
            "All THU/TVU values will be filled with the decoded Quality Indicator of the used positioning."));
        break;
    case TpuSetup::CalcPseudoErrors:
        m_lbModeInfo->setText(
            tr("All THU/TVU values will be filled with the decoded Error values of the used positioning."));
        break;
    case TpuSetup::CalcFull:
        m_lbModeInfo->setText(tr("All THU/TVU values (95% Confidence Level) will be calculated based "
                                 "on Dutch RWS/TU Delft AMUST."));
        break;
    default:
        m_lbModeInfo->clear();
    }
}

void widgetTpuSetup::applyPredefined()
{
    TpuParamGroup *group = currentGroup();
    if (!group)
        return;
    const QString name = m_cmbPredef->currentData().toString();
    const TpuParamGroup *set = name.isEmpty() ? nullptr : findTpuPreset(m_presets, name);
    // The user-defined entry, or a name that m_presets does not hold, only drops the link to the
    // set; the values stay and the refresh unlocks their boxes.
    if (!set) {
        group->predefinedId.clear();
        m_shownPredefined = m_cmbPredef->currentIndex();
        refreshControls();
        return;
    }
    // Only a group without a set is asked about, since its values may be the user's own; going
    // from one set to another applies at once.
    const bool apply = group->hasPredefinedId()
        || QMessageBox::question(this, QString(),
               tr("Load Predefined Paramers ") + QStringLiteral(" '") + name
                   + QStringLiteral("'?\n") + tr("Note that current parameters will be overwritten."),
               QMessageBox::Yes | QMessageBox::No)
            == QMessageBox::Yes;
    if (apply) {
        // Brings edits in the site parameters into the group first, because showGroup builds the
        // boxes anew from it.
        keepGroup(m_listGroups->currentItem());
        group->applyPreset(*set, true);
        group->predefinedId = name;
        showGroup(*group);
    } else {
        // A refusal puts the combo box back to the group's former choice; unblocked, that change
        // would queue this method again.
        const QSignalBlocker blocker(m_cmbPredef);
        selectPredefined(group->predefinedId);
        m_shownPredefined = m_cmbPredef->currentIndex();
    }
    refreshControls();
}

void widgetTpuSetup::copyGroup()
{
    if (TpuParamGroup *group = currentGroup()) {
        // toText works from m_setup, so values that are still only in the boxes are written there
        // first.
        keepGroup(m_listGroups->currentItem());
        QApplication::clipboard()->setText(group->toText());
    }
}

void widgetTpuSetup::pasteGroup()
{
    TpuParamGroup pasted;
    TpuParamGroup *group = currentGroup();
    if (!pasted.fromText(QApplication::clipboard()->text()) || !group
        || pasted.groupType != group->groupType) {
        QMessageBox::critical(this, QString(), tr("Paste Failed"));
        return;
    }
    // The text may come from another system of the same type. The target keeps its own id, since
    // groupOfRow finds a group by the id in the list row; with the foreign id this row would lose
    // its group.
    pasted.groupId = group->groupId;
    *group = pasted;
    showGroup(*group);
    refreshControls();
    QMessageBox::information(this, QString(), tr("Paste OK"));
}

void widgetTpuSetup::runTester()
{
    // Passing m_setup itself moves the controls into the working copy and stops before the final
    // assignment, so the item the page was loaded from is not written.
    storeItem(&m_setup);
    SurveyConfiguration copy = *m_configuration;
    copy.tpuSetup = m_setup;
    // Declared after the copy it points to and run modally, the tester is gone before that copy
    // is.
    DiaTpuTester tester(&copy, this);
    tester.exec();
}

void widgetTpuSetup::storeItem(ConfigBase *item)
{
    auto *setup = dynamic_cast<TpuSetup *>(item);
    if (!setup)
        return;
    // A mode no entry offers stays until the user picks one.
    const bool modeChosen = m_cmbMode->currentIndex() != m_shownMode;
    if (modeChosen)
        m_setup.calcMode = m_cmbMode->currentData().toInt();
    keepGroup(m_listGroups->currentItem());
    // A newly picked pseudo mode turns the online option on for the groups; a mode that was merely
    // loaded leaves their flags alone.
    if (modeChosen
        && (m_setup.calcMode == TpuSetup::CalcPseudoQuality
            || m_setup.calcMode == TpuSetup::CalcPseudoErrors))
        m_setup.setImproveOnlineAll(true);
    m_shownMode = m_cmbMode->currentIndex();
    m_shownPredefined = m_cmbPredef->currentIndex();
    // Reached from runTester: the assignment below would replace an unedited working copy by
    // m_loaded and lose the groups matched to the systems.
    if (setup == &m_setup)
        return;
    // Groups the page added or dropped for the systems are written with the user's first edit.
    *setup = m_setup == m_shown ? m_loaded : m_setup;
}

} // namespace Tvl::SurveyConfigWidgets
