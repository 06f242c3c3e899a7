#pragma once

#include "plugin/ApplicationInterface.h"

class MainWindow;

// The main window's side of what plug-ins call. Views that are not built yet answer as if
// nothing were shown or selected.
class PluginAppInterface : public Tvl::Plugin::ApplicationInterface
{
public:
    explicit PluginAppInterface(MainWindow *window);

    Tvl::View::ColorMapCollection getColorMaps() override;
    int getTracksDrawn() override;
    void getSelectedLine(int *fileId, QString *filePath, int *stepFlags) override;
    bool stepFile(int direction, int currentFileId) override;
    bool getPingsOfFile(
        int fileId, bool singleBeamOnly, std::vector<Tvl::Data::PingResult> &pings) override;
    bool applyPingEdits(const QString &title, std::vector<Tvl::Data::PingResult> &pings,
        int first, int second) override;
    bool setHeightsFromGrid(std::vector<Tvl::Math::Point3D> &points, double searchRadius) override;
    bool updateGridForFiles(const std::vector<int> &fileIds) override;
    void highlightFootprint(const Tvl::Math::Point3D &position) override;
    void setBusy(bool busy) override;
    Tvl::Util::IProgress *beginProgress(
        const QString &title, bool modalDialog, bool cancelable) override;
    void endProgress() override;
    void closePointFiles() override;
    QMainWindow *getMainWindow() override;
    QString getApplicationName() override;
    std::shared_ptr<QSettings> createSettings() override;
    QString getProjectFolder() override;
    QString getRawFileFolder() override;
    QString getProjectName() override;
    void getGridInfo(double *cellSize, Tvl::Math::Point3D *reference, bool *hasExtent) override;
    const Tvl::AppWidgets::ViewSettings *getViewSettings() override;
    bool getChainageAndOffset(
        const Tvl::Math::Point3D &position, double *chainage, double *offset) override;
    std::vector<Tvl::Plugin::ProjectFileInfo> getProjectFiles() override;
    QString getVersion() override;
    Tvl::GL::GLCollectionWrapper *getGeoLocatorService() override;
    bool sessionEnding() override;
    quint64 getProjectId() override;

    // The file's path and the steps that lead from it to another file (the step bits); empty
    // and 0 when the project's index has no such file.
    void lineFacts(int fileId, QString *filePath, int *stepFlags) const;

private:
    MainWindow *m_window;
};
