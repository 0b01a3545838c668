#pragma once
// Decodes a JPEG file with libjpeg.

#include <QImage>
#include <QString>

namespace korvadel {

// A null image when the file cannot be read or is not a JPEG libjpeg can decode.
[[nodiscard]] QImage decodeJpegFile(const QString& path);

} // namespace korvadel
