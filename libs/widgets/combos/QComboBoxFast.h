#pragma once

#include <QComboBox>

class QCompleter;
class QListView;

namespace Tvl::Widgets {

// A combo box tuned for many entries: uniform item sizes and batched layout in its list.
class QComboBoxFast : public QComboBox
{
    Q_OBJECT

public:
    explicit QComboBoxFast(QWidget *parent = nullptr);

    // Both do nothing for a null argument.
    static void tuneListView(QListView *view);
    static void tuneCompleter(QCompleter *completer);
};

} // namespace Tvl::Widgets
