#pragma once

class ICommandContext;
class QComboBox;

// What the View menu does to the chart and the settings every view follows: the grid attribute
// shown and its colour range, the zooms, the tracks and background layers shown and the slice
// view's auto zoom; and which of the grid's optional layers hold data to show.
class ViewCommands
{
public:
    explicit ViewCommands(ICommandContext &context);

    bool hasReferenceData() const;
    bool hasCorrectedConfidenceData() const;
    bool hasIntensityData() const;
    // False for an attribute of the reference, corrected confidence or intensity layer
    // without its data.
    bool attributeHasData(int attribute) const;

    void setActiveAttribute(int attribute);
    // The attribute of the combo box's entry; none for an index out of range.
    void attributeChosen(const QComboBox &combo, int index);
    void refresh();
    // The colour range set to the values of the active attribute, of the chart's visible area
    // only or of the whole grid; true when the range changed.
    bool autoScale(bool visibleOnly);
    void zoomExtents();
    void zoomInspectionArea();
    void showTracks(bool shown);
    void showBackgroundLayers(bool cad, bool geoTiff, bool webMap, bool enc);
    void toggleSliceAutoZoom();

private:
    ICommandContext &m_context;
};
