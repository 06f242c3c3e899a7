/*
 * Loads a vehicle's 3-D model and keeps it at the vehicle's pose. buildActors either scales the
 * default model of the vehicle type to the vehicle's dimensions or imports a model file into the
 * window's first renderer, and collects the resulting actors. setPose and setVerticalScale store
 * their values and go through applyPose, which joins the model's own transform with the pose and
 * hands the result to the collected actors. Since the pose is stored, it may be set before or
 * after the actors are built.
 */
#include "view3d/scene/BasicVehicleObject.h"

#include "math/RotationMatrix3.h"
#include "util/FilePaths.h"
#include "view3d/scene/ModelFiles.h"

#include <QFileInfo>

#include <vtk3DSImporter.h>
#include <vtkActor.h>
#include <vtkActorCollection.h>
#include <vtkImageData.h>
#include <vtkOBJImporter.h>
#include <vtkOBJReader.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkRendererCollection.h>
#include <vtkSmartPointer.h>
#include <vtkTexture.h>
#include <vtkTransform.h>
#include <vtkTransformPolyDataFilter.h>

#include <exception>
#include <limits>
#include <set>
#include <vector>

namespace Tvl::VTKWidgets {

// Keeps the VTK types out of the header. modelTransform is the file model's own placement and
// stays the identity for a default model; poseTransform is rebuilt from it by applyPose and shared
// by all actors.
struct BasicVehicleObject::Vtk
{
    std::vector<vtkSmartPointer<vtkActor>> actors;
    vtkSmartPointer<vtkTransform> modelTransform = vtkSmartPointer<vtkTransform>::New();
    vtkSmartPointer<vtkTransform> poseTransform = vtkSmartPointer<vtkTransform>::New();
};

namespace {

// Exact comparison: it recognises the zero offset set by the constructor, not one that is merely
// small.
bool isUnset(const Math::Point3D &p)
{
    return p.x == 0.0 && p.y == 0.0 && p.z == 0.0;
}

// A plain texture of the fill colour, made in memory.
vtkSmartPointer<vtkTexture> colorTexture(const QColor &color)
{
    auto image = vtkSmartPointer<vtkImageData>::New();
    image->SetDimensions(100, 100, 1);
    image->AllocateScalars(VTK_UNSIGNED_CHAR, 4);
    auto *pixels = static_cast<unsigned char *>(image->GetScalarPointer());
    // An invalid colour becomes black; toRgb makes the components readable as red, green and blue
    // whatever model the colour was given in.
    const QColor rgb = color.isValid() ? color.toRgb() : QColor(Qt::black);
    for (int i = 0; i < 100 * 100; ++i) {
        pixels[4 * i] = uchar(rgb.red());
        pixels[4 * i + 1] = uchar(rgb.green());
        pixels[4 * i + 2] = uchar(rgb.blue());
        pixels[4 * i + 3] = 255;
    }
    auto texture = vtkSmartPointer<vtkTexture>::New();
    texture->SetInputData(image);
    texture->InterpolateOn();
    return texture;
}

// The set holds bare addresses without references. It serves for comparison only, while the
// renderer keeps the actors alive.
std::set<vtkActor *> actorsOf(vtkRenderer *renderer)
{
    std::set<vtkActor *> result;
    if (renderer == nullptr)
        return result;
    vtkActorCollection *actors = renderer->GetActors();
    actors->InitTraversal();
    while (vtkActor *actor = actors->GetNextActor())
        result.insert(actor);
    return result;
}

} // namespace

BasicVehicleObject::BasicVehicleObject(const SurveyConfig::Vehicle &vehicle)
    : m_vehicle(vehicle)
    , m_centerOffset(0.0, 0.0, 0.0)
    , m_vtk(std::make_unique<Vtk>())
    , m_position(0.0, 0.0, 0.0)
{
    m_vtk->modelTransform->Identity();
    m_vtk->poseTransform->Identity();
    m_vehicle.getShape().getDimensions(m_width, m_length, m_height);
    // In mode 3 the centre offset stays zero, so setPose places the model at the given position
    // unshifted. The same holds when the shape reports no offset.
    if (m_vehicle.getModel3D().mode != 3) {
        Math::Point3D offset(0.0, 0.0, 0.0);
        if (m_vehicle.getShape().getCenterOffset(offset))
            m_centerOffset = offset;
    }
    m_fillColor = m_vehicle.getShape().dominantFillColor(true);
}

BasicVehicleObject::~BasicVehicleObject() = default;

bool BasicVehicleObject::buildActors(vtkRenderWindow *window)
{
    // Only a standard exception counts as a failure. A missing model, window or renderer returns
    // true with no actors.
    try {
        if (m_vehicle.getModel3D().mode == 1)
            return buildAutomaticModel();
        return buildModelFromFile(window);
    } catch (const std::exception &) {
        return false;
    }
}

bool BasicVehicleObject::buildAutomaticModel()
{
    const int type = int(m_vehicle.getType());
    const QString file = defaultModelFile(type, true);
    // The bare name is tested for emptiness because the path with the folder is never empty, even
    // for a type without a model.
    if (defaultModelFile(type, false).isEmpty() || !QFileInfo(file).isFile())
        return true;
    auto reader = vtkSmartPointer<vtkOBJReader>::New();
    reader->SetFileName(file.toUtf8().constData());
    reader->Update();

    // The bounds start inverted so that the first point sets both. A mesh without points leaves hi
    // below lo, which gives an extent of 0 and ends the build below.
    const double big = std::numeric_limits<double>::max();
    double lo[3] = {big, big, big};
    double hi[3] = {-big, -big, -big};
    vtkPolyData *mesh = reader->GetOutput();
    double p[3];
    for (vtkIdType i = 0; mesh && i < mesh->GetNumberOfPoints(); ++i) {
        mesh->GetPoint(i, p);
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], p[k]);
            hi[k] = std::max(hi[k], p[k]);
        }
    }
    double extent[3];
    for (int k = 0; k < 3; ++k)
        extent[k] = hi[k] >= lo[k] ? hi[k] - lo[k] : 0.0;

    // These are the types that share the third default model; it is scaled per axis. The others
    // keep their proportions: a width of 6 over a y extent of 3 scales all three axes by 2.
    const bool stretched = type == 3 || type == 5 || type == 6;
    // A flat or empty model along an axis it is scaled on would get an infinite factor.
    if (extent[1] <= 0.0 || (stretched && (extent[0] <= 0.0 || extent[2] <= 0.0)))
        return true;
    const double fy = m_width / extent[1];
    double scale[3] = {fy, fy, fy};
    if (stretched) {
        const double fx = m_length / extent[0];
        // Without a height the model keeps its own height, times fx.
        const double fz = m_height == 0.0 ? fx * extent[2] : m_height / extent[2];
        scale[0] = fx;
        scale[1] = fy;
        scale[2] = fz;
    }
    // The size goes into the mesh itself. An actor scale would be lost, as setVerticalScale
    // replaces it with (1, 1, factor).
    auto transform = vtkSmartPointer<vtkTransform>::New();
    transform->Scale(scale);
    auto filter = vtkSmartPointer<vtkTransformPolyDataFilter>::New();
    filter->SetInputConnection(reader->GetOutputPort(0));
    filter->SetTransform(transform);
    auto mapper = vtkSmartPointer<vtkPolyDataMapper>::New();
    mapper->SetInputConnection(filter->GetOutputPort(0));
    auto actor = vtkSmartPointer<vtkActor>::New();
    actor->SetMapper(mapper);
    actor->SetTexture(colorTexture(m_fillColor));
    m_vtk->actors.push_back(actor);
    // Gives the new actor the pose that was set before the build.
    applyPose();
    return true;
}

