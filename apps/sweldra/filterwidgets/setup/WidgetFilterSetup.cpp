/*
 * Edits a working copy of the filter groups, m_edited, beside the last saved state, m_saved. The
 * group combo and the filter list hold positions in m_edited, which currentGroup and currentFilter
 * turn into pointers; the page for the selected filter's type loads from and stores to that
 * filter. Handlers that change the filter list alter m_edited, rebuild with showGroup, select a
 * row and call setModified, which enables Save and Discard and schedules a preview. Refills block
 * signals or set m_filling so they do not pass for user edits. Save copies m_edited to m_saved;
 * Discard copies it back.
 */
#include "filterwidgets/setup/WidgetFilterSetup.h"

#include "filter/DefaultFilterGroups.h"
#include "filter/FilterFactory.h"
#include "filterwidgets/FilterWidgetFactory.h"
#include "filterwidgets/WidgetFilterBase.h"
#include "filterwidgets/setup/FilterTypeOrder.h"
#include "util/widgets/WidgetUtils.h"
#include "widgets/forms/WidgetModificationMonitor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

// Outside any namespace: the resource's init function is a global symbol.
static void registerFilterSetupImages()
{
    // Registers the images explicitly, since a linker may drop the automatic initializer when the
    // resource sits in a static library.
    Q_INIT_RESOURCE(FilterSetupImages);
}

