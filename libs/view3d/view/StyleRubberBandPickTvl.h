/*
 * Declares the interactor style that turns mouse and key events in the 3-D window into camera
 * moves and point selections. Widget3DView creates one, hands it to the window's interactor and
 * links it back through setView, then gives it the point store with setPoints once the scene has
 * actors. Both links are raw pointers that the style does not own.
 */
#pragma once

// VTK-facing header: include from .cpp files only.

#include "math/PolyLine3D.h"

#include <QElapsedTimer>

#include <vtkInteractorStyleTrackballCamera.h>
#include <vtkSmartPointer.h>
#include <vtkUnsignedCharArray.h>

#include <vector>

class vtkAreaPicker;

namespace Tvl::VTKWidgets {

class PointsWrapper;
class Widget3DView;

// Trackball camera plus right-button selection of points by rectangle or freehand outline,
// a right click, a double-click recentre and lower quality while the camera moves.
class StyleRubberBandPickTvl : public vtkInteractorStyleTrackballCamera
{
public:
    // The constructor is protected, so objects come from New and are reference counted; hold them
    // in a vtkSmartPointer.
    static StyleRubberBandPickTvl *New();
    vtkTypeMacro(StyleRubberBandPickTvl, vtkInteractorStyleTrackballCamera);

    void OnChar() override;
    void OnMouseMove() override;
    void OnLeftButtonDown() override;
    void OnRightButtonDown() override;
    void OnRightButtonUp() override;
    void StartState(int newstate) override;
    void StopState() override;
    virtual void pickSelection();

    void setView(Widget3DView *view) { m_view = view; }
    void setPoints(PointsWrapper *points) { m_points = points; }
    std::vector<int> selectPoints(vtkAreaPicker *picker, const Math::PolyLine3D &outline);
    void drawSelection();
    void recentreAt(int x, int y);
    bool pickPosition(int x, int y, bool requireHit, double position[3]);

    bool isSelecting() const { return m_selecting; }
    const Math::PolyLine3D &selectionOutline() const { return m_selectionOutline; }

protected:
    StyleRubberBandPickTvl();
    ~StyleRubberBandPickTvl() override;

private:
    StyleRubberBandPickTvl(const StyleRubberBandPickTvl &) = delete;
    void operator=(const StyleRubberBandPickTvl &) = delete;

    QElapsedTimer m_clickTimer;
    std::vector<int> m_selectedIndices;
    Math::PolyLine3D m_selectionOutline;
    vtkSmartPointer<vtkUnsignedCharArray> m_savedFrame;
    vtkSmartPointer<vtkUnsignedCharArray> m_workFrame;
    bool m_keyEditing = true;
    bool m_selecting = false;
    bool m_editedByKey = false;
    bool m_rectangleMode = false;
    // Null until setView is called, and set back to null by the view's destructor.
    Widget3DView *m_view = nullptr;
    // Stays null until the view's first updateScene with points.
    PointsWrapper *m_points = nullptr;
};

} // namespace Tvl::VTKWidgets
