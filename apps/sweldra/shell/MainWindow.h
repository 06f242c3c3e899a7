#pragma once

#include <QMainWindow>
#include <QStringList>

#include <functional>

class QAction;
class QDockWidget;
class QUndoStack;

// Sweldra's main window: the docks of the views, the undo stack and the first action. The views,
// the project and the menus are still stand-ins: empty dock widgets, no project ("Untitled"),
// and command slots that only note that they ran.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr int StartDelayMs = 250;

    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // Queues the first action StartDelayMs after the event loop runs.
    void decideStartAction();
    // The same from a given command line (the program first).
    void decideStartAction(const QStringList &arguments);
    void saveSettings();

    QUndoStack *undoStack() const { return m_undoStack; }
    QAction *undoAction() const { return m_undoAction; }
    QAction *redoAction() const { return m_redoAction; }
    QDockWidget *dock(const QString &name) const;
    QString projectName() const { return QStringLiteral("Untitled"); }
    // The coordinate self-test line written to standard output at construction.
    static QString coordinateSelfTestLine();
    // The command slots that ran, in order.
    const QStringList &slotsRun() const { return m_slotsRun; }

    // Tests answer the window's questions and dialogs here; none: the real boxes.
    // question: text -> Yes; recent projects dialog: -> accepted.
    static void setQuestionHook(std::function<bool(const QString &)> hook);
    static void setRecentProjectsHook(std::function<bool()> hook);

public slots:
    void OnExecuteBatchScript();
    void OpenProjectFromCommandLine();
    void OnOpenRecentFileDialogOnStartup();
    void OnOpenRecentFileDialog();
    void OnChanged(int change);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QDockWidget *addViewDock(const QString &name, Qt::DockWidgetArea area);
    void showRecentProjectsDialog(bool atStartup);
    void writeCoordinateSelfTest();

    QUndoStack *m_undoStack = nullptr;
    QAction *m_undoAction = nullptr;
    QAction *m_redoAction = nullptr;
    QStringList m_slotsRun;
    QStringList m_recentProjects;
};
