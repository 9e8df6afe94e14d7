// Anchors the game library while its folders are still empty.
