/*
 * Declares a selector that offers a combo box for the transducer and a spin box for the
 * combination. A choice is announced in one signal as transducer identifier, all-transducers flag
 * and combination index, the same three values that the getters give on request.
 */
#pragma once

#include <QWidget>

#include <utility>
#include <vector>

class ProjectData;
class QComboBox;
class QGridLayout;
class QLabel;
class QSpinBox;

// Selects the combination the views show, first a transducer when there are several.
class CombiWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CombiWidget(QWidget *parent = nullptr);
    ~CombiWidget() override;

    void setProject(const ProjectData &project);
    bool isAllTransducers() const;
    int currentTransducerID() const;
    int currentCombiIndex() const;

    // Hands out the inner control itself, not its value, so a caller can connect to it or alter it
    // directly.
    QComboBox *transducerBox() const { return m_transducer; }
    QSpinBox *combiBox() const { return m_combi; }

signals:
    void modified(int nTransducerID, bool bShowallTransducers, int nCombiIndex);

public slots:
    void changeOrientation(Qt::Orientation orientation);
    void onSpinBoxChanged();
    void onComboBoxChanged();

private:
    std::pair<int, int> resolve() const;
    void refreshTransducers(const ProjectData &project);
    void refreshSpinBox();

    // (transducer identifier, combination index) of every combination.
    std::vector<std::pair<int, int>> m_entries;
    std::vector<QWidget *> m_rowWidgets;
    QGridLayout *m_layout = nullptr;
    QLabel *m_lbTransducer = nullptr;
    QComboBox *m_transducer = nullptr;
    QSpinBox *m_combi = nullptr;
};
