#include "RenderTestSupport.h"

#include "surveyconfig/vehicle/Vehicle.h"
#include "view3d/scene/BasicVehicleObject.h"
#include "view3d/scene/LineFanObject.h"
#include "view3d/scene/ModelFiles.h"

#include "testing/FullDisk.h"
#include "util/FilePaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <vtkActor.h>
#include <vtkLinearTransform.h>
#include <vtkMapper.h>
#include <vtkPolyData.h>
#include <vtkProp3D.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>
#include <vtkSmartPointer.h>
#include <vtkTransform.h>

using namespace Tvl::VTKWidgets;
using Tvl::Math::Point3D;
using Tvl::SurveyConfig::eVehicleType;
using Tvl::SurveyConfig::Vehicle;

namespace {

Vehicle vehicleOfType(eVehicleType type)
{
    Vehicle vehicle;
    vehicle.setType(type);
    return vehicle;
}

void writeModel(const QString &name)
{
    QDir().mkpath(modelFolder());
    QFile file(modelFolder() + QLatin1Char('/') + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("v 0 0 0\nv 1 0 0\nv 0 2 0\nv 0 0 3\nf 1 2 3\nf 1 2 4\n");
}

} // namespace

TEST(ModelFiles, DefaultNamesAndAxisOrders)
{
    EXPECT_EQ(defaultModelFile(1, false), QStringLiteral("TvlDefaultVessel.obj"));
    EXPECT_EQ(defaultModelFile(4, false), QStringLiteral("TvlDefaultTowFish.obj"));
    EXPECT_EQ(defaultModelFile(6, false), QStringLiteral("TvlDefaultLinkTool.obj"));
    EXPECT_EQ(defaultModelFile(0, true), modelFolder() + QLatin1Char('/'));
    Tvl::Math::PolyLine3D line;
    line.addPoint(Point3D(1, 2, 3));
    EXPECT_TRUE(reorderAxes(line, 3).points().empty());
    const Point3D p = reorderAxes(line, 2).points().at(0);
    EXPECT_DOUBLE_EQ(p.x, 2.0);
    EXPECT_DOUBLE_EQ(p.y, 3.0);
    EXPECT_DOUBLE_EQ(p.z, 1.0);
}

TEST(ModelFiles, ShippedModelsAreInstalledAndRead)
{
    ASSERT_TRUE(installDefaultModels());
    EXPECT_GT(readMeshPoints(defaultModelFile(1, true)).points().size(), 8u);
    // The suffix counts in any case; an unknown one reads nothing.
    writeModel(QStringLiteral("Upper.OBJ"));
    EXPECT_EQ(readMeshPoints(modelFolder() + QStringLiteral("/Upper.OBJ")).points().size(), 4u);
    EXPECT_TRUE(readMeshPoints(modelFolder() + QStringLiteral("/Upper.txt")).points().empty());
}

// On a full disk each shipped model lands whole or not at all, and the failure names it: a
// model cut short would count as installed at every later start.
TEST(ModelFiles, ShippedModelsOnAFullDiskLandWholeOrNotAtAll)
{
    QTemporaryDir dir;
    Tvl::Testing::FullDisk disk(dir.filePath(QStringLiteral("disk")));
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const QString shared = Tvl::Util::sharedAppDataFolder();
    Tvl::Util::setSharedAppDataFolder(dir.filePath(QStringLiteral("disk")));
    const QStringList names { QStringLiteral("TvlDefaultVessel.obj"),
        QStringLiteral("TvlDefaultTowFish.obj"), QStringLiteral("TvlDefaultLinkTool.obj") };
    const auto shipped = [](const QString &name) {
        return Tvl::Testing::fileBytes(QStringLiteral(":/view3d/models/") + name);
    };
    ASSERT_TRUE(QDir().mkpath(modelFolder()));
    for (const qint64 freeBytes : { qint64(0), Tvl::Testing::DiskPage }) {
        SCOPED_TRACE(freeBytes);
        for (const QString &name : names)
            QFile::remove(modelFolder() + QLatin1Char('/') + name);
        ASSERT_TRUE(disk.leaveFree(freeBytes));
        QString error;
        const bool installed = installDefaultModels(&error);
        disk.makeRoom();
        EXPECT_FALSE(installed);
        int missing = 0;
        for (const QString &name : names) {
            const QString path = modelFolder() + QLatin1Char('/') + name;
            if (!QFileInfo::exists(path)) {
                ++missing;
                EXPECT_TRUE(error.contains(path + QStringLiteral(": "))) << error.toStdString();
            } else {
                EXPECT_EQ(Tvl::Testing::fileBytes(path), shipped(name)) << name.toStdString();
            }
        }
        EXPECT_GT(missing, 0);
        EXPECT_EQ(error.count(QLatin1Char('\n')) + 1, missing) << error.toStdString();
    }
    QString error;
    EXPECT_TRUE(installDefaultModels(&error)) << error.toStdString();
    for (const QString &name : names)
        EXPECT_EQ(Tvl::Testing::fileBytes(modelFolder() + QLatin1Char('/') + name), shipped(name));
    Tvl::Util::setSharedAppDataFolder(shared);
}

// An empty model, as an earlier version left on a full disk, is installed again.
TEST(ModelFiles, AnEmptyShippedModelIsInstalledAgain)
{
    QTemporaryDir dir;
    const QString shared = Tvl::Util::sharedAppDataFolder();
    Tvl::Util::setSharedAppDataFolder(dir.path());
    ASSERT_TRUE(QDir().mkpath(modelFolder()));
    const QString path = modelFolder() + QStringLiteral("/TvlDefaultVessel.obj");
    Tvl::Testing::putFileBytes(path, QByteArray());
    QString error;
    EXPECT_TRUE(installDefaultModels(&error)) << error.toStdString();
    EXPECT_EQ(Tvl::Testing::fileBytes(path),
        Tvl::Testing::fileBytes(QStringLiteral(":/view3d/models/TvlDefaultVessel.obj")));
    Tvl::Util::setSharedAppDataFolder(shared);
}

TEST(ModelFiles, StoredNamesStayInTheModelFolder)
{
    writeModel(QStringLiteral("Boat.obj"));
    EXPECT_EQ(findModelFile(QStringLiteral("boat.obj")), modelFolder() + QStringLiteral("/Boat.obj"));
    EXPECT_EQ(findModelFile(QStringLiteral("../3DModels/Boat.obj")),
        modelFolder() + QStringLiteral("/Boat.obj"));
    EXPECT_TRUE(findModelFile(QStringLiteral("..")).isEmpty());
    EXPECT_TRUE(findModelFile(QStringLiteral("missing.obj")).isEmpty());
}

TEST(SceneObjects, HeadingTurnsTheModelClockwise)
{
    SKIP_WITHOUT_DISPLAY();
    writeModel(QStringLiteral("Boat.obj"));
    Vehicle vehicle = vehicleOfType(eVehicleType::Vessel);
    auto model = vehicle.getModel3D();
    model.mode = 3;
    model.fileName = QStringLiteral("boat.obj");
    vehicle.setModel3D(model);
    auto window = vtkSmartPointer<vtkRenderWindow>::New();
    window->SetOffScreenRendering(1);
    window->AddRenderer(vtkSmartPointer<vtkRenderer>::New());
    BasicVehicleObject object(vehicle);
    ASSERT_TRUE(object.buildActors(window));
    ASSERT_GE(object.actorCount(), 1);
    object.setPose(Point3D(10.0, 20.0, -50.0), 0.0, 0.0, 90.0);
    vtkLinearTransform *pose = static_cast<vtkProp3D *>(object.actor(0))->GetUserTransform();
    ASSERT_NE(pose, nullptr);
    // VTK's own transform: 270 degrees about Z, then the position.
    auto reference = vtkSmartPointer<vtkTransform>::New();
    reference->PostMultiply();
    reference->RotateZ(270.0);
    reference->Translate(10.0, 20.0, -50.0);
    const double bow[3] = {0.0, 1.0, 0.0};
    double got[3];
    double expected[3];
    pose->TransformPoint(bow, got);
    reference->TransformPoint(bow, expected);
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(got[k], expected[k], 1e-9);
    EXPECT_NEAR(got[0], 11.0, 1e-9);
    EXPECT_NEAR(got[1], 20.0, 1e-9);
    // With a vertical scale the model goes where the soundings of its height are drawn.
    object.setVerticalScale(3.0);
    double scaled[3];
    static_cast<vtkProp3D *>(object.actor(0))->GetUserTransform()->TransformPoint(bow, scaled);
    EXPECT_NEAR(scaled[2], -150.0, 1e-9);
    EXPECT_NEAR(object.center().z, -50.0, 1e-9);
}

TEST(SceneObjects, AutomaticModelNeedsAKnownType)
{
    SKIP_WITHOUT_DISPLAY();
    ASSERT_TRUE(installDefaultModels());
    BasicVehicleObject unknown(vehicleOfType(eVehicleType::Unknown));
    EXPECT_TRUE(unknown.buildActors(nullptr));
    EXPECT_EQ(unknown.actorCount(), 0);
    BasicVehicleObject vessel(vehicleOfType(eVehicleType::Vessel));
    EXPECT_TRUE(vessel.buildActors(nullptr));
    EXPECT_EQ(vessel.actorCount(), 1);
}

TEST(SceneObjects, LineFanHasOneLinePerEnd)
{
    SKIP_WITHOUT_DISPLAY();
    LineFanObject fan(QColor(Qt::red), 2);
    ASSERT_TRUE(fan.buildActors(nullptr));
    auto *actor = static_cast<vtkActor *>(fan.actor(0));
    auto *data = vtkPolyData::SafeDownCast(actor->GetMapper()->GetInput());
    EXPECT_EQ(data->GetNumberOfPoints(), 1);
    EXPECT_EQ(data->GetNumberOfLines(), 0);
    Tvl::Math::PolyLine3D ends;
    ends.addPoint(Point3D(1, 0, -10));
    ends.addPoint(Point3D(-1, 0, -10));
    fan.setGeometry(Point3D(0, 0, 0), ends);
    fan.buildActors(nullptr);
    EXPECT_EQ(static_cast<vtkActor *>(fan.actor(5)), actor);
    data = vtkPolyData::SafeDownCast(actor->GetMapper()->GetInput());
    EXPECT_EQ(data->GetNumberOfPoints(), 3);
    EXPECT_EQ(data->GetNumberOfLines(), 2);
}
