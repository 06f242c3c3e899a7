#pragma once

#include <QColor>
#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QRadioButton;

namespace Tvl::Widgets {
class QColorComboBox;
}

namespace Tvl::SurveyConfigWidgets {

// Gathers, per view (top, aft, starboard), whether the outline editor recolours its lines and
// with which pen and fill colours; for a dredge tool also whether every shape group is meant.
class DiaSetColor : public QDialog
{
    Q_OBJECT

public:
    DiaSetColor(bool isDredgeTool, QWidget *parent = nullptr);

    bool allShapeGroups() const;
    bool topSelected() const;
    bool aftSelected() const;
    bool starboardSelected() const;
    QColor topLineColor() const;
    QColor aftLineColor() const;
    QColor starboardLineColor() const;
    QColor topFillColor() const;
    QColor aftFillColor() const;
    QColor starboardFillColor() const;

    void accept() override;
    void reject() override;

private:
    struct Row
    {
        QCheckBox *check = nullptr;
        Widgets::QColorComboBox *line = nullptr;
        Widgets::QColorComboBox *fill = nullptr;
        QComboBox *transparency = nullptr;
    };

    void buildForm();
    void readSettings();
    void writeSettings();
    void updateEnabling();
    static QColor fillOf(const Row &row);

    QGroupBox *m_gbGroup = nullptr;
    QRadioButton *m_rbAllGroups = nullptr;
    Row m_rows[3];
    QCheckBox *m_cbAll = nullptr;
};

} // namespace Tvl::SurveyConfigWidgets
