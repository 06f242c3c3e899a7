#pragma once

#include "grid/export/contours/ContourExportOptions.h"
#include "math/CRSDef.h"

#include <QDialog>

#include <memory>

class QLineEdit;
class QRadioButton;
class QToolButton;

namespace Tvl::GDALWrapper {
class IPolygonExportPrompts;
}
namespace Tvl::ViewLayers {
class ContouringOptionsWidget;
}

// "Export Contours to CAD": the contouring options, the area to contour and the output vector
// file with its format. The choices are kept in the settings group "DiaExportContours" on every
// close, accepted or not.
class DiaExportContours : public QDialog
{
    Q_OBJECT

public:
    // Area codes of areaSelection.
    enum
    {
        AreaEntireSurvey = 1,
        AreaInspection = 2,
        AreaSelected = 3,
        AreaVisible = 6
    };

    // The output file is chosen through the prompts; none: the save dialog over this one.
    DiaExportContours(const QString &exportFolder, bool hasSelectedArea,
        bool inspectionAreaHasPoints, const Tvl::Math::CRSDef &crs, QWidget *parent = nullptr,
        std::shared_ptr<Tvl::GDALWrapper::IPolygonExportPrompts> prompts = nullptr);
    ~DiaExportContours() override;

    void fillCellAttributes(
        bool withReference, bool withCorrected95, bool withSurveyAccuracy, bool withIntensity);
    // The widget's options, the format and the file with "/" separators.
    Tvl::Grid::Contouring::ContourExportOptions options() const;
    int areaSelection() const;
    QString format() const { return m_format; }

    Tvl::ViewLayers::ContouringOptionsWidget *optionsWidget() const { return m_options; }
    QLineEdit *fileEdit() const { return m_file; }
    QToolButton *browseButton() const { return m_browse; }

public slots:
    void accept() override;
    void reject() override;

private:
    void chooseFile();
    void restoreChoices();
    void storeChoices();

    QString m_exportFolder;
    Tvl::Math::CRSDef m_crs;
    QString m_format;
    std::shared_ptr<Tvl::GDALWrapper::IPolygonExportPrompts> m_prompts;
    Tvl::ViewLayers::ContouringOptionsWidget *m_options = nullptr;
    QRadioButton *m_entire = nullptr;
    QRadioButton *m_inspection = nullptr;
    QRadioButton *m_selected = nullptr;
    QRadioButton *m_visible = nullptr;
    QLineEdit *m_file = nullptr;
    QToolButton *m_browse = nullptr;
};
