// The short-lived export or import picture on the main and floater windows.
#pragma once

namespace Distribution {

enum class DistributionDirection { Export, Import };

// Shows the direction's picture on both canvases and restarts the icon
// timer.
void showDistributionIcon(DistributionDirection direction);

}  // namespace Distribution
