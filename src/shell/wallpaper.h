#pragma once
// The main window's wallpaper: a picture chosen by the screen size, stored complemented as
// WallPaper<n>.dat in the program folder.

#include <QImage>
#include <QSize>

#include <string>

namespace korvadel {

// 800x600 -> 1, 1024x768 -> 2, 1024x600 -> 3, 1280x800 -> 4, 1280x1024 -> 5, 1600x1200 -> 6;
// any other size -> 6 when wider than 1024 or higher than 768, otherwise 2.
[[nodiscard]] int wallpaperClass(const QSize& screen);

// Complements WallPaper<n>.dat into WallPaper.jpg and decodes it (or, failing a JPEG, loads
// WallPaper.bmp); both temporary files are deleted afterwards, whether or not a picture came out. A null image
// when there is no picture.
[[nodiscard]] QImage prepareWallpaper(const std::string& programDirectory, const QSize& screen);

} // namespace korvadel
