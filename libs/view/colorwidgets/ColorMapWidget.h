#pragma once

#include "view/colormaps/ColorMap.h"
#include "view/colormaps/ColorMapCollection.h"

#include <QImage>
#include <QWidget>

class QFrame;
class QToolButton;

namespace Tvl::View {

class ColorPickerPopup;

// A compact colour-scale bar: the chosen map's gradient with its name, the underflow and
// overflow colours at the ends and a button that opens the colour picker popup.
class ColorMapWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ColorMapWidget(QWidget *parent = nullptr);

    ColorMap colorMap() const { return m_colorMap; }
    // Does not repaint by itself.
    void setColorMap(const ColorMap &map);
    // The collection's map of that name, else "Default", with these colours and direction.
    void setColorMapByName(const QString &name, const QColor &underflow, const QColor &overflow,
        bool inverted);
    void setColorMapCollection(const ColorMapCollection &collection);
    // The text drawn over the gradient.
    QString caption() const;
    bool isPopupShown() const { return m_popupShown; }
    ColorPickerPopup *popup() const { return m_popup; }

    QSize sizeHint() const override;

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void showPopup();
    void onPopupHidden();
    void onPopupChanged(const QString &name, bool edited, const QColor &underflow,
        const QColor &overflow, bool inverted);
    void regenerateGradient();

    ColorMap m_colorMap;
    ColorMapCollection m_collection;
    QFrame *m_underflowBox;
    QFrame *m_gradientFrame;
    QFrame *m_overflowBox;
    QToolButton *m_button;
    QImage m_gradient;
    bool m_popupShown = false;
    ColorPickerPopup *m_popup;
};

} // namespace Tvl::View
