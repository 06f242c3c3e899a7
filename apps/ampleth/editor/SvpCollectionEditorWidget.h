#pragma once

#include "surveyconfig/svp/SvpProfileCollection.h"

#include <QMessageBox>
#include <QWidget>

#include <functional>
#include <set>

class QDateTime;
class QGroupBox;
class QPushButton;
class QTableWidget;

namespace Tvl::SurveyConfigWidgets {
class AmplethWidget;
}

namespace Tvl::ProcWidgets {

// A sound-velocity-profile collection as a table of profiles with import, add and remove,
// and the one-profile editor for the selected profile. The widget owns its copy.
class SvpCollectionEditorWidget : public QWidget
{
    Q_OBJECT

public:
    // (caption, start folder, filters) -> chosen files, empty when cancelled.
    using FilesChooser
        = std::function<QStringList(const QString &, const QString &, const QString &)>;
    // (icon, title, text).
    using MessageSink = std::function<void(QMessageBox::Icon, const QString &, const QString &)>;

    explicit SvpCollectionEditorWidget(QWidget *parent = nullptr);
    ~SvpCollectionEditorWidget() override;

    void setCollection(const SurveyConfig::SvpProfileCollection &collection);
    // Pending edits of the profile editor are taken in first.
    SurveyConfig::SvpProfileCollection getCollection();
    void setLastImportFolder(const QString &folder);
    const QString &lastImportFolder() const { return m_lastImportFolder; }

    void setFilesChooser(FilesChooser chooser) { m_chooseFiles = std::move(chooser); }
    void setMessageSink(MessageSink sink) { m_message = std::move(sink); }

    // The buttons' commands.
    void importAscii();
    void importRaw();
    void addNewProfile();
    void removeSelected();
    void removeAll();

    QTableWidget *table() const { return m_table; }
    SurveyConfigWidgets::AmplethWidget *profileEditor() const { return m_editor; }
    QString profileTitle() const;
    static QString summaryText(const SurveyConfig::SvpProfile &profile);

signals:
    void svpEntriesChanged();

private:
    std::set<int32_t> selectedIds() const;
    SurveyConfig::SvpProfile *profileById(int32_t id);
    void updateButtons();
    void showProfile(const SurveyConfig::SvpProfile *profile);
    // Empty for none; the editor's changes go back to this profile alone.
    void loadEditor(const SurveyConfig::SvpProfile *profile);
    void onSelectionChanged();
    int32_t applyEditorChanges();
    void onProfileModified();
    void refresh(int32_t idToSelect);
    void rebuildTable();
    // Leaves the column widths to the caller, which sizes them once its rows are filled.
    void fillRow(int row, const SurveyConfig::SvpProfile &profile);
    void selectRowById(int32_t id);
    void selectRow(int row);
    void updateRowForId(int32_t id);
    void onCellChanged(int row, int column);
    void onTimeChanged(const QDateTime &time);
    void showMessage(QMessageBox::Icon icon, const QString &title, const QString &text);

    QString m_lastImportFolder;
    SurveyConfig::SvpProfileCollection m_collection;
    QGroupBox *m_gbProfile = nullptr;
    QTableWidget *m_table = nullptr;
    QPushButton *m_btnRemove = nullptr;
    QPushButton *m_btnRemoveAll = nullptr;
    SurveyConfigWidgets::AmplethWidget *m_editor = nullptr;
    // The collection's id of the profile in the editor (an import there gives it another).
    int32_t m_editorId = 0;
    FilesChooser m_chooseFiles;
    MessageSink m_message;
};

} // namespace Tvl::ProcWidgets
