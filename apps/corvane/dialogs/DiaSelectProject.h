#pragma once

#include "project/ProjectFile.h"
#include "wizard/NewProject.h"

#include <QDialog>
#include <QStringList>

#include <cstdint>
#include <functional>

class QListWidget;
class QPushButton;

// Chooses the project to open: a recent one, one found by browsing, or a new one made with
// the wizard. Only chooses or creates the file; the main window opens it.
class DiaSelectProject : public QDialog
{
    Q_OBJECT
public:
    // How "Browse..." asks for the file (caption, folder, filter); tests answer it here.
    using FileChooser = std::function<QString(const QString &, const QString &, const QString &)>;
    void setFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }
    // recentFiles: oldest first.
    explicit DiaSelectProject(const QStringList &recentFiles, QWidget *parent = nullptr);
    ~DiaSelectProject() override;

    QString projectFile() const { return m_projectFile; }
    bool isNewProject() const { return m_newProject; }
    int32_t lastCodec() const { return m_lastCodec; }
    QString lastFolder() const { return m_lastFolder; }
    QListWidget *recentList() const { return m_list; }

    // The project record the wizard's answers make, its raw files in time order.
    static ProjectFile projectFromWizard(const sNewProject &answers);

public slots:
    void accept() override;
    void reject() override;
    void onNewWizard();
    void onBrowseProjectFile();
    void onRecentListSelectionChanged();
    void enableControls();
    void onRecentListDoubleClick();

private:
    FileChooser m_chooseFile;
    void saveState();

    QListWidget *m_list = nullptr;
    QPushButton *m_open = nullptr;
    QString m_projectFile;
    QString m_lastFolder;
    int32_t m_lastCodec = 9;
    bool m_newProject = false;
};

// Orders raw files by the earlier of their creation and modification times.
bool projectFileTimeLess(const ProjectFile::RawFile &a, const ProjectFile::RawFile &b);