bool BasicVehicleObject::buildModelFromFile(vtkRenderWindow *window)
{
    const QString file = findModelFile(m_vehicle.getModel3D().fileName);
    if (file.isEmpty() || window == nullptr)
        return true;
    vtkRenderer *renderer = window->GetRenderers()->GetFirstRenderer();
    if (renderer == nullptr)
        return true;
    // The importers add their actors straight to the window's first renderer, so the model's
    // actors are found by difference: with 4 actors before and 6 after, the 2 new ones are taken.
    // The snapshot must precede the import and come from that same renderer.
    const std::set<vtkActor *> before = actorsOf(renderer);
    const QString material = Util::withExtension(file, QStringLiteral("mtl"), false);
    const QString suffix = QFileInfo(file).suffix().toLower();
    if (suffix == QLatin1String("obj")) {
        auto importer = vtkSmartPointer<vtkOBJImporter>::New();
        importer->SetFileName(file.toUtf8().constData());
        if (QFileInfo::exists(material))
            importer->SetFileNameMTL(material.toUtf8().constData());
        importer->SetRenderWindow(window);
        importer->Update();
    } else if (suffix == QLatin1String("3ds")) {
        auto importer = vtkSmartPointer<vtk3DSImporter>::New();
        importer->SetFileName(file.toLatin1().constData());
        importer->SetRenderWindow(window);
        importer->ComputeNormalsOn();
        importer->Update();
    }

    const SurveyConfig::VehicleShape3D &model = m_vehicle.getModel3D();
    vtkTransform *transform = m_vtk->modelTransform;
    // vtkTransform pre-multiplies by default, so the call made last acts first on the model:
    // rotation about x, then y, then z, then scale, then translation. Reordering the calls changes
    // the placement. Identity clears what an earlier build left.
    transform->Identity();
    const auto &t = model.translate;
    const auto &s = model.scale;
    const auto &r = model.rotate;
    // x and y change places here and in the scale: a translation of (5, 2, 1) moves the model by 2
    // along x and 5 along y.
    if (t.x != 0.0 || t.y != 0.0 || t.z != 0.0)
        transform->Translate(t.y, t.x, t.z);
    if (s.x != 1.0 || s.y != 1.0 || s.z != 1.0)
        transform->Scale(s.y, s.x, s.z);
    if (r.x != 0.0 || r.y != 0.0 || r.z != 0.0) {
        transform->RotateZ(360.0 - r.z);
        transform->RotateY(r.y);
        transform->RotateX(r.x);
    }

    vtkActorCollection *actors = renderer->GetActors();
    actors->InitTraversal();
    while (vtkActor *actor = actors->GetNextActor()) {
        if (before.count(actor) == 0) {
            actor->GetProperty()->SetAmbient(0.0);
            // The smart pointer takes a reference, so the actor outlives its removal from the
            // renderer.
            m_vtk->actors.emplace_back(actor);
        }
    }
    applyPose();
    return true;
}

