#pragma once

#include "widgets/paths/PathWidgetSettings.h"

#include <QWidget>

class QLineEdit;
class QMenu;
class QSettings;
class QToolButton;

namespace Tvl::Widgets {

// The file or folder chooser of the dialogs: a path edit and a browse button whose drop-down
// offers the remembered locations; an icon in the edit tells which location the path is.
class PathWidget : public QWidget
{
    Q_OBJECT

public:
    using Mode = PathWidgetSettings::Mode;
    using Location = PathWidgetSettings::Location;

    explicit PathWidget(QWidget *parent = nullptr);

    void setReadOnly(bool readOnly);
    void setSettings(const PathWidgetSettings &settings);
    PathWidgetSettings settings() const { return m_settings; }
    void setMode(int mode);
    QString currentPath() const;
    QString currentDirectory() const;
    QString currentFileName() const;
    void setPath(const QString &path);
    void setDisplayedPath(const QString &path);
    void setSelectedFilter(const QString &filter);
    QString selectedFilter() const;
    int currentLocation() const;
    void selectLocation(int kind);

    static PathWidgetSettings readSettings(QSettings &settings, const QString &key, int mode,
        const QString &projectDefaultFolder, const QString &defaultFilePath);
    void saveSettings(QSettings &settings, const QString &key) const;

    QLineEdit *pathEdit() const { return m_edit; }
    QToolButton *browseButton() const { return m_button; }
    QMenu *locationMenu() const { return m_menu; }

signals:
    void BrowseClicked(const QString &sEditText, QString *pNewPath);
    void BrowseFinished(const QString &sNewPath, const QString &sSelectedFilter);
    void LocationChanged();

public slots:
    void OnMenuAction();
    void OnBrowse();
    void OnEditFinished();
    void OnEdit();

private:
    void showPath(const QString &path);
    void updateMenu();
    void setIndicator(int kind);
    QString runDialog(const QString &startPath);

    PathWidgetSettings m_settings;
    QLineEdit *m_edit;
    QToolButton *m_button;
    QMenu *m_menu;
};

} // namespace Tvl::Widgets
