/*
 * Renders 2D drawings into an off-screen frame buffer and hands them back as images. prepare makes
 * the window and context once and replaces the frame buffer when the size changes. beginPaint
 * leaves the context current and the buffer bound, and endPaint reads the pixels and releases
 * both, so the two calls belong in pairs with the painting between them.
 */
#include "view/OpenGL2DCanvas.h"

#include <QDebug>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLPaintDevice>
#include <QPainter>
#include <QSurfaceFormat>
#include <QWindow>

#include <cstdlib>

namespace Tvl::View {

OpenGL2DCanvas::OpenGL2DCanvas() = default;

OpenGL2DCanvas::OpenGL2DCanvas(QSize size)
{
    prepare(size);
}

OpenGL2DCanvas::~OpenGL2DCanvas()
{
    // Frame buffer, context, window: the buffer needs its context current to go.
    if (m_fbo && m_context && m_window)
        m_context->makeCurrent(m_window.get());
    m_fbo.reset();
    if (m_context)
        m_context->doneCurrent();
    m_context.reset();
    m_window.reset();
}

bool OpenGL2DCanvas::prepare(QSize requested)
{
    const QSize size(std::abs(requested.width()), std::abs(requested.height()));
    if (!m_context) {
        const QSurfaceFormat format;
        qDebug() << "OpenGL Version Used" << format.version() << format.hasAlpha()
                 << format.alphaBufferSize();
        m_info = QStringLiteral("OpenGL V%1.%2").arg(format.majorVersion()).arg(format.minorVersion());
        m_window = std::make_unique<QWindow>();
        m_window->setSurfaceType(QWindow::OpenGLSurface);
        m_window->setFormat(format);
        m_window->create();
        m_context = std::make_unique<QOpenGLContext>();
        m_context->setFormat(format);
        if (!m_context->create()) {
            qWarning() << "Cannot create the requested OpenGL context!";
            // Dropping both objects lets a later prepare start again from nothing.
            m_context.reset();
            m_window.reset();
            m_info += QStringLiteral(" <COUND NOT CREATE CONTEXT>");
            return false;
        }
    }
    if (m_fbo && m_fbo->size() == size)
        return true;

    QOpenGLFramebufferObjectFormat fboFormat;
    fboFormat.setSamples(16);
    fboFormat.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    qDebug() << "Samples per pixel" << fboFormat.samples();
    if (!m_context->makeCurrent(m_window.get())) {
        m_info += QStringLiteral(" <FRAME NOT VALID>");
        // True means here that a context exists; the trouble with the frame is recorded in m_info
        // alone.
        return true;
    }
    // The new buffer is created and the old one deleted in this assignment, so both need the
    // context current.
    m_fbo = std::make_unique<QOpenGLFramebufferObject>(size, fboFormat);
    const bool valid = m_fbo->isValid();
    m_context->doneCurrent();
    if (!valid)
        m_info += QStringLiteral(" <FRAME NOT VALID>");
    return true;
}

QSize OpenGL2DCanvas::size() const
{
    return m_fbo ? m_fbo->size() : QSize(-1, -1);
}

std::shared_ptr<QOpenGLPaintDevice> OpenGL2DCanvas::beginPaint()
{
    if (!m_context || !m_fbo || !m_context->makeCurrent(m_window.get()))
        return nullptr;
    // The paint device draws into whichever frame buffer is bound, so the binding must last until
    // endPaint.
    m_fbo->bind();
    auto device = std::make_shared<QOpenGLPaintDevice>(m_fbo->size());
    QPainter painter(device.get());
    // Raw OpenGL calls have to stand between these two calls, or they would upset the painter's
    // own state.
    painter.beginNativePainting();
    m_context->functions()->glClearColor(0, 0, 0, 0);
    m_context->functions()->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    painter.endNativePainting();
    // The local painter ends on return, which frees the device for the caller's painter.
    return device;
}

std::shared_ptr<QImage> OpenGL2DCanvas::endPaint()
{
    if (!m_fbo || !m_context)
        return std::make_shared<QImage>();
    // toImage reads through OpenGL, so it must come before doneCurrent.
    auto image = std::make_shared<QImage>(m_fbo->toImage());
    m_fbo->release();
    m_context->doneCurrent();
    return image;
}

} // namespace Tvl::View
