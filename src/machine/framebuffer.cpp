/*
 * Blanks the pixels and text log together, then marks the video changed.
 */
#include "machine/framebuffer.h"

#include "machine/video.h"

namespace bronquel {

void ClearFramebuffer() {
  Framebuffer.pixels.fill(0);
  Framebuffer.textLog.clear();
  MarkVideoChanged();
}

}  // namespace bronquel
