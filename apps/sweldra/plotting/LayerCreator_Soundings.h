#pragma once

#include "grid/view/SoundingsGenerator.h"
#include "plotting/LayerCreatorBase.h"

#include <QColor>
#include <QFontMetrics>
#include <QPointF>

namespace Tvl::Plotting {

// Depth labels of the soundings picked inside the plot's boundary, with a text file of the
// labels that fitted on the sheet.
class LayerCreator_Soundings : public LayerCreatorBase
{
public:
    GridRequest gridRequest() const override;
    // False when cancelled before drawing or without a grid to pick from.
    bool draw(QPaintDevice &surface, const std::shared_ptr<Grid::Grid> &grid,
        Util::IProgress *progress) override;
    bool hasSideFile() const override { return true; }
    // folder/stem.Soundings.txt: "x,y,z" of the drawn labels, the depth as picked.
    bool writeSideFile(const QString &folder, const QString &stem, Util::IProgress *progress) override;

    const Grid::SoundingList &soundings() const { return m_soundings; }
    // Per sounding of the last draw: whether its label fitted on the sheet.
    const std::vector<bool> &drawn() const { return m_drawn; }
    // For writing a side file of known soundings.
    void setSoundings(const Grid::SoundingList &soundings, const std::vector<bool> &drawn);

    // The label of a depth, negated when asked, with the decimals.
    static QString labelText(double depth, bool invertSign, int decimals);
    // How far left of the sounding the text starts so that its decimal separator (".", else
    // ",") stands on the sounding; the whole text when it has neither.
    static double decimalShift(const QString &text, const QFontMetrics &metrics);
    static int labelPixelSize(const Grid::SoundingsGeneratorOptions &options, const PlotDef &plot);
    // Black on light ground (or none painted), white on dark, from five samples of the image.
    static QColor autoLabelColor(const QImage &image, const QRect &labelRect);

private:
    std::shared_ptr<Grid::Grid> m_grid;
    Grid::SoundingList m_soundings;
    // Kept apart from the soundings' flags, which the generator uses itself.
    std::vector<bool> m_drawn;
};

} // namespace Tvl::Plotting
