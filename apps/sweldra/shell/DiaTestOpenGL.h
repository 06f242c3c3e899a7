#pragma once

#include <QDialog>

#include <memory>

class QLabel;

namespace Tvl::Util {
struct CadObjectCollection;
}
namespace Tvl::View {
class View2D;
}
namespace Tvl::ViewLayers {
class CadLayer;
}

// "OpenGL Test": a known drawing (a red box round a blue triangle) through the CAD layer's
// off-screen OpenGL canvas, and the version the canvas obtained.
class DiaTestOpenGL : public QDialog
{
    Q_OBJECT

public:
    explicit DiaTestOpenGL(QWidget *parent = nullptr);
    ~DiaTestOpenGL() override;

    QString statusText() const;
    Tvl::View::View2D *chart() const { return m_chart; }

private:
    std::shared_ptr<Tvl::Util::CadObjectCollection> m_objects;
    Tvl::View::View2D *m_chart = nullptr;
    Tvl::ViewLayers::CadLayer *m_layer = nullptr;
    QLabel *m_status = nullptr;
};
