#pragma once

#include "surveyconfig/vehicle/Vehicle.h"
#include "view3d/scene/TvlVtkObject.h"

#include <QColor>

#include <memory>

namespace Tvl::VTKWidgets {

// The 3-D model of a vehicle: the default model of its type scaled to its outline, or a model
// file placed by the vehicle's own transformation. Bow along +y, starboard +x.
class BasicVehicleObject : public TvlVtkObject
{
public:
    explicit BasicVehicleObject(const SurveyConfig::Vehicle &vehicle);
    ~BasicVehicleObject() override;

    // True also when no model file was found; false when building failed.
    bool buildActors(vtkRenderWindow *window) override;
    void setPose(const Math::Point3D &position, double pitch, double roll, double heading) override;
    // Also re-poses: the actors' scale acts before the pose, so the pose's height is scaled too.
    void setVerticalScale(double factor) override;
    Math::Point3D center() const override;
    int actorCount() const override;
    vtkProp3D *actor(int index) const override;

    double length() const { return m_length; }
    double width() const { return m_width; }
    double height() const { return m_height; }
    const Math::Point3D &centerOffset() const { return m_centerOffset; }
    const QColor &fillColor() const { return m_fillColor; }

private:
    struct Vtk;
    bool buildAutomaticModel();
    bool buildModelFromFile(vtkRenderWindow *window);
    void applyPose();

    SurveyConfig::Vehicle m_vehicle;
    double m_length = 0.0;
    double m_width = 0.0;
    double m_height = 0.0;
    Math::Point3D m_centerOffset;
    QColor m_fillColor;
    std::unique_ptr<Vtk> m_vtk;
    Math::Point3D m_position;
    double m_pitch = 0.0;
    double m_roll = 0.0;
    double m_heading = 0.0;
    double m_verticalScale = 1.0;
};

} // namespace Tvl::VTKWidgets
