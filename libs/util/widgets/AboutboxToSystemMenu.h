#pragma once

#include <QObject>
#include <QStringList>

#include <memory>

class QWidget;

namespace Tvl::AppUtil {

class IAboutPresenter;

// The About entry of a window: in its Help menu, as title bars here have no menu of their own.
// Owned by the window.
class AboutboxToSystemMenu : public QObject
{
    Q_OBJECT

public:
    AboutboxToSystemMenu(const QStringList &lines, QWidget *window,
        std::shared_ptr<IAboutPresenter> presenter = nullptr);
    ~AboutboxToSystemMenu() override;

private:
    void show();

    QWidget *m_window;
    QStringList m_lines;
    std::shared_ptr<IAboutPresenter> m_presenter;
};

// Nothing for a null window.
void addAboutToSystemMenu(const QStringList &lines, QWidget *window,
    std::shared_ptr<IAboutPresenter> presenter = nullptr);

} // namespace Tvl::AppUtil
