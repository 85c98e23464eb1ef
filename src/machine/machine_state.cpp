/*
 * Defines the machine and references into it, which stay valid when Machine is reassigned.
 */
#include "machine/machine_state.h"

namespace bronquel {

MachineState Machine;
VideoState& Video = Machine.video;
FramebufferState& Framebuffer = Machine.framebuffer;
MouseDriverState& MouseDriver = Machine.mouseDriver;

}  // namespace bronquel
