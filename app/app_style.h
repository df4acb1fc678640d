#pragma once

namespace skribal {

// Puts the application's style behind a thin proxy that gives the menu bar's extension
// button the very icon Qt's own styles give it, but read with the built-in PNG reader.
// Qt reads that icon when any menu bar is built, through an image reader that first asks
// every image format plugin (jpeg, gif, ico, svg, ...) whether it reads PNG, and so loads
// them all into a program that reads no picture. Only the styles known to take that icon
// from Qt's common pictures (Fusion, Windows) get the proxy; any other style is left as it
// is. Call once, after the QApplication is made and before the first window.
void useStyleWithoutImagePlugins();

} // namespace skribal
