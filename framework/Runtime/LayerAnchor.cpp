// Placeholder so the layer has a source until its first file lands.
namespace Parvell { void FrameworkLayerAnchor() {} }
