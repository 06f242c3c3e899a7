#pragma once

#include "math/CRSDef.h"
#include "math/Point3D.h"
#include "planning/geolocators/IGLManagement.h"

#include <QString>

class GeoLocatorHandling;
class LinePlanningHandling;

// What the program offers the geo-locator window: the program's collection, the
// active line's offsets, the survey's CRS, the folders and the vessel position.
class GeoLocAdapter : public Tvl::AppWidgets::IGLManagement
{
public:
    // Tests give their own services; the program uses the process-wide ones.
    explicit GeoLocAdapter(
        GeoLocatorHandling *geoLocators = nullptr, LinePlanningHandling *planning = nullptr);
    ~GeoLocAdapter() override;

    // A folder is taken only while the adapter's own is still empty.
    void setFolders(const QString &importFolder, const QString &exportFolder);
    void setCrs(const Tvl::Math::CRSDef &crs);
    void setCurrentPosition(const Tvl::Math::Point3D &point, const QString &label);

    Tvl::GL::GLCollectionWrapper *collectionWrapper() override;
    bool hasView() const override { return false; }
    bool computeLineOffsets(
        const Tvl::Math::Point3D &position, double &across, double &along) override;
    QString activeLineName() const override;
    Tvl::Math::CRSDef crs() const override { return m_crs; }
    QSizeF defaultZoomSize() const override { return QSizeF(100.0, 100.0); }
    QString importFolder() const override { return m_importFolder; }
    QString exportFolder() const override { return m_exportFolder; }
    bool hasCurrentPosition() const override { return true; }
    bool currentPosition(Tvl::Math::Point3D &position, QString &description) const override;

private:
    GeoLocatorHandling *m_geoLocators;
    LinePlanningHandling *m_planning;
    QString m_importFolder;
    QString m_exportFolder;
    Tvl::Math::Point3D m_currentPoint;
    QString m_currentText;
    Tvl::Math::CRSDef m_crs;
};
