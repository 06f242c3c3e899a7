#pragma once

#include <QMainWindow>
#include <QMessageBox>

#include <functional>

class QAction;

namespace Tvl::ProcWidgets {
class SvpCollectionEditorWidget;
}

// Edits one sound-velocity-profile collection file: new, open, save, recent files and the
// question about unsaved changes around the collection editor.
class AmplethMainWindow : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr int RecentShown = 5;

    explicit AmplethMainWindow(QWidget *parent = nullptr);
    ~AmplethMainWindow() override;

    // Shows the window and reads the file when it exists.
    void start(const QString &path);

    void newCollection();
    void openCollection();
    bool save();
    bool saveAs();
    void openRecentFile();
    void updateRecentMenu();
    void about();
    bool maybeSave();
    void loadFile(const QString &path);
    bool saveFile(const QString &path);

    const QString &currentFile() const { return m_currentFile; }
    Tvl::ProcWidgets::SvpCollectionEditorWidget *editor() const { return m_editor; }
    QAction *recentAction(int i) const { return m_recentActions[i]; }

    // Stand-ins the tests replace: the file dialogs, the save question and the messages.
    std::function<QString(const QString &caption, const QString &start, const QString &filter)>
        chooseOpenFile;
    std::function<QString(const QString &start, const QString &filter)> chooseSaveFile;
    std::function<QMessageBox::StandardButton(const QString &text)> askSave;
    std::function<void(const QString &text)> showCritical;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    void setCurrentFile(const QString &path);
    void updateRecentFiles(const QString &path);
    void loadSettings();
    void saveSettings();
    static QStringList storedRecentFiles();

    QAction *m_recentActions[RecentShown] = {};
    QAction *m_recentSeparator = nullptr;
    QAction *m_recentMenuAction = nullptr;
    Tvl::ProcWidgets::SvpCollectionEditorWidget *m_editor = nullptr;
    QString m_currentFile;
};
