#include "view3d/view/StyleRubberBandPickTvl.h"

#include "math/PointInPolygon.h"
#include "math/Rect2D.h"
#include "view3d/points/PointsWrapper.h"
#include "view3d/view/Widget3DView.h"

#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include <vtkActor.h>
#include <vtkActorCollection.h>
#include <vtkAreaPicker.h>
#include <vtkCamera.h>
#include <vtkCellPicker.h>
#include <vtkExtractGeometry.h>
#include <vtkIdTypeArray.h>
#include <vtkIntArray.h>
#include <vtkMatrix4x4.h>
#include <vtkObjectFactory.h>
#include <vtkPlanes.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>
#include <vtkRenderWindow.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>
#include <vtkTransform.h>
#include <vtkVertexGlyphFilter.h>

#include <algorithm>

namespace Tvl::VTKWidgets {

vtkStandardNewMacro(StyleRubberBandPickTvl);

StyleRubberBandPickTvl::StyleRubberBandPickTvl()
    : m_savedFrame(vtkSmartPointer<vtkUnsignedCharArray>::New())
    , m_workFrame(vtkSmartPointer<vtkUnsignedCharArray>::New())
{
    m_clickTimer.start();
}

StyleRubberBandPickTvl::~StyleRubberBandPickTvl() = default;

void StyleRubberBandPickTvl::OnRightButtonDown()
{
    vtkRenderWindowInteractor *interactor = GetInteractor();
    if (interactor == nullptr || m_view == nullptr || m_view->GetEditMode() == 0)
        return;
    m_rectangleMode = m_view->GetSelectionMode() != 1;
    m_selecting = true;
    m_selectionOutline.clear();
    const int *position = interactor->GetEventPosition();
    m_selectionOutline.addPoint(Math::Point3D(position[0], position[1], 0.0));
    vtkRenderWindow *window = interactor->GetRenderWindow();
    const int *size = window->GetSize();
    m_savedFrame->Initialize();
    m_savedFrame->SetNumberOfComponents(4);
    m_savedFrame->SetNumberOfTuples(vtkIdType(size[0]) * size[1]);
    window->GetRGBACharPixelData(0, 0, size[0] - 1, size[1] - 1, 1, m_savedFrame);
    FindPokedRenderer(position[0], position[1]);
}

void StyleRubberBandPickTvl::OnMouseMove()
{
    if (!m_selecting) {
        vtkInteractorStyleTrackballCamera::OnMouseMove();
        return;
    }
    vtkRenderWindowInteractor *interactor = GetInteractor();
    if (interactor == nullptr)
        return;
    // The interactor of the Qt widget knows no held buttons: the style does.
    const int *size = interactor->GetRenderWindow()->GetSize();
    const int *position = interactor->GetEventPosition();
    const int x = std::clamp(position[0], 0, size[0] - 1);
    const int y = std::clamp(position[1], 0, size[1] - 1);
    if (m_rectangleMode && m_selectionOutline.points().size() > 1)
        m_selectionOutline.points().resize(1);
    m_selectionOutline.addPoint(Math::Point3D(x, y, 0.0));
    drawSelection();
}

void StyleRubberBandPickTvl::OnChar()
{
    if (!m_selecting)
        return;
    if (!m_keyEditing)
        return;
    if (m_selectionOutline.points().empty()) {
        vtkInteractorStyleTrackballCamera::OnChar();
        return;
    }
    const char *key = GetInteractor() ? GetInteractor()->GetKeySym() : nullptr;
    const std::string sym = key ? key : "";
    if (sym == "Escape") {
        m_selectionOutline.clear();
        m_editedByKey = true;
    } else if (sym == "BackSpace") {
        m_selectionOutline.removeFirst();
        m_editedByKey = true;
    }
    drawSelection();
}

void StyleRubberBandPickTvl::OnRightButtonUp()
{
    if (!m_selecting) {
        vtkInteractorStyleTrackballCamera::OnRightButtonUp();
        return;
    }
    m_selecting = false;
    if (GetInteractor() != nullptr && m_view != nullptr && m_view->GetEditMode() != 0) {
        const Math::Rect2D box = m_selectionOutline.boundingRect();
        if (!m_selectionOutline.points().empty() && box.right - box.left > 2.0 && box.top - box.bottom > 2.0) {
            if (m_rectangleMode) {
                m_selectionOutline.clear();
                for (const Math::Point3D &corner : {box.topLeft(), box.topRight(),
                         box.bottomRight(), box.bottomLeft(), box.topLeft()})
                    m_selectionOutline.addPoint(corner);
            }
            pickSelection();
        } else if (!m_editedByKey) {
            m_view->onRightButtonReleased();
            GetInteractor()->Render();
        }
    }
    m_editedByKey = false;
}

void StyleRubberBandPickTvl::pickSelection()
{
    vtkRenderWindowInteractor *interactor = GetInteractor();
    if (interactor == nullptr || GetState() != VTKIS_NONE)
        return;
    interactor->StartPickCallback();
    if (auto *picker = vtkAreaPicker::SafeDownCast(interactor->GetPicker())) {
        const Math::Rect2D box = m_selectionOutline.boundingRect();
        picker->AreaPick(box.left, box.bottom, box.right, box.top, GetCurrentRenderer());
        std::vector<int> indices = selectPoints(picker, m_selectionOutline);
        if (!indices.empty() && m_view != nullptr) {
            m_selectedIndices = std::move(indices);
            m_view->emitPointsSelected(m_selectedIndices);
        }
    }
    interactor->EndPickCallback();
    interactor->Render();
}

std::vector<int> StyleRubberBandPickTvl::selectPoints(
    vtkAreaPicker *picker, const Math::PolyLine3D &outline)
{
    std::vector<int> result;
    vtkRenderer *renderer = GetCurrentRenderer();
    if (GetState() != VTKIS_NONE || m_points == nullptr || renderer == nullptr || m_view == nullptr)
        return result;
    vtkPlanes *frustum = picker->GetFrustum();
    if (vtkActor *actor = m_points->pointsActor()) {
        auto transform = vtkSmartPointer<vtkTransform>::New();
        // VTK moves each point by this transform before testing it against the frustum: the
        // actor's matrix takes the stored points to where they are drawn.
        transform->SetMatrix(actor->GetMatrix());
        frustum->SetTransform(transform);
    }
    if (!m_points->hasPoints())
        return result;
    auto extract = vtkSmartPointer<vtkExtractGeometry>::New();
    extract->SetImplicitFunction(frustum);
    extract->SetInputData(m_points->polyData());
    auto glyphs = vtkSmartPointer<vtkVertexGlyphFilter>::New();
    glyphs->SetInputConnection(extract->GetOutputPort());
    glyphs->Update();
    vtkDataArray *ids = glyphs->GetOutput()->GetPointData()->GetGlobalIds();
    frustum->SetTransform(static_cast<vtkAbstractTransform *>(nullptr));
    if (ids == nullptr)
        return result;
    const Math::PointInPolygon polygon(outline);
    for (vtkIdType k = 0; k < ids->GetNumberOfTuples(); ++k) {
        const int id = int(ids->GetTuple1(k));
        if (id < 0 || std::size_t(id) >= m_points->visibleMask.size()
            || !m_points->visibleMask[std::size_t(id)])
            continue;
        double x = 0.0;
        double y = 0.0;
        if (m_view->projectToDisplay(m_points->pointAt(id), x, y) && polygon.contains(x, y))
            result.push_back(id);
    }
    return result;
}

void StyleRubberBandPickTvl::drawSelection()
{
    vtkRenderWindowInteractor *interactor = GetInteractor();
    if (m_view == nullptr || m_view->GetEditMode() == 0 || interactor == nullptr)
        return;
    vtkRenderWindow *window = interactor->GetRenderWindow();
    const int *size = window->GetSize();
    m_workFrame->DeepCopy(m_savedFrame);
    if (m_workFrame->GetNumberOfTuples() != vtkIdType(size[0]) * size[1])
        return;
    if (!m_selectionOutline.points().empty()) {
        // ARGB32 over RGBA bytes: red and blue change places.
        QImage image(m_workFrame->GetPointer(0), size[0], size[1], QImage::Format_ARGB32);
        const int editMode = m_view->GetEditMode();
        QColor color = editMode == 2 ? QColor(Qt::green)
            : editMode == 1          ? QColor(Qt::red)
                                     : m_view->GetViewProperties().FilterSelectColor;
        color = QColor(color.blue(), color.green(), color.red());
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(color, 2, Qt::SolidLine));
        QColor fill = color;
        fill.setAlpha(128);
        painter.setBrush(fill);
        // VTK rows run bottom-up: paint in VTK's y.
        if (m_rectangleMode) {
            const Math::Rect2D box = m_selectionOutline.boundingRect();
            painter.drawRect(QRectF(box.left, box.bottom, box.right - box.left, box.top - box.bottom));
        } else {
            QPolygonF polygon;
            for (const Math::Point3D &p : m_selectionOutline.points())
                polygon << QPointF(qRound(p.x), qRound(p.y));
            painter.drawPolygon(polygon);
        }
    }
    window->SetRGBACharPixelData(0, 0, size[0] - 1, size[1] - 1, m_workFrame, 0, 0);
    window->Frame();
}

