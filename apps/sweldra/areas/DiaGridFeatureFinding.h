#pragma once

#include "areas/GridFeatureDef.h"

#include <QDialog>

#include <memory>

class QAbstractButton;
class QCheckBox;
class QDialogButtonBox;
class QSpinBox;
class QTableWidget;
class QToolButton;

namespace Tvl::Util {
class IUserPrompt;
}

// "Grid Feature Markers": edits a copy of the grid feature conditions; Show keeps them and
// searches, Hide keeps them and hides the markers.
class DiaGridFeatureFinding : public QDialog
{
    Q_OBJECT

public:
    // No prompt: message boxes over the dialog.
    DiaGridFeatureFinding(const GridFeatureDef &definition, bool hasReference, bool hasCorrected,
        bool hasIntensity, QWidget *parent = nullptr,
        std::shared_ptr<Tvl::Util::IUserPrompt> prompt = nullptr);

    GridFeatureDef definition() const;
    bool showMarkers() const { return m_show; }

    static QColor paletteColour(int count);

public slots:
    void OnBtnAdd();
    void OnBtnDelete();
    void OnBtnDefault();
    void Accept(QAbstractButton *button);
    void reject() override;
    void EnableControls();
    void OnItemChanged();
    void OnCbCombinedCriteria();

private:
    void buildForm();
    void buildTable();
    bool ask(const QString &text);
    void saveGeometry() const;

    GridFeatureDef m_definition;
    bool m_hasReference;
    bool m_hasCorrected;
    bool m_hasIntensity;
    bool m_show = true;
    std::shared_ptr<Tvl::Util::IUserPrompt> m_prompt;
    QTableWidget *m_table = nullptr;
    QToolButton *m_btnDelete = nullptr;
    QSpinBox *m_spMaxMarkerCount = nullptr;
    QCheckBox *m_cbCombine = nullptr;
    QCheckBox *m_cbCombinedCriteria = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
};
