#pragma once

#include "ShapeParameters.h"

#include <QWidget>

#include <map>

class QDoubleSpinBox;
class QLabel;
class QLineEdit;

// Edits one bucket or grab shape, showing only what the chosen sensor type uses; copies it to
// and pastes it from the clipboard as text.
class widgetParams : public QWidget
{
    Q_OBJECT

public:
    explicit widgetParams(QWidget *parent = nullptr);
    ~widgetParams() override;

    void showShape(const ShapeParameters &shape);
    ShapeParameters readShape() const;
    void setSensorType(int type, bool multiShape);

    void copyShape();
    void pasteShape();

private:
    struct Field
    {
        QLabel *label = nullptr;
        QDoubleSpinBox *spin = nullptr;
        double ShapeParameters::*member = nullptr;
        QVector<int> types; // sensor types that use it
    };

    QLabel *m_descriptionLabel = nullptr;
    QLineEdit *m_description = nullptr;
    QVector<Field> m_fields;
    QLabel *m_note = nullptr;
};
