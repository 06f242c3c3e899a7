#pragma once

#include <QToolBar>

class QAction;

namespace Tvl::Widgets {
class ToggleToolButton;
}

namespace Tvl::AppWidgets {

// The slice view's actions: zoom, selection shape (1 lasso, 2 polygon, 3 rectangle), clip
// mode, rejected points, undo and clipping the selected track only. The owner connects them.
class SliceViewToolBar : public QToolBar
{
    Q_OBJECT

public:
    // The single-beam editor passes "Sbe" and gets no clip-selected-track action.
    explicit SliceViewToolBar(const QString &nameSuffix, QWidget *parent = nullptr);
    ~SliceViewToolBar() override;

    // Emits nothing; a value without an action changes nothing.
    void setSelectionMode(int mode);
    // -1 without a current action.
    int selectionMode() const;
    void setSelectionEnabled(bool enabled);
    bool isClipMode() const;

    QAction *zoomAllAction() const { return m_zoomAll; }
    QAction *clipModeAction() const { return m_clipMode; }
    QAction *showRejectedAction() const { return m_showRejected; }
    QAction *undoAction() const { return m_undo; }
    // Null for the single-beam editor.
    QAction *clipSelectedAction() const { return m_clipSelected; }
    QAction *lassoAction() const { return m_lasso; }
    QAction *polygonAction() const { return m_polygon; }
    QAction *rectangleAction() const { return m_rectangle; }
    Tvl::Widgets::ToggleToolButton *selectionButton() const { return m_selection; }

signals:
    void selectionModeChanged(int nNewSelMode);

private:
    QAction *makeAction(const QString &name, const QString &tip, const QString &text,
        const QString &image, bool checkable, bool checked);
    void updateClipModeIcon();

    QString m_suffix;
    QAction *m_zoomAll = nullptr;
    QAction *m_clipMode = nullptr;
    QAction *m_showRejected = nullptr;
    QAction *m_undo = nullptr;
    QAction *m_clipSelected = nullptr;
    QAction *m_lasso = nullptr;
    QAction *m_polygon = nullptr;
    QAction *m_rectangle = nullptr;
    Tvl::Widgets::ToggleToolButton *m_selection = nullptr;
};

} // namespace Tvl::AppWidgets
