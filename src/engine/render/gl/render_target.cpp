/*
 * Binds, clears, copies and reads back a framebuffer's viewport. These calls change global GL
 * state: the copies leave the destination bound, while ReadPixels puts the earlier target back
 * through TargetScope.
 */
#include "engine/render/gl/render_target.h"

#include <GLES3/gl31.h>

namespace engine {

RenderTarget RenderTarget::Current() {
    GLint framebuffer = 0;
    GLint viewport[4] = {};
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);
    return {unsigned(framebuffer), {viewport[0], viewport[1], viewport[2], viewport[3]}};
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
}

void RenderTarget::Clear(const std::optional<Color>& color, bool depth) const {
    GLbitfield buffers = 0;
    if (color) {
        // Write masks hold for clears as well, so a mask left by an earlier draw would keep old
        // contents.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(color->r, color->g, color->b, color->a);
        buffers |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
        glDepthMask(GL_TRUE);
        glClearDepthf(1);
        glStencilMask(0xFF);
        glClearStencil(0);
        buffers |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    }
    // glClear ignores the viewport; only the scissor confines it.
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
    glClear(buffers);
    glDisable(GL_SCISSOR_TEST);
}

namespace {

void Blit(const RenderTarget& source, const RenderTarget& destination, GLbitfield buffers) {
    // Linear filtering is used only when the sizes differ. GL refuses it for depth, hence the
    // equal sizes that CopyDepthTo asks for.
    const PixelRect& from = source.viewport;
    const PixelRect& to = destination.viewport;
    destination.Bind();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source.framebuffer);
    glBlitFramebuffer(from.x, from.y, from.x + from.width, from.y + from.height, to.x, to.y,
                      to.x + to.width, to.y + to.height, buffers,
                      from.Size() == to.Size() ? GL_NEAREST : GL_LINEAR);
    // Bind set both the draw and the read framebuffer, so reading has to be pointed back.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, destination.framebuffer);
}

}  // namespace

void RenderTarget::CopyTo(const RenderTarget& destination) const {
    Blit(*this, destination, GL_COLOR_BUFFER_BIT);
}

void RenderTarget::CopyDepthTo(const RenderTarget& destination) const {
    Blit(*this, destination, GL_DEPTH_BUFFER_BIT);
}

Image RenderTarget::ReadPixels(const PixelRect& area) const {
    Image image(area.width, area.height);
    const PixelRect inside = area.Intersection(viewport);
    if (inside.Empty()) return image;

    const TargetScope scope;
    Bind();
    // Rows are spaced by the whole area's width: if 60 of 100 columns lie inside, each row still
    // starts 100 pixels after the last.
    glPixelStorei(GL_PACK_ROW_LENGTH, area.width);
    glReadPixels(inside.x, inside.y, inside.width, inside.height, GL_RGBA, GL_UNSIGNED_BYTE,
                 &image.At(inside.x - area.x, inside.y - area.y));
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    return image;
}

}  // namespace engine