void StyleRubberBandPickTvl::OnLeftButtonDown()
{
    const double seconds = m_clickTimer.nsecsElapsed() / 1e9;
    m_clickTimer.restart();
    if (seconds > 0.0 && seconds < 0.3 && GetInteractor() != nullptr) {
        const int *position = GetInteractor()->GetEventPosition();
        recentreAt(position[0], position[1]);
        return;
    }
    vtkInteractorStyleTrackballCamera::OnLeftButtonDown();
}

bool StyleRubberBandPickTvl::pickPosition(int x, int y, bool requireHit, double position[3])
{
    vtkRenderer *renderer = GetCurrentRenderer() ? GetCurrentRenderer() : GetDefaultRenderer();
    if (renderer == nullptr)
        return false;
    auto picker = vtkSmartPointer<vtkCellPicker>::New();
    picker->SetTolerance(0.005);
    const bool hit = picker->Pick(x, y, 0.0, renderer) != 0;
    picker->GetPickPosition(position);
    return hit || !requireHit;
}

void StyleRubberBandPickTvl::recentreAt(int x, int y)
{
    double position[3];
    if (!pickPosition(x, y, false, position))
        return;
    vtkRenderer *renderer = GetCurrentRenderer() ? GetCurrentRenderer() : GetDefaultRenderer();
    renderer->GetActiveCamera()->SetFocalPoint(position);
    GetInteractor()->Render();
    if (m_view != nullptr) {
        const Math::Point3D origin = m_view->Origin();
        const double vs = m_view->GetViewProperties().VerticalScale;
        emit m_view->OnRecenteredByMouse(Math::Point3D(
            position[0] + origin.x, position[1] + origin.y, position[2] / vs + origin.z));
    }
}

void StyleRubberBandPickTvl::StartState(int newstate)
{
    vtkInteractorStyleTrackballCamera::StartState(newstate);
    if (m_view != nullptr && newstate >= VTKIS_ROTATE && newstate <= VTKIS_ZOOM)
        m_view->interactionStateChanged(false);
}

void StyleRubberBandPickTvl::StopState()
{
    vtkInteractorStyleTrackballCamera::StopState();
    if (m_view != nullptr)
        m_view->interactionStateChanged(true);
}

} // namespace Tvl::VTKWidgets
