#pragma once

#include "geodesy/CrsCollection.h"
#include "math/CRSDef.h"
#include "math/Point3D.h"

#include <QMainWindow>

class QPushButton;
class QTabWidget;
class QTextEdit;
class QToolButton;

namespace Tvl::Widgets {
class CoordinateWidget;
}

namespace Tvl::TvlGeo {

// The coordinate converter: one point between CRS 1 and CRS 2, both ways, heights included.
class TvlGeo : public QMainWindow
{
    Q_OBJECT

public:
    explicit TvlGeo(QWidget *parent = nullptr);
    ~TvlGeo() override;

    const Math::CRSDef &crs1() const { return m_crs1; }
    const Math::CRSDef &crs2() const { return m_crs2; }
    void setCrsPair(const Math::CRSDef &crs1, const Math::CRSDef &crs2);

    void convertForward();
    void convertBackward();
    void swapCoordinates();
    void openCrsSetup();
    void openFileConversion();
    void openGeoidConversion();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildForm();
    void refreshCrsDisplay();
    void loadSettings();
    void saveSettings();
    void showPoint(Widgets::CoordinateWidget *widget, const Math::Point3D &point, bool geographic,
        const QString &unit) const;
    bool convert(bool forward);

    GDALWrapper::CrsCollection m_crsCollection;
    Math::CRSDef m_crs1;
    Math::CRSDef m_crs2;
    bool m_crs1Geographic = false;
    bool m_crs2Geographic = false;
    QString m_unit1;
    QString m_unit2;

    Widgets::CoordinateWidget *m_widgetCrs1 = nullptr;
    Widgets::CoordinateWidget *m_widgetCrs2 = nullptr;
    QTabWidget *m_tabWidget = nullptr;
    QTextEdit *m_proj4Prim = nullptr;
    QTextEdit *m_proj4Sec = nullptr;
};

} // namespace Tvl::TvlGeo
