/*
 * Plays the host for the editor's tests: what a test puts into the public fields is what the
 * interface calls return, and calls that hand something over are noted in other fields for the
 * test to inspect. Pings, for instance built with linePing, go into pings and come out through
 * getPingsOfFile. The recorded results don't feed back into the served data, so a test sets up
 * each state itself before the call that reads it.
 */
#pragma once

#include "data/results/PingResult.h"
#include "math/Point3D.h"
#include "plugin/ApplicationInterface.h"
#include "view/colormaps/ColorMapCollection.h"

#include <QSettings>

#include <memory>
#include <vector>

// A single-beam ping of the test lines: one sounding at (easting, 100), transducer there too.
inline Tvl::Data::PingResult linePing(int system, double time, double easting, double height)
{
    Tvl::Data::PingResult p;
    p.systemId = system;
    p.fileId = 21;
    p.time = time;
    p.tdEasting = easting;
    p.tdNorthing = 100.0;
    Tvl::Data::PingBeam beam;
    beam.easting = easting;
    beam.northing = 100.0;
    beam.height = height;
    p.beams.push_back(beam);
    // Runs last, when the header fields and the beam list are already filled.
    p.updateBeamsFromHeader();
    return p;
}

// A host with one line of pings, a settings file and a record of what the editor handed back.
class FakeApplication : public Tvl::Plugin::ApplicationInterface
{
public:
    Tvl::View::ColorMapCollection getColorMaps() override { return {}; }
    int getTracksDrawn() override { return 0; }
    // Writes through all three pointers unchecked, so the caller must pass valid ones.
    void getSelectedLine(int *fileId, QString *filePath, int *stepFlags) override
    {
        *fileId = selectedId;
        *filePath = selectedPath;
        *stepFlags = selectedFlags;
    }
    // Accepts the step but leaves the selection as it is; a test moves to another line itself.
    bool stepFile(int direction, int currentFileId) override
    {
        steps.emplace_back(direction, currentFileId);
        return true;
    }
    // Ignores the file id and counts refused requests too. With deliverPings false, out is still
    // overwritten before the call reports failure.
    bool getPingsOfFile(int, bool, std::vector<Tvl::Data::PingResult> &out) override
    {
        ++pingRequests;
        out = pings;
        return deliverPings;
    }
    // Stores a copy per call, so the size of applied is the number of calls, while editTitle keeps
    // just the latest title. The served pings stay unedited.
    bool applyPingEdits(const QString &title, std::vector<Tvl::Data::PingResult> &edited, int, int) override
    {
        editTitle = title;
        applied.push_back(edited);
        return true;
    }
    bool setHeightsFromGrid(std::vector<Tvl::Math::Point3D> &points, double) override
    {
        for (Tvl::Math::Point3D &point : points)
            point.z = gridHeight;
        return true;
    }
    bool updateGridForFiles(const std::vector<int> &) override { return true; }
    void highlightFootprint(const Tvl::Math::Point3D &) override { }
    void setBusy(bool) override { }
    // Callers have to cope with a null progress object.
    Tvl::Util::IProgress *beginProgress(const QString &, bool, bool) override { return nullptr; }
    void endProgress() override { }
    void closePointFiles() override { }
    QMainWindow *getMainWindow() override { return nullptr; }
    QString getApplicationName() override { return QStringLiteral("Sweldra"); }
    // Each call makes a new object on the same ini file, so settingsPath must be set before the
    // first call.
    std::shared_ptr<QSettings> createSettings() override
    {
        return std::make_shared<QSettings>(settingsPath, QSettings::IniFormat);
    }
    QString getProjectFolder() override { return projectFolder; }
    QString getRawFileFolder() override { return rawFolder; }
    QString getProjectName() override { return {}; }
    void getGridInfo(double *, Tvl::Math::Point3D *, bool *) override { }
    const Tvl::AppWidgets::ViewSettings *getViewSettings() override { return nullptr; }
    // With a line set up, position (12, 3) gives chainage 12 and offset -3, that is 3 to the left.
    bool getChainageAndOffset(
        const Tvl::Math::Point3D &position, double *chainage, double *offset) override
    {
        // Along y = 0 from x = 0 when a line is set up: chainage x, offset to the right of travel.
        *chainage = hasLine ? position.x : 0.0;
        *offset = hasLine ? -position.y : 0.0;
        return hasLine;
    }
    std::vector<Tvl::Plugin::ProjectFileInfo> getProjectFiles() override { return {}; }
    QString getVersion() override { return QStringLiteral("1.0"); }
    Tvl::GL::GLCollectionWrapper *getGeoLocatorService() override { return geoLocators; }
    quint64 getProjectId() override { return projectId; }

    // Not owned; null: a host without geo-locators.
    Tvl::GL::GLCollectionWrapper *geoLocators = nullptr;
    QString projectFolder;
    quint64 projectId = 0;
    bool hasLine = false;
    int selectedId = -1;
    QString selectedPath;
    int selectedFlags = 0;
    std::vector<Tvl::Data::PingResult> pings;
    bool deliverPings = true;
    int pingRequests = 0;
    double gridHeight = -9.0;
    QString rawFolder;
    QString settingsPath;
    QString editTitle;
    std::vector<std::vector<Tvl::Data::PingResult>> applied;
    std::vector<std::pair<int, int>> steps;
};
