namespace Parvell { void GameLayerAnchor() {} }
