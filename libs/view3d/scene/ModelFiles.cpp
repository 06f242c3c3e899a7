/*
 * Manages the folder of vehicle models and reads points out of model files. installDefaultModels
 * fills the folder from the program's resources, while defaultModelFile and findModelFile turn a
 * vehicle type or a stored name into a path inside it. readMeshPoints picks a VTK reader by suffix
 * and passes the data on to polyLineFromPointSet.
 */
#include "view3d/scene/ModelFiles.h"

#include "util/FilePaths.h"
#include "util/FileReplacement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <vtk3DSImporter.h>
#include <vtkActor.h>
#include <vtkActorCollection.h>
#include <vtkMapper.h>
#include <vtkOBJReader.h>
#include <vtkPolyData.h>
#include <vtkRenderer.h>
#include <vtkSTLReader.h>
#include <vtkSmartPointer.h>

namespace Tvl::VTKWidgets {

namespace {

// defaultModelFile picks from this list by position, so the order matters. The names are also the
// resource names that installDefaultModels copies from.
const char *const defaultModels[] = {
    "TvlDefaultVessel.obj", "TvlDefaultTowFish.obj", "TvlDefaultLinkTool.obj"};

} // namespace

QString modelFolder()
{
    return Util::appDataFolder(false) + QStringLiteral("/3DModels");
}

QString defaultModelFile(int vehicleType, bool withFolder)
{
    QString name;
    switch (vehicleType) {
    case 1:
        name = QString::fromLatin1(defaultModels[0]);
        break;
    case 2:
    case 4:
        name = QString::fromLatin1(defaultModels[1]);
        break;
    case 3:
    case 5:
    case 6:
        name = QString::fromLatin1(defaultModels[2]);
        break;
    default:
        break;
    }
    // Type 5, for example, gives "TvlDefaultLinkTool.obj", with the folder and a slash before it
    // on request.
    return withFolder ? modelFolder() + QLatin1Char('/') + name : name;
}

bool installDefaultModels(QString *error)
{
    const QString folder = modelFolder();
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        if (error != nullptr)
            *error = folder + QStringLiteral(": the folder could not be made");
        return false;
    }
    QStringList failures;
    // A failure is noted and the loop goes on, so one bad file does not keep the others from being
    // installed. A file with content is left alone, even if it differs from the shipped one.
    for (const char *name : defaultModels) {
        const QString target = folder + QLatin1Char('/') + QString::fromLatin1(name);
        // An empty one is what a full disk left of a copy before the copies were made whole.
        if (QFileInfo(target).size() > 0)
            continue;
        QFile source(QStringLiteral(":/view3d/models/") + QString::fromLatin1(name));
        QString reason;
        // A part of a model would count as installed at the next start and never be mended.
        if (!source.open(QIODevice::ReadOnly))
            failures << target + QStringLiteral(": ") + source.errorString();
        else if (!Util::replaceFile(target, source.readAll(), &reason))
            failures << target + QStringLiteral(": ") + reason;
    }
    // Written on success too, which clears any text the caller's string held.
    if (error != nullptr)
        *error = failures.join(QLatin1Char('\n'));
    return failures.isEmpty();
}

QString findModelFile(const QString &fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    // These two pass through fileName() unchanged and would name a folder instead of a file.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    const QDir folder(modelFolder());
    // The exact spelling wins where the file system tells "Boat.obj" and "boat.obj" apart; the
    // scan below is the fallback.
    if (folder.exists(name))
        return folder.filePath(name);
    for (const QString &entry : folder.entryList(QDir::Files)) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder.filePath(entry);
    }
    return QString();
}

Math::PolyLine3D readMeshPoints(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (!QFileInfo::exists(path))
        return Math::PolyLine3D();
    if (suffix == QLatin1String("obj")) {
        auto reader = vtkSmartPointer<vtkOBJReader>::New();
        reader->SetFileName(path.toUtf8().constData());
        reader->Update();
        return polyLineFromPointSet(reader->GetOutput());
    }
    if (suffix == QLatin1String("stl")) {
        auto reader = vtkSmartPointer<vtkSTLReader>::New();
        reader->SetFileName(path.toUtf8().constData());
        // STL stores three corners for each triangle. Merging joins the coinciding ones: a cube of
        // 12 triangles gives 8 points instead of 36.
        reader->MergingOn();
        reader->Update();
        return polyLineFromPointSet(reader->GetOutput());
    }
    if (suffix == QLatin1String("3ds")) {
        auto importer = vtkSmartPointer<vtk3DSImporter>::New();
        importer->SetFileName(path.toLatin1().constData());
        importer->Update();
        Math::PolyLine3D line;
        // Without a render window set, the importer makes its own, so nothing appears in a view.
        // The renderer belongs to it, and the importer has to live until the loop is done.
        vtkRenderer *renderer = importer->GetRenderer();
        if (renderer == nullptr)
            return line;
        vtkActorCollection *actors = renderer->GetActors();
        actors->InitTraversal();
        while (vtkActor *actor = actors->GetNextActor()) {
            vtkMapper *mapper = actor->GetMapper();
            // An actor without a mapper or poly data gives null, which polyLineFromPointSet turns
            // into an empty line.
            auto *data = mapper ? vtkPolyData::SafeDownCast(mapper->GetInput()) : nullptr;
            line.append(polyLineFromPointSet(data), false);
        }
        return line;
    }
    return Math::PolyLine3D();
}

Math::PolyLine3D polyLineFromPointSet(vtkPointSet *points)
{
    Math::PolyLine3D line;
    if (points == nullptr)
        return line;
    double p[3];
    for (vtkIdType i = 0; i < points->GetNumberOfPoints(); ++i) {
        points->GetPoint(i, p);
        line.addPoint(Math::Point3D(p[0], p[1], p[2]));
    }
    return line;
}

// With the point (1, 2, 3), order 1 gives (1, 3, 2), which mirrors the shape, and order 2 gives
// (2, 3, 1), which only turns it.
Math::PolyLine3D reorderAxes(const Math::PolyLine3D &line, int order)
{
    Math::PolyLine3D result;
    if (order < 0 || order > 2)
        return result;
    for (const Math::Point3D &p : line.points()) {
        if (order == 0)
            result.addPoint(p);
        else if (order == 1)
            result.addPoint(Math::Point3D(p.x, p.z, p.y));
        else
            result.addPoint(Math::Point3D(p.y, p.z, p.x));
    }
    return result;
}

} // namespace Tvl::VTKWidgets
