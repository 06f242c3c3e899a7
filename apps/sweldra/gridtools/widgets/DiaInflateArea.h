#pragma once

#include "math/PolyLine3D.h"
#include "util/areas/GeometryEntry.h"

#include <QDialog>

class QDoubleSpinBox;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class QStackedWidget;

// Edits an area outline: deflate or inflate by a distance, reduce its points by a percentage,
// or edit its vertices as text ("x y z" per line).
class DiaInflateArea : public QDialog
{
    Q_OBJECT

public:
    explicit DiaInflateArea(const Tvl::Util::GeometryEntry &area, QWidget *parent = nullptr);

    // 1 deflate, 2 inflate, 3 reduce points, 4 edit points.
    int32_t method() const;
    double amount() const;
    void setAmount(double value);
    // With method 4 the edited vertices (the area's own when the text was not changed, so that
    // they keep their full precision); otherwise empty.
    Tvl::Math::PolyLine3D editedPolygon() const;

public slots:
    void OnChangeMethod();
    void accept() override;
    void reject() override;

private:
    void applyMethod(int32_t code);

    Tvl::Math::PolyLine3D m_original;
    QString m_originalText;
    QRadioButton *m_deflate = nullptr;
    QRadioButton *m_inflate = nullptr;
    QRadioButton *m_reduce = nullptr;
    QRadioButton *m_edit = nullptr;
    QStackedWidget *m_pages = nullptr;
    QDoubleSpinBox *m_amount = nullptr;
    QLabel *m_units = nullptr;
    QPlainTextEdit *m_text = nullptr;
};
