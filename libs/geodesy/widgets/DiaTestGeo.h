#pragma once

#include "math/CRSDef.h"

#include <QDialog>

class QLabel;
class QGroupBox;

namespace Tvl::Widgets {
class CoordinateWidget;
}

namespace Tvl::GeoWidgets {

// Tries a survey CRS out: a WGS 84 position converted into it or back, with the meridian
// convergence and point scale factor there. Changes nothing but the remembered test position.
class DiaTestGeo : public QDialog
{
    Q_OBJECT

public:
    explicit DiaTestGeo(const Math::CRSDef &surveyCrs, QWidget *parent = nullptr);
    ~DiaTestGeo() override;

private:
    void buildForm();
    void convertForward();
    void convertBack();
    void showScaleInfo(double convergence, double scale);
    void showFailure(const QString &error);

    Math::CRSDef m_surveyCrs;
    Math::CRSDef m_geographicCrs;
    QString m_geographicUnit;
    QString m_surveyUnit;
    Widgets::CoordinateWidget *m_widgetWgs = nullptr;
    Widgets::CoordinateWidget *m_widgetCrs = nullptr;
    QGroupBox *m_gbSurveyDatum = nullptr;
    QLabel *m_lbScaleInfo = nullptr;
};

} // namespace Tvl::GeoWidgets
