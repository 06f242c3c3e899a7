/*
 * Declares a table widget that keeps its own collection copy in step with the host's collection
 * wrapper. Showing a place is left to the receiver: the widget only emits zoomRequest and
 * loadRequest.
 */
#pragma once

#include "math/Point3D.h"
#include "math/Rect2D.h"
#include "planning/geolocators/GeoLocCollection.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QMenu;
class QModelIndex;
class QTableView;
class QToolButton;

namespace Tvl::Widgets {
class QDropDownToolButton;
}

namespace Tvl::AppWidgets {

class GeoLocHandling;
class IGLManagement;
class MyModel;

// The list of a collection's geo-locators with tools and menus. It edits a copy
// of its own and hands every change on at once through the actions object.
class WidgetGeoLoc : public QWidget
{
    Q_OBJECT

public:
    // The host is not owned and must outlive the widget.
    explicit WidgetGeoLoc(IGLManagement *access, QWidget *parent = nullptr);
    ~WidgetGeoLoc() override;

    // To be called again when the host's grids, areas or view change, as the menus do not follow
    // by themselves.
    void rebuildMenus(IGLManagement *access);
    GeoLocHandling &handling() { return *m_handling; }

signals:
    // The rectangle already includes a margin and is not empty for a single point.
    void zoomRequest(const Tvl::Math::Rect2D &rect);
    void loadRequest(const Tvl::Math::Point3D &position);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void buildForm();
    void buildToolsMenu(IGLManagement *access);
    void buildSelectionMenu();
    QVector<int> selectedRows() const;
    void setButtonStates(int selected);
    void onTableSelection();
    void syncSelection(const QVector<int> &rows);
    void refresh();
    void onChanged(int change);
    void onChangedSetup();
    void onRowEdited(int row, bool visibility);
    void onAdd();
    void editRow(int row);
    void editFirstSelected();
    void zoomToSelection();
    void loadInspectionArea();
    void openSetup();
    // Does nothing unless changed is true.
    void applyFlags(bool changed, int flags);

    IGLManagement *m_access;
    std::unique_ptr<GeoLocHandling> m_handling;
    // Edited in place, then handed on as a whole.
    GL::GeoLocCollection m_collection;
    std::unique_ptr<MyModel> m_model;
    // Becomes null by itself when the menu is deleted.
    QPointer<QMenu> m_contextMenu;
    QMetaObject::Connection m_selectionConnection;

    // The widgets below are created in buildForm and owned by their Qt parents.
    QTableView *m_table = nullptr;
    QToolButton *m_add = nullptr;
    QToolButton *m_edit = nullptr;
    QToolButton *m_zoom = nullptr;
    QToolButton *m_remove = nullptr;
    QToolButton *m_loadInspectionArea = nullptr;
    Widgets::QDropDownToolButton *m_tools = nullptr;
    Widgets::QDropDownToolButton *m_selectionTools = nullptr;
    QToolButton *m_setup = nullptr;
};

} // namespace Tvl::AppWidgets
