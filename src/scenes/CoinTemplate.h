// The flying coin of every coin shower (the result's claim, the wheel's prize, an
// achievement's reward): one template, registered by whichever screen needs it first.
#pragma once

namespace bw {

void RegisterCoinTemplate();

}  // namespace bw
