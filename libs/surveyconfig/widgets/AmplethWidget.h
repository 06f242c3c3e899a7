#pragma once

#include "surveyconfig/svp/SvpProfile.h"

#include <QDateTime>
#include <QWidget>

#include <functional>

class QAction;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace Tvl::Util {
class IPositionProvider;
}

namespace Tvl::View {
class TvlPlot;
}

namespace Tvl::Widgets {
class QDropDownToolButton;
class QTableWidgetEx;
} // namespace Tvl::Widgets

namespace Tvl::SurveyConfigWidgets {

// Edits one sound-velocity profile on its own copy: a depth/velocity table and plot, the
// name, time and position, import from a text or raw data file, export to a text file,
// removing the upcast and sorting by depth. Values not edited come back exactly as given.
class AmplethWidget : public QWidget
{
    Q_OBJECT

public:
    // Asked for a file: (caption, start, filter) -> path, empty when cancelled.
    using FileChooser = std::function<QString(const QString &, const QString &, const QString &)>;

    explicit AmplethWidget(QWidget *parent = nullptr);
    AmplethWidget(const SurveyConfig::SvpProfile &profile, QWidget *parent = nullptr);
    ~AmplethWidget() override;

    void setProfile(const SurveyConfig::SvpProfile &profile);
    SurveyConfig::SvpProfile getProfile();
    void commitFields();
    void setPositionProvider(Util::IPositionProvider *provider);

    void setOpenFileChooser(FileChooser chooser) { m_chooseOpen = std::move(chooser); }
    // Where its own import and export dialogs start.
    void setLastImportFolder(const QString &folder) { m_lastImportFolder = folder; }
    const QString &lastImportFolder() const { return m_lastImportFolder; }
    void setSaveFileChooser(FileChooser chooser) { m_chooseSave = std::move(chooser); }

    void addEntry();
    void removeSelected();
    void showInformation();
    void sortOnDepth();
    void removeUpcast();
    void importAscii();
    void importRaw();
    void exportAscii();
    void loadPosition();

signals:
    void profileModified();

private:
    void buildForm();
    void setupPlot();
    void showTable();
    void showPlot();
    void showFields();
    void showPosition();
    void updateRemoveButton();
    void onFieldEdited();
    void onModeSwitched();
    void onCellChanged(int row, int column);
    void setImportFolderFrom(const QString &path);

    SurveyConfig::SvpProfile m_profile;
    QString m_lastImportFolder;
    bool m_loadCurrentTime = false;
    Util::IPositionProvider *m_provider = nullptr;
    FileChooser m_chooseOpen;
    FileChooser m_chooseSave;
    // What the fields showed: an unchanged field keeps the exact stored value.
    QDateTime m_shownTime;
    QString m_shownX;
    QString m_shownY;

    Widgets::QTableWidgetEx *m_table = nullptr;
    QPushButton *m_btnAdd = nullptr;
    QPushButton *m_btnRemove = nullptr;
    QPushButton *m_btnInfo = nullptr;
    Widgets::QDropDownToolButton *m_btnTools = nullptr;
    View::TvlPlot *m_plot = nullptr;
    QLineEdit *m_edtName = nullptr;
    QDateTimeEdit *m_dateTimeEdit = nullptr;
    QLabel *m_lbX = nullptr;
    QLabel *m_lbY = nullptr;
    QLineEdit *m_edtX = nullptr;
    QLineEdit *m_edtY = nullptr;
    QRadioButton *m_rbProjected = nullptr;
    QRadioButton *m_rbWgs84 = nullptr;
    QToolButton *m_btnHere = nullptr;
};

} // namespace Tvl::SurveyConfigWidgets
