#pragma once

#include "grid/GridLayerDefinition.h"

#include <QWidget>

#include <functional>

class QToolButton;

namespace Tvl::Widgets {
class GridCtrl;
}

namespace Tvl::Grid {

// The table in which the layers of a grid to create or re-create are defined: name, cell
// type and, when an existing grid is edited, its data usage and a removal mark. It works on
// definition lists only and never touches a grid.
class GridLayerDefWidget : public QWidget
{
    Q_OBJECT

public:
    // Flags of a definition.
    static constexpr int32_t FlagExists = 0x1;
    static constexpr int32_t FlagRemove = 0x2;

    explicit GridLayerDefWidget(QWidget *parent = nullptr);
    ~GridLayerDefWidget() override;

    // current: the current grid's definitions, or null without a grid. In edit mode the
    // table shows them.
    void setup(bool editMode, const GridLayerDefinitionList *current);
    void setLayers(const GridLayerDefinitionList &layers);
    GridLayerDefinitionList layers() const;

    // Asks a Yes/No question; a message box unless replaced.
    void setQuestion(std::function<bool(const QString &)> question);

    // "Cell Type contains:" and what cells of the kind hold.
    static QString cellTypeToolTip(int cellKind);

    Widgets::GridCtrl *table() const { return m_table; }
    QToolButton *addButton() const { return m_add; }
    QToolButton *removeButton() const { return m_remove; }
    QToolButton *cloneButton() const { return m_clone; }
    QToolButton *importButton() const { return m_import; }

private:
    void updateButtons();
    void addLayer();
    void removeLayer();
    void cloneLayer();
    void importLayers();
    void onCellEdited(int row, int column);
    void selectRowAt(int row);

    Widgets::GridCtrl *m_table = nullptr;
    QToolButton *m_add = nullptr;
    QToolButton *m_remove = nullptr;
    QToolButton *m_clone = nullptr;
    QToolButton *m_import = nullptr;
    bool m_editMode = false;
    GridLayerDefinitionList m_current;
    std::function<bool(const QString &)> m_question;
};

} // namespace Tvl::Grid
