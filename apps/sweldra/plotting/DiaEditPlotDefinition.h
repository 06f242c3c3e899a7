#pragma once

#include "math/OrientedBox2D.h"
#include "plotting/PlotDef.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Tvl::Util {
class IUserPrompt;
class TvlGeometryCollection;
}
namespace Tvl::View {
class ColorMapCollection;
}
namespace Tvl::ViewLayers {
class LayerSettingsManagerWidget;
}

namespace Tvl::Plotting {

class PlotDefCollection;

// Creates or edits one plot definition: name, scale, resolution, data boundary, the layers of
// another definition or its own. The collection is only read.
class DiaEditPlotDefinition : public QDialog
{
    Q_OBJECT

public:
    // No prompt: message boxes over the dialog.
    DiaEditPlotDefinition(const PlotDefCollection *definitions,
        Util::TvlGeometryCollection *selectedAreas, const Math::OrientedBox2D &viewArea,
        const QString &lastCadFile, QWidget *parent = nullptr,
        std::shared_ptr<Util::IUserPrompt> prompt = nullptr);
    ~DiaEditPlotDefinition() override;

    void setDefinition(const PlotDef &definition);
    PlotDef definition() const;
    const QString &lastCadFile() const { return m_lastCadFile; }
    // The first problem at OK, empty when there is none (the name clash is asked, not told).
    QString inputProblem() const;
    bool isNameClash() const;

    // The number a scale or resolution text gives: its digits, or those after "1:"; 0 without.
    static double numberFromText(const QString &text);

public slots:
    void accept() override;
    void reject() override;
    void OnBoundaryModeChanged();
    void OnImportCad();
    // A boundary fitted around a chosen selected area, in the preferred orientation.
    void OnImportSelectedArea();
    void OnFromChartView();
    void updateSizeHint();
    void updateParentState();

private:
    void buildForm();
    void showDefinition(const PlotDef &definition);
    Math::OrientedBox2D boundaryFromFields(bool byCentre) const;
    void showBoundary(const Math::OrientedBox2D &box, bool byCentre);
    bool ask(const QString &text);
    void tell(const QString &text);

    const PlotDefCollection *m_definitions;
    Util::TvlGeometryCollection *m_selectedAreas;
    Math::OrientedBox2D m_viewArea;
    QString m_lastCadFile;
    std::shared_ptr<Util::IUserPrompt> m_prompt;
    std::unique_ptr<View::ColorMapCollection> m_colorMaps;
    QString m_startName;
    bool m_isNew = true;
    bool m_shownByCentre = true;

    QLineEdit *m_name = nullptr;
    QComboBox *m_scale = nullptr;
    QComboBox *m_quality = nullptr;
    QCheckBox *m_cbParent = nullptr;
    QComboBox *m_parent = nullptr;
    QRadioButton *m_rbCenter = nullptr;
    QRadioButton *m_rbTopLeft = nullptr;
    QLabel *m_lbX = nullptr;
    QLabel *m_lbY = nullptr;
    QDoubleSpinBox *m_x = nullptr;
    QDoubleSpinBox *m_y = nullptr;
    QDoubleSpinBox *m_width = nullptr;
    QDoubleSpinBox *m_height = nullptr;
    QDoubleSpinBox *m_orient = nullptr;
    QPushButton *m_importSelectedArea = nullptr;
    QLabel *m_sizeHint = nullptr;
    QLabel *m_layerHint = nullptr;
    ViewLayers::LayerSettingsManagerWidget *m_layers = nullptr;
};

} // namespace Tvl::Plotting
