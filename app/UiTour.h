#pragma once

namespace app {

// Tour stops of the panel framework's own panels: the common background in its three variants,
// the no-network panel, a rising tip and the toast line, each over the first scene.
void RegisterUiTourStops();

}  // namespace app
