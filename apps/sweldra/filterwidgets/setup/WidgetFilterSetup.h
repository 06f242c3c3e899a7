/*
 * Keeps two filter group collections side by side, one being edited and one saved, with a flag
 * that tells callers whether there are modifications. The controls are reached through plain
 * pointer accessors, while preview changes, saved filters and group selection leave the widget as
 * signals. User input comes in through private slots, and outside code steers the widget through
 * the three public ones.
 */
#pragma once

#include "filter/FilterGroupCollection.h"

#include <QTimer>
#include <QWidget>

#include <map>

// Forward declarations are enough because this header only holds, takes or returns these types by
// pointer. Code that calls into a control has to include that control's own header.
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace Tvl::Widgets {
class WidgetModificationMonitor;
}

namespace Tvl::Filter {

class FilterBase;
class WidgetFilterBase;

// Edits the project's filter groups apart from their saved state, and drives the live preview
// of the current group on the inspection area.
class WidgetFilterSetup : public QWidget
{
    Q_OBJECT

public:
    // One signal argument carries both the on and off states and the one-time requests to refresh
    // or save, so a receiver has to handle four values and can't treat it as a boolean.
    enum ePreviewChange
    {
        PreviewOff = 0,
        PreviewOn = 1,
        PreviewRefresh = 2,
        PreviewSave = 3
    };
    // Has to follow the enum's definition. It makes the enumerator names available at run time,
    // for example in debug output.
    Q_ENUM(ePreviewChange)

    static constexpr int PreviewDelayMs = 800;

    explicit WidgetFilterSetup(const FilterGroupCollection &groups, QWidget *parent = nullptr);
    ~WidgetFilterSetup() override;

    // Returns a pointer the caller can write through, unlike getFilterGroups, which returns a
    // separate collection object.
    FilterGroup *currentGroup();
    bool isPreviewOn() const;
    // Returned by value and taken from the edited groups, saved or not. A caller has to ask again
    // to see later edits.
    FilterGroupCollection getFilterGroups() const { return m_edited; }
    bool isModified() const { return m_modified; }

    // These accessors are const but return non-const pointers, so callers can operate the
    // controls. The members start as null, so a pointer is usable only once it has been assigned.
    QComboBox *groupCombo() const { return m_cmbGroup; }
    QComboBox *typeCombo() const { return m_cmbType; }
    QComboBox *applicationCombo() const { return m_cmbApplication; }
    QListWidget *filterList() const { return m_list; }
    QLineEdit *descriptionEdit() const { return m_editDescription; }
    QLineEdit *creatorEdit() const { return m_editCreator; }
    QPushButton *addFilterButton() const { return m_butAddFilter; }
    QPushButton *removeFilterButton() const { return m_butRemoveFilter; }
    QPushButton *cloneFilterButton() const { return m_butCloneFilter; }
    QPushButton *moveUpButton() const { return m_butUp; }
    QPushButton *moveDownButton() const { return m_butDown; }
    QPushButton *pauseButton() const { return m_butPause; }
    QPushButton *saveDataButton() const { return m_butSaveData; }
    QCheckBox *previewCheck() const { return m_checkPreview; }
    QDialogButtonBox *buttonBox() const { return m_buttons; }
    QMenu *addGroupMenu() const { return m_addMenu; }
    WidgetFilterBase *pageOf(int typeId) const;

signals:
    // The enum is written with its full namespace because moc records parameter types as text, and
    // string-based connections compare that text.
    void OnFilterPreviewChanged(Tvl::Filter::WidgetFilterSetup::ePreviewChange change);
    // With a direct connection the reference is tied to the emission, so a receiver that needs the
    // filters later must copy them.
    void OnFilterSaved(const Tvl::Filter::FilterGroupCollection &filters);
    void OnFilterGroupSelected(QString sFilterGroupName);

public slots:
    void SetFilterPreview(bool bPreviewOn = true);
    void SelectFilterGroup(QString sDescription);
    void SaveChanges();

private slots:
    void OnFilterItemChecked(QListWidgetItem *pItem);
    void OnPreviewCheckboxClicked(bool bEnabled);
    void OnPauseButtonClicked(bool bEnabled);
    void OnSaveDataButtonClicked();
    void OnButtonSaveDiscardClicked(QAbstractButton *pButton);
    void OnChangeFilterGroupCombo(int nIndex);
    void OnChangeFilterType(int nIndex);
    void OnFilterApplicationChanged();
    void OnChangeFilterSelection();
    void OnButAddFilterGroup();
    void OnButCloneFilterGroup();
    void OnButRemoveFilterGroup();
    void OnButAddFilter();
    void OnButRemoveFilter();
    void OnButCloneFilter();
    void OnButMoveFilterUp();
    void OnButMoveFilterDown();
    void OnButDefaultFilter();
    void OnDescriptionTextEdited(QString text);
    void OnDescriptionTextFinished();
    void OnCreatorTextEdited(QString text);
    void OnFilterWidgetModified();
    void OnPreviewTimeOut();

private:
    void buildForm();
    void buildAddMenu();
    void resetView();
    void refillGroupCombo(int select);
    void showGroup();
    void updateButtons();
    FilterBase *currentFilter();
    int selectedRow() const;
    void selectRow(int row);
    void storeCurrentPage();
    void setModified(bool modified);
    void addGroup(FilterGroup group, const QString &baseName);
    QString itemText(const FilterBase *filter) const;

    FilterGroupCollection m_edited;
    FilterGroupCollection m_saved;
    std::map<int, QWidget *> m_pages;
    // Keyed by int, like m_pages. A const method such as pageOf can't use operator[] here, because
    // that operator inserts missing keys.
    std::map<int, WidgetFilterBase *> m_settingsWidgets;
    Tvl::Widgets::WidgetModificationMonitor *m_monitor = nullptr;
    bool m_modified = false;
    // Held by value, so it is destroyed together with the widget and needs no delete.
    QTimer m_previewTimer;
    int m_pendingChanges = 0;
    bool m_filling = false;

    QComboBox *m_cmbGroup = nullptr;
    QToolButton *m_butAddGroup = nullptr;
    QPushButton *m_butRemoveGroup = nullptr;
    QComboBox *m_cmbApplication = nullptr;
    QLineEdit *m_editDescription = nullptr;
    QLineEdit *m_editCreator = nullptr;
    QListWidget *m_list = nullptr;
    QPushButton *m_butAddFilter = nullptr;
    QPushButton *m_butRemoveFilter = nullptr;
    QPushButton *m_butCloneFilter = nullptr;
    QPushButton *m_butUp = nullptr;
    QPushButton *m_butDown = nullptr;
    QPushButton *m_butDefault = nullptr;
    QComboBox *m_cmbType = nullptr;
    QGroupBox *m_settingsBox = nullptr;
    QStackedWidget *m_stack = nullptr;
    QCheckBox *m_checkPreview = nullptr;
    QPushButton *m_butPause = nullptr;
    QPushButton *m_butSaveData = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
    QMenu *m_addMenu = nullptr;
};

} // namespace Tvl::Filter

// Must stand outside the namespace and needs the complete type, so the collection's header is
// included above. It lets a collection be stored in a QVariant.
Q_DECLARE_METATYPE(Tvl::Filter::FilterGroupCollection)
