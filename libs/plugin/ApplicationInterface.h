#pragma once

#include "plugin/ProjectFileInfo.h"

#include <QString>

#include <memory>
#include <vector>

class QMainWindow;
class QSettings;

namespace Tvl::Data {
class PingResult;
} // namespace Tvl::Data

namespace Tvl::GL {
class GLCollectionWrapper;
} // namespace Tvl::GL

namespace Tvl::Math {
struct Point3D;
} // namespace Tvl::Math

namespace Tvl::Util {
class IProgress;
} // namespace Tvl::Util

namespace Tvl::View {
class ColorMapCollection;
} // namespace Tvl::View

namespace Tvl::AppWidgets {
class ViewSettings;
} // namespace Tvl::AppWidgets

namespace Tvl::Plugin {

// What Sweldra offers its plug-ins. The host implements it once; plug-ins keep the pointer
// they are given at initialisation and call it on the GUI thread only.
class ApplicationInterface
{
public:
    // Step directions and the step flags of getSelectedLine share these bits.
    static constexpr int StepFirst = 2;
    static constexpr int StepLast = 4;
    static constexpr int StepPrevious = 8;
    static constexpr int StepNext = 16;

    virtual View::ColorMapCollection getColorMaps() = 0;
    virtual int getTracksDrawn() = 0;
    virtual void getSelectedLine(int *fileId, QString *filePath, int *stepFlags) = 0;
    virtual bool stepFile(int direction, int currentFileId) = 0;
    virtual bool getPingsOfFile(
        int fileId, bool singleBeamOnly, std::vector<Data::PingResult> &pings) = 0;
    virtual bool applyPingEdits(
        const QString &title, std::vector<Data::PingResult> &pings, int first, int second) = 0;
    virtual bool setHeightsFromGrid(std::vector<Math::Point3D> &points, double searchRadius) = 0;
    virtual bool updateGridForFiles(const std::vector<int> &fileIds) = 0;
    virtual void highlightFootprint(const Math::Point3D &position) = 0;
    virtual void setBusy(bool busy) = 0;
    virtual Util::IProgress *beginProgress(
        const QString &title, bool modalDialog, bool cancelable) = 0;
    virtual void endProgress() = 0;
    virtual void closePointFiles() = 0;
    virtual QMainWindow *getMainWindow() = 0;
    virtual QString getApplicationName() = 0;
    virtual std::shared_ptr<QSettings> createSettings() = 0;
    virtual QString getProjectFolder() = 0;
    virtual QString getRawFileFolder() = 0;
    virtual QString getProjectName() = 0;
    virtual void getGridInfo(double *cellSize, Math::Point3D *reference, bool *hasExtent) = 0;
    virtual const AppWidgets::ViewSettings *getViewSettings() = 0;
    virtual bool getChainageAndOffset(
        const Math::Point3D &position, double *chainage, double *offset) = 0;
    virtual std::vector<ProjectFileInfo> getProjectFiles() = 0;
    virtual QString getVersion() = 0;
    // The host's geo-locator service: its collection behind the service's lock, announcing
    // every change; null when the host keeps none.
    virtual GL::GLCollectionWrapper *getGeoLocatorService() = 0;
    // From the session's end until the host has closed its project: a window closing then
    // keeps its work without asking.
    virtual bool sessionEnding() { return false; }
    // The open project's id, which tells it from another project made later at the same path;
    // the same after a rename and in a copy of its folder. 0 for none.
    virtual quint64 getProjectId() { return 0; }
    virtual ~ApplicationInterface() = default;
};

} // namespace Tvl::Plugin
