#pragma once

#include "math/Point3D.h"
#include "math/PolyLine3D.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace Tvl::Planning {

// "Shape Creator": a geo-locator's geometry from a template shape (circle,
// oriented box, star, cross, plus, asterisk) around a centre point.
class DiaCreateShape : public QDialog
{
public:
    enum eShape
    {
        Circle = 1,
        OrientedBox = 2,
        Star = 3,
        Cross = 4,
        Plus = 5,
        Asterisk = 6
    };

    explicit DiaCreateShape(const Math::Point3D &centre, QWidget *parent = nullptr);
    ~DiaCreateShape() override;

    // Built from the current inputs; texts that are no number count as 0.
    Math::PolyLine3D createShape() const;

    void accept() override;
    void reject() override;

private:
    void restoreSettings();
    void showControlsFor(int type);
    int currentType() const;

    QComboBox *m_type;
    QLineEdit *m_centreE;
    QLineEdit *m_centreN;
    QLabel *m_labels[3];
    QLineEdit *m_dimensions[3];
    QLabel *m_vertexCountLabel;
    QSpinBox *m_vertexCount;
};

} // namespace Tvl::Planning
