#pragma once

#include "math/CRSDef.h"

#include <QDialog>

class QDialogButtonBox;

namespace Tvl::GDALWrapper {
class CrsCollection;
}
namespace Tvl::GeoWidgets {
class CRSWidget;
}

namespace Tvl::TvlGeo {

// Chooses the two reference systems of the converter from the window's own list, which
// its CRS widgets change in place.
class GeoSetup : public QDialog
{
    Q_OBJECT

public:
    GeoSetup(const Math::CRSDef &crs1, const Math::CRSDef &crs2,
        GDALWrapper::CrsCollection &collection, QWidget *parent = nullptr);
    ~GeoSetup() override;

    Math::CRSDef crs1() const;
    Math::CRSDef crs2() const;

    void accept() override;
    void reject() override;

private:
    void saveGeometry() const;

    GeoWidgets::CRSWidget *m_widgetCrs1 = nullptr;
    GeoWidgets::CRSWidget *m_widgetCrs2 = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
};

} // namespace Tvl::TvlGeo
