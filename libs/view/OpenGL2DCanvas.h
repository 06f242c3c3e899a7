#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

class QOffscreenSurface;
class QOpenGLContext;
class QOpenGLFramebufferObject;
class QOpenGLPaintDevice;
class QWindow;

namespace Tvl::View {

// An off-screen OpenGL drawing surface: a hidden window, a context and a multisampled frame
// buffer of the requested size; paint into beginPaint's device, take the drawing from
// endPaint.
class OpenGL2DCanvas
{
public:
    OpenGL2DCanvas();
    explicit OpenGL2DCanvas(QSize size);
    virtual ~OpenGL2DCanvas();

    OpenGL2DCanvas(const OpenGL2DCanvas &) = delete;
    OpenGL2DCanvas &operator=(const OpenGL2DCanvas &) = delete;

    // False when no context can be made; negative sides count by their size.
    bool prepare(QSize size);
    bool resize(QSize size) { return prepare(size); }
    // (-1, -1) without a frame buffer.
    QSize size() const;
    // Null without a context.
    std::shared_ptr<QOpenGLPaintDevice> beginPaint();
    // An empty image without a frame buffer.
    std::shared_ptr<QImage> endPaint();

    const QString &info() const { return m_info; }
    const QOpenGLFramebufferObject *frameBuffer() const { return m_fbo.get(); }

private:
    QString m_info = QStringLiteral("<NOT FOUND>");
    std::unique_ptr<QWindow> m_window;
    std::unique_ptr<QOpenGLContext> m_context;
    std::unique_ptr<QOpenGLFramebufferObject> m_fbo;
};

} // namespace Tvl::View
