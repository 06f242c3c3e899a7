#pragma once

#include "viewlayers/ContouringOptions.h"

#include <QWidget>

#include <memory>

namespace Ui {
class ContouringOptionsWidget;
}

namespace Tvl::ViewLayers {

// Edits contouring options: grid cell size and attribute, fixed interval from a base height
// or specific heights, and the smallest contour kept.
class ContouringOptionsWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ContouringOptionsWidget(QWidget *parent = nullptr);
    ~ContouringOptionsWidget() override;

    // Every attribute; whether the selected one changed.
    bool fillCellAttributes();
    bool fillCellAttributes(bool withReference, bool withCorrected95, bool withSurveyAccuracy, bool withIntensity);
    void hideCellSize();

    void setOptions(const ContouringOptions &options);
    // Levels only with specific heights chosen; a cell size that is no number gives 0.
    ContouringOptions options() const;
    // False, with the reason, when specific heights are chosen and none reads.
    bool validate(QString &message) const;

private:
    void updateEnabledStates();

    std::unique_ptr<Ui::ContouringOptionsWidget> m_ui;
};

} // namespace Tvl::ViewLayers