void BasicVehicleObject::setPose(
    const Math::Point3D &position, double pitch, double roll, double heading)
{
    Math::Point3D p = position;
    // The model's origin is moved so that the offset point lands on the given position: the
    // negated offset is turned with the vehicle and added. Where the rotation leaves it unchanged,
    // an offset of (0, 2, 0) turns y = 100 into 98.
    if (!isUnset(m_centerOffset)) {
        double x = -m_centerOffset.x;
        double y = -m_centerOffset.y;
        double z = -m_centerOffset.z;
        const Math::RotationMatrix3 rotation(pitch, roll, heading, 0);
        rotation.rotateToEnu(x, y, z);
        p = p + Math::Point3D(x, y, z);
    }
    m_position = p;
    m_pitch = pitch;
    m_roll = roll;
    m_heading = heading;
    applyPose();
}

void BasicVehicleObject::applyPose()
{
    vtkTransform *pose = m_vtk->poseTransform;
    // Starting again from the model transform keeps successive poses from adding up. With
    // PostMultiply the calls act in the order written: model placement, roll about y, pitch about
    // x, heading about z, position.
    pose->DeepCopy(m_vtk->modelTransform);
    pose->PostMultiply();
    pose->RotateWXYZ(m_roll, 0.0, 1.0, 0.0);
    pose->RotateWXYZ(m_pitch, 1.0, 0.0, 0.0);
    // Heading runs clockwise while VTK turns counter-clockwise: 90 becomes 270, which takes the
    // bow from +y to +x.
    pose->RotateWXYZ(360.0 - m_heading, 0.0, 0.0, 1.0);
    // The actor's scale (1, 1, VS) acts on the model before this transform: the position's
    // height is scaled here, so that the model sits with the soundings.
    pose->Translate(m_position.x, m_position.y, m_position.z * m_verticalScale);
    for (const auto &actor : m_vtk->actors)
        actor->SetUserTransform(pose);
}

void BasicVehicleObject::setVerticalScale(double factor)
{
    m_verticalScale = factor;
    TvlVtkObject::setVerticalScale(factor);
    // Needs the new m_verticalScale: at z = -20 a factor of 5 puts the model at -100.
    applyPose();
}

Math::Point3D BasicVehicleObject::center() const
{
    // The base class averages the actors' positions, but here the pose lies in the user transform,
    // which GetPosition does not include. The height is the unscaled one.
    return m_position;
}

int BasicVehicleObject::actorCount() const
{
    return int(m_vtk->actors.size());
}

vtkProp3D *BasicVehicleObject::actor(int index) const
{
    if (index < 0 || index >= actorCount())
        return nullptr;
    return m_vtk->actors[std::size_t(index)];
}

} // namespace Tvl::VTKWidgets
