#pragma once

#include "decode/formats/ConfigLinkProviderBase.h"
#include "decode/formats/StreamDef.h"

#include <QWidget>

#include <functional>
#include <set>

class QPushButton;
class QTableWidget;

namespace Tvl::AppWidgets {

// Edits an ordered list of output streams in a table: the Active check box, the trigger and
// the assignment check of each stream; adds, clones, edits and removes streams. One stream is
// edited in the stream edit dialog unless another editor is handed in; with an empty one,
// adding and editing are not offered.
class SetupStreamDefsWidget : public QWidget
{
    Q_OBJECT

public:
    // Runs a modal editor of one stream for the parent; true when the user accepted.
    using StreamEditor = std::function<bool(QWidget *parent, Decode::Fmt::StreamDef &stream,
        bool isNew, const Decode::Fmt::ConfigLinkProvider_Ptr &provider)>;

    explicit SetupStreamDefsWidget(QWidget *parent = nullptr);
    ~SetupStreamDefsWidget() override;

    void setStreamEditor(StreamEditor editor);

    // Keeps the provider and a copy of the list, and rebuilds the table.
    void setStreamDefinitions(
        const Decode::Fmt::ConfigLinkProvider_Ptr &provider, const Decode::Fmt::StreamDefList &streams);
    const Decode::Fmt::StreamDefList &streamDefinitions() const { return m_streams; }

    void updateTable();
    std::set<int> selectedRows() const;

public slots:
    void updateButtons();
    void addStream();
    void editStream(int row);
    void editSelectedStream();
    void removeSelectedStreams();
    void onCellClicked(int row, int column);

private:
    QTableWidget *m_table = nullptr;
    QPushButton *m_btnAdd = nullptr;
    QPushButton *m_btnEdit = nullptr;
    QPushButton *m_btnRemove = nullptr;
    StreamEditor m_editor;
    Decode::Fmt::ConfigLinkProvider_Ptr m_provider;
    Decode::Fmt::StreamDefList m_streams;
};

} // namespace Tvl::AppWidgets
