#pragma once

#include <QColor>
#include <QFrame>

class QCheckBox;
class QEventLoop;

namespace Tvl::Widgets {
class QColorComboBox;
}

namespace Tvl::View {

class ColorMapCollection;
class WidgetColorMapSelector;

// The popup of a colour-scale bar: the map, its direction and the out-of-range colours.
// Every change is signalled at once.
class ColorPickerPopup : public QFrame
{
    Q_OBJECT

public:
    explicit ColorPickerPopup(QWidget *parent);
    ~ColorPickerPopup() override;

    // Shows the values without signalling.
    void setValues(const QString &name, const QColor &underflow, const QColor &overflow, bool inverted);
    QString currentName() const;
    bool isInverted() const;
    QColor underflowColor() const;
    QColor overflowColor() const;
    // Whether a map was edited since the last call.
    bool takeEdited();
    void setColorMapCollection(const ColorMapCollection &collection);
    // Shows the popup and waits until it hides.
    void exec();

signals:
    void changed(QString sName, bool bEdited, QColor under, QColor over, bool bInverted);
    void hid();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void emitChanged(bool edited);

    QEventLoop *m_loop = nullptr;
    WidgetColorMapSelector *m_selector;
    Widgets::QColorComboBox *m_underflow;
    Widgets::QColorComboBox *m_overflow;
    QCheckBox *m_inverted;
};

} // namespace Tvl::View
