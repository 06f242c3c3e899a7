#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class IProgramStarter;
class MainWindow;
class MenuCommandTable;
class PointExportOptions;

namespace Tvl::AppWidgets {
class GeoLocHandling;
}
namespace Tvl::Math {
class PolyLine3D;
}

// The Tools and File commands that are not the main window's own slots: the outside point-cloud
// viewer and the block detection program, the geo-locator commands and the preferences. Every
// slot works on the window's members; the object keeps only how programs are started.
class MainWindowSlots : public QObject
{
    Q_OBJECT

public:
    explicit MainWindowSlots(MainWindow &window);
    ~MainWindowSlots() override;

    // The menu's commands of this object, by the menu table's slot names.
    void addCommands(MenuCommandTable &table);
    // The outside programs start through starter; null: as detached processes.
    void setProgramStarter(std::shared_ptr<IProgramStarter> starter);
    // The download address shown when the point-cloud viewer is not installed.
    static QString cloudCompareDownloadAddress();
    // The registered program, else one on the search path; empty when there is none.
    static QString cloudCompareProgram();

public slots:
    void OnStartCloudCompare();
    void OnStartGantrelTool();
    void onGLAdd();
    void onGLAddShallowest();
    void onGLMove();
    void onGLCreate();
    void onGLImportHoles();
    void onGLImportGridFeatureMarkers();
    void onGLImportSelectedAreasAll();
    void onGLImportSelectedAreasFavorites();
    void onGLImportCad();
    void onGLImportTvlSvp();
    void onGLImportASCII();
    void onGLImportGeoLocFile();
    void onGLImportSonarWizContacts();
    void onGLExportCad();
    void onGLExportASCII();
    void onGLSetHeightsToGridMean();
    void onGLSetHeightsManually();
    void onGLEditSelected();
    void onGLShowAddDialog(const Tvl::Math::PolyLine3D &selection);
    void OnPreferences();
    void OnCustomizeShortcuts();

private:
    // Exports the inspection area's accepted points to one file named in file; false when it
    // was not written.
    bool exportInspectionArea(int format, const QString &prefix, const QString &extension,
        const QString &progressTitle, QString &file);
    bool inspectionAreaHoldsPoints() const;
    // One geo-locator operation on the project's collection, then the views follow.
    void withGeoLocators(const std::function<void(Tvl::AppWidgets::GeoLocHandling &)> &operation);

    bool startDetached(const QString &program, const QStringList &arguments);

    MainWindow &m_window;
    std::shared_ptr<IProgramStarter> m_starter;
};