namespace Tvl::Filter {

namespace {
const char *const Title = "Filters";

// Anything but Yes, closing the box included, counts as a refusal.
bool askYesNo(QWidget *parent, const QString &text)
{
    return QMessageBox::question(
               parent, QString::fromLatin1(Title), text, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}
} // namespace

// The order of the steps matters: buildForm creates the controls that the connections need, and
// the pages and type combo must exist before resetView, because showing a group selects a filter
// and loads its page.
WidgetFilterSetup::WidgetFilterSetup(const FilterGroupCollection &groups, QWidget *parent)
    : QWidget(parent)
    , m_edited(groups)
    , m_saved(groups)
{
    // Receivers across threads and signal spies need the change type registered.
    qRegisterMetaType<WidgetFilterSetup::ePreviewChange>();
    qRegisterMetaType<FilterGroupCollection>();
    // Comes before buildForm, which already looks up :/images paths.
    registerFilterSetupImages();
    buildForm();
    Tvl::Util::setFileNameValidator(m_editDescription, false);
    m_butPause->hide();
    m_butSaveData->hide();
    // Starting a running timer restarts it, so a burst of edits ends in one refresh,
    // PreviewDelayMs after the last edit.
    m_previewTimer.setSingleShot(true);
    m_previewTimer.setTimerType(Qt::PreciseTimer);
    m_previewTimer.setInterval(PreviewDelayMs);

    connect(m_buttons, &QDialogButtonBox::clicked, this,
        &WidgetFilterSetup::OnButtonSaveDiscardClicked);
    connect(m_cmbGroup, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &WidgetFilterSetup::OnChangeFilterGroupCombo);
    connect(m_cmbType, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &WidgetFilterSetup::OnChangeFilterType);
    connect(m_cmbApplication, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &WidgetFilterSetup::OnFilterApplicationChanged);
    connect(m_list, &QListWidget::itemSelectionChanged, this,
        &WidgetFilterSetup::OnChangeFilterSelection);
    connect(m_list, &QListWidget::itemChanged, this, &WidgetFilterSetup::OnFilterItemChecked);
    connect(
        m_butRemoveGroup, &QPushButton::clicked, this, &WidgetFilterSetup::OnButRemoveFilterGroup);
    connect(m_butAddFilter, &QPushButton::clicked, this, &WidgetFilterSetup::OnButAddFilter);
    connect(m_butRemoveFilter, &QPushButton::clicked, this, &WidgetFilterSetup::OnButRemoveFilter);
    connect(m_butCloneFilter, &QPushButton::clicked, this, &WidgetFilterSetup::OnButCloneFilter);
    connect(m_butUp, &QPushButton::clicked, this, &WidgetFilterSetup::OnButMoveFilterUp);
    connect(m_butDown, &QPushButton::clicked, this, &WidgetFilterSetup::OnButMoveFilterDown);
    connect(m_butDefault, &QPushButton::clicked, this, &WidgetFilterSetup::OnButDefaultFilter);
    connect(m_editDescription, &QLineEdit::textEdited, this,
        &WidgetFilterSetup::OnDescriptionTextEdited);
    connect(m_editDescription, &QLineEdit::editingFinished, this,
        &WidgetFilterSetup::OnDescriptionTextFinished);
    // textEdited, unlike textChanged, is not emitted by setText, so showGroup can fill the text
    // fields without marking the group modified.
    connect(m_editCreator, &QLineEdit::textEdited, this, &WidgetFilterSetup::OnCreatorTextEdited);
    connect(
        m_checkPreview, &QCheckBox::clicked, this, &WidgetFilterSetup::OnPreviewCheckboxClicked);
    connect(m_butPause, &QPushButton::clicked, this, &WidgetFilterSetup::OnPauseButtonClicked);
    connect(
        m_butSaveData, &QPushButton::clicked, this, &WidgetFilterSetup::OnSaveDataButtonClicked);
    connect(&m_previewTimer, &QTimer::timeout, this, &WidgetFilterSetup::OnPreviewTimeOut);

    m_monitor = new Tvl::Widgets::WidgetModificationMonitor(nullptr, false);
    m_monitor->setParent(this);
    connect(m_monitor, &Tvl::Widgets::WidgetModificationMonitor::OnWidgetModified, this,
        &WidgetFilterSetup::OnFilterWidgetModified);
    // Each page is stored under its id twice: m_pages holds the scroll area that the stack
    // switches to, m_settingsWidgets the page itself for loading and storing. An id outside 11 to
    // 38 gets no page.
    for (int id = 11; id <= 38; ++id) {
        WidgetFilterBase *page = createFilterWidget(nullptr, id);
        if (!page)
            continue;
        auto *scroll = new QScrollArea(m_stack);
        scroll->setWidgetResizable(true);
        scroll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // The scroll area takes ownership of the page, which was created without a parent.
        scroll->setWidget(page);
        m_stack->addWidget(scroll);
        m_pages[id] = scroll;
        m_settingsWidgets[id] = page;
        m_monitor->addWidget(page);
    }
    {
        // A combo makes the first item added current and signals it; the blocker hides this, and
        // index -1 then leaves the combo empty until a filter is selected.
        const QSignalBlocker blocker(m_cmbType);
        for (int id : offeredFilterTypes())
            m_cmbType->addItem(filterTypeName(id), id);
        m_cmbType->setCurrentIndex(-1);
    }
    resetView();
    buildAddMenu();
}

WidgetFilterSetup::~WidgetFilterSetup() = default;

// Creates and lays out the controls without connecting the handlers, so nothing reacts while the
// form is half built. The group menu is added later by buildAddMenu.
void WidgetFilterSetup::buildForm()
{
    setObjectName(QStringLiteral("widgetFilterSetup"));
    setWindowTitle(tr("Filter Setup"));
    setAccessibleDescription(tr("Filter Control"));
    auto *layout = new QVBoxLayout(this);
    auto *groupRow = new QHBoxLayout;
    groupRow->addWidget(new QLabel(tr("Filter Group:"), this));
    m_cmbGroup = new QComboBox(this);
    m_cmbGroup->setObjectName(QStringLiteral("cmbFilterGroup"));
    m_cmbGroup->setToolTip(tr("Select active filter group"));
    groupRow->addWidget(m_cmbGroup, 1);
    m_butAddGroup = new QToolButton(this);
    m_butAddGroup->setObjectName(QStringLiteral("butAddFilterGroup"));
    m_butAddGroup->setText(QStringLiteral("+"));
    m_butAddGroup->setToolTip(tr("Add New (Default) Filter Group"));
    m_butAddGroup->setIcon(QIcon(QStringLiteral(":/images/filter-empty.png")));
    // A click opens the menu directly, so this button needs no click handler of its own.
    m_butAddGroup->setPopupMode(QToolButton::InstantPopup);
    groupRow->addWidget(m_butAddGroup);
    m_butRemoveGroup = new QPushButton(QStringLiteral("X"), this);
    m_butRemoveGroup->setObjectName(QStringLiteral("butRemoveFilterGroup"));
    m_butRemoveGroup->setToolTip(tr("Remove Group"));
    m_butRemoveGroup->setIcon(QIcon(QStringLiteral(":/images/dialog-close.png")));
    groupRow->addWidget(m_butRemoveGroup);
    layout->addLayout(groupRow);

    auto *form = new QFormLayout;
    m_cmbApplication = new QComboBox(this);
    m_cmbApplication->setObjectName(QStringLiteral("cmbApplication"));
    form->addRow(tr("Mode:"), m_cmbApplication);
    m_editDescription = new QLineEdit(this);
    m_editDescription->setObjectName(QStringLiteral("editGroupDescription"));
    m_editDescription->setToolTip(tr("The description will set the group name"));
    form->addRow(tr("Description:"), m_editDescription);
    m_editCreator = new QLineEdit(this);
    m_editCreator->setObjectName(QStringLiteral("editGroupCreator"));
    form->addRow(tr("Created By:"), m_editCreator);
    layout->addLayout(form);

    auto *filtersBox = new QGroupBox(tr("Filters"), this);
    auto *filtersLayout = new QHBoxLayout(filtersBox);
    m_list = new QListWidget(filtersBox);
    m_list->setObjectName(QStringLiteral("listFilters"));
    filtersLayout->addWidget(m_list, 1);
    auto *buttonsColumn = new QVBoxLayout;
    // Takes the member pointer by reference and assigns it, so one call both creates the button
    // and fills the member.
    auto makeButton
        = [&](QPushButton *&button, const char *name, const QString &tip, const char *icon) {
              button = new QPushButton(filtersBox);
              button->setObjectName(QString::fromLatin1(name));
              button->setToolTip(tip);
              button->setIcon(QIcon(QString::fromLatin1(icon)));
              buttonsColumn->addWidget(button);
          };
    makeButton(m_butAddFilter, "butAddFilter", tr("Add Filter"), ":/images/edit-add-2.png");
    makeButton(
        m_butRemoveFilter, "butRemoveFilter", tr("Remove Filter"), ":/images/dialog-close.png");
    makeButton(m_butCloneFilter, "butCloneFilter", tr("Clone"), ":/images/edit-copy-5.png");
    makeButton(m_butUp, "butMoveFilterUp", tr("Move Up"), ":/images/arrow-up-3.png");
    makeButton(m_butDown, "butMoveFilterDown", tr("Move Down"), ":/images/arrow-down-3.png");
    makeButton(m_butDefault, "butDefault", tr("Reset to Default Settings"), ":/images/Refresh.png");
    buttonsColumn->addStretch(1);
    filtersLayout->addLayout(buttonsColumn);
    layout->addWidget(filtersBox, 1);

    m_settingsBox = new QGroupBox(tr("Filter Settings"), this);
    auto *settingsLayout = new QVBoxLayout(m_settingsBox);
    auto *typeRow = new QHBoxLayout;
    typeRow->addWidget(new QLabel(tr("Type:"), m_settingsBox));
    m_cmbType = new QComboBox(m_settingsBox);
    m_cmbType->setObjectName(QStringLiteral("cmbFilterType"));
    typeRow->addWidget(m_cmbType, 1);
    settingsLayout->addLayout(typeRow);
    m_stack = new QStackedWidget(m_settingsBox);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    settingsLayout->addWidget(m_stack, 1);
    layout->addWidget(m_settingsBox, 2);

    auto *previewRow = new QHBoxLayout;
    m_checkPreview = new QCheckBox(tr("Show Preview "), this);
    m_checkPreview->setObjectName(QStringLiteral("checkLivePreview"));
    m_checkPreview->setToolTip(tr("Preview filter group on current Inspection Area"));
    previewRow->addWidget(m_checkPreview);
    m_butPause = new QPushButton(this);
    m_butPause->setObjectName(QStringLiteral("butPausePreview"));
    m_butPause->setCheckable(true);
    m_butPause->setToolTip(tr("Pause the live preview"));
    // One icon carries two pictures: the pause image for the released state and the start image
    // for the checked one, so the button changes its picture by itself.
    QIcon pause(QStringLiteral(":/images/media-playback-pause-7.png"));
    pause.addFile(
        QStringLiteral(":/images/media-playback-start-7.png"), QSize(), QIcon::Normal, QIcon::On);
    m_butPause->setIcon(pause);
    previewRow->addWidget(m_butPause);
    m_butSaveData = new QPushButton(this);
    m_butSaveData->setObjectName(QStringLiteral("butSaveData"));
    m_butSaveData->setCheckable(true);
    m_butSaveData->setToolTip(tr("Save Preview to files and exit preview mode"));
    m_butSaveData->setIcon(QIcon(QStringLiteral(":/images/dialog-apply.png")));
    previewRow->addWidget(m_butSaveData);
    previewRow->addStretch(1);
    // Save has the accept role and Discard the destructive role; OnButtonSaveDiscardClicked tells
    // them apart by these.
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Discard, this);
    m_buttons->setObjectName(QStringLiteral("buttonBox"));
    previewRow->addWidget(m_buttons);
    layout->addLayout(previewRow);
}

// The position of an entry in the table is the index given to createDefaultFilterGroup, so
// reordering the table changes which group an entry creates.
void WidgetFilterSetup::buildAddMenu()
{
    m_addMenu = new QMenu(this);
    QAction *clone = m_addMenu->addAction(
        QIcon(QStringLiteral(":/images/CloneFilter.png")), tr("Clone Current Group"));
    connect(clone, &QAction::triggered, this, &WidgetFilterSetup::OnButCloneFilterGroup);
    const struct
    {
        const char *icon;
        const char *text;
    } entries[] = { { ":/images/filter-empty.png", "New - Empty Group" },
        { ":/images/edit-add-2.png", "New - Coarse" },
        { ":/images/edit-add-3.png", "New - Detail" },
        { ":/images/edit-add-4.png", "New - High Detail (Spline)" },
        { ":/images/edit-add-5.png", "New - Overlap" } };
    for (int i = 0; i < 5; ++i) {
        QAction *action = m_addMenu->addAction(
            QIcon(QString::fromLatin1(entries[i].icon)), tr(entries[i].text));
        // OnButAddFilterGroup reads this back from its sender; "New - Coarse" carries 1.
        action->setProperty("group", i);
        connect(action, &QAction::triggered, this, &WidgetFilterSetup::OnButAddFilterGroup);
        if (i == 0)
            m_addMenu->addSeparator();
    }
    m_butAddGroup->setMenu(m_addMenu);
}

WidgetFilterBase *WidgetFilterSetup::pageOf(int typeId) const
{
    const auto found = m_settingsWidgets.find(typeId);
    return found == m_settingsWidgets.end() ? nullptr : found->second;
}

// Resolves the combo's item data, a position in m_edited.groups. The pointer holds only until
// groups are added, removed or replaced, so fetch it again after such a change. The range check
// covers a combo that has not been refilled yet.
FilterGroup *WidgetFilterSetup::currentGroup()
{
    if (m_cmbGroup->count() == 0)
        return nullptr;
    const int index = m_cmbGroup->currentData().toInt();
    if (index < 0 || index >= int(m_edited.groups.size()))
        return nullptr;
    return &m_edited.groups[size_t(index)];
}

bool WidgetFilterSetup::isPreviewOn() const
{
    return m_checkPreview->isChecked();
}

// Goes by the selection, which Qt keeps apart from the current item; -1 means nothing is selected.
int WidgetFilterSetup::selectedRow() const
{
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    return selected.isEmpty() ? -1 : m_list->row(selected.first());
}

// Ignores rows out of range, so callers need not treat an empty list specially: after the last
// filter is removed, min(0, -1) passes -1 here.
void WidgetFilterSetup::selectRow(int row)
{
    if (row >= 0 && row < m_list->count())
        m_list->setCurrentRow(row);
}

// Null when there is no group, no selected row or an empty slot. The group owns the filter, so the
// pointer dies when its slot is replaced or erased.
FilterBase *WidgetFilterSetup::currentFilter()
{
    FilterGroup *group = currentGroup();
    const int row = selectedRow();
    if (!group || row < 0 || row >= int(group->filters.size()))
        return nullptr;
    return group->filters[size_t(row)].get();
}

void WidgetFilterSetup::resetView()
{
    refillGroupCombo(-1);
    showGroup();
    updateButtons();
    // The buttons are set directly because setModified(false) would also schedule a preview
    // refresh while the preview is on.
    m_buttons->button(QDialogButtonBox::Save)->setEnabled(false);
    m_buttons->button(QDialogButtonBox::Discard)->setEnabled(false);
}

// Rebuilds the combo and selects the given position, or keeps the current one when select is
// negative. If that position is gone, the first group is taken, or none when there are no groups.
// Signals are blocked, so a caller that may end up on another group must call showGroup itself.
void WidgetFilterSetup::refillGroupCombo(int select)
{
    // Read before clear, which discards the current item's data.
    const QVariant wanted = select >= 0 ? QVariant(select) : m_cmbGroup->currentData();
    const QSignalBlocker blocker(m_cmbGroup);
    m_cmbGroup->clear();
    for (size_t i = 0; i < m_edited.groups.size(); ++i)
        m_cmbGroup->addItem(m_edited.groups[i].description, int(i));
    const int at = wanted.isValid() ? m_cmbGroup->findData(wanted) : -1;
    m_cmbGroup->setCurrentIndex(at >= 0 ? at : (m_cmbGroup->count() > 0 ? 0 : -1));
}

// The summary follows the type name in square brackets and is left out when empty. A slot without
// a filter shows question marks, so it still takes a row and rows keep matching filter positions.
QString WidgetFilterSetup::itemText(const FilterBase *filter) const
{
    if (!filter)
        return QStringLiteral("???");
    QString text = filterTypeName(filter->getTypeId());
    const QString summary = filter->getSummary();
    if (!summary.isEmpty())
        text += QStringLiteral(" [") + summary + QStringLiteral("]");
    return text;
}

// Rebuilds the fields and the filter list from the current group and then selects a row near the
// earlier one. Callers that want another row select it afterwards. The pointers taken here are not
// kept, so it can run after any change to the group.
void WidgetFilterSetup::showGroup()
{
    const int remembered = std::max(0, selectedRow());
    m_filling = true;
    {
        const QSignalBlocker blocker(m_list);
        m_list->clear();
    }
    FilterGroup *group = currentGroup();
    if (group) {
        m_cmbType->setEnabled(true);
        m_editDescription->setText(group->description);
        m_editCreator->setText(group->creator);
        {
            // Without the blocker, the first item added would become current and
            // OnFilterApplicationChanged would write its value 1 into the group, overwriting a
            // stored 2 before the real value is looked up.
            const QSignalBlocker blocker(m_cmbApplication);
            m_cmbApplication->clear();
            m_cmbApplication->addItem(QIcon(QStringLiteral(":/images/Surface-Close.png")),
                tr("Filter all Point Files combined (Default)"), 1);
            m_cmbApplication->addItem(QIcon(QStringLiteral(":/images/Surface-Spread.png")),
                tr("Filter each Point File individually"), 2);
            m_cmbApplication->setCurrentIndex(m_cmbApplication->findData(group->filterApplication));
        }
        const QSignalBlocker blocker(m_list);
        for (size_t i = 0; i < group->filters.size(); ++i) {
            const FilterBase *filter = group->filters[i].get();
            auto *item = new QListWidgetItem(itemText(filter));
            item->setToolTip(item->text());
            // The filter's position, which OnFilterItemChecked uses to find the filter again.
            item->setData(Qt::UserRole, int(i));
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(filter && filter->enabled ? Qt::Checked : Qt::Unchecked);
            m_list->addItem(item);
        }
    } else {
        m_editDescription->setText(tr("<not selected>"));
        m_editCreator->setText(tr("<not selected>"));
        const QSignalBlocker blocker(m_cmbType);
        m_cmbType->setCurrentIndex(-1);
        m_cmbType->setEnabled(false);
    }
    // Released before the selection below, because that selection has to reach
    // OnChangeFilterSelection to load the page.
    m_filling = false;
    // Clamps to the rows that exist: remembered row 4 in a group of three filters becomes row 2.
    // An empty list sends no selection signal, so the handler is called directly to hide the
    // settings.
    if (m_list->count() > 0)
        selectRow(std::max(0, std::min(remembered, m_list->count() - 1)));
    else
        OnChangeFilterSelection();
    updateButtons();
}

void WidgetFilterSetup::updateButtons()
{
    const bool hasGroup = currentGroup() != nullptr;
    const int row = selectedRow();
    const bool hasFilter = row >= 0;
    m_butAddFilter->setEnabled(hasGroup);
    m_butRemoveGroup->setEnabled(hasGroup);
    m_butRemoveFilter->setEnabled(hasFilter);
    m_butCloneFilter->setEnabled(hasFilter);
    m_butDefault->setEnabled(hasFilter);
    // The first row cannot move up and the last cannot move down; a single filter can do neither.
    m_butUp->setEnabled(hasFilter && row > 0);
    m_butDown->setEnabled(hasFilter && row < m_list->count() - 1);
}

// Writes the visible controls into the selected filter. Call it while the selection still points
// to the filter that the page was loaded from, or the values land in another one.
void WidgetFilterSetup::storeCurrentPage()
{
    FilterBase *filter = currentFilter();
    if (!filter)
        return;
    if (WidgetFilterBase *page = pageOf(filter->getTypeId()))
        page->storeToFilter(filter);
}

// Serves as a change notice as well as a flag: with the preview on, each call schedules a refresh,
// even with false after a save. While paused, calls are counted instead, and OnPauseButtonClicked
// acts on the count.
void WidgetFilterSetup::setModified(bool modified)
{
    m_modified = modified;
    m_buttons->button(QDialogButtonBox::Save)->setEnabled(modified);
    m_buttons->button(QDialogButtonBox::Discard)->setEnabled(modified);
    if (m_checkPreview->isChecked()) {
        if (m_butPause->isChecked())
            ++m_pendingChanges;
        else
            m_previewTimer.start(PreviewDelayMs);
    }
}

// Brings the controls in line with a preview state decided elsewhere. It emits no
// OnFilterPreviewChanged, so the caller gets no echo of its own change.
void WidgetFilterSetup::SetFilterPreview(bool bPreviewOn)
{
    {
        const QSignalBlocker blocker(m_checkPreview);
        m_checkPreview->setChecked(bPreviewOn);
    }
    m_butPause->setVisible(bPreviewOn);
    m_butSaveData->setVisible(bPreviewOn);
    {
        const QSignalBlocker blocker(m_butPause);
        m_butPause->setChecked(false);
    }
    m_butPause->setToolTip(tr("Pause the live preview"));
}

// The index change is not blocked, so OnChangeFilterGroupCombo shows the group and emits
// OnFilterGroupSelected. Returning early for the current group ends the round trip when a receiver
// of that signal calls back here.
void WidgetFilterSetup::SelectFilterGroup(QString sDescription)
{
    const int at = m_cmbGroup->findText(sDescription);
    if (at < 0 || at == m_cmbGroup->currentIndex())
        return;
    m_cmbGroup->setCurrentIndex(at);
}

// Saves like the Save button but silently: no OnFilterSaved, no OnFilterGroupSelected and no
// preview refresh.
void WidgetFilterSetup::SaveChanges()
{
    // Must come before the copy, so that values still in the controls are part of m_saved.
    storeCurrentPage();
    m_saved = m_edited;
    m_modified = false;
    m_buttons->button(QDialogButtonBox::Save)->setEnabled(false);
    m_buttons->button(QDialogButtonBox::Discard)->setEnabled(false);
}

void WidgetFilterSetup::OnFilterItemChecked(QListWidgetItem *pItem)
{
    if (m_filling || !pItem)
        return;
    FilterGroup *group = currentGroup();
    const int index = pItem->data(Qt::UserRole).toInt();
    if (!group || index < 0 || index >= int(group->filters.size())
        || !group->filters[size_t(index)])
        return;
    const bool enabled = pItem->checkState() == Qt::Checked;
    // itemChanged reports other changes to an item too, such as its text, so an unchanged check
    // state is not an edit.
    if (group->filters[size_t(index)]->enabled == enabled)
        return;
    group->filters[size_t(index)]->enabled = enabled;
    setModified(true);
}

void WidgetFilterSetup::OnPreviewCheckboxClicked(bool bEnabled)
{
    m_butPause->setVisible(bEnabled);
    m_butSaveData->setVisible(bEnabled);
    emit OnFilterPreviewChanged(bEnabled ? PreviewOn : PreviewOff);
}

void WidgetFilterSetup::OnPauseButtonClicked(bool bEnabled)
{
    // Changes made during the pause are caught up with one refresh: three edits while paused still
    // give a single PreviewRefresh.
    if (!bEnabled && m_checkPreview->isChecked() && m_pendingChanges > 0)
        emit OnFilterPreviewChanged(PreviewRefresh);
    m_previewTimer.stop();
    m_pendingChanges = 0;
    m_butPause->setToolTip(
        bEnabled ? tr("Paused - Press to resume the live preview") : tr("Pause the live preview"));
}

void WidgetFilterSetup::OnSaveDataButtonClicked()
{
    emit OnFilterPreviewChanged(PreviewSave);
}

void WidgetFilterSetup::OnButtonSaveDiscardClicked(QAbstractButton *pButton)
{
    const QDialogButtonBox::ButtonRole role = m_buttons->buttonRole(pButton);
    if (role == QDialogButtonBox::AcceptRole) {
        // Kept because receivers of OnFilterSaved may run before emit returns and move the
        // selection; both are put back afterwards.
        const int comboIndex = m_cmbGroup->currentIndex();
        const int row = selectedRow();
        storeCurrentPage();
        m_saved = m_edited;
        setModified(false);
        emit OnFilterSaved(m_edited);
        {
            // Restoring the index must not run OnChangeFilterGroupCombo, which would rebuild the
            // list and schedule another preview.
            const QSignalBlocker blocker(m_cmbGroup);
            m_cmbGroup->setCurrentIndex(comboIndex);
        }
        selectRow(row);
        if (FilterGroup *group = currentGroup())
            emit OnFilterGroupSelected(group->description);
    } else if (role == QDialogButtonBox::DestructiveRole) {
        if (!askYesNo(this, tr("Discard the changes made to the filter(s) ?")))
            return;
        // Replaces the groups, and with them the filters that earlier pointers referred to, so
        // resetView then rebuilds the view from the restored copy.
        m_edited = m_saved;
        resetView();
        m_modified = false;
    }
}

void WidgetFilterSetup::OnChangeFilterGroupCombo(int)
{
    showGroup();
    if (FilterGroup *group = currentGroup())
        emit OnFilterGroupSelected(group->description);
    // Passes the flag on unchanged; the call is there to refresh the preview for the newly chosen
    // group.
    setModified(m_modified);
}

// Replaces the selected filter with a default one of the chosen type, so the old settings are
// lost. Choosing the type it already has returns early and keeps them.
void WidgetFilterSetup::OnChangeFilterType(int nIndex)
{
    FilterGroup *group = currentGroup();
    const int row = selectedRow();
    if (!group || row < 0 || nIndex < 0)
        return;
    const int type = m_cmbType->itemData(nIndex).toInt();
    auto &slot = group->filters[size_t(row)];
    if (slot && slot->getTypeId() == type)
        return;
    slot = createFilter(type);
    showGroup();
    selectRow(row);
    setModified(true);
}

void WidgetFilterSetup::OnFilterApplicationChanged()
{
    FilterGroup *group = currentGroup();
    if (!group || m_cmbApplication->currentIndex() < 0)
        return;
    group->filterApplication = m_cmbApplication->currentData().toInt();
    setModified(true);
}

// Shows the selected filter's type and page, or hides the settings box when there is none.
// showGroup also calls it directly for an empty list.
void WidgetFilterSetup::OnChangeFilterSelection()
{
    if (m_filling)
        return;
    FilterBase *filter = currentFilter();
    if (filter) {
        {
            const QSignalBlocker blocker(m_cmbType);
            // Types missing from the combo, such as 15 and 16, give -1 and leave it blank, yet
            // their page is still shown below.
            m_cmbType->setCurrentIndex(m_cmbType->findData(filter->getTypeId()));
        }
        m_settingsBox->show();
        const auto page = m_pages.find(filter->getTypeId());
        if (page != m_pages.end()) {
            // Loading changes the controls one by one; if that counted as editing,
            // OnFilterWidgetModified would store a half-loaded page back into the filter.
            m_monitor->setSuspended(true);
            m_stack->setCurrentWidget(page->second);
            m_settingsWidgets[filter->getTypeId()]->loadFromFilter(filter);
            m_monitor->setSuspended(false);
            m_stack->show();
        } else {
            m_stack->hide();
        }
    } else {
        const QSignalBlocker blocker(m_cmbType);
        m_cmbType->setCurrentIndex(-1);
        m_settingsBox->hide();
        m_stack->hide();
    }
    updateButtons();
}

// Gives the group a free name, appends it, shows it and saves. Digits at the end of the base name
// are dropped first and a counter is added only when needed: with "Detail" and "Detail1" present,
// the base "Detail1" becomes "Detail2".
void WidgetFilterSetup::addGroup(FilterGroup group, const QString &baseName)
{
    QString base = baseName;
    base.remove(QRegularExpression(QStringLiteral("\\d+$")));
    QString name = base;
    for (int n = 1; m_edited.indexOf(name) >= 0; ++n)
        name = base + QString::number(n);
    group.description = name;
    // A cloned group would otherwise keep the path of its source, and removing the clone would
    // delete the source's file.
    group.filePath.clear();
    m_edited.groups.push_back(std::move(group));
    // The refill is silent, so the new group is shown here.
    refillGroupCombo(int(m_edited.groups.size()) - 1);
    showGroup();
    setModified(true);
    // Goes through the Save button's path, so other unsaved edits are saved along with the new
    // group.
    OnButtonSaveDiscardClicked(m_buttons->button(QDialogButtonBox::Save));
}

void WidgetFilterSetup::OnButAddFilterGroup()
{
    auto *action = qobject_cast<QAction *>(sender());
    // Without a sending action the index is 0, the empty group.
    const int index = action ? action->property("group").toInt() : 0;
    FilterGroup group;
    createDefaultFilterGroup(group, index);
    // Copied first, because the group is moved away in the next call.
    const QString base = group.description;
    addGroup(std::move(group), base);
}

void WidgetFilterSetup::OnButCloneFilterGroup()
{
    FilterGroup *current = currentGroup();
    if (!current)
        return;
    FilterGroup copy(*current);
    QString base = current->description;
    // The suffix is added once. Cloning "Detail - Copy1" keeps that text, and addGroup then swaps
    // the number for a free one instead of stacking suffixes.
    if (!base.contains(QStringLiteral(" - Copy")))
        base += QStringLiteral(" - Copy");
    addGroup(std::move(copy), base);
}

// Asks first, then deletes the group's file if there is one and takes the group out of m_edited. A
// failed deletion is reported but does not stop the removal.
void WidgetFilterSetup::OnButRemoveFilterGroup()
{
    FilterGroup *group = currentGroup();
    if (!group)
        return;
    if (!askYesNo(this,
            tr("Do you really want to remove Filter Group '") + group->description + tr("' ?")))
        return;
    if (!group->filePath.isEmpty() && QFile::exists(group->filePath) && !group->deleteFile())
        QMessageBox::information(
            this, QString::fromLatin1(Title), tr("Unable to delete the Filter Group file!"));
    m_edited.groups.erase(m_edited.groups.begin() + m_cmbGroup->currentData().toInt());
    // Selects the last remaining group. The refill is silent, which is why showGroup follows.
    refillGroupCombo(int(m_edited.groups.size()) - 1);
    setModified(true);
    showGroup();
}

void WidgetFilterSetup::OnButAddFilter()
{
    FilterGroup *group = currentGroup();
    if (!group)
        return;
    // A new filter starts as a copy of the last one, settings included. An empty group, or one
    // whose last slot is empty, gets type 12, FilterStandardDeviation, instead.
    if (group->filters.empty() || !group->filters.back())
        group->filters.push_back(createFilter(12));
    else
        group->filters.push_back(group->filters.back()->clone());
    showGroup();
    selectRow(m_list->count() - 1);
    setModified(true);
}

void WidgetFilterSetup::OnButRemoveFilter()
{
    FilterGroup *group = currentGroup();
    const int row = selectedRow();
    if (!group || row < 0)
        return;
    group->filters.erase(group->filters.begin() + row);
    showGroup();
    // The filter that moves up into the gap is selected; removing the last of three, row 2,
    // selects row 1.
    selectRow(std::min(row, m_list->count() - 1));
    setModified(true);
}

// The copy goes to the end of the list, not next to its original.
void WidgetFilterSetup::OnButCloneFilter()
{
    FilterBase *filter = currentFilter();
    if (!filter)
        return;
    currentGroup()->filters.push_back(filter->clone());
    showGroup();
    selectRow(m_list->count() - 1);
    setModified(true);
}

// The selection follows the moved filter, so repeated clicks carry it further up. showGroup alone
// would stay on the old row, which now holds its neighbour.
void WidgetFilterSetup::OnButMoveFilterUp()
{
    FilterGroup *group = currentGroup();
    const int row = selectedRow();
    if (!group || row <= 0)
        return;
    group->swapFilters(row, row - 1);
    showGroup();
    selectRow(row - 1);
    setModified(true);
}

void WidgetFilterSetup::OnButMoveFilterDown()
{
    FilterGroup *group = currentGroup();
    const int row = selectedRow();
    if (!group || row < 0 || row + 1 >= int(group->filters.size()))
        return;
    group->swapFilters(row, row + 1);
    showGroup();
    selectRow(row + 1);
    setModified(true);
}

void WidgetFilterSetup::OnButDefaultFilter()
{
    FilterGroup *group = currentGroup();
    FilterBase *filter = currentFilter();
    if (!group || !filter)
        return;
    if (!askYesNo(this,
            tr("Load Default settings for filter '") + filterTypeName(filter->getTypeId())
                + tr("'?")))
        return;
    const int row = selectedRow();
    // The assignment destroys the object that filter points to, so the type is read as its
    // argument and filter is not used afterwards.
    group->filters[size_t(row)] = createFilter(filter->getTypeId());
    showGroup();
    selectRow(row);
    setModified(true);
}

// Follows each keystroke. Empty text is ignored, so the group keeps its last non-empty name while
// the field is being cleared; duplicates are left for OnDescriptionTextFinished.
void WidgetFilterSetup::OnDescriptionTextEdited(QString text)
{
    FilterGroup *group = currentGroup();
    if (!group || text.isEmpty())
        return;
    group->description = text;
    setModified(true);
    // Refreshes the combo only. showGroup would set the description field again and move the
    // cursor while the user types.
    refillGroupCombo(-1);
}

void WidgetFilterSetup::OnDescriptionTextFinished()
{
    FilterGroup *group = currentGroup();
    if (!group)
        return;
    if (m_editDescription->text().isEmpty()) {
        QMessageBox::warning(
            this, QString::fromLatin1(Title), tr("Empty Filter Group description is not allowed"));
        // Puts back the name that the group still has, since OnDescriptionTextEdited never stored
        // the empty text.
        m_editDescription->setText(group->description);
        return;
    }
    if (!m_edited.hasDuplicate(group->description))
        return;
    QMessageBox::critical(this, QString::fromLatin1(Title),
        tr("The filter group description already exists, this is not allowed, group will be "
           "renamed"));
    // Adds a "1" until the name is unique: with "Coarse" and "Coarse1" taken, a second "Coarse"
    // becomes "Coarse11".
    while (m_edited.hasDuplicate(group->description)) {
        const QString renamed = group->description + QStringLiteral("1");
        m_editDescription->setText(renamed);
        // Called by hand, as setText does not emit textEdited.
        OnDescriptionTextEdited(renamed);
        group = currentGroup();
    }
}

void WidgetFilterSetup::OnCreatorTextEdited(QString text)
{
    FilterGroup *group = currentGroup();
    if (!group)
        return;
    group->creator = text;
    setModified(true);
}

// Stores the page first, because the list text is built from the filter's own summary and would
// otherwise show the old values.
void WidgetFilterSetup::OnFilterWidgetModified()
{
    storeCurrentPage();
    if (FilterBase *filter = currentFilter()) {
        if (QListWidgetItem *item = m_list->item(selectedRow())) {
            // Changing the text and tool tip emits itemChanged, which OnFilterItemChecked listens
            // to.
            const QSignalBlocker blocker(m_list);
            item->setText(itemText(filter));
            item->setToolTip(item->text());
        }
    }
    setModified(true);
}

void WidgetFilterSetup::OnPreviewTimeOut()
{
    emit OnFilterPreviewChanged(PreviewRefresh);
}

} // namespace Tvl::Filter
