/*
 * Adds up sprite commands, not triangles, until BeginFrame resets the count.
 */
#include "NullRenderDevice.h"

#include "SpriteBatch.h"

namespace qm {

void NullRenderDevice::DrawSprites(const SpriteBatch& batch) { spriteCommands_ += static_cast<int>(batch.commands().size()); }

} // namespace qm
